/*
 * Schedules device notifications for the daily refresh, the kitchen and the palace. Each schedule
 * method works out delays in milliseconds and passes them to setNotification, which cancels
 * pending entries with the same id and then books a new one. The id travels in the notification's
 * user info, where DeleteNotification looks for it, so scheduling an id again replaces its entry
 * instead of adding another. The refresh and kitchen schedules read mFullDay, which init assigns,
 * so init belongs before them.
 */
#include "player/notification/local_notification_manager.h"

#include <exception>

#include "config/proto_manager.h"
#include "config/tables/palace.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "core/time_util.h"
#include "define/module_define.pb.h"
#include "device/local_notifications.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "player/activity/active_data.h"
#include "player/settings/switch_mnager.h"

namespace {

constexpr int64_t kRefreshTimeOfDayMs = 79200000;  // 22:00

// Milliseconds since midnight of the client clock's local date.
int64_t MsOfDay() {
  const DateTime now = TimeUtil::getDateTimeNow();
  return now - now.Date();
}

}  // namespace

// The bus drops a handler that has gone by itself.
LocalNotificationManager::~LocalNotificationManager() = default;

void LocalNotificationManager::init() {
  // Keeps the outcome of the registration: a repeated init does not register twice, and one that
  // failed is tried again.
  if (!registered_) registered_ = Singleton<MsgManager>::Instance().AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  mFullDay = 86400000;
}

void LocalNotificationManager::unInit() {
  // The message manager is addressed only while it exists. The flag is cleared in either case, so
  // a later init can register again.
  if (registered_ && Singleton<MsgManager>::isInstance()) {
    Singleton<MsgManager>::Instance().RemoveMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  }
  registered_ = false;
}

void LocalNotificationManager::HandleMessage(int /*msgID*/, const BundlePtr& /*bundle*/) {}

void LocalNotificationManager::setNotification(int id, const std::string& title, const std::string& content,
                                               int64_t delay) {
  engine::Debug::Log("localNotificationManager send:" + std::to_string(id) + "," + title + "," + content + "," +
                     std::to_string(delay));
  DeleteNotification(id);
  device::LocalNotification n;
  // The delay becomes an absolute UTC moment here, counted from this call.
  n.fireDateUtcMs = engine::WallClock::NowUtcMs() + delay;
  n.alertBody = content;
  n.applicationIconBadgeNumber = 1;
  n.hasAction = true;
  n.soundName = device::LocalNotification::kDefaultSoundName;
  n.userInfo = device::UserInfo{{"id", int64_t{id}}};
  device::NotificationServices::Shared().ScheduleLocalNotification(std::move(n));
  engine::Debug::LogWarning(textutil::Format("Schedule Local Notification. id:{0}  title:{1}  content:{2}  delay:{3}",
                                             {std::to_string(id), title, content, std::to_string(delay)}));
}

void LocalNotificationManager::DeleteNotification(int id) {
  auto& service = device::NotificationServices::Shared();
  for (const device::LocalNotification& n : service.scheduledLocalNotifications()) {
    // The try sits inside the loop so that an entry that throws is logged and the remaining ones
    // are still examined.
    try {
      const std::optional<int64_t> nid = n.UserInfoInt("id");
      // Entries without an id are left scheduled. The loop does not stop at a match, so several
      // entries with the same id are all cancelled.
      if (!nid || *nid != id) continue;
      engine::Debug::LogWarning("cancel notification with id : " + std::to_string(id));
      service.CancelLocalNotification(n);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  }
}

void LocalNotificationManager::setRefreshNotification() {
  // With the switch off, notifications booked earlier are withdrawn too, as they would otherwise
  // still fire.
  if (!Singleton<SwitchMnager>::Instance().IsOpenRefresh22Push()) {
    DeleteNotification(NOTIFICATION_REFRESH_FIRSTDAY);
    DeleteNotification(NOTIFICATION_REFRESH_SECONDDAY);
    DeleteNotification(NOTIFICATION_REFRESH_THIRDDAY);
    return;
  }
  const std::string title = LanguageUtil::Get("Notification_RefreshTitle");
  const std::string content = LanguageUtil::Get("Notification_RefreshContent");
  // Negative once 22:00 has passed. At 23:00 the time of day is 82800000, so d is -3600000:
  // today's entry is skipped, and tomorrow's delay is -3600000 + 86400000 = 82800000, or 23 hours,
  // which lands on 22:00 again. At exactly 22:00 d is 0 and today is skipped as well.
  const int64_t d = kRefreshTimeOfDayMs - MsOfDay();
  if (d > 0) setNotification(NOTIFICATION_REFRESH_FIRSTDAY, title, content, d);
  setNotification(NOTIFICATION_REFRESH_SECONDDAY, title, content, d + mFullDay);
  setNotification(NOTIFICATION_REFRESH_THIRDDAY, title, content, d + 2 * mFullDay);
}

void LocalNotificationManager::setKitchenNotification() {
  KitchenNotificationConfig* table = ProtoManager::Instance().getProto<KitchenNotificationConfig>();
  // t is both the type looked up in the table and the offset added to each day's base id, so each
  // base needs its next two ids free.
  for (int t = 0; t < 3; ++t) {
    if (!Singleton<SwitchMnager>::Instance().IsOpenLunchPush()) {
      DeleteNotification(NOTIFICATION_KITCHEN_LUNCH_FIRSTDAY + t);
      DeleteNotification(NOTIFICATION_KITCHEN_LUNCH_SECONDDAY + t);
      DeleteNotification(NOTIFICATION_KITCHEN_LUNCH_THIRDDAY + t);
      continue;
    }
    const config::kitchen_notification_config* row = table ? table->getKitchenConfigByType(t) : nullptr;
    if (!row) continue;
    // The table gives seconds since midnight. A row of 43200 read at 09:00 gives 43200000 -
    // 32400000 = 10800000, a delay of three hours.
    const int64_t d = int64_t{row->kitchennotificationtime()} * 1000 - MsOfDay();
    const std::string& title = row->kitchennotificationtitle();
    const std::string& content = row->kitchennotificationcontent();
    if (d > 0) setNotification(NOTIFICATION_KITCHEN_LUNCH_FIRSTDAY + t, title, content, d);
    setNotification(NOTIFICATION_KITCHEN_LUNCH_SECONDDAY + t, title, content, d + mFullDay);
    setNotification(NOTIFICATION_KITCHEN_LUNCH_THIRDDAY + t, title, content, d + 2 * mFullDay);
  }
}

void LocalNotificationManager::setPalaceNotification() {
  const ActiveCell* palace = ActiveData::Instance().getActive(module_define::ACTIVE_PALACE);
  // The cell and its open data may both be null, so they are tested in this order before param is
  // read.
  if (!palace || !palace->ActiveOpenData || palace->ActiveOpenData->param().empty()) return;
  const std::string title = LanguageUtil::Get("Notification_PalaceTitle");
  const std::string content = LanguageUtil::Get("Notification_PalaceContent");
  const auto& param = palace->ActiveOpenData->param();
  LocalNotificationManager& self = Instance();
  // Starts at 1, leaving element 0 unused. The later elements are seconds from now, not times of
  // day, and those below 1 book nothing.
  for (int k = 1; k < param.size(); ++k) {
    if (param[k] >= 1) {
      // Widened before multiplying, since more than 2147483 seconds in milliseconds does not fit
      // in 32 bits.
      self.setNotification(NOTIFICATION_PALACE_HARVEST1 + k, title, content, int64_t{param[k]} * 1000);
    }
  }
}
