#pragma once
// The SMS code step and the password reset page. `QMVerifyView` asks for a
// code for its account, counts 300 seconds down before another may be asked
// (kept per account in the user defaults, so the count resumes when the page
// comes back), and hands the code on: to the password reset page, or, when a
// registration handed it a password, to the phone registration and login.
// `QMResetPasswordView` takes the new password twice and asks for the reset.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/account/account_form.h"

namespace platform_sdk {

class QMVerifyView : public QMAccountFormView {
 public:
  static std::shared_ptr<QMVerifyView> Load(bool portraitPhone, device::NativeRect rootBounds);
  explicit QMVerifyView(device::NativeRect frame);
  ~QMVerifyView() override;
  void awakeFromNib();
  void viewAppear() override;

  void setAccount(const std::string& account) { account_ = account; }
  void setPassword(const std::optional<std::string>& password) { password_ = password; }
  const std::string& account() const { return account_; }
  const std::optional<std::string>& password() const { return password_; }

  void getVeritifyCodeButtonClick();
  void ensureButtonClick();
  void cancelButtonClick();
  void clearButtonClick();
  void veritifyClearButtonClick();

  // The countdown.
  void addCountTimer();
  void startCount();
  void endCount();
  void countForGetVeritifyCode();
  void countBeforeViewAppear();
  int remindTimeWith(const std::string& saved) const;
  std::string countNumberStringKey() const;
  void saveTimeString();
  void removeTimerString();
  std::optional<std::string> timeString() const;
  std::string getCurrentSaveTimeString() const;
  int count() const { return count_; }
  bool timerRunning() const { return timer_running_; }

  // The wall clock the saved moments are read against (Unix milliseconds).
  static std::function<int64_t()>& Clock();

  PageParts parts;
  std::shared_ptr<device::ImageView> backgroundImageView;
  std::shared_ptr<QMFormatTextField> accountTextField, veritifyCodeTextField;
  std::shared_ptr<device::Button> getVeritifyCodeButton, cancelButton, ensureButton;
  std::shared_ptr<device::Label> hintLabel;
  std::string layoutName;

 protected:
  std::shared_ptr<device::View> ReferenceField() const override { return veritifyCodeTextField; }

 private:
  void ResumeTimer();
  void PauseTimer();
  void Tick(unsigned generation);
  void ShowOverlay(bool shown);

  std::string account_;
  std::optional<std::string> password_;
  int count_ = 0;
  bool timer_running_ = false;
  unsigned timer_generation_ = 0;
  double next_fire_ = 0;  // on the run loop's clock: the timer keeps its beat
};

class QMResetPasswordView : public QMAccountFormView {
 public:
  static std::shared_ptr<QMResetPasswordView> Load(bool portraitPhone, device::NativeRect rootBounds);
  explicit QMResetPasswordView(device::NativeRect frame);
  void awakeFromNib();
  void viewAppear() override;

  void setAccount(const std::string& account);
  void setVeritifyCode(const std::string& code) { veritifyCode_ = code; }
  const std::string& account() const { return account_; }

  void clearButtonClick();
  void ensureClearButtonClick();
  void cancelButtonClick();
  void ensureButtonClick();
  bool canResetPassword();
  bool checkPasswordValidity(const std::string& password);

  PageParts parts;
  std::shared_ptr<device::Label> acountLabel;
  std::shared_ptr<QMFormatTextField> resetPWTextField, ensureResetPWTextField;
  std::shared_ptr<device::Button> cancelButton, ensureButton;
  std::string layoutName;

 protected:
  std::shared_ptr<device::View> ReferenceField() const override { return ensureResetPWTextField; }

 private:
  std::string account_, veritifyCode_;
};

}  // namespace platform_sdk
