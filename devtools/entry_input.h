#pragma once
// Reading an entry's inputs in its action: a text that is not the whole, finite number expected
// throws EntryInputError, which the panel catches and logs with the entry's text.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "devtools/cheat_code.h"

namespace VarnelModules {

class EntryInputError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The input's text; an entry without that input throws too.
const std::string& InputText(const CheatCode::CheatCodeParam& entry, size_t index = 0);
int InputInt(const CheatCode::CheatCodeParam& entry, size_t index = 0);
int64_t InputInt64(const CheatCode::CheatCodeParam& entry, size_t index = 0);
float InputFloat(const CheatCode::CheatCodeParam& entry, size_t index = 0);
double InputDouble(const CheatCode::CheatCodeParam& entry, size_t index = 0);

}  // namespace VarnelModules
