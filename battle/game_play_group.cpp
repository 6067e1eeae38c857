/*
 * Keeps the lists through which battle objects find each other, and answers searches over them.
 * Soldiers and structures enter by team, and every query, death and milestone step then walks
 * those lists, whose order decides ties. Searches go through spatial grids while the group is
 * attached to a scene, and through plain scans otherwise. A fallen structure leads to
 * CheckMilestone, which ends the level or sends both sides on through AttackNextMilestone and
 * CheckAllyUnitMarching. ResetAll empties the lists but leaves the stage alone, which CreateStage
 * replaces.
 */
#include "battle/game_play_group.h"

#include <algorithm>

#include "base/ally_barrack.h"
#include "base/decorate_group.h"
#include "base/game_touch.h"
#include "base/idle_group.h"
#include "battle/base_damageable.h"
#include "battle/base_enemy_buildding.h"
#include "battle/base_projectile.h"
#include "battle/base_unit.h"
#include "battle/enemy_barrack.h"
#include "battle/group_effect_sprite.h"
#include "battle/spawn_controller.h"
#include "battle/stage_component.h"
#include "config/game_config.h"
#include "config/template_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/game_ui.h"
#include "core/pool.h"
#include "core/random_utils.h"
#include "core/saturating_add.h"
#include "core/string_helper.h"
#include "core/template_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "data/tracking_events.h"
#include "engine/check.h"
#include "engine/scene.h"

namespace Varnel {

GamePlayGroup* GameBehaviour::GamePlay() const {
    return Pool::Get<GamePlayGroup>();
}

GameTouch* GameBehaviour::GameTouch() const {
    const GamePlayGroup* gamePlay = GamePlay();
    return gamePlay ? gamePlay->gameTouch : nullptr;
}

void GamePlayGroup::LocateGroup() {
    Pool::Set(this);
}

void GamePlayGroup::ResetAll() {
    // Destroyed components leave through RemoveSpawned, which erases from listSpawn, so looping
    // over the live list would run on invalid iterators.
    const std::vector<BaseComponent*> spawned = listSpawn;
    for (BaseComponent* component : spawned) component->OnDestroyMe();
    // The lists hold plain pointers and some of their objects were never spawned, such as barracks
    // and structures, so each list is emptied outright rather than left to the removals of the
    // loop above.
    listSpawn.Edit().clear();
    listBaseControl.Edit().clear();
    listProjectile.Edit().clear();
    listAllyBarrack.Edit().clear();
    listEnemyBarrack.Edit().clear();
    allyBarrackSelected = nullptr;
    listAllyDamageable.Edit().clear();
    listEnemyDamageable.Edit().clear();
    listAllyUnit.Edit().clear();
    listEnemyUnit.Edit().clear();
    if (Varnel::GroupEffectSprite* effects = GroupEffectSprite()) effects->RemoveAllCoin();
    if (gameTouch) gameTouch->isEnable = false;
    isDragging = false;
    listLane.Edit().clear();
    queueZoomPos.Edit().clear();
    listUnitHighestLevelSpawning.Edit().clear();
}

void GamePlayGroup::Join(BaseUnit* unit) {
    AddSpawned(unit);
    JoinFight(unit);
}

// The unit's team picks the lists here and again in LeaveFight, so it must not change in between:
// the erase would search the other side's lists and leave the pointer behind.
void GamePlayGroup::JoinFight(BaseUnit* unit) {
    DamageableOf(unit->unitTeam).Edit().push_back(unit);
    UnitsOf(unit->unitTeam).Edit().push_back(unit);
}

void GamePlayGroup::AddProjectile(BaseProjectile* projectile) {
    listProjectile.Edit().push_back(projectile);
    AddSpawned(projectile);
}

void GamePlayGroup::AddSpawned(BaseComponent* component) {
    AddToUpdate(component);
    listSpawn.Edit().push_back(component);
}

void GamePlayGroup::AddToUpdate(BaseComponent* component) {
    listBaseControl.Edit().push_back(component);
}

void GamePlayGroup::AddAllyBarrack(AllyBarrack* barrack) {
    listAllyBarrack.Edit().push_back(barrack);
    std::vector<int>& lanes = listLane.Edit();
    // Lanes 0, 1, 0 give the list 0, 1. A repeated lane would make CheckAllyUnitMarching and
    // HandleOfflineProgress treat it twice.
    if (std::ranges::find(lanes, barrack->laneAttack) == lanes.end()) {
        lanes.push_back(barrack->laneAttack);
    }
}

// A structure enters neither listSpawn nor listBaseControl here, so ResetAll does not destroy it
// and its updates need a separate AddToUpdate.
void GamePlayGroup::AddStructure(BaseDamageable* structure) {
    DamageableOf(structure->unitTeam).Edit().push_back(structure);
    const auto* enemy = dynamic_cast<const BaseEnemyBuildding*>(structure);
    if (enemy && enemy->structureType == EnemyBuildingType::Barrack) {
        if (auto* barrack = dynamic_cast<EnemyBarrack*>(structure)) {
            listEnemyBarrack.Edit().push_back(barrack);
        }
    }
}

void GamePlayGroup::RemoveSpawned(BaseComponent* component) {
    std::erase(listSpawn.Edit(), component);
}

void GamePlayGroup::RemoveProjectile(BaseProjectile* projectile) {
    std::erase(listProjectile.Edit(), projectile);
    RemoveSpawned(projectile);
}

// Erasing a component that is not in the list does nothing, so a repeated call is harmless.
void GamePlayGroup::RemoveFromUpdate(BaseComponent* component) {
    std::erase(listBaseControl.Edit(), component);
}

// The unit stays in listSpawn and listBaseControl, so its body goes on being updated after it has
// stopped being a target.
void GamePlayGroup::LeaveFight(BaseUnit* unit) {
    std::erase(DamageableOf(unit->unitTeam).Edit(), unit);
    std::erase(UnitsOf(unit->unitTeam).Edit(), unit);
}

GroupEffectSprite* GamePlayGroup::GroupEffectSprite() {
    return SingleGetChild<Varnel::GroupEffectSprite>(true);
}

bool GamePlayGroup::IsAllowClick() const {
    const IGameUI* ui = UI();
    // Without a UI no popup can be open, so a null one does not block clicks.
    return Game()->gameState == GameState::Playing && !(ui && ui->IsShowPopup()) && !isDragging;
}

void GamePlayGroup::AddZoomPos(glm::vec3 pos) {
    queueZoomPos.Edit().push_back(pos);
}

void GamePlayGroup::RemoveZoomPos() {
    // Popping an empty deque is undefined behaviour, hence the test.
    if (!queueZoomPos.empty()) queueZoomPos.Edit().pop_front();
}

int GamePlayGroup::curMileStone(int lane) const {
    return curStage ? curStage->GetCurMilestoneCache(lane) : 0;
}

void GamePlayGroup::CreateStage() {
    constexpr float kDecorateInset = 2.0f;  // world units inside each end of a path segment
    if (curStage) {
        TemplateHelper::Destroy(&curStage->GetGameObject());
        curStage = nullptr;
    }
    const int s = PlayerData()->currentStage;
    const std::vector<Engine::GameObject*>& stages = Template()->listStages;
    // The stage number indexes the templates directly and is not clamped as it is for the camera:
    // with 10 templates only 0 to 9 pass.
    ENGINE_CHECK(s >= 0 && s < static_cast<int>(stages.size()) && stages[s],
                 "GamePlayGroup.CreateStage: currentStage names no template of listStages");
    Engine::GameObject* instance = TemplateHelper::Clone(stages[s], transStage);
    instance->GetTransform().SetPosition(glm::vec3(0.0f));
    // Set before OnInitNewLevel runs, so that anything it calls can already reach the new stage
    // through the group.
    curStage = instance->GetComponent<StageComponent>();
    ENGINE_CHECK(curStage, "GamePlayGroup.CreateStage: a stage template has no StageComponent");
    curStage->OnInitNewLevel();

    if (auto* decorate = Pool::Get<DecorateGroup>()) decorate->CheckThemeStatus();
    SpawnController* spawn = Spawn();
    if (Game()->isHaveArmyDecorate && spawn && curStage->transDecorate) {
        for (const Engine::GameObject* path : curStage->transDecorate->Children()) {
            const auto points = path->Children();
            // A path of n points has n - 1 segments; starting at 1 also lets paths with no point
            // or a single one fall through.
            for (size_t k = 1; k < points.size(); ++k) {
                const glm::vec3 a = points[k - 1]->GetTransform().Position();
                const glm::vec3 b = points[k]->GetTransform().Position();
                // Unit direction of the segment: from (0, 0, 0) to (10, 0, 0) the soldiers get the
                // stretch from x = 2 to x = 8. Neighbouring points must lie apart for it to exist.
                const glm::vec3 d = glm::normalize(b - a);
                spawn->SpawnArmyDecorate(a + kDecorateInset * d, b - kDecorateInset * d);
            }
        }
    }

    const std::vector<CameraData>& cameras = Config()->listCameraData;
    ENGINE_CHECK(!cameras.empty(), "GamePlayGroup.CreateStage: listCameraData is empty");
    // With 5 cameras, stage 7 uses camera 4. The check above matters here too, since an empty list
    // would give clamp an upper bound of -1, below its lower one.
    const int c = std::clamp(s, 0, static_cast<int>(cameras.size()) - 1);
    if (gameTouch) gameTouch->SetConfig(cameras[c]);
}

std::vector<AllyBuildingData> GamePlayGroup::AllyBuilding() const {
    std::vector<AllyBuildingData> list;
    if (!curStage) return list;
    // Reads the stage's own barrack list, not the group's, so the entries follow the stage's order
    // and do not depend on AddAllyBarrack having run.
    for (const AllyBarrack* barrack : curStage->listAllyBarrack) {
        list.emplace_back(0, static_cast<int>(barrack->UnitTypeSpawn));
    }
    return list;
}

// Two levels are at work: the player's level chooses the balance row, and the level argument
// chooses the hit points within it. A missing config or row gives 0.
int GamePlayGroup::GetEnemyBuildingHP(EnemyBuildingType /*buildingType*/, int level) const {
    const Varnel::GameConfig* config = Config();
    const UnitConfig* row = config && config->BalanceConfig
                                ? config->BalanceConfig->GetEnemyBuildingConfig(PlayerData()->level)
                                : nullptr;
    return row ? row->Hitpoint(level, Game()->isDataUpgradeAllyV2) : 0;
}

// Stages under 6 milestones read the first list directly. Longer ones read the second list up to
// index 2 and then grow by a fixed step: if that list ends in 4 and the step is 3, index 5 gives 4
// + 3 * 3 = 13.
int GamePlayGroup::EnemyBuildingLevelOffset(int totalTarget, int targetIndex) const {
    constexpr int kLongStage = 6;
    constexpr int kLongStageListed = 2;  // the last milestone index the second list gives
    const Varnel::EnemyBuildingLevelOffset& offsets = Config()->enemyBuildingOffset;
    const auto at = [](const std::vector<int>& list, int index) {
        ENGINE_CHECK(index >= 0 && index < static_cast<int>(list.size()),
                     "GamePlayGroup.EnemyBuildingLevelOffset: the offset list is too short for "
                     "the stage's milestones");
        return list[index];
    };
    if (totalTarget < kLongStage) return at(offsets.listEnemyBuildingLevelOffset1, targetIndex);
    if (targetIndex <= kLongStageListed) {
        return at(offsets.listEnemyBuildingLevelOffset2, targetIndex);
    }
    return at(offsets.listEnemyBuildingLevelOffset2, kLongStageListed) +
           (targetIndex - kLongStageListed) * offsets.enemyBuildingLevelOffset;
}

void GamePlayGroup::SetCurrentMilestone() {
    if (curStage) curStage->SetCacheCurMilestone();
}

void GamePlayGroup::CheckMilestone(bool isLoadData, int gateIndex) {
    // Comes first because curMileStone below reads the cached value: the event then reports the
    // milestone after the fall, not the one just finished.
    SetCurrentMilestone();
    if (isLoadData) return;
    PlayerSecret* player = PlayerData();
    if (gateIndex >= 1) {
        TrackingEvent::PassGate passGate;
        passGate.m_DataPlayer = player;
        Pool::Get<AnalyticsOutbox>()->Push(passGate);
        // Cleared only after the push, so the record still holds the gate's wave count while the
        // event is handed over; the milestone count below follows the same order.
        player->numberWaveAllyUnitGate = 0;
    }
    if (player->IsLevelComplete()) {
        EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN, EventParam());
        // A win stops here: no milestone event is sent, numberWaveAllyUnit keeps its value and
        // nobody is sent on.
        return;
    }
    TrackingEvent::PassMilestone passMilestone;
    passMilestone.m_DataPlayer = player;
    passMilestone.milestoneIndex = curMileStone(0);
    Pool::Get<AnalyticsOutbox>()->Push(passMilestone);
    player->numberWaveAllyUnit = 0;
    AttackNextMilestone();
}

void GamePlayGroup::AttackNextMilestone() {
    for (BaseUnit* unit : listEnemyUnit) unit->StartScanTarget();
    for (BaseUnit* unit : listAllyUnit) {
        // Soldiers that are not moving are passed over; squads still waiting at their barracks set
        // off through CheckAllyUnitMarching instead.
        if (unit->isMovement) unit->StartMarching();
    }
    CheckAllyUnitMarching();
}

void GamePlayGroup::LoadData(const std::vector<AllyBuildingData>& listAllyBuilding,
                             const std::vector<EnemyBuildingData>& listEnemyBuilding) {
    if (curStage) curStage->LoadData(listAllyBuilding, listEnemyBuilding);
}

BaseUnit* GamePlayGroup::GetUnit(int ID, UnitTeam unitTeam) const {
    const std::vector<BaseUnit*>& units = SoldiersOf(unitTeam);
    const auto it =
        std::ranges::find_if(units, [ID](const BaseUnit* unit) { return unit->ID() == ID; });
    return it == units.end() ? nullptr : *it;
}

void GamePlayGroup::OnUnitDead(BaseDamageable* baseDamage) {
    if (!baseDamage) return;
    const int id = baseDamage->ID();
    const bool isAlly = baseDamage->unitTeam == UnitTeam::Ally;
    // References go first, by ID, whatever kind of object died. Only the opposing soldiers are
    // told, but projectiles of both sides are.
    for (BaseUnit* unit : isAlly ? listEnemyUnit : listAllyUnit) unit->DestroyTarget(id);
    for (BaseProjectile* projectile : listProjectile) projectile->DestroyTarget(id);

    BaseUnit* unit = GetUnit(id, baseDamage->unitTeam);
    // Structures are not in the soldier lists, so their deaths end here and they stay in their
    // damageable list. A second report of the same soldier ends here too, so it is counted once.
    // This relies on a structure never sharing an ID with a living soldier of its team.
    if (!unit) return;
    if (baseDamage->unitTeam == UnitTeam::Enemy) {
        SaturatingIncrement(PlayerData()->numberDeadEnemy);
        LeaveFight(unit);
        // The soldier is offered to every enemy barrack, as nothing here tells which one holds it.
        for (EnemyBarrack* barrack : listEnemyBarrack) barrack->RemoveUnit(unit);
    } else {
        PlayerData()->LogDeadAlly(unit->unitType());
        LeaveFight(unit);
    }
}

BaseDamageable* GamePlayGroup::SeekTargetAttack(UnitTeam team, float agroRange, glm::vec3 curPos,
                                                int lane) {
    // The grid needs the scene's TransformMoves, which an unattached group cannot ask for.
    if (!IsAttached()) return SeekTargetAttackScan(team, agroRange, curPos, lane);
    BaseDamageable* target = GridOf(team).Seek(TargetsOf(team), GetScene().TransformMoves(),
                                               agroRange, curPos, lane, m_ListTargetTemp.Edit());
    if (isCheckTargetIndex) {
        // Both searches write m_ListTargetTemp, so the grid's list is parked in checkKept_ before
        // the scan overwrites it. The comparison covers the order of the kept targets as well as
        // the chosen one.
        checkKept_.swap(m_ListTargetTemp.Edit());
        BaseDamageable* scanned = SeekTargetAttackScan(team, agroRange, curPos, lane);
        ENGINE_CHECK(scanned == target && checkKept_ == m_ListTargetTemp,
                     "GamePlayGroup.SeekTargetAttack: the target grid and the scan disagree");
    }
    return target;
}

BaseDamageable* GamePlayGroup::SeekTargetAttackScan(UnitTeam team, float agroRange,
                                                    glm::vec3 curPos, int lane) {
    std::vector<BaseDamageable*>& kept = m_ListTargetTemp.Edit();
    kept.clear();
    BaseDamageable* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (BaseDamageable* candidate : TargetsOf(team)) {
        const float distance = candidate->GetDistance(curPos);
        // The range is inclusive, and the negated form also rejects a distance that is not a
        // number. With range 5 and usable candidates at 7, 4, 4 and 5, the last three are kept and
        // the first of the two at 4 is returned, because only a strictly smaller distance replaces
        // the nearest.
        if (!(distance <= agroRange) || !candidate->IsTargetable(lane) || !candidate->IsActive()) {
            continue;
        }
        kept.push_back(candidate);
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Side names those being hit, whereas team in SeekTargetAttack names those attacking, so here Ally
// means the ally soldiers themselves.
void GamePlayGroup::SoldiersWithin(UnitTeam side, float radius, glm::vec3 curPos,
                                   std::vector<BaseUnit*>& found) {
    if (!IsAttached()) {
        SoldiersWithinScan(side, radius, curPos, found);
        return;
    }
    SoldierGrid& grid = side == UnitTeam::Ally ? allySoldiers_ : enemySoldiers_;
    grid.Within(SoldiersOf(side), GetScene().TransformMoves(), radius, curPos, found);
    if (isCheckTargetIndex) {
        SoldiersWithinScan(side, radius, curPos, checkSoldiers_);
        ENGINE_CHECK(checkSoldiers_ == found,
                     "GamePlayGroup.SoldiersWithin: the soldier grid and the scan disagree");
    }
}

void GamePlayGroup::SoldiersWithinScan(UnitTeam side, float radius, glm::vec3 curPos,
                                       std::vector<BaseUnit*>& found) {
    found.clear();
    for (BaseUnit* soldier : SoldiersOf(side)) {
        // Unlike the attack search, a soldier exactly at the radius is left out. The grid has to
        // keep the same boundary or the check in SoldiersWithin stops.
        if (soldier->GetDistance(curPos) < radius) found.push_back(soldier);
    }
}

glm::vec3 GamePlayGroup::SeekTargetMarching(int lane) {
    marchCandidates_.clear();
    for (BaseDamageable* candidate : listEnemyDamageable) {
        if (candidate->IsEnemyTargetMarch(lane)) marchCandidates_.push_back(candidate);
    }
    // Sampling needs at least one candidate, so an empty lane answers before it.
    if (marchCandidates_.empty()) return glm::vec3(0.0f);
    return RandomUtils::Sample(marchCandidates_)->AttackPos();
}

// The bonus is added on reading and never saved: a saved level of 12 gives 42 during the booster
// and 12 again afterwards.
int GamePlayGroup::GetUnitLevel(UnitType unitType) const {
    const int saved = PlayerData()->GetLevelUnit(unitType, true);
    return IsBoosterUnitLevel() ? saved + BOOSTER_UNIT_LEVEL : saved;
}

std::string GamePlayGroup::GetStrLevel(int level, bool isNewFormat) const {
    std::string text = isNewFormat ? "Lv: " : "Lv ";
    text += StringHelper::GetNumber(level);
    // The bonus is written beside the number, not added to it, so level should be the saved one; a
    // result of GetUnitLevel would show it twice. The literal has to follow BOOSTER_UNIT_LEVEL.
    if (IsBoosterUnitLevel()) text += "<color=#2AAF0B> +30";
    return text;
}

void GamePlayGroup::CheckBoosterUnitLevel() {
    // Each level is worked out afresh from the saved one, so repeated calls do not pile up the
    // bonus, and a call after the booster ends takes it away.
    for (BaseUnit* unit : listAllyUnit) unit->SetLevelUnit(GetUnitLevel(unit->unitType()));
}

bool GamePlayGroup::IsReadyMarching(int lane) const {
    // A lane without barracks has nothing to hold it back and counts as ready.
    return std::ranges::none_of(listAllyBarrack, [lane](const AllyBarrack* barrack) {
        return barrack->laneAttack == lane && !barrack->IsAllUnitReady();
    });
}

void GamePlayGroup::CheckAllyUnitMarching() {
    constexpr int kArcherUnlockLevel = 1;
    constexpr int kArcherUnlockWave = 2;
    constexpr int kArcherIndex = 1;
    for (const int lane : listLane) {
        if (!IsReadyMarching(lane)) continue;
        PlayerSecret* player = PlayerData();
        // Waves are counted per lane, so two lanes ready in the same call count two.
        player->AddWaveAllyUnit();
        for (AllyBarrack* barrack : listAllyBarrack) {
            if (barrack->laneAttack == lane) barrack->StartMarching();
        }
        // Tested within the loop, after each counted wave, because a later lane could carry the
        // count past 2 before a single test at the end. The exact match keeps later waves from
        // raising the unlock again.
        if (Game()->isUnlockNewUnitLv1 && player->level == kArcherUnlockLevel &&
            player->numberWaveAllyUnitFromStartGame == kArcherUnlockWave) {
            Raise(GameEvents::UnitUnlock{kArcherIndex}, this);
        }
    }
}

void GamePlayGroup::HandleOfflineProgress(int time) {
    PlayerSecret* player = PlayerData();
    for (const int lane : listLane) {
        laneBarrackIndexes_.clear();
        for (const AllyBarrack* barrack : listAllyBarrack) {
            // Lane 0 takes in every barrack. With slots on lanes 0, 1 and 2, lane 1 looks at its
            // own slot only, while lane 0 looks at all three.
            if (lane == 0 || barrack->laneAttack == lane) {
                laneBarrackIndexes_.push_back(barrack->buildingIndex);
            }
        }
        const int highest = player->GetAllyUnitHighestLevelSpawning(laneBarrackIndexes_);
        // Read from the stage's cache, so SetCurrentMilestone must have run since the last change
        // to the structures.
        const int milestone = curMileStone(lane);
        for (BaseDamageable* candidate : listEnemyDamageable) {
            // The list also holds enemy soldiers; the cast skips them. SetOfflineProgress must not
            // add to or remove from this list while it is being walked.
            auto* structure = dynamic_cast<BaseEnemyBuildding*>(candidate);
            if (structure && structure->milestone == milestone && structure->IsSameLane(lane)) {
                structure->SetOfflineProgress(highest, time);
            }
        }
    }
}

bool GamePlayGroup::IsBoosterUnitLevel() const {
    const IdleGroup* idle = Idle();
    // Without an idle group the booster counts as off.
    return idle && idle->isBoosterLevelUnit;
}

// Crosses the sides: an attacking team gets the opposing list. DamageableOf below does not cross
// them, and swapping the two would make soldiers attack their own side.
const std::vector<BaseDamageable*>& GamePlayGroup::TargetsOf(UnitTeam team) const {
    return team == UnitTeam::Ally ? listEnemyDamageable : listAllyDamageable;
}

const std::vector<BaseUnit*>& GamePlayGroup::SoldiersOf(UnitTeam side) const {
    return side == UnitTeam::Ally ? listAllyUnit : listEnemyUnit;
}

GamePlayGroup::Owned<std::vector<BaseDamageable*>>& GamePlayGroup::DamageableOf(UnitTeam side) {
    return side == UnitTeam::Ally ? listAllyDamageable : listEnemyDamageable;
}

GamePlayGroup::Owned<std::vector<BaseUnit*>>& GamePlayGroup::UnitsOf(UnitTeam side) {
    return side == UnitTeam::Ally ? listAllyUnit : listEnemyUnit;
}

// Chosen by the attacking team like TargetsOf, and the two must be called with the same team so
// that a grid is always given the list it indexes.
TargetGrid& GamePlayGroup::GridOf(UnitTeam team) {
    return team == UnitTeam::Ally ? allyTargets_ : enemyTargets_;
}

}  // namespace Varnel
