/*
 * Opens and closes a popup by scaling its main panel between 0 and 1, reporting each stage through
 * events. Show and Hide run their tweens under one id per object and kill whatever holds that id
 * first, so a reopened popup isn't switched off by an earlier shrink. The close button goes
 * through OnHideClick to Hide.
 */
#include "ui/base_popup.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"

namespace Varnel {

std::string BasePopup::TweenName() const {
    return fmt::format("Anim{0}", GetGameObject().GetInstanceID());
}

void BasePopup::Awake() {
    SetEvent(btnClose, [this] { OnHideClick(); });
}

void BasePopup::OnHideClick() {
    Hide();
}

void BasePopup::Show() {
    Engine::TweenSystem& tweens = GetScene().Tweens();
    tweens.Kill(TweenName());
    isShow_ = isFocus_ = true;
    GetGameObject().SetActive(true);
    if (blackPanel) blackPanel->SetActive(isShowBlackPanel);
    // An animated Hide leaves the panel at scale 0, so full size is restored even if isHaveAnim
    // has been turned off since.
    if (mainPanel) mainPanel->GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (isHaveAnim && mainPanel) {
        mainPanel->GetTransform().SetLocalScale(glm::vec3(0.0f));
        tweens.Scale(*mainPanel, glm::vec3(1.0f), TWEEN_TIME)
            .SetEase(Engine::Ease::InQuad)
            .SetId(TweenName())
            .OnComplete([this] { Fire(onShowDone); });
    } else {
        // With no tween to wait for, the done event fires here, ahead of onShow.
        Fire(onShowDone);
    }
    Fire(onShow);
    Fire(onHaveFocus, true);
}

void BasePopup::Hide() {
    Engine::TweenSystem& tweens = GetScene().Tweens();
    tweens.Kill(TweenName());
    isShow_ = isFocus_ = false;
    if (isHaveAnim && mainPanel) {
        tweens.Scale(*mainPanel, glm::vec3(0.0f), TWEEN_TIME)
            .SetEase(Engine::Ease::InBack)
            .SetId(TweenName())
            .OnComplete([this] {
                // The object stays active until the shrink ends, otherwise the panel would vanish
                // at once.
                GetGameObject().SetActive(false);
                Fire(onHideDone);
            });
    } else {
        GetGameObject().SetActive(false);
        Fire(onHideDone);
    }
    Fire(onHide);
    Fire(onLostFocus, true);
}

void BasePopup::OnDestroy() {
    // The tween callbacks hold this, so none may outlive the popup.
    GetScene().Tweens().Kill(TweenName());
}

}  // namespace Varnel
