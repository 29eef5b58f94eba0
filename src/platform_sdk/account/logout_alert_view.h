#pragma once
// The SDK's own yes/no box (`QMLogoutAlertView`), drawn from a picture: the
// user centre asks with it before logging out. It zooms in, keeps touches
// from the screen below while it is up, and tells its observer the choice
// as it zooms out.
#include <memory>
#include <string>

#include "device/native_views.h"

namespace platform_sdk {

class QMLogoutAlertDelegate {
 public:
  virtual ~QMLogoutAlertDelegate() = default;
  virtual void btnCancelHandler() = 0;
  virtual void btnConfirmHandler() = 0;
};

// The box's "否": an underlined title in the SDK's blue over the no button,
// in the yes button's font; it takes no touches, so the button gets them.
class QMLogoutNoTitle : public device::Button {
 public:
  QMLogoutNoTitle(device::NativeRect frame, std::string title);
  std::string color = "rgb(56,169,225)";
  float fontSize = 15;  // the yes button's title font
  bool underlined = true;
  std::string Describe() const override;
};

class QMLogoutAlertView : public device::View {
 public:
  explicit QMLogoutAlertView(device::NativeRect frame);
  void inittheInterfaceWithContent(const std::string& message);
  void showOn(const std::shared_ptr<device::View>& view);
  void show();
  void buttonConfirmHandler();
  void buttonCancelHandler();
  void dismiss();
  void controlDismiss() { dismiss(); }
  void hideDelayed() { dismiss(); }
  void hide(bool animated, double delay);

  // A new picture of the same size from the given one, turned by the code:
  // 1 half a turn, 2 a quarter, 3 three quarters (the quarter turns stretched
  // to the same rectangle); any other code unchanged. Returns the turn in degrees.
  static int imageRotation(int code);

  QMLogoutAlertDelegate* delegate = nullptr;  // not owned
  std::shared_ptr<device::View> controlForDismiss;
  std::shared_ptr<device::ImageView> picture;
  std::shared_ptr<device::Label> messageLabel;
  std::shared_ptr<device::Button> yesButton, noButton;
  std::shared_ptr<QMLogoutNoTitle> noLabel;

 private:
  void ZoomIn();
  void ZoomOut();
};

}  // namespace platform_sdk
