#pragma once
// The account page of the user centre (`QMUserCenterCtrl`, the tab page's
// third tab): the logged-in account, account management, binding a phone,
// changing the password, the logout question and the close button. Also the
// opening of the user centre as the platform core presents it.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform_sdk/usercenter/shared_controls.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

// Settings of the recommended-games page, kept for the process.
struct QMUserCenterInfo {
  static QMUserCenterInfo& info();
  int gameSuggestContentCount = 7;
  NativeSize gameSuggestContentViewSize;
  nlohmann::json contentDict;
};

// The yes/no logout box: shows `message` on the view and answers once.
// Installed by the SDK core; with none installed the page logs that it
// cannot ask and nothing happens.
using LogoutQuestion = std::function<void(const std::shared_ptr<device::View>& on, const std::string& message,
                                          std::function<void()> cancel, std::function<void()> confirm)>;
LogoutQuestion& UserCenterLogoutQuestion();

class QMUserCenterCtrl : public QMViewController {
 public:
  explicit QMUserCenterCtrl(std::string nibName = "QMUserCenterCtrl");

  std::shared_ptr<device::Button> userCenterCloseBtn, accountManageBtn, bindPhoneBtn, pwdChangeBtn, logoutBtn;
  std::shared_ptr<FilledView> whiteLineimgView;
  std::shared_ptr<device::Label> gameaccountLabel;
  std::shared_ptr<QMScrollView> userCenterScrollView;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  int getInterfaceOrientation() const;

  void userCenterCloseClicked();
  void accountManageClicked();
  void bindPhoneClicked();
  void pwdChangeClicked();
  void logoutClicked();
  void btnCancelHandler();
  void btnConfirmHandler();

  const std::shared_ptr<QMProgressHUD>& progress() const { return progress_; }

 private:
  std::shared_ptr<QMProgressHUD> progress_;
};

// The close of a user-centre page: the whole presentation goes, then
// "VXCloseCurrenttControllerNotification" with {"key": "leave userCneter"}.
void CloseUserCenterFrom(QMViewController& page);

// What the platform core runs for the game's user centre call: the tab page
// on tab 2 as the root of a navigation controller, presented full-screen.
void OpenUserCenter();
// The navigation controller of the user centre on screen (none when closed).
std::shared_ptr<QMNavigationController> UserCenterOnScreen();

}  // namespace platform_sdk
