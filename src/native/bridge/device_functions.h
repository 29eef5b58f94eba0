#pragma once
// What the native functions for the game answer about the device, the
// versions and the update description, and the notice web view and keyboard
// observer they drive. The C functions (native_functions.cpp) are thin
// wrappers over these.
#include <memory>
#include <string>
#include <vector>

#include "native/bridge/notice_view.h"

namespace native {

std::string ClientVersionForGame();  // at most three parts
std::string LaunchVersion();
std::string ConfigItem(const std::string& key);  // "ADID" from qv_adid.cfg ("0" when none)
std::string GameDefineItem(const std::string& key);
std::string IsShowSpecial();  // "1" when the application version is listed in check_version_name
std::string UpdateInfoUrl();
std::string ServerListUrl();

// The keyboard observer: did-show and did-hide go to "PlatFormInterface" with the height.
class KeyBoardHelper {
 public:
  static KeyBoardHelper& shareKeyBoardHelper();
  void registerForKeyboardNotifications();
  void removeKeyboardNotifications();
  float keyBoardHight = 0;

 private:
  std::vector<int> observers_;
};

// The notice web views on the key window, newest last.
struct NoticeView {
  std::string html;     // as the web view loads it
  std::string baseUrl;
  float width = 0, height = 0;
  float scale = 0;      // l of the layout
  std::weak_ptr<MyWebView> view;  // on the key window until its close button is tapped
};
class NoticeViews {
 public:
  // Loads the address off the main thread; the notice is shown on the main
  // run loop when the page arrives, nothing when it does not.
  static void showIOSWebView(const std::string& url);
  static void showIOSWebViewHtml(const std::string& html, const std::string& baseUrl);
  static std::vector<NoticeView> open();
  static void CloseTop();  // the close button
  static void SetScreen(float width, float height);
  static void Reset();
  // The page as loaded on a w x h view: the viewport element goes into the head on a 768 x 1024 view.
  static std::string PageFor(const std::string& html, float width, float height);
  static float ScaleFor(float width, float height);
};

}  // namespace native
