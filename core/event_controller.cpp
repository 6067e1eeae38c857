/*
 * One instance drives the game's controllers. Awake settles which instance counts, lets
 * controllers and groups register themselves and then waits for consent, after which the listeners
 * are collected into one table per interface. The engine's callbacks walk these tables, and raised
 * events go through the listener table. The current instance and the static objects container are
 * kept in statics, so a later scene's Awake can compare its own objects with them.
 */
#include "core/event_controller.h"

#include <fmt/format.h>

#include "core/camera_helper.h"
#include "core/consent_gate.h"
#include "core/controllers.h"
#include "core/static_objects_container.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/scene.h"

namespace Varnel {
namespace {

constexpr int kTargetFrameRate = 60;

// Children of parent, each followed by its own children: two levels, depth first.
template <class Visit>
void VisitTwoLevels(Engine::GameObject* parent, Visit visit) {
    // A null parent visits nothing. With children A (holding A1) and B the order is A, A1, B; the
    // parent itself and anything below A1 are left out.
    if (!parent) return;
    for (Engine::GameObject* child : parent->Children()) {
        visit(*child);
        for (Engine::GameObject* grandchild : child->Children()) visit(*grandchild);
    }
}

// Whether object is ancestor or self of other: destroying it would take other along.
bool Holds(const Engine::GameObject& object, const Engine::GameObject& other) {
    for (const Engine::GameObject* at = &other; at; at = at->Parent()) {
        if (at == &object) return true;
    }
    return false;
}

}  // namespace

EventController::~EventController() {
    if (s_Instance == this) s_Instance = nullptr;
}

// Only the pointers and the flag are reset; the objects they named are not destroyed here.
void EventController::ResetStatics() {
    s_Instance = nullptr;
    s_StaticObjects = nullptr;
    s_IsCheckInstance = false;
}

// --- start-up ---

void EventController::Awake() {
    if (!s_IsCheckInstance) CheckInstance();
    // A surplus or replaced controller stops here, before it can register anything or ask for
    // consent.
    if (s_Instance != this) return;
    Engine::Debug::Log("EventController Awake");
    if (m_IsDontDestroy) GetGameObject().MarkDontDestroyOnLoad();
    FindStaticObjects();
    // Registration comes before the consent gate and every BehaviourAwake, so controllers can
    // already find each other through Controllers in both.
    LocateController();
    LocateGroup();
    PassConsentGate();
}

void EventController::CheckInstance() {
    // Set at once, so that the Awake of another controller in the same scene does not repeat the
    // check; Start clears it.
    s_IsCheckInstance = true;
    std::vector<EventController*> found;
    for (EventController* controller : GetScene().FindObjectsOfType<EventController>()) {
        if (controller != s_Instance) found.push_back(controller);
    }
    if (found.size() > 1) {
        DiscardSurplus(found);
        return;
    }
    if (found.empty()) return;
    // A single newcomer replaces the instance kept from an earlier scene. With two or more
    // newcomers DiscardSurplus keeps the earlier instance instead and discards them all.
    if (s_Instance) GetScene().Destroy(s_Instance->GetGameObject());
    s_Instance = found.front();
}

void EventController::DiscardSurplus(std::span<EventController* const> found) {
    Engine::Debug::LogError("More than 1 EventController on Scene");
    if (!s_Instance) s_Instance = found.front();
    for (EventController* controller : found) {
        if (controller == s_Instance) continue;
        controller->SetEnabled(false);  // no Start of its own before the destroy is applied
        Engine::GameObject& object = controller->GetGameObject();
        // A surplus controller on the instance's own object, or on an ancestor of it, is only
        // disabled.
        if (!Holds(object, s_Instance->GetGameObject())) GetScene().Destroy(object);
    }
}

void EventController::FindStaticObjects() {
    const auto containers = GetScene().FindObjectsOfType<StaticObjectsContainer>();
    // The first container found is kept for later scenes, whose own containers are destroyed
    // below. This is the reverse of the controller, where a single newcomer wins.
    if (!s_StaticObjects) {
        if (containers.empty()) return;
        s_StaticObjects = containers.front();
        s_StaticObjects->GetGameObject().MarkDontDestroyOnLoad();
        return;
    }
    for (StaticObjectsContainer* container : containers) {
        if (container != s_StaticObjects) GetScene().Destroy(container->GetGameObject());
    }
}

void EventController::LocateController() {
    Controllers::Add(this);
    // Static controllers register before those below this object, so when both add the same class
    // to Controllers, the one below this object replaces the static one.
    if (s_StaticObjects) LocateController(s_StaticObjects->staticControllersParent);
    LocateController(&GetGameObject());
}

void EventController::LocateController(Engine::GameObject* parent) {
    VisitTwoLevels(parent, [](Engine::GameObject& object) {
        // Tests the object's own flag only: children of a switched-off child are still visited,
        // and register if their own flag is on.
        if (!object.ActiveSelf()) return;
        if (auto* controller = object.GetComponent<IController>()) controller->LocateController();
    });
}

void EventController::LocateGroup() {
    // Groups are sought among the scene's behaviours, not just in the two levels where controllers
    // are looked for.
    for (Engine::Behaviour* behaviour : GetScene().FindObjectsOfType<Engine::Behaviour>()) {
        if (auto* group = dynamic_cast<IGroup*>(behaviour)) group->LocateGroup();
    }
}

void EventController::PassConsentGate() {
    auto* consent = GetScene().FindObjectOfType<ConsentGate>();
    if (!consent) {
        InitFromAwake();
        return;
    }
    // Switched off, the engine holds back this object's frames, start and pause until consent.
    GetGameObject().SetActive(false);
    // The callback may run inside this call, so switching off has to come first; in the other
    // order the object would stay off after an immediate answer.
    consent->StartGetConsent([this] {
        // Switched on before the tables are built, because GetEventArray drops entries whose
        // IsActive is false, and that may depend on this object being on.
        GetGameObject().SetActive(true);
        InitFromAwake();
    });
}

void EventController::InitFromAwake() {
    if (m_TablesBuilt) return;  // the tables are built once
    m_Listeners = GetEventArray<IEventListener>();
    m_AwakeEvents = GetEventArray<IEventAwake>();
    m_StartEvents = GetEventArray<IEventStart>();
    m_UpdateEvents = GetEventArray<IEventUpdate>();
    m_FixedUpdateEvents = GetEventArray<IEventFixedUpdate>();
    m_PauseAppEvents = GetEventArray<IEventPauseApp>();
    m_QuitAppEvents = GetEventArray<IEventQuitApp>();
    m_LateUpdateEvents = GetEventArray<IEventLateUpdate>();
    m_TablesBuilt = true;

    // The camera sizes are recorded before the awake calls, which may read them.
    CameraHelper::SetMainCam(Engine::FindMainCamera(GetScene()));
    GetTime().SetTargetFrameRate(kTargetFrameRate);
    // All tables are filled by now, so an event raised from a BehaviourAwake can reach listeners
    // whose own BehaviourAwake has yet to run.
    for (size_t i = 0; i < m_AwakeEvents.size(); ++i) {
        if (m_AwakeEvents[i]->IsActive()) m_AwakeEvents[i]->BehaviourAwake();
    }
}

template <class T>
std::vector<T*> EventController::GetEventArray() {
    // Static controllers come first, then those below this object; this order is the call order of
    // every pass over the table.
    std::vector<T*> list;
    if (s_StaticObjects) GetListFromObject(s_StaticObjects->staticControllersParent, list);
    GetListFromObject(&GetGameObject(), list);
    return list;
}

template <class T>
void EventController::GetListFromObject(Engine::GameObject* parent, std::vector<T*>& list) {
    VisitTwoLevels(parent, [&list](Engine::GameObject& object) {
        T* entry = object.GetComponent<T>();
        // An entry inactive at this moment gets no place, and since the tables are built once,
        // switching it on later does not add it.
        if (entry && entry->IsActive()) list.push_back(entry);
    });
}

// --- engine calls, handed on ---

void EventController::Start() {
    Engine::Debug::Log("EventController Start");
    s_IsCheckInstance = false;  // the next loaded scene checks again
    // IsActive is asked right before each call, here and in the passes below, so a controller
    // switched off by an earlier entry is skipped in the same pass.
    for (size_t i = 0; i < m_StartEvents.size(); ++i) {
        if (m_StartEvents[i]->IsActive()) m_StartEvents[i]->BehaviourStart();
    }
}

void EventController::Update() {
    const float deltaTime = GetTime().DeltaTime();
    for (size_t i = 0; i < m_UpdateEvents.size(); ++i) {
        if (m_UpdateEvents[i]->IsActive()) m_UpdateEvents[i]->BehaviourUpdate(deltaTime);
    }
}

void EventController::FixedUpdate() {
    const float step = GetTime().FixedDeltaTime();
    for (size_t i = 0; i < m_FixedUpdateEvents.size(); ++i) {
        if (m_FixedUpdateEvents[i]->IsActive()) m_FixedUpdateEvents[i]->BehaviourFixedUpdate(step);
    }
}

void EventController::LateUpdate() {
    const float deltaTime = GetTime().DeltaTime();
    for (size_t i = 0; i < m_LateUpdateEvents.size(); ++i) {
        if (m_LateUpdateEvents[i]->IsActive())
            m_LateUpdateEvents[i]->BehaviourLateUpdate(deltaTime);
    }
}

void EventController::OnApplicationPause(bool paused) {
    for (size_t i = 0; i < m_PauseAppEvents.size(); ++i) {
        if (m_PauseAppEvents[i]->IsActive()) m_PauseAppEvents[i]->BehaviourPauseApp(paused);
    }
}

void EventController::OnApplicationQuit() {
    for (size_t i = 0; i < m_QuitAppEvents.size(); ++i) {
        if (m_QuitAppEvents[i]->IsActive()) m_QuitAppEvents[i]->BehaviourQuitApp();
    }
}

void EventController::OnDestroy() {
    // After a replacement s_Instance already names the successor; clearing it regardless would
    // make RaiseEvent drop every event from then on.
    if (s_Instance == this) s_Instance = nullptr;
}

// --- events ---

void EventController::RaiseEvent(std::string_view gameEvent, const EventParam& param) {
    // Without an instance the event is dropped silently.
    if (s_Instance) s_Instance->RaiseEventLocal(gameEvent, param);
}

// Whatever is connected to m_Raised gets the event ahead of the listener table; until
// InitFromAwake has run the table is empty and only m_Raised passes the event on.
void EventController::RaiseEventLocal(std::string_view gameEvent, const EventParam& param) {
    // The table never changes after start-up, so a handler may raise again: the inner event
    // reaches every listener before this loop goes on.
    m_Raised.Emit(gameEvent, param);
    for (size_t i = 0; i < m_Listeners.size(); ++i) {
        if (m_Listeners[i]->IsActive()) m_Listeners[i]->OnEventRaise(gameEvent, param);
    }
}

void EventController::RaiseEventDelay(float timeDelay, std::string_view gameEvent,
                                      const EventParam& param) {
    if (!s_Instance) return;
    s_Instance->StartRoutine(
        s_Instance->IERaiseEventDelay(timeDelay, std::string(gameEvent), param));
}

// The name and the parameters are taken by value because the coroutine outlives the call; a view
// or reference could dangle after the wait.
Engine::Routine EventController::IERaiseEventDelay(float timeDelay, std::string gameEvent,
                                                   EventParam param) {
    if (!s_Instance) co_return;
    // Made before the wait, while the sender still exists. If a sender is destroyed 1 s into a 2 s
    // delay, param.sender is still non-null but this reference reads false, and the event is
    // dropped. An event raised with a null sender is delivered.
    const Engine::ComponentRef<Engine::Component> sender(param.sender);
    co_await Engine::WaitForSeconds(timeDelay);
    // A sender that went meanwhile (a stage torn down by a restart) would reach the listeners as
    // a dangling pointer.
    if (param.sender && !sender) {
        Engine::Debug::Log(
            fmt::format("EventController: {} dropped: its sender is gone", gameEvent));
        co_return;
    }
    // Read again because the instance may have been replaced or destroyed during the wait.
    if (s_Instance) s_Instance->RaiseEventLocal(gameEvent, param);
}

}  // namespace Varnel
