#pragma once
// The game's reminders, scheduled with the phone's local notification
// service. Each reminder has a fixed id; scheduling an id cancels what is
// scheduled under it first, so planning again replaces. The service's list is
// the only record of what is scheduled.
#include <cstdint>
#include <memory>
#include <string>

#include "core/msg_manager.h"
#include "core/singleton.h"
#include "player/player_services.h"

class LocalNotificationManager : public Singleton<LocalNotificationManager>, public IMsgHandler {
 public:
  static constexpr int NOTIFICATION_ENERGY = 1;
  static constexpr int NOTIFICATION_ENDURANCE = 2;
  static constexpr int NOTIFICATION_ACTION = 3;
  static constexpr int NOTIFICATION_REFRESH_FIRSTDAY = 7;
  static constexpr int NOTIFICATION_REFRESH_SECONDDAY = 8;
  static constexpr int NOTIFICATION_REFRESH_THIRDDAY = 9;
  static constexpr int NOTIFICATION_PALACE_HARVEST1 = 10;
  static constexpr int NOTIFICATION_PALACE_HARVEST2 = 11;
  static constexpr int NOTIFICATION_PALACE_HARVEST3 = 12;
  static constexpr int NOTIFICATION_PALACE_HARVEST4 = 13;
  static constexpr int NOTIFICATION_PALACE_HARVEST5 = 14;
  static constexpr int NOTIFICATION_KITCHEN_LUNCH_FIRSTDAY = 20;
  static constexpr int NOTIFICATION_KITCHEN_SUPPER_FIRSTDAY = 21;
  static constexpr int NOTIFICATION_KITCHEN_NIGHT_FIRSTDAY = 22;
  static constexpr int NOTIFICATION_KITCHEN_LUNCH_SECONDDAY = 30;
  static constexpr int NOTIFICATION_KITCHEN_SUPPER_SECONDDAY = 31;
  static constexpr int NOTIFICATION_KITCHEN_NIGHT_SECONDDAY = 32;
  static constexpr int NOTIFICATION_KITCHEN_LUNCH_THIRDDAY = 40;
  static constexpr int NOTIFICATION_KITCHEN_SUPPER_THIRDDAY = 41;
  static constexpr int NOTIFICATION_KITCHEN_NIGHT_THIRDDAY = 42;
  static constexpr int64_t notify_interval = 1200000;

  ~LocalNotificationManager() override;

  void init();
  void unInit();
  void HandleMessage(int msgID, const BundlePtr& bundle) override;

  // Schedules one reminder `delay` ms from now, replacing any with the same id.
  void setNotification(int id, const std::string& title, const std::string& content, int64_t delay);
  // Cancels every scheduled reminder whose user information "id" is `id`.
  static void DeleteNotification(int id);

  void setRefreshNotification();
  void setKitchenNotification();
  static void setPalaceNotification();

  void setRoleBaseNotification() {}
  void _setRoleBaseNotification(int64_t /*interval*/) {}
  static int64_t abs(int64_t num) { return num < 0 ? -num : num; }

  int64_t mFullDay = 0;

 private:
  bool registered_ = false;
};

// What the player state calls when its settings or activities change.
class LocalNotificationPlanner final : public LocalNotifications {
 public:
  void setRefreshNotification() override { LocalNotificationManager::Instance().setRefreshNotification(); }
  void setKitchenNotification() override { LocalNotificationManager::Instance().setKitchenNotification(); }
  void setPalaceNotification() override { LocalNotificationManager::setPalaceNotification(); }
};
