/*
 * Runs the battle frame by frame and follows its turning points. The frame update drives the
 * battlefield group's objects, while events bring in deaths and requests to check whether the
 * allies have gathered. A death is booked with the group before its lists are tested for a beaten
 * side, and the frame update clears that verdict once the side has units again.
 */
#include "battle/skirmish_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/base_component.h"
#include "battle/base_damageable.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "core/controllers.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "engine/log.h"
#include "engine/time.h"

namespace Varnel {

namespace {

std::string_view Name(UnitTeam team) {
    return team == UnitTeam::Ally ? "Ally" : "Enemy";
}

std::string_view Name(UnitType type) {
    for (const auto& [value, name] : EnumNames<UnitType>::entries) {
        if (value == type) return name;
    }
    return "None";
}

}  // namespace

void SkirmishController::LocateController() {
    Controllers::Add(this);
}

bool SkirmishController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void SkirmishController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    if (gameEvent == EventList::GamePlay::UNIT_DEAD) {
        OnUnitDead(param);
    } else if (gameEvent == EventList::GamePlay::CHECK_UNIT_MARCHING) {
        CheckUnitMarching();
    }
}

void SkirmishController::BehaviourUpdate(float deltaTime) {
    GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay) return;
    if (!gamePlay->listAllyUnit.empty()) isAllyBeaten_ = false;  // reinforcements came
    if (!gamePlay->listEnemyUnit.empty()) isEnemyBeaten_ = false;
    // Updates add and remove entries; each object of this frame's list runs once.
    snapshot_.assign(gamePlay->listBaseControl.begin(), gamePlay->listBaseControl.end());
    for (BaseComponent* component : snapshot_) {
        // Asked just before each update, so an object switched off by an earlier one in the same
        // frame is skipped.
        if (component->IsActive()) component->OnUpdate(deltaTime);
    }
}

void SkirmishController::BehaviourQuitApp() {
    for (UnitTeam team : {UnitTeam::Ally, UnitTeam::Enemy}) {
        for (UnitType type : kAllUnitTypes) {
            // A kind without survivors still gets a line with 0, and so do the rest when there is
            // no battlefield group.
            Engine::Debug::Log(fmt::format("skirmish: {} {} {} alive", Name(team), Name(type),
                                           AliveCount(team, type)));
        }
    }
}

void SkirmishController::CheckUnitMarching() {
    GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay) return;
    const auto onTheWay = [](const BaseUnit* unit) { return unit->UnitState == UnitState::Rally; };
    // One ally still in Rally holds back both sides; an empty ally list holds back nobody.
    if (std::ranges::any_of(gamePlay->listAllyUnit, onTheWay)) return;
    // The flag limits the log line alone. The loops below run on each call that gets this far, so
    // allies that gather later march too.
    if (!isMarching_) {
        isMarching_ = true;
        Engine::Debug::Log(
            fmt::format("skirmish: the allies march after {:.1f} s", GetTime().GameTime()));
    }
    for (BaseUnit* unit : gamePlay->listAllyUnit) {
        // Only units in Wait are touched, so a repeated call leaves those in another state alone.
        if (unit->UnitState == UnitState::Wait) unit->StartMarching();
    }
    for (BaseUnit* unit : gamePlay->listEnemyUnit) {
        if (unit->UnitState == UnitState::Wait) unit->StartScanTarget();
    }
}

int SkirmishController::AliveCount(UnitTeam team, UnitType type) const {
    const GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay) return 0;
    const auto& units = team == UnitTeam::Ally ? gamePlay->listAllyUnit : gamePlay->listEnemyUnit;
    return static_cast<int>(std::ranges::count_if(units, [type](const BaseUnit* unit) {
        return unit->unitType() == type && unit->IsALive();
    }));
}

void SkirmishController::OnUnitDead(const EventParam& param) {
    GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay) return;
    gamePlay->OnUnitDead(SenderOf<GameEvents::UnitDead>(param));
    const double now = GetTime().GameTime();
    // The flag keeps further death events from logging the same fall again while the list stays
    // empty.
    if (!isAllyBeaten_ && gamePlay->listAllyUnit.empty()) {
        isAllyBeaten_ = true;
        Engine::Debug::Log(fmt::format("skirmish: the Ally side falls after {:.1f} s", now));
    }
    if (!isEnemyBeaten_ && gamePlay->listEnemyUnit.empty()) {
        isEnemyBeaten_ = true;
        Engine::Debug::Log(fmt::format("skirmish: the Enemy side falls after {:.1f} s", now));
    }
}

}  // namespace Varnel
