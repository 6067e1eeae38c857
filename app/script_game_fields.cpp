/*
 * Reads and writes fields of the game record by their text names. One table, kFields, pairs each
 * name with a pointer to the member, and the lookup, the setter and the JSON dump all go through
 * it, so a new row serves all three. The variant around the pointer remembers the member's type,
 * and std::visit uses it to choose the parsing and the JSON type.
 */
#include "app/script_game_fields.h"

#include <algorithm>
#include <array>
#include <variant>

#include <fmt/format.h>

#include "data/game.h"
#include "engine/number_parse.h"

namespace {

using Varnel::Game;
using Member = std::variant<bool Game::*, int Game::*, float Game::*>;

// The name is a view of a string literal, which lives as long as the program.
struct Field {
    std::string_view name;
    Member member;
};

// The number of rows is deduced, and their order is the order of the keys in GameFieldsJson. The
// compiler does not compare a name with its member, so both halves of a row must be kept in step
// by hand.
const std::array kFields{
    Field{"isCheckRating", &Game::isCheckRating},
    Field{"timeDelayFullAds", &Game::timeDelayFullAds},
    Field{"balanceVersion", &Game::balanceVersion},
    Field{"isInterClosePopup", &Game::isInterClosePopup},
    Field{"goldOnlineVersion", &Game::goldOnlineVersion},
    Field{"enemyBuildingLvOffsetVersion", &Game::enemyBuildingLvOffsetVersion},
    Field{"isDisplayHP", &Game::isDisplayHP},
    Field{"isUpgradeBarrackByAds", &Game::isUpgradeBarrackByAds},
    Field{"isResetAllNextLevel", &Game::isResetAllNextLevel},
    Field{"isDisplayHPPercent", &Game::isDisplayHPPercent},
    Field{"isButtonUpgradeUnitInBarrack", &Game::isButtonUpgradeUnitInBarrack},
    Field{"enemyVariedDamageVersion", &Game::enemyVariedDamageVersion},
    Field{"isHaveSetting", &Game::isHaveSetting},
    Field{"isBoosterIdleGold", &Game::isBoosterIdleGold},
    Field{"isBoosterUnitLevel", &Game::isBoosterUnitLevel},
    Field{"isHaveAllyCoinDrop", &Game::isHaveAllyCoinDrop},
    Field{"isHaveEnemyCoinDrop", &Game::isHaveEnemyCoinDrop},
    Field{"enemyCoinDropVersion", &Game::enemyCoinDropVersion},
    Field{"allyCoinDropVersion", &Game::allyCoinDropVersion},
    Field{"isHaveButtonX10", &Game::isHaveButtonX10},
    Field{"isIdleDanceAnim", &Game::isIdleDanceAnim},
    Field{"isNewBodyStages", &Game::isNewBodyStages},
    Field{"isEffectUnlockNewUnit", &Game::isEffectUnlockNewUnit},
    Field{"isHaveIntroOutTro", &Game::isHaveIntroOutTro},
    Field{"isHaveGoldRewardEffect", &Game::isHaveGoldRewardEffect},
    Field{"isFakeUnitCard", &Game::isFakeUnitCard},
    Field{"isHaveNightTheme", &Game::isHaveNightTheme},
    Field{"isHideAllUnavailableUnitCard", &Game::isHideAllUnavailableUnitCard},
    Field{"isHaveArmyDecorate", &Game::isHaveArmyDecorate},
    Field{"changeThemeTime", &Game::changeThemeTime},
    Field{"isHaveGoldMine", &Game::isHaveGoldMine},
    Field{"isAllyCoinVaro", &Game::isAllyCoinVaro},
    Field{"unlockUnitVersion", &Game::unlockUnitVersion},
    Field{"goldMineVersion", &Game::goldMineVersion},
    Field{"isNewStage", &Game::isNewStage},
    Field{"isHaveOfflineProgress", &Game::isHaveOfflineProgress},
    Field{"isAddMoreEnemyBarrackType", &Game::isAddMoreEnemyBarrackType},
    Field{"isHaveProgressReward", &Game::isHaveProgressReward},
    Field{"progressRewardVer", &Game::progressRewardVer},
    Field{"isDataUpgradeAllyV2", &Game::isDataUpgradeAllyV2},
    Field{"isUnlockNewUnitLv1", &Game::isUnlockNewUnitLv1},
};

// An exact match, case included. The pointer leads into the constant table and stays valid.
const Field* Find(std::string_view name) {
    const auto it = std::ranges::find(kFields, name, &Field::name);
    return it == kFields.end() ? nullptr : &*it;
}

}  // namespace

bool IsGameField(std::string_view name) {
    return Find(name) != nullptr;
}

std::optional<std::string> SetGameField(Game& game, std::string_view name, std::string_view value) {
    const Field* field = Find(name);
    if (!field) return fmt::format("the game record has no switch or version \"{}\"", name);
    // The lambda is compiled once for each member type. Its return type is written out because the
    // branches return a string and nullopt, from which no common type would be deduced.
    return std::visit(
        [&](auto member) -> std::optional<std::string> {
            using T = std::remove_reference_t<decltype(game.*member)>;
            // Chosen at compile time by the member's type. A switch takes just the two words, so
            // 1, True and an empty text are refused.
            if constexpr (std::is_same_v<T, bool>) {
                if (value != "true" && value != "false") {
                    return fmt::format("{} is a switch: true or false, not \"{}\"", name, value);
                }
                game.*member = value == "true";
            } else {
                // Either parser fills this optional, and the field is written only once it holds a
                // number. A refused value thus leaves the record as it was: an int member at 2
                // given "abc" stays at 2.
                std::optional<T> number;
                if constexpr (std::is_same_v<T, int>) {
                    number = Engine::ParseInt(value);
                } else {
                    number = Engine::ParseFloat(value);
                }
                if (!number) return fmt::format("{} takes a number, not \"{}\"", name, value);
                game.*member = *number;
            }
            return std::nullopt;
        },
        field->member);
}

nlohmann::ordered_json GameFieldsJson(const Game& game) {
    // Starts as an empty object rather than null, and the ordered type keeps keys as inserted
    // where the plain one would sort them.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const Field& field : kFields) {
        std::visit([&](auto member) { fields[std::string(field.name)] = game.*member; },
                   field.member);
    }
    return fields;
}
