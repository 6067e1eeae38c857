#include "config/field_binding.h"

#include "engine/number_parse.h"

namespace VarnelModules {
namespace {

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A number with blanks around it and an optional leading "+", as spreadsheets write them; a
// blank cell is 0. Infinity and NaN are no values of a table.
template <class T>
CellConversion ParseNumber(std::string_view cell, T& value) {
    std::string_view text = Trim(cell);
    if (text.empty()) {
        value = 0;
        return CellConversion::Set;
    }
    if (text.front() == '+') text.remove_prefix(1);
    std::optional<T> parsed;
    if constexpr (std::is_same_v<T, int>)
        parsed = Engine::ParseInt(text);
    else
        parsed = Engine::ParseFloat(text);
    if (!parsed) return CellConversion::Invalid;
    value = *parsed;
    return CellConversion::Set;
}

}  // namespace

CellConversion SetFieldValue(std::string_view cell, int& value) {
    return ParseNumber(cell, value);
}

CellConversion SetFieldValue(std::string_view cell, float& value) {
    return ParseNumber(cell, value);
}

CellConversion SetFieldValue(std::string_view cell, bool& value) {
    value = !cell.empty();
    return CellConversion::Set;
}

CellConversion SetFieldValue(std::string_view cell, std::string& value) {
    value = std::string(cell);
    return CellConversion::Set;
}

}  // namespace VarnelModules
