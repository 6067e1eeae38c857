/*
 * Keeps settings in a map from name to variant. The typed getters all go through Find and ValueOr,
 * so an absent key and a value of another type both give the caller's default.
 */
#include "engine/memory_stored_settings.h"

namespace Engine {
namespace {

template <class T>
T ValueOr(const StoredValue* value, T defaultValue) {
    // get_if does not convert: a stored int 3 read through GetFloat gives the default, not 3.0.
    const T* held = value ? std::get_if<T>(value) : nullptr;
    return held ? *held : defaultValue;
}

}  // namespace

int MemoryStoredSettings::GetInt(std::string_view key, int defaultValue) const {
    return ValueOr(Find(key), defaultValue);
}

float MemoryStoredSettings::GetFloat(std::string_view key, float defaultValue) const {
    return ValueOr(Find(key), defaultValue);
}

std::string MemoryStoredSettings::GetString(std::string_view key,
                                            std::string_view defaultValue) const {
    // T is deduced from the default, so the view becomes a string to ask the variant for its
    // string alternative.
    return ValueOr(Find(key), std::string(defaultValue));
}

bool MemoryStoredSettings::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void MemoryStoredSettings::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStoredSettings::Set(std::string_view key, StoredValue value) {
    // Searching by the view first means that overwriting an existing key builds no new key string.
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

// The pointer stays valid until its entry is erased; setting the key again changes the value it
// points to.
const StoredValue* MemoryStoredSettings::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

}  // namespace Engine
