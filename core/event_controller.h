#pragma once
// The single entry point of the game: the engine calls only this behaviour; it registers the
// controllers and groups, holds the start back for consent, and then hands every frame, pause
// and quit to the controllers through dispatch tables built once. It is also the event bus.
//
// Dispatch order is the scene hierarchy: the children and grandchildren of the static
// container's parent first, then those of this object. A controller switched off at start-up
// never enters a table; one switched off later is skipped while it is off.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/event_interfaces.h"
#include "core/event_param.h"
#include "engine/component.h"
#include "engine/signal.h"

namespace Varnel {

class StaticObjectsContainer;

class EventController : public Engine::Behaviour {
public:
    bool m_IsDontDestroy = false;  // keep this object across scene loads

    ~EventController() override;

    static EventController* Instance() { return s_Instance; }
    static StaticObjectsContainer* StaticObjects() { return s_StaticObjects; }
    // Forgets the instance of an earlier run; for a fresh scene in tests and tools.
    static void ResetStatics();

    // Delivered at once to every active listener of the instance; nothing without one.
    static void RaiseEvent(std::string_view gameEvent, const EventParam& param = {});
    void RaiseEventLocal(std::string_view gameEvent, const EventParam& param = {});
    // Delivered after timeDelay seconds of game time through the instance of that moment.
    static void RaiseEventDelay(float timeDelay, std::string_view gameEvent,
                                const EventParam& param = {});

    // Each event as it is raised, before its listeners: for onlookers outside the game, such as
    // the window's sounds.
    [[nodiscard]] Engine::Subscription OnRaised(
        std::function<void(std::string_view, const EventParam&)> onlooker) {
        return m_Raised.Connect(std::move(onlooker));
    }

    void LocateController();
    void LocateController(Engine::GameObject* parent);
    void LocateGroup();
    void InitFromAwake();
    bool IsInitialised() const { return m_TablesBuilt; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    template <class T>
    std::vector<T*> GetEventArray();
    template <class T>
    void GetListFromObject(Engine::GameObject* parent, std::vector<T*>& list);
    void CheckInstance();
    // Misuse the game survives: logged, the instance kept (else the first found), the rest
    // switched off and destroyed.
    void DiscardSurplus(std::span<EventController* const> found);
    void FindStaticObjects();
    void PassConsentGate();
    Engine::Routine IERaiseEventDelay(float timeDelay, std::string gameEvent, EventParam param);

    static inline EventController* s_Instance = nullptr;
    static inline StaticObjectsContainer* s_StaticObjects = nullptr;
    static inline bool s_IsCheckInstance = false;

    bool m_TablesBuilt = false;
    std::vector<IEventListener*> m_Listeners;
    std::vector<IEventAwake*> m_AwakeEvents;
    std::vector<IEventStart*> m_StartEvents;
    std::vector<IEventUpdate*> m_UpdateEvents;
    std::vector<IEventFixedUpdate*> m_FixedUpdateEvents;
    std::vector<IEventPauseApp*> m_PauseAppEvents;
    std::vector<IEventQuitApp*> m_QuitAppEvents;
    std::vector<IEventLateUpdate*> m_LateUpdateEvents;
    // Onlookers belong to the instance they joined: a clone starts without them.
    struct RaisedSignal : Engine::Signal<std::string_view, const EventParam&> {
        RaisedSignal() = default;
        RaisedSignal(const RaisedSignal&) : Signal() {}
        RaisedSignal& operator=(const RaisedSignal&) { return *this; }
    };
    RaisedSignal m_Raised;
};

}  // namespace Varnel
