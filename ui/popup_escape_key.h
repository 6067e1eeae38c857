#pragma once
// Desktop: Escape presses the close button of the topmost open popup that shows one (the last
// in hierarchy order), as a click would; with no popup open it opens the settings, which a
// desktop player reaches so in every group, with or without the HUD's button. Placed beside
// UIGroup.

#include "engine/component.h"

namespace Varnel {

class BasePopupUI;
class UIGroup;

class PopupEscapeKey : public Engine::Behaviour {
public:
    void Update() override;

    // The popup Escape would close now, or null.
    static BasePopupUI* TopClosablePopup(const UIGroup& ui);
};

}  // namespace Varnel
