#pragma once
// The base of the game's popups: a close button, and what closing by the player brings (an
// interstitial, the camera zoomed back out). Closing by code only switches the popup off.

#include "ui/base_ui.h"

namespace Engine {
class Button;
}

namespace Varnel {

class BasePopupUI : public BaseUI {
public:
    static constexpr float HIDE_POPUP_DELAY = 0.1f;  // seconds the closing tap keeps the flag

    Engine::Button* m_BtnClose = nullptr;
    bool m_IsShowInterAfterClosed = false;  // an interstitial, while isInterClosePopup is on
    bool m_IsZoomOut = false;               // the camera zooms back out on a close by the player
    bool m_IsAllowShowInter = false;        // an interstitial, whatever the switch

    void Show() override;        // on, then HandleUpdateInfo
    void SetEventUI() override;  // m_BtnClose closes as a click
    // By code: off, nothing else. By the player: the interstitial or zoom-out, off, and
    // "GamePlay.UI_HIDE_POPUP" 0.1 s later, so isShowPopup holds until then.
    void Hide(bool isClick) override;

protected:
    BasePopupUI() = default;
    BasePopupUI(const BasePopupUI&) = default;

private:
    bool IsOfferInter() const;
    void ZoomOut() const;
};

}  // namespace Varnel
