// The analytics backends over the desktop SDK layers, read back from the event log they fill.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/memory_stored_settings.h"
#include "engine/time.h"
#include "services/analytics/adjust_analytic_module.h"
#include "services/analytics/fb_analytic_event.h"
#include "services/analytics/firebase_analytic_module.h"
#include "services/controller/set_up_sdk_service.h"
#include "services/platform/event_log.h"
#include "services/platform/local_facebook_sdk.h"
#include "services/platform/local_firebase_sdk.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using Varnel::AnalyticParams;
using Varnel::EventLogRow;

// Stands in for the SDK start-up. Init neither does anything nor calls back; a test moves the
// state by hand, and it begins as not ready.
class FakeStartUp final : public Varnel::ISetUpSdkService {
public:
    Varnel::SdkState state = Varnel::SdkState::Initializing;
    void Init(std::function<void(bool)>) override {}
    Varnel::SdkState GetState() const override { return state; }
};

class BackendTest : public ::testing::Test {
protected:
    // Reads back what the backends have sent, oldest first. Without a backend name the rows of all
    // backends are returned together. A failed read fails the test and gives an empty list, so the
    // caller can still carry on.
    std::vector<EventLogRow> Sent(std::string_view backend = {}) {
        // Rows may still be waiting in memory, and the read below goes to the files in the
        // directory.
        log.Flush();
        std::string error;
        Varnel::EventLogQuery query{0, "", std::string(backend)};
        auto rows = Varnel::EventLog::Read(dir.Root(), query, error);
        EXPECT_TRUE(rows) << error;
        return rows ? *rows : std::vector<EventLogRow>{};
    }
    std::vector<std::string> Names(std::string_view backend = {}) {
        std::vector<std::string> names;
        for (const auto& row : Sent(backend)) names.push_back(row.name);
        return names;
    }

    Testing::LogCapture logLines;
    // The order of the members from here on matters. The log writes into the directory, the sink
    // points to the log and the time, and both SDK layers use the sink, so each is built after
    // what it needs and destroyed before it.
    Testing::TempDir dir;
    Engine::ManualClock clock;
    Engine::Time time{clock};
    Varnel::EventLog log{dir.Root()};
    Varnel::SdkEventSink sink{&log, &time};
    FakeStartUp startUp;
    Varnel::LocalFirebaseSdk firebaseSdk{sink};
    Varnel::LocalFacebookSdk facebookSdk{sink};
};

TEST_F(BackendTest, FirebaseNamesAreConvertedThenCheckedByTheSdkRules) {
    // With start-up complete, events go straight to the SDK layer and are not held back.
    startUp.state = Varnel::SdkState::Initialized;
    Varnel::FirebaseAnalyticModule firebase(startUp, {}, firebaseSdk);
    const std::string forty(40, 'a');
    // Each name is paired with the name expected in the log, or with none where the SDK layer
    // refuses the event. The conversion handles spaces and hyphens only, so gold+1 keeps its plus
    // sign and is turned down.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"show full-ad", "show_full_ad"},  // spaces and hyphens become underscores
        {"win-level 2", "win_level_2"},
        {"play_level", "play_level"},
        {"9_lives", std::nullopt},   // a leading digit is refused
        {"_private", std::nullopt},  // so is any non-letter
        {forty, forty},              // 40 characters is the most
        {forty + "b", std::nullopt},
        {"firebase_open", std::nullopt},  // a reserved prefix
        {"gold+1", std::nullopt},         // a character outside the rule
    };
    for (const auto& [name, sent] : cases) {
        // The log grows through the loop, so each case compares the row count before and after its
        // own push.
        const size_t before = Sent().size();
        firebase.PushEvent(name, 1.0f, {});
        const auto rows = Sent();
        if (sent) {
            ASSERT_EQ(rows.size(), before + 1) << name;
            EXPECT_EQ(rows.back().name, *sent) << name;
        } else {
            EXPECT_EQ(rows.size(), before) << name;
        }
    }
}

TEST_F(BackendTest, FirebaseSendsParametersByType) {
    startUp.state = Varnel::SdkState::Initialized;
    Varnel::FirebaseAnalyticModule firebase(startUp, {}, firebaseSdk);
    // The value 1.0 given here is not what gets sent, because the level takes its place. The
    // number 1 << 40 does not fit in 32 bits, so it shows that large integers are not cut short.
    firebase.PushEvent("win_level", 1.0f,
                       AnalyticParams{{"level", 7},
                                      {"big", int64_t{1} << 40},
                                      {"ratio", 0.5f},
                                      {"flag", true},
                                      {"where", std::string(120, 'x')},
                                      {"bad name", 1}});
    const auto rows = Sent();
    ASSERT_EQ(rows.size(), 1u);
    // std::get throws when the stored type differs, so each check below covers the type as well as
    // the value. Floats arrive as doubles and the flag as the integer 1; the long text is cut from
    // 120 to 100 characters.
    const AnalyticParams& p = rows[0].params;
    EXPECT_EQ(std::get<double>(p.at("value")), 7.0);  // the level replaces the value
    EXPECT_EQ(std::get<std::string>(p.at("currency")), "USD");
    EXPECT_EQ(std::get<int64_t>(p.at("level")), 7);
    EXPECT_EQ(std::get<int64_t>(p.at("big")), int64_t{1} << 40);
    EXPECT_EQ(std::get<double>(p.at("ratio")), 0.5);
    EXPECT_EQ(std::get<int64_t>(p.at("flag")), 1);
    EXPECT_EQ(std::get<std::string>(p.at("where")).size(), 100u);
    // The space makes the parameter name invalid. It is dropped on its own, and the rest of the
    // event is still sent.
    EXPECT_EQ(p.count("bad name"), 0u);
}

TEST_F(BackendTest, CachedEventsReachEachBackendInOrderOnceItIsReady) {
    bool facebookReady = false;
    Varnel::FirebaseAnalyticModule firebase(startUp, {"rev_all_ad"}, firebaseSdk);
    // The check captures the flag by reference, so setting it later makes this backend ready
    // without building it again.
    Varnel::FBAnalyticEvent facebook([&] { return facebookReady; }, facebookSdk);
    for (const char* name : {"first", "rev_all_ad", "second", "third"}) {
        firebase.PushEvent(name, 1.0f, AnalyticParams{{"count", 1}});
        facebook.PushEvent(name, 2.0f, AnalyticParams{{"count", 1}});
    }
    firebase.SetUserProperty("Level", "3");
    firebase.SetUserProperty("Level", "4");  // the later value replaces the earlier
    // Neither backend is ready, so these calls must send nothing and keep what is cached for the
    // later attempt.
    firebase.PushCachedEvents();
    facebook.PushCachedEvents();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(firebase.CachedEventCount(), 4u);

    startUp.state = Varnel::SdkState::Initialized;
    facebookReady = true;
    firebase.PushCachedEvents();
    facebook.PushCachedEvents();
    const std::vector<std::string> all{"first", "rev_all_ad", "second", "third"};
    const std::vector<std::string> kept{"first", "second", "third"};  // ignore list
    // Only Firebase was given the ignore list, so rev_all_ad is missing here but present for
    // Facebook.
    EXPECT_EQ(Names("firebase"), kept);
    EXPECT_EQ(Names("facebook"), all);
    EXPECT_EQ(Names("firebase_user_property"), std::vector<std::string>{"Level"});
    EXPECT_EQ(std::get<std::string>(Sent("firebase_user_property")[0].params.at("value")), "4");
    // Each event was cached with its own value; Facebook was given 2.0 for the same names that
    // Firebase got with 1.0.
    EXPECT_EQ(Sent("facebook")[0].value, 2.0);
    EXPECT_EQ(firebase.CachedEventCount(), 0u);
    EXPECT_EQ(facebook.CachedEventCount(), 0u);
    firebase.PushCachedEvents();
    facebook.PushCachedEvents();
    // Three Firebase events, four Facebook events and one user property make 8. The caches were
    // emptied by the first successful push, so the second adds nothing.
    EXPECT_EQ(Sent().size(), 8u);  // nothing goes twice
}

TEST_F(BackendTest, AdjustSendsTableEventsByTokenWithRevenueWhereMarked) {
    Engine::MemoryStoredSettings store;
    // This stored flag is what the environment parameter checked below reflects.
    store.SetInt(Varnel::AdjustAnalyticModule::ADJUST_SANDBOX, 1);
    Varnel::AdjustAnalyticModule adjust("androidtoken", "iostoken", false, &store, sink);
    // Maps event names to Adjust tokens, which have six characters. The third has eight, so it
    // passes the table lookup and is refused only further down.
    adjust.DictEvent = {{"win_level", "w4nl9e"}, {"rev_all_ad", "r0aa4d"}, {"bad", "toolong7"}};
    // Only events named here carry their value as revenue, so the 1.0 of win_level must not turn
    // up as money.
    adjust.SetListEventRev({"rev_all_ad"});
    adjust.PushEvent("win_level", 1.0f, AnalyticParams{{"level", 3}});
    adjust.PushEvent("rev_all_ad", 0.25f, {});
    adjust.PushEvent("play_level", 1.0f, {});  // no token: nothing
    adjust.PushEvent("bad", 1.0f, {});         // a malformed token is refused by the SDK
    const auto rows = Sent("adjust");
    // Four pushes leave two rows: one event has no token and one has a malformed token.
    ASSERT_EQ(rows.size(), 2u);
    // The row carries the token, not the event name.
    EXPECT_EQ(rows[0].name, "w4nl9e");
    EXPECT_EQ(rows[0].params.count("level"), 0u);  // parameters are not sent
    EXPECT_EQ(rows[0].params.count("revenue"), 0u);
    EXPECT_EQ(std::get<std::string>(rows[0].params.at("environment")), "sandbox");
    EXPECT_EQ(rows[1].name, "r0aa4d");
    EXPECT_FLOAT_EQ(static_cast<float>(std::get<double>(rows[1].params.at("revenue"))), 0.25f);
    EXPECT_FALSE(logLines.Contains("iostoken"));  // the app token stays out of the log
}

}  // namespace
