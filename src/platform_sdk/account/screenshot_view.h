#pragma once
// The picture of a new guest account (`ScreenShotView`): a fixed 320 x 480
// card with the logo, the account and its password under their captions and
// a note that the picture helps recover the account. The photo album is
// shared with every other app, so the card is saved there only when the
// player says yes to a question that warns of it; it is then shown for two
// seconds over the game, saved, and the player told whether it worked.
#include <memory>
#include <string>

#include "device/native_views.h"

namespace platform_sdk {

// The preview of the picture on screen: its size and turn (radians).
struct ScreenShotPreview {
  device::NativeRect frame;
  double rotation = 0;
};
// By device kind, the SDK's orientation (1 to 4), the OS version and the screen's bounds as reported.
ScreenShotPreview PreviewFor(bool phone, int orientation, float systemVersion, float width, float height);

inline constexpr const char* kSaveCardQuestion =
    "是否将游客账号和密码的截图保存到系统相册？相册中的图片其他应用也能读取，保存后请妥善保管，切勿分享给他人。";

class ScreenShotView : public device::View {
 public:
  explicit ScreenShotView(device::NativeRect ignored);
  // Asks the player first; only "保存" renders and saves the card.
  void askToSave();
  void screenShot();
  void screenShotShow(const std::string& image);
  void imageDidFinishSaving(bool failed);
  // The rendered card: what the picture shows, line by line.
  std::string Render() const;

  std::shared_ptr<device::TextField> accountTextField, passwordTextField;
};

}  // namespace platform_sdk
