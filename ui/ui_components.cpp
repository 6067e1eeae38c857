#include "ui/ui_components.h"

#include "engine/template/component_registry.h"
#include "ui/booster_popups.h"
#include "ui/popup_unlock_unit.h"
#include "ui/screen_in_game.h"
#include "ui/ui_group.h"

namespace Varnel {

void RegisterUiComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<UIGroup>("UIGroup")
        .Field("screenInGame", &UIGroup::screenInGame)
        .Field("popupBoosterGoldIdle", &UIGroup::popupBoosterGoldIdle)
        .Field("popupBoosterLevelUnit", &UIGroup::popupBoosterLevelUnit)
        .Field("popupTimeBoosterLevelUnit", &UIGroup::popupTimeBoosterLevelUnit)
        .Field("popupUnlockUnit", &UIGroup::popupUnlockUnit);
    registry.Register<ScreenInGame>("ScreenInGame");
    registry.Register<PopupBoosterGoldIdle>("PopupBoosterGoldIdle");
    registry.Register<PopupBoosterLevelUnit>("PopupBoosterLevelUnit");
    registry.Register<PopupTimeBoosterUnitLevel>("PopupTimeBoosterUnitLevel");
    registry.Register<PopupUnlockUnit>("PopupUnlockUnit");
}

}  // namespace Varnel
