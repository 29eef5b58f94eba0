/*
 * Keeps notifications ordered by date and mirrors them as one JSON document on disk. No timer runs
 * here: the calls that read or change the scheduled list or the badge first run FireDue, which
 * moves entries whose date has passed from scheduled_ to delivered_. Changes go through Save,
 * which posts a write to the main queue; SaveNow then turns the whole state into text with Bytes
 * and hands it to the background writer. Load reads that text back at construction, whole or not
 * at all. OpenServices links the live instances, so that waiting changes can be pushed out from
 * outside. The delivered record is not part of the file.
 */
#include "device/local_notifications.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "device/device_storage.h"
#include "device/main_queue.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/time.h"

namespace device {
namespace {

using nlohmann::json;

constexpr const char* kNotificationsFormat = "notifications";
constexpr int kNotificationsVersion = 1;

// Each kind of value keeps its own JSON kind: a double 2.0 is dumped as 2.0, not 2, so it comes
// back as a double and UserInfoInt still finds no integer.
json ToJson(const UserInfoValue& v) {
  return std::visit([](const auto& x) { return json(x); }, v);
}

// Null, arrays and objects give nullopt, on which the caller rejects the notification and with it
// the whole list.
std::optional<UserInfoValue> FromJson(const json& v) {
  if (v.is_boolean()) return UserInfoValue(v.get<bool>());
  if (v.is_number_integer()) return UserInfoValue(v.get<int64_t>());
  if (v.is_number_float()) return UserInfoValue(v.get<double>());
  if (v.is_string()) return UserInfoValue(v.get<std::string>());
  return std::nullopt;
}

json ToJson(const LocalNotification& n) {
  json j = {{"handle", n.handle},
            {"fireDateUtcMs", n.fireDateUtcMs},
            {"alertBody", n.alertBody},
            {"alertAction", n.alertAction},
            {"hasAction", n.hasAction},
            {"badge", n.applicationIconBadgeNumber},
            {"soundName", n.soundName}};
  // No information is stored as null and an empty map as {}, so the two stay distinct after a
  // reload.
  if (n.userInfo) {
    json info = json::object();
    for (const auto& [key, value] : *n.userInfo) info[key] = ToJson(value);
    j["userInfo"] = std::move(info);
  } else {
    j["userInfo"] = nullptr;
  }
  return j;
}

// False when the key is missing or its value is not of the kind, or not in the range, of T.
template <typename T>
bool Read(const json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
  } else if constexpr (std::is_unsigned_v<T>) {
    // The parser marks only non-negative integers as unsigned, so a stored -1 is refused here
    // instead of wrapping to a huge handle.
    if (!it->is_number_unsigned() || it->get<uint64_t>() > std::numeric_limits<T>::max()) return false;
  } else {
    // A number written as 1e3 is parsed as floating point and refused, even though its value is
    // whole.
    if (!it->is_number_integer()) return false;
    // Non-negative numbers are held as uint64_t and negative ones as int64_t, so each is compared
    // in its own type. Without the range test 4294967297 would be cut to 1 in a 32-bit int.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())
                                 : it->get<int64_t>() < std::numeric_limits<T>::min() ||
                                       it->get<int64_t>() > std::numeric_limits<T>::max()) {
      return false;
    }
  }
  out = it->get<T>();
  return true;
}

// Fills `problem` exactly when it returns nullopt; Load tells success from failure by that text.
// Handle 0 counts as damage because it means "none".
std::optional<LocalNotification> FromJson(const json& j, std::string& problem) {
  LocalNotification n;
  if (!j.is_object() || !Read(j, "handle", n.handle) || !Read(j, "fireDateUtcMs", n.fireDateUtcMs) ||
      !Read(j, "alertBody", n.alertBody) || !Read(j, "alertAction", n.alertAction) ||
      !Read(j, "hasAction", n.hasAction) || !Read(j, "badge", n.applicationIconBadgeNumber) ||
      !Read(j, "soundName", n.soundName) || n.handle == 0) {
    problem = "has a damaged notification";
    return std::nullopt;
  }
  // A missing key is taken like null: no information.
  auto info = j.find("userInfo");
  if (info != j.end() && info->is_object()) {
    UserInfo u;
    for (auto it = info->begin(); it != info->end(); ++it) {
      std::optional<UserInfoValue> v = FromJson(it.value());
      if (!v) {
        problem = "has a notification with a damaged user information";
        return std::nullopt;
      }
      u.emplace(it.key(), std::move(*v));
    }
    n.userInfo = std::move(u);
  } else if (info != j.end() && !info->is_null()) {
    problem = "has a notification with a damaged user information";
    return std::nullopt;
  }
  return n;
}

// The services open now, for SavePending. Never destroyed: a service kept in a
// static may go after every other static at the process's end.
std::vector<NotificationServices*>& OpenServices() {
  static auto* open = new std::vector<NotificationServices*>();
  return *open;
}

// Handles grow with each scheduling, so for equal dates the lower handle is the one scheduled
// first. The list has to stay in this order for the binary search in ScheduleLocalNotification.
bool Earlier(const LocalNotification& a, const LocalNotification& b) {
  return a.fireDateUtcMs != b.fireDateUtcMs ? a.fireDateUtcMs < b.fireDateUtcMs : a.handle < b.handle;
}

}  // namespace

std::optional<int64_t> LocalNotification::UserInfoInt(const std::string& key) const {
  if (!userInfo) return std::nullopt;
  auto it = userInfo->find(key);
  if (it == userInfo->end()) return std::nullopt;
  if (const int64_t* v = std::get_if<int64_t>(&it->second)) return *v;
  return std::nullopt;
}

NotificationServices::NotificationServices(std::filesystem::path file) : file_(std::move(file)) {
  // Another service's changes to this file not written yet are read too.
  if (!file_.empty())
    for (NotificationServices* service : OpenServices())
      if (service->file_ == file_) service->SaveNow();
  Load();
  OpenServices().push_back(this);
}

NotificationServices::~NotificationServices() {
  // Leaves the list first, so that SavePending cannot reach a service that is gone.
  std::vector<NotificationServices*>& open = OpenServices();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  // Written here and now: at the process's end the background writer may be gone already.
  if (unsaved_ && !file_.empty()) engine::WriteFileAtomically(file_, Bytes());
}

void NotificationServices::SavePending() {
  for (NotificationServices* service : OpenServices()) service->SaveNow();
}

NotificationServices& NotificationServices::Shared() {
  return DeviceStorage::Shared<NotificationServices>("notifications");
}

// Everything is read into locals and reaches the members only when no problem was found. One bad
// entry therefore leaves the empty list, badge 0 and next handle 1 of a new service.
void NotificationServices::Load() {
  if (file_.empty()) return;
  // A list written a moment ago may still be on its way to the disk: the read gives it.
  std::optional<std::string> bytes = engine::ReadWholeFile(file_);
  std::error_code ec;
  // No file at all is an ordinary first start, not damage.
  if (!bytes && !std::filesystem::exists(file_, ec)) return;
  std::string problem;
  std::vector<LocalNotification> read;
  int badge = 0;
  uint64_t next = 1;
  if (!bytes) {
    problem = "cannot be read";
  } else {
    // With `false` a syntax error gives a discarded value instead of an exception; is_object()
    // below then refuses it.
    json doc = json::parse(*bytes, nullptr, false);
    std::string format;
    if (!doc.is_object() || !Read(doc, "format", format) || format != kNotificationsFormat || !doc.contains("version") ||
        !doc["version"].is_number_integer() || doc["version"].get<int>() != kNotificationsVersion ||
        !Read(doc, "badge", badge) || !Read(doc, "nextHandle", next) || !doc.contains("scheduled") ||
        !doc["scheduled"].is_array()) {
      problem = "is not a notification list";
    } else {
      for (const json& j : doc["scheduled"]) {
        std::optional<LocalNotification> n = FromJson(j, problem);
        if (!n) break;
        // Keeps the next handle above every stored one: a nextHandle of 2 beside a stored handle 5
        // becomes 6.
        next = std::max(next, n->handle + 1);
        read.push_back(std::move(*n));
      }
      // Handle 0 means none: a list may not hand it out.
      next = std::max<uint64_t>(next, 1);
    }
  }
  if (problem.empty()) {
    scheduled_ = std::move(read);
    // The order in the file is not relied on.
    std::stable_sort(scheduled_.begin(), scheduled_.end(), Earlier);
    badge_ = badge;
    next_handle_ = next;
    return;
  }
  DeviceStorage::SetDamagedAside(file_, "notification list", problem);
}

void NotificationServices::Save() {
  if (file_.empty()) return;
  unsaved_ = true;
  // The posted closure holds the token, so while it exists further changes in the turn post no
  // second write. When the queue is dropped the token dies with it, and the next change posts
  // again.
  if (!queued_.expired()) return;
  auto token = std::make_shared<int>(0);
  queued_ = token;
  // The closure holds the service only weakly: if the service is destroyed before the turn, lock()
  // gives null and nothing is touched.
  MainQueue::Post([token, self = std::weak_ptr<NotificationServices*>(self_)] {
    (void)token;
    if (std::shared_ptr<NotificationServices*> service = self.lock()) (*service)->SaveNow();
  });
}

void NotificationServices::SaveNow() {
  // A second call without a change in between does nothing, for instance the queued write after
  // SavePending.
  if (!unsaved_ || file_.empty()) return;
  unsaved_ = false;
  // Off the frame; a failed write is logged, and the next change writes the whole list again.
  engine::WriteFileAtomicallyInBackground(file_, Bytes());
}

std::string NotificationServices::Bytes() const {
  json list = json::array();
  for (const LocalNotification& n : scheduled_) list.push_back(ToJson(n));
  json doc = {{"format", kNotificationsFormat},
              {"version", kNotificationsVersion},
              {"badge", badge_},
              {"nextHandle", next_handle_},
              {"scheduled", std::move(list)}};
  // Texts that are not UTF-8 are written with replacement characters rather than lost.
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

void NotificationServices::FireDue() {
  const int64_t now = engine::WallClock::NowUtcMs();
  // The stable partition keeps both parts in date order, so delivered_ grows oldest first and
  // scheduled_ needs no new sort. A notification fires at its exact date, not only after it.
  auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                   [now](const LocalNotification& n) { return n.fireDateUtcMs <= now; });
  // Nothing due means no Save, so plain reads queue no write.
  if (due == scheduled_.begin()) return;
  for (auto it = scheduled_.begin(); it != due; ++it) {
    // A number of 0 leaves the icon alone. If several are due, the last one with a positive number
    // wins: 3 followed by 0 leaves 3.
    if (it->applicationIconBadgeNumber > 0) badge_ = it->applicationIconBadgeNumber;
    delivered_.push_back(std::move(*it));
  }
  scheduled_.erase(scheduled_.begin(), due);
  Save();
}

uint64_t NotificationServices::ScheduleLocalNotification(LocalNotification notification) {
  // Older due entries go first, so that they are delivered before this one if its date is past
  // too.
  FireDue();
  // Replaces whatever handle the caller passed in. It must be set before the search, since Earlier
  // compares handles.
  notification.handle = next_handle_++;
  uint64_t handle = notification.handle;
  auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), notification, Earlier);
  scheduled_.insert(at, std::move(notification));
  // A fire date already past fires at once, as the system does.
  FireDue();
  Save();
  return handle;
}

std::vector<LocalNotification> NotificationServices::scheduledLocalNotifications() {
  FireDue();
  return scheduled_;
}

bool NotificationServices::CancelLocalNotification(const LocalNotification& notification) {
  FireDue();
  // Only the handle counts, not the content. An entry that FireDue has just delivered is no longer
  // found.
  auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                         [&](const LocalNotification& n) { return n.handle == notification.handle; });
  if (it == scheduled_.end()) return false;
  scheduled_.erase(it);
  Save();
  return true;
}

void NotificationServices::CancelAllLocalNotifications() {
  FireDue();
  if (scheduled_.empty()) return;
  scheduled_.clear();
  Save();
}

std::vector<LocalNotification> NotificationServices::deliveredLocalNotifications() {
  FireDue();
  return delivered_;
}

int NotificationServices::applicationIconBadgeNumber() {
  FireDue();
  return badge_;
}

void NotificationServices::SetApplicationIconBadgeNumber(int n) {
  FireDue();
  // The app clears the badge at every start: the same number is nothing to write.
  if (badge_ == std::max(0, n)) return;
  // Negative numbers count as 0.
  badge_ = std::max(0, n);
  Save();
}

}  // namespace device
