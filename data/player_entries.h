#pragma once
// The entries of the save record: one unit kind of the player, one ally barrack slot and one
// enemy structure of the current stage.

#include <nlohmann/json_fwd.hpp>

#include "core/game_types.h"
#include "core/saturating_add.h"

namespace Varnel {

struct UnitData {
    UnitType type = UnitType::None;
    int level = 1;
    bool isUnlocked = false;

    UnitData() = default;
    explicit UnitData(UnitType type) : type(type) {}  // level 1, locked
    void Upgrade(int levelAdd) { level = SaturatingAdd(level, levelAdd); }
    void SetLevel(int newLevel) { level = newLevel; }
    bool operator==(const UnitData&) const = default;
};

struct AllyBuildingData {
    int level = 0;     // 0 = an empty build slot
    int unitType = 0;  // the UnitType number it trains

    AllyBuildingData() = default;
    AllyBuildingData(int level, int unitType) : level(level), unitType(unitType) {}
    int AddLevel() { return SaturatingIncrement(level); }  // the new level
    void ChangeUnit(int newUnitType) { unitType = newUnitType; }
    bool operator==(const AllyBuildingData&) const = default;
};

struct EnemyBuildingData {
    int milestone = 0;  // index of the milestone it belongs to
    int level = 0;
    int curHP = 0;
    int maxHP = 0;  // hit points at creation
    int lane = 0;   // the lane it defends
    bool isDestroyed = false;

    EnemyBuildingData() = default;
    EnemyBuildingData(int milestone, int level, int curHP, int lane)
        : milestone(milestone), level(level), curHP(curHP), maxHP(curHP), lane(lane) {}
    void UpdateLevel(int newLevel) { level = newLevel; }
    void UpdateHP(int newHP) { curHP = newHP; }
    void UpdateStatus(bool destroyed) { isDestroyed = destroyed; }
    bool IsAlive() const { return curHP > 0; }
    bool operator==(const EnemyBuildingData&) const = default;
};

// Their members in the save record; an enemy structure adds the derived IsAlive.
void to_json(nlohmann::ordered_json& json, const UnitData& unit);
void to_json(nlohmann::ordered_json& json, const AllyBuildingData& slot);
void to_json(nlohmann::ordered_json& json, const EnemyBuildingData& building);

}  // namespace Varnel
