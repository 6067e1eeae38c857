#pragma once
// The animator parameters of the soldier body models, hashed once at compile time.

#include "engine/animation/animator.h"

namespace Varnel {

struct AnimationName {
    static constexpr int UNIT_ATTACK_SPEED =
        Engine::Animator::StringToHash("AttackSpeed");                                 // float
    static constexpr int UNIT_MOVING = Engine::Animator::StringToHash("Moving");       // bool
    static constexpr int UNIT_ATTACK = Engine::Animator::StringToHash("Attack");       // trigger
    static constexpr int UNIT_DEAD = Engine::Animator::StringToHash("Dead");           // trigger
    static constexpr int UNIT_RANDOM_TYPE = Engine::Animator::StringToHash("Random");  // int
    static constexpr int UNIT_IDLE_TYPE = Engine::Animator::StringToHash("IdleType");  // float
};

}  // namespace Varnel
