#include "platform_sdk/account/sdk_support.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/textutil/json_text.h"
#include "engine/debug.h"

namespace platform_sdk {

SdkSettings& Settings() {
  static SdkSettings settings;
  return settings;
}

Switches& SdkSwitches() {
  static Switches switches;
  return switches;
}

void SdkLog(const std::string& line) { engine::Debug::Log("sdk: " + line); }
void SdkWarn(const std::string& line) { engine::Debug::LogWarning("sdk: " + line); }

// Texts from outside may be cut inside a character; those bytes are written as U+FFFD.
std::string PrettyJson(const nlohmann::json& object) {
  return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonText(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool IsValidUtf8(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Lead bytes C2-F4 only: C0/C1 would be overlong, F5 and above past U+10FFFF.
    const size_t len = c >= 0xC2 && c <= 0xDF ? 2 : (c >> 4) == 0xE ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > bytes.size()) return false;
    uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(bytes[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    const uint32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::string ValidUtf8(const std::string& bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  return nlohmann::json::parse(JsonText(nlohmann::json(bytes))).get<std::string>();
}

namespace {

std::tm LocalTm(int64_t unixMs) {
  const std::time_t secs = static_cast<std::time_t>(unixMs / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return tm;
}

}  // namespace

std::string LocalTime17(int64_t unixMs) {
  const std::tm tm = LocalTm(unixMs);
  char text[96];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(((unixMs % 1000) + 1000) % 1000));
  return text;
}

std::string LocalTime14(int64_t unixMs) { return LocalTime17(unixMs).substr(0, 14); }

std::string LocalTimeDashed(int64_t unixMs) {
  const std::tm tm = LocalTm(unixMs);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string SortedFormBody(FormFields fields) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::stable_sort(fields.begin(), fields.end(),
                   [&lower](const auto& a, const auto& b) { return lower(a.first) < lower(b.first); });
  std::string body;
  for (const auto& [key, value] : fields) {
    if (!body.empty()) body += "&";
    body += UrlEscape(key) + "=" + UrlEscape(value);
  }
  return body;
}

std::pair<std::optional<std::string>, std::string> NetworkFailureAlert(int code) {
  switch (code) {
    case kUrlNotConnected:
      return {std::nullopt, "网络链接失败！"};
    case kUrlConnectionLost:
    case kUrlCannotConnect:
    case kUrlCannotFindHost:
      return {std::nullopt, "无法连接主机，请稍后重试"};
    case kUrlTimedOut:
    case kUrlUnknown:
    case kUrlCancelled:
      return {std::string("请求超时"), "请求超时，请重试"};
    default:
      return {std::string("未知错误"), "未知错误"};
  }
}

int64_t IntOf(const nlohmann::json& object, const std::string& key) {
  if (!object.is_object()) return 0;
  auto it = object.find(key);
  if (it == object.end()) return 0;
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    SdkWarn("the reply's " + key + " is past the 64-bit range; it reads as 0");
    return 0;
  }
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number()) {
    const double d = it->get<double>();
    // 2^63 itself does not fit; below -2^63 neither.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
      SdkWarn("the reply's " + key + " is past the 64-bit range; it reads as 0");
      return 0;
    }
    return static_cast<int64_t>(d);
  }
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_string()) {
    const std::string s = it->get<std::string>();
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    return end == s.c_str() ? 0 : v;
  }
  return 0;
}

std::optional<std::string> TextOf(const nlohmann::json& object, const std::string& key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (auto text = textutil::JsonScalarText(*it)) return text;
  if (auto flag = textutil::JsonFlagText(*it)) return flag;
  return it->dump();
}

}  // namespace platform_sdk

namespace platform_sdk {
namespace {

struct NotificationObserver {
  int id;
  std::string name;
  SdkNotifications::Observer observer;
};
std::vector<NotificationObserver>& Observers() {
  static std::vector<NotificationObserver> observers;
  return observers;
}
int& NextObserverId() {
  static int id = 0;
  return id;
}

}  // namespace

int SdkNotifications::Observe(const std::string& name, Observer observer) {
  Observers().push_back({++NextObserverId(), name, std::move(observer)});
  return NextObserverId();
}

void SdkNotifications::Remove(int id) {
  auto& list = Observers();
  list.erase(std::remove_if(list.begin(), list.end(), [id](const NotificationObserver& o) { return o.id == id; }),
             list.end());
}

void SdkNotifications::Post(const std::string& name, const nlohmann::json& userInfo) {
  std::vector<NotificationObserver> copy = Observers();
  for (const NotificationObserver& o : copy)
    if (o.name == name && o.observer) o.observer(userInfo);
}

void SdkNotifications::Reset() { Observers().clear(); }

}  // namespace platform_sdk
