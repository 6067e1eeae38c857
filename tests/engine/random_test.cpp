/*
 * Fixes the behaviour of the random generator that game code relies on: the sequence for a seed,
 * the ends of each kind of range and the spread of the values. Every test seeds its own generator,
 * so the statistical checks give the same result on each run and cannot fail by chance. Float
 * ranges include both ends, while integer ranges leave out the upper one. The shared generator is
 * checked last, by reseeding it and comparing it with a fresh one.
 */
#include "engine/random.h"

#include <array>
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

// Seeds whose first draw has all 24 used bits set, or none: found by search, they put the
// generator in a known state for the ends of the mapping.
constexpr uint32_t kSeedFirstValueOne = 2168589;
constexpr uint32_t kSeedFirstValueZero = 7343654;

TEST(Random, SameSeedRepeatsOtherSeedDiffers) {
    Engine::Random a(42), b(42), c(43);
    std::vector<uint32_t> fromA, fromB, fromC;
    for (int i = 0; i < 100; ++i) {
        fromA.push_back(a.NextUInt());
        fromB.push_back(b.NextUInt());
        fromC.push_back(c.NextUInt());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    a.InitState(42);
    EXPECT_EQ(a.NextUInt(), fromA[0]) << "reseeding starts the sequence over";
}

TEST(Random, SequenceIsTheSameOnEveryMachine) {
    // a seeded headless run repeats to the byte only if these never change
    Engine::Random random(1);
    // Catches a change to the seeding or to the step from one value to the next, which the
    // comparison of two generators above would not notice.
    const std::array<uint32_t, 4> expected{2442144158u, 3238099751u, 3819917871u, 2104621829u};
    for (uint32_t want : expected) EXPECT_EQ(random.NextUInt(), want);
}

TEST(Random, ValueReachesBothEnds) {
    // 1.0 can be drawn, so code that scales a value to an array index has to allow for it.
    EXPECT_EQ(Engine::Random(kSeedFirstValueOne).Value(), 1.0f);
    EXPECT_EQ(Engine::Random(kSeedFirstValueZero).Value(), 0.0f);
}

TEST(Random, FloatRangeIncludesBothEndsAndNeverLeavesThem) {
    // Many of these limits have no exact binary form. Computing lo + (hi - lo) * t can then miss
    // hi by a rounding step at t = 1, so the ends are compared exactly.
    const std::pair<float, float> ranges[] = {
        {0.0f, 1.0f}, {-1.0f, 1.0f},    {0.1f, 0.7f},  {-3.3f, 8.1f},
        {2.5f, 2.6f}, {-100.7f, -0.3f}, {1e-3f, 7e5f}, {-165.955994f, 994.369629f}};
    for (auto [lo, hi] : ranges) {
        EXPECT_EQ(Engine::Random(kSeedFirstValueZero).Range(lo, hi), lo) << lo << ".." << hi;
        EXPECT_EQ(Engine::Random(kSeedFirstValueOne).Range(lo, hi), hi) << lo << ".." << hi;
        Engine::Random random(7);
        for (int i = 0; i < 2000; ++i) {
            const float v = random.Range(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    // A range without width gives its only value.
    EXPECT_EQ(Engine::Random(3).Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, IntRangeExcludesTheUpperEndAndCoversEveryValueBelowIt) {
    const std::pair<int, int> ranges[] = {{0, 1}, {0, 2}, {0, 5}, {-3, 2}, {10, 17}};
    for (auto [lo, hi] : ranges) {
        Engine::Random random(11);
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int v = random.Range(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
            seen.insert(v);
        }
        // Together with the bounds above, the count proves that every value came up: {-3, 2} must
        // yield the five values -3 to 1, and {0, 1} only 0.
        EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo)) << lo << ".." << hi;
    }
}

TEST(Random, IntRangeIsRoughlyUniform) {
    Engine::Random random(5);
    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) ++counts[static_cast<size_t>(random.Range(0, 10))];
    for (int count : counts) {
        // The mean is 10000 per value with a standard deviation of about 95, so the 5 percent
        // margin is more than five deviations wide and still shows a real bias.
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

TEST(Random, IntRangeEmptyOrWideGivesSafeValues) {
    Engine::Random random(9);
    EXPECT_EQ(random.Range(4, 4), 4);
    // An upper limit at or below the lower one gives the lower one back.
    EXPECT_EQ(random.Range(4, 1), 4);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, which does not fit an int, so a signed hi - lo
        // would overflow. Seeing both signs shows that the draw is not stuck in one half.
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive) << "the whole span is drawn from";
}

TEST(Random, InsideUnitSphereStaysWithinRadiusOneAndFillsIt) {
    Engine::Random random(3);
    int outerShell = 0;
    glm::vec3 sum{0.0f};
    for (int i = 0; i < 5000; ++i) {
        const glm::vec3 p = random.InsideUnitSphere();
        // Leaves room for rounding in the length of points on the surface.
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        // Separates a uniform fill from points bunched at the centre: a random direction times a
        // uniform radius would put only half of them out here.
        outerShell += glm::length(p) > 0.5f ? 1 : 0;
        sum += p;
    }
    // uniform in the ball: 7/8 of the points lie beyond half the radius, the mean is the centre
    EXPECT_NEAR(outerShell / 5000.0, 0.875, 0.02);
    EXPECT_LT(glm::length(sum / 5000.0f), 0.05f);
}

TEST(Random, SharedIsOneGenerator) {
    EXPECT_EQ(&Engine::Random::Shared(), &Engine::Random::Shared());
    // Reseeds through one call and draws through the next, so the state must live in the shared
    // object. Later users of Shared in this process continue from this seed.
    Engine::Random::Shared().InitState(77);
    const uint32_t first = Engine::Random::Shared().NextUInt();
    EXPECT_EQ(first, Engine::Random(77).NextUInt());
}

}  // namespace
