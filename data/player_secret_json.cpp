#include "data/json_service.h"
#include "data/player_secret.h"

#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

// [SECTION] Writing

namespace {

std::string UnitTypeKey(UnitType type) {
    const std::string_view name = EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

template <class V>
JsonDocument MapToJson(const UnitTypeMap<V>& map) {
    JsonDocument object = JsonDocument::object();
    for (const auto& [type, value] : map) object[UnitTypeKey(type)] = value;
    return object;
}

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
    json["IsAlive"] = building.IsAlive();
}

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
    json["IsFirstTime"] = r.IsFirstTime();
    json["numberDeadAllies"] = r.numberDeadAllies();
    json["IsNewStage"] = r.IsNewStage();
    json["GetNumbBarrackSpawning"] = r.GetNumbBarrackSpawning();
    json["GetBarrackHighestLevel"] = r.GetBarrackHighestLevel();
}

// [SECTION] Reading

namespace {

void LogBadMember(std::string_view member, std::string_view expected) {
    Engine::Debug::LogWarning(fmt::format(
        "PlayerSecret: member \"{}\" is not {}; keeping its default", member, expected));
}

// A whole number in range, from an integer or an integral floating-point member.
template <class Int>
std::optional<Int> ReadInteger(const JsonDocument& value) {
    static_assert(std::is_signed_v<Int>, "the record's numbers are signed");
    using Limits = std::numeric_limits<Int>;
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(Limits::max())) return std::nullopt;
        return static_cast<Int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number < Limits::min() || number > Limits::max()) return std::nullopt;
        return static_cast<Int>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The bounds are powers of two, so the comparison is exact.
        const bool inside = number >= static_cast<double>(Limits::min()) &&
                            number < -static_cast<double>(Limits::min());
        if (!inside || std::trunc(number) != number) return std::nullopt;
        return static_cast<Int>(number);
    }
    return std::nullopt;
}

std::optional<UnitType> ReadUnitType(const JsonDocument& value) {
    const auto number = ReadInteger<int>(value);
    if (!number || EnumName(static_cast<UnitType>(*number)).empty()) return std::nullopt;
    return static_cast<UnitType>(*number);
}

// Reads members of one JSON object into fields; absent or null members keep the field.
class MemberReader {
public:
    explicit MemberReader(const JsonDocument& object) : object_(object) {}

    const JsonDocument* Find(std::string_view name) const {
        const auto it = object_.find(name);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }

    void Read(std::string_view name, int& field) const { ReadWhole(name, field); }
    void Read(std::string_view name, int64_t& field) const { ReadWhole(name, field); }

    void Read(std::string_view name, bool& field) const {
        const JsonDocument* value = Find(name);
        if (!value) return;
        if (value->is_boolean()) {
            field = value->get<bool>();
        } else {
            LogBadMember(name, "true or false");
        }
    }

    // A null member is a null text.
    void Read(std::string_view name, std::optional<std::string>& field) const {
        const auto it = object_.find(name);
        if (it == object_.end()) return;
        if (it->is_null()) {
            field.reset();
        } else if (it->is_string()) {
            field = it->get<std::string>();
        } else {
            LogBadMember(name, "a text");
        }
    }

    // An array whose every entry reads with readEntry; bad entries are dropped.
    template <class T, class ReadEntry>
    void ReadList(std::string_view name, std::vector<T>& field, ReadEntry readEntry) const {
        const JsonDocument* value = Find(name);
        if (!value) return;
        if (!value->is_array()) return LogBadMember(name, "an array");
        field.clear();
        for (const JsonDocument& entry : *value) {
            if (std::optional<T> read = readEntry(entry)) {
                field.push_back(std::move(*read));
            } else {
                LogBadMember(name, "a list of valid entries; an entry was dropped");
            }
        }
    }

    // An object named by unit kinds; bad entries are dropped. False when the member is absent,
    // null or no object: the field is then unchanged.
    template <class V, class ReadEntry>
    bool ReadMap(std::string_view name, UnitTypeMap<V>& field, ReadEntry readEntry) const {
        const JsonDocument* value = Find(name);
        if (!value) return false;
        if (!value->is_object()) {
            LogBadMember(name, "an object");
            return false;
        }
        field.clear();
        for (const auto& [key, entry] : value->items()) {
            const std::optional<UnitType> type = EnumFromName<UnitType>(key);
            std::optional<V> read = type ? readEntry(entry) : std::nullopt;
            if (read) {
                field.Set(*type, std::move(*read));
            } else {
                LogBadMember(name, "a map of unit kinds to valid entries; an entry was dropped");
            }
        }
        return true;
    }

private:
    template <class Int>
    void ReadWhole(std::string_view name, Int& field) const {
        const JsonDocument* value = Find(name);
        if (!value) return;
        if (const auto number = ReadInteger<Int>(*value)) {
            field = *number;
        } else {
            LogBadMember(name, "a whole number in range");
        }
    }

    const JsonDocument& object_;
};

std::optional<int> ReadIntEntry(const JsonDocument& entry) {
    return ReadInteger<int>(entry);
}

std::optional<UnitData> ReadUnitData(const JsonDocument& entry) {
    if (!entry.is_object()) return std::nullopt;
    const MemberReader reader(entry);
    UnitType type = UnitType::None;
    if (const JsonDocument* value = reader.Find("type")) {
        const auto read = ReadUnitType(*value);
        if (!read) return std::nullopt;
        type = *read;
    }
    UnitData unit(type);
    reader.Read("level", unit.level);
    reader.Read("isUnlocked", unit.isUnlocked);
    return unit;
}

std::optional<AllyBuildingData> ReadAllyBuilding(const JsonDocument& entry) {
    if (!entry.is_object()) return std::nullopt;
    const MemberReader reader(entry);
    int level = 0;
    int unitType = 0;
    reader.Read("level", level);
    reader.Read("unitType", unitType);
    return AllyBuildingData(level, unitType);
}

std::optional<EnemyBuildingData> ReadEnemyBuilding(const JsonDocument& entry) {
    if (!entry.is_object()) return std::nullopt;
    const MemberReader reader(entry);
    int milestone = 0;
    int level = 0;
    int curHP = 0;
    int lane = 0;
    reader.Read("milestone", milestone);
    reader.Read("level", level);
    reader.Read("curHP", curHP);
    reader.Read("lane", lane);
    EnemyBuildingData building(milestone, level, curHP, lane);
    reader.Read("maxHP", building.maxHP);
    reader.Read("isDestroyed", building.isDestroyed);
    return building;
}

}  // namespace

void from_json(const JsonDocument& json, PlayerSecret& r) {
    if (!json.is_object()) {
        throw JsonDocument::type_error::create(302, "a save record must be an object", &json);
    }
    r = PlayerSecret();
    const MemberReader reader(json);
    reader.Read("lastVersion", r.lastVersion);
    reader.Read("lastPlayTime", r.lastPlayTime);
    reader.Read("lastTickPlayTime", r.lastTickPlayTime);
    reader.Read("session", r.session);
    reader.Read("isNoAds", r.isNoAds);
    reader.Read("haveAlreadyRate", r.haveAlreadyRate);
    reader.ReadList("levelShowRate", r.levelShowRate, ReadIntEntry);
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
    if (UnitTypeMap<int> deadAllies; reader.ReadMap("deadAllies", deadAllies, ReadIntEntry)) {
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
    reader.ReadMap("dictAllyUnit", r.dictAllyUnit, ReadUnitData);
    reader.ReadMap("dictAllyUnitLevelOffset", r.dictAllyUnitLevelOffset, ReadIntEntry);
    reader.ReadMap("dictEnemyUnit", r.dictEnemyUnit, ReadUnitData);
    reader.ReadList("listAllyBuilding", r.listAllyBuilding, ReadAllyBuilding);
    reader.ReadList("listEnemyBuilding", r.listEnemyBuilding, ReadEnemyBuilding);
}

}  // namespace Varnel
