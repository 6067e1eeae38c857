/*
 * Connects buttons and input fields of the developer panel to the running game. At start the fixed
 * entries are added first and the panel's two signals are connected after them, so the open
 * handler can count on finding those entries by label. Each opening then adds what depends on the
 * moment: the reminder entry, the fields of both records and the current stage's name. Actions run
 * long after they were registered, so they fetch records and services when pressed, and most take
 * effect by changing a record or raising a game event. The arrow keys are polled separately, every
 * frame.
 */
#include "devtools/cheat_code_controller.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "battle/game_controller.h"
#include "battle/game_play_group.h"
#include "battle/stage_component.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "data/tracking_events.h"
#include "devtools/entry_input.h"
#include "devtools/record_fields.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "services/abtest/ab_test_config.h"
#include "services/abtest/ab_test_controller.h"
#include "services/controller/services_controller.h"
#include "services/notifications/notification_behaviour.h"
#include "services/revenue/service_data.h"
#include "services/support/module_controller.h"

namespace Varnel {

namespace {

using VarnelModules::CheatCode;
using Param = CheatCode::CheatCodeParam;

// Defaults are text because an entry's input holds text; they are parsed only when its action
// runs, just like typed values.
constexpr std::string_view kAddGoldDefault = "10000";
constexpr std::string_view kSetLevelDefault = "4";
constexpr std::string_view kUnitLevelDefault = "200";
constexpr std::string_view kTestNotificationDefault = "10";
// Each kind listed here gets its own level entry in AddUnitEntries; the unlock button goes by
// kAllUnitTypes instead.
constexpr std::array kLevelledUnits{UnitType::Infantry, UnitType::Tanker, UnitType::Archer,
                                    UnitType::Sniper};

CheatCode::InputParam Input(std::string value) {
    return CheatCode::InputParam{"", std::move(value)};
}

}  // namespace

void CheatCodeController::LocateController() {
    Controllers::Add(this);
}

bool CheatCodeController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void CheatCodeController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == EventList::NONE) Engine::Debug::Log("event none");
}

void CheatCodeController::BehaviourStart() {
    CheatCode* cheat = CheatCode::Current();
    if (!cheat) return;
    AddEntries(*cheat);
    // Captures the pointer by value: a reference to this local would dangle by the time the panel
    // opens.
    openSubscription_ = cheat->onCheatCodeOpen.Connect([this, cheat] { OnOpen(*cheat); });
    stateSubscription_ =
        cheat->onCheatCodeStateChange.Connect([this](auto state) { OnStateChange(state); });
}

// The lambdas that capture cheat by reference refer to the panel itself, not to a local, so they
// stay valid after this method returns. Labels also serve as lookup keys: renaming "Current Stage"
// here means renaming it in OnOpen.
void CheatCodeController::AddEntries(CheatCode& cheat) {
    AddAbTestEntry(cheat);
    cheat.AddCheatCodeButton("RESET Player Data!!!!!",
                             [&cheat](Param&) { cheat.ResetPlayerData(); });
    cheat.AddCheatCodeButton("RESET Player Data but same AB test",
                             [&cheat](Param&) { cheat.ResetPlayerDataWithoutChangeAb(); });
    cheat.AddCheatCodeButton("Set LEVEL_WIN", [](Param&) {
        EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
    });
    cheat.AddCheatCodeButton("Set LEVEL_LOSE", [](Param&) {
        EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOSE);
    });
    cheat.AddCheatCodeButton("Toggle NoAds", [this](Param& entry) {
        ServicesController* services = Services();
        if (!services) return;
        ServiceData& data = services->GetServiceData();
        services->ActiveNoAds(!data.isNoAds);
        // data is a reference into the service, so the reward flag and the button text follow the
        // state ActiveNoAds left behind, not the one that was asked for.
        data.isNoAdsReward = data.isNoAds;
        entry.buttonText = std::string("NoAds: ") + (data.isNoAds ? "True" : "False");
    });
    cheat.AddCheatCodeButtonWithInput("Add Gold",
                                      [this](Param& entry) {
                                          // Text that is no whole number throws while the
                                          // arguments are evaluated, so the gold stays untouched.
                                          PlayerData()->AddGold(VarnelModules::InputInt(entry),
                                                                GoldSource::Other);
                                      },
                                      {Input(std::string(kAddGoldDefault))});
    // A level below 1 would be saved as it is: the first level is as low as it goes.
    cheat.AddCheatCodeButtonWithInput(
        "Set Level",
        [this](Param& entry) {
            const int target = std::max(1, VarnelModules::InputInt(entry));
            PlayerSecret& player = *PlayerData();
            // One below the target, because a counted win adds the missing level: for 4 the record
            // goes to 3 and LEVEL_WIN brings it to 4. If it still reads 3 afterwards, the branch
            // below writes 4 and asks for the save itself. With target 1 the record holds 0 in
            // between.
            player.level = target - 1;
            EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
            // Over the win screen or while a level starts the win adds no level: set it here.
            if (player.level != target) {
                player.level = target;
                EventController::RaiseEvent(EventList::SAVE_DATA);
            }
        },
        {Input(std::string(kSetLevelDefault))});
    // Display only: it has no action, and OnOpen writes the stage name into its first input.
    cheat.AddCheatCodeButtonWithInput("Current Stage", {}, {Input("")});
    AddUnitEntries(cheat);
    cheat.AddCheatCodeButtonWithInput("Set Change Theme Time",
                                      [this](Param& entry) {
                                          // Out-of-range input is pulled to the nearest limit
                                          // rather than refused: 5 becomes 20 and 900 becomes 600.
                                          // InputFloat throws on text that is not finite, so no
                                          // NaN reaches the clamp.
                                          Game()->changeThemeTime =
                                              std::clamp(VarnelModules::InputFloat(entry),
                                                         MIN_THEME_TIME, MAX_THEME_TIME);
                                      },
                                      {Input(fmt::format("{}", Game()->changeThemeTime))});
}

// The current test's groups; a player whose variant no current test decides is offered none.
void CheatCodeController::AddAbTestEntry(CheatCode& cheat) {
    const ABTestController* abTest = Controllers::Get<ABTestController>();
    // A missing controller also gives a null test, so the one check below covers both cases and
    // abTest can be dereferenced after it.
    const ABTestConfig* test = abTest ? abTest->CurrentTest() : nullptr;
    if (!test) return;
    cheat.AddCheatCodeButtonWithDropdown(
        test->KeyName,
        [](Param& entry) {
            // Fetched again at the time of the choice instead of capturing abTest, which may no
            // longer be the registered controller by then.
            if (ABTestController* current = Controllers::Get<ABTestController>()) {
                current->ChooseGroup(entry.dropdownParam.value);
            }
        },
        test->ListEventsAB, abTest->CurrentGroup());
}

// The reminders' test notification, once the reminders have started.
void CheatCodeController::AddNotificationEntry(CheatCode& cheat) {
    VarnelModules::NotificationBehaviour* reminders =
        VarnelModules::ModuleController::notificationBehaviour;
    // Until the reminders are initialised nothing is added, and OnOpen tries again at the next
    // opening.
    if (!reminders || !reminders->IsInit()) return;
    cheat.AddCheatCodeButtonWithInput(
        "Send Test Notification",
        [](Param& entry) {
            const int seconds = VarnelModules::InputInt(entry);
            if (VarnelModules::NotificationBehaviour* current =
                    VarnelModules::ModuleController::notificationBehaviour) {
                current->Notification().SetCheatCodeShowNotificationTime(seconds);
            }
        },
        {CheatCode::InputParam{"Second", std::string(kTestNotificationDefault)}});
}

void CheatCodeController::AddUnitEntries(CheatCode& cheat) {
    for (const UnitType kind : kLevelledUnits) {
        // kind is captured by value, so each entry keeps its own unit after the loop has moved on.
        cheat.AddCheatCodeButtonWithInput(fmt::format("Set {0} Level", EnumName(kind)),
                                          [this, kind](Param& entry) {
                                              PlayerData()->SetLevelUnit(
                                                  kind, true, VarnelModules::InputInt(entry));
                                          },
                                          {Input(std::string(kUnitLevelDefault))});
    }
    // None is no kind a player can field: unlocking it would add one to the save.
    cheat.AddCheatCodeButton("Unlock All Unit", [this](Param&) {
        for (const UnitType kind : kAllUnitTypes) PlayerData()->UnlockUnit(kind);
    });
}

void CheatCodeController::OnOpen(CheatCode& cheat) {
    // The lookup keeps later openings from adding the entry twice; its text must match the label
    // used in AddNotificationEntry exactly.
    if (!cheat.GetCheatCodeParam("Send Test Notification")) AddNotificationEntry(cheat);
    const std::vector<CheatCode::ObjectField> game = VarnelModules::GameFields(*Game());
    cheat.AddCheatCodeFromObject("Game", game, [] {
        EventController::RaiseEvent(EventList::GamePlay::APPLY_AB_TEST);
        if (GameController* controller = Controllers::Get<GameController>()) {
            controller->SetABConfig();
        }
    });
    const std::vector<CheatCode::ObjectField> record =
        VarnelModules::PlayerSecretFields(*PlayerData());
    cheat.AddCheatCodeFromObject("PlayerSecret", record, {});
    Param* stage = cheat.GetCheatCodeParam("Current Stage");
    const GamePlayGroup* group = GamePlay();
    // front() needs at least one input, and between games there may be no group or stage; the
    // field then keeps the text it had.
    if (stage && !stage->inputParams.empty() && group && group->curStage) {
        stage->inputParams.front().value = group->curStage->GetGameObject().Name();
    }
}

void CheatCodeController::OnStateChange(CheatCode::ShowCheatCodeState state) {
    ServicesController* services = Services();
    if (!services) return;
    // Other states are not reported. Nothing is remembered between calls, so every change into one
    // of these two states sends its event again.
    if (state == CheatCode::ShowCheatCodeState::ShowPasswordInput) {
        services->PushEvent(TrackingEvent::OpenCheat{});
    } else if (state == CheatCode::ShowCheatCodeState::ShowCheatCode) {
        services->PushEvent(TrackingEvent::UnlockCheat{});
    }
}

// The keys act only once the panel's code was accepted: any player's left arrow would cost a
// level otherwise.
void CheatCodeController::BehaviourUpdate(float) {
    const Engine::Input& input = GetScene().GetInput();
    const CheatCode* cheat = CheatCode::Current();
    if (input.IsMobile() || !cheat || !cheat->HaveInputPassword()) return;
    // Right wins when both keys go down in the same frame.
    if (input.GetKeyDown(Engine::KeyCode::Right)) {
        EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    } else if (input.GetKeyDown(Engine::KeyCode::Left)) {
        PlayerSecret* record = PlayerData();
        // Level 5 becomes 4, while level 1 stays 1 and is simply started again. The record is
        // written before NEW_GAME goes out, so listeners read the lowered level.
        record->level = std::max(1, record->level - 1);
        EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
    }
}

}  // namespace Varnel
