#pragma once
// The template-object pool of a scene: instances of a template are made once and reused.
// A returned instance is switched off where it is and keeps whatever state it had; whoever
// takes it sets its state again. The pool never frees an instance; one destroyed with its
// parent is simply forgotten.

#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/fwd.h"
#include "engine/object_handle.h"

namespace Engine {

class TemplatePool {
public:
    explicit TemplatePool(Scene& scene) : scene_(scene) {}
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    // Makes the template's pool if it has none, then clones switched-off instances at the top
    // level until the pool holds at least initialCount instances.
    void Create(GameObject& templateObject, int initialCount = 0);
    bool HasPool(const GameObject& templateObject) const;

    // A switched-off instance of the pool, else a new clone (making the pool if needed): put
    // under parent (null: top level) at the local position and rotation, then switched on, so
    // its Awake/OnEnable run with the whole instance in place.
    GameObject& Take(GameObject& templateObject, GameObject* parent, glm::vec3 localPosition,
                     glm::quat localRotation);
    // Switches a pooled instance off and keeps it for the next Take, counting a recycle on it
    // and on each of its parts (see ObjectRef). An instance already back in the pool stays there
    // once; false, and nothing done, for an object of no pool.
    bool Return(GameObject& instance);

    GameObject* TemplateOf(const GameObject& instance) const;   // null: not a pooled instance
    int InstanceCount(const GameObject& templateObject) const;  // made so far, still alive
    int FreeCount(const GameObject& templateObject) const;      // waiting in the pool

private:
    static void CountRecycle(GameObject& object);
    struct HandleHash {
        size_t operator()(ObjectHandle handle) const {
            return (static_cast<size_t>(handle.index) << 32) ^ handle.generation;
        }
    };
    struct Entry {
        std::vector<ObjectHandle> instances;
        std::vector<ObjectHandle> free;  // last returned, first taken
    };
    struct Instance {
        ObjectHandle templateHandle;
        bool free = false;
    };

    Entry& EntryOf(GameObject& templateObject);
    GameObject& MakeInstance(GameObject& templateObject, Entry& entry, GameObject* parent);
    void ForgetDestroyed(Entry& entry);

    Scene& scene_;
    std::unordered_map<ObjectHandle, Entry, HandleHash> pools_;
    std::unordered_map<ObjectHandle, Instance, HandleHash> instances_;
};

}  // namespace Engine
