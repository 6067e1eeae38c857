/*
 * Runs a state machine described by an AnimatorController. The controller is shared, read-only
 * data; each animator keeps its own parameter values, current state and clip time. Enabling it
 * restarts the machine and joins the scene's animator system. Step then takes the first transition
 * that holds, moves the clip time on and lets Deliver report the key-frame events passed.
 * Receivers can call back into the animator meanwhile, so Deliver checks after each call that the
 * same entry into the state is still playing.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace Engine {
namespace {

constexpr double kMaxLoopsPerStep = 64.0;  // a looping clip passes its events at most this often

std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// Copies only the setup. The parameter values, state and clip time of the original are not taken
// over; the copy gets its own from Restart when it is enabled.
Animator::Animator(const Animator& other)
    : Behaviour(other), speed(other.speed), controller_(other.controller_) {}

// Starts over even when given the controller already in use. Null leaves the animator without a
// state, and Step then does nothing.
void Animator::SetController(const AnimatorController* controller) {
    controller_ = controller;
    Restart();
}

void Animator::Restart() {
    settled_ = false;
    values_.clear();
    state_ = -1;
    time_ = 0.0;
    fresh_ = false;
    if (!controller_) return;
    // values_ follows the order of the controller's parameters, so one index serves both lists.
    for (const AnimatorParameter& parameter : controller_->parameters) {
        values_.push_back(parameter.defaultValue);
    }
    Enter(controller_->defaultState);
}

// Enabling again after a pause does not resume: parameters return to their defaults and the
// default state starts from 0. The restart comes first, so the system receives an animator that is
// ready to step.
void Animator::OnEnable() {
    Restart();
    GetScene().Animators().Add(*this);
}

void Animator::OnDisable() {
    GetScene().Animators().Remove(*this);
}

// Finds the index of a parameter by id and type; a parameter of another type counts as missing. On
// -1 the setters do nothing and the getters return 0 or false.
int Animator::Parameter(int id, AnimatorParameterType type) const {
    if (controller_) {
        const int index = controller_->FindParameter(id);
        if (index >= 0 && controller_->parameters[static_cast<size_t>(index)].type == type) {
            return index;
        }
    }
    // Warns once per id, so a call repeated each frame does not flood the log. The list is not
    // cleared by Restart.
    if (std::ranges::find(warned_, id) == warned_.end()) {
        warned_.push_back(id);
        const std::string where = IsAttached() ? " on '" + GetGameObject().Name() + "'" : "";
        Debug::LogWarning("Animator" + where + ": no " + std::string(TypeName(type)) +
                          " parameter with id " + std::to_string(id) + " in controller '" +
                          (controller_ ? controller_->name : std::string("none")) + "'");
    }
    return -1;
}

void Animator::SetFloat(int id, float value) {
    const int index = Parameter(id, AnimatorParameterType::Float);
    if (index >= 0) Write(values_[static_cast<size_t>(index)].number, value);
}
float Animator::GetFloat(int id) const {
    const int index = Parameter(id, AnimatorParameterType::Float);
    return index >= 0 ? values_[static_cast<size_t>(index)].number : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    const int index = Parameter(id, AnimatorParameterType::Int);
    if (index >= 0) Write(values_[static_cast<size_t>(index)].whole, value);
}
int Animator::GetInteger(int id) const {
    const int index = Parameter(id, AnimatorParameterType::Int);
    return index >= 0 ? values_[static_cast<size_t>(index)].whole : 0;
}
void Animator::SetBool(int id, bool value) {
    const int index = Parameter(id, AnimatorParameterType::Bool);
    // Bools and triggers share the whole-number slot with ints, as 1 or 0, which lets Holds test
    // them alike.
    if (index >= 0) Write(values_[static_cast<size_t>(index)].whole, value ? 1 : 0);
}
bool Animator::GetBool(int id) const {
    const int index = Parameter(id, AnimatorParameterType::Bool);
    return index >= 0 && values_[static_cast<size_t>(index)].whole != 0;
}
// The trigger stays set until a transition that names it in its conditions is taken, or until
// ResetTrigger or a restart.
void Animator::SetTrigger(int id) {
    const int index = Parameter(id, AnimatorParameterType::Trigger);
    if (index >= 0) Write(values_[static_cast<size_t>(index)].whole, 1);
}
void Animator::ResetTrigger(int id) {
    const int index = Parameter(id, AnimatorParameterType::Trigger);
    if (index >= 0) Write(values_[static_cast<size_t>(index)].whole, 0);
}

// Jumps without testing conditions or using up triggers. Playing the current state starts it again
// from 0; an unknown id leaves the current state running.
void Animator::Play(int stateId) {
    const int state = controller_ ? controller_->FindState(stateId) : -1;
    if (state < 0) {
        Debug::LogWarning("Animator" +
                          (IsAttached() ? " on '" + GetGameObject().Name() + "'" : std::string()) +
                          ": no state with id " + std::to_string(stateId));
        return;
    }
    Enter(state);
}

int Animator::CurrentStateHash() const {
    return state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].hash : 0;
}

std::string_view Animator::CurrentStateName() const {
    return state_ >= 0 ? std::string_view(controller_->states[static_cast<size_t>(state_)].name)
                       : std::string_view();
}

// Not limited to 1: a 2-second clip at 5 seconds gives 2.5. A state without a clip counts as 1
// second long.
float Animator::NormalizedTime() const {
    if (state_ < 0) return 0.0f;
    const int clip = controller_->states[static_cast<size_t>(state_)].clip;
    const double length = clip >= 0 ? controller_->clips[static_cast<size_t>(clip)].length : 1.0;
    return static_cast<float>(time_ / length);
}

// The entry count goes up even when the same state is entered again, which is how StillPlaying
// tells a restarted state from one that ran on. fresh_ lets an event at time 0 be delivered.
void Animator::Enter(int state) {
    settled_ = false;
    state_ = state;
    time_ = 0.0;
    fresh_ = true;
    ++entries_;
}

// All conditions must hold, and a transition with none holds as soon as its exit time allows. The
// exit time is a minimum and not a moment in each loop: 0.75 is also met at 2.5.
bool Animator::Holds(const AnimatorTransition& transition) const {
    if (transition.hasExitTime && NormalizedTime() < transition.exitTime) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorValue& value = values_[static_cast<size_t>(condition.parameter)];
        const bool isFloat =
            controller_->parameters[static_cast<size_t>(condition.parameter)].type ==
            AnimatorParameterType::Float;
        const float number = isFloat ? value.number : static_cast<float>(value.whole);
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.whole != 0;
                break;
            case AnimatorConditionMode::IfNot:
                holds = value.whole == 0;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is cut to a whole number before comparing, so 2.9 counts as 2.
                holds = value.whole == static_cast<int>(condition.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value.whole != static_cast<int>(condition.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// The first match wins, so list order is priority, and any-state transitions come before the
// state's own. Needs a current state, which Step makes sure of.
const AnimatorTransition* Animator::ChooseTransition() const {
    for (const AnimatorTransition& transition : controller_->anyStateTransitions) {
        // Without this skip, an any-state transition whose condition stays true would restart its
        // own target on each step.
        if (transition.to == state_ && !transition.canTransitionToSelf) continue;
        if (Holds(transition)) return &transition;
    }
    for (const AnimatorTransition& transition :
         controller_->states[static_cast<size_t>(state_)].transitions) {
        if (Holds(transition)) return &transition;
    }
    return nullptr;
}

// Looks only at whether an exit time exists, not at the other conditions, so it may keep the
// search going longer than needed but does not end it too early.
bool Animator::WaitsOnTime() const {
    const auto timed = [](const AnimatorTransition& transition) { return transition.hasExitTime; };
    return std::ranges::any_of(controller_->anyStateTransitions, timed) ||
           std::ranges::any_of(controller_->states[static_cast<size_t>(state_)].transitions, timed);
}

// Takes at most one transition per call, and a state just entered gets the full deltaTime.
void Animator::Step(float deltaTime) {
    if (state_ < 0) return;
    const AnimatorTransition* transition = settled_ ? nullptr : ChooseTransition();
    // With no transition taken and none waiting on the clip's time, none can be until a
    // parameter or the state changes.
    if (!transition && !settled_) settled_ = !WaitsOnTime();
    if (transition) {
        for (const AnimatorCondition& condition : transition->conditions) {
            if (controller_->parameters[static_cast<size_t>(condition.parameter)].type ==
                AnimatorParameterType::Trigger) {
                // Only the triggers named by the transition taken are cleared; others stay set for
                // a later one.
                values_[static_cast<size_t>(condition.parameter)].whole = 0;
            }
        }
        Enter(transition->to);
    }
    const AnimatorState& state = controller_->states[static_cast<size_t>(state_)];
    float rate = speed * state.speed;
    if (state.speedParameter >= 0)
        rate *= values_[static_cast<size_t>(state.speedParameter)].number;
    // Clips do not run backwards: a rate of 0 or less holds the time. Leaving before Deliver keeps
    // fresh_ set, so an event at time 0 still comes with the first step that moves.
    if (rate <= 0.0f || deltaTime <= 0.0f) return;
    const double from = time_;
    time_ += static_cast<double>(deltaTime) * rate;
    Deliver(from, time_);
}

bool Animator::StillPlaying(uint32_t entries) const {
    return entries_ == entries && systemIndex_ >= 0;
}

// Covers the times after from up to and including to, so an event on the border of two steps is
// delivered once. Just after an entry, from itself is included too.
void Animator::Deliver(double from, double to) {
    const AnimatorState& state = controller_->states[static_cast<size_t>(state_)];
    const bool inclusive = fresh_;
    fresh_ = false;
    if (state.clip < 0) return;
    const AnimationClip& clip = controller_->clips[static_cast<size_t>(state.clip)];
    if (clip.events.empty()) return;
    const double length = clip.length;
    double firstLoop = 0.0;
    double lastLoop = 0.0;
    if (clip.loop) {
        // With length 2, from 3.5 and to 6.5, loops 1 to 3 are visited; an event at 0.5 is skipped
        // at 2.5 and delivered at 4.5 and 6.5. The cap bounds the work when a step spans very many
        // loops.
        firstLoop = std::floor(from / length);
        lastLoop = std::min(std::floor(to / length), firstLoop + kMaxLoopsPerStep);
    } else {
        // time_ itself runs on past the end; once from has reached the length, no event is left to
        // deliver.
        to = std::min(to, length);
    }
    const uint32_t entries = entries_;
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationClipEvent& event : clip.events) {
            const double at = loop * length + event.time;
            // Stopping here relies on the clip's events being sorted by time.
            if (at > to) break;
            if (at < from || (at == from && !inclusive)) continue;
            // receivers may add components or switch the object: index, and stop once this
            // animator is off or in another state
            GameObject& object = GetGameObject();
            for (size_t i = 0; i < object.Components().size(); ++i) {
                auto* receiver =
                    dynamic_cast<IAnimationEventReceiver*>(object.Components()[i].get());
                if (!receiver) continue;
                receiver->OnAnimationEvent(event.value);
                if (!StillPlaying(entries)) return;
            }
        }
    }
}

}  // namespace Engine
