#pragma once
// The form that turns the guest account in use into a formal one
// (`QMBindAccountView`): a new account name and password of the player's
// choice, the guest's random password shown, sent as `bindPassport`; the
// outcome in an alert. The account management page lays it over itself; it
// takes itself away when it closes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/account/view_stack.h"
#include "platform_sdk/usercenter/shared_controls.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

class QMBindAccountView : public QMView {
 public:
  static std::shared_ptr<QMBindAccountView> Make(const std::string& nibName);
  ~QMBindAccountView() override;

  const std::string& nibName() const { return nib_; }
  std::shared_ptr<QMPatternTextField> newAccountTextField, oldPasswordTextField, newPasswordTextField;
  std::shared_ptr<QMScrollView> scrollview;
  std::shared_ptr<device::Button> cancelBtn, confirmBtn;
  device::NativePoint center_;

  void clearInputContent();
  void viewAppear() override;
  void bindBtnClick();
  void cancelBtnClick() { dismissBindAccountView(); }
  bool checkAccountValidity(const std::string& text);
  bool checkPasswordValidity(const std::string& text);
  void runQMTextAlertWithTitle(const std::optional<std::string>& title, const std::string& message,
                               std::function<void()> dismissComplete = {});
  void dismissBindAccountView();
  int interfaceOrientation() const;
  void orientationWillChange() { Recentre(true); }
  void orientationDidChange() { Recentre(true); }
  void keyboardWillShow(device::NativeRect endFrame);
  void keyboardWillHide();

  static std::optional<std::string> ResultAlert(int64_t code);  // none: no alert
  const std::shared_ptr<QMProgressHUD>& progress() const { return progress_; }

 private:
  explicit QMBindAccountView(std::string nibName);
  void awakeFromNib();
  void Recentre(bool endEditing);
  std::shared_ptr<QMPatternTextField> Editing() const;
  std::string nib_;
  std::shared_ptr<FilledView> box_;
  std::shared_ptr<QMProgressHUD> progress_;
  int keyboard_observer_ = -1;
};

}  // namespace platform_sdk
