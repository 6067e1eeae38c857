#pragma once
// Base of the configuration assets: a name and a lazily built cache of named objects, so that
// lookup maps are made once, on first use, from the asset's lists.

#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/keyed_cache.h"

namespace Varnel {

class BaseConfig {
public:
    std::string name;  // the asset's name, as logs and the import tool report it

    // The object cached under `customName` (the class's name when empty); `createFunc` runs
    // once, on the first request. Later changes of the source lists are not seen. A name read
    // as another class than it holds stops with a message.
    template <class T, std::invocable Create>
    T& SingleCreateIfNotExist(std::string_view customName, Create&& createFunc) const {
        return CreateIfNotExistDictionary.GetOrCreate<T>(KeyOf<T>(customName),
                                                         std::forward<Create>(createFunc));
    }
    template <class T, std::invocable Create>
    T& SingleCreateIfNotExist(Create&& createFunc, std::string_view customName = {}) const {
        return SingleCreateIfNotExist<T>(customName, std::forward<Create>(createFunc));
    }

    // Stores `obj` under `customName` (the class's name when empty), replacing any entry.
    template <class T>
    void SetSingleCreateIfNotExist(T obj, std::string_view customName = {}) {
        CreateIfNotExistDictionary.Set(KeyOf<T>(customName), std::move(obj));
    }

    void SingleClear(std::string_view customName) { CreateIfNotExistDictionary.Erase(customName); }
    template <class T>
    void SingleClear() {
        SingleClear(typeid(T).name());
    }

private:
    template <class T>
    static std::string KeyOf(std::string_view customName) {
        return customName.empty() ? std::string(typeid(T).name()) : std::string(customName);
    }

    // A copy of the asset is the same data with an empty cache (the cache's own copy rule).
    mutable Engine::KeyedCache CreateIfNotExistDictionary;
};

}  // namespace Varnel
