#pragma once
// The owner of a level's life: it starts a level at scene start and on "GamePlay.NEW_GAME",
// builds the stage and a new stage's save state, starts play, updates every battlefield object
// while the level runs, ends the level when its last milestone falls, unlocks unit kinds,
// chooses the next stage, and turns deaths and tapped coins into gold.

#include <string_view>
#include <vector>

#include "core/ab_config_target.h"
#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_types.h"
#include "engine/object_handle.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace Varnel {

class BaseComponent;
class BaseDamageable;
class BaseEnemyBuildding;
class CoinDrop;

class GameController : public GameBehaviour,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IEventUpdate,
                       public IABConfigTarget {
public:
    static constexpr float INTRO_SECONDS = 2.0f;
    static constexpr float WIN_UI_DELAY = 3.5f;
    static constexpr float SAVE_AFTER_OFFLINE_CHECK = 1.0f;
    static constexpr float GATE_COIN_DELAY = 4.0f;  // after "GamePlay.DESTROY_MILESTONE"
    static constexpr float DEATH_COIN_DELAY = 0.3f;
    static constexpr float COIN_LABEL_STEP = 0.1f;  // seconds between the labels of a group
    static constexpr float ALLY_COIN_FONT_SIZE = 17.5f;
    static constexpr float GROUND_COIN_FONT_SIZE = 22.0f;
    static constexpr int PROGRESS_EFFECT_EVERY = 8;  // the effect flies after more deaths

    bool m_IsCheckWelcomeBack = false;  // the offline check ran in this run of the program
    std::vector<UnitType> UnlockUnits{kUnitUnlockOrder.begin(), kUnitUnlockOrder.end()};
    std::vector<BaseComponent*> m_ListBaseCompUpdate;  // this frame's snapshot of listBaseControl

    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    // Master volume 0, the coin rules of the settings, and the save controller's offline hooks:
    // the idle rates, and the camera out with the offline-gold popup on a grant.
    void BehaviourAwake() override;
    void BehaviourStart() override;  // raises "GamePlay.NEW_GAME"
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    // The decoration every frame; while Playing the idle gold and every battlefield object.
    void BehaviourUpdate(float deltaTime) override;

    // The A/B versions of the game record into the settings' active variants, in fixed order.
    void SetABConfig() override;
    // A level begins; a start sequence still running is abandoned first.
    void OnNewGame();
    void OnGameStart();  // the last step of the start sequence: play begins
    void OnGameOver();   // the level is won
    void UnlockUnit();   // the kinds a won level unlocks, by the rules of the unlock version
    // UnlockUnits[0..index] become unlocked; index clamped into the list.
    void UnlockUnit(int index);
    // The stage of the save record's level; a level below 1 counts as 1.
    int GetCurrentStage() const;
    void PushPlayLevelEvent();  // the level-start analytics
    // A pending zoom is shown; the offline earnings are checked once per run.
    void CheckOfflineIdle();
    void AddGold(int gold, std::string_view source);  // into the save record
    void CollectCoinOnGround(CoinDrop& coin);         // the coin and its neighbours pay
    // CheckCoinDropDeadTarget after delay seconds, unless the object is gone or recycled.
    void StartCoinDrop(BaseDamageable& deadTarget, float delay);
    // Gold for a dead ally, coins on the ground for a dead enemy, when the drop rules allow.
    void CheckCoinDropDeadTarget(BaseDamageable& deadTarget);
    // Records the level and shows the rating popup when the rules allow (levels 3, 6, 9, once
    // each, until the player answered).
    void CheckShowRating();
    void TestEvent();  // shows the unlock popup; a developer aid

    bool IsSpawningLevel() const;  // a start sequence is under way

private:
    Engine::Routine IESpawnLevel();
    Engine::Routine IECoinDrop(Engine::ComponentRef<BaseDamageable> deadTarget, float delay);
    void BuildNewStageData(int milestoneCount);
    void OnUnitDead(BaseDamageable& dead, bool isLoadData);
    void CountProgressReward(const BaseDamageable& dead);
    void OnUpgradeIdleGold(int goldRequired, int idleGold);
    void OnDestroyMilestone(BaseEnemyBuildding& structure);
    void SetOfflineIdleHooks();
    void OnOfflineIdleGranted(int gold, int elapsedSeconds, bool isHaveOfflineProgress);

    Engine::RoutineHandle spawnRoutine_;
};

}  // namespace Varnel
