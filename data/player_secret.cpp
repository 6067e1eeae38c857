/*
 * Changes and queries the player's saved progress in place. Gold moves through ChangeGold, which
 * clamps the balance, books the change and then raises the event; the AddGold overload that takes
 * a source text also queues an analytics record. SetupNewStage fills the two building lists that
 * later calls address by index, and comparing oldStage with currentStage tells whether those lists
 * belong to the stage to be played. ResetAllData sets isFirstOpen again, so SetupDefaultValue has
 * to run after it to give the starting gold and unlock Infantry.
 */
#include "data/player_secret.h"

#include "core/play_ledger.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "config/online_gold_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_behaviour.h"
#include "core/pool.h"
#include "data/tracking_events.h"

namespace Varnel {

PlayerSecret* GameBehaviour::PlayerData() const {
    return Pool::Get<PlayerSecret>();
}

namespace {

// a + b kept inside int, where the original game's counters could not wrap.
int SaturatingAdd(int a, int64_t b) {
    // b comes from an int here, so the 64-bit sum cannot overflow before the clamp: 2147483647 + 1
    // is held as 2147483648 and cut to 2147483647.
    return static_cast<int>(std::clamp<int64_t>(a + b, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// Null for a negative index or one past the end, which the callers turn into doing nothing; with 3
// entries, 0 to 2 are valid.
template <class List>
auto* EntryAt(List& list, int index) {
    const bool inside = index >= 0 && static_cast<size_t>(index) < list.size();
    return inside ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

std::string PlayerSecret::numberDeadAllies() const {
    std::string text;
    if (!deadAllies) return text;
    for (const auto& [type, count] : *deadAllies) {
        const std::string_view name = EnumName(type);
        // A kind without a name is written as its number, so its losses still show in the text.
        text += name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
        text += fmt::format(":{},", count);
    }
    return text;
}

int PlayerSecret::GetNumbBarrackSpawning() const {
    return static_cast<int>(std::ranges::count_if(
        listAllyBuilding, [](const AllyBuildingData& slot) { return slot.level > 0; }));
}

int PlayerSecret::GetBarrackHighestLevel() const {
    // std::ranges::max needs at least one element, so an empty list has to leave first.
    if (listAllyBuilding.empty()) return 0;
    return std::ranges::max(listAllyBuilding, {}, &AllyBuildingData::level).level;
}

void PlayerSecret::ChangeGold(int amount, GoldSource kind) {
    const int64_t change = amount;
    // The amount asked for counts as used, not the amount taken: with 30 gold, -50 adds 50 here,
    // while gold drops to 0 and the ledger books -30.
    if (change < 0) goldLevelUsed = SaturatingAdd(goldLevelUsed, -change);
    const int before = gold;
    gold = static_cast<int>(std::clamp<int64_t>(gold + change, 0, MAX_GOLD));
    BookGold(kind, int64_t{gold} - before);
    // Raised last, so handlers that read gold see the new balance.
    EventController::RaiseEvent(EventList::GamePlay::UPDATE_GOLD);
}

void PlayerSecret::AddGold(int amount, GoldSource kind) {
    ChangeGold(amount, kind);
}

void PlayerSecret::AddGold(int amount, std::string_view source) {
    ChangeGold(amount, GoldSourceOf(source));
    // The gold is already changed and booked by now; a blank source only skips analytics.
    if (IsBlank(source)) return;
    const int64_t change = amount;
    AnalyticsOutbox& outbox = *Pool::Get<AnalyticsOutbox>();
    if (amount > 0) {
        TrackingEvent::MoneyEarn earn;
        earn.m_DataPlayer = this;
        earn.amountEarn = amount;
        earn.SourceEarn = std::string(source);
        outbox.Push(earn);
    } else {
        TrackingEvent::MoneySpent spent;
        spent.m_DataPlayer = this;
        // A zero amount also lands here and reports 0 spent. The sign is turned in 64 bits, so
        // -2147483648 is reported as 2147483647.
        spent.amountSpent = SaturatingAdd(0, -change);
        spent.goalSpent = std::string(source);
        outbox.Push(spent);
    }
}

void PlayerSecret::AddGoldIdle(int goldAdd) {
    goldIdleOnline = SaturatingAdd(goldIdleOnline, goldAdd);
}

void PlayerSecret::SetupDefaultValue(const OnlineGoldConfig& config) {
    if (!isFirstOpen) return;
    gold = config.gold;
    goldIdleOnline = config.goldIdleOnline;
    levelIdleGold = 1;
    // One below currentStage makes IsNewStage true, so the building lists count as not yet built
    // for this stage.
    oldStage = currentStage - 1;
    UnlockUnit(UnitType::Infantry);
    isFirstOpen = false;
}

void PlayerSecret::ResetIdleData(const OnlineGoldConfig& config) {
    goldIdleOnline = config.goldIdleOnline;
    gold = config.gold;
    levelIdleGold = 1;
}

void PlayerSecret::OnNewGame() {
    numberDeadEnemy = 0;
    // Replaces the tally of the previous level with an empty one.
    deadAllies.emplace();
}

void PlayerSecret::SetupNewStage(std::vector<AllyBuildingData> listAlly,
                                 std::vector<EnemyBuildingData> listEnemy) {
    // Makes IsNewStage false: from here on the lists hold the layout of currentStage.
    oldStage = currentStage;
    listAllyBuilding = std::move(listAlly);
    listEnemyBuilding = std::move(listEnemy);
}

bool PlayerSecret::IsLevelComplete() const {
    if (listEnemyBuilding.empty()) return false;
    const int lastMilestone =
        std::ranges::max(listEnemyBuilding, {}, &EnemyBuildingData::milestone).milestone;
    // The search cannot fail, since the milestone was taken from this same list. Only the first
    // match decides: with milestones 0, 1, 1 it is the structure at index 1, whatever state index
    // 2 is in.
    const auto first =
        std::ranges::find(listEnemyBuilding, lastMilestone, &EnemyBuildingData::milestone);
    return !first->IsAlive() || first->isDestroyed;
}

void PlayerSecret::AddWaveAllyUnit() {
    ++numberWaveAllyUnit;
    ++numberWaveAllyUnitGate;
    ++numberWaveAllyUnitFromStartGame;
    // Tested after the increment, so waves 10, 20 and so on report, and the first wave does not.
    if (numberWaveAllyUnitFromStartGame % 10 != 0) return;
    TrackingEvent::IdleMoneyEarn earn;
    earn.m_DataPlayer = this;
    Pool::Get<AnalyticsOutbox>()->Push(earn);
}

void PlayerSecret::LogDeadAlly(UnitType type) {
    // A loss can be logged before OnNewGame has made the tally.
    if (!deadAllies) deadAllies.emplace();
    ++deadAllies->GetOrAdd(type, [] { return 0; });
}

UnitData& PlayerSecret::GetUnit(UnitType type, bool isAlly) {
    return Units(isAlly).GetOrAdd(type, [type] { return UnitData(type); });
}

int PlayerSecret::GetAllyUnitHighestLevel() const {
    int highest = 0;
    for (const auto& [type, unit] : dictAllyUnit) highest = std::max(highest, unit.level);
    return highest;
}

// The result is a unit level, not a barrack level: with slot levels 2, 0, 1 and indexes {1, 2},
// slot 1 is empty and only the kind trained in slot 2 counts. Not const, because GetLevelUnit adds
// a kind that is not there yet.
int PlayerSecret::GetAllyUnitHighestLevelSpawning(std::span<const int> listBarrackIndex) {
    int highest = 0;
    for (size_t i = 0; i < listAllyBuilding.size(); ++i) {
        const AllyBuildingData& slot = listAllyBuilding[i];
        if (slot.level <= 0 ||
            std::ranges::find(listBarrackIndex, static_cast<int>(i)) == listBarrackIndex.end()) {
            continue;
        }
        highest = std::max(highest, GetLevelUnit(static_cast<UnitType>(slot.unitType), true));
    }
    return highest;
}

void PlayerSecret::ResetLevelAllUnit() {
    for (auto& [type, unit] : dictAllyUnit) unit.SetLevel(1);
}

void PlayerSecret::SetAllUnitLevelOffset(int balanceVersion) {
    for (const auto& [type, unit] : dictAllyUnit) {
        // At level 5 the offset is 4, so level minus offset restarts at 1. Kinds not yet in
        // dictAllyUnit get no entry here; GetUnitLevelOffset later gives them 0.
        dictAllyUnitLevelOffset.Set(type, balanceVersion == 1 ? 0 : unit.level - 1);
    }
}

int PlayerSecret::GetUnitLevelOffset(UnitType type) {
    return dictAllyUnitLevelOffset.GetOrAdd(type, [] { return 0; });
}

int PlayerSecret::AllyBarrackAddLevel(int index) {
    AllyBuildingData* slot = EntryAt(listAllyBuilding, index);
    return slot ? slot->AddLevel() : 0;
}

void PlayerSecret::AllyBarrackChangeUnit(int index, int type) {
    if (AllyBuildingData* slot = EntryAt(listAllyBuilding, index)) slot->ChangeUnit(type);
}

void PlayerSecret::UpdateEnemyBuildingLevel(int index, int newLevel) {
    if (EnemyBuildingData* building = EntryAt(listEnemyBuilding, index)) {
        building->UpdateLevel(newLevel);
    }
}

void PlayerSecret::UpdateEnemyBuildingHP(int index, int curHP) {
    if (EnemyBuildingData* building = EntryAt(listEnemyBuilding, index)) building->UpdateHP(curHP);
}

void PlayerSecret::UpdateEnemyBuildingStatus(int index, bool isDestroyed) {
    if (EnemyBuildingData* building = EntryAt(listEnemyBuilding, index)) {
        building->UpdateStatus(isDestroyed);
    }
}

DateTime PlayerSecret::GetLastPlayDateTime(const Engine::Clock& clock) const {
    // Zero is tested by itself because it marks a record that was never saved.
    if (lastTickPlayTime == 0 || !DateTime::IsValidTicks(lastTickPlayTime)) {
        return DateTime::LocalNow(clock);
    }
    return {lastTickPlayTime};
}

void PlayerSecret::SaveLastPlayTime(const Engine::Clock& clock) {
    const DateTime now = DateTime::LocalNow(clock);
    if (GetLastPlayDateTime(clock) > now) return;
    // Both forms come from the same clock reading; GetLastPlayDateTime uses the ticks alone.
    lastPlayTime = now.Format();
    lastTickPlayTime = now.ticks;
}

void PlayerSecret::UpgradeX10ChangeStatus() {
    isUpgradeX10On = !isUpgradeX10On;
    EventController::RaiseEvent(EventList::GamePlay::UI_UPDATE_INFO);
}

// Only answers the question. A level stops qualifying once the caller has put it into
// levelShowRate through ListLevelShowRate.
bool PlayerSecret::IsAllowShowRate() const {
    return level <= 9 && level % 3 == 0 && !haveAlreadyRate &&
           std::ranges::find(levelShowRate, level) == levelShowRate.end();
}

void PlayerSecret::ResetAllData() {
    lastPlayTime = std::string();
    level = 1;
    levelTracking = 1;
    levelFirstTime = 0;
    goldIdleOnline = 0;
    goldIdleEarnedOnLevel = 0;
    gold = 0;
    goldLevelUsed = 0;
    currentGate = 0;
    numberWaveAllyUnit = 0;
    numberWaveAllyUnitGate = 0;
    numberWaveAllyUnitFromStartGame = 0;
    isFirstOpen = true;
    // currentStage itself is kept, so the player restarts on the same stage template, and
    // IsNewStage is true to match the building lists emptied below.
    oldStage = currentStage - 1;
    dictAllyUnit.clear();
    dictAllyUnitLevelOffset.clear();
    dictEnemyUnit.clear();
    listAllyBuilding.clear();
    listEnemyBuilding.clear();
}

}  // namespace Varnel
