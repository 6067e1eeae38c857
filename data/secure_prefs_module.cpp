/*
 * Turns a stored int into a bool; both -1 and no value give defaultValue.
 */
#include "data/secure_prefs_module.h"

namespace Varnel {

bool SecurePrefsModule::GetBool(std::string_view key, bool defaultValue) const {
    const int value = prefs_.GetInt(key, -1);
    return value == -1 ? defaultValue : value != 0;
}

}  // namespace Varnel
