#pragma once
// Celebrates newly unlocked unit kinds: a strip of one card per kind slides to the next new
// kind and turns its card over; OK moves on to the next new kind, and after the last closes.
// In level 1 (with isUnlockNewUnitLv1) the unit choice for the first barrack follows.

#include <vector>

#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

class UnitUnlock;

class PopupUnlockUnit : public BasePopupUI {
public:
    static constexpr float SHOW_DELAY = 5.0f;      // seconds before the first slide
    static constexpr float CARD_STEP = 263.0f;     // the strip's distance between cards
    static constexpr float STRIP_OFFSET = 400.0f;  // of the strip's slide target
    static constexpr float SLIDE_SECONDS = 0.5f;

    Engine::GameObject* m_title = nullptr;
    std::vector<UnitUnlock*> m_ListUnlockUnit;  // one per kind, in unlock order
    Engine::Button* m_BtnOK = nullptr;
    Engine::RectTransform* m_RectContent = nullptr;  // the strip
    Engine::LayoutGroup* m_Layout = nullptr;         // the strip's row
    float EffectTime = 0.1f;                         // extra slide seconds per card
    int m_TotalUnitUnlock = 0;  // 1 + the unlocked kinds: where totalUnitUnlock stops
    bool m_IsFirstShow = false;

    void Show() override;        // the title as isUnlockNewUnitLv1 says; DoShow(SHOW_DELAY)
    void SetEventUI() override;  // the close button; m_BtnOK: the next kind or closing
    // The cards' faces as far as shown, then after delay the slide to the next new kind and
    // its flip. With no card for the next kind (shown at any time from the developer panel)
    // the popup closes instead.
    void DoShow(float delay);
    void Hide(bool isClick) override;  // the base hide; m_IsFirstShow cleared

private:
    void ClickOK();
};

}  // namespace Varnel
