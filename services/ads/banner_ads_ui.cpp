#include "services/ads/banner_ads_ui.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace Varnel {

void BannerAdsUI::SetSize(float height) {
    const float clamped = std::clamp(height, MIN_HEIGHT, MAX_HEIGHT);
    if (auto* rect = GetGameObject().GetComponent<Engine::RectTransform>()) {
        rect->sizeDelta.y = clamped;
    }
    // The layout element has one size: the banner's height is the least the layout gives it.
    if (auto* layout = GetGameObject().GetComponent<Engine::LayoutElement>()) {
        layout->preferredSize.y = clamped;
    }
}

void BannerAds::SetBannerHeight(float height) {
    Engine::RectTransform* rect =
        m_RectTrans ? m_RectTrans : GetGameObject().GetComponent<Engine::RectTransform>();
    if (rect) rect->sizeDelta.y = height;
}

}  // namespace Varnel
