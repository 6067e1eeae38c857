#pragma once
// The player's save record: gold, level and stage, the unit kinds, the barrack slots and enemy
// structures of the current stage, the idle-gold rate, the progress reward, the settings toggles
// and counters for analytics. Pool holds the one instance; DataController loads and saves it
// whole as JSON under "PlayerData".
//
// The record keeps its own consistency rules (gold clamping, level offsets, index checks); the
// rules that decide when to call each operation belong to the callers.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/game_types.h"
#include "core/play_ledger.h"
#include "data/date_time.h"
#include "data/player_entries.h"
#include "data/unit_type_map.h"
#include "engine/clock.h"

namespace Varnel {

struct OnlineGoldConfig;

class PlayerSecret {
public:
    static constexpr std::string_view DATE_TIME_FORMAT = "MM/dd/yyyy HH:mm:ss";
    static constexpr int MAX_GOLD = 2147483647;

    // [SECTION] Fields, in their stored order
    std::optional<std::string> lastVersion;   // the application version at the last load
    std::optional<std::string> lastPlayTime;  // local time of the last save; never read back
    int64_t lastTickPlayTime = 0;             // the same as DateTime ticks; 0 = never saved
    int session = 0;                          // loads of the record
    bool isNoAds = false;                     // stored only; the services record rules ads
    bool haveAlreadyRate = false;             // the player answered the rating popup
    std::vector<int> levelShowRate;           // levels at which the rating prompt was offered
    int level = 1;
    int levelTracking = 1;    // the level at the start of the current level, for analytics
    int levelFirstTime = 0;   // the last level reported as played for the first time
    int countPlayLevel = 0;   // stored only
    bool isFirstOpen = true;  // the default gold and idle rate have not been given yet
    int goldIdleOnline = 0;   // idle gold per minute from upgrades and milestones
    int goldIdleEarnedOnLevel = 0;
    int gold = 0;  // 0..MAX_GOLD
    int goldLevelUsed = 0;
    int currentGate = 0;             // gateIndex of the last gate or castle destroyed on this stage
    int numberWaveAllyUnit = 0;      // since the last milestone fell
    int numberWaveAllyUnitGate = 0;  // since the last gate fell
    int numberWaveAllyUnitFromStartGame = 0;
    int numberDeadEnemy = 0;                     // in the current level
    std::optional<UnitTypeMap<int>> deadAllies;  // allies lost in the current level, by kind
    int currentStage = 0;                        // stage template of the level to play next
    int oldStage = 0;  // stage template whose layout the two building lists hold
    bool isSoundOn = false;
    bool isVibrateOn = false;
    bool isUpgradeX10On = false;
    bool isFirstSetup = true;  // an A/B test has not applied its first-time settings yet
    int totalUnitUnlock = 1;   // unit kinds the unlock popup has shown as unlocked
    int levelIdleGold = 1;
    int progressRewardLevel = 0;
    int progressRewardValue = 0;            // allies fallen toward the current step
    int progressRewardValueShowEFfect = 0;  // fallen allies since the last progress effect
    bool progressRewardWaitForClaim = false;
    UnitTypeMap<UnitData> dictAllyUnit;
    UnitTypeMap<int> dictAllyUnitLevelOffset;          // the level upgrade costs count from
    UnitTypeMap<UnitData> dictEnemyUnit;               // nothing adds to it
    std::vector<AllyBuildingData> listAllyBuilding;    // by slot index
    std::vector<EnemyBuildingData> listEnemyBuilding;  // by structure index

    // [SECTION] Derived values
    bool IsFirstTime() const { return session == 1; }
    // "Infantry:3,Archer:1," in order of first loss; empty while nobody fell.
    std::string numberDeadAllies() const;
    bool IsNewStage() const { return currentStage != oldStage; }
    int GetNumbBarrackSpawning() const;  // slots with a barrack
    int GetBarrackHighestLevel() const;  // 0 without slots

    // [SECTION] Gold
    // Clamps gold to 0..MAX_GOLD, raises "GamePlay.UPDATE_GOLD", and reports MoneyEarn (amount
    // > 0) or MoneySpent to analytics unless `source` is blank. The ledger books it under the
    // kind its source text names (GoldSourceOf).
    void AddGold(int amount, std::string_view source);
    void AddGold(int amount, GoldSource kind);  // a change that analytics does not hear of
    bool IsGoldEnough(int goldRequired) const { return gold >= goldRequired; }
    void AddGoldIdle(int goldAdd);
    void AddIdleGoldLevel() { ++levelIdleGold; }
    void SetupDefaultValue(const OnlineGoldConfig& config);  // only while isFirstOpen
    void ResetIdleData(const OnlineGoldConfig& config);

    // [SECTION] Level and stage
    bool IsReachLevel(int checkLevel) const { return level >= checkLevel; }
    void AddLevel() { ++level; }
    void OnNewGame();
    void ResetDefaultStage() { oldStage = currentStage - 1; }  // the next level builds a stage
    void SetupNewStage(std::vector<AllyBuildingData> listAlly,
                       std::vector<EnemyBuildingData> listEnemy);
    // The first structure of the highest milestone has fallen; false without structures.
    bool IsLevelComplete() const;
    // One ally wave more on every counter; every tenth of the stage reports IdleMoneyEarn.
    void AddWaveAllyUnit();
    void LogDeadAlly(UnitType type);

    // [SECTION] Unit kinds; isAlly picks dictAllyUnit or dictEnemyUnit. A missing kind is made
    // on the spot (level 1, locked), so reads never fail.
    UnitData& GetUnit(UnitType type, bool isAlly);
    int GetLevelUnit(UnitType type, bool isAlly) { return GetUnit(type, isAlly).level; }
    void UpgradeUnit(UnitType type, int levelAdd) { GetUnit(type, true).Upgrade(levelAdd); }
    void SetLevelUnit(UnitType type, bool isAlly, int newLevel) {
        GetUnit(type, isAlly).SetLevel(newLevel);
    }
    void UnlockUnit(UnitType type) { GetUnit(type, true).isUnlocked = true; }
    bool IsUnitUnlocked(UnitType type) { return GetUnit(type, true).isUnlocked; }
    int GetAllyUnitHighestLevel() const;  // 0 while there is no kind
    // Highest level of the kinds trained by the listed slots that hold a barrack; 0 for none.
    int GetAllyUnitHighestLevelSpawning(std::span<const int> listBarrackIndex);
    void ResetLevelAllUnit();
    // Offset 0 for balance version 1, otherwise the kind's level - 1.
    void SetAllUnitLevelOffset(int balanceVersion);
    int GetUnitLevelOffset(UnitType type);

    // [SECTION] Buildings of the current stage: an index outside the list does nothing (0).
    int AllyBarrackAddLevel(int index);  // the new level
    void AllyBarrackChangeUnit(int index, int type);
    void UpdateEnemyBuildingLevel(int index, int newLevel);
    void UpdateEnemyBuildingHP(int index, int curHP);
    void UpdateEnemyBuildingStatus(int index, bool isDestroyed);

    // [SECTION] Time, local
    // When last saved; now when never saved (or the stored tick count is no date).
    DateTime GetLastPlayDateTime(const Engine::Clock& clock) const;
    // Records now as the last play time, unless the stored one lies in the future: a clock set
    // back never moves it backwards.
    void SaveLastPlayTime(const Engine::Clock& clock);

    // [SECTION] Settings and rating
    void UpgradeX10ChangeStatus();  // toggles, raises "GamePlay.UI_UPDATE_INFO"
    std::vector<int>& ListLevelShowRate() { return levelShowRate; }
    bool IsAllowShowRate() const;  // levels 3, 6, 9, once each, until the player answered

    // Back to a new game's progress; settings, rating, progress reward, levelIdleGold and
    // session keep their values.
    void ResetAllData();

private:
    UnitTypeMap<UnitData>& Units(bool isAlly) { return isAlly ? dictAllyUnit : dictEnemyUnit; }
    void ChangeGold(int amount, GoldSource kind);
};

// [SECTION] Stored form: one JSON object, a member per field in declared order, enumerations
// inside entries as numbers, maps keyed by unit kind as objects named by the kind ("Infantry"),
// then the derived values IsFirstTime, numberDeadAllies, IsNewStage, GetNumbBarrackSpawning and
// GetBarrackHighestLevel.
//
// Reading starts from the defaults and takes each field whose member is present, by name;
// members the record lacks are ignored. A member of the wrong kind, or a bad entry of a list or
// map, logs one line and keeps the default (the entry is dropped); a whole number beyond its
// field's range is clamped into it, with a line. A document that is not an object throws
// nlohmann's type_error, which IJsonService::FromJson turns into "no record".
void to_json(nlohmann::ordered_json& json, const PlayerSecret& record);
void from_json(const nlohmann::ordered_json& json, PlayerSecret& record);

struct PlayerSecretReading {
    PlayerSecret record;
    int badMembers = 0;  // members not read as stored (kept at their default, dropped or clamped)
};
// As from_json, telling how many members did not read as stored; nullopt for a non-object.
std::optional<PlayerSecretReading> ReadPlayerSecret(const nlohmann::ordered_json& json);

}  // namespace Varnel
