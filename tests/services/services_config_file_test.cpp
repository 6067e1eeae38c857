/*
 * Checks how the services settings are read, once from the shipped content folder and once from a
 * damaged text. Load takes the folder, while Parse takes the text, a name for the log lines and
 * the folder in which the event table is looked up.
 */
#include "services/controller/services_config_file.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_dir.h"

namespace {

using Varnel::ServicesConfigFile;

// Reads the real content, so editing the shipped settings or the event table can fail this test.
TEST(ServicesConfigFile, TheShippedSettingsNameTheAdUnitsAndTheEventTable) {
    const auto config = ServicesConfigFile::Load(Testing::SourceTree() / "content");
    EXPECT_FALSE(config.ApplovinConfig.ios.appID.empty());
    EXPECT_FALSE(config.ApplovinConfig.ios.interstitialID.empty());
    ASSERT_TRUE(config.adjustEventConfig);
    const auto milestones = config.adjustEventConfig->GetListMilestone();
    EXPECT_EQ(milestones.at(Varnel::RevAdType::INTER), std::vector<int>{10});
    EXPECT_EQ(config.adjustEventConfig->GetListRevAllAdCentMilestone().size(), 5u);
    EXPECT_EQ(config.adjustEventConfig->GetDictEvent().at("win_level"), "w4nl9e");
}

TEST(ServicesConfigFile, BadMembersKeepTheirDefaultsAndNameFileAndMember) {
    Testing::LogCapture log;
    Testing::TempDir content;
    // The content folder is empty, so the table named here cannot be found and adjustEventConfig
    // stays unset.
    const auto config = ServicesConfigFile::Parse(
        R"({"IsNoAds": "yes", "ApplovinConfig": {"ios": {"appID": 5, "rewardID": "r"}},
            "abTestConfigs": [1, {"KeyName": "AB_1"}], "adjustEventTable": "tables/none.csv"})",
        "services.json", content.Root());
    EXPECT_FALSE(config.IsNoAds);
    EXPECT_EQ(config.ApplovinConfig.ios.appID, "");
    // A bad appID does not cost the rewardID beside it.
    EXPECT_EQ(config.ApplovinConfig.ios.rewardID, "r");
    // The number 1 is dropped and AB_1 moves to index 0, while the log line counts positions in
    // the source array.
    ASSERT_EQ(config.abTestConfigs.size(), 1u);
    EXPECT_EQ(config.abTestConfigs[0].KeyName, "AB_1");
    EXPECT_FALSE(config.adjustEventConfig);
    EXPECT_TRUE(log.Contains("services.json: member \"IsNoAds\""));
    EXPECT_TRUE(log.Contains("services.json: member \"ApplovinConfig.ios.appID\""));
    EXPECT_TRUE(log.Contains("services.json: member \"abTestConfigs[0]\""));
    EXPECT_TRUE(log.Contains("none.csv"));
}

}  // namespace
