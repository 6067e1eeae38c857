#pragma once
// The container of the battle: the scene parents of its objects, the current stage and the
// lists through which battle objects find each other. It answers the soldiers' target searches,
// books deaths and gives the player's effective unit level. One per scene, in Pool as GamePlay.

#include <deque>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/target_grid.h"
#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"
#include "data/player_entries.h"

namespace Engine {
class Camera;
class ParticleEffect;
}  // namespace Engine

namespace Varnel {

class AllyBarrack;
class BaseComponent;
class BaseDamageable;
class BaseProjectile;
class BaseUnit;
class EnemyBarrack;
class GameTouch;
class GroupEffectSprite;
class StageComponent;

class GamePlayGroup : public GameBehaviour, public IGroup {
public:
    static constexpr int BOOSTER_UNIT_LEVEL = 30;

    Engine::Camera* mainCamera = nullptr;
    Engine::GameObject* TranMainCam = nullptr;
    Engine::GameObject* transStage = nullptr;  // parent of the stage instance
    Engine::GameObject* groupAllyUnit = nullptr;
    Engine::GameObject* groupEnemyUnit = nullptr;
    Engine::GameObject* groupProjectile = nullptr;
    Engine::GameObject* groupEffect = nullptr;
    Varnel::GameTouch* gameTouch = nullptr;
    Engine::ParticleEffect* psIntro = nullptr;
    StageComponent* curStage = nullptr;
    std::vector<BaseComponent*> listSpawn;        // created during the level
    std::vector<BaseComponent*> listBaseControl;  // updated each frame
    std::vector<AllyBarrack*> listAllyBarrack;    // in slot order
    std::vector<EnemyBarrack*> listEnemyBarrack;
    AllyBarrack* allyBarrackSelected = nullptr;        // whose popup is open
    std::vector<BaseDamageable*> listAllyDamageable;   // what enemies can hit
    std::vector<BaseDamageable*> listEnemyDamageable;  // structures, then enemy soldiers
    std::vector<BaseUnit*> listAllyUnit;               // living
    std::vector<BaseUnit*> listEnemyUnit;              // living
    std::vector<BaseProjectile*> listProjectile;       // in flight
    bool isDragging = false;                           // the camera is being dragged
    bool isUpgrading = false;   // a build or upgrade request is being processed
    std::vector<int> listLane;  // lanes of the barrack slots, in order of first appearance
    std::vector<int> listUnitHighestLevelSpawning;
    std::deque<glm::vec3> queueZoomPos;  // structures waiting for their last hit, oldest first
    std::vector<BaseDamageable*> m_ListTargetTemp;  // the targets in range of the last search

    // Runs the scan beside the grids on every attack search and area hit and stops on any
    // difference.
    bool isCheckTargetIndex = false;

    void LocateGroup() override;  // registers the group in Pool
    // Empties the battle for a level start: what was spawned goes back to its pools (over a
    // copy of the list), every list and the zoom queue empty, the coins on the ground go, and
    // the camera is locked. The stage's own objects leave with the stage instance.
    void ResetAll();

    // The coins' group among the children, inactive ones included; looked up on the first call.
    Varnel::GroupEffectSprite* GroupEffectSprite();

    // The level is played, no popup is shown and the camera is not dragged.
    bool IsAllowClick() const;
    bool isWaitZoom() const { return !queueZoomPos.empty(); }
    void RemoveZoomPos();              // drops the oldest queued zoom position, if any
    int curMileStone(int lane) const;  // of the current stage; 0 without one

    // [SECTION] The stage and its milestones
    // A new instance of the save record's stage under transStage at the origin, initialised,
    // with its look of day or night, decorative soldiers 2 units inside each path segment (when
    // the game has them) and its camera frame (the last one for a stage beyond the list).
    void CreateStage();
    std::vector<AllyBuildingData> AllyBuilding() const;  // per slot: level 0 and its kind
    // Hit points of an enemy structure of that level; every kind has the same.
    int GetEnemyBuildingHP(EnemyBuildingType buildingType, int level) const;
    // The level offset of milestone targetIndex in a stage of totalTarget milestones.
    int EnemyBuildingLevelOffset(int totalTarget, int targetIndex) const;
    void SetCurrentMilestone();  // the current stage recomputes every lane's milestone
    // A structure fell (or, with isLoadData, only the milestones are recomputed): a gate from 1
    // on is counted, the fall of the last milestone wins, anything else sends both sides on.
    void CheckMilestone(bool isLoadData, int gateIndex);
    // Enemies look for targets again, marching allies march on, complete lanes set off.
    void AttackNextMilestone();
    void LoadData(const std::vector<AllyBuildingData>& listAllyBuilding,
                  const std::vector<EnemyBuildingData>& listEnemyBuilding);

    // The first living soldier of the team's list (Ally, else the enemy list) with that ID.
    BaseUnit* GetUnit(int ID, UnitTeam unitTeam) const;
    // A death: attackers and projectiles drop it; a soldier leaves its lists and is counted.
    void OnUnitDead(BaseDamageable* baseDamage);

    // The nearest object the team may attack within agroRange of curPos for the lane; ties go
    // to the earlier in the list; none when nothing qualifies. Served by the grid.
    BaseDamageable* SeekTargetAttack(UnitTeam team, float agroRange, glm::vec3 curPos, int lane);
    // The same answer by a scan over the whole list: the reference of the grid.
    BaseDamageable* SeekTargetAttackScan(UnitTeam team, float agroRange, glm::vec3 curPos,
                                         int lane);
    // The soldiers of the side's list strictly within radius of curPos, alive or not, in list
    // order: where an area hit lands. Served by a grid like the search.
    void SoldiersWithin(UnitTeam side, float radius, glm::vec3 curPos,
                        std::vector<BaseUnit*>& found);
    // The same by a scan over the list: the reference of the grid.
    void SoldiersWithinScan(UnitTeam side, float radius, glm::vec3 curPos,
                            std::vector<BaseUnit*>& found);
    // The attack point of a random march target of the lane; (0, 0, 0) when there is none.
    glm::vec3 SeekTargetMarching(int lane);

    // The saved level of the kind, plus 30 while the unit-level booster runs.
    int GetUnitLevel(UnitType unitType) const;
    // "Lv " (or "Lv: ") and the number, with the booster's "+30" while it runs.
    std::string GetStrLevel(int level, bool isNewFormat) const;
    void CheckBoosterUnitLevel();  // every ally soldier takes its effective level again

    // No barrack slot of the lane holds it back: each is empty or has its full squad waiting.
    bool IsReadyMarching(int lane) const;
    // Every ready lane, in order, counts a wave and sends each of its slots' squads off; the
    // second wave of level 1 unlocks the archer when that test group is on.
    void CheckAllyUnitMarching();
    // Offline damage for time seconds: per lane, every structure of its current milestone by
    // the highest unit level its built slots train. A structure of lane 0 is hit for each lane.
    void HandleOfflineProgress(int time);

private:
    bool IsBoosterUnitLevel() const;
    std::vector<BaseDamageable*>& TargetsOf(UnitTeam team);
    TargetGrid& GridOf(UnitTeam team);
    std::vector<BaseUnit*>& SoldiersOf(UnitTeam side);

    TargetGrid allyTargets_;     // over listEnemyDamageable
    TargetGrid enemyTargets_;    // over listAllyDamageable
    SoldierGrid allySoldiers_;   // over listAllyUnit
    SoldierGrid enemySoldiers_;  // over listEnemyUnit
    std::vector<BaseDamageable*> marchCandidates_;
    std::vector<BaseDamageable*> checkKept_;
    std::vector<BaseUnit*> checkSoldiers_;
    std::vector<int> laneBarrackIndexes_;
};

}  // namespace Varnel
