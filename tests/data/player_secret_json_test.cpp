/*
 * Pins the JSON text of PlayerSecret in both directions: a record is built in code, written,
 * compared with a literal, and read back. Two entries to the reader are used: JsonModule::FromJson
 * gives just the record or nothing, while ReadPlayerSecret takes a parsed document and also counts
 * the members it could not take as they were. Each such member must leave exactly one log line, so
 * the log capture is checked beside the values. Changing a member's name, order or default means
 * changing the literals here too.
 */
#include "data/player_secret.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "data/json_module.h"
#include "tests/support/scene_fixture.h"

namespace Varnel {
namespace {

// A record in the middle of a game, with every kind of member set.
PlayerSecret MidGameRecord() {
    PlayerSecret record;
    record.lastVersion = "2.0.0";
    record.lastPlayTime = "01/31/2026 09:05:00";
    // The same moment as the text above, counted in units of 100 nanoseconds. The two members are
    // stored separately, so a change to one needs a change to the other.
    record.lastTickPlayTime = 639'054'219'000'000'000;
    record.session = 7;
    record.levelShowRate = {3, 6};
    record.level = 12;
    record.levelTracking = 12;
    record.levelFirstTime = 11;
    record.isFirstOpen = false;
    record.goldIdleOnline = 40;
    record.gold = 1520;
    record.goldLevelUsed = 300;
    record.numberWaveAllyUnitFromStartGame = 9;
    // The order of these calls shows in the output: Infantry fell first, so it is written ahead of
    // Archer, with its two losses summed into one entry.
    record.LogDeadAlly(UnitType::Infantry);
    record.LogDeadAlly(UnitType::Archer);
    record.LogDeadAlly(UnitType::Infantry);
    record.currentStage = 4;
    record.oldStage = 4;
    record.isVibrateOn = true;
    record.SetLevelUnit(UnitType::Infantry, true, 12);
    // Only Infantry is unlocked, so the expected text holds both values of isUnlocked.
    record.UnlockUnit(UnitType::Infantry);
    record.SetLevelUnit(UnitType::Archer, true, 3);
    // The offsets come from the levels set just above, one less than each: 12 gives 11 and 3 gives
    // 2.
    record.SetAllUnitLevelOffset(2);
    record.listAllyBuilding = {{2, 1}, {0, 2}};
    record.listEnemyBuilding = {EnemyBuildingData(0, 5, 100, 1), EnemyBuildingData(1, 6, 250, 0)};
    // Setting the health to 0 must leave maxHP at 100, which the expected text shows as curHP 0
    // beside maxHP 100.
    record.UpdateEnemyBuildingHP(0, 0);
    record.UpdateEnemyBuildingStatus(0, true);
    return record;
}

// Compared as one string, so the order of members and the lack of spaces count. The members from
// IsFirstTime on, and IsAlive in each enemy building, repeat what other members imply. For
// instance the barracks {2, 1} and {0, 2} give one spawning, since level 0 does not count, and a
// highest level of 2.
constexpr std::string_view MID_GAME_JSON =
    R"({"lastVersion":"2.0.0","lastPlayTime":"01/31/2026 09:05:00",)"
    R"("lastTickPlayTime":639054219000000000,"session":7,"isNoAds":false,)"
    R"("haveAlreadyRate":false,"levelShowRate":[3,6],"level":12,"levelTracking":12,)"
    R"("levelFirstTime":11,"countPlayLevel":0,"isFirstOpen":false,"goldIdleOnline":40,)"
    R"("goldIdleEarnedOnLevel":0,"gold":1520,"goldLevelUsed":300,"currentGate":0,)"
    R"("numberWaveAllyUnit":0,"numberWaveAllyUnitGate":0,"numberWaveAllyUnitFromStartGame":9,)"
    R"("numberDeadEnemy":0,"deadAllies":{"Infantry":2,"Archer":1},"currentStage":4,)"
    R"("oldStage":4,"isSoundOn":false,"isVibrateOn":true,"isUpgradeX10On":false,)"
    R"("isFirstSetup":true,"totalUnitUnlock":1,"levelIdleGold":1,"progressRewardLevel":0,)"
    R"("progressRewardValue":0,"progressRewardValueShowEFfect":0,)"
    R"("progressRewardWaitForClaim":false,)"
    R"("dictAllyUnit":{"Infantry":{"type":1,"level":12,"isUnlocked":true},)"
    R"("Archer":{"type":2,"level":3,"isUnlocked":false}},)"
    R"("dictAllyUnitLevelOffset":{"Infantry":11,"Archer":2},"dictEnemyUnit":{},)"
    R"("listAllyBuilding":[{"level":2,"unitType":1},{"level":0,"unitType":2}],)"
    R"("listEnemyBuilding":[{"milestone":0,"level":5,"curHP":0,"maxHP":100,"lane":1,)"
    R"("isDestroyed":true,"IsAlive":false},{"milestone":1,"level":6,"curHP":250,"maxHP":250,)"
    R"("lane":0,"isDestroyed":false,"IsAlive":true}],)"
    R"("IsFirstTime":false,"numberDeadAllies":"Infantry:2,Archer:1,","IsNewStage":false,)"
    R"("GetNumbBarrackSpawning":1,"GetBarrackHighestLevel":2})";

// The text of a record nobody has touched. Unset optionals are written as null and empty
// containers as [] or {}, so no member is left out. Several defaults are not zero: level,
// levelTracking, totalUnitUnlock and levelIdleGold start at 1, isFirstOpen and isFirstSetup at
// true.
constexpr std::string_view FRESH_JSON =
    R"({"lastVersion":null,"lastPlayTime":null,"lastTickPlayTime":0,"session":0,)"
    R"("isNoAds":false,"haveAlreadyRate":false,"levelShowRate":[],"level":1,"levelTracking":1,)"
    R"("levelFirstTime":0,"countPlayLevel":0,"isFirstOpen":true,"goldIdleOnline":0,)"
    R"("goldIdleEarnedOnLevel":0,"gold":0,"goldLevelUsed":0,"currentGate":0,)"
    R"("numberWaveAllyUnit":0,"numberWaveAllyUnitGate":0,"numberWaveAllyUnitFromStartGame":0,)"
    R"("numberDeadEnemy":0,"deadAllies":null,"currentStage":0,"oldStage":0,"isSoundOn":false,)"
    R"("isVibrateOn":false,"isUpgradeX10On":false,"isFirstSetup":true,"totalUnitUnlock":1,)"
    R"("levelIdleGold":1,"progressRewardLevel":0,"progressRewardValue":0,)"
    R"("progressRewardValueShowEFfect":0,"progressRewardWaitForClaim":false,)"
    R"("dictAllyUnit":{},"dictAllyUnitLevelOffset":{},"dictEnemyUnit":{},)"
    R"("listAllyBuilding":[],"listEnemyBuilding":[],"IsFirstTime":false,"numberDeadAllies":"",)"
    R"("IsNewStage":false,"GetNumbBarrackSpawning":0,"GetBarrackHighestLevel":0})";

class PlayerSecretJsonTest : public ::testing::Test {
protected:
    // Declared ahead of the module, so the capture exists before json is constructed and until
    // after it is destroyed.
    Testing::LogCapture log;
    JsonModule json;
};

TEST_F(PlayerSecretJsonTest, WritesTheStoredFormExactly) {
    EXPECT_EQ(json.ToJson(MidGameRecord()), MID_GAME_JSON);
    EXPECT_EQ(json.ToJson(PlayerSecret()), FRESH_JSON);
}

TEST_F(PlayerSecretJsonTest, ReadsBackWhatItWrote) {
    for (const PlayerSecret& record : {MidGameRecord(), PlayerSecret()}) {
        const auto read = json.FromJson<PlayerSecret>(json.ToJson(record));
        ASSERT_TRUE(read);
        // Comparing the rewritten text covers the members that have no check of their own below.
        EXPECT_EQ(json.ToJson(*read), json.ToJson(record));
        // Unset and empty are different states of deadAllies: one is written as null, the other as
        // an object without entries.
        EXPECT_EQ(read->deadAllies.has_value(), record.deadAllies.has_value());
        EXPECT_EQ(read->listEnemyBuilding, record.listEnemyBuilding);
        EXPECT_EQ(read->dictAllyUnit, record.dictAllyUnit);
    }
    // Neither the nulls of the fresh record nor the derived members in the text may count as
    // unreadable, so a plain round trip logs nothing.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerSecretJsonTest, KeepsTheTickCountBeyondThirtyTwoBits) {
    PlayerSecret record;
    // 2147483648 + 5 = 2147483653, which a 32-bit signed integer cannot hold.
    record.lastTickPlayTime = (int64_t{1} << 31) + 5;
    EXPECT_NE(json.ToJson(record).find(R"("lastTickPlayTime":2147483653,)"), std::string::npos);
    // This value also lies beyond the whole numbers a double holds exactly. Passing through one
    // would round it to 3155378976000000000, so the reader has to keep integers as integers.
    const auto latest = json.FromJson<PlayerSecret>(R"({"lastTickPlayTime":3155378975999999999})");
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->lastTickPlayTime, 3'155'378'975'999'999'999);
    EXPECT_EQ(json.FromJson<PlayerSecret>(json.ToJson(record))->lastTickPlayTime,
              record.lastTickPlayTime);
}

TEST_F(PlayerSecretJsonTest, IgnoresUnknownMembersAndDefaultsMissingOnes) {
    // Unknown members appear at two depths, "bonus" in the record and "color" inside a unit.
    // IsAlive is a known name in the wrong place and is passed over too.
    auto read = json.FromJson<PlayerSecret>(
        R"({"session":7,"gold":1520,"bonus":{"x":[1,2]},"IsAlive":true,)"
        R"("dictAllyUnit":{"Infantry":{"type":1,"level":12,"isUnlocked":true,"color":"red"}},)"
        R"("listAllyBuilding":[{"level":2,"unitType":1},{"level":0,"unitType":2}],)"
        R"("GetBarrackHighestLevel":99,"IsFirstTime":true})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->session, 7);
    EXPECT_EQ(read->gold, 1520);
    EXPECT_FALSE(read->isVibrateOn);
    // A missing member takes the default of a new record, not zero: isFirstOpen is true here, and
    // level and totalUnitUnlock are 1.
    EXPECT_TRUE(read->isFirstOpen);
    EXPECT_EQ(read->level, 1);
    EXPECT_EQ(read->totalUnitUnlock, 1);
    EXPECT_FALSE(read->lastVersion);
    EXPECT_FALSE(read->deadAllies);
    EXPECT_EQ(read->GetLevelUnit(UnitType::Infantry, true), 12);
    // The stored 99 has no effect, because the answer is worked out from listAllyBuilding, whose
    // highest level is 2.
    EXPECT_EQ(read->GetBarrackHighestLevel(), 2);
    EXPECT_EQ(read->listAllyBuilding, (std::vector<AllyBuildingData>{{2, 1}, {0, 2}}));
}

TEST_F(PlayerSecretJsonTest, EnemyStructureTakesItsStoredMaximumAndStatus) {
    // The two entries differ in maxHP and isDestroyed. Where maxHP is missing, the 30 of curHP
    // serves as the maximum; where it is given, 90 stays although curHP is 30.
    const auto read = json.FromJson<PlayerSecret>(
        R"({"listEnemyBuilding":[{"milestone":2,"level":4,"curHP":30,"lane":1},)"
        R"({"milestone":2,"level":4,"curHP":30,"maxHP":90,"lane":1,"isDestroyed":true}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->listEnemyBuilding.size(), 2u);
    EXPECT_EQ(read->listEnemyBuilding[0].maxHP, 30);  // as made from curHP
    EXPECT_EQ(read->listEnemyBuilding[1].maxHP, 90);
    // The flag is taken as stored: this structure still has 30 health, and that does not turn it
    // back into a standing one.
    EXPECT_TRUE(read->listEnemyBuilding[1].isDestroyed);
}

TEST_F(PlayerSecretJsonTest, TextThatIsNoRecordReadsAsNone) {
    // Valid JSON whose top level is not an object is turned down just like broken or empty text.
    // The caller gets no value, not a record full of defaults.
    for (const char* text : {"", "null", "5", "[1,2]", "\"text\"", "{\"gold\":", "not json"}) {
        EXPECT_FALSE(json.FromJson<PlayerSecret>(text)) << text;
    }
}

TEST_F(PlayerSecretJsonTest, MembersOfTheWrongKindKeepTheirDefaultAndAreLogged) {
    // Calls the reader directly because the count of bad members is part of its result. One bad
    // member never rejects the record: a plain member falls back to its default, and an entry of a
    // list or dictionary is dropped alone.
    const auto reading = ReadPlayerSecret(JsonDocument::parse(
        R"({"gold":"lots","level":3.0,"session":2.5,)"
        R"("isSoundOn":1,"lastVersion":7,"levelShowRate":[3,"x",6],)"
        R"("dictAllyUnit":{"Dragon":{"type":1},"Archer":{"type":2,"level":4},)"
        R"("Sniper":{"type":42},"Tanker":{"type":1e30}},"deadAllies":[1],"listAllyBuilding":{"level":1},)"
        R"("listEnemyBuilding":[7,{"curHP":5}]})"));
    ASSERT_TRUE(reading);
    const PlayerSecret* read = &reading->record;
    EXPECT_EQ(read->gold, 0);
    EXPECT_EQ(read->level, 3);  // an integral number is a whole number whatever its spelling
    // 2.5 is not cut to 2; a number with a fraction counts as the wrong kind, so session stays at
    // 0.
    EXPECT_EQ(read->session, 0);
    EXPECT_FALSE(read->isSoundOn);
    EXPECT_FALSE(read->lastVersion);
    // Dropping "x" closes the gap, so 6 moves from place 2 to place 1. The log line still names
    // the place in the text, levelShowRate[1].
    EXPECT_EQ(read->levelShowRate, (std::vector<int>{3, 6}));
    // Dragon fails on its key, Sniper and Tanker on their type, which leaves Archer. Its missing
    // isUnlocked is no error and adds no line.
    ASSERT_EQ(read->dictAllyUnit.size(), 1u);
    EXPECT_EQ(read->dictAllyUnit.Find(UnitType::Archer)->level, 4);
    EXPECT_FALSE(read->deadAllies);
    EXPECT_TRUE(read->listAllyBuilding.empty());
    // The 7 is dropped, so the object that stood at place 1 is now the first entry.
    ASSERT_EQ(read->listEnemyBuilding.size(), 1u);
    EXPECT_EQ(read->listEnemyBuilding[0].curHP, 5);

    // One line for each member that did not read, naming where it sits in the record.
    const char* lines[] = {
        R"(member "gold" is not a whole number; keeping its default)",
        R"(member "session" is not a whole number; keeping its default)",
        R"(member "isSoundOn" is not true or false; keeping its default)",
        R"(member "lastVersion" is not a text; keeping its default)",
        R"(member "levelShowRate[1]" is not a whole number; the entry is dropped)",
        R"(member "dictAllyUnit.Dragon" is not a known key; the entry is dropped)",
        R"(member "dictAllyUnit.Sniper.type" is not a unit kind; the entry is dropped)",
        R"(member "dictAllyUnit.Tanker.type" is not a unit kind; the entry is dropped)",
        R"(member "deadAllies" is not an object; keeping its default)",
        R"(member "listAllyBuilding" is not an array; keeping its default)",
        R"(member "listEnemyBuilding[0]" is not an object; the entry is dropped)",
    };
    // Finding every line and then matching both counts to the table rules out extra and repeated
    // lines as well as missing ones. The table has 11 lines, so badMembers must be 11.
    for (const char* line : lines) EXPECT_TRUE(log.Contains("PlayerSecret: " + std::string(line)));
    EXPECT_EQ(reading->badMembers, static_cast<int>(std::size(lines)));
    EXPECT_EQ(log.Entries().size(), std::size(lines));
}

TEST_F(PlayerSecretJsonTest, WholeNumbersBeyondTheirRangeAreClampedWithALine) {
    constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();
    using Field = int64_t (*)(const PlayerSecret&);
    // Lambdas without captures convert to plain function pointers, so each row can name the member
    // it reads. All of them widen to int64_t, which lets one comparison serve int and tick
    // members.
    const Field gold = [](const PlayerSecret& r) -> int64_t { return r.gold; };
    const Field ticks = [](const PlayerSecret& r) -> int64_t { return r.lastTickPlayTime; };
    const Field slotLevel = [](const PlayerSecret& r) -> int64_t {
        // If the entry was dropped instead of clamped, this gives 0 and the value check fails,
        // rather than reading past the end of an empty list.
        return r.listAllyBuilding.empty() ? 0 : r.listAllyBuilding[0].level;
    };
    struct Case {
        const char* record;
        Field field;
        int64_t value;
        const char* line;
    };
    // The rows sit where a plain cast would go wrong. 2147483648 and -2147483649 are one step
    // outside int. 18446744073709551615 would become -1 as a signed 64-bit number, and 4294967296
    // would become 0 if cut to 32 bits. Each must end at the nearest limit instead, with its
    // original value in the log line.
    const Case cases[] = {
        {R"({"gold":1e30})", gold, 2147483647,
         R"(member "gold" is out of range (1e+30); clamped to 2147483647)"},
        {R"({"gold":2147483648})", gold, 2147483647,
         R"(member "gold" is out of range (2147483648); clamped to 2147483647)"},
        {R"({"gold":-2147483649})", gold, -2147483648LL,
         R"(member "gold" is out of range (-2147483649); clamped to -2147483648)"},
        {R"({"gold":18446744073709551615})", gold, 2147483647,
         R"(member "gold" is out of range (18446744073709551615); clamped to 2147483647)"},
        {R"({"lastTickPlayTime":1e30})", ticks, int64Max,
         R"(member "lastTickPlayTime" is out of range (1e+30); clamped to 9223372036854775807)"},
        {R"({"listAllyBuilding":[{"level":4294967296}]})", slotLevel, 2147483647,
         R"(member "listAllyBuilding[0].level" is out of range (4294967296); clamped to 2147483647)"},
    };
    for (const Case& c : cases) {
        // Several rows clamp the same member to the same limit, so lines of earlier rows must not
        // remain.
        log.Clear();
        const auto reading = ReadPlayerSecret(JsonDocument::parse(c.record));
        ASSERT_TRUE(reading) << c.record;
        EXPECT_EQ(c.field(reading->record), c.value) << c.record;
        // A clamped member counts as bad even though a value from the text was used.
        EXPECT_EQ(reading->badMembers, 1) << c.record;
        EXPECT_TRUE(log.Contains("PlayerSecret: " + std::string(c.line))) << c.record;
    }
}

}  // namespace
}  // namespace Varnel
