#pragma once
// The scene: owns every scene object, its clocks, input and routines, and the lists of
// behaviours that the frame loop calls. Objects are destroyed at the end of the frame.

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/object_handle.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/transform_log.h"

namespace Engine {

class NavigationSystem;
class AnimatorSystem;
class Canvas;
class TemplatePool;
class TweenSystem;

class Scene {
public:
    explicit Scene(const Clock& clock);
    ~Scene();  // frees everything without lifecycle calls
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object, at the top level or under parent (at its local origin).
    GameObject& CreateObject(std::string_view name, GameObject* parent = nullptr);
    // Queued: at the end of the frame the object and its descendants are switched off,
    // receive OnDestroy and are freed; their handles then resolve to null.
    void Destroy(GameObject& object);
    void ApplyDestroys();
    GameObject* Resolve(ObjectHandle handle) const;

    std::span<GameObject* const> Roots() const { return roots_; }
    // Every object in hierarchy order (top-level objects in order, each depth first); visit
    // must not change the hierarchy.
    template <class Visit>
    void VisitObjects(Visit&& visit, bool includeInactive) const {
        for (GameObject* root : roots_) VisitSubtree(*root, visit, includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    RoutineScheduler& Routines() { return routines_; }
    TemplatePool& Templates() { return *templates_; }        // instances of templates, reused
    NavigationSystem& Navigation() { return *navigation_; }  // walkable meshes and agents
    TweenSystem& Tweens() { return *tweens_; }               // tweens and sequences
    AnimatorSystem& Animators() { return *animators_; }      // animators of the scene
    // The enabled canvases of active objects, in the order they were switched on: the interface
    // passes start from them instead of walking every object of the scene.
    std::span<Canvas* const> Canvases() const { return canvases_; }
    void AddCanvas(Canvas& canvas) { canvases_.push_back(&canvas); }
    void RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }
    // Grows with every change of any transform or parent, so an unchanged count means that no
    // transform of the scene changed.
    uint64_t TransformChanges() const { return transformLog_.Changes(); }
    // The changes that may have moved world positions since the record last started over
    // (it does when full and whenever objects are freed).
    const TransformLog& TransformMoves() const { return transformLog_; }

    // Switches the objects on in one pass, as a loaded scene: every one of them is active in
    // the hierarchy before the first Awake, then the calls run in the objects' order.
    void SetActiveTogether(std::span<GameObject* const> objects);

    // Frame loop only.
    void RunStarts();
    void RunFrameCall(FrameCall call);
    void DeliverPause(bool paused);
    void DeliverQuit();

private:
    friend class GameObject;
    friend class Behaviour;

    template <class Visit>
    static void VisitSubtree(GameObject& object, Visit& visit, bool includeInactive) {
        if (object.templateAsset_ || (!includeInactive && !object.activeInHierarchy_)) return;
        visit(object);
        for (GameObject* child : object.children_) VisitSubtree(*child, visit, includeInactive);
    }

    int NextInstanceId() { return nextInstanceId_++; }
    void AttachRoot(GameObject& object);
    void DetachRoot(GameObject& object);
    void RefreshActivation(GameObject& object);
    void RefreshActivation(std::span<GameObject* const> roots);
    using FlipList = std::vector<std::pair<GameObject*, bool>>;  // with the state it flipped to
    static void CollectFlips(GameObject& object, bool parentActive, FlipList& flipped);
    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void AddToList(Behaviour& behaviour, int list);
    void RemoveFromList(Behaviour& behaviour, int list);
    void CompactList(int list);
    void ComponentAdded(Component& component);
    void FreeObject(GameObject& object);

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    struct CallList {
        std::vector<Behaviour*> entries;
        bool hasHoles = false;
        int iterating = 0;
    };

    Time time_;
    Input input_;
    RoutineScheduler routines_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Behaviour*> pendingStarts_;
    std::array<CallList, kFrameCallKinds + 1> lists_;  // last: every enabled behaviour
    int nextInstanceId_ = 1;
    TransformLog transformLog_;
    std::deque<FlipList> flipLists_;  // a deque: a deeper level never moves an outer one
    size_t flipDepth_ = 0;
    std::unique_ptr<TemplatePool> templates_;
    std::unique_ptr<NavigationSystem> navigation_;  // never reaches an agent once freed
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<AnimatorSystem> animators_;
    std::vector<Canvas*> canvases_;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    VisitObjects(
        [&found](GameObject& object) {
            for (const auto& component : object.Components()) {
                if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
            }
        },
        includeInactive);
    return found;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    const auto found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

}  // namespace Engine
