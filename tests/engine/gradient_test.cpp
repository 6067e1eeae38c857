/*
 * Checks how a gradient turns a time into a colour: it blends linearly between neighbouring keys,
 * alpha included, and holds the end colours outside them. The constructor takes keys in any order,
 * and their times are sorted and clamped to 0..1 before evaluation.
 */
#include "engine/gradient.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <glm/common.hpp>

namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 1.0f, 0.0f, 0.5f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 0.0f};

void ExpectColor(glm::vec4 actual, glm::vec4 expected, float time) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "t=" << time;
}

TEST(Gradient, EvaluatesKeysBetweenKeysAndHoldsItsEnds) {
    const Engine::GradientKey keys[] = {{0.2f, kRed}, {0.6f, kYellow}, {1.0f, kGreen}};
    const Engine::Gradient gradient(keys);
    // For 0.7 the share is (0.7 - 0.6) / (1.0 - 0.6) = 0.25, so red is 1 - 0.25 = 0.75 and alpha
    // 0.5 * 0.75 = 0.375. Not-a-number must give the first key's colour, not spread into the
    // result.
    const struct {
        float time;
        glm::vec4 expected;
    } cases[] = {
        {0.2f, kRed},
        {0.6f, kYellow},
        {1.0f, kGreen},
        {0.4f, {1.0f, 0.5f, 0.0f, 0.75f}},    // half way red → yellow, alpha too
        {0.7f, {0.75f, 1.0f, 0.0f, 0.375f}},  // a quarter of yellow → green
        {0.0f, kRed},                         // before the first key: its colour
        {-3.0f, kRed},
        {1.5f, kGreen},  // past the last key: its colour
        {std::numeric_limits<float>::infinity(), kGreen},
        {std::numeric_limits<float>::quiet_NaN(), kRed},
    };
    for (const auto& c : cases) ExpectColor(gradient.Evaluate(c.time), c.expected, c.time);
}

TEST(Gradient, SortsKeysAndClampsTheirTimes) {
    // These become red at 0, yellow at 0.5 and green at 1, which puts 0.25 half way from red to
    // yellow.
    const Engine::GradientKey keys[] = {{1.4f, kGreen}, {-0.5f, kRed}, {0.5f, kYellow}};
    const Engine::Gradient gradient(keys);
    ASSERT_EQ(gradient.Keys().size(), 3u);
    EXPECT_EQ(gradient.Keys().front().time, 0.0f);
    EXPECT_EQ(gradient.Keys().back().time, 1.0f);
    ExpectColor(gradient.Evaluate(0.25f), glm::mix(kRed, kYellow, 0.5f), 0.25f);
}

TEST(Gradient, KeysOfOneTimeStepTheColour) {
    // The two keys at 0.5 span no time, so nothing blends there; the test samples just beside the
    // step, not on it.
    const Engine::GradientKey keys[] = {{0.0f, kRed}, {0.5f, kRed}, {0.5f, kGreen}, {1.0f, kGreen}};
    const Engine::Gradient gradient(keys);
    ExpectColor(gradient.Evaluate(0.49f), kRed, 0.49f);
    ExpectColor(gradient.Evaluate(0.51f), kGreen, 0.51f);
}

TEST(Gradient, WithoutKeysIsWhiteAndOneKeyIsConstant) {
    ExpectColor(Engine::Gradient().Evaluate(0.3f), glm::vec4(1.0f), 0.3f);
    const Engine::GradientKey key[] = {{0.4f, kYellow}};
    const Engine::Gradient single(key);
    for (float t : {0.0f, 0.4f, 0.9f}) ExpectColor(single.Evaluate(t), kYellow, t);
}

}  // namespace
