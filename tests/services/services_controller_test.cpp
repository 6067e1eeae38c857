/*
 * Drives the services controller through whole starts, frames and pauses with fake ads, analytics
 * and A/B backends. The fixture fills a definition with factories; activating the scene makes the
 * controller call them, and the fakes write their steps into one journal shared with a listener on
 * the event bus, so the order across services can be compared as a list of strings. Frame times
 * are given by the tests, which makes timers exact. What has to be configured must be set before
 * Build, since start-up already runs inside it, while events wait for the first frame.
 */
#include "services/controller/services_controller.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analytics_outbox.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/data_service.h"
#include "data/json_module.h"
#include "data/secure_prefs_module.h"
#include "engine/memory_stored_settings.h"
#include "services/abtest/analytic_ab_test_service.h"
#include "services/ads/ads_service.h"
#include "services/analytics/analytic_event_service.h"
#include "services/revenue/service_data.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/test_services.h"

namespace {

using Varnel::AdsEnum;
using Varnel::AdsEventArgs;
using Varnel::AnalyticParams;
using Varnel::EventList;
using Varnel::ServicesController;

using Journal = std::vector<std::string>;

Varnel::ABTestConfig AbTest(std::string keyName, bool isActive = false) {
    Varnel::ABTestConfig test;
    test.KeyName = std::move(keyName);
    test.IsActive = isActive;
    return test;
}

// An ad service whose fill and show outcome the test sets.
class FakeAds final : public Varnel::IAdsService {
public:
    // A kind missing from the map counts as not loaded, so nothing is ready until a test says so.
    std::map<AdsEnum, bool> loaded;
    // The reward result is the unskipped success, the one that grants a reward; kinds not listed
    // here answer DONE.
    std::map<AdsEnum, AdsEventArgs> showResult{{AdsEnum::INTERSTITIAL, AdsEventArgs::DONE},
                                               {AdsEnum::REWARD, AdsEventArgs::DONE_NO_SKIP}};
    void SetResult(AdsEnum type, const AdsEventArgs& result) {
        showResult.insert_or_assign(type, result);
    }
    std::map<AdsEnum, int> shows;
    std::map<AdsEnum, int> loads;
    std::map<AdsEnum, int> hides;

    std::string GetInfo(AdsEnum) const override { return "FakeAds"; }
    bool IsAcceptGDPR() const override { return true; }
    // Only counts: neither a fill nor an answer follows, so the loading loop finds the same state
    // on its next pass.
    void Load(AdsEnum type, Varnel::AdsCallback) override { ++loads[type]; }
    // Doesn't look at loaded, so a test that wants a failed show has to set the result too. The
    // callback runs before Show returns, which lets tests check its effects on the next line.
    void Show(AdsEnum type, Varnel::AdsCallback callback) override {
        ++shows[type];
        if (!callback) return;
        const auto it = showResult.find(type);
        callback(it != showResult.end() ? it->second : AdsEventArgs::DONE);
    }
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum type) const override {
        const auto it = loaded.find(type);
        return it != loaded.end() && it->second;
    }
    void Hide(AdsEnum type) override { ++hides[type]; }
    double GetEcpm(AdsEnum) const override { return 0.0; }
    float GetBannerHeight() const override { return 0.0f; }
};

struct PushedEvent {
    std::string name;
    float value;
    AnalyticParams param;
};

class RecordingAnalytics final : public Varnel::IAnalyticEvent {
public:
    explicit RecordingAnalytics(Journal& journal) : journal_(journal) {}
    std::vector<PushedEvent> events;
    std::vector<std::pair<std::string, std::string>> properties;
    int cachedPushes = 0;

    void Init() override { journal_.push_back("analytics.Init"); }
    void PushCachedEvents() override { ++cachedPushes; }
    // Keeps a copy of the parameters, so later changes to the caller's map don't alter what was
    // recorded.
    void PushEvent(std::string_view name, float value, const AnalyticParams& param) override {
        events.push_back({std::string(name), value, param});
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        properties.emplace_back(name, property);
    }
    bool IsDisable() const override { return false; }
    void SetDisable(bool) override {}

private:
    Journal& journal_;
};

class FakeAbTest final : public Varnel::IAnalyticABTestService {
public:
    explicit FakeAbTest(Journal& journal) : journal_(journal) {}
    // A key without an entry gets no answer at all, and then no group is reported to analytics.
    std::map<std::string, std::string> groups;  // key -> group name it assigns

    void SetUpTest(const Varnel::ABTestConfig& config, int versionCode, bool isNewInstall,
                   std::function<void(const std::string&)> actionLog) override {
        // Gives lines such as "ab.AB_1 v7 new off": key, version code, install state and whether
        // the test is active.
        journal_.push_back("ab." + config.KeyName + " v" + std::to_string(versionCode) +
                           (isNewInstall ? " new" : " old") + (config.IsActive ? " on" : " off"));
        const auto it = groups.find(config.KeyName);
        if (it != groups.end()) actionLog(it->second);
    }
    bool HasValue(std::string_view) const override { return false; }
    int GetValue(std::string_view, int defaultValue) const override { return defaultValue; }
    bool IsActive(std::string_view) const override { return false; }
    const Varnel::ABTestConfig* GetConfig(std::string_view) const override { return nullptr; }

private:
    Journal& journal_;
};

// Writes every event it hears, with whether the services controller sent it.
class Listener : public Varnel::GameBehaviour,
                 public Varnel::IController,
                 public Varnel::IEventListener,
                 public Varnel::IEventStart {
public:
    // Set by Build after the component is added but before the scene wakes; the event handlers use
    // it without a null check.
    Journal* journal = nullptr;
    void LocateController() override { Varnel::Controllers::Add(this); }
    bool IsActive() override { return GetGameObject().ActiveSelf(); }
    void OnEventRaise(std::string_view gameEvent, const Varnel::EventParam& param) override {
        // The mark is added only if the sender is a services controller; an event without a sender
        // is written bare.
        const bool fromServices = param.sender && dynamic_cast<ServicesController*>(param.sender);
        journal->push_back(std::string(gameEvent) + (fromServices ? " <services" : ""));
    }
    void BehaviourStart() override { journal->push_back("start"); }
};

class ServicesTest : public Testing::SceneTest {
protected:
    ServicesTest() {
        def = Testing::TestServicesDef(store);
        // A loopback address, so the clock's request stays on this machine.
        def.defaultServerUrl = "http://127.0.0.1:1/helper/get_time_utc";
        def.startAds = [this](const Varnel::ServicesConfig&, std::function<void(bool)> afterInit) {
            journal.push_back("ads.start");
            auto fake = std::make_unique<FakeAds>();
            // The pointer is stored before the init callback can run, because that callback may
            // come before the service has been handed over.
            ads = fake.get();
            adsAfterInit = std::move(afterInit);
            // Reports success while the factory is still running, so the controller hears it
            // before it has received the service. With adsReadyAtOnce off, the test calls the
            // stored callback itself.
            if (adsReadyAtOnce) adsAfterInit(true);
            return fake;
        };
        def.createAnalytics = [this] {
            journal.push_back("analytics.create");
            std::vector<std::unique_ptr<Varnel::IAnalyticEvent>> list;
            auto recording = std::make_unique<RecordingAnalytics>(journal);
            analytics = recording.get();
            list.push_back(std::move(recording));
            return list;
        };
        def.createAbTest = [this](Varnel::IDataService&) {
            journal.push_back("ab.create");
            auto fake = std::make_unique<FakeAbTest>(journal);
            abTest = fake.get();
            // Copied when the controller asks for the service, during Build; groups set later have
            // no effect.
            abTest->groups = abGroups;
            return fake;
        };
    }

    // Events (EventController) > Services, Listener; awake, not yet started.
    ServicesController& Build() {
        // The parent stays inactive while the children are added, so the controller doesn't wake
        // before its config and definition are in place.
        Engine::GameObject& events = MakeInactive("Events");
        events.AddComponent<Varnel::EventController>();
        services = &Make("Services", &events).AddComponent<ServicesController>();
        // The controller works on its own copy; after Build a test has to change services->config
        // instead.
        services->config = config;
        services->Setup(def);
        // Added after the services, which makes its start come later in the same frame.
        listener = &Make("Listener", &events).AddComponent<Listener>();
        listener->journal = &journal;
        // Wakes the whole tree: start-up runs inside this call, and its steps are in the journal
        // when Build returns.
        events.SetActive(true);
        return *services;
    }
    // The journal without the periodic events (the tick and the clock's answers).
    Journal Steps() const {
        Journal steps;
        for (const auto& entry : journal) {
            // Compared by prefix, since the listener adds " <services" to the names.
            if (!entry.starts_with(EventList::Service::COUNT_ONE_SEC) &&
                !entry.starts_with(EventList::Service::UPDATE_TIME_SERVER)) {
                steps.push_back(entry);
            }
        }
        return steps;
    }
    std::vector<std::string> Pushed() const {
        std::vector<std::string> names;
        // Needs the recording backend: analytics stays null if a test removes the factory or
        // hasn't called Build.
        for (const auto& e : analytics->events) names.push_back(e.name);
        return names;
    }
    size_t PushedCount(std::string_view name) const {
        size_t n = 0;
        for (const auto& e : analytics->events) n += e.name == name ? 1 : 0;
        return n;
    }

    // Plays the part of the device's storage: a second controller set up with the same definition
    // finds what the first one saved.
    Engine::MemoryStoredSettings store;
    Varnel::ServicesDef def;
    Varnel::ServicesConfig config;
    std::map<std::string, std::string> abGroups;
    bool adsReadyAtOnce = true;
    Journal journal;
    ServicesController* services = nullptr;
    Listener* listener = nullptr;
    // These raw pointers refer to fakes handed over to the controller; they are null before Build
    // and are replaced when the factories run again.
    FakeAds* ads = nullptr;
    std::function<void(bool)> adsAfterInit;
    RecordingAnalytics* analytics = nullptr;
    FakeAbTest* abTest = nullptr;
};

// [SECTION] Start-up

TEST_F(ServicesTest, InitServicesRunsItsStepsInOrder) {
    config.bundleVersion = 7;
    config.isVersionByPlatform = true;
    // The name given for the platform decides which test is active and overrides the flags in the
    // list: AB_1 is set to true yet comes out off, and AB_2 comes out on.
    config.versionAndroid.abTest = "AB_2";
    config.abTestConfigs = {AbTest("AB_1", true), AbTest("AB_2")};
    Build();
    EXPECT_EQ(Steps(), (Journal{"ab.create", "analytics.create", "ads.start", "analytics.Init",
                                "ab.AB_1 v7 new off", "ab.AB_2 v7 new on"}));
    EXPECT_TRUE(services->isInit);
    EXPECT_TRUE(services->isInitAllServices);
    EXPECT_TRUE(services->isInitAwake);
    // Compares addresses: the pool has to hand out the controller's own record, not a copy that
    // would drift from it.
    EXPECT_EQ(Varnel::Pool::Get<Varnel::ServiceData>(), &services->GetServiceData());
}

TEST_F(ServicesTest, OnlyTheFirstStartIsANewInstall) {
    config.abTestConfigs = {AbTest("AB_1", true)};
    Build();
    // Without a platform version the test's own flag counts, hence "on"; v0 is the bundle version
    // left at its default.
    EXPECT_EQ(Steps().back(), "ab.AB_1 v0 new on");
    // Clears the static registries as a new process would, but leaves the store, which is how the
    // second start knows it isn't the first.
    Testing::ResetGameStatics();
    journal.clear();
    // Built by hand because Build works in the fixture's scene, where the first controller still
    // lives. The order is the same: inactive parent, config, setup, then activation.
    Engine::Scene second(clock);
    Engine::GameObject& events = second.CreateObject("Events");
    events.SetActive(false);
    events.AddComponent<Varnel::EventController>();
    auto& again = second.CreateObject("Services", &events).AddComponent<ServicesController>();
    again.config = config;
    again.Setup(def);
    events.SetActive(true);
    EXPECT_EQ(Steps().back(), "ab.AB_1 v0 old on");
}

TEST_F(ServicesTest, InitEventsWaitForStartInTheOrderTheyFinished) {
    def.firebase.readiness = Varnel::LocalSdkDef::Readiness::Ready;  // answers at the next drain
    Build();
    // The ads reported success during Build, yet no event may be out before the first frame, when
    // listeners could still miss it.
    for (const auto& step : Steps()) EXPECT_FALSE(step.starts_with("Service.")) << step;
    journal.clear();
    RunFrames(1);
    // The services come first in the scene: the queue is out before the listener's own start.
    EXPECT_EQ(Steps(),
              (Journal{"Service.INIT_AD_DONE <services", "Service.FIREBASE_LOADED <services",
                       "Service.FACEBOOK_LOADED <services", "start"}));
    EXPECT_EQ(ads->shows[AdsEnum::BANNER_BOTTOM], 1);  // INIT_AD_DONE shows the banner
    EXPECT_EQ(ads->loads[AdsEnum::REWARD], 1);         // and starts the loading loop
    EXPECT_EQ(ads->loads[AdsEnum::INTERSTITIAL], 1);
}

TEST_F(ServicesTest, LateInitStepsAreRaisedAtOnce) {
    def.firebase.readiness = Varnel::LocalSdkDef::Readiness::Delayed;
    def.firebase.delaySeconds = 2.0f;
    def.facebook.readiness = Varnel::LocalSdkDef::Readiness::Failing;
    adsReadyAtOnce = false;
    Build();
    RunFrames(1);
    journal.clear();
    // After the start there is no queue any more: the event is raised inside this call, without a
    // frame in between.
    adsAfterInit(true);
    EXPECT_EQ(Steps(), (Journal{"Service.INIT_AD_DONE <services"}));
    journal.clear();
    RunFrames(100, 0.01f);  // one second
    EXPECT_TRUE(Steps().empty());
    // Brings the total to 2.1 s and a little more, past the 2 s delay, with frames left for the
    // remote settings to answer.
    RunFrames(110, 0.01f);
    // The remote settings load once the analytics SDK is ready, and answer a frame later.
    EXPECT_EQ(Steps(), (Journal{"Service.FIREBASE_LOADED <services",
                                "Service.REMOTE_CONFIG_LOADED <services"}));
    EXPECT_TRUE(log.Contains("Facebook init fail"));
}

TEST_F(ServicesTest, FailingAnalyticsSdkRaisesNoLoadedEvent) {
    def.firebase.readiness = Varnel::LocalSdkDef::Readiness::Failing;
    Build();
    RunFrames(5);
    // Five frames are enough for a ready SDK to raise its event, so its absence here comes from
    // the failure and not from waiting too briefly.
    EXPECT_EQ(journal.end(),
              std::find(journal.begin(), journal.end(), "Service.FIREBASE_LOADED <services"));
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: Unavailable"));
}

TEST_F(ServicesTest, OneSecondTickFollowsRealTimeNotGameTime) {
    Build();
    RunFrames(2, 0.0f);  // the start-up's steps, the remote settings' answer included
    // Stops game time, so a tick driven by it would not come at all.
    scene.GetTime().SetTimeScale(0.0f);
    journal.clear();
    RunFrames(1, 0.5f);
    EXPECT_TRUE(journal.empty());
    // The second half-second completes the first tick; the 2 s that follow add two more, three in
    // all. The raw journal is compared because Steps would filter the ticks out.
    RunFrames(1, 0.5f);
    RunFrames(4, 0.5f);
    EXPECT_EQ(journal,
              (Journal{"Service.COUNT_ONE_SEC <services", "Service.COUNT_ONE_SEC <services",
                       "Service.COUNT_ONE_SEC <services"}));
}

TEST_F(ServicesTest, AdLoadingLoopAsksEveryThreeSecondsAndSkipsInterstitialsWithNoAds) {
    Build();
    // A frame of zero length starts the controller without moving its clock, so the first pass
    // falls at 0 seconds.
    RunFrames(1, 0.0f);
    RunFrames(6, 1.0f);  // passes at 0, 3 and 6 seconds
    EXPECT_EQ(ads->loads[AdsEnum::REWARD], 3);
    EXPECT_EQ(ads->loads[AdsEnum::INTERSTITIAL], 3);
    // The switch is read again on each pass: at 9 seconds the rewarded ad gets its fourth load
    // while interstitials stay at 3.
    services->GetServiceData().isNoAds = true;
    RunFrames(3, 1.0f);
    EXPECT_EQ(ads->loads[AdsEnum::REWARD], 4);
    EXPECT_EQ(ads->loads[AdsEnum::INTERSTITIAL], 3);
}

// [SECTION] Ads facade

TEST_F(ServicesTest, PacedInterstitialFollowsTheTimeAndSwitches) {
    Build();
    RunFrames(1, 0.0f);
    RunFrames(1, 100.0f);  // real time 100 s
    struct Case {
        const char* name;
        float lastShown;  // -1 = never
        bool loaded;
        bool configNoAds;
        bool recordNoAds;
        bool requested;
        int canShow;
        float lastAfter;
    };
    // With a delay of 60 at time 100, an ad shown at 70 is too recent, while one at 40 is exactly
    // 60 s old and passes, so the bound is inclusive. With none loaded, a show is still requested
    // but fails, and the time of the last ad stays untouched.
    const Case cases[] = {
        {"first after start", -1.0f, true, false, false, true, 1, 100.0f},
        {"within the delay", 70.0f, true, false, false, false, 0, 70.0f},
        {"delay just over", 40.0f, true, false, false, true, 1, 100.0f},
        {"none loaded", -1.0f, false, false, false, true, 0, -1.0f},
        {"build without ads", -1.0f, true, true, false, false, 0, -1.0f},
        {"player bought no ads", -1.0f, true, false, true, false, 0, -1.0f},
    };
    for (const auto& c : cases) {
        services->lastFullAdsTime = c.lastShown;
        ads->loaded[AdsEnum::INTERSTITIAL] = c.loaded;
        // The fake's Show ignores the fill, so the missing ad has to be imitated with a failed
        // result.
        ads->SetResult(AdsEnum::INTERSTITIAL, c.loaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
        services->config.IsNoAds = c.configNoAds;
        services->GetServiceData().isNoAds = c.recordNoAds;
        int close = 0;
        int canShow = 0;
        const bool requested = services->ShowFullAdsWithTime(
            60.0f, [&] { ++close; }, [&] { ++canShow; });
        EXPECT_EQ(requested, c.requested) << c.name;
        // The close callback runs exactly once in every case, shown or not, so game flow that
        // waits on it can't get stuck.
        EXPECT_EQ(close, 1) << c.name;
        EXPECT_EQ(canShow, c.canShow) << c.name;
        EXPECT_EQ(services->lastFullAdsTime, c.lastAfter) << c.name;
        // Puts back the starting time, which a successful show has just moved to 100, so that the
        // query is judged on the same state.
        services->lastFullAdsTime = c.lastShown;
        // The 40 is 100 - 60. The no-ads switches don't enter this answer: in the last two cases
        // it is true although the call above requested nothing.
        EXPECT_EQ(services->IsCanShowFullAdsWithTime(60.0f),
                  c.loaded && (c.lastShown < 0 || c.lastShown <= 40.0f))
            << c.name;
    }
}

TEST_F(ServicesTest, RewardedAdGrantsOnlyAnUnskippedSuccess) {
    Build();
    RunFrames(1, 0.0f);
    RunFrames(1, 50.0f);
    struct Case {
        const char* name;
        bool rewardLoaded;
        AdsEventArgs result;
        bool noAdsReward;
        bool fallback;
        bool interLoaded;
        int reward;
        int skip;
        size_t rewardPushes;
        size_t fullPushes;
        bool pacingReset;
    };
    const AdsEventArgs& ok = AdsEventArgs::DONE_NO_SKIP;
    // A success marked skipped still counts as a shown ad, with its event and a new pacing time,
    // but ends in skip. An interstitial used as the fallback does grant the reward and is logged
    // as show_full_ad. With ads switched off for rewards, the reward comes without a show.
    const Case cases[] = {
        {"watched", true, ok, false, false, false, 1, 0, 1, 0, true},
        {"success marked skipped", true, AdsEventArgs::DONE_SKIP, false, false, false, 0, 1, 1, 0,
         true},
        {"display failed", true, AdsEventArgs::FAIL, false, false, false, 0, 1, 0, 0, false},
        {"none loaded", false, ok, false, false, false, 0, 1, 0, 0, false},
        {"interstitial instead", false, ok, false, true, true, 1, 0, 0, 1, true},
        {"no interstitial either", false, ok, false, true, false, 0, 1, 0, 0, false},
        {"rewards without ads", true, ok, true, false, false, 1, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // One controller serves all the cases, so the events, show counts and pacing time of the
        // previous round are cleared first.
        analytics->events.clear();
        ads->shows.clear();
        services->lastFullAdsTime = -1.0f;
        ads->loaded[AdsEnum::REWARD] = c.rewardLoaded;
        ads->SetResult(AdsEnum::REWARD, c.result);
        ads->loaded[AdsEnum::INTERSTITIAL] = c.interLoaded;
        ads->SetResult(AdsEnum::INTERSTITIAL,
                       c.interLoaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
        services->GetServiceData().isNoAdsReward = c.noAdsReward;
        services->GetServiceData().isInterFallbackForReward = c.fallback;
        int reward = 0;
        int skip = 0;
        services->ShowRewardAds([&] { ++reward; }, [&] { ++skip; }, true);
        EXPECT_EQ(reward, c.reward) << c.name;
        EXPECT_EQ(skip, c.skip) << c.name;
        EXPECT_EQ(PushedCount("show_reward_ad"), c.rewardPushes) << c.name;
        EXPECT_EQ(PushedCount("show_full_ad"), c.fullPushes) << c.name;
        // 50 is the current real time: a rewarded ad that was shown also pushes back the next
        // paced interstitial.
        EXPECT_EQ(services->lastFullAdsTime, c.pacingReset ? 50.0f : -1.0f) << c.name;
        if (c.noAdsReward) {
            // Works because Show alone adds keys to this map; reading it with [] earlier in the
            // round would insert one and break the check.
            EXPECT_TRUE(ads->shows.empty()) << c.name;
        }
    }
}

TEST_F(ServicesTest, MilestoneEventsMarkTheTensOfInterstitialsAndFivesOfRewards) {
    Build();
    ads->loaded[AdsEnum::INTERSTITIAL] = true;
    ads->loaded[AdsEnum::REWARD] = true;
    // Empty callbacks are passed on purpose: the controller has to count and log without calling
    // them.
    for (int i = 0; i < 100; ++i) services->ShowFullAds({}, {}, {});
    for (int i = 0; i < 100; ++i) services->ShowRewardAds({}, {}, false);
    std::vector<std::string> milestones;
    for (const auto& name : Pushed()) {
        if (name.starts_with("inter_") || name.starts_with("reward_")) milestones.push_back(name);
    }
    std::vector<std::string> expected;
    // The range ends below 100: the hundredth ad of either kind is counted but adds no milestone.
    // That leaves 9 names for interstitials, 10 to 90, and 19 for rewards, 5 to 95.
    for (int n = 10; n < 100; n += 10) expected.push_back("inter_" + std::to_string(n));
    for (int n = 5; n < 100; n += 5) expected.push_back("reward_" + std::to_string(n));
    EXPECT_EQ(milestones, expected);
    EXPECT_EQ(services->GetEventCount("show_full_ad"), 100);
    EXPECT_EQ(services->GetEventCount("show_reward_ad"), 100);
}

TEST(ServicesMilestone, GrowsByPowersOfTen) {
    // The result is the largest power of ten not above the number, but at least 10: 999 gives 100.
    // The last row is the largest 32-bit int, where one more multiplication by ten would overflow.
    const std::pair<int, int> cases[] = {
        {0, 10},    {1, 10},      {99, 10},       {100, 100},
        {999, 100}, {1000, 1000}, {12345, 10000}, {2147483647, 1000000000}};
    for (const auto& [number, milestone] : cases) {
        EXPECT_EQ(ServicesController::GetMilestone(number), milestone) << number;
    }
}

TEST_F(ServicesTest, EveryTenthAdOfEitherKindLogsAPurchase) {
    Build();
    RunFrames(1);  // the app-events SDK has started
    ads->loaded[AdsEnum::INTERSTITIAL] = true;
    ads->loaded[AdsEnum::REWARD] = true;
    services->GetServiceData().revTotalAd = 0.25f;
    // 6 interstitials and 3 rewarded ads make 9, so the two kinds share one count and the next ad
    // of either kind is the tenth.
    for (int i = 0; i < 6; ++i) services->ShowFullAds({}, {}, {});
    for (int i = 0; i < 3; ++i) services->ShowRewardAds({}, {}, false);
    EXPECT_FALSE(log.Contains("Facebook LogPurchase"));
    services->ShowRewardAds({}, {}, false);
    EXPECT_EQ(log.Count("Facebook LogPurchase: 0.25 USD"), 1u);
    // The second purchase covers 0.75 - 0.25 = 0.5, the revenue added since the first one.
    services->GetServiceData().revTotalAd = 0.75f;
    for (int i = 0; i < 10; ++i) services->ShowFullAds({}, {}, {});
    EXPECT_EQ(log.Count("Facebook LogPurchase: 0.5 USD"), 1u);  // only what came since
}

TEST_F(ServicesTest, NoAdsSwitchHidesTheBannerAndIsSaved) {
    Build();
    RunFrames(1);
    // Start-up has already shown the banner, so later checks compare with this count and not with
    // zero.
    const int shown = ads->shows[AdsEnum::BANNER_BOTTOM];
    services->ActiveNoAds(true);
    EXPECT_EQ(ads->hides[AdsEnum::BANNER_BOTTOM], 1);
    services->SetActiveBanner(AdsEnum::BANNER_TOP, true);
    EXPECT_EQ(ads->shows[AdsEnum::BANNER_BOTTOM], shown);
    // Reads the record back from storage, which shows that the switch was saved at once, without
    // waiting for a pause.
    EXPECT_TRUE(services->DataSecure()
                    .GetObject<Varnel::ServiceData>("ServiceData", Varnel::ServiceData{})
                    .isNoAds);
    // Taking the switch back shows the banner again without a separate request.
    services->ActiveNoAds(false);
    EXPECT_EQ(ads->shows[AdsEnum::BANNER_BOTTOM], shown + 1);
}

// A newer build's fields of the services record survive this build's saves.
TEST_F(ServicesTest, TheServicesRecordKeepsTheFieldsOfANewerBuild) {
    const Varnel::JsonModule json;
    // Writes the record before the controller exists, through the same store and security
    // settings, so that start-up reads it as its own.
    Varnel::SecurePrefsModule(store, json, def.security)
        .SetString("ServiceData",
                   R"({"isNoAds":false,"adSwitchOfTomorrow":{"on":true},"revInterAd":0.5,)"
                   R"("dictMilestoneInter":{"1":0.5}})");
    Build();
    RunFrames(1);
    // Changes one known field and triggers the save that has to carry the unknown one along.
    services->ActiveNoAds(true);
    // Read as a plain document, because converting to ServiceData would hide whether the unknown
    // field is still stored.
    const Varnel::JsonDocument saved = json.ReadDocument(
        Varnel::SecurePrefsModule(store, json, def.security).GetString("ServiceData", {}));
    EXPECT_EQ(saved.value("isNoAds", false), true);
    EXPECT_EQ(saved.value("revInterAd", 0.0f), 0.5f);
    ASSERT_TRUE(saved.contains("adSwitchOfTomorrow")) << saved.dump();
    EXPECT_EQ(saved.at("adSwitchOfTomorrow"), Varnel::JsonDocument::parse(R"({"on":true})"));
}

// [SECTION] Analytics relay

TEST_F(ServicesTest, RelayFillsTheCallersMapAndHandsItToEveryBackend) {
    Build();
    services->GetServiceData().revTotalAd = 1.5f;
    // The callback supplies extra parameters for this one event name; its "count" replaces the
    // number the relay would put there.
    services->GetServiceData().SetDictEventParam("play_level", [] {
        return AnalyticParams{{"stage", 4}, {"count", std::string("custom wins")}};
    });
    AnalyticParams param{{"level", 3}};
    // The map is filled in place, so the caller sees the added keys as well, and the backend
    // receives the same contents.
    services->PushEvent("play_level", 1.0f, param);
    EXPECT_EQ(param.at("level"), Varnel::AnalyticValue(3));
    EXPECT_EQ(param.at("Dx"), Varnel::AnalyticValue(1));
    EXPECT_EQ(param.at("Dy"), Varnel::AnalyticValue(1));
    EXPECT_EQ(param.at("cumulative_revenue"), Varnel::AnalyticValue(1.5f));
    EXPECT_EQ(param.at("stage"), Varnel::AnalyticValue(4));
    EXPECT_EQ(param.at("count"), Varnel::AnalyticValue(std::string("custom wins")));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].param, param);

    AnalyticParams again;
    services->PushEvent("play_level_2", 2.0f, again);
    // The map still holds the count of 1 from the first push, and the relay has to overwrite it: a
    // value left by the caller doesn't win, unlike one from a registered callback.
    services->PushEvent("play_level_2", 2.0f, again);
    EXPECT_EQ(again.at("count"), Varnel::AnalyticValue(2));
    // The counter is kept in the store under the event's name, so it outlasts the run.
    EXPECT_EQ(store.GetInt("EventCount.play_level_2"), 2);
    EXPECT_EQ(analytics->events.back().value, 2.0f);
    // At least one for each of the three pushes; start-up may add more.
    EXPECT_GE(analytics->cachedPushes, 3);
}

TEST_F(ServicesTest, LoggingBackendWritesEventsAndProperties) {
    // Without a factory the controller uses a backend that writes to the log, so this test checks
    // log lines and can't use the recorded events.
    def.createAnalytics = nullptr;
    Build();
    services->PushEvent("open_cheat", 1.0f);
    services->SetUserProperty("Level", "12");
    EXPECT_TRUE(log.Contains(
        R"(AnalyticMockEvent open_cheat: {"Dx":1,"Dy":1,"count":1,"cumulative_revenue":0.0})"));
    EXPECT_TRUE(log.Contains("AnalyticMock SetUserProperty: Level; 12"));
}

TEST_F(ServicesTest, AbGroupIsReportedWithItsVersionNumber) {
    // The number after "_v" becomes the event's value: "_v3" gives 3. "vx" can't be read as a
    // number, so the value falls back to 1 and a message is logged.
    abGroups = {{"AB_20230410", "AB_20230410_v3"}, {"AB_20230101", "AB_20230101_vx"}};
    config.abTestConfigs = {AbTest("AB_20230410"), AbTest("AB_20230101")};
    Build();
    // No frame has run: the fake assigns its groups during start-up, and the reports reach
    // analytics before Build returns.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "AB_20230410");
    EXPECT_EQ(analytics->events[0].value, 3.0f);
    EXPECT_EQ(analytics->events[0].param.at("version"),
              Varnel::AnalyticValue(std::string("AB_20230410_v3")));
    EXPECT_EQ(analytics->events[1].value, 1.0f);
    EXPECT_TRUE(log.Contains("Version Ab is not a number"));
    // Both tests write the same property name, one after the other, so a backend that keeps a
    // single value ends up with the last group.
    EXPECT_EQ(analytics->properties,
              (std::vector<std::pair<std::string, std::string>>{{"AB_Version", "AB_20230410_v3"},
                                                                {"AB_Version", "AB_20230101_vx"}}));
}

TEST_F(ServicesTest, OutboxEventsAreRelayedOnTheNextFrame) {
    Build();
    class Win : public Varnel::TrackingEvent::AnalyticEvent {
        std::string Name() const override { return "win_level"; }
        AnalyticParams GetParams() const override { return {{"level", 2}}; }
    };
    Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Push(Win{});
    // Pushing only queues the event; the controller collects it on its next frame and empties the
    // outbox.
    EXPECT_EQ(PushedCount("win_level"), 0u);
    RunFrames(1);
    ASSERT_EQ(PushedCount("win_level"), 1u);
    EXPECT_TRUE(Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending().empty());

    Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Push(Win{});
    // Had the relay sent this one straight away, it would overtake the queued win; it empties the
    // outbox first, so the order in which things happened is kept.
    services->PushEvent("show_reward_ad", 1.0f);  // a direct event waits for the queued one
    ASSERT_EQ(PushedCount("win_level"), 2u);
    EXPECT_EQ(analytics->events[analytics->events.size() - 2].name, "win_level");
    EXPECT_EQ(analytics->events.back().name, "show_reward_ad");
}

// [SECTION] Saving and the server clock

TEST_F(ServicesTest, ServicesRecordSurvivesARestart) {
    Build();
    services->SetRevAllAd(2.5f);
    services->GetServiceData().dictMilestoneInter[10] = 0.75f;
    services->GetServiceData().timeCheckType = Varnel::TimeCheckType::Mix;
    // The two lines above change plain fields, which stores nothing by itself; the pause makes the
    // controller write the record.
    loop.SetPaused(true);
    const Varnel::ServiceData read =
        services->DataSecure().GetObject<Varnel::ServiceData>("ServiceData", Varnel::ServiceData{});
    EXPECT_EQ(read.revTotalAd, 2.5f);
    EXPECT_EQ(read.dictMilestoneInter.at(10), 0.75f);
    EXPECT_EQ(read.timeCheckType, Varnel::TimeCheckType::Mix);
}

TEST_F(ServicesTest, LegacyRevenueMarkIsConsumedOnce) {
    // Has to be in the store before the value is asked for: it is the total that was already
    // reported, so 2.0 - 0.5 = 1.5 remains.
    store.SetFloat("ServicesController.LAST_TOTAL_REV", 0.5f);
    Build();
    services->SetRevAllAd(2.0f);
    EXPECT_EQ(services->GetValueToSum(), 1.5f);
    // The old key is removed once used. From then on the last total asked about is the base, which
    // gives 2.25 - 2.0 = 0.25 and not 1.75.
    EXPECT_FALSE(store.HasKey("ServicesController.LAST_TOTAL_REV"));
    services->SetRevAllAd(2.25f);
    EXPECT_EQ(services->GetValueToSum(), 0.25f);
}

}  // namespace
