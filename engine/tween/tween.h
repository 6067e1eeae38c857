#pragma once
// Handles of running tweens and sequences (see tween_system.h). A handle is a light value that
// may outlive its tween: once the tween completes, is killed or loses its target, every call on
// it does nothing and IsActive() is false.
//
//   Engine::Tween push = scene.Tweens().Move(soldier, endPos, 1.7f).SetEase(Engine::Ease::OutCirc);
//   push.Kill(true);  // jumps to the end and runs its on-complete once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/fwd.h"
#include "engine/object_handle.h"
#include "engine/tween/ease.h"

namespace Engine {

class TweenSystem;
using TweenHandle = SlotHandle<struct TweenTag>;

// A number or a name shared by tweens that are killed together.
struct TweenId {
    enum class Kind : uint8_t { None, Number, Name };
    Kind kind = Kind::None;
    uint64_t value = 0;  // the number, or a hash of the name

    TweenId() = default;
    TweenId(int number);  // implicit: Kill(12)
    TweenId(std::string_view name);
    TweenId(const char* name) : TweenId(std::string_view(name)) {}
    TweenId(const std::string& name) : TweenId(std::string_view(name)) {}
    friend bool operator==(TweenId, TweenId) = default;
};

class Tween {
public:
    Tween() = default;

    bool IsActive() const;  // not yet complete, killed or dropped
    TweenHandle Handle() const { return handle_; }

    // Settings, for a tween that has not started yet. The ease is OutQuad unless set, as tween
    // libraries do.
    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction ease);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);  // by real frame time, whatever the time scale
    Tween& SetId(TweenId id);
    // Dropped, silently, once the object is destroyed or recycled, as with its own target; for
    // value tweens and sequences, which have none.
    Tween& SetLink(GameObject& object);
    Tween& OnComplete(std::function<void()> callback);

    // Stops it; completing jumps to the end values and runs its on-complete once (and, for a
    // sequence, those of its remaining parts in their order).
    void Kill(bool complete = false);

protected:
    friend class TweenSystem;
    Tween(TweenSystem* system, TweenHandle handle) : system_(system), handle_(handle) {}

    TweenSystem* system_ = nullptr;
    TweenHandle handle_;
};

// Tweens and callbacks placed on one time line. Build it before its first frame; each added
// tween's delay shifts its start.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);                   // after everything so far
    Sequence& Join(Tween tween);                     // with the last one added
    Sequence& Insert(float atSeconds, Tween tween);  // at a time of the sequence
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    float Duration() const;  // seconds, without its own delay

private:
    friend class TweenSystem;
    Sequence(TweenSystem* system, TweenHandle handle) : Tween(system, handle) {}
};

}  // namespace Engine
