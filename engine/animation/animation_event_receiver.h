#pragma once
// What an animator calls when its clip passes a key-frame event: every component on the
// animator's own object that implements this receives the event's value.

namespace Engine {

class IAnimationEventReceiver {
public:
    virtual void OnAnimationEvent(int value) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

}  // namespace Engine
