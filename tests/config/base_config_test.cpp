/*
 * Checks the store of lazily built values inside BaseConfig: a builder runs only if its slot is
 * empty, and a slot keeps the type it was filled with.
 */
#include "config/base_config.h"

#include <string>

#include <gtest/gtest.h>

namespace Varnel {
namespace {

TEST(BaseConfigTest, NamesDefaultToTheClassAndACopyRebuildsItsOwnCache) {
    BaseConfig config;
    int builds = 0;
    // Returns how often it has run, so a second result of 1 proves the stored value was used. The
    // copy yields 2 because its store starts empty.
    const auto build = [&builds] { return ++builds; };
    config.SetSingleCreateIfNotExist(std::string("stored"));
    EXPECT_EQ(config.SingleCreateIfNotExist<std::string>([] { return std::string("built"); }),
              "stored");
    EXPECT_EQ(config.SingleCreateIfNotExist<int>("count", build), 1);
    EXPECT_EQ(config.SingleCreateIfNotExist<int>("count", build), 1);
    const BaseConfig copy = config;
    EXPECT_EQ(copy.SingleCreateIfNotExist<int>("count", build), 2);
    // Empties the unnamed string slot, so the builder that was passed over before now runs.
    config.SingleClear<std::string>();
    EXPECT_EQ(config.SingleCreateIfNotExist<std::string>([] { return std::string("built"); }),
              "built");
}

TEST(BaseConfigDeathTest, ANameReadAsAnotherClassStops) {
    BaseConfig config;
    config.SingleCreateIfNotExist<int>("DictBarrack", [] { return 1; });
    EXPECT_DEATH((void)config.SingleCreateIfNotExist<float>("DictBarrack", [] { return 1.0f; }),
                 "'DictBarrack' holds int but was read as float");
}

}  // namespace
}  // namespace Varnel
