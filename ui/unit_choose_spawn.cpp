/*
 * Binds a card to one unit kind, then redraws it from the player's record when UpdateInfo names
 * the kind being trained. The tap handler relies on the two flags left by the last UpdateInfo, so
 * until that has run a tap chooses nothing.
 */
#include "ui/unit_choose_spawn.h"

#include <utility>

#include "battle/game_play_group.h"
#include "config/unit_config.h"
#include "config/unit_image_config.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "data/player_secret.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void UnitChooseSpawn::OnInit(const UnitConfig& unitConfig) {
    SetEvent(m_BtnSelected, [this] { Choose(); });
    m_UnitType = unitConfig.unitType;
    // The look-up needs m_UnitType, so the kind is set first; without an image entry the sprite
    // and name stay as they were.
    if (const UnitImageConfig* image = UnitImage(*this, m_UnitType)) {
        SetSprite(m_ImgUnit, image->GetFrameImage(0));
        SetText(m_TxtName, image->unitName);
    }
}

void UnitChooseSpawn::SetSelectCallback(std::function<void()> callback) {
    m_SelectedCallback = std::move(callback);
}

void UnitChooseSpawn::UpdateInfo(UnitType unitTypeSpawn) {
    PlayerSecret& player = *PlayerData();
    m_IsUnlocked = player.IsUnitUnlocked(m_UnitType);
    m_IsSelected = unitTypeSpawn == m_UnitType;
    SetShown(m_TrainingObj, m_IsSelected);
    SetShown(m_SelectedObj, m_IsSelected);
    if (const GamePlayGroup* gamePlay = GamePlay()) {
        SetText(m_TxtLevel, gamePlay->GetStrLevel(player.GetLevelUnit(m_UnitType, true), false));
    }
    if (const UnitImageConfig* image = UnitImage(*this, m_UnitType)) {
        SetSprite(m_ImgUnit, image->GetFrameImage(0));
    }
    // A locked card is still refreshed above; only its object is switched off.
    SetShown(&GetGameObject(), m_IsUnlocked);
}

void UnitChooseSpawn::Choose() {
    if (m_IsSelected || !m_IsUnlocked) return;
    // The callback comes before the event, and the card must outlive it, as m_UnitType is read
    // afterwards.
    if (m_SelectedCallback) m_SelectedCallback();
    Raise(GameEvents::ChooseSpawnUnit{m_UnitType}, this);
}

}  // namespace Varnel
