#pragma once
// The white backdrops behind the banner: BannerAdsUI sits inside the interface canvas and takes
// the banner's height (clamped), BannerAds is the strip of the banner's own canvas.

#include "core/game_behaviour.h"

namespace Engine {
class RectTransform;
}

namespace Varnel {

class BannerAdsUI : public GameBehaviour {
public:
    static constexpr float MIN_HEIGHT = 100.0f;  // canvas units
    static constexpr float MAX_HEIGHT = 400.0f;

    // Height of its rectangle and minimum height of its layout element, clamped; width kept.
    void SetSize(float height);
};

class BannerAds : public GameBehaviour {
public:
    Engine::RectTransform* m_RectTrans = nullptr;  // the rectangle to resize; its own when null

    void SetBannerHeight(float height);  // keeps the width
};

}  // namespace Varnel
