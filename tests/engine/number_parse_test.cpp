/*
 * Pins down the number parsers with tables of text and expected result. A parser must consume the
 * whole text or return nullopt, so blanks, suffixes and a leading plus are refused rather than
 * skipped. The same texts go through all four numeric types to show where their ranges and formats
 * part.
 */
#include "engine/number_parse.h"

#include <gtest/gtest.h>

namespace {

using std::nullopt;

TEST(NumberParse, TakesTheWholeTextOrNothing) {
    // Each row gives the result per type. 2147483648 is one above the largest int but fits
    // int64_t, and 9223372036854775808 is one above the largest int64_t but is still a float. 1e39
    // exceeds float's maximum of about 3.4e38 yet fits a double, while 1e400 overflows both.
    // Overflow gives nullopt, not infinity, just as the spelled-out nan and -inf do.
    const struct {
        std::string_view text;
        std::optional<int> asInt;
        std::optional<int64_t> asInt64;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
    } cases[] = {
        {"12", 12, 12, 12.0f, 12.0},
        {"-7", -7, -7, -7.0f, -7.0},
        {"1.5", nullopt, nullopt, 1.5f, 1.5},
        {"", nullopt, nullopt, nullopt, nullopt},
        {" 3", nullopt, nullopt, nullopt, nullopt},
        {"3 ", nullopt, nullopt, nullopt, nullopt},
        {"3x", nullopt, nullopt, nullopt, nullopt},
        {"1.5.2", nullopt, nullopt, nullopt, nullopt},
        {"+3", nullopt, nullopt, nullopt, nullopt},
        {"0x1f", nullopt, nullopt, nullopt, nullopt},
        {"1f", nullopt, nullopt, nullopt, nullopt},
        {"2147483648", nullopt, 2147483648, 2147483648.0f, 2147483648.0},
        {"-2147483649", nullopt, -2147483649, -2147483649.0f, -2147483649.0},
        {"-9223372036854775808", nullopt, INT64_MIN, -9223372036854775808.0f,
         -9223372036854775808.0},
        {"9223372036854775808", nullopt, nullopt, 9223372036854775808.0f, 9223372036854775808.0},
        {"1e39", nullopt, nullopt, nullopt, 1e39},
        {"1e400", nullopt, nullopt, nullopt, nullopt},
        {"nan", nullopt, nullopt, nullopt, nullopt},
        {"-inf", nullopt, nullopt, nullopt, nullopt},
    };
    for (const auto& c : cases) {
        // The text is quoted in the message because the empty string and the stray blanks could
        // not be seen otherwise.
        EXPECT_EQ(Engine::ParseInt(c.text), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(Engine::ParseInt64(c.text), c.asInt64) << '"' << c.text << '"';
        EXPECT_EQ(Engine::ParseFloat(c.text), c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(Engine::ParseDouble(c.text), c.asDouble) << '"' << c.text << '"';
    }
}

TEST(NumberParse, HexBytesAreExactlyTwoDigits) {
    // Both letter cases are accepted. "-1" has the right length, so counting characters is not
    // enough: each one must be a hex digit.
    const std::pair<std::string_view, std::optional<uint8_t>> cases[] = {
        {"7f", 0x7f},     {"A0", 0xa0},    {"00", 0},       {"7", nullopt},
        {"7fa", nullopt}, {"-1", nullopt}, {"g0", nullopt}, {"", nullopt}};
    for (const auto& [text, want] : cases) EXPECT_EQ(Engine::ParseHexByte(text), want) << text;
}

}  // namespace
