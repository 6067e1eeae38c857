#pragma once
// The dispatch interfaces: the event controller calls each of these on the controllers that
// implement them, in scene order, only while IsActive() says so.

#include <string_view>

#include "core/event_param.h"

namespace Varnel {

class IEventBehaviour {
public:
    virtual ~IEventBehaviour() = default;
    virtual bool IsActive() = 0;  // the behaviour's own object is switched on
};

class IEventListener : public virtual IEventBehaviour {
public:
    virtual void OnEventRaise(std::string_view gameEvent, const EventParam& param) = 0;
};

class IEventAwake : public virtual IEventBehaviour {
public:
    virtual void BehaviourAwake() = 0;
};

class IEventStart : public virtual IEventBehaviour {
public:
    virtual void BehaviourStart() = 0;
};

class IEventUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourUpdate(float deltaTime) = 0;  // game-time seconds
};

class IEventFixedUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourFixedUpdate(float deltaTime) = 0;  // the fixed step, seconds
};

class IEventLateUpdate : public virtual IEventBehaviour {
public:
    virtual void BehaviourLateUpdate(float deltaTime) = 0;
};

class IEventPauseApp : public virtual IEventBehaviour {
public:
    virtual void BehaviourPauseApp(bool isPause) = 0;
};

class IEventQuitApp : public virtual IEventBehaviour {
public:
    virtual void BehaviourQuitApp() = 0;
};

class IController {
public:
    virtual ~IController() = default;
    virtual void LocateController() = 0;  // registers itself in Controllers under its class
};

class IGroup {
public:
    virtual ~IGroup() = default;
    virtual void LocateGroup() = 0;  // registers itself in Pool under its class
};

}  // namespace Varnel
