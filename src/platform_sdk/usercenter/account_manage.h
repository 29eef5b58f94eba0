#pragma once
// The user centre's account management page (`QMAccountManageCtrl`): the
// accounts saved on this phone for the current environment, each deletable
// but the one in use, and the entry that binds the guest account in use.
#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/account/account_db.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

class QMBindAccountView;

class QMAccountManageCtrl : public QMViewController {
 public:
  explicit QMAccountManageCtrl(std::string nibName = "QMAccountManageCtrl");

  std::shared_ptr<QMTableView> accountManageTableView;
  std::shared_ptr<device::Button> backBtn, bindAccountBtn;
  std::shared_ptr<device::Label> accountNumLabel;
  std::vector<AccountRecord> userLoginInfoArray;
  const std::shared_ptr<QMBindAccountView>& bindAccountView() const { return bind_account_view_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void updateUserLoginInfoArray();
  void deleteClicked(size_t tag);
  void backBtnClicked();
  void bindAccountClick();
  void bindAccountViewAnimatedShow();
  int getInterfaceOrientation() const;

 private:
  std::shared_ptr<device::View> Cell(size_t row);
  std::shared_ptr<QMBindAccountView> bind_account_view_;
};

}  // namespace platform_sdk
