#pragma once
// A number of seconds split into days, hours of the day, minutes and seconds, written as
// "hh:mm:ss" (or "hh : mm : ss").

#include "services/time/time_service.h"

namespace Varnel {

class TimeModule final : public ITimeService {
public:
    void SetTotalSeconds(int totalSeconds) override;
    int GetSeconds() const override { return seconds_; }
    int GetMinutes() const override { return minutes_; }
    int GetHours() const override { return hours_; }
    int GetDays() const { return days_; }
    std::string GetTimeString(bool withSpace) const override;

private:
    int days_ = 0;
    int hours_ = 0;
    int minutes_ = 0;
    int seconds_ = 0;
};

}  // namespace Varnel
