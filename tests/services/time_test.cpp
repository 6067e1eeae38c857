/*
 * Checks the server time, retention, location and countdown modules without reaching an outside
 * network. The request tests talk to a local HTTP server, and an answer reaches its callback only
 * while frames run, so they start a request, pump frames until the callback has come and then look
 * at the module. The location tests build on the same server fixture and add routes to it. The
 * retention tests use neither server nor frames: they set a fixed clock and run a new module over
 * one shared store, which carries the counts from run to run.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/json_service.h"
#include "data/prefs_module.h"
#include "engine/memory_stored_settings.h"
#include "services/time/retention_module.h"
#include "services/time/time_module.h"
#include "services/time/time_server_module.h"
#include "services/time/user_location_ip.h"
#include "tests/support/local_http_server.h"
#include "tests/support/scene_fixture.h"

namespace {

using Varnel::TimeCheckType;

// Has no behaviour of its own. The modules need a component in the scene to run their requests on,
// and switching its object off cancels them.
class Host : public Engine::Behaviour {};

class Json final : public Varnel::IJsonService {
public:
    std::string WriteDocument(const Varnel::JsonDocument& document) const override {
        return document.dump();
    }
    Varnel::JsonDocument ReadDocument(std::string_view text) const override {
        // The last argument turns exceptions off, so malformed text gives a discarded value. That
        // is turned into a null document, and callers never meet the discarded state.
        auto document = Varnel::JsonDocument::parse(text, nullptr, false);
        return document.is_discarded() ? Varnel::JsonDocument() : document;
    }
};

constexpr int64_t SERVER_SECONDS = 1767268800;  // 2026-01-01 12:00:00 UTC

class ServerTest : public Testing::SceneTest {
protected:
    ServerTest() {
        // The number is followed by a line break, so the module has to accept a body with white
        // space at its end.
        server.Answer("/time", 200, std::to_string(SERVER_SECONDS) + "\n");
        server.Answer("/text", 200, "12:00");
        server.Answer("/error", 503, "busy");
        server.Start();
        host = &Make("Services").AddComponent<Host>();
        // Two hours away from UTC, so a mix-up of local and UTC time shows in the results.
        clock.SetUtcOffset(std::chrono::hours(2));
    }
    std::string UrlOf(const std::string& path) {
        // The word is a marker in the test tables and not a path: it selects an address where no
        // server answers.
        return path == "unreachable" ? Testing::LocalHttpServer::UnreachableUrl("/time")
                                     : server.Url(path);
    }
    // Frames of 1/60 s until the callback ran.
    bool PumpFrames(const std::function<bool()>& done) {
        // Each round runs one frame. The result tells whether the condition was met, so callers
        // assert on it before they use the answer.
        return Testing::PumpUntil(done, [this] { RunFrames(1); });
    }

    Testing::LocalHttpServer server;
    Host* host = nullptr;
};

TEST_F(ServerTest, AnswersFollowTheCheckMode) {
    struct Case {
        std::string path;
        TimeCheckType mode;
        // The value handed to the callback. In Mix mode it is true even after a failed request,
        // while haveTime stays false.
        bool callback;
        bool haveTime;
        // Left empty where no particular log text is expected.
        std::string logged;
    };
    const Case cases[] = {
        {"/time", TimeCheckType::AllOnline, true, true, "TimeServer: 1767268800\n"},
        {"/time", TimeCheckType::Mix, true, true, "TimeServer: 1767268800\n"},
        {"/text", TimeCheckType::AllOnline, false, false, "error to long"},
        {"/text", TimeCheckType::Mix, true, false, "error to long"},
        {"/error", TimeCheckType::AllOnline, false, false, "Error get time server: HTTP 503"},
        {"/error", TimeCheckType::Mix, true, false, "Error get time server: HTTP 503"},
        {"unreachable", TimeCheckType::AllOnline, false, false, ""},
        {"unreachable", TimeCheckType::Mix, true, false, ""},
    };
    for (const auto& c : cases) {
        log.Clear();
        // A new module for each row, so a time received in one case cannot pass for an answer in
        // the next.
        Varnel::TimeServerModule time(*host, UrlOf(c.path));
        time.SetCheckType(c.mode);
        // An optional keeps a callback that has not come apart from one that came with false.
        std::optional<bool> answer;
        time.RequestTimeNow([&answer](bool isSuccess) { answer = isSuccess; });
        ASSERT_TRUE(PumpFrames([&] { return answer.has_value(); })) << c.path;
        EXPECT_EQ(*answer, c.callback) << c.path;
        EXPECT_EQ(time.IsHaveTimeNow(), c.haveTime) << c.path;
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.path;
        }
    }
}

TEST_F(ServerTest, NumericBodyIsThatInstantInUtcAndLocal) {
    Varnel::TimeServerModule time(*host, server.Url("/time"));
    time.SetCheckType(TimeCheckType::AllOnline);
    EXPECT_EQ(time.GetTimeNow(), clock.UtcNow());  // unanswered: the device clock
    bool done = false;
    time.RequestTimeNow([&done](bool) { done = true; });
    ASSERT_TRUE(PumpFrames([&] { return done; }));
    const Engine::WallTime instant{std::chrono::seconds(SERVER_SECONDS)};
    EXPECT_EQ(time.GetTimeNow(), instant);
    // 12:00 UTC plus the fixture's two hours is 14:00, as the second log line below shows.
    EXPECT_EQ(time.GetTimeNowToLocal(), instant + std::chrono::hours(2));
    EXPECT_TRUE(log.Contains("Time Server now:2026-01-01 12:00:00"));
    EXPECT_TRUE(log.Contains("Time Server to Local now:2026-01-01 14:00:00"));
}

TEST_F(ServerTest, SecondRequestWhileOneRunsIsDroppedWithoutCallback) {
    Varnel::TimeServerModule time(*host, server.Url("/time"));
    time.SetCheckType(TimeCheckType::AllOnline);
    int first = 0;
    int second = 0;
    time.RequestTimeNow([&first](bool) { ++first; });
    // No frame has run since the first call, so that request is still open and this one is
    // dropped.
    time.RequestTimeNow([&second](bool) { ++second; });
    ASSERT_TRUE(PumpFrames([&] { return first == 1; }));
    // A few more frames give a wrongly kept second callback the chance to show up.
    RunFrames(3);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(server.Hits(), 1);
    time.RequestTimeNow([&second](bool) { ++second; });  // the first one is over
    ASSERT_TRUE(PumpFrames([&] { return second == 1; }));
}

TEST_F(ServerTest, DefaultModeNeverConnectsAndCallsBackEverySixtySeconds) {
    // The check mode is left at its default here, which must report success without contacting the
    // server.
    Varnel::TimeServerModule time(*host, server.Url("/time"));
    std::vector<double> calls;
    time.RequestTimeAuto(60.0f, [&](bool isSuccess) {
        EXPECT_TRUE(isSuccess);
        calls.push_back(scene.GetTime().RealtimeSinceStartup());
    });
    RunFrames(180, 1.0f);
    // The first call comes at once, at second 0, and the last on the final frame. Whole seconds
    // add up exactly in a double, so the values can be compared for equality.
    EXPECT_EQ(calls, (std::vector<double>{0.0, 60.0, 120.0, 180.0}));
    EXPECT_EQ(server.Hits(), 0);
    EXPECT_FALSE(time.IsHaveTimeNow());
}

TEST_F(ServerTest, AutomaticRequestsAskTheEndpointOnlyOncePerInterval) {
    Varnel::TimeServerModule time(*host, server.Url("/time"));
    time.SetCheckType(TimeCheckType::AllOnline);
    int answers = 0;
    time.RequestTimeAuto(60.0f, [&answers](bool) { ++answers; });
    ASSERT_TRUE(PumpFrames([&] { return answers == 1; }));
    // 50 seconds are short of the interval of 60, so the server must not have been asked again.
    RunFrames(50, 1.0f);
    EXPECT_EQ(server.Hits(), 1);
    // Makes 61 seconds, just past the interval. The answer still travels over a real connection,
    // so frames are pumped until it arrives.
    RunFrames(11, 1.0f);
    ASSERT_TRUE(PumpFrames([&] { return answers == 2; }));
    EXPECT_EQ(server.Hits(), 2);
}

TEST_F(ServerTest, SwitchedOffHostCancelsTheRequest) {
    server.Raw().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        // Keeps the request open long enough for the host to be switched off while it runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content(std::to_string(SERVER_SECONDS), "text/plain");
    });
    Varnel::TimeServerModule time(*host, server.Url("/slow"));
    time.SetCheckType(TimeCheckType::AllOnline);
    bool called = false;
    time.RequestTimeNow([&called](bool) { called = true; });
    EXPECT_TRUE(time.IsRequesting());
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(time.IsRequesting());
    // Longer than the handler's 300 ms, so the answer would be due by now. The frames after it
    // would deliver it if the request were still alive.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    RunFrames(3);
    EXPECT_FALSE(called);
}

// [SECTION] Retention

class FixedClock final : public Varnel::ITimeServer {
public:
    Engine::WallTime local;
    void SetCheckType(TimeCheckType) override {}
    void RequestTimeAuto(float, std::function<void(bool)>) override {}
    void RequestTimeNow(std::function<void(bool)>) override {}
    bool IsHaveTimeNow() const override { return true; }
    Engine::WallTime GetTimeNowToLocal() const override { return local; }
    Engine::WallTime GetTimeNow() const override { return local; }
    void SetServerURL(std::string_view) override {}
};

class RetentionTest : public ::testing::Test {
protected:
    // A new run: a fresh module over the same store.
    std::pair<int, int> RunAt(Engine::WallTime local) {
        // Set before the module exists, so it cannot see the time of the run before.
        clock.local = local;
        Varnel::RetentionModule retention(prefs, clock);
        // A new module reports 1 whatever the store holds; the saved counts take effect only with
        // UpdateTimeNow.
        EXPECT_EQ(retention.GetCountDate(), 1);
        retention.UpdateTimeNow();
        return {retention.GetCountDate(), retention.GetCountDay()};
    }

    Engine::MemoryStoredSettings store;
    Json json;
    // Built from the store and the json object, so it must stay declared after them.
    Varnel::PrefsModule prefs{store, json};
    FixedClock clock;
    const Engine::WallTime start = Engine::ManualClock::DefaultStart();  // 2026-01-01 12:00
};

TEST_F(RetentionTest, CountsDatesAndDaysAcrossRuns) {
    using std::chrono::hours;
    using Pair = std::pair<int, int>;
    EXPECT_EQ(RunAt(start), (Pair{1, 1}));
    EXPECT_EQ(RunAt(start + hours(5)), (Pair{1, 1}));   // same day
    // 12:00 plus 13 hours is 01:00 on the next date, so the date count rises. Less than 24 hours
    // have passed since the first start, so the day number stays 1.
    EXPECT_EQ(RunAt(start + hours(13)), (Pair{2, 1}));  // past midnight, 13 hours in
    // Still 2 January, so no new date, but one full day has passed and the day number is 1 + 1.
    EXPECT_EQ(RunAt(start + hours(24)), (Pair{2, 2}));
    // Dates without a run are not counted, so the date count rises by just one, to 3. The day
    // number follows the time passed: 5 days plus 1 is 6.
    EXPECT_EQ(RunAt(start + hours(24 * 5)), (Pair{3, 6}));
    // Clock set back before the first start: the day number stays, the date change counts.
    EXPECT_EQ(RunAt(start - hours(24 * 3)), (Pair{4, 6}));
}

TEST_F(RetentionTest, StoresLocalTimesAsTicksSinceYearOne) {
    RunAt(start);
    // 2026-01-01 12:00 in 100-nanosecond ticks since 0001-01-01.
    EXPECT_EQ(store.GetString("Retention.FirstTime"), "639028656000000000");
    EXPECT_EQ(store.GetString("Retention.LastTime"), "639028656000000000");
    EXPECT_EQ(store.GetInt("Retention.CountDate"), 1);
    EXPECT_EQ(store.GetInt("Retention.CountDay"), 1);
    EXPECT_EQ(Varnel::RetentionModule::FromTicks(639028656000000000LL), start);
}

TEST_F(RetentionTest, UnreadableStoredTimeCountsAsNow) {
    store.SetString("Retention.FirstTime", "yesterday");
    // All digits, but too large for a 64-bit integer, so this covers overflow while the line above
    // covers text that is no number.
    store.SetString("Retention.LastTime", "99999999999999999999999");
    EXPECT_EQ(RunAt(start), (std::pair<int, int>{1, 1}));
}

// [SECTION] Location

class LocationTest : public ServerTest {
protected:
    LocationTest() {
        // Sends the code in the path back as the country code, so each test picks its country by
        // address. The pattern also matches nothing, which makes a bare /json/ answer with an
        // empty code.
        server.Raw().Get(
            R"(/json/(\w*))", [](const httplib::Request& request, httplib::Response& response) {
                const std::string code = request.matches[1];
                response.set_content(R"({"ipAddress":"203.0.113.9","countryCode":")" + code +
                                         R"(","countryName":"Somewhere","region":"North"})",
                                     "application/json");
            });
        server.Answer("/broken/", 200, "<html>");
    }
    // A callback that never comes is reported here and gives an empty optional, which equals
    // neither true nor false, so the caller's comparison fails as well.
    std::optional<bool> Request(Varnel::UserLocationIP& location) {
        std::optional<bool> answer;
        location.RequestInfo([&answer](bool isRead) { answer = isRead; });
        EXPECT_TRUE(PumpFrames([&] { return answer.has_value(); }));
        return answer;
    }
    Json json;
};

TEST_F(LocationTest, RegionIsTheFirstOfTheTableHoldingTheCode) {
    // Upper, lower and mixed case must all find their region, while the code itself is returned as
    // received. An unknown or empty code still counts as info that was read, only with an empty
    // region.
    const std::pair<std::string, std::string> cases[] = {
        {"GB", "gdpr"},
        {"ch", "gdpr"},
        {"De", "gdpr"},
        {"no", "europe"},
        {"na", "oceania"},
        {"ng", "africa"},
        {"jp", "asia"},
        {"gd", "north america"},
        {"us", "north america"},
        {"br", "south america"},
        {"ae", "middle east"},
        {"xx", ""},
        {"", ""},
    };
    for (const auto& [code, region] : cases) {
        Varnel::UserLocationIP location(*host, json, server.Url("/json/" + code));
        EXPECT_EQ(Request(location), true) << code;
        EXPECT_TRUE(location.IsHasInfo());
        EXPECT_EQ(location.GetCountryCode(), code);
        EXPECT_EQ(location.GetAddressInfo().ipAddress, "203.0.113.9");
        EXPECT_EQ(location.GetRegion(), region) << code;
        EXPECT_EQ(location.IsRegionGDPR(), region == "gdpr") << code;
    }
}

TEST_F(LocationTest, FailuresLeaveNoInfo) {
    // Three ways to fail: a body that is no JSON, a path that the server does not know and a
    // server that cannot be reached.
    const std::string urls[] = {server.Url("/broken/"), server.Url("/nowhere/"),
                                Testing::LocalHttpServer::UnreachableUrl("/json/")};
    for (const auto& url : urls) {
        Varnel::UserLocationIP location(*host, json, url);
        EXPECT_EQ(Request(location), false) << url;
        EXPECT_FALSE(location.IsHasInfo());
        EXPECT_EQ(location.GetRegion(), "");
    }
    // The log is not cleared between the addresses, so one check after the loop finds the line of
    // the second.
    EXPECT_TRUE(log.Contains("Error get location info: HTTP 404"));
}

TEST(RegionTable, HoldsTheRegionsInOrderWithTheirCountries) {
    // The order is part of the contract, since the lookup takes the first region that holds a
    // code. A country added to the table changes its number here.
    const std::pair<std::string, size_t> expected[] = {
        {"gdpr", 29}, {"europe", 43},        {"oceania", 15},       {"africa", 53},
        {"asia", 37}, {"north america", 30}, {"south america", 15}, {"middle east", 13}};
    const auto& table = Varnel::UserLocationIP::COUNTRY_REGION_DB();
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].first, expected[i].first);
        EXPECT_EQ(table[i].second.size(), expected[i].second) << table[i].first;
    }
    EXPECT_EQ(table[0].second.at("gb"), "united kingdom");
}

TEST(TimeModule, SplitsSecondsIntoTwoDigitFields) {
    Varnel::TimeModule time;
    // 183845 seconds in all. The two days appear only in GetDays: the time string starts with the
    // 3 hours left over and does not show 51.
    time.SetTotalSeconds(2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(time.GetDays(), 2);
    EXPECT_EQ(time.GetHours(), 3);
    EXPECT_EQ(time.GetMinutes(), 4);
    EXPECT_EQ(time.GetSeconds(), 5);
    EXPECT_EQ(time.GetTimeString(false), "03:04:05");
    // The flag only puts spaces around the colons.
    EXPECT_EQ(time.GetTimeString(true), "03 : 04 : 05");
}

}  // namespace
