#include "ui/ui_group.h"

#include "core/pool.h"
#include "engine/log.h"
#include "ui/base_ui.h"

namespace Varnel {

void UIGroup::LocateGroup() {
    Pool::Set(this);
}

void UIGroup::ShowPopup(BaseUI* popup, const std::function<void()>& callBack) {
    if (!popup) {
        Engine::Debug::LogError("UIGroup.ShowPopup: the popup is missing");
        return;
    }
    popup->Show();
    if (callBack) callBack();
    shownPopups.push_back(popup);
    isShowPopup = true;
}

void UIGroup::HideAllPopup() {
    ++hideAllPopupCount;
    for (BaseUI* popup : shownPopups) SetObjectActive(&popup->GetGameObject(), false);
    isShowPopup = false;
}

void UIGroup::SetActiveUI(bool isActive) {
    isUIActive = isActive;
    setActiveUICalls.push_back(isActive);
}

UIGroup* GameBehaviour::UI() const {
    return Pool::Get<UIGroup>();
}

}  // namespace Varnel
