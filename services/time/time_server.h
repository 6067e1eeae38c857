#pragma once
// ITimeServer: the current time from the maker's time endpoint, or the device's clock.

#include <functional>
#include <string_view>

#include "engine/clock.h"
#include "services/time/time_check_type.h"

namespace Varnel {

class ITimeServer {
public:
    virtual ~ITimeServer() = default;
    virtual void SetCheckType(TimeCheckType checkType) = 0;
    // Asks now, then again every delayTime seconds of real time, for as long as the host runs.
    virtual void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) = 0;
    // Dropped, without a call back, while a request is running.
    virtual void RequestTimeNow(std::function<void(bool)> callback) = 0;
    virtual bool IsHaveTimeNow() const = 0;
    virtual Engine::WallTime GetTimeNowToLocal() const = 0;  // local time
    virtual Engine::WallTime GetTimeNow() const = 0;         // UTC
    virtual void SetServerURL(std::string_view url) = 0;
};

}  // namespace Varnel
