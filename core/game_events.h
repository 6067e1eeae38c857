/*
 * Turns the names in EventList into types, so that the compiler ties an event's name to its
 * payload and sender. A type here is only a description: `name` is the text the event bus
 * delivers, the data members are the payload, and Slots() lists those members with their labels as
 * a constant expression. Events with neither data nor a sender class are aliases of Plain or
 * FromServices; the rest are small aggregates filled in member order where they are raised. All
 * gathers the types into one tuple and ForEach walks it, for code that treats the whole catalogue
 * alike. Nothing here holds run-time state.
 */
#pragma once
// Every event of the game, declared once: its name (from EventList), the sender it is raised
// with, and its payload. Raise with `Raise(GameEvents::UnitDead{isLoadData}, this)`, read with
// `ReadEvent<GameEvents::UnitDead>(param)` and `SenderOf<GameEvents::UnitDead>(param)`.
// `senderRole` says what the sender is (absent: raised without one); `requiredSender` is set where
// a handler stops the game without one. The catalogue in docs/guide.md lists these declarations.

#include <string>
#include <string_view>
#include <tuple>

#include <glm/vec3.hpp>

#include "core/event_list.h"
#include "core/game_types.h"
#include "core/typed_event.h"
#include "core/unit_spawn_data.h"

namespace Varnel {

// The senders' classes live above core; only the raise and read sites, which know them whole,
// instantiate Raise and SenderOf.
class AllyBarrack;
class BaseDamageable;
class BaseEnemyBuildding;
class BaseUnit;
class CoinDrop;
class IBuilding;

// The labels for the types that payload members below use. The match is on the exact type, so an
// enum needs its own entry and does not fall back to int. A specialisation must stand before the
// first use of that type's label, which is why these come ahead of the events; `inline` lets many
// source files include them and share one definition.
template <>
inline constexpr std::string_view kEventSlotTypeName<int> = "int";
template <>
inline constexpr std::string_view kEventSlotTypeName<float> = "float";
template <>
inline constexpr std::string_view kEventSlotTypeName<bool> = "bool";
template <>
inline constexpr std::string_view kEventSlotTypeName<std::string> = "string";
template <>
inline constexpr std::string_view kEventSlotTypeName<UnitType> = "UnitType";
template <>
inline constexpr std::string_view kEventSlotTypeName<UnitTeam> = "UnitTeam";
template <>
inline constexpr std::string_view kEventSlotTypeName<glm::vec3> = "vec3";
template <>
inline constexpr std::string_view kEventSlotTypeName<UnitSpawnData> = "UnitSpawnData";

namespace GameEvents {

// An event that carries nothing and is raised without a sender.
template <const std::string_view& Name>
struct Plain {
    // Name is a reference because std::string_view cannot be a template argument by value. The
    // type therefore depends on which constant is passed, not on its text: two constants with
    // equal text would give two types, yet listeners, who receive only the text, could not tell
    // them apart.
    static constexpr std::string_view name = Name;
};

using GP = EventList::GamePlay;
using SV = EventList::Service;
using LB = EventList::Leaderboard;

// Shared by the FromServices aliases, so that their role text stays the same.
inline constexpr std::string_view kServicesController = "services controller";

using None = Plain<EventList::NONE>;
using SaveData = Plain<EventList::SAVE_DATA>;

using ApplyAbTest = Plain<GP::APPLY_AB_TEST>;
using NewGame = Plain<GP::NEW_GAME>;
using LevelWin = Plain<GP::LEVEL_WIN>;
using LevelLose = Plain<GP::LEVEL_LOSE>;
using LevelWinUi = Plain<GP::LEVEL_WIN_UI>;
using EndLevelAds = Plain<GP::END_LEVEL_ADS>;
using UpdateGold = Plain<GP::UPDATE_GOLD>;
using UpdateGoldOnlineIdle = Plain<GP::UPDATE_GOLD_ONLINE_IDLE>;
using UiUpdateInfo = Plain<GP::UI_UPDATE_INFO>;
using UiHidePopup = Plain<GP::UI_HIDE_POPUP>;

// The barrack itself is the message: it travels as the sender, so there is no payload and no
// Slots(). BarrackSelected has the same shape and differs only in `name`, which is all a listener
// has to tell the two apart.
struct BuildSlotSelected {
    static constexpr std::string_view name = GP::BUILD_SLOT_SELECTED;
    using Sender = AllyBarrack;
    static constexpr std::string_view senderRole = "barrack slot";
};

struct BarrackSelected {
    static constexpr std::string_view name = GP::BARRACK_SELECTED;
    using Sender = AllyBarrack;
    static constexpr std::string_view senderRole = "barrack slot";
};

// Builds the barrack that the last slot tap selected (GamePlayGroup::allyBarrackSelected), so
// it carries nothing.
using BuildBarrack = Plain<GP::BUILD_BARRACK>;

// Upgrades the selected barrack, like BuildBarrack.
struct UpgradeBarrack {
    static constexpr std::string_view name = GP::UPGRADE_BARRACK;
    // There is a role but no Sender alias: the text describes who raises the event, while no class
    // is fixed for reading the sender back.
    static constexpr std::string_view senderRole = "barrack upgrade tab";
    bool isByGold = false;  // false: paid by a rewarded ad
    // The label is written by hand beside the member pointer, so renaming a member means changing
    // both. The pointer is checked by the compiler, the text is not.
    static constexpr auto Slots() {
        return std::tuple{Slot(&UpgradeBarrack::isByGold, "isByGold")};
    }
};

using MainBuildingSelected = Plain<GP::MAIN_BUILDING_SELECTED>;
using PopupGoldMine = Plain<GP::POPUP_GOLD_MINE>;
using PopupInfoGold = Plain<GP::POPUP_INFO_GOLD>;
using PopupInfoBarrack = Plain<GP::POPUP_INFO_BARRACK>;
using PopupInfoMainBuilding = Plain<GP::POPUP_INFO_MAIN_BUILDING>;
using PopupFreeGoldAds = Plain<GP::POPUP_FREE_GOLD_ADS>;
using PopupProgressReward = Plain<GP::POPUP_PROGRESS_REWARD>;
using PopupSetting = Plain<GP::POPUP_SETTING>;
using PopupChooseSpawnUnit = Plain<GP::POPUP_CHOOSE_SPAWN_UNIT>;

struct ChooseSpawnUnit {
    static constexpr std::string_view name = GP::CHOOSE_SPAWN_UNIT;
    static constexpr std::string_view senderRole = "unit entry";
    // None is no soldier kind and is absent from kAllUnitTypes, so a default-made event names no
    // unit to spawn.
    UnitType unitType = UnitType::None;
    static constexpr auto Slots() {
        return std::tuple{Slot(&ChooseSpawnUnit::unitType, "unitType")};
    }
};

using PopupBoosterGoldIdle = Plain<GP::POPUP_BOOSTER_GOLD_IDLE>;
using BoosterIdleGold = Plain<GP::BOOSTER_IDLE_GOLD>;
using PopupBoosterUnitLevel = Plain<GP::POPUP_BOOSTER_UNIT_LEVEL>;
using BoosterUnitLevel = Plain<GP::BOOSTER_UNIT_LEVEL>;

struct AddGold {
    static constexpr std::string_view name = GP::ADD_GOLD;
    static constexpr std::string_view senderRole = "reward popup";
    int gold = 0;
    // Owned text rather than a view: a delayed raise keeps its own copy of the parameter, and the
    // string must still be there when the delay ends. AddGold{50} is valid and leaves it empty;
    // the slot is marked Optional below, while gold is not.
    std::string source;  // the gold ledger's source text
    static constexpr auto Slots() {
        return std::tuple{Slot(&AddGold::gold, "gold"),
                          Slot(&AddGold::source, "source", SlotUse::Optional)};
    }
};

// Both members are int, so the compiler cannot catch them swapped. UpgradeIdleGold{300, 12} means
// 300 gold required for a new rate of 12 per minute; keep the member order, or change the raise
// sites with it.
struct UpgradeIdleGold {
    static constexpr std::string_view name = GP::UPGRADE_IDLE_GOLD;
    static constexpr std::string_view senderRole = "idle gold popup";
    int goldRequired = 0;
    int idleGoldPerMinute = 0;  // the new rate
    static constexpr auto Slots() {
        return std::tuple{Slot(&UpgradeIdleGold::goldRequired, "goldRequired"),
                          Slot(&UpgradeIdleGold::idleGoldPerMinute, "idleGoldPerMinute")};
    }
};

// The last two members are both int and are filled by position: UnitUpgrade{UnitType::Archer, 500,
// 10} asks 500 gold for ten levels at once. Exchanging them would still compile.
struct UnitUpgrade {
    static constexpr std::string_view name = GP::UNIT_UPGRADE;
    static constexpr std::string_view senderRole = "unit upgrade entry";
    UnitType unitType = UnitType::None;
    int goldRequired = 0;
    int levels = 0;  // bought at once
    static constexpr auto Slots() {
        return std::tuple{Slot(&UnitUpgrade::unitType, "unitType"),
                          Slot(&UnitUpgrade::goldRequired, "goldRequired"),
                          Slot(&UnitUpgrade::levels, "levels")};
    }
};

using CheckRating = Plain<GP::CHECK_RATING>;

struct SpawnUnit {
    static constexpr std::string_view name = GP::SPAWN_UNIT;
    using Sender = IBuilding;  // receives the soldier through AddUnit
    static constexpr std::string_view senderRole = "barrack";
    // The whole record takes one slot, so a new field in UnitSpawnData uses up none of the five
    // slots of EventParam. Up to EventValue::kInlineBytes it is also stored without a heap
    // allocation.
    UnitSpawnData data;
    static constexpr auto Slots() { return std::tuple{Slot(&SpawnUnit::data, "data")}; }
};

using CheckUnitMarching = Plain<GP::CHECK_UNIT_MARCHING>;

struct UnitUnlock {
    static constexpr std::string_view name = GP::UNIT_UNLOCK;
    static constexpr std::string_view senderRole = "battlefield group";
    // Sent as a plain int, unlike ChooseSpawnUnit and UnitUpgrade, which send the enum: Sniper
    // travels here as 6. EventValue compares exact types, so a slot holding an int cannot be read
    // as UnitType; convert after reading.
    int unitType = 0;  // the UnitType's number
    static constexpr auto Slots() { return std::tuple{Slot(&UnitUnlock::unitType, "unitType")}; }
};

struct RangerUnitShoot {
    static constexpr std::string_view name = GP::RANGER_UNIT_SHOOT;
    using Sender = BaseUnit;
    static constexpr std::string_view senderRole = "soldier";
};

struct SpawnEffect {
    static constexpr std::string_view name = GP::SPAWN_EFFECT;
    static constexpr std::string_view senderRole = "projectile";
    glm::vec3 position{};
    static constexpr auto Slots() { return std::tuple{Slot(&SpawnEffect::position, "position")}; }
};

// Four of the five slots of EventParam are taken, so one more member fits; beyond that the values
// have to be grouped in a record, as SpawnUnit does. The shooter's team is in the payload because
// no sender class is fixed from which to read it.
struct CannonHitPosition {
    static constexpr std::string_view name = GP::CANNON_HIT_POSITION;
    static constexpr std::string_view senderRole = "projectile";
    UnitTeam team = UnitTeam::None;  // of the shooter
    int damage = 0;
    float radius = 0.0f;
    glm::vec3 position{};
    static constexpr auto Slots() {
        return std::tuple{Slot(&CannonHitPosition::team, "team"),
                          Slot(&CannonHitPosition::damage, "damage"),
                          Slot(&CannonHitPosition::radius, "radius"),
                          Slot(&CannonHitPosition::position, "position")};
    }
};

struct UnitDead {
    static constexpr std::string_view name = GP::UNIT_DEAD;
    using Sender = BaseDamageable;
    static constexpr std::string_view senderRole = "damageable object";
    // The default stands for a death in play, so UnitDead{} is enough there; only the restoring
    // code has to pass true.
    bool isLoadData = false;  // replayed while the saved stage is restored
    static constexpr auto Slots() { return std::tuple{Slot(&UnitDead::isLoadData, "isLoadData")}; }
};

struct DestroyStructure {
    static constexpr std::string_view name = GP::DESTROY_STRUCTURE;
    using Sender = BaseEnemyBuildding;
    static constexpr std::string_view senderRole = "enemy structure";
    // The only event here that sets this. Elsewhere a sender may be absent, and
    // EventParam::SenderAs then returns null.
    static constexpr std::string_view requiredSender = "the structure that fell";
    int instanceId = 0;
    int reward = 0;  // gold, added to the idle rate
    static constexpr auto Slots() {
        // Marked Unread, but still listed first, with reward second. DestroyStructure{7, 20} means
        // id 7 and reward 20; dropping the id would move reward to the first place at the raise
        // sites, and with two ints a swapped pair goes unnoticed by the compiler.
        return std::tuple{Slot(&DestroyStructure::instanceId, "instanceId", SlotUse::Unread),
                          Slot(&DestroyStructure::reward, "reward")};
    }
};

// The coin to collect is the sender, so the event has no payload.
struct CollectCoin {
    static constexpr std::string_view name = GP::COLLECT_COIN;
    using Sender = CoinDrop;
    static constexpr std::string_view senderRole = "coin";
};

using ResetConfig = Plain<GP::RESET_CONFIG>;
using TakeDamage = Plain<GP::TAKE_DAMAGE>;
using UnitStateChange = Plain<GP::UNIT_STATE_CHANGE>;
using AllyStartMarching = Plain<GP::ALLY_START_MARCHING>;
using LevelSkip = Plain<GP::LEVEL_SKIP>;
using GameStart = Plain<GP::GAME_START>;
using ProgressRewardUpdate = Plain<GP::PROGRESS_REWARD_UPDATE>;
using ShowFullAds = Plain<GP::SHOW_FULL_ADS>;

// The services controller raises its start-up events by name from one queue.
template <const std::string_view& Name>
struct FromServices {
    // Same as Plain except for the role below, so choosing between the two templates for an alias
    // decides whether the event declares a sender.
    static constexpr std::string_view name = Name;
    static constexpr std::string_view senderRole = kServicesController;
};

using FirebaseLoaded = FromServices<SV::FIREBASE_LOADED>;
using FacebookLoaded = FromServices<SV::FACEBOOK_LOADED>;
using RemoteConfigLoaded = FromServices<SV::REMOTE_CONFIG_LOADED>;
using InitAdDone = FromServices<SV::INIT_AD_DONE>;
using UpdateTimeServer = Plain<SV::UPDATE_TIME_SERVER>;
using CountOneSec = FromServices<SV::COUNT_ONE_SEC>;
using LoadScene = Plain<SV::LOAD_SCENE>;
using InitDone = Plain<SV::INIT_DONE>;
using LoginDone = Plain<SV::LOGIN_DONE>;
using ShowInterDone = Plain<SV::SHOW_INTER_DONE>;
using ShowReward = Plain<SV::SHOW_REWARD>;

using ShowLeaderboard = Plain<LB::SHOW_LEADERBOARD>;
using LoadDataFromServer = Plain<LB::LOAD_DATA_FROM_SERVER>;
using PushPlayerData = Plain<LB::PUSH_PLAYER_DATA>;

// Every declared event, in the order of EventList.
using All =
    std::tuple<None, SaveData, ApplyAbTest, NewGame, LevelWin, LevelLose, LevelWinUi, EndLevelAds,
               UpdateGold, UpdateGoldOnlineIdle, UiUpdateInfo, UiHidePopup, BuildSlotSelected,
               BarrackSelected, BuildBarrack, UpgradeBarrack, MainBuildingSelected, PopupGoldMine,
               PopupInfoGold, PopupInfoBarrack, PopupInfoMainBuilding, PopupFreeGoldAds,
               PopupProgressReward, PopupSetting, PopupChooseSpawnUnit, ChooseSpawnUnit,
               PopupBoosterGoldIdle, BoosterIdleGold, PopupBoosterUnitLevel, BoosterUnitLevel,
               AddGold, UpgradeIdleGold, UnitUpgrade, CheckRating, SpawnUnit, CheckUnitMarching,
               UnitUnlock, RangerUnitShoot, SpawnEffect, CannonHitPosition, UnitDead,
               DestroyStructure, CollectCoin, ResetConfig, TakeDamage, UnitStateChange,
               AllyStartMarching, LevelSkip, GameStart, ProgressRewardUpdate, ShowFullAds,
               FirebaseLoaded, FacebookLoaded, RemoteConfigLoaded, InitAdDone, UpdateTimeServer,
               CountOneSec, LoadScene, InitDone, LoginDone, ShowInterDone, ShowReward,
               ShowLeaderboard, LoadDataFromServer, PushPlayerData>;

// Calls f.template operator()<E>() for every declared event E, in the order of All.
template <class F>
void ForEach(F&& f) {
    // The null All* only lets the compiler deduce the list of types; it is not dereferenced, and
    // no event or tuple is built. The comma fold runs left to right, which gives the order of All,
    // and reuses the same f throughout, so f may gather state between calls. A new event is
    // visited only once it is added to All: declaring it above is not enough.
    [&]<class... E>(std::tuple<E...>*) {
        (f.template operator()<E>(), ...);
    }(static_cast<All*>(nullptr));
}

}  // namespace GameEvents

}  // namespace Varnel
