#pragma once
// The user centre's bind-phone page (`QMBindPhoneCtrl`): a mobile number
// (grouped 3-4-4 while it is not edited), an SMS code asked for with
// `bindUserSendMessage` and a 300-second countdown on the code button, and
// the binding `bindPhoneForUser`, both for the remembered last user.
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/usercenter/form_page.h"

namespace platform_sdk {

// A repeating timer on the main run loop, paused and resumed by its next fire.
class RepeatingTimer {
 public:
  RepeatingTimer(double period, std::function<void()> tick);
  ~RepeatingTimer() { invalidate(); }
  void pause();
  void resume();  // the first tick comes at the next turn of the loop
  void invalidate();
  bool running() const { return running_; }

 private:
  void Schedule();
  double period_;
  double due_ = 0;
  std::function<void()> tick_;
  std::shared_ptr<unsigned> generation_ = std::make_shared<unsigned>(0);
  bool running_ = false;
};

class QMBindPhoneCtrl : public QMFormPage {
 public:
  explicit QMBindPhoneCtrl(std::string nibName = "QMBindPhoneCtrl");

  std::shared_ptr<device::Label>& gameAccountFIedl = accountLabel;
  std::shared_ptr<FilledView> phoneNumBgView, verificationCodeBgView;
  std::shared_ptr<QMPatternTextField> phoneNumField, verificationcodeField;
  std::shared_ptr<device::Button> getVerficationcodeBtn, cancelButton, comfirmButton;
  std::string codeButtonNormalTitle = "获取验证码";
  std::string codeButtonDisabledTitle;
  int countdown = 0;

  void loadView() override;
  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;

  void cancelBtnClicked() { backBtnClicked(); }
  void getVerficodeBtnClicked();
  void comfirmBtnClicked();
  static bool validateMobile(const std::string& text);
  void dealWithPhoneNmuberWithAddSeperateSign(bool add);
  void startCount();
  void endCount();
  void countForGetVeritifyCode();
  const RepeatingTimer* timer() const { return timer_.get(); }

  static std::pair<std::optional<std::string>, std::string> CodeResultAlert(int64_t code);
  static std::pair<std::optional<std::string>, std::string> BindResultAlert(int64_t code);

 private:
  std::string Number() const;
  void ShowCodeButton();
  std::unique_ptr<RepeatingTimer> timer_;
};

}  // namespace platform_sdk
