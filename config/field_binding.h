#pragma once
// How a row class of a table meets the columns of a spreadsheet page: one binding per public
// field, in declared order, with its name, its cell conversion and its JSON form.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_types.h"

namespace VarnelModules {

enum class CellConversion {
    Set,      // the value was converted
    Unset,    // nothing to set: the field keeps its value
    Invalid,  // the cell is not a value of the field's type
};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

CellConversion SetFieldValue(std::string_view cell, int& value);    // blank gives 0
CellConversion SetFieldValue(std::string_view cell, float& value);  // blank: 0; "." decimals
CellConversion SetFieldValue(std::string_view cell, bool& value);   // any non-empty text: true
CellConversion SetFieldValue(std::string_view cell, std::string& value);  // the cell unchanged

// Enumerations by member name, blanks removed, ignoring case; an empty cell sets nothing.
template <class E>
requires std::is_enum_v<E> CellConversion SetFieldValue(std::string_view cell, E& value) {
    std::string name;
    for (char c : cell)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') name += c;
    if (name.empty()) return CellConversion::Unset;
    const auto member = Varnel::EnumFromName<E>(name);
    if (!member) return CellConversion::Invalid;
    value = *member;
    return CellConversion::Set;
}

template <class Row>
struct FieldBinding {
    std::string_view name;    // the field's name as declared
    bool isList = false;      // lists take one value per column with this name
    bool isOptional = false;  // the game does not read it from a page: its column may be missing
    std::string_view typeName;
    std::function<CellConversion(Row&, std::string_view cell)> assign;  // set, or append to a list
    std::function<void(const Row&, nlohmann::ordered_json&)> write;     // adds the field's member
};

namespace Detail {
template <class T>
constexpr std::string_view TypeName() {
    if constexpr (std::is_same_v<T, int>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else
        return "enumeration member";
}
template <class T>
auto JsonValue(const T& value) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<std::underlying_type_t<T>>(value);
    else
        return value;
}
}  // namespace Detail

// The binding of `member` (a field of Row or of one of its bases) under the field name `name`.
template <class Row, class Owner, class T>
requires std::is_base_of_v<Owner, Row> FieldBinding<Row> Bind(std::string_view name,
                                                              T Owner::*member) {
    FieldBinding<Row> binding;
    binding.name = name;
    if constexpr (IsList<T>::value) {
        using Element = typename T::value_type;
        binding.isList = true;
        binding.typeName = Detail::TypeName<Element>();
        binding.assign = [member](Row& row, std::string_view cell) {
            Element element{};
            const CellConversion result = SetFieldValue(cell, element);
            if (result != CellConversion::Invalid) (row.*member).push_back(element);
            return result;
        };
        binding.write = [member, name](const Row& row, nlohmann::ordered_json& json) {
            auto& list = json[std::string(name)] = nlohmann::ordered_json::array();
            for (const Element& element : row.*member) list.push_back(Detail::JsonValue(element));
        };
    } else {
        binding.typeName = Detail::TypeName<T>();
        binding.assign = [member](Row& row, std::string_view cell) {
            return SetFieldValue(cell, row.*member);
        };
        binding.write = [member, name](const Row& row, nlohmann::ordered_json& json) {
            json[std::string(name)] = Detail::JsonValue(row.*member);
        };
    }
    return binding;
}

// The binding of a field that a page may leave out.
template <class Row>
FieldBinding<Row> Optional(FieldBinding<Row> binding) {
    binding.isOptional = true;
    return binding;
}

// Every public field of Row, in declared order. Specialised next to each row class.
template <class Row>
std::span<const FieldBinding<Row>> RowFields();

// The row as the JSON serializer writes it: its fields in declared order.
template <class Row>
nlohmann::ordered_json RowToJson(const Row& row) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const FieldBinding<Row>& field : RowFields<Row>()) field.write(row, json);
    return json;
}

}  // namespace VarnelModules
