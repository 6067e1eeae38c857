/*
 * Keeps scene objects in generation-checked slots and delivers the lifecycle calls of their
 * behaviours. A change of activity is first worked out for whole subtrees by CollectFlips, then
 * delivered through Activate and Deactivate; Enable and Disable move a behaviour in and out of the
 * lists that the frame, pause and quit passes walk, and Enable queues it for RunStarts. Destroy
 * only queues an object; ApplyDestroys switches it off and FreeObject takes its subtree apart.
 * Callbacks may re-enter this code, so state flags are set before the calls they guard, and
 * leaving a list puts a null in place until CompactList closes the gap.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/animation/animator_system.h"
#include "engine/check.h"
#include "engine/free_list.h"
#include "engine/navigation/navigation_system.h"
#include "engine/template/template_pool.h"
#include "engine/tween/tween_system.h"

namespace Engine {
namespace {

// Holds a call list as iterated, so it is not compacted under the pass, until the pass ends by
// any path.
class IterationGuard {
public:
    explicit IterationGuard(int& iterating) : iterating_(iterating) { ++iterating_; }
    IterationGuard(const IterationGuard&) = delete;
    IterationGuard& operator=(const IterationGuard&) = delete;
    ~IterationGuard() { --iterating_; }

private:
    int& iterating_;
};

}  // namespace

// Members are built in the order they are declared: time_ comes before the routines, tweens and
// animators that are handed it.
Scene::Scene(const Clock& clock)
    : time_(clock),
      routines_(time_),
      templates_(std::make_unique<TemplatePool>(*this)),
      navigation_(std::make_unique<NavigationSystem>()),
      tweens_(std::make_unique<TweenSystem>(time_)),
      animators_(std::make_unique<AnimatorSystem>(time_)) {}

Scene::~Scene() {
    routines_.Clear();  // routine frames may refer to objects: end them first
    tweens_->Clear();   // so may the callbacks of tweens
    // Freed here in the body, while members declared after slots_, such as templates_ and
    // navigation_, are still alive; left to slots_ itself, the objects would outlive those.
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) it->object.reset();
}

GameObject& Scene::CreateObject(std::string_view name, GameObject* parent) {
    const uint32_t index = AcquireSlot(slots_, freeSlots_);
    Slot& slot = slots_[index];
    slot.object = std::make_unique<GameObject>(*this, std::string(name),
                                               ObjectHandle{index + 1, slot.generation});
    GameObject& object = *slot.object;
    // CollectFlips reports only differences from this flag, so it starts as false for the first
    // activation to count as a flip.
    object.activeInHierarchy_ = false;
    AttachRoot(object);
    if (parent) {
        object.SetParent(parent, false);
    } else {
        RefreshActivation(object);
    }
    return object;
}

GameObject* Scene::Resolve(ObjectHandle handle) const {
    if (!handle || handle.index > slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index - 1];
    // Once slot 4 has been freed and stands at generation 2, the old handle {5, 1} gives null even
    // if a new object lives there.
    return slot.generation == handle.generation ? slot.object.get() : nullptr;
}

void Scene::AttachRoot(GameObject& object) {
    roots_.push_back(&object);
}
void Scene::DetachRoot(GameObject& object) {
    std::erase(roots_, &object);
}

// --- activation ---

void Scene::SetActiveTogether(std::span<GameObject* const> objects) {
    // Flags are all set before the one refresh. A child listed ahead of its switched-off parent
    // finds that parent still inactive and is passed over, then flips when the parent's turn walks
    // down to it.
    for (GameObject* object : objects) {
        ENGINE_CHECK(&object->scene_ == this, "SetActiveTogether of another scene's object");
        object->activeSelf_ = true;
    }
    RefreshActivation(objects);
}

void Scene::RefreshActivation(GameObject& root) {
    GameObject* const roots[] = {&root};
    RefreshActivation(roots);
}

// Settles the flags without running callbacks, parents ahead of children. An unchanged object ends
// the descent, since its children see the same parent state as before: a child with activeSelf_
// false stays off, and its subtree is not visited, when the parent goes on.
void Scene::CollectFlips(GameObject& object, bool parentActive, FlipList& flipped) {
    const bool active = object.activeSelf_ && parentActive && !object.templateAsset_;
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    flipped.emplace_back(&object, active);
    for (GameObject* child : object.children_) CollectFlips(*child, active, flipped);
}

void Scene::RefreshActivation(std::span<GameObject* const> roots) {
    // Callbacks may switch objects again, so each nesting level has a list of its own; the
    // lists are kept, so switching pooled objects on and off does not allocate.
    if (flipDepth_ == flipLists_.size()) flipLists_.emplace_back();
    FlipList& flipped = flipLists_[flipDepth_];
    flipped.clear();
    ++flipDepth_;
    // Lowers the depth even when a callback throws, so the next refresh takes the right list.
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{flipDepth_};
    for (GameObject* root : roots) {
        CollectFlips(*root, root->parent_ ? root->parent_->activeInHierarchy_ : true, flipped);
    }
    for (const auto& [object, nowActive] : flipped) {
        // callbacks may add components or switch objects again: index, and re-check the state
        for (size_t i = 0; i < object->components_.size(); ++i) {
            // If an Awake switches its own object off, the nested refresh has already delivered
            // that, so going on here would act on an outdated state.
            if (object->activeInHierarchy_ != nowActive) break;
            auto* behaviour = dynamic_cast<Behaviour*>(object->components_[i].get());
            if (!behaviour) continue;
            if (nowActive) {
                Activate(*behaviour);
            } else {
                Deactivate(*behaviour);
            }
        }
    }
}

void Scene::ComponentAdded(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour && component.GetGameObject().activeInHierarchy_) Activate(*behaviour);
}

void Scene::Activate(Behaviour& behaviour) {
    if (!behaviour.awoken_) {
        // Set first, so a nested activation from inside Awake cannot call Awake twice.
        behaviour.awoken_ = true;
        behaviour.Awake();
    }
    // Tested after Awake, which may have disabled the behaviour or switched off its object.
    if (behaviour.enabled_ && behaviour.GetGameObject().activeInHierarchy_) Enable(behaviour);
}

void Scene::Deactivate(Behaviour& behaviour) {
    Disable(behaviour);
    // Done here and not in Disable, so disabling alone leaves routines running, while switching
    // the object off ends them even for a behaviour that was not enabled.
    routines_.StopAll(&behaviour);
}

void Scene::Enable(Behaviour& behaviour) {
    if (behaviour.enableDelivered_) return;
    behaviour.enableDelivered_ = true;
    // Bit n of frameCalls_ stands for list n: a mask of 5 joins lists 0 and 2.
    for (int call = 0; call < kFrameCallKinds; ++call) {
        if (behaviour.frameCalls_ & (1 << call)) AddToList(behaviour, call);
    }
    AddToList(behaviour, kFrameCallKinds);
    // pendingStart_ keeps a behaviour switched off and on again before its Start from being queued
    // twice.
    if (!behaviour.started_ && !behaviour.pendingStart_) {
        behaviour.pendingStart_ = true;
        pendingStarts_.push_back(&behaviour);
    }
    behaviour.OnEnable();
}

void Scene::Disable(Behaviour& behaviour) {
    if (!behaviour.enableDelivered_) return;
    behaviour.enableDelivered_ = false;
    for (int list = 0; list <= kFrameCallKinds; ++list) RemoveFromList(behaviour, list);
    behaviour.OnDisable();
}

// --- call lists ---

void Scene::AddToList(Behaviour& behaviour, int list) {
    CallList& calls = lists_[static_cast<size_t>(list)];
    // The remembered position lets RemoveFromList find the entry without a search; CompactList
    // must keep it up to date.
    behaviour.listIndex_[static_cast<size_t>(list)] = static_cast<int32_t>(calls.entries.size());
    calls.entries.push_back(&behaviour);
}

void Scene::RemoveFromList(Behaviour& behaviour, int list) {
    int32_t& index = behaviour.listIndex_[static_cast<size_t>(list)];
    if (index < 0) return;
    CallList& calls = lists_[static_cast<size_t>(list)];
    calls.entries[static_cast<size_t>(index)] = nullptr;
    calls.hasHoles = true;
    index = -1;
}

// Closes the holes in place and keeps the order: [A, null, C] becomes [A, C], and C's stored index
// goes from 2 to 1. It does nothing during a pass, whose position and count would no longer fit.
void Scene::CompactList(int list) {
    CallList& calls = lists_[static_cast<size_t>(list)];
    if (!calls.hasHoles || calls.iterating > 0) return;
    size_t kept = 0;
    for (Behaviour* behaviour : calls.entries) {
        if (!behaviour) continue;
        behaviour->listIndex_[static_cast<size_t>(list)] = static_cast<int32_t>(kept);
        calls.entries[kept++] = behaviour;
    }
    calls.entries.resize(kept);
    calls.hasHoles = false;
}

void Scene::RunStarts() {
    // Repeats until the queue is empty, so behaviours enabled by a Start get their own Start in
    // this same call.
    while (!pendingStarts_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStarts_);
        for (Behaviour* behaviour : batch) {
            behaviour->pendingStart_ = false;
            // One disabled since it was queued is dropped here; its next Enable queues it again.
            if (behaviour->enableDelivered_ && !behaviour->started_) {
                behaviour->started_ = true;
                behaviour->Start();
            }
        }
    }
}

void Scene::RunFrameCall(FrameCall call) {
    // Turns the flag into a list index, 4 into 2 for example; call must be exactly one bit, or the
    // search finds no match.
    int list = 0;
    while ((1 << list) != call) ++list;
    CompactList(list);
    // The list of every enabled behaviour is read only on pause and quit; without this, each
    // pooled instance taken and returned would leave a hole in it for the rest of the run.
    if (call == kCallEndOfFrame) CompactList(kFrameCallKinds);
    CallList& calls = lists_[static_cast<size_t>(list)];
    const IterationGuard guard(calls.iterating);
    const size_t count = calls.entries.size();  // those enabled during the pass wait a frame
    for (size_t i = 0; i < count; ++i) {
        // Read afresh each turn, because an earlier callback may have made the vector grow or
        // turned this entry into null.
        Behaviour* behaviour = calls.entries[i];
        if (!behaviour) continue;
        switch (call) {
            case kCallUpdate:
                behaviour->Update();
                break;
            case kCallFixedUpdate:
                behaviour->FixedUpdate();
                break;
            case kCallLateUpdate:
                behaviour->LateUpdate();
                break;
            case kCallEndOfFrame:
                behaviour->OnEndOfFrame();
                break;
        }
    }
}

void Scene::DeliverPause(bool paused) {
    CompactList(kFrameCallKinds);
    CallList& calls = lists_[kFrameCallKinds];
    const IterationGuard guard(calls.iterating);
    const size_t count = calls.entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = calls.entries[i]) behaviour->OnApplicationPause(paused);
    }
}

void Scene::DeliverQuit() {
    CompactList(kFrameCallKinds);
    CallList& calls = lists_[kFrameCallKinds];
    const IterationGuard guard(calls.iterating);
    const size_t count = calls.entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (Behaviour* behaviour = calls.entries[i]) behaviour->OnApplicationQuit();
    }
}

// --- destruction ---

void Scene::Destroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void Scene::ApplyDestroys() {
    // OnDisable and OnDestroy may queue more objects, which go in a further batch of the same
    // call.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectHandle> batch;
        // Handles replace pointers because freeing an ancestor also frees descendants queued in
        // the same batch.
        for (GameObject* object : destroyQueue_) batch.push_back(object->handle_);
        destroyQueue_.clear();
        for (ObjectHandle handle : batch) {
            GameObject* object = Resolve(handle);
            if (!object) continue;  // went with an ancestor
            object->activeSelf_ = false;
            // Delivers OnDisable to the whole subtree while it is still intact, before the first
            // OnDestroy.
            RefreshActivation(*object);
            FreeObject(*object);
        }
    }
}

// Frees the subtree from the leaves up. Each child erases itself from children_, which is what
// ends the loop.
void Scene::FreeObject(GameObject& object) {
    while (!object.children_.empty()) FreeObject(*object.children_.back());
    for (auto& component : object.components_) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (!behaviour) continue;
        routines_.StopAll(behaviour);
        if (behaviour->pendingStart_) std::erase(pendingStarts_, behaviour);
        for (int list = 0; list <= kFrameCallKinds; ++list) RemoveFromList(*behaviour, list);
        // A behaviour that never had its Awake gets no OnDestroy either.
        if (behaviour->awoken_) behaviour->OnDestroy();
    }
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
        // This count goes down together with the erasure from the parent's list, so the two stay
        // in step.
        --object.parent_->transform_.children_;
    } else {
        DetachRoot(object);
    }
    // A callback may have queued this object while its ancestor was being freed; the next batch
    // would read a dangling pointer.
    std::erase(destroyQueue_, &object);
    transformLog_.StartOver();  // its transform must not stay in the record
    const uint32_t index = object.handle_.index - 1;
    Slot& slot = slots_[index];
    // Raised before the object is destroyed, so its handle already resolves to null while its
    // destructors run.
    ++slot.generation;
    freeSlots_.push_back(index);
    slot.object.reset();
}

}  // namespace Engine
