#pragma once
// The phone's local notifications: reminders the system shows at their fire
// date while the app is not in front. The app schedules, lists and cancels
// them; the system keeps the list, which outlives the app's process (a file in
// the device's storage folder, rewritten whole through a temporary file by the
// engine's background writer). The changes of one turn of the main loop are
// written together at its next turn, and at once when the app leaves the
// front or is ended (SavePending), as the phone keeps its list.
// Nothing is shown headless: once its fire date has passed (by the wall
// clock) a notification leaves the scheduled list for the delivered record,
// and its badge number goes on the app's icon.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace device {

using UserInfoValue = std::variant<int64_t, double, std::string, bool>;
using UserInfo = std::map<std::string, UserInfoValue>;

struct LocalNotification {
  static constexpr const char* kDefaultSoundName = "default";

  int64_t fireDateUtcMs = 0;  // on the wall clock
  std::string alertBody;
  std::string alertAction;
  bool hasAction = true;
  int applicationIconBadgeNumber = 0;
  std::string soundName;  // empty: silent
  std::optional<UserInfo> userInfo;
  // Given by the service when scheduled; what cancelling goes by.
  uint64_t handle = 0;

  // The integer under `key` of the user information, if there is one.
  std::optional<int64_t> UserInfoInt(const std::string& key) const;
};

class NotificationServices {
 public:
  // An empty path keeps the list in memory only. A list that cannot be read is
  // logged, set aside as "<name>.corrupt" and replaced by an empty one.
  explicit NotificationServices(std::filesystem::path file = {});
  // What is not written yet is written before the service goes.
  ~NotificationServices();
  NotificationServices(const NotificationServices&) = delete;
  NotificationServices& operator=(const NotificationServices&) = delete;

  // The service on the device's storage folder ("notifications"), opened again
  // when the folder changes.
  static NotificationServices& Shared();

  // Schedules a copy; returns its handle.
  uint64_t ScheduleLocalNotification(LocalNotification notification);
  // By fire date, then in the order scheduled.
  std::vector<LocalNotification> scheduledLocalNotifications();
  // Cancels the scheduled notification with the handle of `notification`;
  // false when it is not scheduled (any more).
  bool CancelLocalNotification(const LocalNotification& notification);
  void CancelAllLocalNotifications();

  // What fired, oldest first.
  std::vector<LocalNotification> deliveredLocalNotifications();
  void ClearDeliveredLocalNotifications() { delivered_.clear(); }
  int applicationIconBadgeNumber();
  void SetApplicationIconBadgeNumber(int n);

  const std::filesystem::path& file() const { return file_; }
  // Whether a change waits for its write.
  bool unsaved() const { return unsaved_; }
  // Gives the list to the background writer now when a change waits.
  void SaveNow();
  // SaveNow of every open service: the app leaves the front or ends.
  static void SavePending();

 private:
  void Load();
  // Marks the list changed; it is written at the next turn of the main loop.
  void Save();
  std::string Bytes() const;
  // Moves what is due by the wall clock to the delivered record.
  void FireDue();

  std::filesystem::path file_;
  std::vector<LocalNotification> scheduled_;
  std::vector<LocalNotification> delivered_;
  int badge_ = 0;
  uint64_t next_handle_ = 1;
  bool unsaved_ = false;
  // Held by the queued write; gone when it ran or the queue was dropped, so
  // that the next change queues one again.
  std::weak_ptr<void> queued_;
  // Lets a queued write find whether its service still exists.
  std::shared_ptr<NotificationServices*> self_ = std::make_shared<NotificationServices*>(this);
};

}  // namespace device
