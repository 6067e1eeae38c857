/*
 * Keeps the pending notifications in a list sorted by fire time and mirrors it as JSON text in the
 * stored settings. The constructor reads the list back, each change rewrites and saves it whole,
 * and ShowDue takes the due entries off its front. The order matters, because ShowDue looks at the
 * first entry alone to decide whether there is work.
 */
#include "services/notifications/desktop_notification.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/desktop_notifier.h"
#include "engine/log.h"
#include "engine/stored_settings.h"

namespace VarnelModules {

namespace {

std::vector<ScheduledNotification> ReadSchedule(const std::string& text) {
    std::vector<ScheduledNotification> schedule;
    if (text.empty()) return schedule;
    // With exceptions turned off, malformed text gives a discarded value, which is no array and so
    // ends in the warning below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_array()) {
        Engine::Debug::LogWarning("Notification: the stored schedule is unreadable; it is dropped");
        return schedule;
    }
    // Entries without an integer fire time are skipped; the others keep their stored order, which
    // is the sorted order Store() wrote, and are not sorted again.
    for (const auto& entry : document) {
        if (!entry.is_object() || !entry.value("fireTime", nlohmann::json()).is_number_integer()) {
            continue;
        }
        schedule.push_back({entry.value("title", ""), entry.value("message", ""),
                            entry["fireTime"].get<int64_t>()});
    }
    return schedule;
}

}  // namespace

DesktopNotification::DesktopNotification(Engine::StoredSettings& store, const Engine::Clock& clock)
    : store_(store), clock_(clock), scheduled_(ReadSchedule(store.GetString(SCHEDULE_KEY, ""))) {}

int64_t DesktopNotification::Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock_.UtcNow().time_since_epoch())
        .count();
}

void DesktopNotification::Store() {
    nlohmann::json document = nlohmann::json::array();
    for (const ScheduledNotification& entry : scheduled_) {
        document.push_back(
            {{"title", entry.title}, {"message", entry.message}, {"fireTime", entry.fireTime}});
    }
    store_.SetString(SCHEDULE_KEY, document.dump());
    if (!store_.Save()) Engine::Debug::LogWarning("Notification: the schedule was not saved");
}

void DesktopNotification::Init() {
    BaseNotification::Init();
    // Drops the schedule read at construction too, so overdue entries must go through ShowDue()
    // before this call or they are never shown.
    CancelAllNotification();
    channel_ = {std::string(NOTIFICATION_CHANNEL_ID), GameName() + " Notification Channel", 4,
                "Generic Notification Channel"};
    isChannel_ = true;
}

void DesktopNotification::CancelAllNotification() {
    BaseNotification::CancelAllNotification();
    // Saves a write when there is nothing to clear. The key is checked as well because unreadable
    // stored text leaves the list empty and still has to be replaced.
    if (scheduled_.empty() && !store_.HasKey(SCHEDULE_KEY)) return;
    scheduled_.clear();
    Store();
}

void DesktopNotification::ScheduleNotification(std::string_view title, std::string_view message,
                                               std::chrono::seconds timeSpan) {
    BaseNotification::ScheduleNotification(title, message, timeSpan);
    ScheduledNotification entry{std::string(title), std::string(message), Now() + timeSpan.count()};
    // An equal fire time goes after those already there, so ties show in the order they were
    // scheduled: 100 put into 50, 100, 200 lands at index 2.
    const auto at = std::upper_bound(
        scheduled_.begin(), scheduled_.end(), entry.fireTime,
        [](int64_t time, const ScheduledNotification& other) { return time < other.fireTime; });
    scheduled_.insert(at, std::move(entry));
    Store();
}

void DesktopNotification::ShowDue() {
    if (scheduled_.empty() || scheduled_.front().fireTime > Now()) return;
    const int64_t now = Now();
    // An entry due exactly now counts as due: at 100, the times 40, 100, 130 give the first two.
    const auto due = std::find_if(scheduled_.begin(), scheduled_.end(),
                                  [now](const auto& entry) { return entry.fireTime > now; });
    std::vector<ScheduledNotification> fired(scheduled_.begin(), due);
    scheduled_.erase(scheduled_.begin(), due);
    Store();  // forgotten before it shows, so a crash in the notifier never shows it twice
    for (ScheduledNotification& entry : fired) {
        Engine::DesktopNotifier::Notify(entry.title, entry.message);
        shown_.push_back(std::move(entry));
    }
}

}  // namespace VarnelModules
