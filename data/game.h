#pragma once
// The run-time record of the current game: the state of the level, its start and end time, and
// the feature switches and version numbers that the A/B tests set at start-up. Never saved.

#include <optional>

#include "engine/clock.h"

namespace Varnel {

enum class GameState { Init = 0, Playing = 1, Win = 2, Lose = 3 };

class Game {
public:
    bool isDebugReset = false;  // the save was reset from the cheat menu; saving writes nothing
    bool isCheckRating = false;
    std::optional<Engine::WallTime> timeStartLevel;  // local time; unset before the first level
    std::optional<Engine::WallTime> timeEndLevel;    // local time
    GameState gameState = GameState::Playing;
    float timeDelayFullAds = 60.0f;  // seconds between two interstitials
    int balanceVersion = 1;
    bool isInterClosePopup = false;
    int goldOnlineVersion = 1;
    int enemyBuildingLvOffsetVersion = 1;
    bool isDisplayHP = false;
    bool isUpgradeBarrackByAds = false;
    bool isResetAllNextLevel = false;
    bool isDisplayHPPercent = false;
    bool isButtonUpgradeUnitInBarrack = false;
    int enemyVariedDamageVersion = 0;
    bool isHaveSetting = false;
    bool isBoosterIdleGold = false;
    bool isBoosterUnitLevel = false;
    bool isHaveAllyCoinDrop = false;
    bool isHaveEnemyCoinDrop = false;
    int enemyCoinDropVersion = 1;
    int allyCoinDropVersion = 1;
    bool isHaveButtonX10 = false;
    bool isIdleDanceAnim = false;
    bool isNewBodyStages = false;
    bool isEffectUnlockNewUnit = false;
    bool isHaveIntroOutTro = false;
    bool isHaveGoldRewardEffect = false;
    bool isFakeUnitCard = false;
    bool isHaveNightTheme = false;
    bool isHideAllUnavailableUnitCard = false;
    bool isHaveArmyDecorate = false;
    float changeThemeTime = 600.0f;  // seconds between day and night
    bool isHaveGoldMine = false;
    bool isAllyCoinVaro = false;
    int unlockUnitVersion = 1;
    int goldMineVersion = 1;
    bool isNewStage = false;
    bool isHaveOfflineProgress = false;
    bool isAddMoreEnemyBarrackType = false;
    bool isHaveProgressReward = false;
    int progressRewardVer = 0;
    bool isDataUpgradeAllyV2 = false;
    bool isUnlockNewUnitLv1 = false;

    // Whole seconds from the level's start to its end, truncated toward zero; 0 while either
    // is unset.
    int TimeFinishLevel() const;
    bool IsWin() const { return gameState == GameState::Win; }
    void SetGameState(GameState state) { gameState = state; }
    void SetTimeStartLevel(const Engine::Clock& clock) { timeStartLevel = clock.LocalNow(); }
    void SetTimeEndLevel(const Engine::Clock& clock) { timeEndLevel = clock.LocalNow(); }
};

}  // namespace Varnel
