#pragma once
// The relay on every soldier body model: its clips call OnAnimationEvent at their key frames, and
// the soldier listens through onAnimationEvent. The attack clips pass 1 at the moment of the hit.

#include <functional>

#include "engine/animation/animation_event_receiver.h"
#include "engine/component.h"

namespace Varnel {

class AnimationEvent : public Engine::Behaviour, public Engine::IAnimationEventReceiver {
public:
    std::function<void(int)> onAnimationEvent;  // set once by the soldier that owns the body

    void OnAnimationEvent(int param) override;  // invokes onAnimationEvent when it is set
};

}  // namespace Varnel
