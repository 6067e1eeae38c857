#pragma once
// One controller per class, registered once at start-up. A controller whose object has been
// destroyed reads as null.

#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/component.h"
#include "engine/scene.h"

namespace Varnel {

class Controllers {
public:
    // Stores the controller under T, replacing any earlier one; null is logged and stored too.
    template <class T>
    static void Add(T* controller);
    // Stores the controller also under an interface it implements, for a lower layer to find.
    template <class Interface, class T>
    static void AddAs(T* controller);
    // The controller stored under T; null when there is none, it is gone, or it is not a T.
    template <class T>
    static T* Get();

    static void Clear();  // forget every entry: only for a new scene of a new run (tests)

private:
    struct Entry {
        Engine::Component* controller = nullptr;
        Engine::Scene* scene = nullptr;
        Engine::ObjectHandle object;
    };
    static void Store(std::type_index type, Engine::Component* controller);
    static Engine::Component* Find(std::type_index type);
    static std::unordered_map<std::type_index, Entry>& m_Dict();
};

template <class T>
void Controllers::Add(T* controller) {
    static_assert(std::is_base_of_v<Engine::Component, T>, "controllers are behaviours");
    Store(typeid(T), controller);
}

template <class Interface, class T>
void Controllers::AddAs(T* controller) {
    static_assert(std::is_base_of_v<Engine::Component, T>, "controllers are behaviours");
    static_assert(std::is_base_of_v<Interface, T>, "the controller implements the interface");
    Store(typeid(Interface), controller);
}

template <class T>
T* Controllers::Get() {
    return dynamic_cast<T*>(Find(typeid(T)));
}

}  // namespace Varnel
