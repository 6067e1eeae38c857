#pragma once
// The logging stand-in backend: writes every event and user property to the log.

#include "services/analytics/analytic_event_service.h"

namespace Varnel {

class AnalyticEventMock final : public IAnalyticEvent {
public:
    void Init() override {}
    void PushCachedEvents() override {}
    // "AnalyticMockEvent <name>: <parameters as JSON>"
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
    // "AnalyticMock SetUserProperty: <name>; <value>"
    void SetUserProperty(std::string_view name, std::string_view property) override;
    bool IsDisable() const override { return isDisable_; }
    void SetDisable(bool isDisable) override { isDisable_ = isDisable; }

    static std::string ParamsToJson(const AnalyticParams& param);

private:
    bool isDisable_ = false;
};

}  // namespace Varnel
