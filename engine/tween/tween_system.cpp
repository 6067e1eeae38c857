/*
 * Runs tweens and sequences over slots kept in two parallel arrays, records_ and extras_. A tween
 * takes a slot when made, reads its start value on its first step after the delay, writes an eased
 * value on each step, and ends through Finish(), which runs its on-complete, or Drop(), which does
 * not. Parts of a sequence are driven by the sequence instead of by Step(). Setters and callbacks
 * may make or kill tweens in the middle of a pass, so ended slots are only marked, and Compact()
 * frees them once no pass is running. Ending a tween raises its slot's generation, which is how
 * old handles are told from new ones.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/check.h"
#include "engine/display/renderer.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// Frame times are summed in floats: an end or start this close counts as reached, so a tween
// of 0.3 s ends on the third frame of 0.1 s.
constexpr float kTimeEpsilon = 1e-5f;

glm::vec4 FromQuat(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToQuat(glm::vec4 v) {
    // glm's constructor takes w first, while FromQuat() stores it last; the two have to stay
    // inverse to each other.
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 Lerp(glm::vec4 from, glm::vec4 to, float t) {
    return from + (to - from) * t;  // unclamped: Back and Elastic overshoot
}

}  // namespace

// --- creation ---

TweenSystem::Record* TweenSystem::Find(TweenHandle handle) {
    // A handle holds its slot plus one, so slot 3 has index 4. The generation refuses handles from
    // an earlier use of the slot, and the phase refuses a tween that has ended.
    if (!handle || handle.index > records_.size()) return nullptr;
    Record& record = records_[handle.index - 1];
    return record.generation == handle.generation && record.phase == Phase::Alive ? &record
                                                                                  : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(TweenHandle handle) const {
    // Sharing the lookup is fine for a const system, as the other Find() changes nothing.
    return const_cast<TweenSystem*>(this)->Find(handle);
}

uint32_t TweenSystem::Acquire(Property property, float duration) {
    uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // Both arrays grow together, so one index serves both. Growth can move the elements: fetch
        // references to records or extras after this call, not before.
        records_.emplace_back();
        extras_.emplace_back();
        index = static_cast<uint32_t>(records_.size() - 1);
    }
    // The slot may have been used before, so its settings are put back to their defaults. The
    // generation is left alone: it was raised when the last tween ended, and resetting it would
    // revive old handles.
    Record& record = records_[index];
    record.phase = Phase::Alive;
    record.property = property;
    record.started = false;
    record.unscaled = false;
    record.nested = false;
    record.finishing = false;
    record.customEased = false;
    record.linked = false;
    record.ease = Ease::OutQuad;
    record.target = ObjectRef();
    record.component = nullptr;
    record.from = record.to = glm::vec4(0.0f);
    // A negative duration counts as zero; such a tween reaches its end on its first step.
    record.duration = std::max(0.0f, duration);
    record.delay = record.elapsed = record.start = 0.0f;
    Extra& extra = extras_[index];
    extra.id = TweenId();
    extra.link = ObjectRef();
    extra.customEase = nullptr;
    extra.setter = nullptr;
    extra.onComplete = nullptr;
    extra.wayPoints.clear();
    extra.parts.clear();
    extra.appendAt = extra.lastStart = 0.0f;
    active_.push_back(index);
    return index;
}

// Only the end value is set here. Begin() reads the start value later, so a delayed tween sets out
// from wherever its target is by then. `component` stays null for tweens of the transform itself.
Tween TweenSystem::Make(Property property, GameObject& object, Component* component, glm::vec4 to,
                        float duration) {
    const uint32_t index = Acquire(property, duration);
    Record& record = records_[index];
    record.target = ObjectRef(object);
    record.component = component;
    record.to = to;
    return Tween(this, TweenHandle{index + 1, record.generation});
}

Tween TweenSystem::Move(GameObject& object, glm::vec3 end, float duration) {
    return Make(Property::Position, object, nullptr, glm::vec4(end, 0.0f), duration);
}
Tween TweenSystem::LocalMove(GameObject& object, glm::vec3 end, float duration) {
    return Make(Property::LocalPosition, object, nullptr, glm::vec4(end, 0.0f), duration);
}
Tween TweenSystem::Scale(GameObject& object, glm::vec3 end, float duration) {
    return Make(Property::LocalScale, object, nullptr, glm::vec4(end, 0.0f), duration);
}
Tween TweenSystem::Rotate(GameObject& object, glm::vec3 eulerDegrees, float duration) {
    // As the end is kept as a quaternion, slerp takes the shorter way round: from yaw 0 to yaw 350
    // the object turns back by 10 degrees rather than forward by 350.
    return Make(Property::Rotation, object, nullptr, FromQuat(QuaternionFromEuler(eulerDegrees)),
                duration);
}
Tween TweenSystem::LocalRotate(GameObject& object, glm::vec3 eulerDegrees, float duration) {
    return Make(Property::LocalRotation, object, nullptr,
                FromQuat(QuaternionFromEuler(eulerDegrees)), duration);
}

Tween TweenSystem::Path(GameObject& object, std::span<const glm::vec3> wayPoints, float duration) {
    Tween tween = Make(Property::Path, object, nullptr, glm::vec4(0.0f), duration);
    // Fetched after Make(), which may have grown extras_. The zero end value above goes unused,
    // since Apply() takes its points from the curve.
    Extra& extra = extras_[tween.handle_.index - 1];
    // the first point is where the object is when the tween starts; building the curve now
    // makes its storage, so the start allocates nothing
    extra.wayPoints.assign(1, object.GetTransform().Position());
    extra.wayPoints.insert(extra.wayPoints.end(), wayPoints.begin(), wayPoints.end());
    extra.path.Build(extra.wayPoints);
    return tween;
}

// The one kind whose start value is given by the caller, so Begin() leaves it alone. It has no
// target and lives until it ends, is killed or loses its link.
Tween TweenSystem::Value(float from, float to, float duration, std::function<void(float)> setter) {
    const uint32_t index = Acquire(Property::Value, duration);
    Record& record = records_[index];
    record.from = glm::vec4(from, 0.0f, 0.0f, 0.0f);
    record.to = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    extras_[index].setter = std::move(setter);
    return Tween(this, TweenHandle{index + 1, record.generation});
}

Tween TweenSystem::Color(Renderer& renderer, glm::vec4 end, float duration) {
    return Make(Property::RendererColor, renderer.GetGameObject(), &renderer, end, duration);
}
Tween TweenSystem::Fade(Renderer& renderer, float alpha, float duration) {
    // Alpha fills all four components; for colors Apply() uses only w, and for a canvas group x.
    return Make(Property::RendererAlpha, renderer.GetGameObject(), &renderer, glm::vec4(alpha),
                duration);
}
Tween TweenSystem::Color(Label& label, glm::vec4 end, float duration) {
    return Make(Property::LabelColor, label.GetGameObject(), &label, end, duration);
}
Tween TweenSystem::Fade(Label& label, float alpha, float duration) {
    return Make(Property::LabelAlpha, label.GetGameObject(), &label, glm::vec4(alpha), duration);
}
Tween TweenSystem::Color(Image& image, glm::vec4 end, float duration) {
    return Make(Property::ImageColor, image.GetGameObject(), &image, end, duration);
}
Tween TweenSystem::Fade(Image& image, float alpha, float duration) {
    return Make(Property::ImageAlpha, image.GetGameObject(), &image, glm::vec4(alpha), duration);
}
Tween TweenSystem::Fade(CanvasGroup& group, float alpha, float duration) {
    return Make(Property::GroupAlpha, group.GetGameObject(), &group, glm::vec4(alpha), duration);
}
Tween TweenSystem::AnchorPos(RectTransform& rect, glm::vec2 end, float duration) {
    return Make(Property::AnchorPos, rect.GetGameObject(), &rect, glm::vec4(end, 0.0f, 0.0f),
                duration);
}

Sequence TweenSystem::CreateSequence() {
    // Starts with no length; each part, callback or interval added can extend it.
    const uint32_t index = Acquire(Property::Sequence, 0.0f);
    return Sequence(this, TweenHandle{index + 1, records_[index].generation});
}

// --- sequences ---

void TweenSystem::InsertPart(uint32_t sequence, uint32_t part) {
    std::vector<uint32_t>& parts = extras_[sequence].parts;
    const float start = records_[part].start;
    // Goes behind parts with the same start, so parts that start together run in the order they
    // were added. AdvanceSequence() relies on this sorting to stop early.
    const auto at = std::upper_bound(
        parts.begin(), parts.end(), start,
        [this](float value, uint32_t other) { return value < records_[other].start; });
    parts.insert(at, part);
}

void TweenSystem::AddPart(TweenHandle sequenceHandle, TweenHandle partHandle, float start,
                          bool join) {
    Record* sequence = Find(sequenceHandle);
    Record* part = Find(partHandle);
    // With the sequence gone, the tween handed over is left as it is and runs on its own.
    if (!sequence) return;
    ENGINE_CHECK(!sequence->started, "add to a sequence before its first frame");
    ENGINE_CHECK(part, "a sequence was given a tween that is no longer active");
    ENGINE_CHECK(!part->nested && !part->started && part->property != Property::Sequence,
                 "a sequence takes fresh tweens that are in no other sequence");
    Extra& building = extras_[sequenceHandle.index - 1];
    // Join ignores the `start` passed in and takes that of the last addition. The value kept is
    // the one before the part's own delay, so a joined tween does not inherit its neighbour's
    // delay.
    if (join) start = building.lastStart;
    building.lastStart = start;
    part->nested = true;
    // The part is still listed in active_; the next Compact() takes it out, and until then Step()
    // skips it.
    compact_ = true;
    // The delay becomes part of the start time, because AdvancePart() does not look at delays. A
    // tween of 1 s with a delay of 0.5 s appended at 2 s starts at 2.5 and ends at 3.5.
    part->start = start + part->delay;
    part->delay = 0.0f;
    const float end = part->start + part->duration;
    // An inserted part may end before others do, so neither the append position nor the length may
    // shrink.
    building.appendAt = std::max(building.appendAt, end);
    sequence->duration = std::max(sequence->duration, end);
    InsertPart(sequenceHandle.index - 1, partHandle.index - 1);
}

void TweenSystem::AddCallback(TweenHandle sequenceHandle, float at,
                              std::function<void()> callback) {
    if (!Find(sequenceHandle)) return;
    ENGINE_CHECK(!Find(sequenceHandle)->started, "add to a sequence before its first frame");
    // May move the records, which is why the sequence is looked up again below instead of being
    // held in a reference.
    const uint32_t index = Acquire(Property::Callback, 0.0f);
    Record& part = records_[index];
    part.nested = true;
    compact_ = true;
    part.start = at;
    // A callback is a part of no length whose on-complete is the callback, so Finish() runs it
    // like any other.
    extras_[index].onComplete = std::move(callback);
    Extra& building = extras_[sequenceHandle.index - 1];
    building.lastStart = at;
    building.appendAt = std::max(building.appendAt, at);
    Find(sequenceHandle)->duration = std::max(Find(sequenceHandle)->duration, at);
    InsertPart(sequenceHandle.index - 1, index);
}

// --- stepping ---

GameObject* TweenSystem::ResolveTarget(uint32_t index, bool& alive) const {
    const Record& record = records_[index];
    GameObject* object = record.target.Get();
    // Without a target handle, as for values and sequences, there is nothing to lose, and the
    // tween is alive though the object returned is null. With one, the object must still exist. A
    // link is a further condition on top.
    alive = (object || !record.target.Handle()) && (!record.linked || extras_[index].link.Get());
    return object;
}

// `object` must not be null for the properties of a transform. For the others, `component` is cast
// to the type that the creating method stored with that property, so the two must match.
void TweenSystem::Begin(uint32_t index, GameObject* object) {
    Record& record = records_[index];
    record.started = true;
    switch (record.property) {
        case Property::Position:
            record.from = glm::vec4(object->GetTransform().Position(), 0.0f);
            break;
        case Property::LocalPosition:
            record.from = glm::vec4(object->GetTransform().LocalPosition(), 0.0f);
            break;
        case Property::Path:
            // The object may have moved since Path() was called, so the first point is replaced
            // and the curve measured again.
            extras_[index].wayPoints.front() = object->GetTransform().Position();
            extras_[index].path.Build(extras_[index].wayPoints);
            break;
        case Property::LocalScale:
            record.from = glm::vec4(object->GetTransform().LocalScale(), 0.0f);
            break;
        case Property::Rotation:
            record.from = FromQuat(object->GetTransform().Rotation());
            break;
        case Property::LocalRotation:
            record.from = FromQuat(object->GetTransform().LocalRotation());
            break;
        case Property::RendererColor:
        case Property::RendererAlpha:
            // The whole color is read for a fade as well, though only its alpha is used.
            record.from = static_cast<Renderer*>(record.component)->color;
            break;
        case Property::LabelColor:
        case Property::LabelAlpha:
            record.from = static_cast<Label*>(record.component)->color;
            break;
        case Property::ImageColor:
        case Property::ImageAlpha:
            record.from = static_cast<Image*>(record.component)->color;
            break;
        case Property::GroupAlpha:
            record.from = glm::vec4(static_cast<CanvasGroup*>(record.component)->alpha);
            break;
        case Property::AnchorPos:
            record.from =
                glm::vec4(static_cast<RectTransform*>(record.component)->AnchoredPosition(), 0, 0);
            break;
        case Property::Value:
        case Property::Callback:
        case Property::Sequence:
            break;
    }
}

void TweenSystem::Apply(uint32_t index, GameObject* object) {
    Record& record = records_[index];
    // Stays 1 for a tween without duration, which avoids dividing by zero and puts it straight at
    // its end.
    float t = 1.0f;
    if (record.duration > 0.0f) {
        t = record.customEased ? extras_[index].customEase(record.elapsed, record.duration)
                               : Evaluate(record.ease, record.elapsed / record.duration);
    }
    // At exactly 1 the end value is taken as it is, since the interpolation could miss it by
    // rounding. A custom ease that returns something else at the end leaves the target at that
    // value.
    const glm::vec4 value = t == 1.0f ? record.to : Lerp(record.from, record.to, t);
    // Starts from the color the component has now, so a fade leaves red, green and blue to whoever
    // else changes them.
    const auto withAlpha = [&](glm::vec4 color) {
        color.w = value.w;
        return color;
    };
    switch (record.property) {
        case Property::Position:
            object->GetTransform().SetPosition(glm::vec3(value));
            break;
        case Property::LocalPosition:
            object->GetTransform().SetLocalPosition(glm::vec3(value));
            break;
        case Property::Path:
            object->GetTransform().SetPosition(extras_[index].path.PointAt(t));
            break;
        case Property::LocalScale:
            object->GetTransform().SetLocalScale(glm::vec3(value));
            break;
        case Property::Rotation:
            object->GetTransform().SetRotation(
                glm::slerp(ToQuat(record.from), ToQuat(record.to), t));
            break;
        case Property::LocalRotation:
            object->GetTransform().SetLocalRotation(
                glm::slerp(ToQuat(record.from), ToQuat(record.to), t));
            break;
        case Property::Value:
            if (extras_[index].setter) extras_[index].setter(value.x);
            break;
        case Property::RendererColor:
            static_cast<Renderer*>(record.component)->color = value;
            break;
        case Property::RendererAlpha: {
            auto* renderer = static_cast<Renderer*>(record.component);
            renderer->color = withAlpha(renderer->color);
            break;
        }
        case Property::LabelColor:
            static_cast<Label*>(record.component)->color = value;
            break;
        case Property::LabelAlpha: {
            auto* label = static_cast<Label*>(record.component);
            label->color = withAlpha(label->color);
            break;
        }
        case Property::ImageColor:
            static_cast<Image*>(record.component)->color = value;
            break;
        case Property::ImageAlpha: {
            auto* image = static_cast<Image*>(record.component);
            image->color = withAlpha(image->color);
            break;
        }
        case Property::GroupAlpha:
            static_cast<CanvasGroup*>(record.component)->alpha = value.x;
            break;
        case Property::AnchorPos:
            static_cast<RectTransform*>(record.component)->SetAnchoredPosition(glm::vec2(value));
            break;
        case Property::Callback:
        case Property::Sequence:
            break;
    }
}

void TweenSystem::Step() {
    Compact();
    const float scaled = time_.DeltaTime();
    const float unscaled = time_.UnscaledDeltaTime();
    // Holds Compact() back during the pass, so active_ keeps its entries and no slot is reused
    // while callbacks kill tweens.
    ++stepping_;
    const size_t count = active_.size();  // those made during the pass start at the next
    for (size_t i = 0; i < count; ++i) {
        // Read by position each time, because a tween made in a callback appends to active_ and
        // may move its storage.
        const uint32_t index = active_[i];
        const Record& record = records_[index];
        if (record.phase != Phase::Alive || record.nested) continue;
        // A sequence's own choice of clock decides for its parts, as they receive their time from
        // it.
        Advance(index, record.unscaled ? unscaled : scaled);
    }
    --stepping_;
    Compact();
}

void TweenSystem::Advance(uint32_t index, float delta) {
    Record& record = records_[index];
    bool alive = true;
    GameObject* object = ResolveTarget(index, alive);
    // A tween whose target or link is gone ends without its on-complete.
    if (!alive) {
        Drop(index);
        return;
    }
    if (record.delay > 0.0f) {
        record.delay -= delta;
        if (record.delay > kTimeEpsilon) return;
        // A delay of 0.25 s at steps of 0.1 s ends on the third step with -0.05 left, so the
        // motion begins 0.05 s in and no time is lost.
        delta = std::max(0.0f, -record.delay);  // what the step had beyond the delay
        record.delay = 0.0f;
    }
    if (record.property == Property::Sequence) {
        AdvanceSequence(index, delta);
        return;
    }
    if (!record.started) Begin(index, object);
    record.elapsed = record.elapsed + delta >= record.duration - kTimeEpsilon
                         ? record.duration
                         : record.elapsed + delta;
    // Settled before Apply(), as `record` must not be read after it.
    const bool done = record.elapsed >= record.duration;
    Apply(index, object);  // a setter may add tweens, moving the records
    if (done) Finish(index);
}

void TweenSystem::AdvanceSequence(uint32_t index, float delta) {
    Record& sequence = records_[index];
    // Finish() and Drop() both raise the generation, so a different number after a part has run
    // means that the sequence ended meanwhile.
    const uint32_t generation = sequence.generation;
    sequence.started = true;
    sequence.elapsed = sequence.elapsed + delta >= sequence.duration - kTimeEpsilon
                           ? sequence.duration
                           : sequence.elapsed + delta;
    const float now = sequence.elapsed;
    const bool atEnd = now >= sequence.duration;
    // from here on index again: callbacks may add tweens, moving the records
    // parts are sorted by start; callbacks may kill the sequence, so check it after each part
    const std::vector<uint32_t>& parts = extras_[index].parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        const uint32_t part = parts[i];
        // The first part that is not yet due ends the scan, since those after it start no earlier.
        if (records_[part].start > now + kTimeEpsilon) break;
        if (records_[part].phase != Phase::Alive) continue;
        // At the end each part gets its full duration, so rounding cannot leave one unfinished.
        // Otherwise a part starting at 2.5 is at 0.5 when the sequence is at 3. In a long step
        // earlier parts reach their end first, so a later one reads its start value from where
        // they left the object.
        AdvancePart(part, atEnd ? records_[part].duration : now - records_[part].start);
        if (records_[index].generation != generation) return;  // a callback ended it
    }
    if (atEnd) Finish(index);
}

void TweenSystem::AdvancePart(uint32_t index, float localTime) {
    Record& part = records_[index];
    if (part.property == Property::Callback) {
        Finish(index);
        return;
    }
    bool alive = true;
    GameObject* object = ResolveTarget(index, alive);
    // Only this part is dropped; the sequence goes on with the others.
    if (!alive) {
        Drop(index);
        return;
    }
    if (!part.started) Begin(index, object);
    // The time is set from the sequence's clock rather than added up, so parts do not drift from
    // it.
    part.elapsed = localTime >= part.duration - kTimeEpsilon ? part.duration : localTime;
    const bool done = part.elapsed >= part.duration;
    Apply(index, object);
    if (done) Finish(index);
}

void TweenSystem::Finish(uint32_t index) {
    Record& record = records_[index];
    // The tween is made dead before its callback runs: inside it the handle is already inactive,
    // and killing it again does nothing.
    record.phase = Phase::Dead;
    compact_ = true;
    ++record.generation;  // handles read inactive from now on
    // Moved out first, because the callback may make tweens and so move extras_ while it runs.
    std::function<void()> callback = std::move(extras_[index].onComplete);
    extras_[index].onComplete = nullptr;
    if (callback) callback();
}

void TweenSystem::Drop(uint32_t index) {
    Record& record = records_[index];
    // Parts that have already finished are passed over, so their generation is not raised twice.
    if (record.phase != Phase::Alive) return;
    record.phase = Phase::Dead;
    compact_ = true;
    ++record.generation;
    for (const uint32_t part : extras_[index].parts) Drop(part);
}

void TweenSystem::Complete(uint32_t index) {
    Record& record = records_[index];
    // Lets KillIndex() turn away a kill that comes from a callback during completion, which would
    // otherwise complete the tween a second time.
    record.finishing = true;
    bool alive = true;
    GameObject* object = ResolveTarget(index, alive);
    if (!alive) {
        Drop(index);
        return;
    }
    if (record.property == Property::Sequence) {
        const uint32_t generation = record.generation;
        const std::vector<uint32_t>& parts = extras_[index].parts;
        for (size_t i = 0; i < parts.size(); ++i) {
            const uint32_t part = parts[i];
            // Parts are completed in order of their start, each with its own on-complete, and
            // those already done are skipped. For a callback part, completing is just Finish().
            if (records_[part].phase == Phase::Alive) Complete(part);
            if (records_[index].generation != generation) return;  // a callback ended it
        }
    } else if (record.property != Property::Callback) {
        // A tween killed before its first step still needs its start: a path has to be measured
        // from the object's position, and a custom ease may not end at 1.
        if (!record.started) Begin(index, object);
        record.elapsed = record.duration;
        Apply(index, object);
    }
    Finish(index);
}

void TweenSystem::KillIndex(uint32_t index, bool complete) {
    const Record& record = records_[index];
    if (record.phase != Phase::Alive || record.finishing) return;
    if (complete) {
        Complete(index);
    } else {
        Drop(index);
    }
}

// --- killing ---

template <class Match>
int TweenSystem::KillWhere(Match matches, bool complete) {
    int killed = 0;
    // Fixed before the loop, so tweens made by an on-complete are not killed by the same call.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        const Record& record = records_[index];
        // Parts cannot be killed this way, only along with their sequence, so they do not add to
        // the count returned either.
        if (record.phase != Phase::Alive || record.nested || record.finishing) continue;
        if (!matches(index, record)) continue;
        KillIndex(index, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::Kill(TweenId id, bool complete) {
    // Without this, an empty id would match each tween that was never given one.
    if (id.kind == TweenId::Kind::None) return 0;
    return KillWhere([this, id](uint32_t index, const Record&) { return extras_[index].id == id; },
                     complete);
}

int TweenSystem::KillTweensOf(const GameObject& object, bool complete) {
    const ObjectHandle handle = object.Handle();
    return KillWhere(
        [this, handle](uint32_t index, const Record& record) {
            const bool linked = record.linked && extras_[index].link.Handle() == handle;
            // A tween matches by its target or by its link, so values and sequences tied to the
            // object end as well.
            return (record.target.Handle() == handle && record.target.Get()) || linked;
        },
        complete);
}

int TweenSystem::KillTweensOf(const Component& component, bool complete) {
    return KillWhere(
        [&component](uint32_t, const Record& record) { return record.component == &component; },
        complete);
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const uint32_t index : active_) {
        const Record& record = records_[index];
        // A sequence counts as one, whatever its number of parts. Ended tweens may still be
        // listed, hence the check of the phase.
        count += record.phase == Phase::Alive && !record.nested ? 1 : 0;
    }
    return count;
}

void TweenSystem::Clear() {
    // Goes through all slots rather than active_, so parts of sequences end too. No on-complete
    // runs.
    for (Record& record : records_) {
        if (record.phase != Phase::Alive) continue;
        record.phase = Phase::Dead;
        ++record.generation;
    }
    compact_ = true;
    // Does nothing if called from within a step; the Compact() at the end of that step then frees
    // the slots.
    Compact();
}

void TweenSystem::Compact() {
    if (stepping_ > 0 || !compact_) return;
    compact_ = false;
    // Filters active_ in place and in order: `kept` never overtakes the entry being read.
    size_t kept = 0;
    for (const uint32_t index : active_) {
        Record& record = records_[index];
        if (record.phase == Phase::Alive && !record.nested) {
            active_[kept++] = index;
            continue;
        }
        // The part leaves the list but keeps its slot, as the sequence still refers to it by
        // index.
        if (record.nested) continue;  // freed with its sequence
        for (const uint32_t part : extras_[index].parts) {
            // Finished or dropped parts had their generation raised already; one still alive needs
            // it here, or its handle could match the slot's next tween.
            if (records_[part].phase == Phase::Alive) ++records_[part].generation;
            records_[part].phase = Phase::Free;
            extras_[part].onComplete = nullptr;
            free_.push_back(part);
        }
        record.phase = Phase::Free;
        Extra& extra = extras_[index];
        // Frees what the functions captured now, instead of when the slot is next used.
        extra.onComplete = nullptr;
        extra.customEase = nullptr;
        extra.setter = nullptr;
        free_.push_back(index);
    }
    active_.resize(kept);
}

// --- handles ---

bool Tween::IsActive() const {
    return system_ && system_->Find(handle_);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* record = system_ ? system_->Find(handle_) : nullptr) {
        record->ease = ease;
        record->customEased = false;
        system_->extras_[handle_.index - 1].customEase = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(EaseFunction ease) {
    if (auto* record = system_ ? system_->Find(handle_) : nullptr) {
        // Tested before the move below empties it. An empty function switches back to the named
        // ease in the record.
        record->customEased = static_cast<bool>(ease);
        system_->extras_[handle_.index - 1].customEase = std::move(ease);
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* record = system_ ? system_->Find(handle_) : nullptr) {
        record->delay = std::max(0.0f, seconds);
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* record = system_ ? system_->Find(handle_) : nullptr) record->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetId(TweenId id) {
    if (system_ && system_->Find(handle_)) system_->extras_[handle_.index - 1].id = id;
    return *this;
}
Tween& Tween::SetLink(GameObject& object) {
    if (auto* record = system_ ? system_->Find(handle_) : nullptr) {
        record->linked = true;
        system_->extras_[handle_.index - 1].link = ObjectRef(object);
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (system_ && system_->Find(handle_)) {
        system_->extras_[handle_.index - 1].onComplete = std::move(callback);
    }
    return *this;
}
void Tween::Kill(bool complete) {
    if (system_ && system_->Find(handle_)) system_->KillIndex(handle_.index - 1, complete);
}

Sequence& Sequence::Append(Tween tween) {
    if (system_ && system_->Find(handle_)) {
        // The append position can be read only after Find() has shown that the slot still belongs
        // to this sequence.
        system_->AddPart(handle_, tween.Handle(), system_->extras_[handle_.index - 1].appendAt,
                         false);
    }
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    // The 0 is a placeholder: with `join` set, AddPart() uses the start of the last addition.
    if (system_) system_->AddPart(handle_, tween.Handle(), 0.0f, true);
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (system_) system_->AddPart(handle_, tween.Handle(), std::max(0.0f, atSeconds), false);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* record = system_ ? system_->Find(handle_) : nullptr) {
        TweenSystem::Extra& building = system_->extras_[handle_.index - 1];
        // The gap counts as the last addition: after an interval of 1 s appended at 2 s, Join()
        // starts at 2 and Append() at 3.
        building.lastStart = building.appendAt;
        building.appendAt += std::max(0.0f, seconds);
        // An interval at the very end lengthens the sequence too, and so puts off its on-complete.
        record->duration = std::max(record->duration, building.appendAt);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (system_ && system_->Find(handle_)) {
        system_->AddCallback(handle_, system_->extras_[handle_.index - 1].appendAt,
                             std::move(callback));
    }
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (system_) system_->AddCallback(handle_, std::max(0.0f, atSeconds), std::move(callback));
    return *this;
}
float Sequence::Duration() const {
    const auto* record = system_ ? system_->Find(handle_) : nullptr;
    return record ? record->duration : 0.0f;
}

namespace {
uint64_t HashName(std::string_view name) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, so a name
        // hashes alike on every platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
}  // namespace

// Negative numbers wrap around to large values and stay distinct. `kind` is compared as well, so a
// number never equals a name, even if its value matches the hash.
TweenId::TweenId(int number) : kind(Kind::Number), value(static_cast<uint64_t>(number)) {}
TweenId::TweenId(std::string_view name) : kind(Kind::Name), value(HashName(name)) {}

}  // namespace Engine
