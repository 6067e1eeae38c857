#pragma once
// ITimeService: a number of seconds split into fields and written as text.

#include <string>

namespace Varnel {

class ITimeService {
public:
    virtual ~ITimeService() = default;
    virtual void SetTotalSeconds(int totalSeconds) = 0;
    virtual int GetSeconds() const = 0;
    virtual int GetMinutes() const = 0;
    virtual int GetHours() const = 0;
    virtual std::string GetTimeString(bool withSpace) const = 0;
};

}  // namespace Varnel
