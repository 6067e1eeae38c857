#pragma once
// The scene's tweens: each moves one value of a target from where it is when the tween starts
// (after its delay) to an end value over a duration, eased. The frame loop steps them once a
// frame, after Update, by the scaled frame time (or the real one, if unscaled). A tween whose
// target object is destroyed or returned to its pool is dropped at its next step, silently.
// Records are pooled: a steady frame allocates nothing.
//
// Callbacks may create, kill and complete tweens; tweens created during a step start at the
// next one. Kill by id or target reaches the tweens and sequences made here, not the tweens
// inside a sequence.

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/fwd.h"
#include "engine/object_ref.h"
#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Engine {

class CanvasGroup;
class Image;
class Label;
class RectTransform;
class Renderer;

class TweenSystem {
public:
    explicit TweenSystem(const Time& time) : time_(time) {}
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    Tween Move(GameObject& object, glm::vec3 end, float duration);       // world position
    Tween LocalMove(GameObject& object, glm::vec3 end, float duration);  // local position
    // Along a Catmull-Rom curve (resolution 10, in 3D) from where the object is through the way
    // points, at an even speed along the curve; world positions.
    Tween Path(GameObject& object, std::span<const glm::vec3> wayPoints, float duration);
    Tween Scale(GameObject& object, glm::vec3 end, float duration);            // local scale
    Tween Rotate(GameObject& object, glm::vec3 eulerDegrees, float duration);  // world, shortest
    Tween LocalRotate(GameObject& object, glm::vec3 eulerDegrees, float duration);
    // Calls setter with the value each step, from `from` to `to`.
    Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    Tween Color(Renderer& renderer, glm::vec4 end, float duration);
    Tween Fade(Renderer& renderer, float alpha, float duration);
    Tween Color(Label& label, glm::vec4 end, float duration);
    Tween Fade(Label& label, float alpha, float duration);
    Tween Color(Image& image, glm::vec4 end, float duration);
    Tween Fade(Image& image, float alpha, float duration);
    Tween Fade(CanvasGroup& group, float alpha, float duration);
    Tween AnchorPos(RectTransform& rect, glm::vec2 end, float duration);
    Sequence CreateSequence();

    // Each returns how many tweens it stopped.
    int Kill(TweenId id, bool complete = false);
    // The tweens of the object's transform and components, and those linked to it.
    int KillTweensOf(const GameObject& object, bool complete = false);
    int KillTweensOf(const Component& component, bool complete = false);
    int ActiveCount() const;  // tweens and sequences made here, not their parts
    void Clear();             // drops every tween without calling anything

    void Step();  // frame loop only

private:
    friend class Tween;
    friend class Sequence;

    enum class Property : uint8_t {
        Position,
        LocalPosition,
        Path,
        LocalScale,
        Rotation,
        LocalRotation,
        Value,
        RendererColor,
        RendererAlpha,
        LabelColor,
        LabelAlpha,
        ImageColor,
        ImageAlpha,
        GroupAlpha,
        AnchorPos,
        Callback,
        Sequence,
    };
    enum class Phase : uint8_t { Free, Alive, Dead };

    struct Record {  // what a step reads, kept small so a step walks little memory
        uint32_t generation = 1;
        Phase phase = Phase::Free;
        Property property = Property::Value;
        bool started = false;
        bool unscaled = false;
        bool nested = false;     // a part of a sequence, stepped by it
        bool finishing = false;  // running its completion: kills do nothing
        bool customEased = false;
        bool linked = false;
        Ease ease = Ease::OutQuad;
        ObjectRef target;  // empty: lives until it ends or is killed
        Component* component = nullptr;
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        float duration = 0.0f;
        float delay = 0.0f;  // left to wait
        float elapsed = 0.0f;
        float start = 0.0f;  // a part's start in its sequence
    };
    struct Extra {  // the rest, at the same index
        TweenId id;
        ObjectRef link;
        EaseFunction customEase;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
        std::vector<glm::vec3> wayPoints;
        CatmullRomPath path;
        std::vector<uint32_t> parts;  // a sequence's, by start time
        float appendAt = 0.0f;        // a sequence's end so far
        float lastStart = 0.0f;       // where Join places
    };

    Record* Find(TweenHandle handle);
    const Record* Find(TweenHandle handle) const;
    uint32_t Acquire(Property property, float duration);
    Tween Make(Property property, GameObject& object, Component* component, glm::vec4 to,
               float duration);
    void AddPart(TweenHandle sequence, TweenHandle part, float start, bool join);
    void AddCallback(TweenHandle sequence, float at, std::function<void()> callback);
    void InsertPart(uint32_t sequence, uint32_t part);

    GameObject* ResolveTarget(uint32_t index, bool& alive) const;
    void Begin(uint32_t index, GameObject* object);
    void Apply(uint32_t index, GameObject* object);
    void Advance(uint32_t index, float delta);
    void AdvanceSequence(uint32_t index, float delta);
    void AdvancePart(uint32_t index, float localTime);
    void Complete(uint32_t index);
    void Finish(uint32_t index);  // ends it and runs its on-complete
    void Drop(uint32_t index);    // ends it and its parts silently
    template <class Match>
    int KillWhere(Match matches, bool complete);
    void KillIndex(uint32_t index, bool complete);
    void Compact();

    const Time& time_;
    std::vector<Record> records_;  // may move when a callback adds a tween: index again after
    std::deque<Extra> extras_;     // never moves: a running sequence reads its parts in place
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // made here, in order of creation
    int stepping_ = 0;
    bool compact_ = false;  // some record in active_ ended or went into a sequence
};

}  // namespace Engine
