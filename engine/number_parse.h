#pragma once
// Numbers from text, the whole text or nothing: an empty text, blanks around the number, text
// after it, a value out of the type's range and (for floating point) infinity and NaN all give
// nullopt. Decimal, with "." as the decimal point, as std::from_chars reads it (no leading "+").

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);    // finite only
std::optional<double> ParseDouble(std::string_view text);  // finite only
// Exactly two hexadecimal digits, either case: "7f" gives 127.
std::optional<uint8_t> ParseHexByte(std::string_view text);

}  // namespace Engine
