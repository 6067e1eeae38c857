#pragma once
// IAnalyticEvent: one analytics backend. A disabled backend ignores everything.

#include <string_view>

#include "core/analytic_params.h"

namespace Varnel {

class IAnalyticEvent {
public:
    virtual ~IAnalyticEvent() = default;
    virtual void Init() = 0;
    virtual void PushCachedEvents() = 0;  // sends what was kept while its SDK was not ready
    virtual void PushEvent(std::string_view eventName, float value,
                           const AnalyticParams& param) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
    virtual bool IsDisable() const = 0;
    virtual void SetDisable(bool isDisable) = 0;
};

}  // namespace Varnel
