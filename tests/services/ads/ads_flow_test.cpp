// The ad flow end to end: the services facade over the mediation module over the desktop ad
// network, on a manual clock.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/controllers.h"
#include "core/event_controller.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/memory_stored_settings.h"
#include "services/ads/applovin_module.h"
#include "services/analytics/analytic_event_service.h"
#include "services/controller/services_controller.h"
#include "services/platform/local_ad_network.h"
#include "services/revenue/service_data.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/test_services.h"

namespace {

using Varnel::AdsEnum;
using Varnel::AnalyticParams;
using Varnel::ServicesController;

struct Pushed {
    std::string name;
    float value;
    AnalyticParams param;
};

// Writes every event into a vector owned by the test, which therefore has to outlive this object.
// The name is copied into a string because a view need not stay valid after the call.
class Recording final : public Varnel::IAnalyticEvent {
public:
    explicit Recording(std::vector<Pushed>& out) : out_(out) {}
    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view name, float value, const AnalyticParams& param) override {
        out_.push_back({std::string(name), value, param});
    }
    void SetUserProperty(std::string_view, std::string_view) override {}
    bool IsDisable() const override { return false; }
    void SetDisable(bool) override {}

private:
    std::vector<Pushed>& out_;
};

class AdsFlowTest : public Testing::SceneTest {
protected:
    AdsFlowTest() {
        def.store = &store;
        def.security = {"0f1e2d3c4b5a69788796a5b4c3d2e1f0",
                        "00112233445566778899aabbccddeeff",
                        {0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07, 0x18}};
        // The address is the local machine itself, so a time request from a test does not leave
        // it.
        def.defaultServerUrl = "http://127.0.0.1:1/helper/get_time_utc";
        network.loadDelaySeconds = 1.0f;
        network.interstitialSeconds = 5.0f;
        network.rewardedSeconds = 15.0f;
        // Longer than the longest run here, about 92 simulated seconds in the milestone test, so
        // that no refresh falls inside a test.
        network.bannerRefreshSeconds = 1000.0f;
        def.createAnalytics = [this] {
            std::vector<std::unique_ptr<Varnel::IAnalyticEvent>> list;
            list.push_back(std::make_unique<Recording>(pushed));
            return list;
        };
        Varnel::AdsPlatformConfig ids{"sdk-key", "inter-unit", "banner-unit", "reward-unit"};
        // Both platform slots get the same ids, so the expected unit names hold whichever slot is
        // used.
        config.ApplovinConfig = {ids, ids};
    }

    // Events > Services; started, the ad SDK ready and the first loads answered.
    ServicesController& Start() {
        // The network settings are handed over in this method, so a test sets its fill rate or
        // price before calling it. The parent stays inactive until config and Setup are in place;
        // activating it earlier would start the services without them. The two seconds cover the
        // one-second load delay with time to spare.
        def.isEditor = false;
        def.adNetwork = network;
        Engine::GameObject& events = MakeInactive("Events");
        events.AddComponent<Varnel::EventController>();
        services = &Make("Services", &events).AddComponent<ServicesController>();
        services->config = config;
        services->Setup(def);
        events.SetActive(true);
        Seconds(2.0f);
        return *services;
    }
    // Steps the clock in frames of 0.1 s, so 6 seconds are 60 frames. Adding 0.5 before the cast
    // rounds to the nearest frame count, where truncation could lose a frame to float error.
    void Seconds(float seconds) { RunFrames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
    // Usable only after Start, as services is null until then.
    Varnel::LocalAdNetwork& Network() { return *services->AdNetwork(); }
    size_t Count(std::string_view name) const {
        size_t n = 0;
        for (const auto& e : pushed) n += e.name == name ? 1 : 0;
        return n;
    }
    // Searches from the newest event backwards and gives null when the name was not pushed. The
    // pointer refers into the vector, so a later push may invalidate it.
    const Pushed* Last(std::string_view name) const {
        for (auto it = pushed.rbegin(); it != pushed.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }

    Engine::MemoryStoredSettings store;
    Varnel::ServicesDef def;
    Varnel::ServicesConfig config;
    Varnel::LocalAdNetworkDef network;
    std::vector<Pushed> pushed;
    ServicesController* services = nullptr;
};

// One row: the fill, the seconds between two paced requests, the pacing condition, whether
// the second request shows, and the reload counters after the run.
struct PacingCase {
    const char* name;
    float fill;
    float gap;
    float condition;
    bool secondShown;
    int reloads;
};

class AdsPacingTest : public AdsFlowTest, public testing::WithParamInterface<PacingCase> {};

// The second request comes 6 + gap seconds after the first: 16 s is inside a 60 s pacing and is
// refused, 67 s is outside it and shows. The first request passes although only about 2 s have run
// since the start, so pacing counts from an earlier ad and not from the launch.
TEST_P(AdsPacingTest, PacesInterstitialsAndReloadsThreeTimesAfterFailures) {
    const PacingCase c = GetParam();
    network.fillRate = c.fill;
    ServicesController& ads = Start();
    int closes = 0;
    int shows = 0;
    // The result is true in the row without fill as well, so it does not tell whether an ad was
    // shown; the shows counter does.
    EXPECT_TRUE(ads.ShowFullAdsWithTime(
        c.condition, [&] { ++closes; }, [&] { ++shows; }));
    Seconds(6.0f);  // the countdown ends, the ad closes itself
    const int firstShows = c.fill > 0.0f ? 1 : 0;
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shows, firstShows);
    Seconds(c.gap);
    ads.ShowFullAdsWithTime(
        c.condition, [&] { ++closes; }, [&] { ++shows; });
    Seconds(6.0f);
    // The close callback runs for a refused or unfilled request too. Callers can therefore
    // continue their flow from it without knowing whether an ad appeared.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(shows, firstShows + (c.secondShown ? 1 : 0));
    // The reload counters are read from the concrete module, so the cast holds only while the
    // services run on ApplovinModule.
    auto& module = static_cast<Varnel::ApplovinModule&>(ads.Ads());
    EXPECT_EQ(module.LoadFullAdCount(), c.reloads);
    EXPECT_EQ(module.LoadRewardCount(), c.reloads);
}

// GoogleTest builds the test's name from this, so each row needs a distinct name made of letters,
// digits or underscores.
std::string PacingName(const testing::TestParamInfo<PacingCase>& info) {
    return info.param.name;
}

// The last row has no fill: three immediate reloads a kind, then only the loading loop.
INSTANTIATE_TEST_SUITE_P(Table, AdsPacingTest,
                         testing::Values(PacingCase{"WithinThePacing", 1.0f, 10.0f, 60.0f, false,
                                                    0},
                                         PacingCase{"AfterThePacing", 1.0f, 61.0f, 60.0f, true, 0},
                                         PacingCase{"NoPacing", 1.0f, 2.0f, 0.0f, true, 0},
                                         PacingCase{"NoFill", 0.0f, 61.0f, 60.0f, false, 3}),
                         PacingName);

TEST_F(AdsFlowTest, NoFillRunsOnlyTheCloseCallbackAndLeavesThePacingClock) {
    network.fillRate = 0.0f;
    ServicesController& ads = Start();
    int closes = 0;
    int shows = 0;
    ads.ShowFullAdsWithTime(
        60.0f, [&] { ++closes; }, [&] { ++shows; });
    Seconds(1.0f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(shows, 0);
    // The clock keeps its initial -1, so a failed request does not delay the next one that could
    // be filled.
    EXPECT_EQ(ads.lastFullAdsTime, -1.0f);
    EXPECT_EQ(Count("show_full_ad"), 0u);
}

TEST_F(AdsFlowTest, AnInterstitialReportsItsShowAndRevenue) {
    network.interstitialEcpm = 8.0;
    ServicesController& ads = Start();
    ads.ShowFullAds({}, {}, {});
    Seconds(6.0f);
    ASSERT_EQ(Count("show_full_ad"), 1u);
    const Pushed* rev = Last("rev_full_ad");
    ASSERT_NE(rev, nullptr);
    // eCPM is the price of a thousand impressions, so one show at 8.0 earns 8.0 / 1000 = 0.008.
    // The same amount must arrive as the event's value, as its revenue parameter and in the stored
    // interstitial total.
    EXPECT_FLOAT_EQ(rev->value, 0.008f);
    EXPECT_EQ(std::get<double>(rev->param.at("revenue")), 0.008);
    EXPECT_EQ(std::get<std::string>(rev->param.at("ad_unit_id")), "inter-unit");
    EXPECT_EQ(std::get<std::string>(rev->param.at("network_name")), network.networkName);
    const Pushed* all = Last("rev_all_ad");
    ASSERT_NE(all, nullptr);
    // The combined event carries the name of the specific one as its type, so each show can be
    // counted by kind and in total.
    EXPECT_EQ(std::get<std::string>(all->param.at("ad_type")), "rev_full_ad");
    EXPECT_FLOAT_EQ(ads.GetServiceData().revInterAd, 0.008f);
}

enum class RewardedEnd { CloseEarly, FailMidway, Watch };

class AdsRewardedTest : public AdsFlowTest, public testing::WithParamInterface<RewardedEnd> {};

// The ad runs for 15 s and the early endings strike after 3 s, well before a reward is due. The
// further 20 s outlast the remaining 12 s of a watched ad and would also reveal a second, late
// answer in the other cases.
TEST_P(AdsRewardedTest, GrantsTheRewardOnlyAfterTheCountdownAndAnswersOnce) {
    ServicesController& ads = Start();
    ASSERT_TRUE(ads.IsRewardLoaded());
    int rewards = 0;
    int skips = 0;
    // Saved before the show so that the last check compares against the real starting value and
    // does not assume one.
    const float pacedFrom = ads.lastFullAdsTime;
    ads.ShowRewardAds([&] { ++rewards; }, [&] { ++skips; }, true);
    Seconds(3.0f);
    if (GetParam() == RewardedEnd::CloseEarly) Network().Close();
    if (GetParam() == RewardedEnd::FailMidway) Network().FailDisplay();
    Seconds(20.0f);
    const bool watched = GetParam() == RewardedEnd::Watch;
    EXPECT_EQ(rewards, watched ? 1 : 0);
    EXPECT_EQ(skips, watched ? 0 : 1);  // answered once: nothing waits for a later show
    // Only a watched ad counts as shown: its event, the counter behind the milestones and
    // purchases, and the interstitials' pacing clock.
    EXPECT_EQ(Count("show_reward_ad"), watched ? 1u : 0u);
    EXPECT_EQ(ads.GetEventCount("show_reward_ad"), watched ? 1 : 0);
    EXPECT_EQ(ads.lastFullAdsTime != pacedFrom, watched);
}

// There is no default case, so a compiler that checks switches over enums can point out a new
// ending without a name. Watch leaves the switch to reach the final return, which gives every path
// a value.
std::string EndName(const testing::TestParamInfo<RewardedEnd>& info) {
    switch (info.param) {
        case RewardedEnd::CloseEarly:
            return "CloseEarly";
        case RewardedEnd::FailMidway:
            return "FailMidway";
        case RewardedEnd::Watch:
            break;
    }
    return "Watch";
}

INSTANTIATE_TEST_SUITE_P(Table, AdsRewardedTest,
                         testing::Values(RewardedEnd::CloseEarly, RewardedEnd::FailMidway,
                                         RewardedEnd::Watch),
                         EndName);

TEST_F(AdsFlowTest, TheFifthWatchedRewardedAdPushesItsMilestone) {
    ServicesController& ads = Start();
    for (int watched = 1; watched <= 5; ++watched) {
        // Checked before each show, so the milestone may not appear after one to four watched ads.
        // The counts after the loop then show that the fifth pushes it exactly once.
        EXPECT_EQ(Count("reward_5"), 0u) << watched;
        ads.ShowRewardAds({}, {}, true);
        // One second more than the 15 s ad. The next wait covers the 1 s load; without it the
        // following show could find no ad ready and the count would fall short.
        Seconds(16.0f);
        Seconds(2.0f);  // the reload
    }
    EXPECT_EQ(Count("show_reward_ad"), 5u);
    EXPECT_EQ(Count("reward_5"), 1u);
}

// Covers both forms of SafeInvoke, with and without arguments. The state must not keep its owner
// alive: if it held the token strongly, resetting the pointer here would not end the owner and
// both answers would run. Draining also empties the shared queue of closures that refer to this
// test's locals.
TEST(AdsStateData, AnswersQueuedForAGoneOwnerAreDropped) {
    Varnel::AdsStateData state;
    auto owner = std::make_shared<int>(0);
    state.SetOwnerToken(owner);
    int answers = 0;
    state.SafeInvoke([&](const Varnel::AdsEventArgs&) { ++answers; }, Varnel::AdsEventArgs::DONE);
    state.SafeInvoke([&] { ++answers; });
    owner.reset();
    Engine::MainThreadDispatcher::Main().Drain();
    EXPECT_EQ(answers, 0);
}

}  // namespace

namespace {

// Builds its own scene instead of using the fixture, so it resets the game's statics on entry and
// again on exit to keep state from passing between tests. The clock is not advanced, so the skip
// has to be answered within the call itself. With no fill for the interstitial either, the reward
// must stay ungranted and no show may be counted.
TEST(EditorStandIn, AnInterstitialInPlaceOfAMissingRewardedAdGrantsNothingWithoutFill) {
    Testing::ResetGameStatics();
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::MemoryStoredSettings store;
    auto& services = Testing::StartServices(scene.CreateObject("Services"), store);
    services.GetServiceData().isInterFallbackForReward = true;  // the stand-in has no fill
    int rewards = 0;
    int skips = 0;
    services.ShowRewardAds([&] { ++rewards; }, [&] { ++skips; }, true);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(services.GetEventCount("show_full_ad"), 0);
    Testing::ResetGameStatics();
}

}  // namespace
