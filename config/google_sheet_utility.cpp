/*
 * Prepares header texts for comparison and judges the bytes of single cells for the row import.
 * MatchHeaders normalises both the page's header and the field name, so a change to the rule
 * shifts both sides at once. ConvertTable runs CellFault over the whole table before it assigns a
 * cell, and uses IsBlank to drop empty rows. No state is kept between calls.
 */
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
    // isspace is undefined for a negative char, and bytes from 0x80 up can be negative, hence the
    // cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 followed by less than A0 would encode a value below U+0800, which fits in two
            // bytes.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length test comes first so that no byte past the end is read when a sequence is cut
        // short.
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return false;
        for (size_t k = 2; k < length; ++k)
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::string NormaliseHeader(std::string_view header) {
    std::string normalised;
    for (char c : RemoveBetweenParenthesis(header))
        if (c != ' ') normalised += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The loop has dropped spaces wherever they stood, so this trim has just tabs and line breaks
    // at the ends left to remove.
    const size_t first = normalised.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = normalised.find_last_not_of(" \t\r\n");
    return normalised.substr(first, last - first + 1);
}

std::string_view CellFault(std::string_view cell) {
    // NUL is a valid one-byte UTF-8 character, so IsUtf8 would let it through.
    if (cell.find('\0') != std::string_view::npos) return "holds a NUL byte";
    return IsUtf8(cell) ? "" : "is not UTF-8 text";
}

bool IsBlank(std::string_view cell) {
    for (char c : cell)
        if (!IsWhiteSpace(c)) return false;
    return true;
}

}  // namespace VarnelModules::GoogleSheetUtility
