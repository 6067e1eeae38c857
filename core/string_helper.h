#pragma once
// Number texts shown to the player and substring cutting. All searches are ordinal
// (byte-wise, case-sensitive).

#include <string>
#include <string_view>
#include <unordered_map>

namespace Varnel {

class StringHelper {
public:
    // Plain decimal digits, "-" when negative, no separators. Made once per number: the same
    // number always yields the same string object, valid for the whole run.
    static const std::string& GetNumber(int number);
    // The part between the first start and the first end after it ("" when either is missing);
    // an empty end runs to the end of text. With includeStartEndString the markers are kept.
    static std::string GetBetweenString(std::string_view text, std::string_view start,
                                        std::string_view end, bool includeStartEndString);
    // RemoveBetweenString with "(" and ")".
    static std::string RemoveBetweenParenthesis(std::string_view text);
    // text without its first start...end span, markers included; unchanged when a marker is
    // missing or nothing lies between them.
    static std::string RemoveBetweenString(std::string_view text, std::string_view start,
                                           std::string_view end);

private:
    // Node-based, so the texts handed out never move; only ever grows.
    static inline std::unordered_map<int, std::string> s_MapNumber;
};

}  // namespace Varnel
