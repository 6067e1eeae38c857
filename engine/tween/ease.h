#pragma once
// The standard named easings: each maps the fraction of a tween's time, 0..1, to the fraction
// of its way, 0 at 0 and 1 at 1 (Back and Elastic overshoot in between). Custom easings take
// (elapsed, duration) and return the fraction of the way.

#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

using EaseFunction = std::function<float(float elapsed, float duration)>;

float Evaluate(Ease ease, float t);                    // t in 0..1
std::optional<Ease> ParseEase(std::string_view name);  // exact names: "OutQuad"
std::string_view EaseName(Ease ease);

}  // namespace Engine
