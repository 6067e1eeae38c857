#pragma once
// Per-behaviour caches: components looked up once (a miss is remembered too) and objects built
// on first request by name.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/keyed_cache.h"

namespace Varnel {

std::string FullClassName(const std::type_info& type);

class BaseBehaviour : public Engine::Behaviour {
public:
    // The component T of the own object, looked up on the first call only.
    template <class T>
    T* SingleGet() {
        const auto [it, isNew] = GetDictionary.try_emplace(typeid(T), nullptr);
        if (isNew) it->second = GetGameObject().GetComponent<T>();
        return static_cast<T*>(it->second);
    }
    // The first T in the own object or its descendants, looked up on the first call only.
    template <class T>
    T* SingleGetChild(bool includeInactive) {
        const auto [it, isNew] = GetChildDictionary.try_emplace(typeid(T), nullptr);
        if (isNew) it->second = GetGameObject().GetComponentInChildren<T>(includeInactive);
        return static_cast<T*>(it->second);
    }
    // Built by createFunc on the first request for the key (customName, or T's full class name
    // when it is empty); the same object afterwards. A key read as another class than it holds
    // stops with a message.
    template <class T>
    T& SingleCreateIfNotExist(const std::function<T()>& createFunc, std::string_view customName) {
        const std::string key =
            customName.empty() ? FullClassName(typeid(T)) : std::string(customName);
        return CreateIfNotExistDictionary.GetOrCreate<T>(key, createFunc);
    }
    template <class T>
    T& SingleCreateIfNotExist(std::string_view customName, const std::function<T()>& createFunc) {
        return SingleCreateIfNotExist<T>(createFunc, customName);
    }

protected:
    BaseBehaviour() = default;
    // A clone starts with empty caches: they hold its own components, not the original's.
    BaseBehaviour(const BaseBehaviour& other) : Engine::Behaviour(other) {}

private:
    std::unordered_map<std::type_index, void*> GetDictionary;
    std::unordered_map<std::type_index, void*> GetChildDictionary;
    Engine::KeyedCache CreateIfNotExistDictionary;
};

}  // namespace Varnel
