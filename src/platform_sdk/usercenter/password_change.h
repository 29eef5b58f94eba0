#pragma once
// The user centre's password change page (`QMPasswordChangeCtrl`): the old
// password once and the new one twice, checked here, sent as
// `directModifyUserPWD` for the remembered last user; on success (104) the
// login flow stores the new password once the success alert has gone, and
// the page goes back to the user centre.
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/usercenter/form_page.h"

namespace platform_sdk {

class QMPasswordChangeCtrl : public QMFormPage {
 public:
  explicit QMPasswordChangeCtrl(std::string nibName = "QMPasswordChangeCtrl");

  std::shared_ptr<device::Label>& gameAccountLabel = accountLabel;
  std::shared_ptr<FilledView> originalPwdBgView, curnewPwdBgView, renewPwdBgView;
  std::shared_ptr<QMPatternTextField> originalPwdField, curnewPwdField, renewPwdField;
  std::shared_ptr<device::Button> cancelBtnClicked, confirmBtnClicked;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void cancenBtnClicked() { backBtnClicked(); }
  void commitBtnClicked();
  bool canResetPassword();
  bool checkPasswordValidity(const std::string& text);
  static void resavePasswordWithAccount(const std::string& account, const std::string& password);

  // The alert of a reply's result code: title and message as asked.
  static std::pair<std::optional<std::string>, std::string> ResultAlert(int64_t code);
};

}  // namespace platform_sdk
