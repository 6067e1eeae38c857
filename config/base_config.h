#pragma once
// Base of the configuration assets: a name and a lazily built cache of named objects, so that
// lookup maps are made once, on first use, from the asset's lists.

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/check.h"

namespace Varnel {

class BaseConfig {
public:
    std::string name;  // the asset's name, as logs and the import tool report it

    BaseConfig() = default;
    // A copy is the same data with an empty cache: cached objects belong to their asset.
    BaseConfig(const BaseConfig& other) : name(other.name) {}
    BaseConfig& operator=(const BaseConfig& other) {
        name = other.name;
        CreateIfNotExistDictionary.clear();
        return *this;
    }
    BaseConfig(BaseConfig&&) = default;
    BaseConfig& operator=(BaseConfig&&) = default;

    // The object cached under `customName` (the class's name when empty); `createFunc` runs
    // once, on the first request. Later changes of the source lists are not seen.
    template <class T, std::invocable Create>
    T& SingleCreateIfNotExist(std::string_view customName, Create&& createFunc) const {
        const std::string key = KeyOf<T>(customName);
        auto found = CreateIfNotExistDictionary.find(key);
        if (found == CreateIfNotExistDictionary.end()) {
            auto object = std::make_shared<T>(std::forward<Create>(createFunc)());
            found =
                CreateIfNotExistDictionary.emplace(key, Entry{typeid(T), std::move(object)}).first;
        }
        return Resolve<T>(found->second, key);
    }
    template <class T, std::invocable Create>
    T& SingleCreateIfNotExist(Create&& createFunc, std::string_view customName = {}) const {
        return SingleCreateIfNotExist<T>(customName, std::forward<Create>(createFunc));
    }

    // Stores `obj` under `customName` (the class's name when empty), replacing any entry.
    template <class T>
    void SetSingleCreateIfNotExist(T obj, std::string_view customName = {}) {
        CreateIfNotExistDictionary.insert_or_assign(
            KeyOf<T>(customName), Entry{typeid(T), std::make_shared<T>(std::move(obj))});
    }

    void SingleClear(std::string_view customName) {
        if (auto found = CreateIfNotExistDictionary.find(customName);
            found != CreateIfNotExistDictionary.end())
            CreateIfNotExistDictionary.erase(found);
    }
    template <class T>
    void SingleClear() {
        SingleClear(typeid(T).name());
    }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };

    template <class T>
    static std::string KeyOf(std::string_view customName) {
        return customName.empty() ? std::string(typeid(T).name()) : std::string(customName);
    }
    template <class T>
    static T& Resolve(const Entry& entry, const std::string& key) {
        ENGINE_CHECK(entry.type == typeid(T), "BaseConfig cache: '" + key +
                                                  "' was requested as another class than it holds");
        return *static_cast<T*>(entry.object.get());
    }

    mutable std::map<std::string, Entry, std::less<>> CreateIfNotExistDictionary;
};

}  // namespace Varnel
