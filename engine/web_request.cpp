/*
 * Runs an HTTP transfer on a worker thread and reports its result through a dispatcher. The
 * constructor fills a shared state and starts the worker, which performs the transfer, following
 * redirects itself or leaving them to libcurl, and then posts a closure holding the state and the
 * result. The worker and the closure own the state jointly with the request, so it outlives
 * whichever goes first. Cancellation travels through one atomic flag, read during the transfer,
 * before posting and again when the closure runs.
 */
#include "engine/web_request.h"

#include <chrono>
#include <mutex>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/main_thread_dispatcher.h"

namespace Engine {

// The worker reads only the atomic flag and the dispatcher, which is set before the thread starts.
// The callback and the done flag have no lock and belong to the thread that drains the dispatcher.
struct WebRequest::State {
    std::atomic<bool> cancelled = false;
    bool done = false;  // main thread only
    Callback onComplete;
    MainThreadDispatcher* dispatcher = nullptr;
};

namespace {

void InitCurlOnce() {
    // Global setup happens before the first worker exists, and call_once covers requests
    // constructed on several threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Explicit ranges keep the answer independent of the locale, which isalnum would not.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view text) {
    // Unsigned bytes keep the hex at two digits for values above 127. A space becomes %20 rather
    // than a plus sign.
    for (const unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
}

// What the libcurl callbacks share with PerformOnce; it lives on that function's stack for the
// length of the transfer.
struct Transfer {
    std::string body;
    size_t maxBodyBytes = 0;
    bool tooLong = false;
    const std::atomic<bool>* cancelled = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The limit is checked before appending, so the body never exceeds it; a body of exactly
    // maxBodyBytes passes.
    if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
        transfer.tooLong = true;
        return 0;  // makes libcurl stop with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// libcurl calls this regularly even while no data arrives, so a stalled transfer also notices a
// cancel.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer.cancelled->load() ? 1 : 0;  // non-zero aborts the transfer
}

long Milliseconds(double seconds) {
    return seconds > 0.0 ? static_cast<long>(seconds * 1000.0) : 0L;
}

constexpr long kMaxRedirects = 5;

// "scheme://host:port" of an absolute address, the port filled in from the scheme; empty when
// the address cannot be read.
std::string Origin(const std::string& url) {
    // Filling in the default port makes an https address without a port compare equal to one that
    // names 443. Path, query and user info are left out of the result.
    CURLU* parsed = curl_url();
    std::string origin;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            origin = fmt::format("{}://{}:{}", scheme, host, port);
        }
        // The three pointers start as null because a failed lookup leaves the later ones unset,
        // and curl_free accepts null.
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

// One transfer; with `redirect` given, redirects are not followed but their address is kept
// there.
WebResult PerformOnce(const WebRequestDef& def, const std::atomic<bool>& cancelled,
                      std::string* redirect) {
    WebResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "could not create a transfer";
        return result;
    }
    Transfer transfer{{}, def.maxBodyBytes, false, &cancelled};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;

    curl_easy_setopt(curl, CURLOPT_URL, def.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Without following, libcurl still works out the next address, which is read back after the
    // transfer. The redirect limit below matters only when it follows by itself.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, redirect ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps libcurl from using signals for timeouts, which do not suit a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // The progress callback is off by default; without this line a cancel would go unnoticed
    // during the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(def.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(def.connectTimeoutSeconds));
    if (def.method == HttpMethod::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy the data given
        // through POSTFIELDS, so def.body must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(def.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, def.body.data());
        if (!def.contentType.empty()) {
            headers = curl_slist_append(headers, ("Content-Type: " + def.contentType).c_str());
        }
        headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }

    const auto start = std::chrono::steady_clock::now();
    const CURLcode code = curl_easy_perform(curl);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.statusCode);
    if (redirect) {
        // The address is already absolute and belongs to the handle, so it is copied before
        // cleanup.
        const char* location = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            *redirect = location;
    }
    // The header list is used during the transfer and can be freed only after it.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // The body is kept for failures too, so a callback can read the text of an HTTP error.
    result.body = std::move(transfer.body);
    // Tested first, because refusing the data also makes libcurl report a write error, which would
    // hide the real reason.
    if (transfer.tooLong) {
        result.error = fmt::format("answer longer than {} bytes", def.maxBodyBytes);
    } else if (code != CURLE_OK) {
        result.error = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(code);
    } else if (result.statusCode < 200 || result.statusCode > 299) {
        result.error = fmt::format("HTTP {}", result.statusCode);
    } else {
        result.isSuccess = true;
    }
    return result;
}

// Each hop is the same request again, method and body alike, at the address the answer names.
WebResult PerformOnOrigin(WebRequestDef def, const std::atomic<bool>& cancelled) {
    const std::string origin = Origin(def.url);
    for (long hop = 0;; ++hop) {
        std::string redirect;
        WebResult result = PerformOnce(def, cancelled, &redirect);
        // A 3xx answer that names no address, such as 304, is final and keeps the error
        // PerformOnce gave it.
        if (redirect.empty() || result.statusCode < 300 || result.statusCode > 399) return result;
        result.isSuccess = false;
        const std::string target = Origin(redirect);
        // Every hop is compared with the first address. The empty test matters when both are
        // unreadable, since two empty origins would match.
        if (target.empty() || target != origin) {
            result.error = fmt::format("HTTP {}: a redirect to another origin ({}), not followed",
                                       result.statusCode, target.empty() ? "unreadable" : target);
            return result;
        }
        // Hops count from 0, so five redirects are followed and a sixth fails, after at most six
        // requests.
        if (hop == kMaxRedirects) {
            result.error = fmt::format("more than {} redirects", kMaxRedirects);
            return result;
        }
        def.url = std::move(redirect);
    }
}

WebResult Perform(const WebRequestDef& def, const std::atomic<bool>& cancelled) {
    if (def.sameOriginRedirectsOnly) return PerformOnOrigin(def, cancelled);
    return PerformOnce(def, cancelled, nullptr);
}

}  // namespace

WebRequestDef WebRequest::Get(std::string url) {
    WebRequestDef def;
    def.url = std::move(url);
    return def;
}

WebRequestDef WebRequest::PostForm(std::string url, std::span<const FormField> fields) {
    WebRequestDef def;
    def.url = std::move(url);
    def.method = HttpMethod::Post;
    def.body = EncodeForm(fields);
    def.contentType = "application/x-www-form-urlencoded";
    return def;
}

WebRequestDef WebRequest::PostJson(std::string url, std::string json) {
    WebRequestDef def;
    def.url = std::move(url);
    def.method = HttpMethod::Post;
    def.body = std::move(json);
    def.contentType = "application/json";
    return def;
}

std::string WebRequest::EncodeForm(std::span<const FormField> fields) {
    std::string text;
    // Each pair adds at least its equals sign, so text is non-empty from the second pair on. The
    // pairs (a, "1 2") and (b, "") give a=1%202&b=.
    for (const auto& [name, value] : fields) {
        if (!text.empty()) text += '&';
        AppendEncoded(text, name);
        text += '=';
        AppendEncoded(text, value);
    }
    return text;
}

WebRequest::WebRequest(WebRequestDef def, Callback onComplete) : state_(std::make_shared<State>()) {
    InitCurlOnce();
    state_->onComplete = std::move(onComplete);
    // Read before def is moved into the thread below.
    state_->dispatcher = def.dispatcher ? def.dispatcher : &MainThreadDispatcher::Main();
    // The thread gets its own reference to the state, and the state must be complete by now
    // because the worker may read it at once.
    worker_ = std::thread(&WebRequest::Run, state_, std::move(def));
}

WebRequest::~WebRequest() {
    Cancel();
    // A std::thread destroyed while joinable ends the program. Cancelling first keeps the wait
    // short, as the transfer then aborts at its next progress call.
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Cancel() {
    state_->cancelled = true;
    // Dropping the callback also releases whatever it captured right away, even if a posted
    // closure still holds the state.
    state_->onComplete = nullptr;
}

bool WebRequest::IsDone() const {
    return state_->done;
}

// Static and given the state by value, so it needs no pointer to the request.
void WebRequest::Run(std::shared_ptr<State> state, WebRequestDef def) {
    WebResult result = Perform(def, state->cancelled);
    if (state->cancelled) return;
    state->dispatcher->Post([state, result = std::move(result)] {
        // A cancel may come between posting and this drain, so the earlier test is not enough.
        if (state->cancelled) return;
        // Set before the callback, which therefore already sees IsDone as true; a cancelled
        // request that had not reported stays not done.
        state->done = true;
        // Taken out first: the callback may destroy the request that owns this state.
        Callback onComplete = std::move(state->onComplete);
        if (onComplete) onComplete(result);
    });
}

}  // namespace Engine
