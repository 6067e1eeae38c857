#pragma once
// A scene object: a name, an own active flag, a place in the hierarchy, a transform and its
// components. Owned by its scene; create and destroy it through the scene.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fwd.h"
#include "engine/object_handle.h"
#include "engine/transform.h"

namespace Engine {

class GameObject {
public:
    GameObject(Scene& scene, std::string name, ObjectHandle handle);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    ObjectHandle Handle() const { return handle_; }
    Scene& GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);  // delivers awake/enable/disable at once

    GameObject* Parent() const { return parent_; }
    std::span<GameObject* const> Children() const { return children_; }
    // Keeps the world placement unless told otherwise; null makes it a top-level object.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsDescendantOf(const GameObject& ancestor) const;
    void SetSiblingIndex(size_t index);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // Survives a scene load (the object is reparented to the top level).
    void MarkDontDestroyOnLoad();
    bool IsDontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    // A template kept for cloning: never found by scene searches and never active.
    void MarkTemplateAsset();
    bool IsTemplateAsset() const { return templateAsset_; }
    bool IsDestroyQueued() const;  // it or an ancestor is freed at the end of the frame
    // How often it went back to its TemplatePool: an ObjectRef taken before reads empty.
    uint32_t RecycleCount() const { return recycles_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component, uint8_t frameCalls);

    std::span<const std::unique_ptr<Component>> Components() const { return components_; }
    template <class T>
    T* GetComponent() const;  // the first component that is a T
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

private:
    friend class Scene;
    friend class TemplatePool;  // counts recycles
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene& scene_;
    std::string name_;
    ObjectHandle handle_;
    int instanceId_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool templateAsset_ = false;
    bool destroyQueued_ = false;
    uint32_t recycles_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine

#include "engine/component.h"

namespace Engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AddComponent(std::move(component), FrameCallsOf<T>());
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren(out, includeInactive, false);
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const GameObject* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

}  // namespace Engine
