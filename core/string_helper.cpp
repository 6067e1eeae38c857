/*
 * Caches the decimal texts of numbers and cuts marked spans out of strings. The cutting methods
 * work on the first start marker and the first end marker behind it, and return new strings.
 */
#include "core/string_helper.h"

namespace Varnel {

const std::string& StringHelper::GetNumber(int number) {
    auto it = s_MapNumber.find(number);
    if (it == s_MapNumber.end()) it = s_MapNumber.emplace(number, std::to_string(number)).first;
    return it->second;
}

std::string StringHelper::GetBetweenString(std::string_view text, std::string_view start,
                                           std::string_view end, bool includeStartEndString) {
    const size_t i = text.find(start);
    if (i == std::string_view::npos) return {};
    const size_t afterStart = i + start.size();
    const size_t j = end.empty() ? text.size() : text.find(end, afterStart);
    if (j == std::string_view::npos) return {};
    // For "a[b]c" with "[" and "]", i is 1 and j is 3: this gives "[b]", the line below gives "b".
    if (includeStartEndString) return std::string(text.substr(i, j - i + end.size()));
    return std::string(text.substr(afterStart, j - afterStart));
}

std::string StringHelper::RemoveBetweenParenthesis(std::string_view text) {
    return RemoveBetweenString(text, "(", ")");
}

std::string StringHelper::RemoveBetweenString(std::string_view text, std::string_view start,
                                              std::string_view end) {
    const size_t i = text.find(start);
    if (i == std::string_view::npos) return std::string(text);
    const size_t p = i + start.size();
    const size_t j = text.find(end, p);
    // An empty end is found at p itself, so here it leaves the text unchanged, unlike in
    // GetBetweenString.
    if (j == std::string_view::npos || j <= p) return std::string(text);
    std::string result(text.substr(0, i));
    result += text.substr(j + end.size());
    return result;
}

}  // namespace Varnel
