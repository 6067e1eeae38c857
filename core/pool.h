#pragma once
// One shared object per class: the groups, the configuration and the game's records. Get makes
// the object with its default constructor on first use, so it never returns null for a class
// that has no entry yet. A replaced record stays alive for those who still hold it.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/scene.h"

namespace Varnel {

class Pool {
public:
    // A scene object's behaviour (a group, a screen): the scene owns it.
    template <class T>
    requires std::is_base_of_v<Engine::Component, T>
    static void Set(T* t) { Store(&typeid(T), t, nullptr, t); }
    // A record (configuration, save, services data): the pool owns it.
    template <class T>
    requires(!std::is_base_of_v<Engine::Component, T>) static void Set(std::shared_ptr<T> t) {
        T* raw = t.get();
        Store(&typeid(T), raw, std::move(t), nullptr);
    }
    // Under an explicit class, such as an object's run-time class; null class or object: an
    // error is logged and nothing is stored.
    static void Set(const std::type_info* type, Engine::Component* obj) {
        Store(type, obj, nullptr, obj);
    }

    template <class T>
    static T* Get();

    static void Clear();  // forget every entry: only for a new scene of a new run (tests)

private:
    struct Entry {
        void* object = nullptr;  // points at the class it is stored under
        std::shared_ptr<void> owned;
        Engine::Component* component = nullptr;
        Engine::Scene* scene = nullptr;
        Engine::ObjectHandle handle;
        uint64_t version = 0;  // of this entry's contents: each Store gives a new one
    };
    // The last look-up of one class, kept because the battle asks for its groups thousands of
    // times a frame. Entries are never erased but by Clear, which starts a new generation.
    template <class T>
    struct Cached {
        uint64_t generation = 0;
        Entry* entry = nullptr;
        uint64_t version = 0;
        T* typed = nullptr;
    };
    template <class T>
    static inline Cached<T> s_Cached;
    static inline uint64_t s_Generation = 1;
    static inline uint64_t s_Versions = 0;

    template <class T>
    static T* Typed(Entry& entry);
    static void Store(const std::type_info* type, void* object, std::shared_ptr<void> owned,
                      Engine::Component* component);
    static Entry* Find(std::type_index type);
    static bool IsAlive(const Entry& entry);
    static std::unordered_map<std::type_index, Entry>& m_Dict();
    static std::vector<std::shared_ptr<void>>& Retired();
};

template <class T>
T* Pool::Typed(Entry& entry) {
    if constexpr (std::is_base_of_v<Engine::Component, T>) {
        return dynamic_cast<T*>(entry.component);
    } else {
        return static_cast<T*>(entry.object);
    }
}

template <class T>
T* Pool::Get() {
    Cached<T>& cached = s_Cached<T>;
    if (cached.generation != s_Generation || !cached.entry ||
        cached.version != cached.entry->version) {
        Entry* entry = Find(typeid(T));
        cached =
            entry ? Cached<T>{s_Generation, entry, entry->version, Typed<T>(*entry)} : Cached<T>{};
    }
    if (Entry* entry = cached.entry) {
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            return IsAlive(*entry) ? cached.typed : nullptr;
        } else {
            return cached.typed;
        }
    }
    auto created = std::make_shared<T>();
    T* raw = created.get();
    Engine::Component* component = nullptr;
    if constexpr (std::is_base_of_v<Engine::Component, T>) component = raw;
    Store(&typeid(T), raw, std::move(created), component);
    return raw;
}

}  // namespace Varnel
