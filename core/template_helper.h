#pragma once
// The one way the game makes scene objects from templates and recycles them: each template has
// a pool in its scene (Engine::TemplatePool); Clone takes an instance from it, Destroy gives it
// back. A taken instance keeps the state it had when it was returned: callers set it again.

#include "engine/game_object.h"

namespace Varnel {

class TemplateHelper {
public:
    TemplateHelper() = delete;

    // A null template logs an error and makes no pool.
    static void SetUpTemplate(Engine::GameObject* templateObject);
    static void SetUpTemplate(Engine::GameObject* templateObject, int initNumber);

    // Switched on, at the top level, at the origin with no rotation; null for a null template.
    static Engine::GameObject* Clone(Engine::GameObject* templateObject);
    // The same under parent, at its local origin.
    static Engine::GameObject* Clone(Engine::GameObject* templateObject,
                                     Engine::GameObject* parent);
    template <class T>
    static T* Clone(Engine::GameObject* templateObject) {
        Engine::GameObject* instance = Clone(templateObject);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    // Clone, then the template's world position and rotation.
    static Engine::GameObject* CloneTransform(Engine::GameObject* templateObject);
    // Under the template's own parent, with its world position and rotation, local scale,
    // anchored position and rectangle size.
    static Engine::GameObject* CloneUiRect(Engine::GameObject* templateObject);
    // Clone, then the sprite of the template's sprite renderer.
    static Engine::GameObject* CloneRenderer(Engine::GameObject* templateObject);

    // Back to its template's pool; an object of no pool is destroyed instead, with a warning.
    static void Destroy(Engine::GameObject* obj);
};

}  // namespace Varnel
