// The developer panel's fields of the game record and the script's `game NAME=V` name the same
// members: a value set by name through one is read through the other.

#include <string>

#include <gtest/gtest.h>

#include "app/script_game_fields.h"
#include "data/game.h"
#include "devtools/record_fields.h"

namespace {

TEST(RecordFieldsNamesTest, ThePanelAndTheScriptNameTheSameGameMembers) {
    Varnel::Game game;
    int checked = 0;
    for (const VarnelModules::CheatCode::ObjectField& field : VarnelModules::GameFields(game)) {
        if (field.name == "isDebugReset") continue;  // the panel's own, no switch of a script
        SCOPED_TRACE(std::string(field.name));
        ASSERT_TRUE(IsGameField(field.name));
        std::visit(
            [&](auto* member) {
                using T = std::remove_pointer_t<decltype(member)>;
                if constexpr (std::is_same_v<T, bool>) {
                    const bool before = *member;
                    EXPECT_EQ(SetGameField(game, field.name, before ? "false" : "true"),
                              std::nullopt);
                    EXPECT_EQ(*member, !before);
                } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
                    EXPECT_EQ(SetGameField(game, field.name, "37"), std::nullopt);
                    EXPECT_EQ(*member, static_cast<T>(37));
                } else {
                    ADD_FAILURE() << "the game record has no member of this kind";
                }
            },
            field.ref);
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

}  // namespace
