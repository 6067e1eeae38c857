/*
 * Runs web requests against a local HTTP server and checks what reaches the callback. Transfers
 * finish in the background, but their answers are queued on a dispatcher and run only when the
 * test drains it, so every wait here is a loop of drains. The last tests check that dispatcher by
 * itself: posts from another thread, and posts made during a drain.
 */
#include "engine/web_request.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/scene.h"
#include "tests/support/local_http_server.h"

namespace {

using Engine::WebRequest;
using Engine::WebResult;

class WebRequestTest : public ::testing::Test {
protected:
    // The answers are registered before the server starts, so no request can meet a path that is
    // not set up yet.
    WebRequestTest() {
        server.Answer("/number", 200, "1767268800");
        server.Answer("/text", 200, "not a number");
        server.Answer("/missing", 404, "gone");
        server.Answer("/broken", 500, "oops");
        server.Echo("/echo");
        server.Start();
    }

    // Sends def through the test's own dispatcher and drains it until the answer came.
    WebResult Send(Engine::WebRequestDef def) {
        // Pointing the request at the fixture's dispatcher keeps the callback on the test's
        // thread, inside Drain, so result needs no lock.
        def.dispatcher = &dispatcher;
        // Empty means no answer yet, so the optional is also the flag the loop waits on. It is
        // declared before the request whose callback refers to it, and so outlives it.
        std::optional<WebResult> result;
        WebRequest request(std::move(def), [&result](const WebResult& r) { result = r; });
        EXPECT_TRUE(
            Testing::PumpUntil([&] { return result.has_value(); }, [this] { dispatcher.Drain(); }));
        EXPECT_TRUE(request.IsDone());
        // If the wait ran out, a default result is returned, so the caller's checks fail instead
        // of reading an empty optional.
        return result.value_or(WebResult{});
    }

    Testing::LocalHttpServer server;
    Engine::MainThreadDispatcher dispatcher;
};

TEST_F(WebRequestTest, GetReportsStatusBodyAndErrorText) {
    struct Case {
        std::string path;
        bool isSuccess;
        long status;
        std::string body;
        std::string error;
    };
    // An error status still delivers its body; only isSuccess and the error text mark it as
    // failed.
    const Case cases[] = {
        {"/number", true, 200, "1767268800", ""},
        {"/text", true, 200, "not a number", ""},
        {"/missing", false, 404, "gone", "HTTP 404"},
        {"/broken", false, 500, "oops", "HTTP 500"},
    };
    for (const auto& c : cases) {
        const WebResult result = Send(WebRequest::Get(server.Url(c.path)));
        EXPECT_EQ(result.isSuccess, c.isSuccess) << c.path;
        EXPECT_EQ(result.statusCode, c.status) << c.path;
        EXPECT_EQ(result.body, c.body) << c.path;
        EXPECT_EQ(result.error, c.error) << c.path;
    }
}

TEST_F(WebRequestTest, UnreachablePortFailsWithTheTransportError) {
    // With no HTTP exchange there is no status, so the code stays 0 and the error text comes from
    // the transport, without the "HTTP nnn" form used for bad statuses.
    const WebResult result =
        Send(WebRequest::Get(Testing::LocalHttpServer::UnreachableUrl("/number")));
    EXPECT_FALSE(result.isSuccess);
    EXPECT_EQ(result.statusCode, 0);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(result.error.find("HTTP"), std::string::npos) << result.error;
}

TEST_F(WebRequestTest, PostBodiesArriveAsSent) {
    // The values hold the characters that would break a form body if sent raw: a space becomes %20
    // and not a plus, & becomes %26, = becomes %3D, and é becomes its two UTF-8 bytes, %C3%A9.
    const std::vector<Engine::FormField> fields = {{"name", "Sir Gold & Co"}, {"note", "a=b+c/é"}};
    WebResult form = Send(WebRequest::PostForm(server.Url("/echo"), fields));
    EXPECT_TRUE(form.isSuccess) << form.error;
    EXPECT_EQ(server.LastContentType(), "application/x-www-form-urlencoded");
    EXPECT_EQ(form.body, "name=Sir%20Gold%20%26%20Co&note=a%3Db%2Bc%2F%C3%A9");

    // In the raw string \n is a backslash and an n, so the body must arrive with the escape
    // untouched.
    const std::string json = R"({"event":"play_level","value":1.5,"text":"line\nnext"})";
    WebResult posted = Send(WebRequest::PostJson(server.Url("/echo"), json));
    EXPECT_TRUE(posted.isSuccess) << posted.error;
    EXPECT_EQ(server.LastContentType(), "application/json");
    EXPECT_EQ(server.LastBody(), json);

    // The length is given because the text holds a zero byte; without it the string would end
    // after "a" and the test would cover one byte instead of five.
    std::string binary("a\0b\r\n", 5);
    Engine::WebRequestDef raw = WebRequest::PostJson(server.Url("/echo"), binary);
    EXPECT_EQ(Send(std::move(raw)).body, binary);
}

TEST_F(WebRequestTest, TimeoutEndsASlowAnswer) {
    server.Stop();
    Testing::LocalHttpServer slow;
    // The handler sleeps far longer than the 0.2 second limit, and the 1.4 second bound below is
    // under its 1.5 seconds, so the test passes only if the request gave up before the answer.
    slow.Raw().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        response.set_content("late", "text/plain");
    });
    slow.Start();
    Engine::WebRequestDef def = WebRequest::Get(slow.Url("/slow"));
    def.timeoutSeconds = 0.2;
    const WebResult result = Send(std::move(def));
    EXPECT_FALSE(result.isSuccess);
    EXPECT_FALSE(result.error.empty());
    EXPECT_LT(result.seconds, 1.4);
}

TEST_F(WebRequestTest, DestroyedOrCancelledRequestNeverCallsBack) {
    bool called = false;
    {
        // The inner scope destroys this request straight after it was created, most likely with
        // the transfer still under way.
        Engine::WebRequestDef def = WebRequest::Get(server.Url("/number"));
        def.dispatcher = &dispatcher;
        WebRequest request(std::move(def), [&called](const WebResult&) { called = true; });
    }
    Engine::WebRequestDef def = WebRequest::Get(server.Url("/number"));
    def.dispatcher = &dispatcher;
    WebRequest cancelled(std::move(def), [&called](const WebResult&) { called = true; });
    cancelled.Cancel();
    // A loopback answer takes milliseconds; what the transfers might post must not call back.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // Callbacks run only in Drain, so the loop has to keep draining; merely sleeping would leave a
    // wrongly posted answer in the queue and the test would pass without proving anything.
    while (std::chrono::steady_clock::now() < end) {
        dispatcher.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(called);
    // Cancelling is not finishing: the request does not report itself as done.
    EXPECT_FALSE(cancelled.IsDone());
}

TEST_F(WebRequestTest, CallbackMayDestroyItsOwnRequest) {
    std::unique_ptr<WebRequest> request;
    std::string body;
    Engine::WebRequestDef def = WebRequest::Get(server.Url("/number"));
    def.dispatcher = &dispatcher;
    // The callback runs in a later Drain, when request has already been assigned. It copies the
    // body before the reset, so nothing of the result is read once the request is gone.
    request = std::make_unique<WebRequest>(std::move(def), [&](const WebResult& result) {
        body = result.body;
        request.reset();
    });
    EXPECT_TRUE(Testing::PumpUntil([&] { return !request; }, [this] { dispatcher.Drain(); }));
    EXPECT_EQ(body, "1767268800");
}

TEST(MainThreadDispatcher, FrameLoopRunsPostsFromOtherThreadsInOrder) {
    Engine::ManualClock clock;
    Engine::Scene scene(clock);
    Engine::FrameLoop loop(scene);
    std::vector<int> order;
    std::thread poster([&order] {
        for (int i = 0; i < 3; ++i) {
            Engine::MainThreadDispatcher::Main().Post([&order, i] { order.push_back(i); });
        }
    });
    // Joining first means that all three posts are queued before the checks, so the empty list
    // proves that Post does not run them itself and that the frame does.
    poster.join();
    EXPECT_TRUE(order.empty());
    loop.RunFrame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// A callback posted during a drain is left for the next one, so a callback that keeps posting
// itself cannot hold a single Drain forever. Each Drain returns how many callbacks it ran, here 1
// and then 1.
TEST(MainThreadDispatcher, PostsMadeWhileDrainingWaitForTheNextDrain) {
    Engine::MainThreadDispatcher dispatcher;
    int runs = 0;
    dispatcher.Post([&] {
        ++runs;
        dispatcher.Post([&] { ++runs; });
    });
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

}  // namespace
