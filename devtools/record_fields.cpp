/*
 * Builds, for each of the two records, a list that pairs a field's name with the address of that
 * field, through which the panel can read and change the live record. The lists own nothing: their
 * pointers lead into the record passed in, so it must stay alive and in place for as long as a
 * list is used. Nothing is saved or checked here.
 */
#include "devtools/record_fields.h"

#include "data/game.h"
#include "data/player_secret.h"

namespace VarnelModules {

// Takes the record by non-const reference because the pointers handed out are meant for writing.
// Each call builds a fresh list, yet lists made from the same record edit the same fields.
std::vector<CheatCode::ObjectField> GameFields(Varnel::Game& game) {
    // The names are typed by hand beside the pointers. Renaming a member makes its pointer fail to
    // compile but leaves the string unnoticed, and a member added to the record stays out of the
    // list until a row is added here. The first row is the flag that both resets of the panel set
    // before quitting.
    return {
        {"isDebugReset", &game.isDebugReset},
        {"isCheckRating", &game.isCheckRating},
        {"timeDelayFullAds", &game.timeDelayFullAds},
        {"balanceVersion", &game.balanceVersion},
        {"isInterClosePopup", &game.isInterClosePopup},
        {"goldOnlineVersion", &game.goldOnlineVersion},
        {"enemyBuildingLvOffsetVersion", &game.enemyBuildingLvOffsetVersion},
        {"isDisplayHP", &game.isDisplayHP},
        {"isUpgradeBarrackByAds", &game.isUpgradeBarrackByAds},
        {"isResetAllNextLevel", &game.isResetAllNextLevel},
        {"isDisplayHPPercent", &game.isDisplayHPPercent},
        {"isButtonUpgradeUnitInBarrack", &game.isButtonUpgradeUnitInBarrack},
        {"enemyVariedDamageVersion", &game.enemyVariedDamageVersion},
        {"isHaveSetting", &game.isHaveSetting},
        {"isBoosterIdleGold", &game.isBoosterIdleGold},
        {"isBoosterUnitLevel", &game.isBoosterUnitLevel},
        {"isHaveAllyCoinDrop", &game.isHaveAllyCoinDrop},
        {"isHaveEnemyCoinDrop", &game.isHaveEnemyCoinDrop},
        {"enemyCoinDropVersion", &game.enemyCoinDropVersion},
        {"allyCoinDropVersion", &game.allyCoinDropVersion},
        {"isHaveButtonX10", &game.isHaveButtonX10},
        {"isIdleDanceAnim", &game.isIdleDanceAnim},
        {"isNewBodyStages", &game.isNewBodyStages},
        {"isEffectUnlockNewUnit", &game.isEffectUnlockNewUnit},
        {"isHaveIntroOutTro", &game.isHaveIntroOutTro},
        {"isHaveGoldRewardEffect", &game.isHaveGoldRewardEffect},
        {"isFakeUnitCard", &game.isFakeUnitCard},
        {"isHaveNightTheme", &game.isHaveNightTheme},
        {"isHideAllUnavailableUnitCard", &game.isHideAllUnavailableUnitCard},
        {"isHaveArmyDecorate", &game.isHaveArmyDecorate},
        {"changeThemeTime", &game.changeThemeTime},
        {"isHaveGoldMine", &game.isHaveGoldMine},
        {"isAllyCoinVaro", &game.isAllyCoinVaro},
        {"unlockUnitVersion", &game.unlockUnitVersion},
        {"goldMineVersion", &game.goldMineVersion},
        {"isNewStage", &game.isNewStage},
        {"isHaveOfflineProgress", &game.isHaveOfflineProgress},
        {"isAddMoreEnemyBarrackType", &game.isAddMoreEnemyBarrackType},
        {"isHaveProgressReward", &game.isHaveProgressReward},
        {"progressRewardVer", &game.progressRewardVer},
        {"isDataUpgradeAllyV2", &game.isDataUpgradeAllyV2},
        {"isUnlockNewUnitLv1", &game.isUnlockNewUnitLv1},
    };
}

// Works like GameFields, on the save record. A change made through one of these pointers is in the
// record at once; writing the record to storage is a separate step that this function takes no
// part in.
std::vector<CheatCode::ObjectField> PlayerSecretFields(Varnel::PlayerSecret& record) {
    // The pointer's type is all that tells ObjectField what kind of value a row holds, so a field
    // whose type changes must still be one that ObjectField accepts. The strings repeat the
    // members' exact spelling, odd capitals included.
    return {
        {"lastTickPlayTime", &record.lastTickPlayTime},
        {"session", &record.session},
        {"isNoAds", &record.isNoAds},
        {"haveAlreadyRate", &record.haveAlreadyRate},
        {"level", &record.level},
        {"levelTracking", &record.levelTracking},
        {"levelFirstTime", &record.levelFirstTime},
        {"countPlayLevel", &record.countPlayLevel},
        {"isFirstOpen", &record.isFirstOpen},
        {"goldIdleOnline", &record.goldIdleOnline},
        {"goldIdleEarnedOnLevel", &record.goldIdleEarnedOnLevel},
        {"gold", &record.gold},
        {"goldLevelUsed", &record.goldLevelUsed},
        {"currentGate", &record.currentGate},
        {"numberWaveAllyUnit", &record.numberWaveAllyUnit},
        {"numberWaveAllyUnitGate", &record.numberWaveAllyUnitGate},
        {"numberWaveAllyUnitFromStartGame", &record.numberWaveAllyUnitFromStartGame},
        {"numberDeadEnemy", &record.numberDeadEnemy},
        {"currentStage", &record.currentStage},
        {"oldStage", &record.oldStage},
        {"isSoundOn", &record.isSoundOn},
        {"isVibrateOn", &record.isVibrateOn},
        {"isUpgradeX10On", &record.isUpgradeX10On},
        {"isFirstSetup", &record.isFirstSetup},
        {"totalUnitUnlock", &record.totalUnitUnlock},
        {"levelIdleGold", &record.levelIdleGold},
        {"progressRewardLevel", &record.progressRewardLevel},
        {"progressRewardValue", &record.progressRewardValue},
        {"progressRewardValueShowEFfect", &record.progressRewardValueShowEFfect},
        {"progressRewardWaitForClaim", &record.progressRewardWaitForClaim},
    };
}

}  // namespace VarnelModules
