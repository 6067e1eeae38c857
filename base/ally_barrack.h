#pragma once
// One barrack slot of the player's base. Empty at level 0, it is built and upgraded over time
// (the ally controller takes the gold first), then trains one squad of its unit kind at a time:
// a soldier every trainTime seconds until the squad is full. The waiting squad marches when the
// battlefield group sends its lane off.
//
// States: empty slot (level 0), building or upgrading (isUpgrading), training (a squad short of
// squadSize), squad waiting (full). The timer runs only while building or training.

#include <map>
#include <vector>

#include "base/base_ally_building.h"
#include "battle/i_building.h"
#include "core/game_types.h"
#include "engine/object_ref.h"

namespace Engine {
class Image;
class ParticleEffect;
}  // namespace Engine

namespace Varnel {

class BaseUnit;
class UnitBarrackStages;
struct BarrackConfig;

class AllyBarrack : public BaseAllyBuilding, public IBuilding {
public:
    static constexpr glm::vec3 PROGRESS_FACING{50.0f, -145.0f, 0.0f};  // Euler degrees, world
    static constexpr glm::vec3 ICON_FACING{0.0f, 270.0f, 0.0f};
    static constexpr glm::vec3 BUILD_SLOT_FACING{0.0f, -225.0f, 0.0f};
    static constexpr float PROGRESS_SIDE = 5.0f;  // along the barrack's right, away from the camp
    static constexpr float PROGRESS_UP = 5.0f;
    static constexpr float UNMIRRORED_YAW = 315.0f;  // degrees: the sign reads right at this yaw
    static constexpr float YAW_TOLERANCE = 0.01f;    // degrees
    static constexpr int RALLY_SPREAD_VERSION = 7;  // balance version whose rallies follow the slot

    // Where the rally group stands, local to the barrack.
    static constexpr glm::vec3 RallyGroupPosition(float inputPosX, bool isSpread) {
        return isSpread ? glm::vec3{inputPosX, 0.1f, 11.25f} : glm::vec3{0.0f, 0.1f, 11.0f};
    }

    Engine::GameObject* m_TransProgress = nullptr;  // holder of both bars
    Engine::GameObject* m_TransIcon = nullptr;
    Engine::GameObject* m_TransRallyGroup = nullptr;  // its rotation faces the waiting squad
    Engine::GameObject* m_UpgradeProgressObj = nullptr;
    Engine::GameObject* m_TrainingProgressObj = nullptr;
    Engine::GameObject* m_BuildingObj = nullptr;  // scaffold while building or upgrading
    Engine::GameObject* m_BuildSlot = nullptr;    // the empty slot; first of m_ListStage
    Engine::GameObject* m_ObjectType = nullptr;   // unit-kind sign
    Engine::Image* m_ImgProgressUpgrade = nullptr;
    Engine::Image* m_ImgProgressTrain = nullptr;
    Engine::ParticleEffect* m_PsBuilding = nullptr;
    std::vector<Engine::GameObject*> m_TransRallyPoints;  // one per place in the squad
    UnitType UnitTypeSpawn = UnitType::Infantry;          // the template's is the slot's default
    std::vector<UnitBarrackStages*> listBarrackStages;    // one per unit kind
    int laneAttack = 0;
    Engine::GameObject* spawnPoint = nullptr;
    UnitType m_OriginUnitType = UnitType::None;
    int level = 0;  // 0: an empty slot
    int squadSize = 0;
    int nextSquadSize = 0;
    int upgradeCost = 0;    // gold for the next step; the build at level 0
    int buildingIndex = 0;  // the slot's index in the stage and the save record
    const BarrackConfig* barrackConfig = nullptr;
    float upgradeTime = 0.0f;  // seconds of the next step
    float trainTime = 0.0f;    // seconds per soldier
    bool m_IsInit = false;
    int m_MaxLevel = 0;
    int m_TotalUnit = 0;  // trained for the current squad
    float m_RatioProgress = 0.0f;
    double m_TimeCounter = 0.0;  // seconds, summed in double as the idle tick
    bool isUpgrading = false;
    std::vector<Engine::GameObject*> m_ListStage;  // the build slot, then the kind's stages
    // The waiting squad. A soldier that died and went back to its pool reads empty, so it is
    // never sent marching nor killed in its next life.
    std::vector<Engine::ComponentRef<BaseUnit>> m_ListUnit;

    // listBarrackStages by kind, built on first use; a second entry of a kind is logged and
    // ignored.
    const std::map<UnitType, UnitBarrackStages*>& DictBarrackStages();
    bool IsFull() const { return m_TotalUnit >= squadSize; }
    bool IsMaxLevel() const { return level >= m_MaxLevel; }
    bool m_IsAllowTouch() const override;  // the building's rule, and not while upgrading

    // The base's zoom; then "GamePlay.BARRACK_SELECTED" for a built barrack, or
    // "GamePlay.BUILD_SLOT_SELECTED" and the open_pu_build_barrack analytics event (through
    // the outbox) for a slot.
    void HandleMouseUp() override;
    // Every level: the building's set-up, and the slot's default kind back. The first time
    // also faces the bars, icon and slot and puts the bars beside the barrack.
    void OnInit() override;
    // Timers, sizes, costs and the table cleared, the squad list emptied (its soldiers are not
    // touched), the bars hidden; level, kind and index stay.
    void OnResetAll() override;
    void OnUpdate(float deltaTime) override;  // the running build or training timer

    // The rally group at (inputPosX, 0.1, 11.25) with balance version 7, else at (0, 0.1, 11).
    void SetRallyPos(float inputPosX);
    void LoadData(int level, UnitType unitType);  // the saved level and kind
    void SetupConfig(UnitType unitType);          // kind, tables, values of the level, bars
    // The kind's table and stage objects; the other kinds' stages hidden. A kind without a
    // table or stages is logged, and the slot shows only its build slot.
    void SetBarrackTypes(UnitType unitType);
    void UpdateInfo();  // the values of the level, timers to 0, its stage shown
    // The stage object of the level shown; the sign mirrored unless the yaw is 315 degrees.
    void SetStage();
    // 0 for an empty slot; with new body stages 1 (levels 1-3), 2 (4-5), 3 (6 and above);
    // otherwise the last of count objects.
    int GetStage(int level, int count) const;
    // The training bar while a built barrack trains and isUprading is off; the upgrade bar and
    // scaffold exactly while isUprading.
    void SetActiveProgress(bool isUprading);
    void SetProgress(Engine::Image* imgProgress, float totalTime);  // elapsed over total
    // A build or upgrade: the saved level rises now, the step keeps the values of the level
    // it starts from until it is done. Nothing at the highest level or without a save entry.
    void StartUpgrade();
    void UpgradeDone();  // the new level's values and stage; training goes on
    // One soldier of the kind to its rally point, through "GamePlay.SPAWN_UNIT".
    void SpawnUnit();
    void AddUnit(BaseUnit* baseUnit) override;  // joins the waiting squad
    // An empty slot is ready; a short squad is not; a full one when none of its soldiers
    // present is still on the move.
    bool IsAllUnitReady() const;
    void StartMarching();  // the squad marches; the next one starts training
    // The new kind saved and set up; the waiting squad is killed and training starts anew.
    void OnChangeUnitSpawn(UnitType unitType);

private:
    void ShowOnlyStage(int stage);
};

}  // namespace Varnel
