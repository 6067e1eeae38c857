#pragma once
// The server clock: an HTTP GET of the time endpoint whose body is the Unix time in seconds. At
// most one request runs at a time, as a routine of the host; in AllOffline mode no connection is
// ever opened and every request answers true at once.

#include <functional>
#include <string>

#include "engine/component.h"
#include "services/time/time_server.h"

namespace Varnel {

class TimeServerModule final : public ITimeServer {
public:
    static constexpr std::string_view REQUEST_PATH = "/helper/get_time_utc";

    // host runs the requests (they stop with it) and must outlive the module.
    TimeServerModule(Engine::Behaviour& routineHost, std::string defaultUrl);

    void SetCheckType(TimeCheckType checkType) override { m_TimeCheckType = checkType; }
    void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) override;
    void RequestTimeNow(std::function<void(bool)> callback) override;
    bool IsHaveTimeNow() const override { return m_IsHaveServerResult; }
    Engine::WallTime GetTimeNowToLocal() const override;
    Engine::WallTime GetTimeNow() const override;
    void SetServerURL(std::string_view url) override;

    const std::string& ServerURL() const { return serverURL; }
    bool IsRequesting() const;

private:
    Engine::Routine IERequestTime(std::function<void(bool)> callback);
    Engine::Routine IERequestAuto(std::function<void(bool)> callback);
    bool ReadServerTime(const std::string& body);
    double RealNow() const;

    std::string serverURL;
    Engine::Behaviour& m_RoutineHost;
    bool m_IsHaveServerResult = false;
    Engine::WallTime m_NowToLocal;
    Engine::WallTime m_Now;
    Engine::RoutineHandle m_RequestCorou;
    double m_LastRequestTime = -1.0;  // seconds of real time; -1 = never
    float m_TimeDelayRequest = 0.0f;
    TimeCheckType m_TimeCheckType = TimeCheckType::AllOffline;
    Engine::RoutineHandle autoRoutine_;
};

}  // namespace Varnel
