/*
 * Turns the text typed into a panel entry into a number, or fails with EntryInputError. The
 * numeric readers differ only in the parser and the wording they hand to Parsed, which gets the
 * text through InputText, so a missing input and an unreadable one reach the caller as the same
 * exception type.
 */
#include "devtools/entry_input.h"

#include <fmt/format.h>

#include "engine/number_parse.h"

namespace VarnelModules {

namespace {

template <class T, class Parse>
T Parsed(const CheatCode::CheatCodeParam& entry, size_t index, Parse parse, std::string_view what) {
    const std::string& text = InputText(entry, index);
    const std::optional<T> value = parse(text);
    if (!value) throw EntryInputError(fmt::format("\"{}\" is not {}", text, what));
    return *value;
}

}  // namespace

const std::string& InputText(const CheatCode::CheatCodeParam& entry, size_t index) {
    if (index >= entry.inputParams.size()) {
        // Counts from 1 for the reader: index 1 on an entry with one input is reported as "has no
        // input 2".
        throw EntryInputError(fmt::format("\"{}\" has no input {}", entry.buttonText, index + 1));
    }
    return entry.inputParams[index].value;
}

int InputInt(const CheatCode::CheatCodeParam& entry, size_t index) {
    return Parsed<int>(entry, index, Engine::ParseInt, "a whole number");
}

int64_t InputInt64(const CheatCode::CheatCodeParam& entry, size_t index) {
    return Parsed<int64_t>(entry, index, Engine::ParseInt64, "a whole number");
}

float InputFloat(const CheatCode::CheatCodeParam& entry, size_t index) {
    return Parsed<float>(entry, index, Engine::ParseFloat, "a finite number");
}

double InputDouble(const CheatCode::CheatCodeParam& entry, size_t index) {
    return Parsed<double>(entry, index, Engine::ParseDouble, "a finite number");
}

}  // namespace VarnelModules
