/*
 * Sets up a locked card's picture, marker and cover from its kind, and tells whether that kind
 * still belongs among the locked ones.
 */
#include "ui/unit_unavailable.h"

#include "config/unit_image_config.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void UnitUnavailable::OnEnable() {
    SetShown(m_Who, unitType == UnitType::None);
}

void UnitUnavailable::SetAtive(bool isActive) {
    // No image row means the picture is left alone. Picture and cover are set before the card
    // itself is switched on or off.
    if (const UnitImageConfig* image = UnitImage(*this, unitType)) {
        SetSprite(m_ImageView, image->GetFrameImage(0));
    }
    SetShown(m_HideLockObj, Game()->isHideAllUnavailableUnitCard);
    SetShown(&GetGameObject(), isActive);
}

bool UnitUnavailable::IsLocked(PlayerSecret& player) const {
    return unitType == UnitType::None || !player.IsUnitUnlocked(unitType);
}

}  // namespace Varnel
