/*
 * Answers the game's questions about versions, configuration and the update description, passes on
 * keyboard notifications, and shows notice pages. The version and configuration answers are read
 * again on each call, so a file changed in between is seen by the next one. What cannot be read
 * comes back as a fallback text, not as an error. A notice given by address is loaded in the
 * background and then posted to the main queue, where its view is built. The records of open
 * notices are shared under one mutex, which is released before a view is taken off the window.
 */
#include "native/bridge/device_functions.h"

#include <cstdio>
#include <mutex>

#include "device/keyboard_notifications.h"
#include "device/main_queue.h"
#include "device/native_views.h"
#include "engine/debug.h"
#include "native/bridge/game_messages.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/update/resource_download.h"
#include "native/update/version_records.h"

namespace native {
namespace {

// Gives one part more than there are separators, keeping empty ones: "a,,b" gives three parts, and
// an empty text gives one empty part.
std::vector<std::string> SplitAt(const std::string& text, char at) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The game gets the height as text with six decimals, so 216 becomes "216.000000".
std::string Height(float height) {
  char text[32];
  std::snprintf(text, sizeof text, "%f", height);
  return text;
}

// The platform code comes from the game configuration and is set before ReadUpdateData, so that
// the read can see it. The caller must check *read before using the description.
UpdateData Description(bool* read) {
  GameDefine config;
  config.ReadGameConfig();
  UpdateData description;
  description.platform_code = config.platformName;
  *read = description.ReadUpdateData();
  return description;
}

}  // namespace

std::string ClientVersionForGame() {
  std::vector<std::string> parts = SplitAt(CurrentClientVersion(), '.');
  if (parts.size() > 3) parts.resize(3);
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "." : "") + parts[i];
  return out;
}

std::string LaunchVersion() {
  const std::optional<KeyValues> table = GameDefine::getGameConfigDic();
  // The application version stands in only when there is no table; a table without the key gives
  // an empty text.
  if (!table) return Roots().appVersion;
  auto it = table->find("lanchversion");
  return it == table->end() ? std::string() : it->second;
}

std::string GameDefineItem(const std::string& key) {
  const std::optional<KeyValues> table = GameDefine::getGameConfigDic();
  // A missing table and a missing key both give an empty text, so the caller cannot tell them
  // apart.
  if (!table) return {};
  auto it = table->find(key);
  return it == table->end() ? std::string() : it->second;
}

std::string ConfigItem(const std::string& key) {
  if (key != "ADID") return GameDefineItem(key);
  GameDefine define;
  // A failed read is only logged; adidStr is then judged like any other, and an empty one becomes
  // "0".
  if (!define.ReadADIDConf()) engine::Debug::Log("ReadADIDConf Error");
  return define.adidStr.empty() ? "0" : define.adidStr;
}

std::string IsShowSpecial() {
  GameDefine define;
  define.ReadGameDefine();
  UpdateData description;
  if (!description.ReadUpdateData()) return "0";
  engine::Debug::Log("check_version_name = " + description.check_version_name.value_or("(null)") +
                     " , pGameDefine.version = " + define.version);
  // An absent attribute differs from an empty one: the empty one still splits into a single empty
  // entry, which matches version 0.0.0.
  if (!description.check_version_name) return "0";
  const std::vector<std::string> app = SplitAt(define.version, '.');
  for (const std::string& entry : SplitAt(*description.check_version_name, ',')) {
    const std::vector<std::string> listed = SplitAt(entry, '.');
    bool same = true;
    for (size_t i = 0; i < 3 && same; ++i)
      same = LeadingInteger(i < listed.size() ? listed[i] : "") == LeadingInteger(i < app.size() ? app[i] : "");
    if (same) return "1";
  }
  return "0";
}

std::string UpdateInfoUrl() {
  bool read = false;
  const UpdateData description = Description(&read);
  return read ? description.updateinfourl.value_or("") : std::string();
}

std::string ServerListUrl() {
  GameDefine config;
  config.ReadGameConfig();
  return config.serverlistUrl;
}

// One shared instance, so that removal finds the observer ids that registration stored.
KeyBoardHelper& KeyBoardHelper::shareKeyBoardHelper() {
  static KeyBoardHelper helper;
  return helper;
}

void KeyBoardHelper::registerForKeyboardNotifications() {
  observers_.push_back(device::KeyboardNotifications::AddObserver([this](bool shown, float height) {
    // The height is stored on hiding as well as showing, and keeps its last value after the
    // observers are removed.
    keyBoardHight = height;
    SendToGame(kPlatformObject, shown ? "onShowKeyboard" : "onHiddenKeyboard", Height(height));
  }));
}

void KeyBoardHelper::removeKeyboardNotifications() {
  for (int id : observers_) device::KeyboardNotifications::RemoveObserver(id);
  observers_.clear();
}

namespace {

std::mutex g_views_mutex;
// The records hold weak pointers, so the window decides how long a view lives and a record may
// outlast it.
std::vector<NoticeView> g_views;

// The search goes on behind the inserted text, so a replacement that contains the searched text,
// as "<head>" below, is not replaced again. The searched text must not be empty.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

float NoticeViews::ScaleFor(float width, float height) {
  float l = width / 610;
  // Cross-multiplying compares the 3:4 proportion without a division, so 1536 x 2048 matches as
  // well as 768 x 1024. At 768 the scale is 768 / 610 * 0.8, about 1.007.
  if (width * 1024 == height * 768) l *= 0.8f;
  return l;
}

std::string NoticeViews::PageFor(const std::string& html, float width, float height) {
  if (width * 1024 != height * 768) return html;
  const std::string content = "initial-scale=1.000000, minimum-scale=1.000000, maximum-scale=1.000000, user-scalable=false";
  const std::string meta = "<meta name=\"viewport\" content=\"" + content + "\">";
  const std::string closing = "<meta name=\"viewport\" content=\" " + content + "\">";
  // Each closing tag is parked as one control character while the opening tags are handled, then
  // put back with the second viewport element in front of it.
  std::string page = ReplaceAll(html, "</head>", "\x01");
  page = ReplaceAll(page, "<head>", "<head>" + meta);
  return ReplaceAll(page, "\x01", closing + "</head>");
}

void NoticeViews::showIOSWebView(const std::string& url) {
  // The address and later the page are captured by value, because both lambdas run after the
  // function that made them has returned.
  BackgroundWork::Run([url] {
    const std::optional<std::string> page = LoadDocument(url, 60, kPageBytes);
    if (!page) {
      engine::Debug::LogWarning("LoadURL Failed " + url);
      return;
    }
    device::MainQueue::Post([html = *page, url] { showIOSWebViewHtml(html, url); });
  });
}

void NoticeViews::showIOSWebViewHtml(const std::string& html, const std::string& baseUrl) {
  const device::NativeRect screen = device::KeyWindow::Shared().screen();
  auto view = std::make_shared<MyWebView>(device::NativeRect{0, 0, screen.width, screen.height});
  NoticeView record;
  record.width = screen.width;
  record.height = screen.height;
  record.scale = ScaleFor(record.width, record.height);
  record.html = PageFor(html, record.width, record.height);
  record.baseUrl = baseUrl;
  record.view = view;
  // The raw pointer serves only for comparison. Capturing the shared pointer would make the view
  // own itself through its own callback, and it would never be freed.
  view->closed = [at = view.get()] {
    std::lock_guard<std::mutex> lock(g_views_mutex);
    std::erase_if(g_views, [at](const NoticeView& v) { return v.view.lock().get() == at; });
  };
  view->loadHTML(record.html, baseUrl);
  device::KeyWindow::Shared().view()->AddSubview(view);
  {
    std::lock_guard<std::mutex> lock(g_views_mutex);
    // The record is moved away last, since loadHTML above still reads its html.
    g_views.push_back(std::move(record));
  }
  engine::Debug::Log("webViewDidFinishLoad");
}

std::vector<NoticeView> NoticeViews::open() {
  std::lock_guard<std::mutex> lock(g_views_mutex);
  // Returns a copy, so the caller can walk it without holding the mutex.
  return g_views;
}

void NoticeViews::CloseTop() {
  std::shared_ptr<MyWebView> top;
  {
    std::lock_guard<std::mutex> lock(g_views_mutex);
    if (g_views.empty()) return;
    top = g_views.back().view.lock();
    g_views.pop_back();
  }
  // Called after the lock has ended, because the view's closed callback takes the same mutex. A
  // view that is already gone only loses its record.
  if (top) top->RemoveFromSuperview();
}

void NoticeViews::SetScreen(float width, float height) { device::KeyWindow::Shared().SetScreen(width, height); }

void NoticeViews::Reset() {
  std::vector<NoticeView> open;
  {
    std::lock_guard<std::mutex> lock(g_views_mutex);
    // Swapping empties the shared list in one step under the lock; the views are then removed
    // without it.
    open.swap(g_views);
  }
  for (const NoticeView& v : open)
    if (std::shared_ptr<MyWebView> view = v.view.lock()) view->RemoveFromSuperview();
}

}  // namespace native
