/*
 * Hands out clones of template objects and takes them back for reuse. pools_ holds, under each
 * template's handle, the instances made and those waiting, while instances_ leads from an instance
 * back to its template and carries its free flag, so Return needs nothing but the instance. Both
 * store handles, so an instance destroyed elsewhere shows up as a handle that no longer resolves;
 * Take skips those and ForgetDestroyed drops them.
 */
#include "engine/template/template_pool.h"

#include <algorithm>

#include "engine/check.h"
#include "engine/scene.h"
#include "engine/template/instantiate.h"

namespace Engine {

TemplatePool::Entry& TemplatePool::EntryOf(GameObject& templateObject) {
    ENGINE_CHECK(&templateObject.GetScene() == &scene_,
                 "a template is pooled in the scene that holds it");
    // Indexing creates an empty pool on first use. The reference stays valid when other pools are
    // added, because unordered_map does not move its elements.
    return pools_[templateObject.Handle()];
}

void TemplatePool::ForgetDestroyed(Entry& entry) {
    const auto gone = [this](ObjectHandle handle) { return scene_.Resolve(handle) == nullptr; };
    // Must run before the lists are pruned: the dead handles in entry.instances are the keys
    // needed to clear instances_.
    for (ObjectHandle handle : entry.instances) {
        if (gone(handle)) instances_.erase(handle);
    }
    std::erase_if(entry.instances, gone);
    std::erase_if(entry.free, gone);
}

GameObject& TemplatePool::MakeInstance(GameObject& templateObject, Entry& entry,
                                       GameObject* parent) {
    GameObject& instance = CloneSwitchedOff(templateObject, parent);
    entry.instances.push_back(instance.Handle());
    instances_[instance.Handle()] = {templateObject.Handle(), false};
    return instance;
}

void TemplatePool::Create(GameObject& templateObject, int initialCount) {
    Entry& entry = EntryOf(templateObject);
    // Dead instances must not count towards the target: with initialCount 5 and three still alive,
    // two are made.
    ForgetDestroyed(entry);
    while (static_cast<int>(entry.instances.size()) < initialCount) {
        GameObject& instance = MakeInstance(templateObject, entry, nullptr);
        instances_[instance.Handle()].free = true;
        entry.free.push_back(instance.Handle());
    }
}

bool TemplatePool::HasPool(const GameObject& templateObject) const {
    return pools_.contains(templateObject.Handle());
}

GameObject& TemplatePool::Take(GameObject& templateObject, GameObject* parent,
                               glm::vec3 localPosition, glm::quat localRotation) {
    Entry& entry = EntryOf(templateObject);
    GameObject* instance = nullptr;
    while (!instance && !entry.free.empty()) {
        const ObjectHandle handle = entry.free.back();
        entry.free.pop_back();
        instance = scene_.Resolve(handle);
        // An object queued for destruction still resolves, so it needs its own test. It leaves the
        // free list here but keeps its free flag, so a later Return of it changes nothing.
        if (instance && instance->IsDestroyQueued()) instance = nullptr;  // gone at frame end
        if (instance) instances_[handle].free = false;
    }
    if (instance) {
        instance->SetParent(parent, false);
    } else {
        // The pool is about to grow, so dead handles are cleared first and do not pile up.
        ForgetDestroyed(entry);
        instance = &MakeInstance(templateObject, entry, parent);
    }
    instance->GetTransform().SetLocalPosition(localPosition);
    instance->GetTransform().SetLocalRotation(localRotation);
    instance->SetActive(true);
    return *instance;
}

// The whole instance is recycled: a reference to one of its parts must not outlive it either.
void TemplatePool::CountRecycle(GameObject& object) {
    ++object.recycles_;
    for (GameObject* child : object.Children()) CountRecycle(*child);
}

bool TemplatePool::Return(GameObject& instance) {
    const auto it = instances_.find(instance.Handle());
    if (it == instances_.end()) return false;
    // A second push would put the handle on the free list twice, and two Takes would then share
    // one object.
    if (it->second.free) return true;
    it->second.free = true;
    CountRecycle(instance);
    pools_[it->second.templateHandle].free.push_back(instance.Handle());
    instance.SetActive(false);
    return true;
}

GameObject* TemplatePool::TemplateOf(const GameObject& instance) const {
    const auto it = instances_.find(instance.Handle());
    // Also null when the template itself has been destroyed.
    return it == instances_.end() ? nullptr : scene_.Resolve(it->second.templateHandle);
}

int TemplatePool::InstanceCount(const GameObject& templateObject) const {
    const auto it = pools_.find(templateObject.Handle());
    if (it == pools_.end()) return 0;
    // The list may hold dead handles until the next ForgetDestroyed, so they are filtered out
    // here.
    return static_cast<int>(std::ranges::count_if(
        it->second.instances,
        [this](ObjectHandle handle) { return scene_.Resolve(handle) != nullptr; }));
}

int TemplatePool::FreeCount(const GameObject& templateObject) const {
    const auto it = pools_.find(templateObject.Handle());
    if (it == pools_.end()) return 0;
    // Instances queued for destruction still count here, although Take passes over them.
    return static_cast<int>(std::ranges::count_if(it->second.free, [this](ObjectHandle handle) {
        return scene_.Resolve(handle) != nullptr;
    }));
}

}  // namespace Engine
