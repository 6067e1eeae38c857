/*
 * Drives the popup that reveals newly unlocked unit kinds: it unlocks kinds, shows the popup,
 * steps through the frames and looks at the strip, the card faces and the OK button in between.
 * player.totalUnitUnlock decides where the reveal starts, and each OK moves it on by one until it
 * reaches the popup's own total. The fixture assigns both popups before BuildInterface, since
 * closing in level 1 leads on to the second one.
 */
#include "ui/popup_unlock_unit.h"

#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/read_only_edit.h"
#include "tests/ui/unit_cards_fixture.h"
#include "ui/popup_choose_unit_spawn.h"
#include "ui/unit_unlock.h"

namespace {

using Varnel::UnitType;

class PopupUnlockUnitTest : public Testing::UnitCardsTest {
protected:
    PopupUnlockUnitTest() {
        unlock = &Popup<Varnel::PopupUnlockUnit>("popup_unlock_unit");
        choice = &Popup<Varnel::PopupChooseUnitSpawn>("popup_choose_unit_spawn");
        ui->popupUnlockUnit = unlock;
        ui->popupChooseUnitSpawn = choice;
        BuildInterface();
    }

    float StripX() const { return unlock->m_RectContent->AnchoredPosition().x; }
    Varnel::UnitUnlock& Card(int index) { return *unlock->m_ListUnlockUnit[index]; }
    bool Unlocked(int index) { return Card(index).m_UnlockedObj->ActiveSelf(); }
    bool OkShown() const { return unlock->m_BtnOK->GetGameObject().ActiveSelf(); }
    // Adding 0.5 rounds to the nearest frame, so float error cannot drop one: 4.9 s gives 294
    // frames.
    void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Varnel::PopupUnlockUnit* unlock = nullptr;
    Varnel::PopupChooseUnitSpawn* choice = nullptr;
};

TEST_F(PopupUnlockUnitTest, TwoNewKindsShowOneAfterTheOtherAndTheSecondOkCloses) {
    // The count runs one ahead of the kinds shown: 2 with the footman alone, 4 after the archer
    // and the tanker.
    player.totalUnitUnlock = 2;  // the footman was shown
    player.UnlockUnit(UnitType::Archer);
    player.UnlockUnit(UnitType::Tanker);
    ui->ShowPopup(unlock);
    ASSERT_TRUE(unlock->IsActive());
    EXPECT_EQ(unlock->m_TotalUnitUnlock, 4);
    EXPECT_TRUE(Unlocked(0));
    EXPECT_FALSE(Unlocked(1));
    EXPECT_FALSE(OkShown());
    const float start = StripX();

    Seconds(4.9f);
    EXPECT_EQ(StripX(), start) << "the first slide waits 5 s";
    Seconds(0.1f + 0.7f);  // 0.5 s + 0.1 s per card shown
    // That is -1189, and the second slide ends at -1452, one step of 263 further. The slide takes
    // 0.5 + 2 * 0.1 = 0.7 s at a count of 2 and 0.8 s at a count of 3.
    EXPECT_FLOAT_EQ(StripX(), 3 * -263.0f - 400.0f);
    EXPECT_FALSE(Unlocked(1));
    const float e = Card(1).effectTime;
    // Times are counted from the end of the slide. This stops 0.05 s short of the switch and the
    // next step lands 0.05 s past it; the 3e + 0.05 s after that make 5e + 0.2 s in all, the same
    // total the second card gets.
    Seconds(2 * e + 0.1f - 0.05f);
    EXPECT_FALSE(Unlocked(1)) << "still the locked face, edge-on soon";
    EXPECT_FLOAT_EQ(Card(1).m_RectMain->GetTransform().LocalScale().x, 1.5f);
    Seconds(0.1f);
    EXPECT_TRUE(Unlocked(1)) << "the faces switch at 2e + 0.1 s";
    EXPECT_EQ(Card(1).m_UnitName->text, "Archer");
    EXPECT_EQ(Card(1).m_ImageView->sprite, "archer_portrait");
    EXPECT_FALSE(OkShown());
    Seconds(3 * e + 0.05f);
    ASSERT_TRUE(OkShown()) << "OK once the card has turned back and shrunk";
    EXPECT_FLOAT_EQ(Card(1).m_RectMain->GetTransform().LocalScale().x, 1.0f);

    unlock->m_BtnOK->Click();
    EXPECT_EQ(player.totalUnitUnlock, 3);
    EXPECT_TRUE(unlock->IsActive());
    EXPECT_FALSE(OkShown());
    Seconds(0.8f + 0.05f);  // no waiting this time
    EXPECT_FLOAT_EQ(StripX(), 4 * -263.0f - 400.0f);
    Seconds(5 * e + 0.15f);
    EXPECT_TRUE(Unlocked(2));
    ASSERT_TRUE(OkShown());
    unlock->m_BtnOK->Click();
    EXPECT_EQ(player.totalUnitUnlock, 4);
    EXPECT_FALSE(unlock->IsActive());
    EXPECT_FALSE(choice->IsActive()) << "no hand-over outside level 1";
}

TEST_F(PopupUnlockUnitTest, InLevelOneTheChoiceForTheFirstBarrackFollows) {
    game.isUnlockNewUnitLv1 = true;
    player.level = 1;
    player.totalUnitUnlock = 2;
    player.UnlockUnit(UnitType::Archer);
    Varnel::AllyBarrack& first = SelectBarrack(UnitType::Infantry, 1);
    Varnel::AllyBarrack& second = SelectBarrack(UnitType::Infantry, 1);
    // The order of this list decides the hand-over: its first entry must end up selected, although
    // the other barrack was made last.
    Testing::Edit(group->listAllyBarrack) = {&first, &second};
    ui->ShowPopup(unlock);
    EXPECT_TRUE(unlock->m_title->ActiveSelf());
    // The wait, the slide at a count of 2, and 1.5 s for the card to turn.
    Seconds(5.0f + 0.7f + 1.5f);
    ASSERT_TRUE(OkShown());
    unlock->m_BtnOK->Click();
    EXPECT_FALSE(unlock->IsActive());
    EXPECT_EQ(group->allyBarrackSelected, &first);
    EXPECT_TRUE(choice->IsActive());
}

TEST_F(PopupUnlockUnitTest, WithNothingNewToShowThePopupCloses) {
    for (const int shown : {7, 0}) {
        player.totalUnitUnlock = shown;
        ui->ShowPopup(unlock);
        // No frame has run since ShowPopup, so the popup has to close within that call.
        EXPECT_FALSE(unlock->IsActive()) << shown;
        EXPECT_FALSE(ui->isShowPopup) << shown;
    }
}

}  // namespace
