#pragma once
// The enumerations that every layer of the game shares, with the member names that content
// files, the save record and analytics use for them.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Varnel {

// A new kind also has to be added to kAllUnitTypes, which is a separate list that leaves None out:
// six entries there, seven in the name table.
enum class UnitType {
    None = 0,
    Infantry = 1,
    Archer = 2,
    Tanker = 3,
    Cannon = 4,
    Hammer = 5,
    Sniper = 6
};

enum class UnitTeam { None = 0, Ally = 1, Enemy = 2 };

enum class UnitState { None = 0, Rally = 1, Wait = 2, March = 3, Scan = 4, Attack = 5, Dead = 6 };

// Numbered independently of EnemyBuildingType: 1 is Main here and Gate there, so a bare number
// means nothing without its side.
enum class AllyBuildingType { None = 0, Main = 1, Barrack = 2, GoldMine = 3 };

// All marks the row that describes every enemy structure at once.
enum class EnemyBuildingType { None = 0, Gate = 1, Barrack = 2, Castle = 3, Tower = 4, All = 100 };

enum class EnemySpawnType { None = 0, One = 1, Loop = 2 };

// Values below INTERSTITIAL are banner kinds.
enum class AdsEnum { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2, REWARD = 3 };

// Where an ad was asked for: its name is the position_name the ad events report.
enum class ADS_POSITION {
    // There is no None in this enumeration, so a zero-initialised value already names a real
    // position, this one.
    POPUP_UPGRADE_BARRACK = 0,
    POPUP_BOOSTER_GOLD_IDLE = 1,
    POPUP_BOOSTER_LEVEL_UNIT = 2,
    POPUP_FREE_GOLD_ADS = 3,
    POPUP_OFFLINE_IDLE = 4,
    POPUP_PROGRESS_REWARD = 5,
    DESTROY_ENEMY_BUILDING = 6,
    END_LEVEL = 7
};

// The soldier kinds in their numeric order, without None.
inline constexpr std::array<UnitType, 6> kAllUnitTypes = {UnitType::Infantry, UnitType::Archer,
                                                          UnitType::Tanker,   UnitType::Cannon,
                                                          UnitType::Hammer,   UnitType::Sniper};

// The same kinds in the order they unlock, which is also the order of their cards.
inline constexpr std::array<UnitType, 6> kUnitUnlockOrder = {UnitType::Infantry, UnitType::Archer,
                                                             UnitType::Tanker,   UnitType::Sniper,
                                                             UnitType::Cannon,   UnitType::Hammer};

// [SECTION] Member names
template <class E>
struct EnumNames;  // specialised below: `entries`, every member with its name

template <>
struct EnumNames<UnitType> {
    // The size is written by hand. Too small a size fails to compile, but too large a one fills
    // the spare rows with value 0 and an empty name, and EnumFromName("") would then find such a
    // row instead of returning nullopt.
    static constexpr std::array<std::pair<UnitType, std::string_view>, 7> entries = {{
        {UnitType::None, "None"},
        {UnitType::Infantry, "Infantry"},
        {UnitType::Archer, "Archer"},
        {UnitType::Tanker, "Tanker"},
        {UnitType::Cannon, "Cannon"},
        {UnitType::Hammer, "Hammer"},
        {UnitType::Sniper, "Sniper"},
    }};
};

template <>
struct EnumNames<UnitTeam> {
    static constexpr std::array<std::pair<UnitTeam, std::string_view>, 3> entries = {{
        {UnitTeam::None, "None"},
        {UnitTeam::Ally, "Ally"},
        {UnitTeam::Enemy, "Enemy"},
    }};
};

template <>
struct EnumNames<UnitState> {
    static constexpr std::array<std::pair<UnitState, std::string_view>, 7> entries = {{
        {UnitState::None, "None"},
        {UnitState::Rally, "Rally"},
        {UnitState::Wait, "Wait"},
        {UnitState::March, "March"},
        {UnitState::Scan, "Scan"},
        {UnitState::Attack, "Attack"},
        {UnitState::Dead, "Dead"},
    }};
};

template <>
struct EnumNames<AllyBuildingType> {
    static constexpr std::array<std::pair<AllyBuildingType, std::string_view>, 4> entries = {{
        {AllyBuildingType::None, "None"},
        {AllyBuildingType::Main, "Main"},
        {AllyBuildingType::Barrack, "Barrack"},
        {AllyBuildingType::GoldMine, "GoldMine"},
    }};
};

template <>
struct EnumNames<EnemyBuildingType> {
    // The values jump from 4 to 100, so All sits at index 5 of the table; rows are found by
    // comparing members, not by using the value as an index.
    static constexpr std::array<std::pair<EnemyBuildingType, std::string_view>, 6> entries = {{
        {EnemyBuildingType::None, "None"},
        {EnemyBuildingType::Gate, "Gate"},
        {EnemyBuildingType::Barrack, "Barrack"},
        {EnemyBuildingType::Castle, "Castle"},
        {EnemyBuildingType::Tower, "Tower"},
        {EnemyBuildingType::All, "All"},
    }};
};

template <>
struct EnumNames<EnemySpawnType> {
    static constexpr std::array<std::pair<EnemySpawnType, std::string_view>, 3> entries = {{
        {EnemySpawnType::None, "None"},
        {EnemySpawnType::One, "One"},
        {EnemySpawnType::Loop, "Loop"},
    }};
};

template <>
struct EnumNames<AdsEnum> {
    // The row order has no effect on lookups, but the spelling does: it is what EnumName returns
    // and what EnumFromName accepts.
    static constexpr std::array<std::pair<AdsEnum, std::string_view>, 4> entries = {{
        {AdsEnum::BANNER_TOP, "BANNER_TOP"},
        {AdsEnum::BANNER_BOTTOM, "BANNER_BOTTOM"},
        {AdsEnum::INTERSTITIAL, "INTERSTITIAL"},
        {AdsEnum::REWARD, "REWARD"},
    }};
};

template <>
struct EnumNames<ADS_POSITION> {
    static constexpr std::array<std::pair<ADS_POSITION, std::string_view>, 8> entries = {{
        {ADS_POSITION::POPUP_UPGRADE_BARRACK, "POPUP_UPGRADE_BARRACK"},
        {ADS_POSITION::POPUP_BOOSTER_GOLD_IDLE, "POPUP_BOOSTER_GOLD_IDLE"},
        {ADS_POSITION::POPUP_BOOSTER_LEVEL_UNIT, "POPUP_BOOSTER_LEVEL_UNIT"},
        {ADS_POSITION::POPUP_FREE_GOLD_ADS, "POPUP_FREE_GOLD_ADS"},
        {ADS_POSITION::POPUP_OFFLINE_IDLE, "POPUP_OFFLINE_IDLE"},
        {ADS_POSITION::POPUP_PROGRESS_REWARD, "POPUP_PROGRESS_REWARD"},
        {ADS_POSITION::DESTROY_ENEMY_BUILDING, "DESTROY_ENEMY_BUILDING"},
        {ADS_POSITION::END_LEVEL, "END_LEVEL"},
    }};
};

// The member's name; "" for a value that is no member.
template <class E>
constexpr std::string_view EnumName(E value) {
    // A linear search over a handful of rows. The result views a string literal, so it stays valid
    // after the call.
    for (const auto& [member, name] : EnumNames<E>::entries)
        if (member == value) return name;
    // Reached by a number cast to the enumeration without being a member, such as 50 as an
    // EnemyBuildingType.
    return {};
}

// The member called `name`, compared ignoring ASCII case; nullopt when none is.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    const auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
        // Equal length is checked first, so the loop can index both views by i and a mere prefix
        // such as "Tank" doesn't match "Tanker".
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const auto lower = [](char c) {
                // Shifts only A to Z, without consulting the locale: 'T' is 84 - 65 + 97 = 116,
                // which is 't'. Digits, underscores and other characters are compared as they are.
                return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    };
    // "tanker" and "TANKER" both give UnitType::Tanker. "None" gives an optional that holds None,
    // so callers must tell that apart from an empty one.
    for (const auto& [member, memberName] : EnumNames<E>::entries)
        if (sameIgnoringCase(memberName, name)) return member;
    // Numbers in text form end here too: "3" is compared as a name and isn't read as the value 3.
    return std::nullopt;
}

}  // namespace Varnel
