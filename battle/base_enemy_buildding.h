#pragma once
// An enemy structure at a milestone: gate, castle, tower or enemy barrack. It has hit points and
// a level from the save record, a hit-point display with floating damage numbers, looks that
// change as it is damaged, and may carry immortal soldiers. At 0 hit points it falls at once,
// or, with a last hit, waits with a prompt until the player taps it.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/base_damageable.h"
#include "battle/i_building.h"
#include "core/game_types.h"
#include "engine/application.h"
#include "engine/object_ref.h"

namespace Engine {
class BoxCollider;
class GameObject;
}  // namespace Engine

namespace Varnel {

class BaseUnit;
class EnemyBuidingHitpoint;

class BaseEnemyBuildding : public BaseDamageable, public IBuilding {
public:
    static constexpr float DAMAGE_EFFECT_SECONDS = 1.25f;  // one floating number per window
    static constexpr float DAMAGED_RATIO = 0.6f;           // below it: the damaged look
    static constexpr float DESTROY_EVENT_DELAY = 0.1f;     // seconds
    static constexpr float ZOOM_OUT_DELAY = 2.5f;          // seconds, after the interstitial
    static constexpr std::string_view ADS_POSITION_NAME = "DESTROY_ENEMY_BUILDING";

    int gateIndex = -1;                                   // of a gate or the castle
    std::vector<Engine::GameObject*> m_DestructionState;  // intact, damaged, ..., last hit, ruins
    std::vector<Engine::GameObject*> m_RallyPoints;       // where its soldiers stand
    Engine::GameObject* m_TransCheckPoint = nullptr;
    Engine::BoxCollider* m_AttackCollider = nullptr;  // what attackers aim at
    Engine::BoxCollider* m_ClickCollider = nullptr;   // takes the player's tap
    Engine::GameObject* lastHitPrompt = nullptr;
    Engine::GameObject* m_PsDestroy = nullptr;
    EnemySpawnType m_SpawnType = EnemySpawnType::None;  // One: immortal soldiers when loaded
    EnemyBuildingType structureType = EnemyBuildingType::None;
    UnitType unitSpawnType = UnitType::None;  // the kind it places or trains
    bool m_IsHaveLastHit = false;             // waits for a tap at 0 hit points
    bool m_IsDecorate = false;
    EnemyBuidingHitpoint* m_HitPoitUI = nullptr;
    int m_DestructionStateCount = 0;
    // Its soldiers, a barrack's by rally index; a soldier that died and went back to its pool
    // reads empty, so its next life is never taken for it.
    std::vector<Engine::ComponentRef<BaseUnit>> listUnit;
    std::vector<bool> listSlot;  // per rally index: occupied
    int buildingIndex = 0;       // among the stage's structures; its key in the save record
    int unitCount = 0;           // soldiers added so far
    // Seconds since the last floating number; summed in double, as the idle tick is, so the
    // window is 75 frames of 1/60 s and not 76.
    double m_DamageEffectCounter = 0.0;

    glm::vec3 CheckPos() const;            // world position of the check point
    glm::vec3 AttackPos() const override;  // a random point inside the attack collider
    glm::vec3 LookAtPos() const override;  // world position of the attack collider
    // The battlefield rule, and only while it waits for its last hit.
    bool m_IsAllowTouch() const override;

    // [SECTION] Virtual operations, in this order after those of BaseDamageable
    // Appended, or into its rally slot once the squad has had every index.
    void AddUnit(BaseUnit* baseUnit) override;
    virtual int GoldDestroyReward() const;  // 0
    virtual bool IsFullIndex() const;       // false
    virtual void CheckFullSlot();           // nothing

    void OnResetAll() override;               // intact, no soldiers, display as the game wants
    void OnUpdate(float deltaTime) override;  // the floating damage number of each window
    void HandleMouseDown() override;          // the tap on a waiting structure destroys it
    void SaveData() override;                 // its hit points into the save record
    void UpdateStatus() override;             // display, percent or number text, damaged look
    // The common death, then: already destroyed (loading), destroy again quietly; with a last
    // hit, wait for the tap; otherwise fall at once.
    void OnDead(bool isLoadData) override;

    // Its soldiers die, the ruins show and the save record keeps it destroyed. Unless loading:
    // the oldest zoom is dropped, "GamePlay.DESTROY_MILESTONE" follows 0.1 s later, and the
    // phone vibrates when the player wants it. A tap adds the destroy effect and, except for the
    // castle, a paced interstitial whose close moves the camera on.
    void Destroy(bool isClick, bool isLoadData);
    void CheckSpawnUnit();  // a structure of spawn type One places its immortal soldiers
    // Frees the slot of a soldier of its list; any other soldier is ignored.
    void RemoveUnit(BaseUnit* unit);
    void DestroyAllUnit();  // every soldier of its list that still lives dies
    // Exactly look currentState is on among the first m_DestructionStateCount.
    void SetDestructionState(int currentState);
    // Unless the camera already shows an enemy: to the oldest queued zoom position.
    void CheckZoom();
    Engine::HapticType GetHapticType() const;  // gate medium, castle heavy, any other warning
    // Every hour of time (seconds) takes 4 % of the maximum per level that levelUnit exceeds
    // level + 5, at least 1 and at most all; nothing unless it does exceed it.
    void SetOfflineProgress(int levelUnit, int time);

protected:
    BaseEnemyBuildding() = default;
    BaseEnemyBuildding(const BaseEnemyBuildding&) = default;

private:
    void SetActiveDisplay(bool isActive);
    std::string HitPointText() const;
    void RaiseDestroyMilestone();
    void ShowInterstitial();
};

}  // namespace Varnel
