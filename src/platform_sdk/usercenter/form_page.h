#pragma once
// What the password change and bind-phone pages share: the page frame (top
// bar with the back button and title, the form's scroll view, the account
// label), the edited field kept above the keyboard, the alerts that go away
// after a second (an "未知错误" title shows the page's own fallback text
// instead), the transport failure alerts and the progress overlay.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/usercenter/shared_controls.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// The overlap of a field's lower edge (F in key-window points) with the
// keyboard of height k, by status-bar orientation; from iOS 8 on the window
// follows the interface orientation, so every orientation takes the portrait rule.
float KeyboardOverlap(device::NativeRect F, float k, int orientation, bool ios8OrLater);
// A view's frame in key-window points.
device::NativeRect ScrolledWindowFrame(const device::View& view);

class QMFormPage : public QMViewController {
 public:
  QMFormPage(std::string name, std::string nibName, std::string title, std::string unknownMessage);
  ~QMFormPage() override;

  std::shared_ptr<FilledView> whitelineImgView, contentBgView;
  std::shared_ptr<QMScrollView> scrollView;
  std::shared_ptr<device::Label> accountLabel;
  std::shared_ptr<device::Button> backButton;
  std::shared_ptr<QMPatternTextField> actionTextField;
  device::NativeRect keybordFrame;

  void keyboardDidShow(device::NativeRect endFrame);
  void keyboardWillHide();
  void restContentScrollViewOffset();
  void runQMTextAlertWithTitle(const std::optional<std::string>& title, const std::string& message,
                               std::function<void()> dismissComplete = {});
  // The alert of a transport failure by its URL-loading error code.
  void TransportFailureAlert(int code);
  // A reply's result: its alert, after which a success takes the page back.
  void ShowResult(bool ok, const std::optional<std::string>& title, const std::string& message);
  // A request that got no reply: the progress goes and the failure is told.
  void RequestFailed(int code);
  void backBtnClicked();
  void touchesBegan() { view()->EndEditing(); }
  void willRotateToInterfaceOrientation() { view()->EndEditing(); }

  const std::shared_ptr<QMProgressHUD>& progress() const { return progress_; }

 protected:
  // The frame of the page: built by loadView of the subclass first.
  void BuildFrame();
  std::shared_ptr<QMPatternTextField> AddField(const std::string& name, const std::string& placeholder,
                                               const std::string& pattern, float y);
  std::shared_ptr<device::Button> AddButton(const std::string& name, const std::string& title, device::NativeRect frame,
                                            std::function<void()> action);
  void ShowProgress();
  void HideProgress();
  void EditingBegan(const std::shared_ptr<QMPatternTextField>& field);
  void EditingEnded();
  // The remembered last user's account and password (none when absent).
  static std::optional<std::string> LastUserValue(const std::string& key);
  template <class T>
  std::weak_ptr<T> Weak() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

 private:
  std::string title_, unknown_;
  std::shared_ptr<QMProgressHUD> progress_;
  int keyboard_observer_ = -1;
};

}  // namespace platform_sdk
