/*
 * Walks the player through newly unlocked units, one card at a time. The save record's
 * totalUnitUnlock is the 1-based number of the card to celebrate; DoShow slides the strip to it
 * and turns it, and only then does the OK button appear. ClickOK advances the number and either
 * runs DoShow again or hides the popup.
 */
#include "ui/popup_unlock_unit.h"

#include <algorithm>

#include "base/ally_barrack.h"
#include "battle/game_play_group.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "core/saturating_add.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_group.h"
#include "ui/unit_unlock.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void PopupUnlockUnit::Show() {
    SetShown(m_title, Game()->isUnlockNewUnitLv1);
    DoShow(SHOW_DELAY);
}

void PopupUnlockUnit::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnOK, [this] { ClickOK(); });
}

void PopupUnlockUnit::DoShow(float delay) {
    PlayerSecret& player = *PlayerData();
    const int k = player.totalUnitUnlock;
    const int cardCount = static_cast<int>(m_ListUnlockUnit.size());
    // Card k sits at index k - 1; a number below 1, past the list or on an empty slot has nothing
    // to celebrate.
    if (k < 1 || k - 1 >= cardCount || !m_ListUnlockUnit[k - 1]) {
        Hide(false);
        if (UIGroup* ui = Pool::Get<UIGroup>()) ui->CheckHideAllPopup();
        return;
    }
    BasePopupUI::Show();
    SetShown(m_BtnOK, false);
    // One past the unlocked kinds: with 4 unlocked this is 5, so OK on card 4 raises
    // totalUnitUnlock to 5 and closes.
    m_TotalUnitUnlock = 1 + static_cast<int>(std::ranges::count_if(kAllUnitTypes, [&](UnitType t) {
                            return player.IsUnitUnlocked(t);
                        }));
    for (int j = 0; j < cardCount; ++j) {
        if (m_ListUnlockUnit[j]) m_ListUnlockUnit[j]->OnSetActive(j < k - 1);
    }
    if (!m_RectContent) return;
    if (m_IsFirstShow) m_RectContent->SetAnchoredPosition({0.0f, 0.0f});
    Engine::TweenSystem& tweens = GetScene().Tweens();
    // A slide still running would pull the strip towards the old card while the new one starts.
    tweens.KillTweensOf(*m_RectContent);
    // For k = 3 the target is 4 x -263 - 400 = -1452, and the slide takes 0.5 + 0.1 x 3 = 0.8
    // seconds.
    const float x = static_cast<float>(k + 1) * -CARD_STEP - STRIP_OFFSET;
    UnitUnlock* card = m_ListUnlockUnit[k - 1];
    tweens
        .AnchorPos(*m_RectContent, {x, m_RectContent->AnchoredPosition().y},
                   SLIDE_SECONDS + EffectTime * static_cast<float>(k))
        .SetDelay(delay)
        .OnComplete([this, card] {
            card->TweenUnlock([this] { SetShown(m_BtnOK, true); }, m_Layout, 0.0f);
        });
}

void PopupUnlockUnit::Hide(bool isClick) {
    if (m_RectContent) GetScene().Tweens().KillTweensOf(*m_RectContent);
    BasePopupUI::Hide(isClick);
    m_IsFirstShow = false;
}

void PopupUnlockUnit::ClickOK() {
    PlayerSecret& player = *PlayerData();
    SaturatingIncrement(player.totalUnitUnlock);
    if (player.totalUnitUnlock < m_TotalUnitUnlock) {
        DoShow(0.0f);
    } else {
        Hide(true);
    }
    GamePlayGroup* gamePlay = GamePlay();
    if (Game()->isUnlockNewUnitLv1 && player.level == 1 && gamePlay &&
        !gamePlay->listAllyBarrack.empty()) {
        gamePlay->allyBarrackSelected = gamePlay->listAllyBarrack.front();
        EventController::RaiseEvent(EventList::GamePlay::POPUP_CHOOSE_SPAWN_UNIT);
    }
}

}  // namespace Varnel
