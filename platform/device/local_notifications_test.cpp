/*
 * Drives the service with a fixed wall clock, a temporary folder and hand-turned main queue, so
 * that firing and writing happen at known points. Most checks compare the short text from Listed,
 * taken either from the live service or, through Stored, from a second one opened on the same
 * file. Opening that second service pushes out what the first has waiting, so tests about when a
 * write happens look at unsaved(), pending() or the file itself first.
 */
#include "device/local_notifications.h"

#include <gtest/gtest.h>

#include <functional>

#include "device/app_lifecycle.h"
#include "device/main_queue.h"
#include "engine/atomic_file.h"
#include "engine/test_support.h"
#include "engine/time.h"

namespace device {
namespace {

constexpr int64_t kNow = 1700000000000;
constexpr int64_t kHour = 3600000;

// The badge of 1 lets tests see on the icon that a reminder fired. The id lives in the user
// information and is unrelated to the handle, so two reminders may share it.
LocalNotification Reminder(int64_t id, int64_t delay_ms, std::string body = "reminder") {
  LocalNotification n;
  n.fireDateUtcMs = kNow + delay_ms;
  n.alertBody = std::move(body);
  n.applicationIconBadgeNumber = 1;
  n.soundName = LocalNotification::kDefaultSoundName;
  n.userInfo = UserInfo{{"id", id}};
  return n;
}

// What the list holds, as "id@hours from now".
std::string Listed(NotificationServices& s) {
  // Asking for the list also fires what is due, so this is not a passive look. Hours are cut to
  // whole numbers, and an entry without an integer "id" shows as "?".
  std::string out;
  for (const LocalNotification& n : s.scheduledLocalNotifications()) {
    std::optional<int64_t> id = n.UserInfoInt("id");
    out += (out.empty() ? "" : " ") + (id ? std::to_string(*id) : std::string("?")) + "@" +
           std::to_string((n.fireDateUtcMs - kNow) / kHour);
  }
  return out;
}

class NotificationsTest : public ::testing::Test {
 protected:
  NotificationsTest() {
    // Time moves only when a test advances it, so dates relative to kNow stay exact.
    engine::WallClock::SetFixedUtcMs(kNow);
    MainQueue::Reset();
    AppLifecycle::Reset();
  }
  ~NotificationsTest() override {
    // Queued work is dropped before the flush, so it cannot start another write afterwards.
    MainQueue::Reset();
    AppLifecycle::Reset();
    engine::FlushFileWrites();  // before the folder goes
    engine::WallClock::UseRealClock();
  }
  std::filesystem::path File() const { return folder_.path() / "notifications"; }
  // What a new service on the file reads.
  std::string Stored() {
    // Constructing this service makes any live one on the same file hand over its waiting changes.
    // The result therefore proves an earlier write only if unsaved() was false before.
    NotificationServices reread(File());
    return Listed(reread);
  }

  engine::TempFolder folder_;
  engine::QuietLog quiet_;
};

TEST_F(NotificationsTest, TheListIsByFireDateAndCancelGoesByTheScheduledOne) {
  NotificationServices s(File());
  // Scheduled out of date order on purpose; the two entries with id 8 share a date and must both
  // stay.
  s.ScheduleLocalNotification(Reminder(9, 49 * kHour));
  s.ScheduleLocalNotification(Reminder(7, 1 * kHour));
  s.ScheduleLocalNotification(Reminder(8, 25 * kHour));
  s.ScheduleLocalNotification(Reminder(8, 25 * kHour, "again"));  // the system does not replace by itself
  EXPECT_EQ(Listed(s), "7@1 8@25 8@25 9@49");

  // The caller's way of replacing: cancel every one whose "id" is 8.
  for (const LocalNotification& n : s.scheduledLocalNotifications()) {
    // The loop runs over a returned copy, so cancelling inside it does not disturb the iteration.
    if (n.UserInfoInt("id") == 8) {
      EXPECT_TRUE(s.CancelLocalNotification(n));
    }
  }
  EXPECT_EQ(Listed(s), "7@1 9@49");
  LocalNotification gone = Reminder(7, kHour);
  // The id and date match the reminder still listed; only the handle differs, and that alone makes
  // the cancel fail.
  gone.handle = 12345;
  EXPECT_FALSE(s.CancelLocalNotification(gone));
  s.CancelAllLocalNotifications();
  EXPECT_EQ(Listed(s), "");
}

TEST_F(NotificationsTest, ANotificationFiresOnceItsDateHasPassedAndBadgesTheIcon) {
  NotificationServices s(File());
  s.ScheduleLocalNotification(Reminder(7, kHour));
  s.ScheduleLocalNotification(Reminder(8, 2 * kHour));
  s.ScheduleLocalNotification(Reminder(20, -1));  // already past: fires at once
  EXPECT_EQ(Listed(s), "7@1 8@2");
  EXPECT_EQ(s.applicationIconBadgeNumber(), 1);
  // Cleared so that the 1 expected at the end can only come from reminder 7 firing.
  s.SetApplicationIconBadgeNumber(0);
  engine::WallClock::AdvanceMs(kHour);  // exactly at its date
  EXPECT_EQ(Listed(s), "8@2");
  std::vector<LocalNotification> fired = s.deliveredLocalNotifications();
  // Reminder 20 was delivered while being scheduled, reminder 7 by the advance of the clock.
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0].UserInfoInt("id"), 20);
  EXPECT_EQ(fired[1].UserInfoInt("id"), 7);
  EXPECT_EQ(s.applicationIconBadgeNumber(), 1);
}

TEST_F(NotificationsTest, TheListOutlivesTheProcessWithItsUserInformation) {
  {
    // The inner block ends the service without a turn of the loop, so the list reaches the disk
    // through the destructor.
    NotificationServices s(File());
    LocalNotification n = Reminder(11, kHour, "宫殿");
    n.userInfo->emplace("name", std::string("palace"));
    n.userInfo->emplace("ratio", 0.5);
    n.userInfo->emplace("on", true);
    n.hasAction = false;
    s.ScheduleLocalNotification(n);
    // Has no user information at all, to check that this is still so after the reload.
    LocalNotification bare;
    bare.fireDateUtcMs = kNow + 2 * kHour;
    s.ScheduleLocalNotification(bare);
    LocalNotification texty = Reminder(0, 3 * kHour);
    (*texty.userInfo)["id"] = std::string("12");  // not an integer
    s.ScheduleLocalNotification(texty);
  }
  NotificationServices s(File());
  std::vector<LocalNotification> list = s.scheduledLocalNotifications();
  ASSERT_EQ(list.size(), 3u);
  const LocalNotification& n = list[0];
  EXPECT_EQ(n.fireDateUtcMs, kNow + kHour);
  EXPECT_EQ(n.alertBody, "宫殿");
  EXPECT_FALSE(n.hasAction);
  EXPECT_EQ(n.soundName, LocalNotification::kDefaultSoundName);
  ASSERT_TRUE(n.userInfo);
  EXPECT_EQ(n.userInfo->at("name"), UserInfoValue(std::string("palace")));
  EXPECT_EQ(n.userInfo->at("ratio"), UserInfoValue(0.5));
  EXPECT_EQ(n.userInfo->at("on"), UserInfoValue(true));
  EXPECT_EQ(n.UserInfoInt("id"), 11);
  EXPECT_FALSE(list[1].userInfo);
  // Asking for an integer without any user information gives nothing rather than failing.
  EXPECT_FALSE(list[1].UserInfoInt("id"));
  EXPECT_FALSE(list[2].UserInfoInt("id"));
  // Handles stay unique across the reopening.
  uint64_t handle = s.ScheduleLocalNotification(Reminder(13, kHour));
  // The first service gave out 1, 2 and 3 and stored 4 as the next handle, so the new reminder
  // gets 4.
  for (const LocalNotification& m : list) EXPECT_NE(m.handle, handle);
}

TEST_F(NotificationsTest, ADamagedListIsSetAsideAndTheServiceStartsEmpty) {
  // Each text breaks one rule of Load: an entry without its fields, a format that is a number, a
  // format that is an object, a negative next handle, a badge in floating-point form, and a badge
  // of 2^32 + 1, which would pass as 1 if it were cut to 32 bits.
  for (const char* damaged : {R"({"format":"notifications","version":1,"badge":0,"nextHandle":2,"scheduled":[{"handle":1}]})",
                              R"({"format":7,"version":1,"badge":0,"nextHandle":1,"scheduled":[]})",
                              R"({"format":{},"version":1,"badge":0,"nextHandle":1,"scheduled":[]})",
                              R"({"format":"notifications","version":1,"badge":0,"nextHandle":-1,"scheduled":[]})",
                              R"({"format":"notifications","version":1,"badge":1e3,"nextHandle":1,"scheduled":[]})",
                              R"({"format":"notifications","version":1,"badge":4294967297,"nextHandle":1,"scheduled":[]})"}) {
    SCOPED_TRACE(damaged);
    // Each round starts without the list and the ".corrupt" file of the round before.
    std::filesystem::remove_all(folder_.path());
    ASSERT_TRUE(engine::WriteFileAtomically(File(), damaged));
    NotificationServices s(File());
    EXPECT_EQ(Listed(s), "");
    // The damaged bytes are kept exactly as they were.
    EXPECT_EQ(engine::ReadWholeFile(File().string() + ".corrupt"), std::string(damaged));
    s.ScheduleLocalNotification(Reminder(7, kHour));
    // The change made just above is still waiting; opening this service makes the first one hand
    // it over.
    NotificationServices again(File());
    EXPECT_EQ(Listed(again), "7@1");
    engine::FlushFileWrites();
  }
}

TEST_F(NotificationsTest, AStoredNextHandleOfZeroHandsOutNoZero) {
  // An empty list whose next handle is 0: the handle handed out must read again.
  ASSERT_TRUE(engine::WriteFileAtomically(
      File(), R"({"format":"notifications","version":1,"badge":0,"nextHandle":0,"scheduled":[]})"));
  {
    NotificationServices s(File());
    // A handle of 0 would be written to the file and then refused by the next Load, losing the
    // list.
    EXPECT_NE(s.ScheduleLocalNotification(Reminder(7, kHour)), 0u);
  }
  NotificationServices again(File());
  EXPECT_EQ(Listed(again), "7@1");
  EXPECT_FALSE(engine::ReadWholeFile(File().string() + ".corrupt")) << "nothing set aside";
}

TEST_F(NotificationsTest, TheChangesOfOneTurnAreWrittenOnceAtTheNextTurn) {
  NotificationServices s(File());
  s.ScheduleLocalNotification(Reminder(7, kHour));
  const uint64_t replaced = s.ScheduleLocalNotification(Reminder(8, 2 * kHour));
  LocalNotification old;
  // Cancelling needs only the handle; the other fields keep their defaults.
  old.handle = replaced;
  EXPECT_TRUE(s.CancelLocalNotification(old));
  s.ScheduleLocalNotification(Reminder(8, 3 * kHour));
  s.SetApplicationIconBadgeNumber(4);
  // Nothing written yet, and one write waits for the loop.
  EXPECT_TRUE(s.unsaved());
  // Five changes were made, yet only the first one posted a write.
  EXPECT_EQ(MainQueue::pending(), 1u);
  // Reads the file directly, since Stored() would itself cause the write that must not have
  // happened yet.
  EXPECT_FALSE(engine::ReadWholeFile(File()));

  // Posted work runs whatever the time, so a clock of 0 is enough.
  MainQueue::Run(0);
  EXPECT_FALSE(s.unsaved());
  EXPECT_EQ(MainQueue::pending(), 0u);
  engine::FlushFileWrites();
  EXPECT_EQ(Stored(), "7@1 8@3");
  // Reading changes nothing, so nothing more is queued.
  EXPECT_EQ(Listed(s), "7@1 8@3");
  EXPECT_EQ(MainQueue::pending(), 0u);

  // The next turn's change queues its own write.
  s.CancelAllLocalNotifications();
  EXPECT_EQ(MainQueue::pending(), 1u);
  MainQueue::Run(0);
  engine::FlushFileWrites();
  EXPECT_EQ(Stored(), "");
  NotificationServices reread(File());
  // Cancelling the reminders leaves the badge as it was, and the badge is stored with the list.
  EXPECT_EQ(reread.applicationIconBadgeNumber(), 4);
}

TEST_F(NotificationsTest, LeavingTheFrontOrEndingWritesWhatWaitsWithoutATurn) {
  // Three ways to reach the same write without turning the loop.
  const std::pair<const char*, std::function<void()>> moments[] = {
      {"background", [] { AppLifecycle::EnterBackground(); }},
      {"terminate", [] { AppLifecycle::Terminate(); }},
      {"all services", [] { NotificationServices::SavePending(); }},
  };
  for (const auto& [name, moment] : moments) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(folder_.path());
    MainQueue::Reset();
    AppLifecycle::Reset();
    NotificationServices s(File());
    s.ScheduleLocalNotification(Reminder(7, kHour));
    s.ScheduleLocalNotification(Reminder(9, 2 * kHour));
    moment();
    // Checked before Stored(), which would otherwise write the changes itself and hide a failure.
    EXPECT_FALSE(s.unsaved());
    // The background writer is done: the list is on the disk itself.
    EXPECT_EQ(Stored(), "7@1 9@2");
    // The queued write finds nothing left to write.
    MainQueue::Run(0);
    EXPECT_EQ(Stored(), "7@1 9@2");
  }
}

TEST_F(NotificationsTest, NoChangeIsLostWhenTheQueueIsDroppedOrTheServiceGoesFirst) {
  {
    NotificationServices s(File());
    s.ScheduleLocalNotification(Reminder(7, kHour));
    MainQueue::Reset();  // a new run drops what was queued
    // Dropping the queue does not touch the service's own mark, so the change is still known to
    // wait.
    EXPECT_TRUE(s.unsaved());
    s.ScheduleLocalNotification(Reminder(8, 2 * kHour));
    EXPECT_EQ(MainQueue::pending(), 1u) << "a change after the drop queues a write again";
    MainQueue::Run(0);
    engine::FlushFileWrites();
    EXPECT_EQ(Stored(), "7@1 8@2");
    // Left waiting when the block ends: the destructor has to write it.
    s.ScheduleLocalNotification(Reminder(9, 3 * kHour));
  }
  // The service wrote its change as it went; its queued write runs harmlessly.
  EXPECT_EQ(MainQueue::pending(), 1u);
  // The closure outlived its service and finds only an expired weak pointer.
  MainQueue::Run(0);
  EXPECT_EQ(Stored(), "7@1 8@2 9@3");
}

TEST_F(NotificationsTest, AServiceOpenedOnTheFileReadsTheChangesOfAnotherNotWrittenYet) {
  NotificationServices s(File());
  s.ScheduleLocalNotification(Reminder(7, kHour));
  NotificationServices other(File());
  EXPECT_EQ(Listed(other), "7@1");
  // Opening the second service made the first hand over its change.
  EXPECT_FALSE(s.unsaved());
}

TEST(NotificationsInMemory, AListWithoutAFileQueuesNoWrite) {
  MainQueue::Reset();
  NotificationServices s;
  s.ScheduleLocalNotification(Reminder(7, kHour));
  // Without a path Save returns before it sets the mark or posts anything.
  EXPECT_FALSE(s.unsaved());
  EXPECT_EQ(MainQueue::pending(), 0u);
}

}  // namespace
}  // namespace device
