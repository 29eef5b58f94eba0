/*
 * Draws a card holding a newly registered account and its password, and offers to save it to the
 * photo album. askToSave leads to screenShot, which renders the card to text and passes it to
 * screenShotShow; that puts a copy of the card on the key window for two seconds, saves the
 * rendered text and reports the outcome through the login manager. The caller fills the two text
 * fields before asking, since both the rendering and the copy read them.
 */
#include "platform_sdk/account/screenshot_view.h"

#include <numbers>

#include "device/device_identity.h"
#include "device/main_queue.h"
#include "device/photo_services.h"
#include "device/system_alerts.h"
#include "platform_sdk/account/account_form.h"
#include "platform_sdk/account/login_manager.h"

namespace platform_sdk {
namespace {

constexpr float kW = 320, kH = 480;

std::shared_ptr<device::Label> Caption(device::NativeRect frame, const std::string& text, float size) {
  auto l = std::make_shared<device::Label>(frame, text);
  l->color = "black";
  l->fontSize = size;
  return l;
}

// The field's frame goes behind it on the card, so that its text is drawn over the frame.
std::shared_ptr<device::TextField> CardField(device::View& card, device::NativeRect frame, const std::string& name) {
  card.AddSubview(std::make_shared<device::ImageView>(frame, "capture_btn_Bg.png"));
  auto f = std::make_shared<device::TextField>(frame);
  f->name = name;
  card.AddSubview(f);
  return f;
}

}  // namespace

// Orientations 1 and 2 are portrait, 3 and 4 landscape; for any other value the result keeps its
// defaults. From version 8.0 the screen size follows the orientation, before that it stays
// portrait, hence the swapped sides. A landscape phone gets 300 by 320 either way: 480 * 5 / 8
// from a 480x320 screen, or the same from the height of a 320x480 one, then with a quarter turn.
ScreenShotPreview PreviewFor(bool phone, int o, float version, float w, float h) {
  ScreenShotPreview p;
  const bool portrait = o == 1 || o == 2, landscape = o == 3 || o == 4;
  const double turn = o == 3 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  if (phone && portrait) p.frame = {0, 0, w, h};
  else if (phone && landscape && version >= 8.0f) p.frame = {0, 0, w * 5 / 8, h};
  else if (phone && landscape) p = {{0, 0, h * 5 / 8, w}, turn};
  else if (portrait) p.frame = {0, 0, w * 2 / 3, h * 2 / 3};
  else if (landscape && version >= 8.0f) p.frame = {0, 0, h * 2 / 3, w * 2 / 3};
  else if (landscape) p = {{0, 0, h * 2 / 3, w * 2 / 3}, turn};
  return p;
}

// The frame passed in is ignored: the card is laid out for 320 by 480.
ScreenShotView::ScreenShotView(device::NativeRect) : device::View({0, 0, kW, kH}, "ScreenShotView") {
  name = "ScreenShotView";
  AddSubview(std::make_shared<device::ImageView>(device::NativeRect{0, 0, kW, kH}));
  AddSubview(std::make_shared<device::ImageView>(device::NativeRect{(kW - 115) / 2, 31, 115, 40}, "capture_logo.png"));
  accountTextField = CardField(*this, {50, 170, kW - 100, 40}, "accountTextField");
  AddSubview(Caption({50, 130, kW - 100, 40}, "羽沼账号", 32));
  passwordTextField = CardField(*this, {50, 280, kW - 100, 40}, "passwordTextField");
  AddSubview(Caption({50, 240, kW - 100, 40}, "账号密码", 32));
  auto note = Caption({15, kH - 60, kW - 30, 60},
                      "此图为您在羽沼游戏注册的账号，用于您遗忘或者丢失账号时，方便您找回账号。", 15);
  note->lines = 0;
  AddSubview(note);
}

void ScreenShotView::askToSave() {
  std::weak_ptr<device::View> weak = weak_from_this();
  device::SystemAlerts::Show({"保存账号截图", kSaveCardQuestion, {"不保存", "保存"}, [weak](int index) {
                                auto* v = dynamic_cast<ScreenShotView*>(weak.lock().get());
                                // The index follows the order of the button titles, so 1 is the
                                // save button. A card destroyed while the question was open is
                                // skipped.
                                if (v && index == 1) v->screenShot();
                              }});
}

// The image is a text: a size line, then one line for each direct subview.
std::string ScreenShotView::Render() const {
  std::string image = "ScreenShotView 320x480\n";
  for (const auto& sub : subviews()) image += sub->Describe() + "\n";
  return image;
}

void ScreenShotView::screenShot() { screenShotShow(Render()); }

void ScreenShotView::screenShotShow(const std::string& image) {
  const device::NativeRect s = device::KeyWindow::Shared().screen();
  const device::DeviceIdentity& phone = device::DeviceIdentity::Current();
  const ScreenShotPreview p = PreviewFor(phone.phoneIdiom, QMLoginManager::defaultManager().interfaceOrientation,
                                         SystemVersion(), s.width, s.height);
  // The preview is the card itself, drawn with what it holds (there is no picture file to show).
  auto preview = std::make_shared<ScreenShotView>(device::NativeRect{});
  preview->name = "screenShotPreview";
  preview->accountTextField->text = accountTextField->text;
  preview->passwordTextField->text = passwordTextField->text;
  // Its fields keep names of their own: the login pages' fields are found by theirs.
  preview->accountTextField->name = "screenShotPreviewAccount";
  preview->passwordTextField->name = "screenShotPreviewPassword";
  preview->SetFrame(p.frame);
  // Must follow SetFrame, which puts the origin back at 0, 0.
  preview->SetCenter({s.width / 2, s.height / 2});
  device::KeyWindow::Shared().view()->AddSubview(preview);
  std::weak_ptr<device::View> weak = weak_from_this();
  // The task owns the preview and the rendered image but holds the card weakly, so the preview is
  // removed and the image saved even if the card is gone; only the closing message is then left
  // out.
  device::MainQueue::After(2.0, [weak, preview, image] {
    preview->RemoveFromSuperview();
    const bool saved = device::PhotoPicker::SaveToAlbum(image);
    if (auto* v = dynamic_cast<ScreenShotView*>(weak.lock().get())) v->imageDidFinishSaving(!saved);
  });
}

// Takes the opposite of the save result: true means it failed.
void ScreenShotView::imageDidFinishSaving(bool failed) {
  QMLoginManager::defaultManager().runQMTextAlert(std::string("羽沼游戏的用户你好"),
                                                  failed ? "你注册的账号保存到相册失败" : "你注册的账号已保存到相册");
}

}  // namespace platform_sdk
