/*
 * Sets up a level's battlefield, restores both sides from saved records and works out how far each
 * lane has been conquered. Initialising registers and numbers the objects, and collects the lanes
 * and the milestone count that the later progress queries depend on. Loading then walks the
 * structures in the same milestone order as the numbering, so the position of a saved record is
 * what ties it to its structure. Progress is computed from the player's save record and kept in a
 * per-lane cache, which changes only when it is set or refreshed. The remaining methods fill the
 * object lists and prepare the scene for building the walkable mesh.
 */
#include "battle/stage_component.h"

#include <algorithm>

#include "base/ally_barrack.h"
#include "battle/base_enemy_buildding.h"
#include "battle/enemy_gate.h"
#include "battle/fire_effect.h"
#include "battle/game_play_group.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/check.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Varnel {

namespace {

constexpr int kGoldMineStageVersion = 2;

// Looks at direct children only and matches any part of the name, so "BG_" also finds "Old_BG_1";
// the first match in child order wins. A null parent gives null, which lets lookups be chained.
Engine::GameObject* FirstChildNamed(const Engine::GameObject* parent, std::string_view part) {
    if (!parent) return nullptr;
    for (Engine::GameObject* child : parent->Children()) {
        if (child->Name().find(part) != std::string::npos) return child;
    }
    return nullptr;
}

void SwitchOff(Engine::GameObject* object) {
    if (object) object->SetActive(false);
}

}  // namespace

// The lane cache and lane list are emptied first, so nothing from an earlier level survives. Every
// lane restarts at milestone 0 here; real progress enters the cache only through
// SetCacheCurMilestone or SetCurMilestoneCache.
void StageComponent::OnInitNewLevel() {
    GamePlayGroup* gamePlay = GamePlay();
    ENGINE_CHECK(gamePlay, "StageComponent.OnInitNewLevel: the battlefield group is not in Pool");
    m_DictCurMilestone.clear();
    m_ListLane.clear();
    for (BaseComponent* component : m_ListBaseComp) gamePlay->AddToUpdate(component);

    // The loop below reads one offset per slot by index; surplus offsets are ignored.
    ENGINE_CHECK(m_ListRallyPosX.size() >= listAllyBarrack.size(),
                 "StageComponent: m_ListRallyPosX needs an entry per barrack slot");
    for (size_t i = 0; i < listAllyBarrack.size(); ++i) {
        AllyBarrack* barrack = listAllyBarrack[i];
        barrack->buildingIndex = static_cast<int>(i);
        gamePlay->AddAllyBarrack(barrack);
        barrack->SetRallyPos(m_ListRallyPosX[i]);
    }

    m_TotalMilestone = static_cast<int>(listMilestone.size());
    // Not reset between milestones: with 3 structures in the first and 2 in the second, they get 0
    // to 2 and 3 to 4.
    int index = 0;
    for (const Milestone& milestone : listMilestone) {
        for (BaseEnemyBuildding* structure : milestone.listStructure) {
            gamePlay->AddStructure(structure);
            structure->buildingIndex = index++;
            // emplace succeeds only the first time a lane is seen, so m_ListLane holds each lane
            // once.
            if (m_DictCurMilestone.emplace(structure->laneAttack, 0).second) {
                m_ListLane.push_back(structure->laneAttack);
            }
        }
    }

    // Runs last so that each OnInit finds all slots and structures already registered and
    // numbered.
    for (BaseComponent* component : m_ListBaseComp) component->OnInit();
    const Varnel::Game* game = Game();
    SetObjectActive(m_GoldMineObj,
                    game->isHaveGoldMine && game->goldMineVersion == kGoldMineStageVersion);
}

void StageComponent::LoadData(const std::vector<AllyBuildingData>& listAllyBuilding,
                              const std::vector<EnemyBuildingData>& listEnemyBuilding) {
    AllyLoadData(listAllyBuilding);
    EnemyLoadData(listEnemyBuilding);
}

void StageComponent::AllyLoadData(const std::vector<AllyBuildingData>& listAlly) {
    // Fewer records than slots are accepted; the slots beyond them are left as they are.
    ENGINE_CHECK(listAlly.size() <= listAllyBarrack.size(),
                 "StageComponent.AllyLoadData: more saved slots than the stage has");
    for (size_t i = 0; i < listAlly.size(); ++i) {
        const auto kind = static_cast<UnitType>(listAlly[i].unitType);
        listAllyBarrack[i]->LoadData(listAlly[i].level,
                                     kind == UnitType::None ? UnitType::Infantry : kind);
    }
}

void StageComponent::EnemyLoadData(const std::vector<EnemyBuildingData>& listEnemy) {
    PlayerSecret* player = PlayerData();
    GamePlayGroup* gamePlay = GamePlay();
    const int total = static_cast<int>(listMilestone.size());
    const int highest = player->GetAllyUnitHighestLevel();
    // Advances once per structure across all milestones. Adding or reordering structures in
    // listMilestone therefore shifts which saved record each one receives.
    int record = 0;
    for (int t = 0; t < total; ++t) {
        for (BaseEnemyBuildding* structure : listMilestone[t].listStructure) {
            ENGINE_CHECK(record < static_cast<int>(listEnemy.size()) &&
                             record < static_cast<int>(player->listEnemyBuilding.size()),
                         "StageComponent.EnemyLoadData: the save has no record for a structure");
            // A record saved without a level is repaired in place, so it is read from there.
            const bool isRepair = listEnemy[record].level == 0;
            if (isRepair) {
                // The level is written before the hit points because those are computed from it.
                // With a highest ally level of 10 and an offset of 2, the record gets level 12 and
                // then the hit points of a level 12 structure.
                player->UpdateEnemyBuildingLevel(
                    record, highest + gamePlay->EnemyBuildingLevelOffset(total, t));
                const EnemyBuildingData& updated = player->listEnemyBuilding[record];
                if (updated.IsAlive() && !updated.isDestroyed) {
                    player->UpdateEnemyBuildingHP(
                        record,
                        gamePlay->GetEnemyBuildingHP(structure->structureType, updated.level));
                }
            }
            const EnemyBuildingData& e =
                isRepair ? player->listEnemyBuilding[record] : listEnemy[record];
            // The maximum is derived from the level in use, so a repaired record must be read
            // after its update.
            const int maximum = gamePlay->GetEnemyBuildingHP(structure->structureType, e.level);
            structure->BuildingLoadData(e.milestone, e.level, e.curHP, maximum, e.isDestroyed);
            structure->CheckSpawnUnit();
            ++record;
        }
    }
}

int StageComponent::GetCurMilestoneCache(int lane) const {
    const auto it = m_DictCurMilestone.find(lane);
    return it == m_DictCurMilestone.end() ? 0 : it->second;
}

void StageComponent::SetCurMilestoneCache(int lane, int milestone) {
    m_DictCurMilestone[lane] = milestone;
}

void StageComponent::SetCacheCurMilestone() {
    for (const int lane : m_ListLane) m_DictCurMilestone[lane] = GetCurMilestoneWithLane(lane);
}

// Counts up from 0 and stops at the first unconquered milestone, even if later ones are cleared.
// With 3 milestones, 0 and 1 cleared gives 2; all cleared gives 3, one past the last valid index
// of listMilestone. Before OnInitNewLevel has set m_TotalMilestone the result is 0.
int StageComponent::GetCurMilestoneWithLane(int lane) const {
    int milestone = 0;
    while (milestone < m_TotalMilestone && IsReachCurMilestone(milestone, lane)) ++milestone;
    return milestone;
}

// A milestone without any record for the lane counts as reached, so lanes may skip milestones.
// Lane 0 is compared like any other number here, unlike in GetListIndexBarrack.
bool StageComponent::IsReachCurMilestone(int milestone, int lane) const {
    return std::ranges::none_of(PlayerData()->listEnemyBuilding, [&](const EnemyBuildingData& e) {
        return e.milestone == milestone && e.lane == lane && (e.IsAlive() || !e.isDestroyed);
    });
}

// Returns the numbers given out by OnInitNewLevel, so that must have run first.
std::vector<int> StageComponent::GetListIndexBarrack(int lane) const {
    std::vector<int> indexes;
    for (const AllyBarrack* barrack : listAllyBarrack) {
        if (lane == 0 || barrack->laneAttack == lane) indexes.push_back(barrack->buildingIndex);
    }
    return indexes;
}

void StageComponent::SetActiveFireEffect(bool isActive) {
    for (FireEffect* torch : m_ListFireEffect) {
        if (torch) torch->SetActive(isActive);
    }
}

void StageComponent::GetBaseComp() {
    m_ListBaseComp.clear();
    if (m_BaseControl) m_BaseControl->GetComponentsInChildren(m_ListBaseComp, true);
    // Left in the list, the stage would be registered and initialised by its own OnInitNewLevel.
    std::erase(m_ListBaseComp, this);  // the stage may be its own base control
}

void StageComponent::GetFireEffect() {
    m_ListFireEffect.clear();
    if (m_BaseControl) m_BaseControl->GetComponentsInChildren(m_ListFireEffect, true);
}

// The order found here becomes the slot order, which also selects the saved record and the
// m_ListRallyPosX entry; moving barracks in the tree changes both.
void StageComponent::SetStageComponentParams() {
    listAllyBarrack.clear();
    GetGameObject().GetComponentsInChildren(listAllyBarrack, true);
}

// Parts that are not found are skipped silently; the logged child names show what there was to
// match.
void StageComponent::PrepareWalkableSurface() {
    const Engine::GameObject& root = GetGameObject();
    for (const Engine::GameObject* child : root.Children()) Engine::Debug::Log(child->Name());
    SwitchOff(FirstChildNamed(&root, "BG_"));
    SwitchOff(FirstChildNamed(&root, "Player_Camp"));
    if (Engine::GameObject* castle = FirstChildNamed(&root, "Castle")) {
        SwitchOff(FirstChildNamed(castle, "GuardPost"));
        if (Engine::GameObject* milestones = FirstChildNamed(castle, "Milestones")) {
            std::vector<EnemyGate*> gates;
            milestones->GetComponentsInChildren(gates, true);
            for (EnemyGate* gate : gates) {
                // Only a gate's first child is treated as its door, so child order matters; a gate
                // without children is passed over.
                const auto doors = gate->GetGameObject().Children();
                if (!doors.empty()) doors.front()->SetActive(false);
            }
        }
    }
    if (Engine::GameObject* surface = FirstChildNamed(&root, WALKABLE_SURFACE_MARK)) {
        surface->SetActive(true);
    }
}

}  // namespace Varnel
