#pragma once
// The source tree the suites were built from: fixtures of their own live there, beside them.

#include <filesystem>

namespace Testing {

std::filesystem::path SourceTree();

}  // namespace Testing
