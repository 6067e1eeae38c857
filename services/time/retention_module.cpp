/*
 * Keeps the two day numbers current in the data service and converts local times to and from the
 * ticks they are stored as. UpdateTimeNow reads the stored times through ReadTime, compares them
 * with the clock's local time and writes the results back; the getters then answer from the
 * members without touching the store.
 */
#include "services/time/retention_module.h"

#include <cstdlib>
#include <string>

#include "core/saturating_add.h"
#include "data/data_service.h"
#include "engine/number_parse.h"
#include "services/time/time_server.h"

namespace Varnel {

namespace {

using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
// 0001-01-01 00:00 to 1970-01-01 00:00, in ticks.
constexpr long long EPOCH_TICKS = 621'355'968'000'000'000LL;

}  // namespace

// 1970-01-01 00:00 gives exactly EPOCH_TICKS. For times before 1970 floor still rounds to the
// earlier tick, where a cast would round to the later one.
long long RetentionModule::ToTicks(Engine::WallTime local) {
    return std::chrono::floor<Ticks>(local.time_since_epoch()).count() + EPOCH_TICKS;
}

Engine::WallTime RetentionModule::FromTicks(long long ticks) {
    return Engine::WallTime(
        std::chrono::duration_cast<Engine::WallTime::duration>(Ticks(ticks - EPOCH_TICKS)));
}

// A missing key takes the same path as a stored one: the default goes in as tick text and is
// parsed back. Text that is no number, or a negative one, gives the default.
Engine::WallTime RetentionModule::ReadTime(std::string_view key,
                                           Engine::WallTime defaultValue) const {
    const std::string text = m_Data.GetString(key, std::to_string(ToTicks(defaultValue)));
    const std::optional<int64_t> ticks = Engine::ParseInt64(text);
    // Beyond what a WallTime holds (about 1680-2260) reads as the default too.
    const long long limit = 2'800'000'000'000'000'000LL;
    if (!ticks || *ticks < 0 || std::abs(*ticks - EPOCH_TICKS) > limit) return defaultValue;
    return FromTicks(*ticks);
}

// The date count compares calendar dates, the day number counts full 24-hour spans since the first
// update. With a first update at 20:00 and the next at 01:00, the date count becomes 2 while the
// day number is still 1.
void RetentionModule::UpdateTimeNow() {
    using namespace std::chrono;
    const Engine::WallTime now = m_Time.GetTimeNowToLocal();
    const std::string nowTicks = std::to_string(ToTicks(now));
    Engine::WallTime first = now;
    Engine::WallTime last = now;
    if (m_Data.HasKey(FIRST_TIME_KEY)) {
        first = ReadTime(FIRST_TIME_KEY, now);
        // Has to be read before the current time is stored under the same key below, or no change
        // of date would ever show.
        last = ReadTime(LAST_TIME_KEY, now);
    } else {
        m_Data.SetString(FIRST_TIME_KEY, nowTicks);
        m_Data.SetString(LAST_TIME_KEY, nowTicks);
    }
    m_FirstTime = first;
    m_LastTime = last;
    m_CountDate = m_Data.GetInt(COUNT_DATE_KEY, 1);
    m_CountDay = m_Data.GetInt(COUNT_DAY_KEY, 1);
    if (floor<days>(m_LastTime) != floor<days>(now)) SaturatingIncrement(m_CountDate);
    m_Data.SetString(LAST_TIME_KEY, nowTicks);
    // A clock set back before the first update keeps the stored day number.
    if (now >= m_FirstTime)
        m_CountDay = static_cast<int>(floor<days>(now - m_FirstTime).count()) + 1;
    m_Data.SetInt(COUNT_DATE_KEY, m_CountDate);
    m_Data.SetInt(COUNT_DAY_KEY, m_CountDay);
}

}  // namespace Varnel
