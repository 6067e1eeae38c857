/*
 * Checks how EventController finds the controllers in the scene, passes the life cycle calls and
 * raised events on to them, and deals with a second instance of itself. Recorder components write
 * each call they get into one shared journal, so comparing the journal checks both who was called
 * and in which order. Most tests build the tree switched off, change what they need and then
 * switch it on, which triggers start-up. Other tests hold start-up back behind a consent gate,
 * delay events by game time, and check the values that events carry.
 */
#include "core/event_controller.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "core/consent_gate.h"
#include "core/controllers.h"
#include "core/event_list.h"
#include "core/game_behaviour.h"
#include "core/static_objects_container.h"
#include "engine/box_collider.h"
#include "tests/support/scene_fixture.h"

namespace {

using Engine::GameObject;
using Varnel::EventController;
using Varnel::EventList;
using Varnel::EventParam;

// Writes "<name>.<call>" for every call it gets, into a journal shared by the test.
class Recorder : public Varnel::GameBehaviour,
                 public Varnel::IController,
                 public Varnel::IEventListener,
                 public Varnel::IEventAwake,
                 public Varnel::IEventStart,
                 public Varnel::IEventUpdate,
                 public Varnel::IEventPauseApp,
                 public Varnel::IEventQuitApp {
public:
    // Write uses this pointer without a check, so it has to be set before the first call reaches
    // the recorder.
    std::vector<std::string>* journal = nullptr;
    std::function<void(std::string_view)> onEvent;

    // Registers under the type Recorder, which all recorders here share, so a later one replaces
    // an earlier one in the lookup.
    void LocateController() override { Varnel::Controllers::Add(this); }
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    // Writes to the journal before running the hook, so an event raised from the hook appears
    // after the one that caused it.
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override {
        Write(std::string(gameEvent));
        if (onEvent) onEvent(gameEvent);
    }
    void BehaviourAwake() override { Write("awake"); }
    void BehaviourStart() override { Write("start"); }
    void BehaviourUpdate(float) override { Write("update"); }
    void BehaviourPauseApp(bool isPause) override { Write(isPause ? "pause" : "resume"); }
    void BehaviourQuitApp() override { Write("quit"); }

private:
    void Write(const std::string& call) { journal->push_back(GetGameObject().Name() + "." + call); }
};

class SecondRecorder : public Recorder {};

class TestConsent : public Varnel::ConsentGate {
public:
    // Holds the callback instead of running it, so a test decides when consent arrives.
    std::function<void()> pending;
    void StartGetConsent(std::function<void()> onComplete) override {
        pending = std::move(onComplete);
    }
};

class EventControllerTest : public Testing::SceneTest {
protected:
    // Events (EventController) with controllers A, A/A1, B below it.
    GameObject& BuildEvents() {
        // Switched off, so that start-up does not run before the recorders exist and a test has
        // made its own changes.
        events = &MakeInactive("Events");
        controller = &events->AddComponent<EventController>();
        a = &AddRecorder("A", events);
        a1 = &AddRecorder("A1", &a->GetGameObject());
        b = &AddRecorder("B", events);
        return *events;
    }
    Recorder& AddRecorder(std::string_view name, GameObject* parent) {
        auto& recorder = Make(name, parent).AddComponent<Recorder>();
        recorder.journal = &journal;
        return recorder;
    }
    // Filters the journal by call and keeps its order. The dot in the suffix stops a match in the
    // middle of a word, so "start" would not match a call named "restart".
    std::vector<std::string> Only(std::string_view call) const {
        std::vector<std::string> calls;
        // fmt: GCC 12 at -O3 sees a false -Wrestrict in operator+ here.
        const std::string suffix = fmt::format(".{}", call);
        for (const auto& entry : journal) {
            if (entry.ends_with(suffix)) calls.push_back(entry);
        }
        return calls;
    }

    std::vector<std::string> journal;
    GameObject* events = nullptr;
    EventController* controller = nullptr;
    Recorder* a = nullptr;
    Recorder* a1 = nullptr;
    Recorder* b = nullptr;
};

using Calls = std::vector<std::string>;

// S1 and S2 sit outside the Events tree and are reached through staticControllersParent. They come
// first, then the tree from parent to child: A, its child A1, then B.
TEST_F(EventControllerTest, DispatchFollowsTheHierarchyWithTheStaticContainerFirst) {
    GameObject& statics = Make("Statics");
    GameObject& parent = Make("StaticParent", &statics);
    AddRecorder("S1", &parent);
    AddRecorder("S2", &parent);
    statics.AddComponent<Varnel::StaticObjectsContainer>().staticControllersParent = &parent;
    BuildEvents().SetActive(true);

    EXPECT_EQ(Only("awake"), (Calls{"S1.awake", "S2.awake", "A.awake", "A1.awake", "B.awake"}));
    EXPECT_TRUE(log.Contains("EventController Awake"));
    // One frame brings both the start calls and the first update.
    RunFrames(1);
    EXPECT_TRUE(log.Contains("EventController Start"));
    EXPECT_EQ(Only("start"), (Calls{"S1.start", "S2.start", "A.start", "A1.start", "B.start"}));
    EXPECT_EQ(Only("update"),
              (Calls{"S1.update", "S2.update", "A.update", "A1.update", "B.update"}));
    journal.clear();
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    EXPECT_EQ(journal, (Calls{"S1.GamePlay.NEW_GAME", "S2.GamePlay.NEW_GAME", "A.GamePlay.NEW_GAME",
                              "A1.GamePlay.NEW_GAME", "B.GamePlay.NEW_GAME"}));
    EXPECT_EQ(EventController::StaticObjects()->staticControllersParent, &parent);
    EXPECT_TRUE(statics.IsDontDestroyOnLoad());
}

TEST_F(EventControllerTest, PauseAndQuitReachTheControllersInOrder) {
    BuildEvents().SetActive(true);
    RunFrames(1);
    // Drops the start-up calls, so that the comparison covers pause, resume and quit alone.
    journal.clear();
    loop.SetPaused(true);
    loop.SetPaused(false);
    loop.Quit();
    EXPECT_EQ(journal, (Calls{"A.pause", "A1.pause", "B.pause", "A.resume", "A1.resume", "B.resume",
                              "A.quit", "A1.quit", "B.quit"}));
}

TEST_F(EventControllerTest, ControllerOffAtStartUpIsNeverRegisteredNorCalled) {
    BuildEvents();
    // Switched off before Events goes on, so B is passed over when the controllers are collected.
    b->GetGameObject().SetActive(false);
    events->SetActive(true);
    RunFrames(1);
    // B comes after A1 in the tree and would be the result here if it had been registered.
    EXPECT_EQ(Varnel::Controllers::Get<Recorder>(), a1);  // the last one registered under Recorder
    // Switching on later does not make up for it: start-up collects the controllers once.
    b->GetGameObject().SetActive(true);
    RunFrames(2);
    EventController::RaiseEvent(EventList::NONE);
    for (const auto& call : journal) EXPECT_FALSE(call.starts_with("B.")) << call;
}

// Unlike a controller that is off at start-up, this one stays registered. It is left out while
// inactive and gets updates again afterwards, without a second awake or start.
TEST_F(EventControllerTest, ControllerOffLaterIsSkippedAndResumes) {
    BuildEvents().SetActive(true);
    RunFrames(1);
    journal.clear();
    b->GetGameObject().SetActive(false);
    RunFrames(1);
    EventController::RaiseEvent(EventList::NONE);
    EXPECT_EQ(journal, (Calls{"A.update", "A1.update", "A.NONE", "A1.NONE"}));
    journal.clear();
    b->GetGameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(journal, (Calls{"A.update", "A1.update", "B.update"}));
}

// The search covers the children of Events and their children. Deep lies one level below A1, so
// the three awake calls are those of A, A1 and B.
TEST_F(EventControllerTest, ControllerThreeLevelsDownIsNotFound) {
    BuildEvents();
    AddRecorder("Deep", &a1->GetGameObject());
    events->SetActive(true);
    RunFrames(1);
    EventController::RaiseEvent(EventList::NONE);
    for (const auto& call : journal) EXPECT_FALSE(call.starts_with("Deep.")) << call;
    EXPECT_EQ(Only("awake").size(), 3u);
}

TEST_F(EventControllerTest, NestedRaiseReachesEveryListenerBeforeTheOuterGoesOn) {
    BuildEvents().SetActive(true);
    // Reacts to LEVEL_WIN alone; raising again for any event would recurse without end.
    a->onEvent = [](std::string_view gameEvent) {
        if (gameEvent == EventList::GamePlay::LEVEL_WIN) {
            EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN_UI);
        }
    };
    // A is the first listener, so the inner event runs through A, A1 and B before A1 and B hear of
    // the outer one. A listener further down can therefore see the result of an event before its
    // cause.
    journal.clear();
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
    EXPECT_EQ(journal,
              (Calls{"A.GamePlay.LEVEL_WIN", "A.GamePlay.LEVEL_WIN_UI", "A1.GamePlay.LEVEL_WIN_UI",
                     "B.GamePlay.LEVEL_WIN_UI", "A1.GamePlay.LEVEL_WIN", "B.GamePlay.LEVEL_WIN"}));
}

TEST_F(EventControllerTest, DelayedRaiseWaitsGameTimeFollowingTheTimeScale) {
    BuildEvents().SetActive(true);
    RunFrames(1);
    journal.clear();
    scene.GetTime().SetTimeScale(0.5f);
    // The delay counts game time: at half speed, 1 s takes 2 s of real time, or 120 frames of 1/60
    // s. After 90 frames 0.75 s have passed, after 121 a little more than 1 s.
    EventController::RaiseEventDelay(1.0f, EventList::SAVE_DATA, EventParam(nullptr, 7));
    RunFrames(90, 1.0f / 60.0f);  // 1.5 s real, 0.75 s game
    EXPECT_TRUE(Only("SAVE_DATA").empty());
    RunFrames(31, 1.0f / 60.0f);  // past 1 s of game time
    EXPECT_EQ(Only("SAVE_DATA"), (Calls{"A.SAVE_DATA", "A1.SAVE_DATA", "B.SAVE_DATA"}));
}

TEST_F(EventControllerTest, DelayedRaiseIsDroppedWhenTheInstanceIsGone) {
    BuildEvents().SetActive(true);
    RunFrames(1);
    EventController::RaiseEventDelay(0.5f, EventList::SAVE_DATA);
    RunFrames(1);
    // The delayed event is still waiting at this point. It must go with its controller and not
    // fire into a destroyed object.
    scene.Destroy(*events);
    RunFrames(60);
    EXPECT_EQ(EventController::Instance(), nullptr);
    EXPECT_TRUE(Only("SAVE_DATA").empty());
}

// The sender is a plain component on an object of its own, so its destruction leaves the
// controller running. A raise without a sender has nothing to wait on and must still arrive.
TEST_F(EventControllerTest, DelayedRaiseIsDroppedWhenItsSenderIsGone) {
    BuildEvents().SetActive(true);
    RunFrames(1);
    journal.clear();
    Engine::GameObject& structure = Make("Structure");
    auto& sender = structure.AddComponent<Engine::BoxCollider>();
    EventController::RaiseEventDelay(0.1f, EventList::SAVE_DATA, EventParam(&sender, 1));
    EventController::RaiseEventDelay(0.1f, EventList::SAVE_DATA, EventParam(nullptr, 2));
    RunFrames(2);
    scene.Destroy(structure);
    // Twelve frames of 1/60 s are 0.2 s, well past the delay of 0.1 s.
    RunFrames(12, 1.0f / 60.0f);
    // Only the raise without a sender arrives, once at each of the three listeners.
    EXPECT_EQ(Only("SAVE_DATA"), (Calls{"A.SAVE_DATA", "A1.SAVE_DATA", "B.SAVE_DATA"}));
}

// Without an instance both calls must be harmless, and with one they stay without effect until
// start-up is complete.
TEST_F(EventControllerTest, EventsBeforeStartUpAndWithoutInstanceAreNotDelivered) {
    EventController::RaiseEvent(EventList::NONE);
    EventController::RaiseEventDelay(0.1f, EventList::NONE);
    BuildEvents();
    auto& consent = Make("Consent").AddComponent<TestConsent>();
    events->SetActive(true);
    EventController::RaiseEvent(EventList::NONE);  // tables not built while consent is pending
    EXPECT_TRUE(journal.empty());
    // Runs start-up within the call, so the next event is delivered without a frame in between.
    consent.pending();
    EventController::RaiseEvent(EventList::NONE);
    EXPECT_EQ(Only("NONE").size(), 3u);
}

TEST_F(EventControllerTest, ConsentHoldsAwakeAndStartBackUntilItsCallback) {
    BuildEvents();
    auto& consent = Make("Consent").AddComponent<TestConsent>();
    events->SetActive(true);
    RunFrames(3);
    EXPECT_TRUE(journal.empty());
    // While it waits, the controller keeps its own object switched off, which holds Start back as
    // well.
    EXPECT_FALSE(events->ActiveSelf());
    EXPECT_FALSE(log.Contains("EventController Start"));
    // Calling an empty std::function throws, so the test stops here if the gate was not asked.
    ASSERT_TRUE(consent.pending);

    consent.pending();
    EXPECT_TRUE(events->ActiveSelf());
    // Awake comes inside the callback, start with the next frame.
    EXPECT_EQ(journal, (Calls{"A.awake", "A1.awake", "B.awake"}));
    RunFrames(1);
    EXPECT_EQ(Only("start"), (Calls{"A.start", "A1.start", "B.start"}));
    EXPECT_EQ(scene.GetTime().TargetFrameRate(), 60);
}

// Second is a child of First, so both wake in the same activation. The later one is logged, its
// object is removed, and it does not log a start.
TEST_F(EventControllerTest, TwoAtStartUpKeepTheFirstAndLogTheSecond) {
    GameObject& first = MakeInactive("First");
    auto& kept = first.AddComponent<EventController>();
    GameObject& second = Make("Second", &first);
    second.AddComponent<EventController>();
    first.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(log.Count("More than 1 EventController on Scene"), 1u);
    EXPECT_EQ(log.Count("EventController Start"), 1u);
    EXPECT_EQ(EventController::Instance(), &kept);
    EXPECT_TRUE(first.Children().empty());
}

// Switches its target on in its first Update: as a controller spawned while the game runs.
class SwitchOnInUpdate : public Engine::Behaviour {
public:
    GameObject* target = nullptr;
    void Update() override {
        // The target is cleared before SetActive runs, so the switch happens once even if the
        // activation leads back here.
        if (target) std::exchange(target, nullptr)->SetActive(true);
    }
};

// Extra and its child each carry a controller, and both are switched on from inside an Update. One
// message is expected for the pair, and the running controller has to stay the instance.
TEST_F(EventControllerTest, MoreControllersSwitchedOnMidFrameLeaveTheRunningOne) {
    BuildEvents().SetActive(true);
    RunFrames(1);
    GameObject& extra = MakeInactive("Extra");
    extra.AddComponent<EventController>();
    Make("ExtraChild", &extra).AddComponent<EventController>();
    Make("Spawner").AddComponent<SwitchOnInUpdate>().target = &extra;
    // Taken while the object exists: the reference is not usable after its destruction, but a
    // handle can still be resolved and then gives null.
    const Engine::ObjectHandle extraHandle = extra.Handle();
    RunFrames(1);  // must not throw out of the frame
    EXPECT_EQ(log.Count("More than 1 EventController on Scene"), 1u);
    EXPECT_EQ(scene.Resolve(extraHandle), nullptr);
    EXPECT_EQ(EventController::Instance(), controller);
    journal.clear();
    RunFrames(2);
    // One call per listener shows that the extra controllers have left no second set of entries
    // behind.
    EventController::RaiseEvent(EventList::NONE);
    EXPECT_EQ(journal, (Calls{"A.update", "A1.update", "B.update", "A.update", "A1.update",
                              "B.update", "A.NONE", "A1.NONE", "B.NONE"}));
}

// The newcomer is switched on between frames here, not from an Update, and the outcome is the
// reverse: it becomes the instance at once, and the old object is gone after the next frame.
TEST_F(EventControllerTest, ANewSceneInstanceReplacesTheOldOne) {
    BuildEvents().SetActive(true);
    const Engine::ObjectHandle old = events->Handle();
    RunFrames(1);  // Start clears the check, as after a scene load
    GameObject& next = MakeInactive("NextEvents");
    auto& nextController = next.AddComponent<EventController>();
    next.SetActive(true);
    EXPECT_EQ(EventController::Instance(), &nextController);
    RunFrames(1);
    EXPECT_EQ(scene.Resolve(old), nullptr);
}

TEST(EventListTest, ConstantNamesAndTextsAsDeclared) {
    // The text differs from the name of the constant, and listeners receive the text, so this pair
    // must not be brought into line without checking who compares against it.
    EXPECT_EQ(EventList::GamePlay::DESTROY_STRUCTURE, "GamePlay.DESTROY_MILESTONE");
    EXPECT_EQ(EventList::SAVE_DATA, "SAVE_DATA");
    EXPECT_EQ(EventList::Leaderboard::PUSH_PLAYER_DATA, "Leaderboard.PUSH_PLAYER_DATA");
    EXPECT_EQ(EventList::Service::COUNT_ONE_SEC, "Service.COUNT_ONE_SEC");
}

TEST(EventParamTest, UnsetSlotsAreNullAndSlotsReadAsTheirType) {
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    // The scene exists to provide a real component as sender; no frame is run.
    auto& sender = scene.CreateObject("Sender").AddComponent<Varnel::StaticObjectsContainer>();
    const EventParam param(&sender, 5, std::string("FreeGoldAds"));
    EXPECT_EQ(param.p0.As<int>(), 5);
    EXPECT_EQ(param.p1.As<std::string>(), "FreeGoldAds");
    EXPECT_TRUE(param.p2.IsNull() && param.p3.IsNull() && param.p4.IsNull());
    EXPECT_EQ(param.SenderAs<Varnel::StaticObjectsContainer>(), &sender);
    EXPECT_TRUE(EventParam().p0.IsNull());
    EXPECT_EQ(EventParam().sender, nullptr);
}

// Slots keep small values inside and large ones on the heap: copies, moves and reassignment
// must keep each value whole and leave the moved-from slot empty either way.
using Large = std::array<int, 64>;

// The type held by b selects the comparison. Reading a as the same type stops the test process if
// a holds another, so a changed type cannot pass as equal.
bool SameValue(const Varnel::EventValue& a, const Varnel::EventValue& b) {
    if (b.Is<glm::vec3>()) return a.As<glm::vec3>() == b.As<glm::vec3>();
    if (b.Is<Large>()) return a.As<Large>() == b.As<Large>();
    if (b.Is<std::string>()) return a.As<std::string>() == b.As<std::string>();
    return a.As<std::shared_ptr<int>>() == b.As<std::shared_ptr<int>>();
}

TEST(EventParamTest, SlotsCopyMoveAndReassignSmallAndLargeValues) {
    // Makes sure the large case stays on the heap path if the inline size is ever raised.
    static_assert(sizeof(Large) > Varnel::EventValue::kInlineBytes);
    Large large{};
    // The last element is set, so a copy that is cut short shows up.
    large[63] = 9;
    const auto shared = std::make_shared<int>(4);
    const Varnel::EventValue values[] = {glm::vec3(1, 2, 3), large, std::string(40, 'x'), shared};

    for (const Varnel::EventValue& value : values) {
        Varnel::EventValue copy = value;
        Varnel::EventValue moved = std::move(copy);
        EXPECT_TRUE(copy.IsNull());
        // Starts out as an int, so the assignment has to destroy a value of another type before it
        // takes the new one.
        Varnel::EventValue reassigned = 7;
        reassigned = moved;
        const Varnel::EventValue& alias = reassigned;
        // Destroying the old value before copying the new one would lose it here, since both are
        // the same object.
        reassigned = alias;  // onto itself
        // Clearing moved before the comparison shows that reassigned holds a copy of its own.
        moved = Varnel::EventValue();
        EXPECT_TRUE(moved.IsNull());
        EXPECT_TRUE(SameValue(reassigned, value));
    }
    // Every copy of the shared value was destroyed again: only the original and values[3] hold it.
    EXPECT_EQ(shared.use_count(), 2);
}

// A death test runs the statement in a child process and matches the error output. An int is not
// converted to float, and an empty slot does not read as false: both end the process.
TEST(EventParamDeathTest, ReadingASlotAsAnotherTypeStops) {
    const EventParam param(nullptr, 5);
    EXPECT_DEATH((void)param.p0.As<float>(), "EventParam slot holds int but was read as float");
    EXPECT_DEATH((void)param.p1.As<bool>(), "holds null");
}

}  // namespace
