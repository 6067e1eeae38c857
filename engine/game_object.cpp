/*
 * Maintains an object's place in the hierarchy and its components. The links exist twice: as
 * parent pointer and child list here, and as parent link and child count in the transform; objects
 * without a parent stand in the scene's root list. SetParent updates them all together. Changes
 * that can affect activity end with the scene's RefreshActivation.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/check.h"
#include "engine/scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name, ObjectHandle handle)
    : scene_(scene), name_(std::move(name)), handle_(handle), instanceId_(scene.NextInstanceId()) {
    transform_.log_ = &scene.transformLog_;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.RefreshActivation(*this);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would keep the walks up the parent chain from ending.
    ENGINE_CHECK(parent != this && !(parent && parent->IsDescendantOf(*this)),
                 "SetParent would make an object its own ancestor");
    ENGINE_CHECK(!parent || &parent->scene_ == &scene_, "SetParent across scenes");
    // World values depend on the parent, so they are read before any link changes.
    const glm::vec3 position = transform_.Position();
    const glm::quat rotation = transform_.Rotation();
    const glm::vec3 scale = transform_.LossyScale();

    if (parent_) {
        std::erase(parent_->children_, this);
        --parent_->transform_.children_;
    } else {
        scene_.DetachRoot(*this);
    }
    parent_ = parent;
    transform_.Moved();
    if (parent_) {
        parent_->children_.push_back(this);
        ++parent_->transform_.children_;
        transform_.parent_ = &parent_->transform_;
    } else {
        scene_.AttachRoot(*this);
        transform_.parent_ = nullptr;
    }
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis where the
        // parent's scale is zero gets 0 instead of a division by zero.
        const glm::vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : glm::vec3(1);
        transform_.SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : 0,
                                           parentScale.y != 0 ? scale.y / parentScale.y : 0,
                                           parentScale.z != 0 ? scale.z / parentScale.z : 0));
    }
    // Activity depends on the ancestors, so a new parent can switch this object on or off.
    scene_.RefreshActivation(*this);
}

bool GameObject::IsDestroyQueued() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object->destroyQueued_) return true;
    }
    return false;
}

void GameObject::SetSiblingIndex(size_t index) {
    std::vector<GameObject*>& siblings = parent_ ? parent_->children_ : scene_.roots_;
    std::erase(siblings, this);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C. An
    // index past the end puts the object last.
    siblings.insert(
        siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

void GameObject::MarkTemplateAsset() {
    templateAsset_ = true;
    scene_.RefreshActivation(*this);  // switches off what was already live under it
}

void GameObject::MarkDontDestroyOnLoad() {
    if (parent_) SetParent(nullptr, true);
    dontDestroyOnLoad_ = true;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, uint8_t frameCalls) {
    ENGINE_CHECK(component && !component->gameObject_,
                 "AddComponent of a component that has an object");
    component->gameObject_ = this;
    component->instanceId_ = scene_.NextInstanceId();
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
        behaviour->frameCalls_ = frameCalls;
    }
    // The component stays at its heap address when its pointer moves into the vector, so this
    // reference remains valid.
    Component& added = *component;
    components_.push_back(std::move(component));
    // Comes last, so the scene receives a component that already has its owner, id and frame
    // calls.
    scene_.ComponentAdded(added);
    return added;
}

}  // namespace Engine
