/*
 * Checks that picture lookups turn a level into a valid list index and that the pictures are
 * grouped by unit type. Both fallbacks are covered: an empty list gives an empty name and a logged
 * error, and a second entry for the same type is logged and passed over.
 */
#include "config/unit_image_config.h"

#include <climits>

#include <gtest/gtest.h>

#include "config/game_config.h"
#include "tests/support/log_capture.h"

namespace Varnel {
namespace {

// The three lists differ in length, so a lookup that clamped against the wrong list would give a
// wrong name or index.
UnitImageConfig Pictures() {
    UnitImageConfig image;
    image.name = "Archer pictures";
    image.unitType = UnitType::Archer;
    image.listFullImage = {"portrait", "veteran", "elite"};
    image.listAlphaImage = {"upgrade"};
    image.listPowerUpImage = {"power", "power_2"};
    return image;
}

// The level is a zero-based index: with three frames, 2 and everything above give the last, and
// negative levels give the first.
TEST(UnitImageLookups, ClampTheLevelIntoTheList) {
    const UnitImageConfig image = Pictures();
    const std::pair<int, std::string_view> frames[] = {
        {0, "portrait"},  {1, "veteran"},     {2, "elite"},         {5, "elite"},
        {-1, "portrait"}, {INT_MAX, "elite"}, {INT_MIN, "portrait"}};
    for (auto [level, expected] : frames) EXPECT_EQ(image.GetFrameImage(level), expected) << level;
    EXPECT_EQ(image.GetUpgradeImage(0), "upgrade");
    EXPECT_EQ(image.GetUpgradeImage(3), "upgrade");
    EXPECT_EQ(image.GetPowerImage(1), "power_2");
    EXPECT_EQ(image.GetPowerImage(-4), "power");
}

// Clamping cannot help here, as an empty list has no valid index.
TEST(UnitImageLookups, AnEmptyListGivesNoPictureAndNamesTheList) {
    Testing::LogCapture log;
    UnitImageConfig image = Pictures();
    image.listPowerUpImage.clear();
    EXPECT_EQ(image.GetPowerImage(0), "");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Archer pictures: listPowerUpImage is empty"), std::string::npos)
        << log.Errors()[0];
}

TEST(UnitImageLookups, DictUnitImageKeysByKindAndKeepsTheFirstOfTwo) {
    Testing::LogCapture log;
    UnitImageConfig archer = Pictures();
    UnitImageConfig secondArcher = Pictures();
    UnitImageConfig sniper = Pictures();
    sniper.unitType = UnitType::Sniper;
    GameConfig config;
    // The second archer comes last, so the dictionary has to keep the entry it already holds.
    config.listUnitImageConfig = {&archer, &sniper, &secondArcher};
    const auto& dict = config.DictUnitImage();
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at(UnitType::Archer), &archer);
    EXPECT_EQ(dict.at(UnitType::Sniper), &sniper);
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace Varnel
