/*
 * Wraps std::from_chars in one template that the public parsers instantiate, folding its error
 * code and end pointer into an optional.
 */
#include "engine/number_parse.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace Engine {
namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text, int base = 10) {
    if (text.empty()) return std::nullopt;
    T value{};
    const char* last = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), last, value);
        // std::from_chars reads "inf" and "nan" without an error, so they need a check of their
        // own.
        if (result.ec == std::errc() && !std::isfinite(value)) return std::nullopt;
    } else {
        result = std::from_chars(text.data(), last, value, base);
    }
    // ptr is where reading stopped: "12px" yields 12 but stops at the p, short of last, and is
    // refused.
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseWhole<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

std::optional<uint8_t> ParseHexByte(std::string_view text) {
    // Without the length check "7" and "007" would pass as well.
    if (text.size() != 2) return std::nullopt;
    return ParseWhole<uint8_t>(text, 16);
}

}  // namespace Engine
