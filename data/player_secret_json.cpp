/*
 * Turns the save record into a JSON object and back. Writing goes from the record's to_json
 * through one to_json per entry type, with small helpers for maps and optional values. Reading
 * goes from from_json to ReadPlayerSecret, whose single JsonReadLog is shared by the member
 * readers and the entry readers, so that every bad member lands in one count. The two directions
 * meet only in the member names: a name has to be spelled the same in to_json and in ReadMembers,
 * or the field silently returns to its default on the next load.
 */
#include "data/player_secret.h"

#include <optional>

#include "data/json_member_reader.h"
#include "data/json_service.h"

namespace Varnel {

// [SECTION] Writing

namespace {

// A value without an enumerator name is written as its decimal number, so no entry ends up under
// an empty key where a second such entry would replace it.
std::string UnitTypeKey(UnitType type) {
    const std::string_view name = EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

template <class V>
JsonDocument MapToJson(const UnitTypeMap<V>& map) {
    // Starting from object() makes an empty map come out as {}; a default-constructed document
    // would be null.
    JsonDocument object = JsonDocument::object();
    for (const auto& [type, value] : map) object[UnitTypeKey(type)] = value;
    return object;
}

// An unset value is written as null rather than left out, so the member keeps its place in the
// stored order.
template <class T>
JsonDocument OptionalToJson(const std::optional<T>& value) {
    return value ? JsonDocument(*value) : JsonDocument(nullptr);
}

}  // namespace

void to_json(JsonDocument& json, const UnitData& unit) {
    json = JsonDocument::object();
    json["type"] = static_cast<int>(unit.type);
    json["level"] = unit.level;
    json["isUnlocked"] = unit.isUnlocked;
}

void to_json(JsonDocument& json, const AllyBuildingData& slot) {
    json = JsonDocument::object();
    json["level"] = slot.level;
    json["unitType"] = slot.unitType;
}

void to_json(JsonDocument& json, const EnemyBuildingData& building) {
    json = JsonDocument::object();
    json["milestone"] = building.milestone;
    json["level"] = building.level;
    json["curHP"] = building.curHP;
    json["maxHP"] = building.maxHP;
    json["lane"] = building.lane;
    json["isDestroyed"] = building.isDestroyed;
    // Derived by IsAlive() and written for whoever looks at the JSON; ReadEnemyBuilding does not
    // take it back.
    json["IsAlive"] = building.IsAlive();
}

// The order of the assignments is the order of the stored members, because the ordered document
// keeps insertion order. A new field needs its line here and one in ReadMembers.
void to_json(JsonDocument& json, const PlayerSecret& r) {
    json = JsonDocument::object();
    json["lastVersion"] = OptionalToJson(r.lastVersion);
    json["lastPlayTime"] = OptionalToJson(r.lastPlayTime);
    json["lastTickPlayTime"] = r.lastTickPlayTime;
    json["session"] = r.session;
    json["isNoAds"] = r.isNoAds;
    json["haveAlreadyRate"] = r.haveAlreadyRate;
    json["levelShowRate"] = r.levelShowRate;
    json["level"] = r.level;
    json["levelTracking"] = r.levelTracking;
    json["levelFirstTime"] = r.levelFirstTime;
    json["countPlayLevel"] = r.countPlayLevel;
    json["isFirstOpen"] = r.isFirstOpen;
    json["goldIdleOnline"] = r.goldIdleOnline;
    json["goldIdleEarnedOnLevel"] = r.goldIdleEarnedOnLevel;
    json["gold"] = r.gold;
    json["goldLevelUsed"] = r.goldLevelUsed;
    json["currentGate"] = r.currentGate;
    json["numberWaveAllyUnit"] = r.numberWaveAllyUnit;
    json["numberWaveAllyUnitGate"] = r.numberWaveAllyUnitGate;
    json["numberWaveAllyUnitFromStartGame"] = r.numberWaveAllyUnitFromStartGame;
    json["numberDeadEnemy"] = r.numberDeadEnemy;
    // Keeps "no map yet" (null) apart from a map that exists but is empty ({}).
    json["deadAllies"] = r.deadAllies ? MapToJson(*r.deadAllies) : JsonDocument(nullptr);
    json["currentStage"] = r.currentStage;
    json["oldStage"] = r.oldStage;
    json["isSoundOn"] = r.isSoundOn;
    json["isVibrateOn"] = r.isVibrateOn;
    json["isUpgradeX10On"] = r.isUpgradeX10On;
    json["isFirstSetup"] = r.isFirstSetup;
    json["totalUnitUnlock"] = r.totalUnitUnlock;
    json["levelIdleGold"] = r.levelIdleGold;
    json["progressRewardLevel"] = r.progressRewardLevel;
    json["progressRewardValue"] = r.progressRewardValue;
    json["progressRewardValueShowEFfect"] = r.progressRewardValueShowEFfect;
    json["progressRewardWaitForClaim"] = r.progressRewardWaitForClaim;
    json["dictAllyUnit"] = MapToJson(r.dictAllyUnit);
    json["dictAllyUnitLevelOffset"] = MapToJson(r.dictAllyUnitLevelOffset);
    json["dictEnemyUnit"] = MapToJson(r.dictEnemyUnit);
    json["listAllyBuilding"] = r.listAllyBuilding;
    json["listEnemyBuilding"] = r.listEnemyBuilding;
    // From here on the values are computed from the fields above, so ReadMembers has no
    // counterpart for them. A record with session 1 writes IsFirstTime as true, and after loading
    // the same answer comes from session again.
    json["IsFirstTime"] = r.IsFirstTime();
    json["numberDeadAllies"] = r.numberDeadAllies();
    json["IsNewStage"] = r.IsNewStage();
    json["GetNumbBarrackSpawning"] = r.GetNumbBarrackSpawning();
    json["GetBarrackHighestLevel"] = r.GetBarrackHighestLevel();
}

// [SECTION] Reading

namespace {

// Gives ReadMap a plain function to turn each member name into a map key.
std::optional<UnitType> UnitTypeFromName(std::string_view name) {
    return EnumFromName<UnitType>(name);
}

// Only a type that is present and bad drops the entry; a missing type leaves the unit at
// UnitType::None.
std::optional<UnitData> ReadUnitData(const JsonDocument& entry, JsonReadLog& log,
                                     const std::string& path) {
    if (!entry.is_object()) {
        log.BadMember(path, "is not an object; the entry is dropped");
        return std::nullopt;
    }
    const JsonMemberReader reader(entry, log, path);
    UnitType type = UnitType::None;
    if (const JsonDocument* value = reader.Find("type")) {
        const WholeNumber<int> number = ToWholeNumber<int>(*value);
        // The value is tested before it is dereferenced. A clamped number is refused as well,
        // since it is no longer the number that was stored: 3000000000 would arrive as 2147483647.
        // The last test refuses whole numbers that name no enumerator.
        if (!number.value || number.isClamped ||
            EnumName(static_cast<UnitType>(*number.value)).empty()) {
            log.BadMember(reader.PathOf("type"), "is not a unit kind; the entry is dropped");
            return std::nullopt;
        }
        type = static_cast<UnitType>(*number.value);
    }
    // Built from the type first, so a missing level or isUnlocked keeps what the UnitData
    // constructor gave it.
    UnitData unit(type);
    reader.Read("level", unit.level);
    reader.Read("isUnlocked", unit.isUnlocked);
    return unit;
}

std::optional<AllyBuildingData> ReadAllyBuilding(const JsonDocument& entry, JsonReadLog& log,
                                                 const std::string& path) {
    if (!entry.is_object()) {
        log.BadMember(path, "is not an object; the entry is dropped");
        return std::nullopt;
    }
    const JsonMemberReader reader(entry, log, path);
    // Read into locals because the constructor takes both values; a missing member counts as 0.
    int level = 0;
    int unitType = 0;
    reader.Read("level", level);
    reader.Read("unitType", unitType);
    return AllyBuildingData(level, unitType);
}

std::optional<EnemyBuildingData> ReadEnemyBuilding(const JsonDocument& entry, JsonReadLog& log,
                                                   const std::string& path) {
    if (!entry.is_object()) {
        log.BadMember(path, "is not an object; the entry is dropped");
        return std::nullopt;
    }
    const JsonMemberReader reader(entry, log, path);
    int milestone = 0;
    int level = 0;
    int curHP = 0;
    int lane = 0;
    reader.Read("milestone", milestone);
    reader.Read("level", level);
    reader.Read("curHP", curHP);
    reader.Read("lane", lane);
    // The constructor is given only the current hit points, so maxHP has to be read afterwards.
    // For a structure stored with curHP 40 and maxHP 100 the constructor sees 40, and the next
    // step sets the maximum to 100. Without a stored maxHP the constructor's value stays.
    EnemyBuildingData building(milestone, level, curHP, lane);
    reader.Read("maxHP", building.maxHP);
    reader.Read("isDestroyed", building.isDestroyed);
    return building;
}

// Fills the fields of a record that the caller has just default-constructed; a Read that finds
// nothing usable leaves the field as it is, which is how the defaults survive.
void ReadMembers(const JsonMemberReader& reader, PlayerSecret& r) {
    reader.Read("lastVersion", r.lastVersion);
    reader.Read("lastPlayTime", r.lastPlayTime);
    reader.Read("lastTickPlayTime", r.lastTickPlayTime);
    reader.Read("session", r.session);
    reader.Read("isNoAds", r.isNoAds);
    reader.Read("haveAlreadyRate", r.haveAlreadyRate);
    reader.ReadList("levelShowRate", r.levelShowRate, ReadWholeEntry<int>);
    reader.Read("level", r.level);
    reader.Read("levelTracking", r.levelTracking);
    reader.Read("levelFirstTime", r.levelFirstTime);
    reader.Read("countPlayLevel", r.countPlayLevel);
    reader.Read("isFirstOpen", r.isFirstOpen);
    reader.Read("goldIdleOnline", r.goldIdleOnline);
    reader.Read("goldIdleEarnedOnLevel", r.goldIdleEarnedOnLevel);
    reader.Read("gold", r.gold);
    reader.Read("goldLevelUsed", r.goldLevelUsed);
    reader.Read("currentGate", r.currentGate);
    reader.Read("numberWaveAllyUnit", r.numberWaveAllyUnit);
    reader.Read("numberWaveAllyUnitGate", r.numberWaveAllyUnitGate);
    reader.Read("numberWaveAllyUnitFromStartGame", r.numberWaveAllyUnitFromStartGame);
    reader.Read("numberDeadEnemy", r.numberDeadEnemy);
    // Read into a local map first, so the optional becomes set only when ReadMap returns true;
    // otherwise it stays nullopt.
    if (UnitTypeMap<int> deadAllies;
        reader.ReadMap("deadAllies", deadAllies, UnitTypeFromName, ReadWholeEntry<int>)) {
        r.deadAllies = std::move(deadAllies);
    }
    reader.Read("currentStage", r.currentStage);
    reader.Read("oldStage", r.oldStage);
    reader.Read("isSoundOn", r.isSoundOn);
    reader.Read("isVibrateOn", r.isVibrateOn);
    reader.Read("isUpgradeX10On", r.isUpgradeX10On);
    reader.Read("isFirstSetup", r.isFirstSetup);
    reader.Read("totalUnitUnlock", r.totalUnitUnlock);
    reader.Read("levelIdleGold", r.levelIdleGold);
    reader.Read("progressRewardLevel", r.progressRewardLevel);
    reader.Read("progressRewardValue", r.progressRewardValue);
    reader.Read("progressRewardValueShowEFfect", r.progressRewardValueShowEFfect);
    reader.Read("progressRewardWaitForClaim", r.progressRewardWaitForClaim);
    reader.ReadMap("dictAllyUnit", r.dictAllyUnit, UnitTypeFromName, ReadUnitData);
    reader.ReadMap("dictAllyUnitLevelOffset", r.dictAllyUnitLevelOffset, UnitTypeFromName,
                   ReadWholeEntry<int>);
    reader.ReadMap("dictEnemyUnit", r.dictEnemyUnit, UnitTypeFromName, ReadUnitData);
    reader.ReadList("listAllyBuilding", r.listAllyBuilding, ReadAllyBuilding);
    reader.ReadList("listEnemyBuilding", r.listEnemyBuilding, ReadEnemyBuilding);
}

}  // namespace

std::optional<PlayerSecretReading> ReadPlayerSecret(const JsonDocument& json) {
    if (!json.is_object()) return std::nullopt;
    PlayerSecretReading reading;
    // The log has to outlive the reader, which reports into it, and its count is complete only
    // once ReadMembers has returned.
    JsonReadLog log("PlayerSecret");
    ReadMembers(JsonMemberReader(json, log), reading.record);
    reading.badMembers = log.BadMembers();
    return reading;
}

// Drops the badMembers count; callers that need it use ReadPlayerSecret directly.
void from_json(const JsonDocument& json, PlayerSecret& r) {
    std::optional<PlayerSecretReading> reading = ReadPlayerSecret(json);
    if (!reading) {
        // Thrown before r is assigned, so a failed read leaves the caller's record unchanged. 302
        // is the library's own id for a value of the wrong type.
        throw JsonDocument::type_error::create(302, "a save record must be an object", &json);
    }
    r = std::move(reading->record);
}

}  // namespace Varnel
