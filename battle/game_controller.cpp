/*
 * Drives a level through the states Init, Playing and Win. Events enter through OnEventRaise:
 * NEW_GAME starts the IESpawnLevel routine, whose last step, OnGameStart, sets Playing, and
 * LEVEL_WIN leads to OnGameOver, which advances the save record and picks the next stage.
 * Battlefield objects are updated only while Playing, so a stage can be torn down and rebuilt over
 * several frames. Deaths pass through OnUnitDead and a delayed routine before they yield coins,
 * and the gold ends up in the save record.
 */
#include "battle/game_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "base/decorate_group.h"
#include "base/game_touch.h"
#include "base/idle_group.h"
#include "battle/base_enemy_buildding.h"
#include "battle/base_unit.h"
#include "battle/coin_drop.h"
#include "battle/game_play_group.h"
#include "battle/group_effect_sprite.h"
#include "battle/level_tracking_events.h"
#include "battle/spawn_controller.h"
#include "battle/stage_component.h"
#include "config/game_config.h"
#include "core/analytics_outbox.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/game_ui.h"
#include "core/play_ledger.h"
#include "core/pool.h"
#include "core/saturating_add.h"
#include "data/data_controller.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/audio_listener.h"
#include "engine/display/particle_effect.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace Varnel {

namespace {

// Level 1 to 9, then 10, 20, ..., 90, then 100, 200, ...: L divisible by 10^(digits - 1).
bool IsReportedPlayLevel(int level) {
    // Without this guard level 0 would pass, since 0 % 1 is 0.
    if (level < 1) return false;
    // Dividing the level, rather than comparing with power * 10, keeps the loop from overflowing
    // near the largest int. Level 30 gives power 10 and remainder 0, so it is reported; level 35
    // leaves 5 and is not.
    int power = 1;
    while (level / power >= 10) power *= 10;
    return level % power == 0;
}

void Push(const TrackingEvent::AnalyticEvent& event) {
    if (AnalyticsOutbox* outbox = Pool::Get<AnalyticsOutbox>()) outbox->Push(event);
}

}  // namespace

void GameController::LocateController() {
    Controllers::Add(this);
    // The same object is registered a second time under the interface that declares SetABConfig,
    // so it can be looked up by either type.
    Controllers::AddAs<IABConfigTarget>(this);
}

bool GameController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void GameController::BehaviourAwake() {
    Engine::AudioListener::SetVolume(0.0f);
    Config()->OnInit();
    SetOfflineIdleHooks();
}

void GameController::SetOfflineIdleHooks() {
    DataController* data = Data();
    if (!data) return;
    // Both hooks capture this, so they must not be called once the controller is gone.
    data->SetOfflineIdleHooks({
        .updateGoldPerMinute =
            [this] {
                // The rate is refreshed before it is read, so the offline grant is not computed
                // from an old one. With no idle group the rate is 0.
                IdleGroup* idle = Idle();
                if (!idle) return 0;
                idle->UpdateGoldIdel();
                return idle->PaidGoldPerMin();
            },
        .onGranted =
            [this](const OfflineIdleResult& result) {
                OnOfflineIdleGranted(result.gold, result.elapsedSeconds,
                                     result.isHaveOfflineProgress);
            },
    });
}

void GameController::OnOfflineIdleGranted(int gold, int elapsedSeconds,
                                          bool isHaveOfflineProgress) {
    GamePlayGroup* gamePlay = GamePlay();
    if (gamePlay && gamePlay->gameTouch) gamePlay->gameTouch->CameraZoomOut(0.0f, {});
    if (IGameUI* ui = UI()) {
        // The last argument is the share of the longest paid absence. The casts matter: in integer
        // division every absence shorter than the maximum would give 0, while half of it now gives
        // 0.5.
        ui->ShowPopupOfflineIdle(gold, elapsedSeconds,
                                 static_cast<float>(elapsedSeconds) /
                                     static_cast<float>(DataController::OFFLINE_MAX_SECONDS));
    }
    if (isHaveOfflineProgress && gamePlay) gamePlay->HandleOfflineProgress(elapsedSeconds);
}

void GameController::BehaviourStart() {
    // The first level goes through the same event as a restart, so both take one path in
    // OnEventRaise.
    EventController::RaiseEvent(EventList::GamePlay::NEW_GAME);
}

void GameController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    using Events = EventList::GamePlay;
    if (gameEvent == Events::NEW_GAME) {
        // Leaving Playing first stops BehaviourUpdate from touching battlefield objects while the
        // old stage is cleared.
        Game()->SetGameState(GameState::Init);
        OnNewGame();
    } else if (gameEvent == Events::LEVEL_WIN) {
        // A structure falling in the castle's frame raises the win again 0.1 s later.
        if (Game()->gameState != GameState::Playing) return;
        // The state must change before OnGameOver, which advances the level only when it finds
        // Win; it also makes a repeated LEVEL_WIN return above.
        Game()->SetGameState(GameState::Win);
        OnGameOver();
    } else if (gameEvent == Events::RESET_CONFIG) {
        // With balance version 1 the saved stage and idle data are kept and the level merely
        // restarts.
        if (Game()->balanceVersion != 1) {
            PlayerData()->ResetDefaultStage();
            PlayerData()->ResetIdleData(Config()->goldOnlineConfig);
        }
        EventController::RaiseEvent(Events::NEW_GAME);
    } else if (gameEvent == Events::UNIT_DEAD) {
        const bool isLoadData = ReadEvent<GameEvents::UnitDead>(param).isLoadData;
        if (auto* dead = SenderOf<GameEvents::UnitDead>(param)) OnUnitDead(*dead, isLoadData);
    } else if (gameEvent == Events::DESTROY_STRUCTURE) {
        if (auto* structure = SenderOf<GameEvents::DestroyStructure>(param)) {
            OnDestroyMilestone(*structure);
        }
    } else if (gameEvent == Events::COLLECT_COIN) {
        if (auto* coin = SenderOf<GameEvents::CollectCoin>(param)) CollectCoinOnGround(*coin);
    } else if (gameEvent == Events::ADD_GOLD) {
        const auto gold = ReadEvent<GameEvents::AddGold>(param);
        AddGold(gold.gold, gold.source);
    } else if (gameEvent == Events::UPGRADE_IDLE_GOLD) {
        const auto upgrade = ReadEvent<GameEvents::UpgradeIdleGold>(param);
        OnUpgradeIdleGold(upgrade.goldRequired, upgrade.idleGoldPerMinute);
    } else if (gameEvent == Events::UNIT_UNLOCK) {
        UnlockUnit(ReadEvent<GameEvents::UnitUnlock>(param).unitType);
        UI()->ShowPopupUnlockUnit();
    } else if (gameEvent == Events::CHECK_RATING) {
        // CheckShowRating does nothing unless this flag is set, and clears it again.
        Game()->isCheckRating = true;
        CheckShowRating();
    }
}

void GameController::SetABConfig() {
    Varnel::Game* game = Game();
    GameConfig* config = Config();
    config->SetEnemyBuildingOffsetConfig(game->enemyBuildingLvOffsetVersion);
    config->SetGoldOnlineConfig(game->goldOnlineVersion);
    config->SetBalanceConfig(game->balanceVersion);
    // Reads goldOnlineConfig, so it has to follow SetGoldOnlineConfig; called earlier, it would
    // fill in defaults from the variant active before.
    PlayerData()->SetupDefaultValue(config->goldOnlineConfig);
    config->SetDropCoinConfig(game->enemyCoinDropVersion, game->allyCoinDropVersion);
    if (auto* decorate = Pool::Get<DecorateGroup>()) decorate->SetDefaultTheme();
}

void GameController::OnNewGame() {
    // A restart pressed twice: two running sequences would leave a dead stage's objects behind.
    if (IsSpawningLevel()) StopRoutine(spawnRoutine_);
    Game()->SetTimeStartLevel(GetTime().GetClock());
    PlayerData()->OnNewGame();
    spawnRoutine_ = StartRoutine(IESpawnLevel());
}

bool GameController::IsSpawningLevel() const {
    // The handle stays set after the sequence has ended, so the scene is asked whether it still
    // runs.
    return spawnRoutine_ && GetScene().Routines().IsRunning(spawnRoutine_);
}

// The order of the steps matters: the stage must exist before its milestones are counted, a new
// stage's save data must be written before LoadData receives the building lists, and play begins
// last. Each co_await lets a frame or more pass, during which the state is still Init.
Engine::Routine GameController::IESpawnLevel() {
    Varnel::Game* game = Game();
    GamePlayGroup* gamePlay = GamePlay();
    UI()->SetActiveUI(!game->isHaveIntroOutTro);
    // The run's first level has no stage to clear away: it stands from the first frame drawn,
    // and the intro's effect plays over it instead of over an empty field.
    const bool isFirstStage = gamePlay->curStage == nullptr;
    if (game->isHaveIntroOutTro) {
        if (gamePlay->psIntro) gamePlay->psIntro->Play();
        if (!isFirstStage) co_await Engine::WaitForSeconds{INTRO_SECONDS};
    }
    gamePlay->ResetAll();
    if (!isFirstStage) co_await Engine::NextFrame{};
    gamePlay->CreateStage();
    const int milestoneCount = static_cast<int>(gamePlay->curStage->listMilestone.size());
    co_await Engine::NextFrame{};
    // A stage already under way skips this and keeps its saved building lists and counters, so a
    // level can be continued.
    if (PlayerData()->IsNewStage()) BuildNewStageData(milestoneCount);
    gamePlay->SetCurrentMilestone();
    gamePlay->LoadData(PlayerData()->listAllyBuilding, PlayerData()->listEnemyBuilding);
    AddGold(0, "");
    Idle()->OnResetAll();
    co_await Engine::NextFrame{};
    OnGameStart();
}

void GameController::BuildNewStageData(int milestoneCount) {
    PlayerSecret* player = PlayerData();
    Varnel::Game* game = Game();
    GamePlayGroup* gamePlay = GamePlay();
    player->goldLevelUsed = 0;
    player->goldIdleEarnedOnLevel = 0;
    player->numberWaveAllyUnit = 0;
    player->currentGate = 0;
    player->numberWaveAllyUnitGate = 0;
    player->numberWaveAllyUnitFromStartGame = 0;
    if (game->balanceVersion != 1) player->ResetIdleData(Config()->goldOnlineConfig);
    if (game->isResetAllNextLevel) player->ResetLevelAllUnit();
    player->SetAllUnitLevelOffset(game->balanceVersion);
    // Read only after the level reset and the offset above, because both act on unit levels and
    // every enemy level below is built on this number.
    const int highest = player->GetAllyUnitHighestLevel();

    std::vector<AllyBuildingData> listAlly = gamePlay->AllyBuilding();
    std::vector<EnemyBuildingData> listEnemy;
    const auto& milestones = gamePlay->curStage->listMilestone;
    for (int t = 0; t < milestoneCount; ++t) {
        // Enemy strength follows the player: with a highest unit level of 12 and an offset of 2,
        // every structure of this milestone gets level 14.
        const int level = highest + gamePlay->EnemyBuildingLevelOffset(milestoneCount, t);
        for (const BaseEnemyBuildding* structure : milestones[t].listStructure) {
            const int hitPoint = gamePlay->GetEnemyBuildingHP(structure->structureType, level);
            // One entry per structure, in milestone order: milestones with two and one structures
            // give entries with t 0, 0 and 1. Changing the loop order would change the order of
            // the saved list.
            listEnemy.emplace_back(t, level, hitPoint, structure->laneAttack);
        }
    }
    player->SetupNewStage(std::move(listAlly), std::move(listEnemy));

    // Counting starts at 1, so two unlocked kinds from kUnitUnlockOrder give 3.
    int unlocked = 1;
    for (UnitType type : kUnitUnlockOrder) {
        if (player->IsUnitUnlocked(type)) ++unlocked;
    }
    // Without the effect, or below level 2, the new count is stored silently. Otherwise a grown
    // count opens the popup, and totalUnitUnlock is not written here.
    if (!game->isEffectUnlockNewUnit || player->level < 2) {
        player->totalUnitUnlock = unlocked;
    } else if (player->totalUnitUnlock <= 6 && player->totalUnitUnlock < unlocked) {
        UI()->ShowPopupUnlockUnit();
    }
}

void GameController::OnGameStart() {
    Varnel::Game* game = Game();
    GamePlayGroup* gamePlay = GamePlay();
    if (gamePlay->gameTouch) gamePlay->gameTouch->isEnable = true;
    CheckShowRating();
    game->SetGameState(GameState::Playing);
    gamePlay->CheckMilestone(true, -1);
    if (game->isHaveIntroOutTro && gamePlay->gameTouch) {
        // With an intro the check is handed over as a callback, so its zoom and popup are not
        // started here at the same moment as the intro's camera move.
        gamePlay->gameTouch->TweenIntro([this] { CheckOfflineIdle(); });
    } else {
        CheckOfflineIdle();
    }
    // PushPlayLevelEvent reads levelTracking, so the copy comes first. It also keeps the number of
    // the level being played once a win has advanced level.
    PlayerData()->levelTracking = PlayerData()->level;
    PushPlayLevelEvent();
    // The castle fell just before a quit and its event was lost: that save could never be won.
    if (game->gameState == GameState::Playing && PlayerData()->IsLevelComplete()) {
        EventController::RaiseEvent(EventList::GamePlay::LEVEL_WIN);
    }
}

void GameController::CheckOfflineIdle() {
    GamePlayGroup* gamePlay = GamePlay();
    // front() needs a non-empty queue, for which isWaitZoom is the guard. This part runs at every
    // level start, unlike the offline check below it.
    if (gamePlay->isWaitZoom() && gamePlay->gameTouch) {
        gamePlay->gameTouch->CameraZoomIn(gamePlay->queueZoomPos.front());
        gamePlay->gameTouch->isEnemyZoom = true;
    }
    if (m_IsCheckWelcomeBack) return;
    // Set before the check runs, so a nested call would not start a second one.
    m_IsCheckWelcomeBack = true;
    if (DataController* data = Data()) data->OnCheckOfflineIdle();
    EventController::RaiseEventDelay(SAVE_AFTER_OFFLINE_CHECK, EventList::SAVE_DATA);
}

void GameController::PushPlayLevelEvent() {
    PlayerSecret* player = PlayerData();
    const int level = player->levelTracking;
    // Kept in a local because levelFirstTime is overwritten below. Replaying the same level pushes
    // PlayLevel again but not PlayLevelFirstTime.
    const bool isFirstTime = level != player->levelFirstTime;
    AnalyticsOutbox& outbox = *Pool::Get<AnalyticsOutbox>();
    // The level's user property goes ahead of its events, so they are sent with it.
    if (isFirstTime) outbox.SetUserProperty("Level", std::to_string(level));
    outbox.Push(TrackingEvent::PlayLevel{});
    if (isFirstTime) {
        player->levelFirstTime = level;
        outbox.Push(TrackingEvent::PlayLevelFirstTime{});
    }
    // Sent on replays too: level 20 pushes play_level_20 each time it starts, level 21 pushes
    // nothing here.
    if (IsReportedPlayLevel(level)) outbox.Push(fmt::format("play_level_{}", level), 1.0f);
}

void GameController::OnGameOver() {
    Varnel::Game* game = Game();
    PlayerSecret* player = PlayerData();
    game->SetTimeEndLevel(GetTime().GetClock());
    if (game->gameState == GameState::Win) {
        // The level must advance first: UnlockUnit and GetCurrentStage both read it, so the
        // unlocks and the stored stage belong to the level to be played next.
        player->AddLevel();
        UnlockUnit();
    }
    Push(TrackingEvent::GameOver{});
    Push(TrackingEvent::Win{});
    player->currentStage = GetCurrentStage();
    for (BaseUnit* unit : GamePlay()->listAllyUnit) unit->SetWait();
    EventController::RaiseEventDelay(WIN_UI_DELAY, EventList::GamePlay::LEVEL_WIN_UI);
}

// isUnlockNewUnitLv1 takes precedence over unlockUnitVersion. With it, reaching level 2 unlocks
// the first three kinds, level 3 the first four and level 4 the first six; version 1 differs only
// at level 2, with two kinds. Version 2 adds one kind a level, so level 2 gives indexes 0 and 1.
// Other versions unlock nothing here.
void GameController::UnlockUnit() {
    const Varnel::Game* game = Game();
    const int level = PlayerData()->level;
    int first = 0;
    if (game->isUnlockNewUnitLv1) {
        first = 2;
    } else if (game->unlockUnitVersion == 1) {
        first = 1;
    } else if (game->unlockUnitVersion == 2) {
        UnlockUnit(level - 1);
        return;
    } else {
        return;
    }
    // The tests are not exclusive: a level of 4 or more runs all three, so kinds missed at an
    // earlier level are made up for.
    if (level >= 2) UnlockUnit(first);
    if (level >= 3) UnlockUnit(3);
    if (level >= 4) UnlockUnit(5);
}

void GameController::UnlockUnit(int index) {
    // An empty list would give std::clamp an upper bound of -1 below its lower bound of 0, which
    // is undefined.
    if (UnlockUnits.empty()) return;
    const int last = std::clamp(index, 0, static_cast<int>(UnlockUnits.size()) - 1);
    for (int i = 0; i <= last; ++i) PlayerData()->UnlockUnit(UnlockUnits[i]);
}

int GameController::GetCurrentStage() const {
    const int level = std::max(PlayerData()->level, 1);
    // Stage 0 appears only at level 1. With isNewStage, levels 1 to 7 give stages 0 to 6, then 1
    // to 6 repeat: level 8 gives 1, level 13 gives 6, level 14 gives 1. Otherwise levels 1 to 6
    // give 0 to 5, and level 7 starts the repeat of 1 to 5.
    if (Game()->isNewStage) return level <= 7 ? level - 1 : ((level - 2) % 6) + 1;
    return level <= 6 ? level - 1 : ((level - 2) % 5) + 1;
}

void GameController::BehaviourUpdate(float deltaTime) {
    if (auto* decorate = Pool::Get<DecorateGroup>()) decorate->OnUpdate(deltaTime);
    if (Game()->gameState != GameState::Playing) return;
    Idle()->OnUpdate(deltaTime);
    // A copy is walked because an update may add or remove battlefield objects, which would
    // invalidate iterators into the live list. Reusing the member avoids a fresh allocation in
    // most frames.
    m_ListBaseCompUpdate.assign(GamePlay()->listBaseControl.begin(),
                                GamePlay()->listBaseControl.end());
    for (BaseComponent* component : m_ListBaseCompUpdate) {
        // Destroyed objects leave the list at once; switched-off ones wait out of the update.
        if (component && component->GetGameObject().ActiveInHierarchy()) {
            component->OnUpdate(deltaTime);
        }
    }
}

void GameController::AddGold(int gold, std::string_view source) {
    PlayerData()->AddGold(gold, source);
}

void GameController::OnUpgradeIdleGold(int goldRequired, int idleGold) {
    PlayerSecret* player = PlayerData();
    // The price arrives with the event, so it is checked against the balance here; when gold is
    // short, neither level, rate nor balance changes.
    if (!player->IsGoldEnough(goldRequired)) return;
    player->AddIdleGoldLevel();
    Idle()->SetGoldIdleOnline(idleGold);
    player->AddGold(-goldRequired, "UPGRADE_IDLE_GOLD");
}

void GameController::OnUnitDead(BaseDamageable& dead, bool isLoadData) {
    // Only soldiers are booked, and not when isLoadData is set; such a death still reaches the
    // play group below but drops no coins.
    if (const auto* soldier = dynamic_cast<const BaseUnit*>(&dead); soldier && !isLoadData)
        BookDeath(soldier->unitTeam, soldier->unitType());
    // While a reward waits to be claimed, further ally deaths are not counted toward the next one.
    if (Game()->isHaveProgressReward && dead.unitTeam == UnitTeam::Ally &&
        !PlayerData()->progressRewardWaitForClaim) {
        CountProgressReward(dead);
    }
    GamePlay()->OnUnitDead(&dead);
    if (isLoadData) return;
    const auto* structure = dynamic_cast<const BaseEnemyBuildding*>(&dead);
    // Gates pay through "GamePlay.DESTROY_MILESTONE"; the castle never pays.
    if (structure && (structure->structureType == EnemyBuildingType::Gate ||
                      structure->structureType == EnemyBuildingType::Castle)) {
        return;
    }
    StartCoinDrop(dead, DEATH_COIN_DELAY);
}

void GameController::CountProgressReward(const BaseDamageable& dead) {
    PlayerSecret* player = PlayerData();
    // Two separate counters: the first measures progress to the reward, the second only spaces out
    // the effect and is not cleared when a reward is reached.
    SaturatingIncrement(player->progressRewardValue);
    SaturatingIncrement(player->progressRewardValueShowEFfect);
    const auto& settings = Config()->progressRewardConfig(Game()->progressRewardVer);
    // The threshold belongs to the current reward level, so it is compared before that level is
    // raised.
    if (player->progressRewardValue >= settings.AlliesKilledByLevel(player->progressRewardLevel)) {
        player->progressRewardValue = 0;
        SaturatingIncrement(player->progressRewardLevel);
        player->progressRewardWaitForClaim = true;
    }
    IGameUI* ui = UI();
    // Strictly greater than 8, so the effect plays on the ninth counted death and the count starts
    // over.
    if (player->progressRewardValueShowEFfect > PROGRESS_EFFECT_EVERY) {
        ui->ShowEffectProgressReward(dead.CurrentWorldPos());
        player->progressRewardValueShowEFfect = 0;
    }
    ui->UpdateProgressRewardValue();
}

void GameController::OnDestroyMilestone(BaseEnemyBuildding& structure) {
    // Other structures are paid through OnUnitDead, so paying them here as well would drop their
    // coins twice.
    if (structure.structureType == EnemyBuildingType::Gate)
        StartCoinDrop(structure, GATE_COIN_DELAY);
}

void GameController::StartCoinDrop(BaseDamageable& deadTarget, float delay) {
    // The routine gets a ComponentRef instead of the bare reference because the object may vanish
    // during the delay.
    StartRoutine(IECoinDrop(Engine::ComponentRef<BaseDamageable>(deadTarget), delay));
}

Engine::Routine GameController::IECoinDrop(Engine::ComponentRef<BaseDamageable> deadTarget,
                                           float delay) {
    co_await Engine::WaitForSeconds{delay};
    // A soldier's body may have gone back to its pool and be fighting again as another.
    if (BaseDamageable* target = deadTarget.Get()) CheckCoinDropDeadTarget(*target);
}

void GameController::CheckCoinDropDeadTarget(BaseDamageable& deadTarget) {
    const Varnel::Game* game = Game();
    const GameConfig* config = Config();
    if (deadTarget.unitTeam == UnitTeam::Ally &&
        (game->isHaveAllyCoinDrop || game->isAllyCoinVaro)) {
        const UnitCoinDropConfig::Param* drop =
            config->allyDropCoinConfig ? config->allyDropCoinConfig->AllyDropConfig() : nullptr;
        // isAllyCoinVaro needs neither a drop table nor a random draw; its amount depends on unit
        // type and level alone.
        if (!game->isAllyCoinVaro && (!drop || !drop->CheckRandomDrop())) return;
        int amount = 0;
        if (game->isAllyCoinVaro) {
            const auto* unit = dynamic_cast<const BaseUnit*>(&deadTarget);
            const UnitType type = unit ? unit->unitType() : UnitType::None;
            amount = config->GetAllyCoinVaroValue(type, deadTarget.level);
        } else {
            // Each coin's value is rounded down before multiplying: 3 coins at 0.5 of 25 gold per
            // minute give 3 * 12 = 36, not 37.
            amount = drop->coinNumber *
                     static_cast<int>(std::floor(drop->coinValue * Idle()->goldPerMin));
        }
        if (SpawnController* spawn = Spawn()) {
            spawn->StartGoldEffect(amount, deadTarget.CurrentWorldPos(), 0.0f, ALLY_COIN_FONT_SIZE);
        }
        // Ally gold is booked at once, even when no spawn controller is there to show the label.
        PlayerData()->AddGold(amount, GoldSource::Coins);
    } else if (deadTarget.unitTeam == UnitTeam::Enemy && game->isHaveEnemyCoinDrop &&
               !deadTarget.isImmortal) {
        if (!config->enemyCoinDropConfig) return;
        const auto* structure = dynamic_cast<const BaseEnemyBuildding*>(&deadTarget);
        // An enemy that is not a structure, such as a soldier, is looked up under None.
        const EnemyBuildingType kind =
            structure ? structure->structureType : EnemyBuildingType::None;
        const UnitCoinDropConfig::Param* drop =
            config->enemyCoinDropConfig->GetEnemyDropConfig(kind);
        if (!drop || !drop->CheckRandomDrop()) return;
        // This is the value of a single coin. No gold is booked here; that happens in
        // CollectCoinOnGround, from each coin's own value and source.
        const int value = static_cast<int>(std::floor(drop->coinValue * Idle()->goldPerMin));
        if (Varnel::GroupEffectSprite* sprite = GamePlay()->GroupEffectSprite()) {
            sprite->StartCoinSplash(drop->coinNumber, value,
                                    deadTarget.CurrentWorldPos() + glm::vec3(0.0f, 1.0f, 0.0f),
                                    structure ? GoldSource::DestroyReward : GoldSource::Coins);
        }
    }
}

void GameController::CollectCoinOnGround(CoinDrop& coin) {
    Varnel::GroupEffectSprite* sprite = GamePlay()->GroupEffectSprite();
    if (!sprite) return;
    const std::vector<CoinDrop*> close = sprite->GetAllCloseCoin(coin);
    SpawnController* spawn = Spawn();
    for (size_t i = 0; i < close.size(); ++i) {
        if (spawn) {
            // Only the labels are staggered: the third coin's label starts after 0.2 s, while its
            // gold is booked in this same pass.
            spawn->StartGoldEffect(close[i]->coinValue, close[i]->CurrentWorldPos(),
                                   static_cast<float>(i) * COIN_LABEL_STEP, GROUND_COIN_FONT_SIZE);
        }
        PlayerData()->AddGold(close[i]->coinValue, close[i]->goldSource);
    }
    // Removal comes last because the loop still reads value, position and source from the coins.
    sprite->RemoveAllCoin(close);
}

void GameController::CheckShowRating() {
    Varnel::Game* game = Game();
    if (!game->isCheckRating) return;
    // Cleared before the rules are tested, so a refused request is not tried again at the next
    // level start.
    game->isCheckRating = false;
    PlayerSecret* player = PlayerData();
    if (!player->IsAllowShowRate()) return;
    // The level is recorded even when there is no UI to show the popup.
    player->ListLevelShowRate().push_back(player->level);
    if (IGameUI* ui = UI()) ui->ShowPopupRating();
}

void GameController::TestEvent() {
    // Nothing is unlocked here; only the popup opens.
    UI()->ShowPopupUnlockUnit();
}

}  // namespace Varnel
