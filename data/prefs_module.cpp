/*
 * Reads booleans from stored integers: -1 gives the caller's default, 0 false, anything else true.
 */
#include "data/prefs_module.h"

namespace Varnel {

bool PrefsModule::GetBool(std::string_view key, bool defaultValue) const {
    const int value = store_.GetInt(key, -1);
    return value == -1 ? defaultValue : value != 0;
}

}  // namespace Varnel
