/*
 * Computes a unit's statistics and upgrade price from its level. Attack and Hitpoint pass their
 * own base, steps and bonus to LevelValue, which uses SpecialLevelCount to split the levels gained
 * into ordinary and special ones. UpgradeCost stands apart and depends on the level alone.
 */
#include "config/unit_config.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Varnel {
namespace {

// Two's-complement arithmetic of 32-bit ints, so that an overflow wraps instead of being
// undefined.
int32_t Add(int32_t a, int32_t b) {
    // Unsigned addition is modulo 2^32, so 2147483647 + 1 comes back as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Example: base 100, offset 10, specialStep 30, level 50. Two special levels are reached, so
// special is 30 * 2 * 3 / 2 = 90, the other 47 steps give 470, and the value is 660; a bonus of 13
// makes it 673.
int LevelValue(int base, int offset, int specialStep, int bonus, int level, bool withBonus) {
    const int s = DamageableConfig::SpecialLevelCount(level);
    // special * s * (s + 1) / 2, in that order
    const int32_t special = Mul(Mul(specialStep, s), s + 1) / 2;
    // Level 1 is the base itself, so level - 1 steps were taken; the s special ones are removed
    // here because special already counts them.
    const int32_t value = Add(Add(base, Mul(offset, Add(Add(level, -1), -s))), special);
    // Needed before the remainder test: 0 and negative multiples of 10 also leave remainder 0 and
    // would get the bonus.
    if (level <= 0) return value;
    // The bonus belongs to the level itself and is not carried on: level 20 has it, level 21 does
    // not.
    if (withBonus && level % 10 == 0) return Add(value, bonus);
    return value;
}

}  // namespace

int DamageableConfig::SpecialLevelCount(int level) {
    int s = level >= 10 ? 1 : 0;
    // Integer division counts the multiples of 50: level 49 gives 1 in total, 50 gives 2 and 100
    // gives 3. The guard keeps levels of -50 and below at 0.
    if (level >= 50) s += level / 50;
    return s;
}

int DamageableConfig::Attack(int level, bool isDataUpgradeAllyV2) const {
    return LevelValue(attack, atkOffset, atkOffsetSpecialLevel, 13, level, isDataUpgradeAllyV2);
}

int DamageableConfig::Hitpoint(int level, bool isDataUpgradeAllyV2) const {
    return LevelValue(hitPoint, hpOffset, hpOffsetSpecialLevel, 26, level, isDataUpgradeAllyV2);
}

// Example: level 3 makes x = 4, linear about 11.81 and cubic about -1.65, so the cost is
// floor(10.16) = 10.
int UnitConfig::UpgradeCost(int level) {
    if (level <= 2) return 2;
    const float x = static_cast<float>(level + 1);
    const float linear = 5.4987f * x - 10.1847f;
    const float cubic = -0.1279f * (x * x) + 0.0062f * (x * x * x);
    const float cost = std::floor(linear + cubic);
    // Beyond any level a player reaches; kept in range instead of an undefined conversion.
    if (cost >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(cost);
}

}  // namespace Varnel

template <>
std::span<const VarnelModules::FieldBinding<Varnel::UnitConfig>>
VarnelModules::RowFields<Varnel::UnitConfig>() {
    using Varnel::DamageableConfig;
    using Varnel::UnitConfig;
    // Inherited fields are bound through DamageableConfig member pointers, with UnitConfig still
    // named as the row type.
    static const std::vector<FieldBinding<UnitConfig>> fields = {
        Bind<UnitConfig>("name", &DamageableConfig::name),
        Bind<UnitConfig>("attack", &DamageableConfig::attack),
        Bind<UnitConfig>("hitPoint", &DamageableConfig::hitPoint),
        Bind<UnitConfig>("atkOffset", &DamageableConfig::atkOffset),
        Bind<UnitConfig>("hpOffset", &DamageableConfig::hpOffset),
        Bind<UnitConfig>("atkOffsetSpecialLevel", &DamageableConfig::atkOffsetSpecialLevel),
        Bind<UnitConfig>("hpOffsetSpecialLevel", &DamageableConfig::hpOffsetSpecialLevel),
        Bind<UnitConfig>("attackSpeed", &DamageableConfig::attackSpeed),
        Bind<UnitConfig>("cooldownAttack", &DamageableConfig::cooldownAttack),
        Bind<UnitConfig>("buildingType", &DamageableConfig::buildingType),
        Bind<UnitConfig>("unitType", &UnitConfig::unitType),
        Bind<UnitConfig>("moveSpeed", &UnitConfig::moveSpeed),
        Bind<UnitConfig>("attackRange", &UnitConfig::attackRange),
        Bind<UnitConfig>("agroRange", &UnitConfig::agroRange),
        Optional(Bind<UnitConfig>("maxLevel", &UnitConfig::maxLevel)),  // not read by the game
        Bind<UnitConfig>("aoe", &UnitConfig::aoe),
        Optional(Bind<UnitConfig>("unlockLevel", &UnitConfig::unlockLevel)),
    };
    return fields;
}
