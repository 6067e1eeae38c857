#include "config/google_sheet_utility.h"

#include <cctype>

namespace VarnelModules::GoogleSheetUtility {
namespace {

// The text without its first "(" ... ")" span, markers included; unchanged when a marker is
// missing or nothing stands between them.
std::string RemoveBetweenParenthesis(std::string_view text) {
    const size_t start = text.find('(');
    if (start == std::string_view::npos) return std::string(text);
    const size_t end = text.find(')', start + 1);
    if (end == std::string_view::npos || end <= start + 1) return std::string(text);
    return std::string(text.substr(0, start)) + std::string(text.substr(end + 1));
}

bool IsWhiteSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string NormaliseHeader(std::string_view header) {
    std::string normalised;
    for (char c : RemoveBetweenParenthesis(header))
        if (c != ' ') normalised += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t first = normalised.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = normalised.find_last_not_of(" \t\r\n");
    return normalised.substr(first, last - first + 1);
}

bool IsBlank(std::string_view cell) {
    for (char c : cell)
        if (!IsWhiteSpace(c)) return false;
    return true;
}

}  // namespace VarnelModules::GoogleSheetUtility
