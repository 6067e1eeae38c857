/*
 * Assembles the interface scene under the events object and activates that object as the very last
 * step, once the components and the pointers between them are in place. A listener in the same
 * scene copies the events it receives into the fixture's two lists. Tests raise events through
 * Raise, then read those lists, the screens' state, or the analytics outbox through Count and
 * Reported.
 */
#include "tests/ui/ui_fixture.h"

#include "base/idle_group.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/pool.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/battle_events.h"
#include "tests/support/hud_fixture.h"
#include "ui/popup_escape_key.h"
#include "ui/ui_controller.h"

namespace Testing {

namespace {

// Writes each event it receives to both lists, once as a bare name and once with its values. The
// lists belong to the fixture, and both pointers must be set before the first event arrives.
class EventTrace : public Varnel::GameBehaviour,
                   public Varnel::IController,
                   public Varnel::IEventListener {
public:
    std::vector<std::string>* raised = nullptr;
    std::vector<RaisedEvent>* raisedEvents = nullptr;
    void LocateController() override {}
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Varnel::EventParam& param) override {
        raised->emplace_back(gameEvent);
        raisedEvents->push_back({std::string(gameEvent), param});
    }
};

// The returned pointer refers to the component on the new child object; the caller does not own
// it.
Engine::Button* CloseButton(Engine::Scene& scene, Engine::GameObject& popup) {
    Engine::GameObject& object = scene.CreateObject("Close", &popup);
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Image>();
    return &object.AddComponent<Engine::Button>();
}

// T needs an m_BtnClose field that accepts an Engine::Button pointer.
template <class T>
T& Popup(Engine::Scene& scene, const char* name, Engine::GameObject& parent) {
    Engine::GameObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<Engine::RectTransform>();
    T& popup = object.AddComponent<T>();
    popup.m_BtnClose = CloseButton(scene, object);
    return popup;
}

}  // namespace

// game and player are bound to the objects in the pool, so what a test writes to them is what code
// reading the pool sees.
UiTest::UiTest()
    : game(*Varnel::Pool::Get<Varnel::Game>()), player(*Varnel::Pool::Get<Varnel::PlayerSecret>()) {
    const BattleEvents made = MakeBattleEvents(scene);
    events = made.events;
    group = made.group;
    touch = made.touch;
    Engine::GameObject& interface = Make("UI", events);
    ui = &interface.AddComponent<Varnel::UIGroup>();
    canvasGroup = &interface.AddComponent<Engine::CanvasGroup>();
    ui->CanvasGroup = canvasGroup;
    interface.AddComponent<Varnel::PopupEscapeKey>();
    hud = &MakeHud(scene, interface);
    ui->screenInGame = hud;
    Engine::GameObject& winObject = Make("ScreenLevelWin", &interface);
    win = &winObject.AddComponent<Varnel::ScreenLevelWin>();
    win->m_BtnNext = CloseButton(scene, winObject);
    ui->screenLevelWin = win;
    lose = &Make("ScreenLevelLose", &interface).AddComponent<Varnel::ScreenLevelLose>();
    ui->screenLevelLose = lose;
    lower = &Popup<Varnel::PopupBoosterGoldIdle>(scene, "LowerPopup", interface);
    // Made after the lower popup under the same parent, so it comes later in the hierarchy and
    // counts as the topmost one. It gets no field in the group, so it is reached through the
    // hierarchy alone.
    upper = &Popup<CountingPopup>(scene, "UpperPopup", interface);
    ui->popupBoosterGoldIdle = lower;
    idle = &Make("Idle", events).AddComponent<Varnel::IdleGroup>();
    Make("UIController", events).AddComponent<Varnel::UIController>();
    auto& trace = Make("Trace", events).AddComponent<EventTrace>();
    trace.raised = &raised;
    trace.raisedEvents = &raisedEvents;
    // This stays last: whatever wakes here may already use the group's fields or raise events into
    // the trace.
    events->SetActive(true);
}

void UiTest::Raise(std::string_view gameEvent) {
    Varnel::EventController::RaiseEvent(gameEvent);
}

// Looks only at the events still pending in the outbox.
int UiTest::Count(std::string_view name) const {
    int count = 0;
    for (const auto& event : Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending()) {
        if (event.name == name) ++count;
    }
    return count;
}

// The result keeps the outbox order, so back() is the latest report. Each matching event must
// carry a string under position_name; Count also works for events without one.
std::vector<std::string> UiTest::Reported(std::string_view name) const {
    std::vector<std::string> positions;
    for (const auto& event : Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending()) {
        if (event.name == name)
            positions.push_back(std::get<std::string>(event.params.at("position_name")));
    }
    return positions;
}

}  // namespace Testing
