#pragma once
// Web requests: an HTTP GET or POST (form or JSON body) run by libcurl on a worker thread; the
// result is handed to the main thread through a MainThreadDispatcher and reported there.
//
//   auto request = std::make_unique<Engine::WebRequest>(Engine::WebRequest::Get(url),
//       [](const Engine::WebResult& result) { ... });  // runs at a later drain
//
// Destroying the request (or Cancel) aborts the transfer; its callback then never runs.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace Engine {

class MainThreadDispatcher;

enum class HttpMethod { Get, Post };

struct WebRequestDef {
    std::string url;  // http or https only
    HttpMethod method = HttpMethod::Get;
    std::string body;              // POST: sent byte for byte
    std::string contentType;       // POST: the Content-Type header
    double timeoutSeconds = 30.0;  // the whole transfer; 0 = no limit
    double connectTimeoutSeconds = 10.0;
    size_t maxBodyBytes = 16u << 20;  // a longer answer fails
    // A request that carries a secret follows redirects on its own origin (scheme, host and
    // port) only; one to another origin fails unfollowed, so the secret never goes there.
    bool sameOriginRedirectsOnly = false;
    MainThreadDispatcher* dispatcher = nullptr;  // null: MainThreadDispatcher::Main()
};

struct WebResult {
    bool isSuccess = false;  // the transfer completed with an HTTP status of 200-299
    long statusCode = 0;     // 0 when no answer arrived
    std::string body;
    std::string error;     // empty on success: libcurl's message, or "HTTP <status>"
    double seconds = 0.0;  // wall-clock duration of the transfer
};

using FormField = std::pair<std::string, std::string>;

class WebRequest {
public:
    using Callback = std::function<void(const WebResult&)>;

    static WebRequestDef Get(std::string url);
    static WebRequestDef PostForm(std::string url, std::span<const FormField> fields);
    static WebRequestDef PostJson(std::string url, std::string json);
    // application/x-www-form-urlencoded text of the fields, in order.
    static std::string EncodeForm(std::span<const FormField> fields);

    // Starts the transfer at once; onComplete (may be empty) runs on the main thread.
    WebRequest(WebRequestDef def, Callback onComplete);
    ~WebRequest();  // cancels, then waits for the worker to stop
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    void Cancel();        // main thread; the callback will not run
    bool IsDone() const;  // the callback has run

private:
    struct State;
    static void Run(std::shared_ptr<State> state, WebRequestDef def);

    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace Engine
