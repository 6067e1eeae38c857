/*
 * Checks the upgrade cards and the unit choice popup against the shipped configuration: card
 * order, visibility, prices, pictures and the events that clicks send. The fixture makes the popup
 * and assigns it to the group, and each test then calls BuildInterface to get the cards. From
 * there the tests change the player, the game data or the selected barrack, refresh through
 * UpdateInfo or ShowPopup, and read the outcome from the cards and the recorded events.
 */
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "config/unit_config.h"
#include "core/event_list.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/ui/unit_cards_fixture.h"
#include "ui/popup_choose_unit_spawn.h"
#include "ui/ui_controller.h"
#include "ui/unit_choose_spawn.h"
#include "ui/unit_unavailable.h"
#include "ui/unit_upgrade_ui.h"

namespace {

using Events = Varnel::EventList::GamePlay;
using Varnel::UnitType;

class UnitCardsTest : public Testing::UnitCardsTest {
protected:
    UnitCardsTest() {
        choice = &Popup<Varnel::PopupChooseUnitSpawn>("popup_choose_unit_spawn");
        // Must be set before BuildInterface, which is what fills the popup's list of cards.
        ui->popupChooseUnitSpawn = choice;
    }

    // Call it after BuildInterface. A missing kind is recorded as a failure, and the first card is
    // returned only because a reference has to refer to something, so the list must not be empty.
    Varnel::UnitUpgradeUI& UpgradeCard(UnitType kind) {
        for (Varnel::UnitUpgradeUI* card : controller->UnitUpgradeCards()) {
            if (card->m_UnitType == kind) return *card;
        }
        ADD_FAILURE() << "no card";
        return *controller->UnitUpgradeCards().front();
    }
    // The same search in the popup's list. Locked kinds are found too, since their cards exist but
    // are inactive.
    Varnel::UnitChooseSpawn& ChoiceCard(UnitType kind) {
        for (Varnel::UnitChooseSpawn* card : choice->listItemAvailable) {
            if (card->m_UnitType == kind) return *card;
        }
        ADD_FAILURE() << "no card";
        return *choice->listItemAvailable.front();
    }
    // What `count` levels cost from the price level on.
    static int PriceOf(int priceLevel, int count) {
        // Each level has its own price, so they are added one by one: PriceOf(p, 3) is the cost at
        // p, at p + 1 and at p + 2. A count of 0 gives 0.
        int sum = 0;
        for (int k = 0; k < count; ++k) sum += Varnel::UnitConfig::UpgradeCost(priceLevel + k);
        return sum;
    }

    Varnel::PopupChooseUnitSpawn* choice = nullptr;
};

TEST_F(UnitCardsTest, CardsComeInTheirOrderAndALockedKindHasNone) {
    // Unlocked in the reverse of their card order, so the order checked below cannot come from the
    // order of unlocking.
    player.UnlockUnit(UnitType::Cannon);
    player.UnlockUnit(UnitType::Archer);
    BuildInterface();
    const UnitType order[] = {UnitType::Infantry, UnitType::Archer, UnitType::Tanker,
                              UnitType::Sniper,   UnitType::Cannon, UnitType::Hammer};
    const auto& upgrades = controller->UnitUpgradeCards();
    // Cards are built for all six kinds whatever is unlocked; a locked kind's upgrade card is
    // present but inactive.
    ASSERT_EQ(upgrades.size(), 6u);
    ASSERT_EQ(choice->listItemAvailable.size(), 6u);
    const auto placed = choice->transUnitAvailable->Children();
    ASSERT_EQ(placed.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const bool unlocked = player.IsUnitUnlocked(order[i]);
        EXPECT_EQ(upgrades[i]->m_UnitType, order[i]) << i;
        EXPECT_EQ(upgrades[i]->GetGameObject().ActiveSelf(), unlocked) << i;
        EXPECT_EQ(choice->listItemAvailable[i]->m_UnitType, order[i]) << i;
        EXPECT_EQ(placed[i]->GetComponent<Varnel::UnitChooseSpawn>(), choice->listItemAvailable[i])
            << "under the popup's list, in order";
    }
    EXPECT_EQ(UpgradeCard(UnitType::Archer).m_TxtName->text, "Archer");
    EXPECT_EQ(UpgradeCard(UnitType::Archer).m_ImgUnitType->sprite, "archer_portrait");
}

TEST_F(UnitCardsTest, TheX10ModeBuysWhatTheGoldAffordsUpToTenLevels) {
    BuildInterface();
    Varnel::UnitUpgradeUI& card = UpgradeCard(UnitType::Infantry);
    // Prices run from the level without its offset: a unit at level 7 with an offset of 5 would
    // pay from price level 2.
    const int priceLevel = player.GetLevelUnit(UnitType::Infantry, true) -
                           player.GetUnitLevelOffset(UnitType::Infantry);
    // With the mode on, gold for 4 levels asks for 4 and gold for 12 stops at 10; with it off,
    // gold for 4 still asks for 1. When not even one level can be paid for, the card goes on
    // quoting the price of one.
    const struct {
        bool x10;
        int goldFor;  // levels the gold pays for
        bool sent;
        int levels;  // in one request
    } cases[] = {
        {false, 0, false, 1}, {false, 4, true, 1}, {true, 0, false, 1},
        {true, 1, true, 1},   {true, 4, true, 4},  {true, 12, true, 10},
    };
    for (const auto& c : cases) {
        player.isUpgradeX10On = c.x10;
        // Tests the edges: 0 leaves the player one gold short of a single level, and any other
        // count gives exactly the sum needed.
        player.gold = c.goldFor == 0 ? PriceOf(priceLevel, 1) - 1 : PriceOf(priceLevel, c.goldFor);
        raisedEvents.clear();
        // The gold and the mode are written straight into the data, so the card is refreshed by
        // hand before its labels are read.
        card.UpdateInfo();
        const int price = PriceOf(priceLevel, c.levels);
        EXPECT_EQ(card.m_TxtLevelsAdd->text, "+" + std::to_string(c.levels)) << c.goldFor;
        EXPECT_EQ(card.m_TxtCost->text, std::to_string(price)) << c.goldFor;
        EXPECT_EQ(card.m_NotEnoughObj->ActiveSelf(), !c.sent) << c.goldFor;
        EXPECT_EQ(card.m_GroupX10Obj->ActiveSelf(), c.x10);
        EXPECT_FALSE(card.m_LabelMaxObj->ActiveSelf()) << "a kind has no highest level";
        card.m_BtnUpgrade->Click();
        const auto sent = Events(Events::UNIT_UPGRADE);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.x10 << " " << c.goldFor;
        if (!c.sent) continue;
        EXPECT_EQ(sent[0]->param.p0.As<UnitType>(), UnitType::Infantry);
        // p1 is the total for all the levels asked for, not the price of one, and p2 says how many
        // there are.
        EXPECT_EQ(sent[0]->param.p1.As<int>(), price) << c.goldFor;
        EXPECT_EQ(sent[0]->param.p2.As<int>(), c.levels) << c.goldFor;
        EXPECT_EQ(sent[0]->param.sender, &card);
    }
}

TEST_F(UnitCardsTest, LockedCardsShowLockedKindsAndTheMysteryCardAsksTheRecordNothing) {
    player.UnlockUnit(UnitType::Archer);
    BuildInterface();
    ui->ShowPopup(choice);
    for (Varnel::UnitUnavailable* card : choice->m_ListUnitUnavailable) {
        const bool mystery = card->unitType == UnitType::None;
        // Testing for the mystery card first keeps this test from asking the player about None, so
        // the check for a None record further down concerns the interface code alone.
        const bool locked = mystery || !player.IsUnitUnlocked(card->unitType);
        EXPECT_EQ(card->GetGameObject().ActiveSelf(), locked) << EnumName(card->unitType);
        EXPECT_EQ(card->m_Who->ActiveSelf(), mystery) << EnumName(card->unitType);
        if (mystery) {
            EXPECT_EQ(card->m_ImageView->sprite, "unit_mystery") << "its own picture";
        } else if (locked) {
            // Builds the sprite name from the kind's name with a small first letter, as in Tanker
            // to tanker_portrait.
            std::string portrait(Varnel::EnumName(card->unitType));
            portrait[0] = static_cast<char>(std::tolower(portrait[0]));
            EXPECT_EQ(card->m_ImageView->sprite, portrait + "_portrait");
        }
    }
    EXPECT_EQ(player.dictAllyUnit.Find(UnitType::None), nullptr) << "no None kind saved";
    // The streamed message is evaluated only when the expectation fails, and then the list has a
    // first entry.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(UnitCardsTest, TheLockedSectionGoesOnlyWithEveryKindUnlockedAndNoPlaceholders) {
    BuildInterface();
    // Only Hammer's record changes between the cases. With Hammer unlocked and no placeholders the
    // section goes and the content is 1178 high; with placeholders on, the section stays and the
    // height remains 800.
    const struct {
        bool hammer, fake;
        float height;
    } cases[] = {{false, false, 800.0f}, {true, true, 800.0f}, {true, false, 1178.0f}};
    for (const auto& c : cases) {
        player.GetUnit(UnitType::Hammer, true).isUnlocked = c.hammer;
        game.isFakeUnitCard = c.fake;
        // The popup stays open from case to case, so this call also shows that an open popup takes
        // up the changed data.
        ui->ShowPopup(choice);
        // Derived from the expected height, so the table needs no further column: 1178 means that
        // the locked section is gone, 800 that it is still there.
        const bool all = c.height > 1000.0f;
        EXPECT_EQ(choice->m_RectContent->RectSize().y, c.height) << c.hammer << c.fake;
        EXPECT_EQ(choice->m_RectContent->RectSize().x, 880.0f);
        EXPECT_EQ(choice->m_Line2Obj->ActiveSelf(), !all);
        EXPECT_EQ(choice->m_UnAvailableObj->ActiveSelf(), !all);
        for (Engine::GameObject* fake : choice->m_ListFakeUnits) {
            EXPECT_EQ(fake->ActiveSelf(), c.fake);
        }
    }
}

TEST_F(UnitCardsTest, TheTrainedKindIgnoresTapsAndAnotherKindIsChosen) {
    player.UnlockUnit(UnitType::Archer);
    BuildInterface();
    // Selected before the popup is shown, because the training and selected marks depend on the
    // barrack's kind.
    SelectBarrack(UnitType::Archer, 1);
    ui->ShowPopup(choice);
    Varnel::UnitChooseSpawn& trained = ChoiceCard(UnitType::Archer);
    Varnel::UnitChooseSpawn& other = ChoiceCard(UnitType::Infantry);
    EXPECT_TRUE(trained.m_TrainingObj->ActiveSelf());
    EXPECT_TRUE(trained.m_SelectedObj->ActiveSelf());
    EXPECT_FALSE(other.m_SelectedObj->ActiveSelf());
    EXPECT_FALSE(ChoiceCard(UnitType::Tanker).GetGameObject().ActiveSelf()) << "locked";
    EXPECT_EQ(trained.m_TxtLevel->text, "Lv 1");

    // This click comes first, while no choice has been recorded, so an empty list proves that the
    // trained kind sent nothing.
    trained.m_BtnSelected->Click();
    EXPECT_TRUE(Events(Events::CHOOSE_SPAWN_UNIT).empty());
    EXPECT_TRUE(choice->IsActive());

    other.m_BtnSelected->Click();
    EXPECT_FALSE(choice->IsActive()) << "the choice closes the popup";
    const auto chosen = Events(Events::CHOOSE_SPAWN_UNIT);
    // Exactly one event also confirms that the earlier tap on the trained card did not send one
    // late.
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->param.p0.As<UnitType>(), UnitType::Infantry);
    EXPECT_EQ(chosen[0]->param.sender, &other);
}

}  // namespace
