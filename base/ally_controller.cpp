/*
 * Takes named game events and turns them into purchases, spawn choices and milestone progress.
 * OnEventRaise unpacks the parameter and hands it to one method. A purchase first tests the
 * request and the gold, then sets the purchase lock and changes the barrack or the unit kind, and
 * ends by refreshing the interface, saving and reporting to analytics. The methods share the
 * selected barrack and the isUpgrading flag of the battlefield group, so that group must exist
 * before a handled event other than UPDATE_GOLD arrives.
 */
#include "base/ally_controller.h"

#include <string>

#include <fmt/format.h>

#include "base/ally_barrack.h"
#include "base/barrack_events.h"
#include "base/game_touch.h"
#include "base/idle_group.h"
#include "battle/base_enemy_buildding.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "config/game_config.h"
#include "config/unit_config.h"
#include "core/analytics_outbox.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/game_ui.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/check.h"
#include "engine/log.h"

namespace Varnel {

namespace {

// The name of the kind's configuration on a building; empty (and logged by the lookup) when the
// balance has no row for it.
std::string UnitConfigName(const GameBehaviour& behaviour, UnitType type) {
    const GameConfig* config = behaviour.Config();
    // Without a configuration the lookup is skipped, and the name comes back empty just as for a
    // missing row.
    const UnitConfig* unit =
        config ? config->GetUnitConfig(type, true, true, behaviour.PlayerData()->level) : nullptr;
    return unit ? unit->name : std::string();
}

}  // namespace

void AllyController::LocateController() {
    Controllers::Add(this);
}

bool AllyController::IsActive() {
    return GetGameObject().ActiveSelf();
}

// The name is compared with one event after another, and a name that matches none is ignored.
// Barrack requests carry no barrack: they act on the one selected at the moment the event arrives.
void AllyController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    using Events = EventList::GamePlay;
    if (gameEvent == Events::BUILD_BARRACK) {
        BuildAllyBarrack(GamePlay()->allyBarrackSelected);
    } else if (gameEvent == Events::UPGRADE_BARRACK) {
        UpgradeAllyBarrack(GamePlay()->allyBarrackSelected,
                           ReadEvent<GameEvents::UpgradeBarrack>(param).isByGold);
    } else if (gameEvent == Events::UNIT_UPGRADE) {
        const auto upgrade = ReadEvent<GameEvents::UnitUpgrade>(param);
        OnUpgradeUnit(upgrade.unitType, upgrade.goldRequired, upgrade.levels);
    } else if (gameEvent == Events::CHOOSE_SPAWN_UNIT) {
        ChooseSpawnUnit(ReadEvent<GameEvents::ChooseSpawnUnit>(param).unitType);
    } else if (gameEvent == Events::CHECK_UNIT_MARCHING) {
        GamePlay()->CheckAllyUnitMarching();
    } else if (gameEvent == Events::UPDATE_GOLD) {
        FreePurchases();
    } else if (gameEvent == Events::DESTROY_STRUCTURE) {
        const auto* structure = SenderOf<GameEvents::DestroyStructure>(param);
        // The structure is dereferenced on the next line, so the check has to come first.
        ENGINE_CHECK(structure, "GamePlay.DESTROY_MILESTONE needs the structure as its sender");
        OnDestroyMilestone(*structure, ReadEvent<GameEvents::DestroyStructure>(param).reward);
    }
}

// The null test must stay first, because the level test and its message read the barrack.
bool AllyController::CanStartUpgrade(const AllyBarrack* barrack, std::string_view request) {
    if (!barrack) {
        Engine::Debug::LogWarning(
            fmt::format("AllyController: {} with no barrack selected", request));
        return false;
    }
    if (barrack->IsMaxLevel()) {
        Engine::Debug::LogWarning(fmt::format("AllyController: {} of '{}' at its highest level {}",
                                              request, barrack->GetGameObject().Name(),
                                              barrack->level));
        return false;
    }
    return true;
}

void AllyController::BuildAllyBarrack(AllyBarrack* barrack) {
    if (!CanStartUpgrade(barrack, "build")) return;
    const int cost = barrack->upgradeCost;
    PlayerSecret& player = *PlayerData();
    if (!player.IsGoldEnough(cost)) return;
    // Paid before LockPurchases, since a gold change frees the lock: paying afterwards would undo
    // it at once.
    player.AddGold(-cost, "BuildAllyBarrack");
    GamePlayGroup& gamePlay = *GamePlay();
    LockPurchases();
    barrack->StartUpgrade();
    // With the selection cleared, a repeated build event passes null and is refused by
    // CanStartUpgrade, so it cannot pay a second time.
    gamePlay.allyBarrackSelected = nullptr;
    PushBarrackEvent(true, *barrack);
    RaiseUpdateAndSave();
}

void AllyController::UpgradeAllyBarrack(AllyBarrack* barrack, bool isByGold) {
    if (!CanStartUpgrade(barrack, "upgrade")) return;
    GamePlayGroup& gamePlay = *GamePlay();
    // Only this branch looks at the gold and the lock. An upgrade paid by an ad goes straight on,
    // but still sets the lock below.
    if (isByGold) {
        const int cost = barrack->upgradeCost;
        PlayerSecret& player = *PlayerData();
        if (!player.IsGoldEnough(cost) || gamePlay.isUpgrading) return;
        player.AddGold(-cost, "UpgradeAllyBarrack_" + barrack->GetGameObject().Name());
    }
    LockPurchases();
    barrack->StartUpgrade();
    gamePlay.allyBarrackSelected = nullptr;
    PushBarrackEvent(false, *barrack);
    RaiseUpdateAndSave();
}

void AllyController::OnUpgradeUnit(UnitType type, int cost, int levelAdd) {
    // The cost is negated when it is paid, so a cost of -50 would hand the player 50 gold. An
    // upgrade by 0 levels would take gold for nothing.
    if (cost < 0 || levelAdd < 1) {
        Engine::Debug::LogWarning(fmt::format(
            "AllyController: unit upgrade of {} for {} gold by {} levels refused: the cost must "
            "be 0 or more and the levels 1 or more",
            EnumName(type), cost, levelAdd));
        return;
    }
    PlayerSecret& player = *PlayerData();
    GamePlayGroup& gamePlay = *GamePlay();
    if (!player.IsGoldEnough(cost) || gamePlay.isUpgrading) return;
    LockPurchases();
    // Read before UpgradeUnit changes it, because analytics wants the starting level: going from 3
    // by 2 levels is reported as 3.
    const int oldLevel = player.GetLevelUnit(type, true);
    player.UpgradeUnit(type, levelAdd);
    // Asked from the group after the upgrade rather than added up here, so the soldiers on the
    // field get the level the group itself reports.
    const int newLevel = gamePlay.GetUnitLevel(type);
    for (BaseUnit* unit : gamePlay.listAllyUnit) {
        if (unit->unitType() == type) unit->SetLevelUnit(newLevel);
    }
    // Paid last, so the levels are already raised when the gold change is announced and frees the
    // lock.
    player.AddGold(-cost, fmt::format("OnUpgradeUnit_{}", EnumName(type)));
    RaiseUpdateAndSave();
    TrackingEvent::UpgradeUnit event;
    event.unitType = UnitConfigName(*this, type);
    event.unitLevel = oldLevel;
    Pool::Get<AnalyticsOutbox>()->Push(event);
}

void AllyController::LockPurchases() {
    GamePlay()->isUpgrading.Edit() = true;
}

void AllyController::FreePurchases() {
    // Gold can change while there is no battlefield group, and then there is no lock to free.
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->isUpgrading.Edit() = false;
}

// Changes what the selected barrack trains, then closes the popups and lets the camera fly back.
// It costs nothing and leaves the purchase lock alone.
void AllyController::ChooseSpawnUnit(UnitType type) {
    AllyBarrack* barrack = GamePlay()->allyBarrackSelected;
    if (!barrack) {
        Engine::Debug::LogWarning(
            fmt::format("AllyController: {} chosen with no barrack selected", EnumName(type)));
        return;
    }
    barrack->OnChangeUnitSpawn(type);
    UI()->HideAllPopup();
    if (Varnel::GameTouch* touch = GameTouch()) touch->CameraZoomOut(0.0f, {});
    Pool::Get<AnalyticsOutbox>()->Push(TrackingEvent::ChangeUnit{});
}

void AllyController::OnDestroyMilestone(const BaseEnemyBuildding& structure, int goldReward) {
    // -1 tells CheckMilestone that the fallen structure was neither a gate nor a castle. Only
    // those two move currentGate, which is set before the save is raised.
    int gateIndex = -1;
    if (structure.structureType == EnemyBuildingType::Gate ||
        structure.structureType == EnemyBuildingType::Castle) {
        gateIndex = structure.gateIndex;
        PlayerData()->currentGate = gateIndex;
        Engine::Debug::LogError(fmt::format("GATE {}", gateIndex));
    }
    GamePlay()->CheckMilestone(false, gateIndex);
    // The structure's reward becomes the online idle gold only in a game without a gold mine.
    if (!Game()->isHaveGoldMine) Idle()->SetGoldIdleOnline(goldReward);
    EventController::RaiseEvent(EventList::SAVE_DATA);
}

void AllyController::PushBarrackEvent(bool isBuild, const AllyBarrack& barrack) const {
    // Fills the part both events share through their base class, so that each branch only picks
    // the concrete type, which gives the event its name.
    const auto fill = [&](TrackingEvent::PlayerBarrack& event) {
        event.data = &barrack;
        event.unitType = UnitConfigName(*this, barrack.UnitTypeSpawn);
    };
    AnalyticsOutbox& outbox = *Pool::Get<AnalyticsOutbox>();
    if (isBuild) {
        TrackingEvent::ClickBuildBarrack event;
        fill(event);
        outbox.Push(event);
    } else {
        TrackingEvent::UpgradeBarrack event;
        fill(event);
        outbox.Push(event);
    }
}

void AllyController::RaiseUpdateAndSave() {
    EventController::RaiseEvent(EventList::GamePlay::UI_UPDATE_INFO);
    EventController::RaiseEvent(EventList::SAVE_DATA);
}

}  // namespace Varnel
