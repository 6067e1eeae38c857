/*
 * Checks the easing curves by value and by shape: a table gives each ease's height at half time,
 * the ends must be 0 and 1, and several In curves are compared with their Out partners. Names are
 * then taken through EaseName and back through ParseEase. That round trip casts integers to Ease,
 * so it relies on the enumerators running without gaps from 0 to InOutBounce.
 */
#include "engine/tween/ease.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using Engine::Ease;

TEST(Ease, EachNamedEaseAtItsStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float half;  // worked out by hand from the standard curves
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
        {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const auto& [ease, half] : cases) {
        const std::string_view name = Engine::EaseName(ease);
        EXPECT_NEAR(Engine::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << name;
        // Back and Elastic leave the range 0 to 1, so Evaluate must not clamp: InBack at half is
        // 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0877.
        EXPECT_NEAR(Engine::Evaluate(ease, 0.5f), half, 1e-5f) << name;
        EXPECT_NEAR(Engine::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << name;
    }
}

TEST(Ease, InOutCurvesAreSymmetricAndInIsOutMirrored) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
        {Ease::InCirc, Ease::OutCirc},     {Ease::InBack, Ease::OutBack},
        {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic}};
    for (const auto& [in, out] : pairs) {
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // An In curve is its Out partner turned about the centre: InQuad at 0.25 is 0.0625,
            // and OutQuad at 0.75 is 0.9375.
            EXPECT_NEAR(Engine::Evaluate(in, t), 1.0f - Engine::Evaluate(out, 1.0f - t), 1e-5f)
                << Engine::EaseName(in) << " at " << t;
        }
    }
}

TEST(EaseNames, ParsesEveryNameBackAndRejectsOthers) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Engine::ParseEase(Engine::EaseName(ease)), ease) << i;
    }
    // Parsing is exact: a change of case, a trailing space or an empty name gives nullopt, not a
    // near match.
    const std::pair<std::string_view, std::optional<Ease>> cases[] = {
        {"Linear", Ease::Linear},  {"OutCirc", Ease::OutCirc}, {"InBack", Ease::InBack},
        {"outquad", std::nullopt}, {"OutQuad ", std::nullopt}, {"", std::nullopt}};
    for (auto [name, want] : cases) EXPECT_EQ(Engine::ParseEase(name), want) << name;
}

}  // namespace
