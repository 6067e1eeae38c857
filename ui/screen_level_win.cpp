#include "ui/screen_level_win.h"

#include "base/game_touch.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "data/game.h"
#include "ui/confetti_group.h"

namespace Varnel {

namespace {

void RaiseEndLevelAds() {
    EventController::RaiseEvent(EventList::GamePlay::END_LEVEL_ADS);
}

}  // namespace

void ScreenLevelWin::SetEventUI() {
    SetEvent(m_BtnNext, [this] { ButtonNext(); });
}

void ScreenLevelWin::Show() {
    BaseScreenUI::Show();
    if (confettiGroup) confettiGroup->ShowConfetti();
}

void ScreenLevelWin::Hide(bool isClick) {
    BaseScreenUI::Hide(isClick);
    if (confettiGroup) confettiGroup->StopConfetti();
}

void ScreenLevelWin::ButtonNext() {
    Hide(true);
    Varnel::Game& game = *Game();
    game.isCheckRating = true;
    Varnel::GameTouch* touch = GameTouch();
    if (game.isHaveIntroOutTro && touch) {
        touch->TweenOutro(RaiseEndLevelAds);
    } else {
        RaiseEndLevelAds();
    }
}

}  // namespace Varnel
