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
#include "core/read_only.h"
#include "data/player_entries.h"

namespace Engine {
class Camera;
class ParticleEffect;
}  // namespace Engine

namespace Varnel {

class AllyBarrack;
class AllyController;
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
    template <class T>
    using Owned = ReadOnly<T, GamePlayGroup>;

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
    // The lists: everyone reads them, only the operations below change them.
    Owned<std::vector<BaseComponent*>> listSpawn;        // created during the level
    Owned<std::vector<BaseComponent*>> listBaseControl;  // updated each frame
    Owned<std::vector<AllyBarrack*>> listAllyBarrack;    // in slot order
    Owned<std::vector<EnemyBarrack*>> listEnemyBarrack;
    AllyBarrack* allyBarrackSelected = nullptr;               // whose popup is open
    Owned<std::vector<BaseDamageable*>> listAllyDamageable;   // what enemies can hit
    Owned<std::vector<BaseDamageable*>> listEnemyDamageable;  // structures, then enemy soldiers
    Owned<std::vector<BaseUnit*>> listAllyUnit;               // living
    Owned<std::vector<BaseUnit*>> listEnemyUnit;              // living
    Owned<std::vector<BaseProjectile*>> listProjectile;       // in flight
    bool isDragging = false;                                  // the camera is being dragged
    // The purchase lock, while a build or upgrade is processed; only the ally controller
    // changes it.
    ReadOnly<bool, AllyController> isUpgrading;
    Owned<std::vector<int>> listLane;  // lanes of the barrack slots, in order of first appearance
    Owned<std::vector<int>> listUnitHighestLevelSpawning;
    // Structures waiting for their last hit, oldest first.
    Owned<std::deque<glm::vec3>> queueZoomPos;
    Owned<std::vector<BaseDamageable*>> m_ListTargetTemp;  // targets in range of the last search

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
    void AddZoomPos(glm::vec3 pos);    // a structure waits for its last hit: queued last
    void RemoveZoomPos();              // drops the oldest queued zoom position, if any
    int curMileStone(int lane) const;  // of the current stage; 0 without one

    // [SECTION] Joining and leaving the lists
    // Each rule of membership is stated once here. Every list takes its newcomers at the back,
    // and a removal keeps the order of the rest: the target choice depends on that order.

    // A new soldier: updated each frame, spawned, and in the fight.
    void Join(BaseUnit* unit);
    // In the fight, until it falls: a target of its side's enemies and a soldier of its side.
    void JoinFight(BaseUnit* unit);
    // A new projectile: in flight, updated each frame, spawned.
    void AddProjectile(BaseProjectile* projectile);
    // Anything else created during the level (a decorative soldier): updated each frame, spawned.
    void AddSpawned(BaseComponent* component);
    // Updated each frame from now on: one of the stage's battlefield objects, or a spawned one.
    void AddToUpdate(BaseComponent* component);
    // A barrack slot of the stage, in slot order; its lane joins listLane the first time.
    void AddAllyBarrack(AllyBarrack* barrack);
    // A structure of the stage: a target of its side; an enemy barrack also in listEnemyBarrack.
    void AddStructure(BaseDamageable* structure);
    // A soldier's body goes: no longer spawned (its update ends in OnDestroyMe).
    void RemoveSpawned(BaseComponent* component);
    // A projectile is spent: no longer in flight or spawned (its update ends in OnDestroyMe).
    void RemoveProjectile(BaseProjectile* projectile);
    void RemoveFromUpdate(BaseComponent* component);  // destroyed: no longer updated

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
    void LeaveFight(BaseUnit* unit);  // fallen: out of what JoinFight put it in
    bool IsBoosterUnitLevel() const;
    const std::vector<BaseDamageable*>& TargetsOf(UnitTeam team) const;
    TargetGrid& GridOf(UnitTeam team);
    const std::vector<BaseUnit*>& SoldiersOf(UnitTeam side) const;
    // The side's own lists: what its enemies can hit, and its soldiers.
    Owned<std::vector<BaseDamageable*>>& DamageableOf(UnitTeam side);
    Owned<std::vector<BaseUnit*>>& UnitsOf(UnitTeam side);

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
