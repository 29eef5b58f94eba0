#pragma once
// The SDK's account login page (`QMLoginView`): an account typed or picked
// from the saved accounts' drop-down list, the password (kept when it was
// remembered), the remember switch, and the ways on: login, quick and phone
// registration, password recovery by SMS code, and out of the SDK. The form
// stays above the keyboard; five taps on the logo show the SDK's version.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/account/account_db.h"
#include "platform_sdk/account/account_form.h"

namespace platform_sdk {

// A row of the drop-down list: the check mark and the account.
class QMAccountListCell : public device::Button {
 public:
  explicit QMAccountListCell(device::NativeRect frame);
  std::shared_ptr<device::ImageView> accountChoseImageView;
  std::shared_ptr<device::Label> accountLabel;
};

class QMLoginView : public QMAccountFormView {
 public:
  // Loaded from its layout: "QMLoginView_Portrait" on a portrait phone, else "QMLoginView".
  static std::shared_ptr<QMLoginView> Load(bool portraitPhone, device::NativeRect rootBounds);
  explicit QMLoginView(device::NativeRect frame);

  void awakeFromNib();
  void initizalInputViewContent();
  void viewAppear() override;
  int interfaceOrientation() const override;
  std::vector<AccountRecord> accountListArray() const;

  // Buttons.
  void closeButtonClick();
  void registBtnClick();
  void phoneRegistBtnClick();
  void loginBtnClick();
  void forgetPasswordBtnClick();
  void remeberPasswordButtonClick();
  void account_list_btnClick();
  void clearButtonClick();
  void passwordClearButtonClick();
  void logobuttonClick();

  // Checks: false after showing their alert.
  bool canLogin();
  bool checkAccountValidity(const std::string& account);
  bool checkPasswordValidity(const std::string& password);

  // The drop-down list.
  void initizalAccountList();
  void resetAccountListTableViewFrameWithKeyBoardFrame(device::NativeRect keyboardEnd);
  void getSelectedIndexPathBeforeTableViewShow();
  void setSelectedIndexPath(std::optional<int> row);
  void clearSelectedIndexPath();
  void chooseRow(int row);
  std::optional<int> selectedIndexPath() const { return selected_; }
  void ReloadList();

  void keyboardWillShow(device::NativeRect keyboardEnd) override;
  void keyboardWillHide() override;

  static int& TapCounter();

  std::shared_ptr<device::View> backgroundView, contentBgView, scrollView, accountInputBgView, pwInputBgView,
      remeberPWBgView, buttonsBgView;
  std::shared_ptr<device::ImageView> sdk_background_imageview, sdk_blur_imageView, sdk_logo_imageView,
      remeberPasswordImage;
  std::shared_ptr<QMFormatTextField> sdk_account_textField, sdk_password_textField;
  std::shared_ptr<device::Button> account_list_btn, remeberPassWordBtn, forgetPasswordBtn, registBtn, phoneRegistBtn,
      loginBtn, closeButton, logoButton;
  std::shared_ptr<device::Button> _colorTextLabel;
  std::shared_ptr<device::View> _tableView;
  std::string layoutName;

 protected:
  std::shared_ptr<device::View> ReferenceField() const override { return sdk_password_textField; }
  void Lifted() override;

 private:
  void SetRemember(bool on);
  void ShowList(bool shown);
  std::optional<int> selected_;
  device::NativeRect keyboard_end_;
};

}  // namespace platform_sdk
