/*
 * Fetches Unix time over HTTP in a host routine and serves it in UTC and local form, with the
 * device clock standing in while no server result is held. RequestTimeAuto polls once per frame
 * and calls RequestTimeNow when the delay has passed; that starts IERequestTime, which hands the
 * body to ReadServerTime. The check type decides whether a request is made and whether a failure
 * is reported as one.
 */
#include "services/time/time_server_module.h"

#include <cctype>
#include <optional>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/number_parse.h"
#include "engine/scene.h"
#include "engine/web_request.h"
#include "services/time/date_time_text.h"

namespace Varnel {

namespace {

// Whole seconds a WallTime can hold either side of 1970 (about 285 years).
constexpr int64_t MAX_UNIX_SECONDS = 9'000'000'000;

std::optional<int64_t> ParseUnixSeconds(std::string_view text) {
    // Surrounding white space is trimmed before parsing, so a body of "1700000000\n" reads as
    // 1700000000.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    const std::optional<int64_t> seconds = Engine::ParseInt64(text);
    if (!seconds || *seconds > MAX_UNIX_SECONDS || *seconds < -MAX_UNIX_SECONDS) {
        return std::nullopt;
    }
    return seconds;
}

}  // namespace

TimeServerModule::TimeServerModule(Engine::Behaviour& routineHost, std::string defaultUrl)
    : serverURL(std::move(defaultUrl)), m_RoutineHost(routineHost) {}

void TimeServerModule::SetServerURL(std::string_view url) {
    serverURL = std::string(url);
    Engine::Debug::Log("Set server url: " + serverURL);
}

double TimeServerModule::RealNow() const {
    return m_RoutineHost.GetTime().RealtimeSinceStartup();
}

bool TimeServerModule::IsRequesting() const {
    return m_RequestCorou && m_RoutineHost.GetScene().Routines().IsRunning(m_RequestCorou);
}

Engine::WallTime TimeServerModule::GetTimeNowToLocal() const {
    // The server value is the one stored with the last answer; it does not advance between
    // requests.
    return m_IsHaveServerResult ? m_NowToLocal : m_RoutineHost.GetTime().LocalNow();
}

Engine::WallTime TimeServerModule::GetTimeNow() const {
    return m_IsHaveServerResult ? m_Now : m_RoutineHost.GetTime().UtcNow();
}

void TimeServerModule::RequestTimeAuto(float delayTime, std::function<void(bool)> callback) {
    m_TimeDelayRequest = delayTime;
    // The old polling loop is stopped first, so a second call replaces the delay and callback
    // instead of running two loops.
    if (autoRoutine_) m_RoutineHost.StopRoutine(autoRoutine_);
    autoRoutine_ = m_RoutineHost.StartRoutine(IERequestAuto(std::move(callback)));
}

Engine::Routine TimeServerModule::IERequestAuto(std::function<void(bool)> callback) {
    for (;;) {
        // A negative last time means no request yet, so the first pass asks at once. The delay
        // runs from the start of the latest request, so a manual one postpones the next automatic
        // one.
        if (m_LastRequestTime < 0.0 || RealNow() - m_LastRequestTime >= m_TimeDelayRequest) {
            RequestTimeNow(callback);
        }
        co_await Engine::NextFrame{};
    }
}

void TimeServerModule::RequestTimeNow(std::function<void(bool)> callback) {
    if (IsRequesting()) return;
    // Set only for accepted requests: a call dropped above does not restart the delay, and the
    // loop tries again next frame.
    m_LastRequestTime = RealNow();
    // Until the new answer is read, both getters fall back to the device clock.
    m_IsHaveServerResult = false;
    if (m_TimeCheckType == TimeCheckType::AllOffline) {
        if (callback) callback(true);
        return;
    }
    m_RequestCorou = m_RoutineHost.StartRoutine(IERequestTime(std::move(callback)));
}

Engine::Routine TimeServerModule::IERequestTime(std::function<void(bool)> callback) {
    // The answer is declared before the request whose callback writes to it, so it outlives the
    // request when the frame is destroyed.
    std::optional<Engine::WebResult> answer;
    // Destroyed with this routine's frame, so a stopped host cancels the transfer.
    Engine::WebRequest request(Engine::WebRequest::Get(serverURL),
                               [&answer](const Engine::WebResult& result) { answer = result; });
    co_await Engine::WaitUntil([&answer] { return answer.has_value(); });

    Engine::Debug::Log(fmt::format("time run:{}", answer->seconds));
    bool isSuccess = false;
    if (!answer->isSuccess) {
        Engine::Debug::Log("Error get time server: " + answer->error);
    } else {
        Engine::Debug::Log("TimeServer: " + answer->body);
        isSuccess = ReadServerTime(answer->body);
        if (!isSuccess) Engine::Debug::Log("error to long");
    }
    // The handle is cleared before the callback runs, so the callback may itself start a new
    // request without it being dropped.
    m_RequestCorou = {};
    // In Mix mode a failed request still reports true, because the getters then give device time;
    // AllOnline reports the real outcome.
    if (callback) callback(isSuccess || m_TimeCheckType != TimeCheckType::AllOnline);
}

bool TimeServerModule::ReadServerTime(const std::string& body) {
    const std::optional<int64_t> seconds = ParseUnixSeconds(body);
    if (!seconds) return false;
    m_Now = Engine::WallTime(std::chrono::seconds(*seconds));
    // The server sends UTC only, so the local form relies on the device's own zone offset.
    m_NowToLocal = m_Now + m_RoutineHost.GetTime().GetClock().UtcOffset();
    Engine::Debug::Log("Time Server now:" + DateTimeText(m_Now));
    Engine::Debug::Log("Time Server to Local now:" + DateTimeText(m_NowToLocal));
    m_IsHaveServerResult = true;
    return true;
}

}  // namespace Varnel
