/*
 * Holds the strings that tell one event from another on the bus: a raiser passes one of these
 * constants to the event controller, which hands the text on to the active listeners, and they
 * recognise it by comparing. The constants are grouped so that the nested struct's name and the
 * part of the text before the dot agree. A misspelt constant fails to compile, whereas a misspelt
 * literal compiles and equals none of them.
 */
#pragma once
// The names of the game's events. Compared by plain string equality; a constant's name and its
// text are not always alike (DESTROY_STRUCTURE).

#include <string_view>

namespace Varnel {

// A constant views a string literal, which lives for the whole run, so the constant can be kept as
// a view. A view received in OnEventRaise deserves more care: a delayed raise carries the name in
// a std::string owned by its routine, so copy the text if it must outlast the call.
struct EventList {
    // These two have no group prefix. NONE is ordinary text of four characters, so it doesn't
    // compare equal to an empty view.
    static constexpr std::string_view NONE = "NONE";
    static constexpr std::string_view SAVE_DATA = "SAVE_DATA";

    // A name says nothing about its arguments. Each event fixes the types of its EventParam slots,
    // and As<T>() stops the game on a mismatch, so changing what an event carries means changing
    // its raisers and listeners together.
    struct GamePlay {
        static constexpr std::string_view APPLY_AB_TEST = "GamePlay.APPLY_AB_TEST";
        static constexpr std::string_view NEW_GAME = "GamePlay.NEW_GAME";
        static constexpr std::string_view LEVEL_WIN = "GamePlay.LEVEL_WIN";
        static constexpr std::string_view LEVEL_LOSE = "GamePlay.LEVEL_LOSE";
        // A separate event from LEVEL_WIN: a listener that handles one isn't reached by raising
        // the other.
        static constexpr std::string_view LEVEL_WIN_UI = "GamePlay.LEVEL_WIN_UI";
        static constexpr std::string_view END_LEVEL_ADS = "GamePlay.END_LEVEL_ADS";
        static constexpr std::string_view UPDATE_GOLD = "GamePlay.UPDATE_GOLD";
        // Its text begins with the whole text of UPDATE_GOLD, so a starts-with test for that event
        // would also catch this one; full equality keeps them apart.
        static constexpr std::string_view UPDATE_GOLD_ONLINE_IDLE =
            "GamePlay.UPDATE_GOLD_ONLINE_IDLE";
        static constexpr std::string_view UI_UPDATE_INFO = "GamePlay.UI_UPDATE_INFO";
        static constexpr std::string_view UI_HIDE_POPUP = "GamePlay.UI_HIDE_POPUP";
        static constexpr std::string_view BUILD_SLOT_SELECTED = "GamePlay.BUILD_SLOT_SELECTED";
        static constexpr std::string_view BARRACK_SELECTED = "GamePlay.BARRACK_SELECTED";
        static constexpr std::string_view BUILD_BARRACK = "GamePlay.BUILD_BARRACK";
        static constexpr std::string_view UPGRADE_BARRACK = "GamePlay.UPGRADE_BARRACK";
        static constexpr std::string_view MAIN_BUILDING_SELECTED =
            "GamePlay.MAIN_BUILDING_SELECTED";
        static constexpr std::string_view POPUP_GOLD_MINE = "GamePlay.POPUP_GOLD_MINE";
        static constexpr std::string_view POPUP_INFO_GOLD = "GamePlay.POPUP_INFO_GOLD";
        static constexpr std::string_view POPUP_INFO_BARRACK = "GamePlay.POPUP_INFO_BARRACK";
        static constexpr std::string_view POPUP_INFO_MAIN_BUILDING =
            "GamePlay.POPUP_INFO_MAIN_BUILDING";
        static constexpr std::string_view POPUP_FREE_GOLD_ADS = "GamePlay.POPUP_FREE_GOLD_ADS";
        static constexpr std::string_view POPUP_PROGRESS_REWARD = "GamePlay.POPUP_PROGRESS_REWARD";
        static constexpr std::string_view POPUP_SETTING = "GamePlay.POPUP_SETTING";
        static constexpr std::string_view POPUP_CHOOSE_SPAWN_UNIT =
            "GamePlay.POPUP_CHOOSE_SPAWN_UNIT";
        // Differs from POPUP_CHOOSE_SPAWN_UNIT only by the missing POPUP_ part, and the two are
        // matched separately.
        static constexpr std::string_view CHOOSE_SPAWN_UNIT = "GamePlay.CHOOSE_SPAWN_UNIT";
        static constexpr std::string_view POPUP_BOOSTER_GOLD_IDLE =
            "GamePlay.POPUP_BOOSTER_GOLD_IDLE";
        // The word order is IDLE_GOLD here but GOLD_IDLE in POPUP_BOOSTER_GOLD_IDLE, so one text
        // can't be built from the other by adding or removing the popup part.
        static constexpr std::string_view BOOSTER_IDLE_GOLD = "GamePlay.BOOSTER_IDLE_GOLD";
        static constexpr std::string_view POPUP_BOOSTER_UNIT_LEVEL =
            "GamePlay.POPUP_BOOSTER_UNIT_LEVEL";
        static constexpr std::string_view BOOSTER_UNIT_LEVEL = "GamePlay.BOOSTER_UNIT_LEVEL";
        static constexpr std::string_view ADD_GOLD = "GamePlay.ADD_GOLD";
        static constexpr std::string_view UPGRADE_IDLE_GOLD = "GamePlay.UPGRADE_IDLE_GOLD";
        static constexpr std::string_view UNIT_UPGRADE = "GamePlay.UNIT_UPGRADE";
        static constexpr std::string_view CHECK_RATING = "GamePlay.CHECK_RATING";
        static constexpr std::string_view SPAWN_UNIT = "GamePlay.SPAWN_UNIT";
        static constexpr std::string_view CHECK_UNIT_MARCHING = "GamePlay.CHECK_UNIT_MARCHING";
        static constexpr std::string_view UNIT_UNLOCK = "GamePlay.UNIT_UNLOCK";
        static constexpr std::string_view RANGER_UNIT_SHOOT = "GamePlay.RANGER_UNIT_SHOOT";
        static constexpr std::string_view SPAWN_EFFECT = "GamePlay.SPAWN_EFFECT";
        static constexpr std::string_view CANNON_HIT_POSITION = "GamePlay.CANNON_HIT_POSITION";
        static constexpr std::string_view UNIT_DEAD = "GamePlay.UNIT_DEAD";
        // Anything that spells the text out, such as a log filter, has to use
        // "GamePlay.DESTROY_MILESTONE"; "GamePlay.DESTROY_STRUCTURE" matches no event.
        static constexpr std::string_view DESTROY_STRUCTURE = "GamePlay.DESTROY_MILESTONE";
        static constexpr std::string_view COLLECT_COIN = "GamePlay.COLLECT_COIN";
        static constexpr std::string_view RESET_CONFIG = "GamePlay.RESET_CONFIG";
        static constexpr std::string_view TAKE_DAMAGE = "GamePlay.TAKE_DAMAGE";
        static constexpr std::string_view UNIT_STATE_CHANGE = "GamePlay.UNIT_STATE_CHANGE";
        static constexpr std::string_view ALLY_START_MARCHING = "GamePlay.ALLY_START_MARCHING";
        // Declared, neither raised nor handled.
        static constexpr std::string_view LEVEL_SKIP = "GamePlay.LEVEL_SKIP";
        static constexpr std::string_view GAME_START = "GamePlay.GAME_START";
        static constexpr std::string_view PROGRESS_REWARD_UPDATE =
            "GamePlay.PROGRESS_REWARD_UPDATE";
        // Names about ads occur in both groups: this text starts with "GamePlay." while that of
        // INIT_AD_DONE starts with "Service.".
        static constexpr std::string_view SHOW_FULL_ADS = "GamePlay.SHOW_FULL_ADS";
    };

    // The prefix is part of the compared text, so the same last part could be used in two groups
    // and still name two different events.
    struct Service {
        static constexpr std::string_view FIREBASE_LOADED = "Service.FIREBASE_LOADED";
        static constexpr std::string_view FACEBOOK_LOADED = "Service.FACEBOOK_LOADED";
        static constexpr std::string_view REMOTE_CONFIG_LOADED = "Service.REMOTE_CONFIG_LOADED";
        static constexpr std::string_view INIT_AD_DONE = "Service.INIT_AD_DONE";
        static constexpr std::string_view UPDATE_TIME_SERVER = "Service.UPDATE_TIME_SERVER";
        static constexpr std::string_view COUNT_ONE_SEC = "Service.COUNT_ONE_SEC";
        static constexpr std::string_view LOAD_SCENE = "Service.LOAD_SCENE";
        // Declared, neither raised nor handled.
        static constexpr std::string_view INIT_DONE = "Service.INIT_DONE";
        static constexpr std::string_view LOGIN_DONE = "Service.LOGIN_DONE";
        static constexpr std::string_view SHOW_INTER_DONE = "Service.SHOW_INTER_DONE";
        static constexpr std::string_view SHOW_REWARD = "Service.SHOW_REWARD";
    };

    struct Leaderboard {  // declared, neither raised nor handled
        static constexpr std::string_view SHOW_LEADERBOARD = "Leaderboard.SHOW_LEADERBOARD";
        static constexpr std::string_view LOAD_DATA_FROM_SERVER =
            "Leaderboard.LOAD_DATA_FROM_SERVER";
        static constexpr std::string_view PUSH_PLAYER_DATA = "Leaderboard.PUSH_PLAYER_DATA";
    };
};

}  // namespace Varnel
