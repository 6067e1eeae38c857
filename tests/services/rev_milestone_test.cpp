// The cent milestones and the running totals of ad revenue.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/revenue/adjust_analytic_event_config.h"
#include "services/revenue/service_data.h"
#include "tests/support/log_capture.h"

namespace {

using Varnel::AdsEnum;
using Varnel::AnalyticParams;
using Varnel::ServiceData;

struct Fired {
    std::string name;
    float value;
};

class RevenueTest : public ::testing::Test {
protected:
    // Passing no table selects the built-in cent milestones. The callback records each event in
    // fired and leaves its parameters alone.
    void Init(const Varnel::AdjustAnalyticEventConfig* config = nullptr) {
        data.Init(config, [this](std::string_view name, float value, AnalyticParams&) {
            fired.push_back({std::string(name), value});
        });
    }
    // Keeps the firing order, so index 1 is the second time that milestone fired.
    std::vector<Fired> Named(std::string_view name) const {
        std::vector<Fired> out;
        for (const auto& f : fired) {
            if (f.name == name) out.push_back(f);
        }
        return out;
    }

    Testing::LogCapture log;
    ServiceData data;
    std::vector<Fired> fired;
};

// A milestone reports the revenue since it last fired, and does so once per payment however many
// steps that payment crosses.
TEST_F(RevenueTest, ALargePaymentFiresEachMilestoneOnceWithTheWholeDifference) {
    Init();
    // 0.004 is below the smallest step of 0.01.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.004f);
    EXPECT_TRUE(fired.empty());
    data.OnAdRevenue(AdsEnum::REWARD, 0.25f);  // crosses 25 one-cent steps at once
    const auto oneCent = Named("rev_all_ad_1_cent");
    ASSERT_EQ(oneCent.size(), 1u);
    // The total is 0.004 + 0.25 = 0.254. Nothing had fired before, so the value is the whole total
    // and not just the last payment.
    EXPECT_FLOAT_EQ(oneCent[0].value, 0.254f);
    ASSERT_EQ(Named("rev_all_ad_5_cent").size(), 1u);
    ASSERT_EQ(Named("rev_all_ad_10_cent").size(), 1u);
    EXPECT_TRUE(Named("rev_all_ad_50_cent").empty());
    // The mark moves to the total itself, not to the step that was crossed.
    EXPECT_FLOAT_EQ(data.dictMilestoneCentRev.at(0.01f), 0.254f);
    // The next threshold is the next step above the total: 0.26, not 0.02.
    data.OnAdRevenue(AdsEnum::REWARD, 0.004f);
    // 0.258 is still under 0.26; the next payment makes 0.262 and fires with 0.262 - 0.254 =
    // 0.008.
    EXPECT_EQ(Named("rev_all_ad_1_cent").size(), 1u);
    data.OnAdRevenue(AdsEnum::REWARD, 0.004f);
    EXPECT_EQ(Named("rev_all_ad_1_cent").size(), 2u);
    EXPECT_NEAR(Named("rev_all_ad_1_cent")[1].value, 0.008f, 1e-6f);
}

TEST_F(RevenueTest, MilestonesResumeFromTheSavedTotals) {
    data.dictMilestoneCentRev[0.5f] = 1.2f;  // last fired at 1.20
    Init();
    data.revTotalAd = 1.4f;
    data.OnAdRevenue(AdsEnum::BANNER_BOTTOM, 0.05f);
    EXPECT_TRUE(Named("rev_all_ad_50_cent").empty());  // next threshold 1.50
    data.OnAdRevenue(AdsEnum::BANNER_BOTTOM, 0.06f);
    const auto fiftyCents = Named("rev_all_ad_50_cent");
    ASSERT_EQ(fiftyCents.size(), 1u);
    EXPECT_NEAR(fiftyCents[0].value, 0.31f, 1e-5f);
    EXPECT_NEAR(data.revBannerAd, 0.11f, 1e-6f);
}

// A table replaces the built-in milestones, so the one-cent event no longer fires. Of its rows
// just "rev_all_ad_2_cent" fits: "x" is not a number and "rev_inter_10" is not a cent milestone.
TEST_F(RevenueTest, TheTableNamesTheCentMilestones) {
    Varnel::AdjustAnalyticEventConfig table;
    table.LoadData({{"Event", "Adjust Android"},
                    {"rev_all_ad_2_cent", "tok2"},
                    {"rev_all_ad_x_cent", "bad"},
                    {"rev_inter_10", "tok10"}});
    Init(&table);
    ASSERT_TRUE(data.ListRevMilestones);
    ASSERT_EQ(data.ListRevMilestones->size(), 1u);
    EXPECT_EQ(data.ListRevMilestones->front().eventName, "rev_all_ad_2_cent");
    EXPECT_FLOAT_EQ(data.ListRevMilestones->front().step, 0.02f);
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.05f);
    EXPECT_EQ(Named("rev_all_ad_2_cent").size(), 1u);
    EXPECT_TRUE(Named("rev_all_ad_1_cent").empty());
}

// Half a float step at 20000 is about 0.001, more than one payment, so each plain addition would
// round back to 20000. The lost parts have to be carried along: 10000 payments of 0.0004 make 4.
// The total is set after Init, so the carrying has to start from a value written from outside.
TEST_F(RevenueTest, ManySmallPaymentsOnALargeTotalKeepTheirCents) {
    Init();
    data.revTotalAd = 20000.0f;  // a float here steps by 0.002: a plain sum drops each 0.0004
    for (int i = 0; i < 10000; ++i) data.OnAdRevenue(AdsEnum::BANNER_BOTTOM, 0.0004f);
    EXPECT_NEAR(data.revTotalAd, 20004.0f, 0.01f);
    EXPECT_NEAR(data.revBannerAd, 4.0f, 0.001f);
}

// A refused payment changes neither the total nor the sum for its ad type, and logs one line.
TEST_F(RevenueTest, PaymentsThatAreNoMoneyAreDropped) {
    Init();
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.5f);
    for (const float bad :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        data.OnAdRevenue(AdsEnum::INTERSTITIAL, bad);
        EXPECT_FLOAT_EQ(data.revInterAd, 0.5f) << bad;
        EXPECT_FLOAT_EQ(data.revTotalAd, 0.5f) << bad;
    }
    data.revTotalAd = std::numeric_limits<float>::max();
    // The sum of two largest floats is infinite, so the payment is refused as a whole and
    // revInterAd stays at 0.5.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, std::numeric_limits<float>::max());  // would overflow
    EXPECT_EQ(data.revTotalAd, std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(data.revInterAd, 0.5f);
    // Three bad amounts and the overflow make four lines.
    EXPECT_EQ(log.Count("dropped"), 4u);
}

// The header row decides what a cell means, so columns may be missing or reordered. Cells are
// trimmed and a row without an event name is skipped, which leaves win_level, rev_all_ad and
// short.
TEST(AdjustAnalyticEventConfig, LoadDataReadsColumnsByName) {
    Varnel::AdjustAnalyticEventConfig table;
    table.LoadData({{"Event", "Firebase iOS", "Adjust Android", "Adjust in app revenue Android"},
                    {" win_level ", "TRUE", " w1 ", "FALSE"},
                    {"", "TRUE", "skipped", "TRUE"},
                    {"rev_all_ad", "true", "r1", "TRUE"},
                    {"short"}});
    ASSERT_EQ(table.listData.size(), 3u);
    EXPECT_EQ(table.listData[0].gameEvent, "win_level");
    EXPECT_EQ(table.listData[0].android.adjustEventId, "w1");
    EXPECT_TRUE(table.listData[0].iOS.isPushEventFirebase);
    EXPECT_FALSE(table.listData[0].android.isPushEventFirebase);  // no such column
    EXPECT_FALSE(table.listData[1].iOS.isPushEventFirebase);      // only "TRUE" is true
    EXPECT_TRUE(table.listData[1].android.isAdjustRev);
    // The row "short" ends after its first cell; the absent cells read as empty.
    EXPECT_EQ(table.listData[2].android.adjustEventId, "");
    table.LoadData({});
    EXPECT_EQ(table.listData.size(), 3u);  // an empty page changes nothing
}

}  // namespace
