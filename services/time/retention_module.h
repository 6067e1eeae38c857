#pragma once
// The two day numbers attached to every analytics event: "Dx", the distinct local dates on which
// the clock was updated, and "Dy", the day number since the first update. Both start at 1 and
// persist in the plain store.

#include <string_view>

#include "data/stored_keys.h"
#include "engine/clock.h"

namespace Varnel {

class IDataService;
class ITimeServer;

class RetentionModule {
public:
    static constexpr std::string_view FIRST_TIME_KEY = StoredKeys::RETENTION_FIRST_TIME;
    static constexpr std::string_view LAST_TIME_KEY = StoredKeys::RETENTION_LAST_TIME;
    static constexpr std::string_view COUNT_DATE_KEY = StoredKeys::RETENTION_COUNT_DATE;
    static constexpr std::string_view COUNT_DAY_KEY = StoredKeys::RETENTION_COUNT_DAY;

    // Both must outlive the module.
    RetentionModule(IDataService& data, const ITimeServer& time) : m_Data(data), m_Time(time) {}

    void UpdateTimeNow();  // after each answer of the clock
    int GetCountDate() const { return m_CountDate; }
    int GetCountDay() const { return m_CountDay; }

    // Local date-time as .NET ticks: 100-nanosecond units since 0001-01-01 00:00.
    static long long ToTicks(Engine::WallTime local);
    static Engine::WallTime FromTicks(long long ticks);

private:
    Engine::WallTime ReadTime(std::string_view key, Engine::WallTime defaultValue) const;

    IDataService& m_Data;
    const ITimeServer& m_Time;
    Engine::WallTime m_FirstTime;
    Engine::WallTime m_LastTime;
    int m_CountDate = 1;
    int m_CountDay = 1;
};

}  // namespace Varnel
