#pragma once
// Sharing to the messenger, and the screenshots and thumbnails that image
// shares use. The game's C functions reach WXShareHelper, which calls the
// wrapper of the messenger's open SDK (QVWXSDK); results go back to
// "PlatFormInterface". A messenger answer goes to the share that is waiting
// for it, and to no other.
#include <functional>
#include <optional>
#include <string>

#include "device/messenger.h"

namespace native {

struct ShareSettings {
  std::string appId = "wx-demo-app";
  std::string linkTitle = "宫廷";
  std::string linkDescription = "一起入宫";
  std::string linkUrl = "https://palace.example/";
};

class QVWXSDK {
 public:
  using Done = std::function<void(const std::string& text)>;
  enum class Kind { None, Text, Image, Link };

  static QVWXSDK& defaultSDK();
  void SetSettings(ShareSettings settings) { settings_ = std::move(settings); }
  const ShareSettings& settings() const { return settings_; }

  void VUVEVInitWXWithAppID(const std::string& appId, Done done);
  void VUVEVShareTextWithType(const std::string& sendType, const std::string& text, Done done);
  void VUVEVShareLinkWithType(const std::string& sendType, const std::string& title, const std::string& description,
                              const std::string& thumbBase64, const std::string& url, Done done);
  void VUVEVShareImageWithType(const std::string& sendType, const std::string& imageType,
                               const std::string& imageBase64, const std::string& imageUrl,
                               const std::string& thumbBase64, Done done);
  // The messenger's answer: a send's result goes to the waiting share
  // ("success" for 0, "fail" for -1 to -5, "" for any other code); an
  // authorisation's or an added card's is shown in an alert.
  void onResp(const device::MessengerResponse& resp);
  void onResp(int errorCode);
  // The messenger's requests, each shown in an alert.
  void onReq(const device::MessengerAppRequest& req);
  static std::string ResultText(int errorCode);
  Kind pending() const { return pending_kind_; }
  void Reset();

 private:
  void Send(Kind kind, Done done, const std::function<void()>& send);
  ShareSettings settings_;
  Kind pending_kind_ = Kind::None;
  Done pending_;
  bool handler_installed_ = false;
};

namespace WXShareHelper {
void WXInit(const std::string& objName);
void WXShareMessage(const std::string& sendType, const std::string& content);
// Waits for a small copy still being made on the engine's worker, so the thumbnail it sends is the new one.
void WXShareImage(const std::string& sendType, const std::string& imagePath);
void WXShareLink(const std::string& type);
// The screen as the game's cameras draw it to "Data/ScreenShot/shotImg.jpg",
// its small copy to "shotImg1.jpg": read now, encoded and written on the
// engine's worker, and told to the game once the file is in place.
void saveCurrentImage();
std::string getDocumentPath(const std::string& fileName);
// "ThumbImg.jpg" beside the image, made and written on the engine's worker.
void saveThumbImage(const std::string& imagePath);
}  // namespace WXShareHelper

}  // namespace native
