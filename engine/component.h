#pragma once
// Components live on scene objects; behaviours are components that take the frame loop's calls.
//
// Lifecycle, in this order for each behaviour:
//   Awake       once, when its object is first active in the hierarchy (even if disabled)
//   OnEnable    each time it becomes enabled while its object is active
//   Start       once, before its first FixedUpdate/Update, if enabled then
//   FixedUpdate at each fixed step;  Update, LateUpdate, OnEndOfFrame each frame
//   OnDisable   each time it stops being enabled-and-active (its routines stop with the object)
//   OnDestroy   once, when its object is destroyed (if it was ever awake)
// OnApplicationPause/OnApplicationQuit reach every enabled behaviour of an active object;
// OnPointerDown/OnPointerUp reach the behaviours of an object whose collider the pointer hit.
//
// The frame loop calls Update, FixedUpdate, LateUpdate and OnEndOfFrame only on classes that
// override them, so overrides must be public.

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/fwd.h"
#include "engine/routine.h"

namespace Engine {

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *gameObject_; }
    bool IsAttached() const { return gameObject_ != nullptr; }  // false until added to an object
    Transform& GetTransform() const;
    int GetInstanceID() const { return instanceId_; }  // unique in the scene, never reused

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;
    Component(const Component&) {}  // a copy is a new component: no object, no id yet

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    int instanceId_ = 0;
};

// Per-frame calls a behaviour class takes, found from its overrides.
enum FrameCall : uint8_t {
    kCallUpdate = 1 << 0,
    kCallFixedUpdate = 1 << 1,
    kCallLateUpdate = 1 << 2,
    kCallEndOfFrame = 1 << 3,
};
inline constexpr int kFrameCallKinds = 4;

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}

    // Runs the routine at once up to its first wait; it then resumes from the frame loop until
    // it ends, is stopped, or this behaviour's object is switched off or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    Scene& GetScene() const;
    Time& GetTime() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

private:
    friend class Scene;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    uint8_t frameCalls_ = 0;
    std::array<int32_t, kFrameCallKinds + 1> listIndex_{-1, -1, -1, -1, -1};  // last: all enabled
};

template <class T>
constexpr uint8_t FrameCallsOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint8_t calls = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) {
            calls |= kCallUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) {
            calls |= kCallFixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) {
            calls |= kCallLateUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnEndOfFrame), void (Behaviour::*)()>) {
            calls |= kCallEndOfFrame;
        }
        return calls;
    }
}

}  // namespace Engine

#include "engine/game_object.h"

namespace Engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace Engine
