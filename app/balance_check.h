#pragma once
// The content check of the balance command: every balance version and table loads, and every
// level of every kind gives numbers that a game can use.

#include <filesystem>
#include <string>
#include <vector>

namespace Varnel {

inline constexpr int kBalanceCheckLastLevel = 300;

struct BalanceCheckResult {
    int versionCount = 0;                 // balance versions checked
    std::vector<std::string> violations;  // one line each: table, kind, level, column, what
    bool Ok() const { return violations.empty(); }
};

// Loads the content of `contentDir` as the game does; each load error is a violation. Then, for
// every balance version, every cell of levels 1 to kBalanceCheckLastLevel must be finite and
// not negative, and the unit upgrade price must not fall from one level to the next. A fault
// that repeats over levels is one violation at its first level, with the count of the others.
BalanceCheckResult CheckBalanceContent(const std::filesystem::path& contentDir);

}  // namespace Varnel
