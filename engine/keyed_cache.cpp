/*
 * Removes entries by name and stops the program's misuse of an entry under a class it was not
 * stored as.
 */
#include "engine/keyed_cache.h"

#include <fmt/format.h>

#include "engine/check.h"
#include "engine/type_name.h"

namespace Engine {

void KeyedCache::Erase(std::string_view key) {
    if (auto found = entries_.find(key); found != entries_.end()) entries_.erase(found);
}

void KeyedCache::CheckType(const Entry& entry, const std::type_info& wanted, std::string_view key) {
    // Only the exact class matches, not a base of it, because GetOrCreate casts straight from a
    // void pointer.
    if (*entry.type == wanted) return;
    FailCheck(fmt::format("cache entry '{}' holds {} but was read as {}; use another name", key,
                          TypeName(*entry.type), TypeName(wanted)),
              __FILE__, __LINE__);
}

}  // namespace Engine
