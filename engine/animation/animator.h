#pragma once
// An animator: plays the states of its controller on its object. Each frame (after Update and
// the tweens) it takes at most one transition whose conditions hold, consuming the triggers that
// transition uses, then advances the state's clip by the scaled frame time times `speed` times
// the state's speed (and its speed parameter), and delivers every key-frame event the clip
// passed to the object's IAnimationEventReceiver components: once per pass, also when a step
// jumps over it or a looping clip passes it more than once. Switched off, it neither advances
// nor fires; switched on, it starts again in the default state with the default values.
// Transitions are instant: no blending.
//
// Parameters and states are named by id (StringToHash, computed once); setting a parameter the
// controller lacks, or of another type, is ignored with one warning per animator and id.

#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/component.h"

namespace Engine {

class Animator : public Behaviour {
public:
    static constexpr int StringToHash(std::string_view name) { return Engine::StringToHash(name); }

    Animator() = default;
    Animator(const Animator& other);  // the settings; the copy starts afresh

    float speed = 1.0f;  // of every state

    void SetController(const AnimatorController* controller);  // restarts it
    const AnimatorController* Controller() const { return controller_; }

    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;
    void SetTrigger(int id);  // set until a transition uses it
    void ResetTrigger(int id);

    void Play(int stateId);        // enters the state at its start at once
    int CurrentStateHash() const;  // 0 without a controller
    std::string_view CurrentStateName() const;
    // Seconds into the state over the clip's length: 1 is one play; loops keep counting.
    float NormalizedTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    void Step(float deltaTime);

    int Parameter(int id, AnimatorParameterType type) const;  // index, or -1 (warned)
    bool Holds(const AnimatorTransition& transition) const;
    bool WaitsOnTime() const;  // a transition of the state or any state has an exit time
    template <class T>
    void Write(T& slot, T value) {
        if (slot != value) settled_ = false;
        slot = value;
    }
    const AnimatorTransition* ChooseTransition() const;
    void Enter(int state);
    void Restart();
    void Deliver(double from, double to);  // events passed in (from, to]
    bool StillPlaying(uint32_t entries) const;

    const AnimatorController* controller_ = nullptr;
    std::vector<AnimatorValue> values_;
    int state_ = -1;
    double time_ = 0.0;     // seconds into the state's clip, counting loops
    bool fresh_ = false;    // just entered: an event at the clip's very start fires too
    bool settled_ = false;  // no transition can be taken until a parameter or the state changes
    uint32_t entries_ = 0;  // states entered; an event receiver may switch states
    int systemIndex_ = -1;  // in the animator system, while enabled
    mutable std::vector<int> warned_;
};

}  // namespace Engine
