/*
 * Checks that picking a random element reaches the whole list, repeats under the same seed, takes
 * a single index draw and stops the program on an empty list.
 */
#include "core/random_utils.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"

namespace {

TEST(RandomUtils, SampleCoversEveryElementAndNothingElse) {
    Engine::Random::Shared().InitState(3);
    const std::vector<std::string> texts{"come back", "gold waits", "the castle stands"};
    std::set<std::string> seen;
    // With three texts, 300 draws make a missed one practically impossible.
    for (int i = 0; i < 300; ++i) seen.insert(Varnel::RandomUtils::Sample(texts));
    EXPECT_EQ(seen, std::set<std::string>(texts.begin(), texts.end()));
}

TEST(RandomUtils, SampleOfOneIsThatOne) {
    const std::array<int, 1> one{42};
    EXPECT_EQ(Varnel::RandomUtils::Sample(one), 42);
}

TEST(RandomUtils, SampleFollowsTheSeedOfTheSharedGenerator) {
    const std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    Engine::Random::Shared().InitState(21);
    const int first = Varnel::RandomUtils::Sample(list);
    Engine::Random::Shared().InitState(21);
    EXPECT_EQ(Varnel::RandomUtils::Sample(list), first);
    // Each value equals its own index, so the pick can be compared directly with one draw from
    // Range(0, 10), whose upper end is exclusive.
    EXPECT_EQ(first, Engine::Random(21).Range(0, 10));
}

TEST(RandomUtilsDeathTest, SampleOfAnEmptyListIsAProgrammingError) {
    const std::vector<int> empty;
    EXPECT_DEATH(Varnel::RandomUtils::Sample(empty), "non-empty list");
}

}  // namespace
