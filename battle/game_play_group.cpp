#include "battle/game_play_group.h"

#include <algorithm>

#include "base/ally_barrack.h"
#include "base/idle_group.h"
#include "battle/base_damageable.h"
#include "battle/base_enemy_buildding.h"
#include "battle/base_projectile.h"
#include "battle/base_unit.h"
#include "battle/enemy_barrack.h"
#include "battle/group_effect_sprite.h"
#include "battle/stage_component.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "core/random_utils.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/check.h"
#include "engine/scene.h"
#include "ui/ui_group.h"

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

GroupEffectSprite* GamePlayGroup::GroupEffectSprite() {
    return SingleGetChild<Varnel::GroupEffectSprite>(true);
}

bool GamePlayGroup::IsAllowClick() const {
    const UIGroup* ui = UI();
    return Game()->gameState == GameState::Playing && !(ui && ui->isShowPopup) && !isDragging;
}

void GamePlayGroup::RemoveZoomPos() {
    if (!queueZoomPos.empty()) queueZoomPos.pop_front();
}

int GamePlayGroup::curMileStone(int lane) const {
    return curStage ? curStage->GetCurMilestoneCache(lane) : 0;
}

BaseUnit* GamePlayGroup::GetUnit(int ID, UnitTeam unitTeam) const {
    const std::vector<BaseUnit*>& units = unitTeam == UnitTeam::Ally ? listAllyUnit : listEnemyUnit;
    const auto it =
        std::ranges::find_if(units, [ID](const BaseUnit* unit) { return unit->ID() == ID; });
    return it == units.end() ? nullptr : *it;
}

void GamePlayGroup::OnUnitDead(BaseDamageable* baseDamage) {
    if (!baseDamage) return;
    const int id = baseDamage->ID();
    const bool isAlly = baseDamage->unitTeam == UnitTeam::Ally;
    for (BaseUnit* unit : isAlly ? listEnemyUnit : listAllyUnit) unit->DestroyTarget(id);
    for (BaseProjectile* projectile : listProjectile) projectile->DestroyTarget(id);

    BaseUnit* unit = GetUnit(id, baseDamage->unitTeam);
    if (!unit) return;
    if (baseDamage->unitTeam == UnitTeam::Enemy) {
        ++PlayerData()->numberDeadEnemy;
        std::erase(listEnemyDamageable, unit);
        std::erase(listEnemyUnit, unit);
        for (EnemyBarrack* barrack : listEnemyBarrack) barrack->RemoveUnit(unit);
    } else {
        PlayerData()->LogDeadAlly(unit->unitType());
        std::erase(listAllyDamageable, unit);
        std::erase(listAllyUnit, unit);
    }
}

BaseDamageable* GamePlayGroup::SeekTargetAttack(UnitTeam team, float agroRange, glm::vec3 curPos,
                                                int lane) {
    if (!IsAttached()) return SeekTargetAttackScan(team, agroRange, curPos, lane);
    BaseDamageable* target = GridOf(team).Seek(TargetsOf(team), GetScene().TransformMoves(),
                                               agroRange, curPos, lane, m_ListTargetTemp);
    if (isCheckTargetIndex) {
        checkKept_.swap(m_ListTargetTemp);
        BaseDamageable* scanned = SeekTargetAttackScan(team, agroRange, curPos, lane);
        ENGINE_CHECK(scanned == target && checkKept_ == m_ListTargetTemp,
                     "GamePlayGroup.SeekTargetAttack: the target grid and the scan disagree");
    }
    return target;
}

BaseDamageable* GamePlayGroup::SeekTargetAttackScan(UnitTeam team, float agroRange,
                                                    glm::vec3 curPos, int lane) {
    m_ListTargetTemp.clear();
    BaseDamageable* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (BaseDamageable* candidate : TargetsOf(team)) {
        const float distance = candidate->GetDistance(curPos);
        if (!(distance <= agroRange) || !candidate->IsTargetable(lane) || !candidate->IsActive()) {
            continue;
        }
        m_ListTargetTemp.push_back(candidate);
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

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
        if (soldier->GetDistance(curPos) < radius) found.push_back(soldier);
    }
}

glm::vec3 GamePlayGroup::SeekTargetMarching(int lane) {
    marchCandidates_.clear();
    for (BaseDamageable* candidate : listEnemyDamageable) {
        if (candidate->IsEnemyTargetMarch(lane)) marchCandidates_.push_back(candidate);
    }
    if (marchCandidates_.empty()) return glm::vec3(0.0f);
    return RandomUtils::Sample(marchCandidates_)->AttackPos();
}

int GamePlayGroup::GetUnitLevel(UnitType unitType) const {
    const int saved = PlayerData()->GetLevelUnit(unitType, true);
    return IsBoosterUnitLevel() ? saved + BOOSTER_UNIT_LEVEL : saved;
}

std::string GamePlayGroup::GetStrLevel(int level, bool isNewFormat) const {
    std::string text = isNewFormat ? "Lv: " : "Lv ";
    text += StringHelper::GetNumber(level);
    if (IsBoosterUnitLevel()) text += "<color=#2AAF0B> +30";
    return text;
}

void GamePlayGroup::CheckBoosterUnitLevel() {
    for (BaseUnit* unit : listAllyUnit) unit->SetLevelUnit(GetUnitLevel(unit->unitType()));
}

bool GamePlayGroup::IsReadyMarching(int lane) const {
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
        player->AddWaveAllyUnit();
        for (AllyBarrack* barrack : listAllyBarrack) {
            if (barrack->laneAttack == lane) barrack->StartMarching();
        }
        if (Game()->isUnlockNewUnitLv1 && player->level == kArcherUnlockLevel &&
            player->numberWaveAllyUnitFromStartGame == kArcherUnlockWave) {
            EventController::RaiseEvent(EventList::GamePlay::UNIT_UNLOCK,
                                        EventParam(this, kArcherIndex));
        }
    }
}

void GamePlayGroup::HandleOfflineProgress(int time) {
    PlayerSecret* player = PlayerData();
    for (const int lane : listLane) {
        laneBarrackIndexes_.clear();
        for (const AllyBarrack* barrack : listAllyBarrack) {
            if (lane == 0 || barrack->laneAttack == lane) {
                laneBarrackIndexes_.push_back(barrack->buildingIndex);
            }
        }
        const int highest = player->GetAllyUnitHighestLevelSpawning(laneBarrackIndexes_);
        const int milestone = curMileStone(lane);
        for (BaseDamageable* candidate : listEnemyDamageable) {
            auto* structure = dynamic_cast<BaseEnemyBuildding*>(candidate);
            if (structure && structure->milestone == milestone && structure->IsSameLane(lane)) {
                structure->SetOfflineProgress(highest, time);
            }
        }
    }
}

bool GamePlayGroup::IsBoosterUnitLevel() const {
    const IdleGroup* idle = Idle();
    return idle && idle->isBoosterLevelUnit;
}

std::vector<BaseDamageable*>& GamePlayGroup::TargetsOf(UnitTeam team) {
    return team == UnitTeam::Ally ? listEnemyDamageable : listAllyDamageable;
}

std::vector<BaseUnit*>& GamePlayGroup::SoldiersOf(UnitTeam side) {
    return side == UnitTeam::Ally ? listAllyUnit : listEnemyUnit;
}

TargetGrid& GamePlayGroup::GridOf(UnitTeam team) {
    return team == UnitTeam::Ally ? allyTargets_ : enemyTargets_;
}

}  // namespace Varnel
