/*
 * Checks the unit cards of the headquarters popup against the unlock order: which kinds they stand
 * for, where they hang, and how many show as the player unlocks more. Both popups are handed to
 * the interface before BuildInterface runs, and the cards are read after it. Each round then sets
 * the unlock flags, shows the popup, counts the active cards, compares the height of their
 * rectangle and hides the popup again.
 */
#include <gtest/gtest.h>

#include "core/game_types.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/unit_cards_fixture.h"
#include "ui/popup_choose_unit_spawn.h"
#include "ui/popup_main_building.h"
#include "ui/unit_unavailable.h"
#include "ui/unit_upgrade_ui.h"

namespace {

using HeadquartersCardsTest = Testing::UnitCardsTest;

TEST_F(HeadquartersCardsTest, TheHeadquartersListsTheUnlockedKindsCardsWithRoomForTheirRows) {
    auto& headquarters = Popup<Varnel::PopupMainBuilding>("popup_main_building");
    ui->popupSoldierMainBuilding = &headquarters;
    ui->popupChooseUnitSpawn = &Popup<Varnel::PopupChooseUnitSpawn>("popup_choose_unit_spawn");
    BuildInterface();
    ASSERT_EQ(headquarters.listItemAvailable.size(), std::size(Varnel::kUnitUnlockOrder));
    for (size_t i = 0; i < headquarters.listItemAvailable.size(); ++i) {
        const Varnel::UnitUpgradeUI& card = *headquarters.listItemAvailable[i];
        EXPECT_EQ(card.m_UnitType, Varnel::kUnitUnlockOrder[i]) << "in card order";
        EXPECT_EQ(card.GetGameObject().GetTransform().Parent(),
                  &headquarters.TransAvailableUnit->GetTransform());
    }

    const struct {
        size_t unlocked;  // the first kinds of the card order
        float height;     // of the cards' rectangle
    } cases[] = {
        {1, 500.0f},   // one row
        {4, 880.0f},   // two rows of 430 and the padding: 500 would cut the second
        {6, 1200.0f},  // every kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        for (size_t i = 0; i < std::size(Varnel::kUnitUnlockOrder); ++i) {
            // The flag is written for the locked kinds too, so an unlock made elsewhere cannot add
            // a card to the count.
            player.GetUnit(Varnel::kUnitUnlockOrder[i], true).isUnlocked = i < c.unlocked;
        }
        ui->ShowPopup(&headquarters);
        size_t shown = 0;
        for (const Varnel::UnitUpgradeUI* card : headquarters.listItemAvailable) {
            shown += card->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, c.unlocked);
        size_t locked = 0;
        for (const Varnel::UnitUnavailable* card : headquarters.m_ListUnitUnavailable) {
            locked += card->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        // With all kinds unlocked the difference is 0 and one card is still expected, so the
        // mystery card does not depend on anything being locked.
        EXPECT_EQ(locked, std::size(Varnel::kUnitUnlockOrder) - c.unlocked + 1)
            << "the locked kinds and the mystery card";
        EXPECT_EQ(headquarters.m_RectContent->RectSize().y, c.height);
        ui->HideAllPopup();
    }
}

}  // namespace
