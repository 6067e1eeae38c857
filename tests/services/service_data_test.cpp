/*
 * Checks how ServiceData travels through JSON, in both directions. A filled record has to come
 * back the same without a log line. A damaged one has to lose just its damaged member, with one
 * line that says which. Both tests go through JsonModule and capture the log.
 */
#include "services/revenue/service_data.h"

#include <string>

#include <gtest/gtest.h>

#include "data/json_module.h"
#include "tests/support/log_capture.h"

namespace Varnel {
namespace {

// Fills plain members, an enum and both kinds of map key, int and float. The fractions are exact
// in binary, so writing and reading cannot round them.
ServiceData Sample() {
    ServiceData data;
    data.isNoAds = true;
    data.timeCheckType = TimeCheckType::Mix;
    data.revTotalAd = 2.5f;
    data.dictMilestoneInter = {{10, 0.75f}, {100, 1.25f}};
    data.dictMilestoneCentRev = {{0.5f, 0.25f}};
    return data;
}

TEST(ServiceDataJson, ReadsBackWhatItWroteWithoutALine) {
    Testing::LogCapture log;
    const JsonModule json;
    const auto read = json.FromJson<ServiceData>(json.ToJson(Sample()));
    ASSERT_TRUE(read);
    // Compares the two texts, which covers each member the writer puts out without needing an
    // equality operator.
    EXPECT_EQ(json.ToJson(*read), json.ToJson(Sample()));
    EXPECT_TRUE(log.Entries().empty());
}

// Each bad member keeps its default, names itself in one line, and leaves the others readable.
TEST(ServiceDataJson, EveryBadMemberKeepsItsDefaultWithALine) {
    // member is a piece of JSON to splice into an object, and line is the beginning of the log
    // line it has to cause.
    struct Case {
        const char* member;
        const char* line;
    };
    // The key 3000000000 does not fit a 32-bit int, and 1e300 does not fit a float. The
    // out-of-range number is clamped, unlike the wrong types, which leave the default.
    const Case cases[] = {
        {R"("isNoAds":"yes")", R"(member "isNoAds" is not true or false; keeping its default)"},
        {R"("revTotalAd":"much")", R"(member "revTotalAd" is not a number; keeping its default)"},
        {R"("revTotalAd":1e300)", R"(member "revTotalAd" is out of range (1e+300); clamped to)"},
        {R"("timeCheckType":9)", R"(member "timeCheckType" is not a clock mode; keeping its)"},
        {R"("timeCheckType":true)", R"(member "timeCheckType" is not a whole number; keeping)"},
        {R"("dictMilestoneInter":[1])",
         R"(member "dictMilestoneInter" is not an object; keeping its default)"},
        {R"("dictMilestoneInter":{"ten":1.0,"10":0.75})",
         R"(member "dictMilestoneInter.ten" is not a known key; the entry is dropped)"},
        {R"("dictMilestoneInter":{"3000000000":1.0,"10":0.75})",
         R"(member "dictMilestoneInter.3000000000" is not a known key; the entry is dropped)"},
        {R"("dictMilestoneInter":{"1e20":1.0,"10":0.75})",
         R"(member "dictMilestoneInter.1e20" is not a known key; the entry is dropped)"},
        {R"("dictMilestoneCentRev":{"1e300":1.0})",
         R"(member "dictMilestoneCentRev.1e300" is not a known key; the entry is dropped)"},
        {R"("dictMilestoneInter":{"20":"x","10":0.75})",
         R"(member "dictMilestoneInter.20" is not a number; the entry is dropped)"},
    };
    const JsonModule json;
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line below belongs to this case alone.
        Testing::LogCapture log;
        // The bad member stands between two good ones, so reading has to go on after it as well.
        const std::string text =
            std::string(R"({"isInterFallbackForReward":true,)") + c.member + R"(,"revRewardAd":4})";
        const auto read = json.FromJson<ServiceData>(text);
        ASSERT_TRUE(read) << text;
        EXPECT_TRUE(read->isInterFallbackForReward) << text;
        EXPECT_EQ(read->revRewardAd, 4.0f) << text;
        EXPECT_FALSE(read->isNoAds) << text;
        EXPECT_EQ(read->timeCheckType, TimeCheckType::AllOffline) << text;
        // One entry is left where the good key "10" stands beside the bad one, otherwise none.
        EXPECT_LE(read->dictMilestoneInter.size(), 1u) << text;
        ASSERT_EQ(log.Entries().size(), 1u) << text;
        EXPECT_TRUE(log.Contains("ServiceData: " + std::string(c.line))) << text;
    }
}

}  // namespace
}  // namespace Varnel
