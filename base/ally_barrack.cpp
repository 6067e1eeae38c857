/*
 * Runs one barrack slot as a timer-driven state machine: OnUpdate advances a single counter that
 * serves either the upgrade or the training of soldiers, never both at once. SetupConfig must run
 * before the values mean anything, since it picks the kind's table and stage list that UpdateInfo
 * then reads for the current level. Training raises a spawn event rather than making the soldier
 * here; soldiers join through AddUnit. m_TotalUnit counts soldiers trained, not soldiers alive,
 * and decides when training stops, which bar shows and which rally point is next.
 */
#include "base/ally_barrack.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/barrack_events.h"
#include "base/unit_barrack_stages.h"
#include "battle/base_unit.h"
#include "battle/game_play_group.h"
#include "config/barrack_config.h"
#include "config/game_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/pool.h"
#include "core/unit_spawn_data.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/display/particle_effect.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace Varnel {

namespace {

// Compares the angles as plain numbers without wrapping, so a yaw given as -45 would not match 315
// although the heading is the same.
bool IsYaw(const Engine::Transform& transform, float degrees, float tolerance) {
    return std::abs(transform.EulerAngles().y - degrees) <= tolerance;
}

}  // namespace

const std::map<UnitType, UnitBarrackStages*>& AllyBarrack::DictBarrackStages() {
    using Dict = std::map<UnitType, UnitBarrackStages*>;
    return SingleCreateIfNotExist<Dict>("DictBarrackStages", [this] {
        Dict dict;
        for (UnitBarrackStages* stages : listBarrackStages) {
            if (!stages) continue;
            // try_emplace leaves an existing entry alone, so the first stage set listed for a kind
            // is the one kept.
            if (!dict.try_emplace(stages->unitType, stages).second) {
                Engine::Debug::LogError(
                    fmt::format("AllyBarrack '{}': a second stage set for {} is ignored",
                                GetGameObject().Name(), EnumName(stages->unitType)));
            }
        }
        return dict;
    });
}

bool AllyBarrack::m_IsAllowTouch() const {
    return BaseAllyBuilding::m_IsAllowTouch() && !isUpgrading;
}

void AllyBarrack::HandleMouseUp() {
    BaseAllyBuilding::HandleMouseUp();
    if (level > 0) {
        Raise(GameEvents::BarrackSelected{}, this);
        return;
    }
    Raise(GameEvents::BuildSlotSelected{}, this);
    Pool::Get<AnalyticsOutbox>()->Push(TrackingEvent::OpenPopupBuildBarrack());
}

void AllyBarrack::OnInit() {
    BaseAllyBuilding::OnInit();
    // On later calls the facings and positions are already set; only the kind, which
    // OnChangeUnitSpawn may have replaced, goes back to the one recorded the first time.
    if (m_IsInit) {
        UnitTypeSpawn = m_OriginUnitType;
        return;
    }
    m_IsInit = true;
    m_OriginUnitType = UnitTypeSpawn;
    const bool isLeftRot = IsLeftRotation(Transform().LocalRotation());
    if (m_TransProgress) {
        Engine::Transform& progress = m_TransProgress->GetTransform();
        progress.SetEulerAngles(PROGRESS_FACING);
        progress.SetPosition(CurrentWorldPos() +
                             Transform().Right() * (isLeftRot ? -PROGRESS_SIDE : PROGRESS_SIDE) +
                             glm::vec3(0.0f, PROGRESS_UP, 0.0f));
    }
    if (m_TransIcon) m_TransIcon->GetTransform().SetEulerAngles(ICON_FACING);
    for (UnitBarrackStages* stages : listBarrackStages) {
        if (stages) stages->OnInit(!isLeftRot);
    }
    if (m_BuildSlot) m_BuildSlot->GetTransform().SetEulerAngles(BUILD_SLOT_FACING);
}

void AllyBarrack::OnResetAll() {
    BaseAllyBuilding::OnResetAll();
    squadSize = 0;
    nextSquadSize = 0;
    upgradeCost = 0;
    barrackConfig = nullptr;
    upgradeTime = 0.0f;
    trainTime = 0.0f;
    isUpgrading = false;
    m_MaxLevel = 0;
    m_TotalUnit = 0;
    m_RatioProgress = 0.0f;
    m_TimeCounter = 0.0;
    m_ListUnit.clear();
    // Must come after the counts are cleared: with m_TotalUnit and squadSize both 0 the training
    // bar stays hidden even though level is kept.
    SetActiveProgress(false);
}

void AllyBarrack::OnUpdate(float deltaTime) {
    if (isUpgrading) {
        // Time past the end of a step is dropped, not carried over. With trainTime 2, a counter of
        // 1.95 and a frame of 0.1 give 2.05: one soldier is trained and the counter restarts at 0,
        // so a long frame never trains two.
        m_TimeCounter += static_cast<double>(deltaTime);
        SetProgress(m_ImgProgressUpgrade, upgradeTime);
        if (upgradeTime <= m_TimeCounter) {
            m_TimeCounter = 0.0;
            UpgradeDone();
        }
    } else if (level > 0 && m_TotalUnit < squadSize) {
        m_TimeCounter += static_cast<double>(deltaTime);
        SetProgress(m_ImgProgressTrain, trainTime);
        if (trainTime <= m_TimeCounter) {
            m_TimeCounter = 0.0;
            SpawnUnit();
        }
    }
}

void AllyBarrack::SetRallyPos(float inputPosX) {
    if (!m_TransRallyGroup) return;
    m_TransRallyGroup->GetTransform().SetLocalPosition(
        RallyGroupPosition(inputPosX, Game()->balanceVersion == RALLY_SPREAD_VERSION));
}

void AllyBarrack::LoadData(int newLevel, UnitType unitType) {
    level = newLevel;
    SetupConfig(unitType);
}

void AllyBarrack::SetupConfig(UnitType unitType) {
    UnitTypeSpawn = unitType;
    SetBarrackTypes(unitType);
    UpdateInfo();
    SetActiveProgress(isUpgrading);
}

void AllyBarrack::SetBarrackTypes(UnitType unitType) {
    barrackConfig = Config()->GetBarrackConfig(unitType);  // logs a missing table
    m_MaxLevel = barrackConfig ? barrackConfig->maxIndex() : 0;
    for (const auto& [type, stages] : DictBarrackStages()) stages->HideAll();
    // The list is cut back to the build slot before the lookup, so an unknown kind leaves a list
    // of one and GetStage then yields 0 at any level.
    m_ListStage.assign(1, m_BuildSlot);
    const auto& dict = DictBarrackStages();
    const auto found = dict.find(unitType);
    if (found == dict.end()) {
        Engine::Debug::LogError(fmt::format("AllyBarrack '{}': no stage set for {}",
                                            GetGameObject().Name(), EnumName(unitType)));
        return;
    }
    m_ListStage.insert(m_ListStage.end(), found->second->ListStage.begin(),
                       found->second->ListStage.end());
}

void AllyBarrack::UpdateInfo() {
    const BarrackConfig empty;
    const BarrackConfig& table = barrackConfig ? *barrackConfig : empty;
    // Clamping keeps a saved level above the table's last entry within range; without a table
    // m_MaxLevel is 0 and the level 0 entry of an empty table is read.
    const BarrackLevel values = table.LevelAt(std::clamp(level, 0, std::max(m_MaxLevel, 0)));
    squadSize = values.squadSize;
    // At the highest level this reads the same entry again, so with a maximum of 5 and level 5 the
    // next squad size equals the current one. The inner max keeps the upper bound at 1 or more, as
    // std::clamp needs.
    nextSquadSize =
        table.LevelAt(std::clamp(level + 1, 1, std::max(table.maxIndex(), 1))).squadSize;
    upgradeTime = values.upgradeTime;
    trainTime = values.trainTime;
    upgradeCost = values.upgradeCost;
    m_RatioProgress = 0.0f;
    m_TimeCounter = 0.0;
    SetStage();
}

void AllyBarrack::SetStage() {
    ShowOnlyStage(GetStage(level, static_cast<int>(m_ListStage.size())));
    if (m_ObjectType) {
        const bool isUnmirrored = IsYaw(Transform(), UNMIRRORED_YAW, YAW_TOLERANCE);
        m_ObjectType->GetTransform().SetLocalScale({isUnmirrored ? 1.0f : -1.0f, 1.0f, 1.0f});
    }
}

void AllyBarrack::ShowOnlyStage(int stage) {
    const int count = static_cast<int>(m_ListStage.size());
    // Starts at 1 because index 0 is the build slot, which is never switched off here; it can only
    // be switched on below.
    for (int k = 1; k < count; ++k) SetObjectActive(m_ListStage[k], k == stage);
    if (stage >= 0 && stage < count) SetObjectActive(m_ListStage[stage], true);
}

int AllyBarrack::GetStage(int atLevel, int count) const {
    if (atLevel <= 0) return 0;
    if (!Game()->isNewBodyStages) return count - 1;
    // With four objects in the list, level 4 gives stage 2 and level 6 gives stage 3; with three
    // objects level 6 is cut to 2.
    const int stage = atLevel <= 3 ? 1 : atLevel <= 5 ? 2 : 3;
    return std::min(stage, count - 1);  // a kind with fewer stages shows its largest
}

void AllyBarrack::SetActiveProgress(bool isUprading) {
    SetObjectActive(m_TrainingProgressObj, level > 0 && m_TotalUnit < squadSize && !isUprading);
    SetObjectActive(m_UpgradeProgressObj, isUprading);
    SetObjectActive(m_BuildingObj, isUprading);
}

void AllyBarrack::SetProgress(Engine::Image* imgProgress, float totalTime) {
    // A step without duration counts as complete, which also avoids dividing by zero. The ratio
    // may pass 1 on the last frame, so only the fill is clamped.
    m_RatioProgress = totalTime > 0.0f ? static_cast<float>(m_TimeCounter / totalTime) : 1.0f;
    if (imgProgress) imgProgress->fillAmount = std::clamp(m_RatioProgress, 0.0f, 1.0f);
}

void AllyBarrack::StartUpgrade() {
    if (level >= m_MaxLevel) return;
    PlayerSecret* player = PlayerData();
    // Checked before anything changes, so a refused upgrade leaves level, stages and bars as they
    // were.
    if (buildingIndex < 0 || buildingIndex >= static_cast<int>(player->listAllyBuilding.size())) {
        Engine::Debug::LogError(fmt::format(
            "AllyBarrack '{}': the save record has no slot {}; the upgrade does not start",
            GetGameObject().Name(), buildingIndex));
        return;
    }
    const int count = static_cast<int>(m_ListStage.size());
    for (int k = 1; k < count; ++k) SetObjectActive(m_ListStage[k], false);
    // UpdateInfo is deliberately not called here: upgradeTime still belongs to the old level, so
    // building from level 0 lasts as long as the level 0 entry says.
    level = player->AllyBarrackAddLevel(buildingIndex);
    isUpgrading = true;
    SetActiveProgress(true);
    if (m_PsBuilding) m_PsBuilding->Play();
}

void AllyBarrack::UpgradeDone() {
    isUpgrading = false;
    // Comes before the bars are set, because they compare m_TotalUnit with the new squadSize. A
    // full squad of 3 whose size grows to 4 keeps its soldiers and trains one more.
    UpdateInfo();
    SetActiveProgress(false);
    if (m_PsBuilding) m_PsBuilding->Play();
}

void AllyBarrack::SpawnUnit() {
    // m_TotalUnit is the index of the next free place. On failure it is not raised, so the timer
    // tries the same place again after another trainTime.
    if (m_TotalUnit >= static_cast<int>(m_TransRallyPoints.size()) ||
        !m_TransRallyPoints[m_TotalUnit]) {
        Engine::Debug::LogError(fmt::format("AllyBarrack '{}': no rally point {}; nobody trained",
                                            GetGameObject().Name(), m_TotalUnit));
        return;
    }
    const UnitType kind = UnitTypeSpawn;
    const GamePlayGroup* gamePlay = GamePlay();
    // The battle group's level for the kind is used when there is a group; otherwise it comes from
    // the player's record.
    const int unitLevel =
        gamePlay ? gamePlay->GetUnitLevel(kind) : PlayerData()->GetLevelUnit(kind, true);
    const glm::vec3 rallyPos = m_TransRallyPoints[m_TotalUnit]->GetTransform().Position();
    const glm::vec3 spawnPos =
        spawnPoint ? spawnPoint->GetTransform().Position() : CurrentWorldPos();
    const glm::quat rot =
        m_TransRallyGroup ? m_TransRallyGroup->GetTransform().Rotation() : CurrentQuaternion();
    const UnitSpawnData data(UnitTeam::Ally, kind, unitLevel, 0, spawnPos, rallyPos, m_TotalUnit,
                             rot, false, laneAttack);
    // Raised after data has taken the old value as the soldier's place, and before the event, so a
    // listener that calls AddUnit finds the bars judged by the new count.
    ++m_TotalUnit;
    Raise(GameEvents::SpawnUnit{data}, this);
}

void AllyBarrack::AddUnit(BaseUnit* baseUnit) {
    m_ListUnit.emplace_back(baseUnit);
    SetActiveProgress(isUpgrading);
}

bool AllyBarrack::IsAllUnitReady() const {
    if (level == 0) return true;
    if (m_TotalUnit < squadSize) return false;
    // Empty references, inactive soldiers and dead ones do not hold the squad back. As losses do
    // not lower m_TotalUnit, a squad trained in full stays ready after some of its soldiers die.
    return std::ranges::none_of(m_ListUnit, [](const Engine::ComponentRef<BaseUnit>& ref) {
        const BaseUnit* unit = ref.Get();
        return unit && unit->IsActive() && unit->UnitState != UnitState::Wait &&
               unit->UnitState != UnitState::Dead;
    });
}

void AllyBarrack::StartMarching() {
    if (level == 0) return;
    for (const Engine::ComponentRef<BaseUnit>& ref : m_ListUnit) {
        if (BaseUnit* unit = ref.Get()) unit->StartMarching();
    }
    // Zeroing the count is what lets OnUpdate train again; clearing the list keeps soldiers
    // already sent off out of later ready checks and kind changes.
    m_TotalUnit = 0;
    m_ListUnit.clear();
    SetActiveProgress(isUpgrading);
}

void AllyBarrack::OnChangeUnitSpawn(UnitType unitType) {
    PlayerData()->AllyBarrackChangeUnit(buildingIndex, static_cast<int>(unitType));
    SetupConfig(unitType);
    for (const Engine::ComponentRef<BaseUnit>& ref : m_ListUnit) {
        if (BaseUnit* unit = ref.Get()) unit->SetDead();
    }
    m_ListUnit.clear();
    m_TotalUnit = 0;
    // The set-up above still counted the killed squad; the training bar shows again.
    SetActiveProgress(isUpgrading);
}

}  // namespace Varnel
