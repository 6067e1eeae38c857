// The reminders: their schedule and messages, the desktop service that keeps and shows them,
// and the module that replaces them at every pause once the player reached level 4.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/pool.h"
#include "data/player_secret.h"
#include "engine/desktop_notifier.h"
#include "engine/memory_stored_settings.h"
#include "services/notifications/desktop_notification.h"
#include "services/notifications/notification_behaviour.h"
#include "services/notifications/notification_controller.h"
#include "services/notifications/notification_data.h"
#include "services/support/module_controller.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using VarnelModules::NotificationData;
using VarnelModules::NotificationTimeType;
using namespace std::chrono_literals;

// The first entry has an empty message, so its text has to come from listMgs. That list holds one
// string, which makes the pick predictable: the full series reads "Come back" after 4 hours and
// "Two days" after 48.
constexpr std::string_view kData = R"({
  "listMgs": ["Come back"],
  "listInfo": [{"message": "", "time": 4, "timeType": "Hour"},
               {"message": "Two days", "time": 2, "timeType": "Day"}]
})";

// What the desktop was asked to show, while it lives.
class ShownNotifications {
public:
    // The installed callback captures this, so the object has to stay at one address for as long
    // as it is installed. Returning true reports the notification as taken.
    ShownNotifications() {
        Engine::DesktopNotifier::Install([this](std::string_view title, std::string_view body) {
            shown.push_back(std::string(title) + ": " + std::string(body));
            return true;
        });
    }
    // Installing an empty callback drops the captured pointer before the object dies. It also
    // leaves the next test without a desktop, which the one about no service answering needs.
    ~ShownNotifications() { Engine::DesktopNotifier::Install({}); }
    std::vector<std::string> shown;
};

// Covers each unit plus a value outside the enum. Type 7 is counted in days, and the fraction
// survives: 1.5 days are 36 hours.
TEST(NotificationData, TimeSpansByTypeAndMessagesFromTheList) {
    NotificationData data;
    data.listMgs = {"only"};
    data.listInfo = {{"", 10, NotificationTimeType::Second},
                     {"", 4, NotificationTimeType::Hour},
                     {"set", 2, NotificationTimeType::Day},
                     {"", 1.5f, static_cast<NotificationTimeType>(7)}};
    const std::chrono::seconds spans[] = {10s, 4h, 48h, 36h};
    for (size_t id = 0; id < data.listInfo.size(); ++id) {
        EXPECT_EQ(data.GetTimeSpan(id), spans[id]) << id;
    }
    // An entry without text takes one from listMgs, while entry 2 keeps its own.
    EXPECT_EQ(data.GetMessage(0), "only");
    EXPECT_EQ(data.GetMessage(2), "set");
}

// With no text in the entry and none in the list there is nothing to show. GetMessage then returns
// nullopt and writes one error line, so a caller has to test the result before scheduling.
TEST(NotificationData, NoMessageToPickSkipsWithOneErrorLine) {
    Testing::LogCapture log;
    NotificationData data;
    data.listInfo = {{"", 1, NotificationTimeType::Day}};
    EXPECT_EQ(data.GetMessage(0), std::nullopt);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Bad elements are dropped one by one and the rest of the file still counts. The number 3 is not a
// message and "Week" is not a known unit, which makes two log lines naming the file. The line
// count is checked before the last call, whose root is an array and yields no data at all.
TEST(NotificationData, ReadsTheFileAndDropsBadEntries) {
    Testing::LogCapture log;
    const auto data = NotificationData::Parse(
        R"({"listMgs": ["a", 3], "listInfo": [{"time": 1, "timeType": "Week"},
            {"time": 2, "timeType": "Day"}]})",
        "notifications.json");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->listMgs, std::vector<std::string>{"a"});
    ASSERT_EQ(data->listInfo.size(), 1u);
    EXPECT_EQ(data->GetTimeSpan(0), 48h);
    EXPECT_EQ(log.Count("notifications.json"), 2u);
    EXPECT_FALSE(NotificationData::Parse("[]", "notifications.json"));
}

// The inner scope stands for a first run of the game. The second object shares just the store and
// the clock with it, so whatever it knows about the schedule was saved by the first.
TEST(DesktopNotification, TheScheduleOutlivesTheProcessAndEachShowsOnce) {
    ShownNotifications desktop;
    Engine::ManualClock clock;
    Engine::MemoryStoredSettings store;
    {
        VarnelModules::DesktopNotification notification(store, clock);
        notification.Init();
        ASSERT_NE(notification.Channel(), nullptr);
        EXPECT_EQ(notification.Channel()->id, "notification_channel");
        EXPECT_EQ(notification.Channel()->importance, 4);
        // The later reminder is added first, so the result cannot depend on the order of the
        // calls.
        notification.ScheduleNotification("Game", "later", 48h);
        notification.ScheduleNotification("Game", "sooner", 10s);
    }
    // 3600 seconds are past the 10-second reminder and well short of the 48-hour one.
    clock.JumpWall(3600.0);  // closed for an hour
    VarnelModules::DesktopNotification next(store, clock);
    ASSERT_EQ(next.Scheduled().size(), 2u) << "read back from the store";
    // The second call has to find nothing due: a shown reminder leaves the schedule.
    next.ShowDue();
    next.ShowDue();
    EXPECT_EQ(desktop.shown, std::vector<std::string>{"Game: sooner"});
    // One hour has already passed, so 47 more hours less a second stop at 48 h - 1 s. The last
    // second below lands exactly on the fire time, which already counts as due.
    clock.JumpWall(47.0 * 3600.0 - 1.0);
    next.ShowDue();
    EXPECT_EQ(desktop.shown.size(), 1u) << "a second before its time";
    clock.JumpWall(1.0);
    next.ShowDue();
    EXPECT_EQ(desktop.shown.back(), "Game: later");
    // A third object reads the store again, which proves that the removal was saved and not just
    // done in memory.
    EXPECT_TRUE(VarnelModules::DesktopNotification(store, clock).Scheduled().empty());
}

// No callback is installed here. A delay of zero is due at once, and the entry still lands in
// Shown() although nothing displayed it, so it is not tried again and again.
TEST(DesktopNotification, NoServiceAnsweringIsLogged) {
    Testing::LogCapture log;
    Engine::ManualClock clock;
    Engine::MemoryStoredSettings store;
    VarnelModules::DesktopNotification notification(store, clock);
    notification.ScheduleNotification("Game", "now", 0s);
    notification.ShowDue();
    EXPECT_TRUE(log.Contains("no notification service answered: Game: now"));
    EXPECT_EQ(notification.Shown().size(), 1u);
}

// The module host with its reminders module, and the controller that starts them.
class ReminderTest : public Testing::SceneTest {
protected:
    // The host stays inactive until Setup has handed over the store and the file path, so the
    // module does not wake without them. The player record comes from the pool, and a test changes
    // the level there before it starts the controller.
    ReminderTest() {
        folder.Write("notifications.json", std::string(kData));
        Engine::GameObject& host = MakeInactive("Modules");
        host.AddComponent<VarnelModules::ModuleController>();
        reminders =
            &Make("Notifications", &host).AddComponent<VarnelModules::NotificationBehaviour>();
        reminders->Setup({&store, folder.Root() / "notifications.json"});
        host.SetActive(true);
        controller = &Make("Notification").AddComponent<Varnel::NotificationController>();
        player = Varnel::Pool::Get<Varnel::PlayerSecret>();
    }
    // Texts in the order of the schedule, which the tests compare as a whole.
    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& entry : reminders->Notification().Scheduled()) {
            messages.push_back(entry.message);
        }
        return messages;
    }
    // The test clock in whole seconds since the epoch, the unit in which fireTime is compared.
    int64_t Now() const {
        return std::chrono::duration_cast<std::chrono::seconds>(clock.UtcNow().time_since_epoch())
            .count();
    }

    Testing::TempDir folder;
    Engine::MemoryStoredSettings store;
    ShownNotifications desktop;
    VarnelModules::NotificationBehaviour* reminders = nullptr;
    Varnel::NotificationController* controller = nullptr;
    Varnel::PlayerSecret* player = nullptr;
};

// The two entry points have different thresholds. BehaviourStart does nothing at level 3, and
// RequestNotification still does nothing at level 4, where BehaviourStart would already start the
// reminders.
TEST_F(ReminderTest, BelowLevelFourAPauseSchedulesNothing) {
    player->level = 3;
    controller->BehaviourStart();
    loop.SetPaused(true);
    EXPECT_FALSE(reminders->IsInit());
    EXPECT_TRUE(reminders->Notification().Scheduled().empty());
    player->level = 4;
    controller->RequestNotification();
    EXPECT_FALSE(reminders->IsInit()) << "a win starts them from level 5";
}

// Pausing schedules the series and resuming clears it, so repeated pauses do not pile up copies.
TEST_F(ReminderTest, EveryPauseLeavesOneSeriesCountingFromIt) {
    player->level = 4;
    controller->BehaviourStart();
    ASSERT_TRUE(reminders->IsInit());
    loop.SetPaused(true);
    loop.SetPaused(false);
    EXPECT_TRUE(reminders->Notification().Scheduled().empty()) << "a resume cancels them";
    // Ten minutes pass between the two pauses. The two-day reminder has to fire 48 hours after the
    // second one; a series kept from the first pause would be 600 seconds early.
    clock.JumpWall(600.0);
    loop.SetPaused(true);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Come back", "Two days"}));
    EXPECT_EQ(reminders->Notification().Scheduled().back().fireTime, Now() + 48 * 3600);
    loop.SetPaused(false);
    loop.SetPaused(true);
    EXPECT_EQ(Messages().size(), 2u) << "pausing twice leaves one series";
}

// Level 5 is enough for RequestNotification. The delay of 10 adds a third reminder, 10 seconds
// after the pause, ahead of the two from the file.
TEST_F(ReminderTest, TheTestDelayAddsOneReminderAndDueOnesShowWhilePaused) {
    player->level = 5;
    controller->RequestNotification();
    reminders->Notification().SetCheatCodeShowNotificationTime(10);
    loop.SetPaused(true);
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(reminders->Notification().Scheduled().front().fireTime, Now() + 10);
    // Enough frames to pass the 10 seconds, far from the 4 hours of the next reminder. The loop
    // stays paused throughout, so due reminders are checked during a pause as well.
    RunFrames(11 * 60);
    EXPECT_EQ(desktop.shown, std::vector<std::string>{"Siegeworks: Come back"});
    EXPECT_EQ(Messages().size(), 2u);
}

// A temporary object writes to the store the module uses, as an earlier run would have done. Two
// hours pass the one-hour delay, and two frames check that the second does not show it again.
TEST_F(ReminderTest, OneDueWhileTheGameWasClosedShowsOnceAtTheNextStart) {
    VarnelModules::DesktopNotification(store, clock).ScheduleNotification("Siegeworks", "Away", 1h);
    clock.JumpWall(7200.0);
    RunFrames(2);
    EXPECT_EQ(desktop.shown, std::vector<std::string>{"Siegeworks: Away"});
    EXPECT_TRUE(VarnelModules::DesktopNotification(store, clock).Scheduled().empty());
}

}  // namespace
