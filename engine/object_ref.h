#pragma once
// References kept across frames to a scene object or one of its components. They read empty
// once the object is destroyed or goes back to its TemplatePool, so a reference to a pooled
// soldier never reaches the soldier's next life. Resolve at each use; never keep the pointer.

#include <cstdint>
#include <type_traits>

#include "engine/check.h"
#include "engine/game_object.h"
#include "engine/object_handle.h"
#include "engine/scene.h"

namespace Engine {

class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject& object)
        : scene_(&object.GetScene()), handle_(object.Handle()), recycles_(object.RecycleCount()) {}

    GameObject* Get() const {  // null once destroyed or recycled
        if (!scene_) return nullptr;
        GameObject* object = scene_->Resolve(handle_);
        return object && object->RecycleCount() == recycles_ ? object : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectHandle Handle() const { return handle_; }  // of the object it was taken from
    void Reset() { *this = ObjectRef(); }

private:
    Scene* scene_ = nullptr;
    ObjectHandle handle_;
    uint32_t recycles_ = 0;
};

template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component)  // implicit: null is an empty reference
        : object_(component ? ObjectRef(component->GetGameObject()) : ObjectRef()),
          component_(component) {}
    ComponentRef(T& component) : ComponentRef(&component) {}
    template <class U>
    requires std::is_base_of_v<T, U> ComponentRef(
        const ComponentRef<U>& other)  // implicit: from a derived class
        : object_(other.object_), component_(other.component_) {}

    T* Get() const { return object_.Get() ? component_ : nullptr; }  // null once gone
    T* operator->() const {
        T* component = Get();
        ENGINE_CHECK(component, "a ComponentRef was used after its object went: check it first");
        return component;
    }
    explicit operator bool() const { return Get() != nullptr; }
    const ObjectRef& Object() const { return object_; }
    void Reset() { *this = ComponentRef(); }

private:
    template <class U>
    friend class ComponentRef;
    ObjectRef object_;
    T* component_ = nullptr;
};

}  // namespace Engine
