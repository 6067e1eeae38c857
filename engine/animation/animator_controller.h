#pragma once
// An animator controller: the parameters, clips, states and transitions that animators of one
// kind share (read from JSON, see content/animators/README.md). Immutable once read; animators
// keep only their own values and place in it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The id of a parameter or state name, computed once: animators compare ids, not strings.
constexpr int StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorValue {
    float number = 0.0f;  // a float parameter
    int whole = 0;        // an int; bools and triggers 0 or 1
};

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    AnimatorValue defaultValue;
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int to = 0;                                 // state index
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 0.0f;            // normalized time of the state it leaves
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimationClipEvent {
    float time = 0.0f;  // seconds into the clip
    int value = 0;      // handed to the receivers
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationClipEvent> events;  // by time
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    int clip = -1;            // none: a one-second still with no events
    int speedParameter = -1;  // a float parameter that scales the clip's speed
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;  // in order of priority
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own
    int defaultState = 0;

    int FindParameter(int hash) const;  // index, or -1
    int FindState(int hash) const;      // index, or -1
    int FindClip(std::string_view name) const;
};

}  // namespace Engine
