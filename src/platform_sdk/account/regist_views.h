#pragma once
// The two registration pages. `QMRegistView` takes an account (a phone
// number) and a password and hands them on to the verification code page, or
// asks for a proposed account; `QMFastRegistView` shows a proposed account,
// takes a password and registers and logs in once the terms are agreed.
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/account/account_form.h"

namespace platform_sdk {

// The terms row both pages have: the check box, its mark and the terms button.
struct TermsRow {
  std::shared_ptr<device::View> serviceRuleBgView;
  std::shared_ptr<device::Button> serviceRuleChoseBtn, serviceRuleBtn;
  std::shared_ptr<device::ImageView> serviceRuleChoseImageView;
  // Inverts the box and shows its mark; true when now ticked.
  bool Toggle();
};
TermsRow AddTermsRow(device::View& content, float y, std::function<void()> chose, std::function<void()> open);

class QMRegistView : public QMAccountFormView {
 public:
  static std::shared_ptr<QMRegistView> Load(bool portraitPhone, device::NativeRect rootBounds);
  explicit QMRegistView(device::NativeRect frame);
  void awakeFromNib();
  void viewAppear() override;

  void clearButtonClick();
  void passwordClearButtonClick();
  void serviceRuleChoseBtnClick();
  void serviceRuleBtnClick();
  void phoneRegistClick();
  void getVerifityCodeForRegest();
  void handInRegistBtnClick();
  void backButtonClick();
  // Shows the password rule's alert when the password breaks it.
  void checkPasswordValidity(const std::string& password);

  PageParts parts;
  std::shared_ptr<device::View> accountBgView, passwordBgView, buttonsBgView;
  std::shared_ptr<QMFormatTextField> accountTextField, passwordTextField;
  TermsRow terms;
  std::shared_ptr<device::Button> phoneRegistBtn, handInRegistBtn, backButton;
  std::string layoutName;

 protected:
  std::shared_ptr<device::View> ReferenceField() const override { return passwordTextField; }
};

class QMFastRegistView : public QMAccountFormView {
 public:
  static std::shared_ptr<QMFastRegistView> Load(bool portraitPhone, device::NativeRect rootBounds);
  explicit QMFastRegistView(device::NativeRect frame);
  void awakeFromNib();
  void viewAppear() override;

  void setFastRegistAccount(const std::optional<std::string>& account);
  void setFastRegistPassWord(const std::optional<std::string>& password);
  void clearButtonClick();
  void passwordClearButtonClick();
  void serviceRuleChoseBtnClick();
  void serviceRuleBtnClick();
  void cancelRegistBtnClick();
  void ensureRegistBtnClick();
  bool canRegist();
  bool checkAccountValidity(const std::string& account);
  bool checkPasswordValidity(const std::string& password);

  PageParts parts;
  std::shared_ptr<device::View> accountBgView, passwordBgView, buttonsBgView;
  std::shared_ptr<QMFormatTextField> accountTextField, passwordTextField;
  TermsRow terms;
  std::shared_ptr<device::Button> colorTextLabel, cancelRegistBtn, ensureRegistBtn;
  std::optional<std::string> fastRegistAccount, fastRegistPassWord;
  std::string layoutName;

 protected:
  std::shared_ptr<device::View> ReferenceField() const override { return passwordTextField; }
};

}  // namespace platform_sdk
