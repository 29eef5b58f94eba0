/*
 * Checks what the reminder plans leave in the phone's notification list, and how far ahead each
 * entry lies. Every test pins the wall clock and the game clock to one moment, has the manager
 * plan, and reads the service's list back as delays from that moment. The service, the manager,
 * the switches and the activity data are shared objects that outlive a test, so the fixture
 * empties or drops them around each one.
 */
#include "player/notification/local_notification_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "config/config_test_support.h"
#include "core/date_time.h"
#include "core/time_util.h"
#include "define/module_define.pb.h"
#include "device/local_notifications.h"
#include "engine/time.h"
#include "player/activity/active_data.h"
#include "player/settings/switch_mnager.h"

namespace {

constexpr int64_t kHour = 3600000;

class LocalNotificationTest : public WrapperTest {
 protected:
  void SetUp() override {
    // With an offset of zero, the hour given to At is also the local hour that the plans compare
    // with.
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    device::NotificationServices::Shared().CancelAllLocalNotifications();
    // Times are seconds after midnight: 43200 is 12:00 and 79200 is 22:00. Type 1 is left out on
    // purpose for the kitchen test, which expects no supper reminder.
    AddRows(ConfigFile::kitchen_notification_config, R"(
      row { KitchenNotificationType: 0 KitchenNotificationTime: 43200 KitchenNotificationTitle: "Lunch" KitchenNotificationContent: "Lunch is ready" }
      row { KitchenNotificationType: 2 KitchenNotificationTime: 79200 KitchenNotificationTitle: "Night" KitchenNotificationContent: "A late bite" }
    )");
    Open({"KitchenNotificationConfig"});
    LocalNotificationManager::Instance().init();
  }
  void TearDown() override {
    device::NotificationServices::Shared().CancelAllLocalNotifications();
    LocalNotificationManager::clearInstance();
    SwitchMnager::clearInstance();
    ActiveData::clearInstance();
    TimeUtil::Reset();
    engine::WallClock::UseRealClock();
  }
  // Both clocks at `hour`:00 of one day (UTC is local here).
  void At(int hour) {
    now_ = DateTime::FromParts(2026, 3, 10, hour).UnixMs();
    engine::WallClock::SetFixedUtcMs(now_);
    TimeUtil::init(now_);
  }
  // Id -> delays (ms from now) of what is scheduled.
  std::map<int64_t, std::vector<int64_t>> Scheduled() const {
    // A list for each id, so that a reminder scheduled twice shows up as two delays instead of one
    // overwriting the other.
    std::map<int64_t, std::vector<int64_t>> out;
    for (const auto& n : device::NotificationServices::Shared().scheduledLocalNotifications()) {
      out[n.UserInfoInt("id").value_or(-1)].push_back(n.fireDateUtcMs - now_);
    }
    return out;
  }
  void Palace(std::vector<int32_t> param) {
    module_core::PBActiveOpen open;
    open.set_active_id(module_define::ACTIVE_PALACE);
    for (int32_t p : param) open.add_param(p);
    // The cell must exist before its open data can be filled in, so the activity is registered
    // first.
    ActiveData::Instance().setActiveModuleData<int>(module_define::ACTIVE_PALACE, nullptr);
    ActiveCell* cell = ActiveData::Instance().getActive(module_define::ACTIVE_PALACE);
    ASSERT_TRUE(cell);
    cell->ActiveOpenData = open;
  }

  int64_t now_ = 0;
};

TEST_F(LocalNotificationTest, RefreshIsPlannedForTodayOnlyBefore22) {
  struct Row {
    int hour;
    std::map<int64_t, std::vector<int64_t>> expected;
  };
  // At 21:00 today's 22:00 is 1 hour away and the next two are 25 and 49. At 23:00 it has passed,
  // so id 7 is missing and id 8 comes first, 23 hours ahead.
  const std::vector<Row> rows = {
      {21, {{7, {1 * kHour}}, {8, {25 * kHour}}, {9, {49 * kHour}}}},
      {23, {{8, {23 * kHour}}, {9, {47 * kHour}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hour);
    device::NotificationServices::Shared().CancelAllLocalNotifications();
    At(row.hour);
    LocalNotificationManager::Instance().setRefreshNotification();
    EXPECT_EQ(Scheduled(), row.expected);
  }
}

TEST_F(LocalNotificationTest, PlanningAgainReplacesAndTheSwitchCancels) {
  At(21);
  auto& m = LocalNotificationManager::Instance();
  m.setRefreshNotification();
  // Both plans aim at the same 22:00, so an entry left over from the first would appear as a
  // second 2 hour delay under id 7.
  At(20);
  m.setRefreshNotification();
  EXPECT_EQ(Scheduled(), (std::map<int64_t, std::vector<int64_t>>{
                             {7, {2 * kHour}}, {8, {26 * kHour}}, {9, {50 * kHour}}}));
  m.setNotification(5, "t", "first", 1000);
  m.setNotification(5, "t", "second", 2000);
  int fives = 0;
  for (const auto& n : device::NotificationServices::Shared().scheduledLocalNotifications()) {
    if (n.UserInfoInt("id") == 5) {
      ++fives;
      EXPECT_EQ(n.alertBody, "second");
      EXPECT_EQ(n.applicationIconBadgeNumber, 1);
      EXPECT_EQ(n.soundName, device::LocalNotification::kDefaultSoundName);
    }
  }
  EXPECT_EQ(fives, 1);
  // Turning the refresh switch off asks for the plan again, which cancels.
  SwitchMnager::Instance().setSwichData(SwitchType::Refresh22, false);
  m.setRefreshNotification();
  // Id 5 survives, since the refresh plan cancels just its own ids.
  EXPECT_EQ(Scheduled(), (std::map<int64_t, std::vector<int64_t>>{{5, {2000}}}));
}

TEST_F(LocalNotificationTest, KitchenFollowsTheMealSwitchAndItsRows) {
  At(13);
  auto& m = LocalNotificationManager::Instance();
  // Neither stale id may outlast a plan made with the switch off, not even 41, a supper id that
  // has no row.
  m.setNotification(20, "t", "stale", 5000);
  m.setNotification(41, "t", "stale", 5000);
  m.setKitchenNotification();  // the meal switch is off by default
  EXPECT_TRUE(Scheduled().empty());

  SwitchMnager::Instance().setSwichData(SwitchType::Lunch, true);
  m.setKitchenNotification();
  // Lunch (12:00) has passed today; supper has no row; night is at 22:00.
  EXPECT_EQ(Scheduled(), (std::map<int64_t, std::vector<int64_t>>{{30, {23 * kHour}},
                                                                   {40, {47 * kHour}},
                                                                   {22, {9 * kHour}},
                                                                   {32, {33 * kHour}},
                                                                   {42, {57 * kHour}}}));
}

TEST_F(LocalNotificationTest, PalaceHarvestsFromTheActivityParameters) {
  At(10);
  auto& m = LocalNotificationManager::Instance();
  LocalNotificationManager::setPalaceNotification();  // no activity: nothing
  EXPECT_TRUE(Scheduled().empty());
  Palace({});
  LocalNotificationManager::setPalaceNotification();
  EXPECT_TRUE(Scheduled().empty());

  m.setNotification(12, "t", "earlier", 5000);
  // The first parameter, 99, schedules nothing. The next ones are seconds for ids 11, 12 and 13:
  // 3600 gives 1 hour, 7200 gives 2, and the 0 leaves the earlier reminder under id 12 as it was.
  Palace({99, 3600, 0, 7200});
  LocalNotificationManager::setPalaceNotification();
  EXPECT_EQ(Scheduled(), (std::map<int64_t, std::vector<int64_t>>{
                             {11, {1 * kHour}}, {12, {5000}}, {13, {2 * kHour}}}));
}

TEST_F(LocalNotificationTest, CancellingSkipsRemindersWithoutAnIntegerId) {
  At(10);
  auto& service = device::NotificationServices::Shared();
  device::LocalNotification none;
  none.fireDateUtcMs = now_ + kHour;
  device::LocalNotification text;
  text.fireDateUtcMs = now_ + kHour;
  // The text "7" is not the integer 7, so cancelling id 7 must pass over this reminder as well as
  // the one without user information.
  text.userInfo = device::UserInfo{{"id", std::string("7")}};
  service.ScheduleLocalNotification(none);
  service.ScheduleLocalNotification(text);
  LocalNotificationManager::Instance().setNotification(7, "t", "c", 1000);
  LocalNotificationManager::DeleteNotification(7);
  EXPECT_EQ(service.scheduledLocalNotifications().size(), 2u);
}

}  // namespace
