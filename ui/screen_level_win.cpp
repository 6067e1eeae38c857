/*
 * Presents a won level and hands over to the next one. Show fills in the cleared level and a
 * notice of what will start over, then sets off the confetti that Hide stops. ButtonNext hides the
 * screen and raises END_LEVEL_ADS, directly or once the outro has played.
 */
#include "ui/screen_level_win.h"

#include <vector>

#include "base/game_touch.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "ui/confetti_group.h"
#include "ui/widget_helpers.h"

namespace Varnel {

namespace {

void RaiseEndLevelAds() {
    EventController::RaiseEvent(EventList::GamePlay::END_LEVEL_ADS);
}

}  // namespace

void ScreenLevelWin::SetEventUI() {
    SetEvent(m_BtnNext, [this] { ButtonNext(); });
}

ConfettiGroup* ScreenLevelWin::Confetti() {
    // The scene is searched at most once, and only if no group was assigned; a failed search is
    // remembered too, so later calls return null without repeating it.
    if (!confettiGroup && !isConfettiLooked_) {
        isConfettiLooked_ = true;
        const std::vector<ConfettiGroup*> found = GetScene().FindObjectsOfType<ConfettiGroup>();
        if (!found.empty()) confettiGroup = found.front();
    }
    return confettiGroup;
}

std::string ScreenLevelWin::NextLevelResetText(bool isIdleDataReset, bool isUnitLevelReset) {
    if (isIdleDataReset && isUnitLevelReset)
        return "Next level: your barracks, gold, idle income and unit levels start over.";
    if (isIdleDataReset)
        return "Next level: your barracks, gold and idle income start over; unit levels stay.";
    if (isUnitLevelReset)
        return "Next level: your barracks and unit levels start over; gold and idle income stay.";
    return {};
}

void ScreenLevelWin::Show() {
    BaseScreenUI::Show();
    // The level started last; the win has already counted the next one.
    SetText(levelLabel,
            "Level " + StringHelper::GetNumber(PlayerData()->levelTracking) + " cleared");
    if (m_TxtNextLevelReset) {
        const Varnel::Game& game = *Game();
        // Any balanceVersion other than 1 counts as an idle data reset. With neither reset the
        // text is empty and the label is switched off.
        const std::string text =
            NextLevelResetText(game.balanceVersion != 1, game.isResetAllNextLevel);
        m_TxtNextLevelReset->text = text;
        m_TxtNextLevelReset->GetGameObject().SetActive(!text.empty());
    }
    if (ConfettiGroup* confetti = Confetti()) confetti->ShowConfetti();
}

void ScreenLevelWin::Hide(bool isClick) {
    BaseScreenUI::Hide(isClick);
    if (ConfettiGroup* confetti = Confetti()) confetti->StopConfetti();
}

void ScreenLevelWin::ButtonNext() {
    Hide(true);
    Varnel::Game& game = *Game();
    // Set before the event goes out, so its listeners already find the flag raised.
    game.isCheckRating = true;
    Varnel::GameTouch* touch = GameTouch();
    if (game.isHaveIntroOutTro && touch) {
        // The event waits for the outro as its callback; without an intro and outro or a touch
        // object it is raised at once, so the level end still goes on.
        touch->TweenOutro(RaiseEndLevelAds);
    } else {
        RaiseEndLevelAds();
    }
}

}  // namespace Varnel
