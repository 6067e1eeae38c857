/*
 * Checks number texts that are kept and reused, and helpers that take out or cut away the part of
 * a text between two markers. Most of the tests are tables of input and expected output. When a
 * marker is not found, extraction gives an empty text while removal gives back its input.
 */
#include "core/string_helper.h"

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using Varnel::StringHelper;

TEST(StringHelper, GetNumberWritesPlainDecimal) {
    // INT_MIN is listed because its positive value does not fit in an int, so code that negates
    // before writing would overflow.
    const std::pair<int, std::string_view> cases[] = {{0, "0"},
                                                      {-5, "-5"},
                                                      {30, "30"},
                                                      {1500, "1500"},
                                                      {1234567, "1234567"},
                                                      {INT_MAX, "2147483647"},
                                                      {INT_MIN, "-2147483648"}};
    for (auto [number, text] : cases) EXPECT_EQ(StringHelper::GetNumber(number), text) << number;
}

TEST(StringHelper, GetNumberReturnsTheSameStringObjectForTheSameNumber) {
    // Kept as a reference, not a copy, because the test is about the address. The loop uses 100000
    // to 104999 and so never asks for 1234 itself.
    const std::string& first = StringHelper::GetNumber(1234);
    // many other numbers in between, so a cache that moves its texts would show it
    for (int i = 0; i < 5000; ++i) StringHelper::GetNumber(100000 + i);
    const std::string& second = StringHelper::GetNumber(1234);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, "1234");
    EXPECT_NE(&StringHelper::GetNumber(1235), &first);
}

TEST(StringHelper, GetBetweenString) {
    // One row of the table; include says whether the markers stay in the result.
    struct Case {
        std::string_view text, start, end;
        bool include;
        std::string_view want;
    };
    // In "revenue_0.5_usd" the start marker covers positions 0 to 7, so the search for "_" begins
    // at 8 and stops at 11, leaving "0.5". Without include, an empty span looks the same as a
    // missing marker; with it, "[]" tells them apart.
    const Case cases[] = {
        {"a[b]c", "[", "]", false, "b"},
        {"a[b]c", "[", "]", true, "[b]"},
        {"a[b", "[", "", false, "b"},
        {"a[b", "[", "", true, "[b"},
        {"a[b]c", "{", "]", false, ""},
        {"a[b]c", "[", "}", false, ""},
        {"a]b[c", "[", "]", false, ""},  // the end must come after the start
        {"x[]y", "[", "]", false, ""},
        {"x[]y", "[", "]", true, "[]"},
        {"k=1;k=2;", "k=", ";", false, "1"},  // first occurrences only
        {"<<v>>", "<<", ">>", false, "v"},
        {"ab", "ab", "b", false, ""},  // the end is looked for after the whole start
        {"revenue_0.5_usd", "revenue_", "_", false, "0.5"},
        {"Aa[b]", "a[", "]", false, "b"},
        {"A[b]", "a[", "]", false, ""},  // case-sensitive
    };
    for (const Case& c : cases) {
        // The inputs are printed on failure, since the rows share one line of code.
        EXPECT_EQ(StringHelper::GetBetweenString(c.text, c.start, c.end, c.include), c.want)
            << c.text << " " << c.start << " " << c.end << " " << c.include;
    }
}

TEST(StringHelper, RemoveBetweenParenthesis) {
    // The parentheses go together with their content, but the spaces around them stay, so "Speed
    // (m/s) max" ends up with two spaces in a row.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Hit Point (x100)", "Hit Point "},
        {"Hit Point ()", "Hit Point ()"},  // nothing between: unchanged
        {"Hit Point", "Hit Point"},
        {"(a)b(c)", "b(c)"},  // the first span only
        {"a)b(c", "a)b(c"},   // no ")" after the "("
        {"(x)", ""},
        {"Speed (m/s) max", "Speed  max"},
    };
    for (auto [text, want] : cases) {
        EXPECT_EQ(StringHelper::RemoveBetweenParenthesis(text), want) << text;
    }
}

TEST(StringHelper, RemoveBetweenStringWithLongerMarkers) {
    EXPECT_EQ(StringHelper::RemoveBetweenString("a<!--c-->b", "<!--", "-->"), "ab");
    // The end marker directly follows the start marker, so there is nothing to cut and the markers
    // stay too.
    EXPECT_EQ(StringHelper::RemoveBetweenString("a<!---->b", "<!--", "-->"), "a<!---->b");
    EXPECT_EQ(StringHelper::RemoveBetweenString("a<!--c", "<!--", "-->"), "a<!--c");
    EXPECT_EQ(StringHelper::RemoveBetweenString("abc", "", "c"), "");  // an empty start is at 0
    EXPECT_EQ(StringHelper::RemoveBetweenString("abc", "a", ""), "abc");
}

}  // namespace
