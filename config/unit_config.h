#pragma once
// One row of the balance tables: the base statistics of a soldier kind or of the enemy
// structures, and the level formulas that grow them.

#include <span>
#include <string>

#include "config/field_binding.h"
#include "core/game_types.h"

namespace Varnel {

struct DamageableConfig {
    std::string name;  // row label from the spreadsheet
    int attack = 0;    // at level 1
    int hitPoint = 0;  // at level 1
    int atkOffset = 0;
    int hpOffset = 0;
    int atkOffsetSpecialLevel = 0;
    int hpOffsetSpecialLevel = 0;
    float attackSpeed = 0.0f;     // hundredths of the animation speed
    float cooldownAttack = 0.0f;  // seconds between attacks
    // None for a field soldier, a structure kind for a soldier on a structure, All on the
    // structure row.
    EnemyBuildingType buildingType = EnemyBuildingType::None;

    // Attack at `level`; the k-th special level (10, then every multiple of 50) adds
    // k * atkOffsetSpecialLevel instead of atkOffset; with isDataUpgradeAllyV2 every positive
    // multiple of 10 adds 13. 32-bit arithmetic that wraps; defined for every level.
    int Attack(int level, bool isDataUpgradeAllyV2) const;
    // The same with hitPoint, hpOffset, hpOffsetSpecialLevel and a bonus of 26.
    int Hitpoint(int level, bool isDataUpgradeAllyV2) const;

    // Levels among 10, 50, 100, 150, ... that `level` has reached.
    static int SpecialLevelCount(int level);
};

struct UnitConfig : DamageableConfig {
    UnitType unitType = UnitType::None;  // None on the structure row
    float moveSpeed = 0.0f;              // hundredths of a world unit per second
    float attackRange = 0.0f;            // hundredths of a world unit
    float agroRange = 0.0f;              // hundredths of a world unit
    int maxLevel = 0;                    // spreadsheet note, not read by the game
    float aoe = 0.0f;                    // area radius in hundredths of a world unit; 0: one target
    int unlockLevel = 0;                 // spreadsheet note, not read by the game

    // Gold to raise a soldier kind from `level` to `level` + 1: 2 up to level 2, then a cubic
    // evaluated in single precision. Callers subtract the kind's level offset first.
    static int UpgradeCost(int level);
};

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::UnitConfig>>
VarnelModules::RowFields<Varnel::UnitConfig>();
