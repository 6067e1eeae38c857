/*
 * Presents the unit kinds for the selected barrack. Cards are added with a callback that closes
 * the popup, and each information refresh passes them the barrack's current kind, updates the
 * locked cards and resizes the scrolled content.
 */
#include "ui/popup_choose_unit_spawn.h"

#include "base/ally_barrack.h"
#include "battle/game_play_group.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/check.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/unit_choose_spawn.h"
#include "ui/unit_unavailable.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void PopupChooseUnitSpawn::AddAvailableItem(UnitChooseSpawn* unit) {
    // HandleUpdateInfo uses the listed cards without a null test, so a null one must not get in.
    ENGINE_CHECK(unit, "PopupChooseUnitSpawn.AddAvailableItem needs a card");
    listItemAvailable.push_back(unit);
    unit->SetSelectCallback([this] { Hide(false); });
}

void PopupChooseUnitSpawn::Show() {
    BasePopupUI::Show();
    const bool isFake = Game()->isFakeUnitCard;
    for (Engine::GameObject* fake : m_ListFakeUnits) SetShown(fake, isFake);
    if (m_ScrollRect2) m_ScrollRect2->SetVerticalNormalizedPosition(1.0f);
}

void PopupChooseUnitSpawn::HandleUpdateInfo() {
    const AllyBarrack* barrack = GamePlay() ? GamePlay()->allyBarrackSelected : nullptr;
    // With no game-play group or no selected barrack, the cards are given None.
    const UnitType spawn = barrack ? barrack->UnitTypeSpawn : UnitType::None;
    for (UnitChooseSpawn* card : listItemAvailable) card->UpdateInfo(spawn);
    PlayerSecret& player = *PlayerData();
    for (UnitUnavailable* card : m_ListUnitUnavailable) {
        if (card) card->SetAtive(card->IsLocked(player));
    }
    // Hammer stands for the full set of kinds. Placeholder cards keep the locked section on even
    // then, with the content at 800 instead of 1178.
    const bool isAll = player.IsUnitUnlocked(UnitType::Hammer) && !Game()->isFakeUnitCard;
    SetShown(m_Line2Obj, !isAll);
    SetShown(m_UnAvailableObj, !isAll);
    if (m_RectContent) {
        m_RectContent->SetRectSize({CONTENT_WIDTH, isAll ? CONTENT_HEIGHT_ALL : CONTENT_HEIGHT});
    }
}

}  // namespace Varnel
