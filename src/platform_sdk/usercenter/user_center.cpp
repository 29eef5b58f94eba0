#include "platform_sdk/usercenter/user_center.h"

#include "device/user_defaults.h"
#include "platform_sdk/account/alert_manager.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/usercenter/account_manage.h"
#include "platform_sdk/usercenter/bind_phone.h"
#include "platform_sdk/usercenter/center_host.h"
#include "platform_sdk/usercenter/password_change.h"
#include "platform_sdk/usercenter/tab_bar.h"

namespace platform_sdk {
namespace {

std::weak_ptr<QMNavigationController>& Shown() {
  static std::weak_ptr<QMNavigationController> nav;
  return nav;
}

std::shared_ptr<device::Button> PageButton(const std::string& name, const std::string& title, device::NativeRect frame,
                                           std::function<void()> action) {
  auto b = std::make_shared<device::Button>(frame, title);
  b->name = name;
  b->action = std::move(action);
  return b;
}

}  // namespace

UserCenterHost& UserCenterHost::Shared() {
  static UserCenterHost host;
  return host;
}

QMUserCenterInfo& QMUserCenterInfo::info() {
  static QMUserCenterInfo shared;
  return shared;
}

LogoutQuestion& UserCenterLogoutQuestion() {
  static LogoutQuestion question;
  return question;
}

QMUserCenterCtrl::QMUserCenterCtrl(std::string nibName) : QMViewController("QMUserCenterCtrl", std::move(nibName)) {}

void QMUserCenterCtrl::loadView() {
  const device::NativeRect b = view()->bounds();
  std::weak_ptr<QMUserCenterCtrl> weak = std::static_pointer_cast<QMUserCenterCtrl>(shared_from_this());
  auto on = [weak](void (QMUserCenterCtrl::*fn)()) {
    return [weak, fn] {
      if (std::shared_ptr<QMUserCenterCtrl> self = weak.lock()) ((*self).*fn)();
    };
  };
  view()->AddSubview(std::make_shared<FilledView>(b, Rgb255(236, 240, 243), "UserCenterBackground"));
  auto top = std::make_shared<FilledView>(device::NativeRect{0, 0, b.width, 44}, Rgb255(56, 169, 225), "UserCenterTopBar");
  auto title = std::make_shared<device::Label>(device::NativeRect{b.width / 2 - 40, 10, 80, 24}, "用户中心");
  title->fontSize = 18;
  top->AddSubview(title);
  userCenterCloseBtn = PageButton("userCenterCloseBtn", "关闭", {b.width - 60, 7, 50, 30}, on(&QMUserCenterCtrl::userCenterCloseClicked));
  top->AddSubview(userCenterCloseBtn);
  view()->AddSubview(top);

  const float portrait = IsPortrait(getInterfaceOrientation());
  userCenterScrollView = std::make_shared<QMScrollView>(device::NativeRect{0, 44, b.width, b.height - 44 - 49});
  userCenterScrollView->name = "userCenterScrollView";
  auto caption = std::make_shared<device::Label>(device::NativeRect{20, 16, 90, 22}, "游戏账号：");
  caption->color = "dark";
  userCenterScrollView->AddSubview(caption);
  gameaccountLabel = std::make_shared<device::Label>(device::NativeRect{110, 16, b.width - 130, 22});
  gameaccountLabel->name = "gameaccountLabel";
  userCenterScrollView->AddSubview(gameaccountLabel);
  whiteLineimgView = std::make_shared<FilledView>(device::NativeRect{20, 50, b.width - 40, 1}, RGBA{}, "Separator");
  userCenterScrollView->AddSubview(whiteLineimgView);
  const float w = portrait ? b.width - 40 : (b.width - 60) / 2, h = 40;
  auto cell = [&](int i) -> device::NativeRect {
    if (portrait) return {20, 66 + static_cast<float>(i) * (h + 12), w, h};
    return {20 + static_cast<float>(i % 2) * (w + 20), 66 + static_cast<float>(i / 2) * (h + 16), w, h};
  };
  accountManageBtn = PageButton("accountManageBtn", "账号管理", cell(0), on(&QMUserCenterCtrl::accountManageClicked));
  bindPhoneBtn = PageButton("bindPhoneBtn", "绑定手机", cell(1), on(&QMUserCenterCtrl::bindPhoneClicked));
  pwdChangeBtn = PageButton("pwdChangeBtn", "修改密码", cell(2), on(&QMUserCenterCtrl::pwdChangeClicked));
  logoutBtn = PageButton("logoutBtn", "退出登录", cell(3), on(&QMUserCenterCtrl::logoutClicked));
  for (const auto& button : {accountManageBtn, bindPhoneBtn, pwdChangeBtn, logoutBtn}) userCenterScrollView->AddSubview(button);
  view()->AddSubview(userCenterScrollView);
}

void QMUserCenterCtrl::viewDidLoad() {
  userCenterScrollView->scrollEnabled = false;
  whiteLineimgView->fill = Rgb255(227, 230, 229);
}

void QMUserCenterCtrl::viewWillAppear(bool) {
  gameaccountLabel->color = "blue";
  const std::optional<nlohmann::json> last = QMLoginManager::defaultManager().LastLoginUser();
  gameaccountLabel->text = last ? TextOf(*last, "account").value_or("") : "";
}

int QMUserCenterCtrl::getInterfaceOrientation() const { return UserCenterHost::Shared().orientation(); }

void CloseUserCenterFrom(QMViewController& page) {
  QMNavigationController* nav = page.navigationController();
  std::shared_ptr<QMViewController> presented =
      nav ? nav->selfController() : std::static_pointer_cast<QMViewController>(page.selfController());
  DismissController(presented, true, [] {
    SdkNotifications::Post("VXCloseCurrenttControllerNotification", {{"key", "leave userCneter"}});
  });
}

void QMUserCenterCtrl::userCenterCloseClicked() { CloseUserCenterFrom(*this); }

void QMUserCenterCtrl::accountManageClicked() {
  if (QMNavigationController* nav = navigationController())
    nav->pushViewController(std::make_shared<QMAccountManageCtrl>("QMAccountManageCtrl"), true);
}

void QMUserCenterCtrl::pwdChangeClicked() {
  if (QMNavigationController* nav = navigationController())
    nav->pushViewController(std::make_shared<QMPasswordChangeCtrl>(LayoutName("QMPasswordChangeCtrl", getInterfaceOrientation())),
                            true);
}

void QMUserCenterCtrl::bindPhoneClicked() {
  if (progress_) progress_->Hide();
  progress_ = QMProgressHUD::ShowOn(view(), "检测绑定中...");
  std::weak_ptr<QMUserCenterCtrl> weak = std::static_pointer_cast<QMUserCenterCtrl>(shared_from_this());
  UserCenterHost& host = UserCenterHost::Shared();
  if (!host.checkIsBindPhone) return;  // no core: the check never answers
  host.checkIsBindPhone([weak](bool bound, const std::string&) {
    std::shared_ptr<QMUserCenterCtrl> self = weak.lock();
    if (!self) return;
    if (self->progress_) self->progress_->Hide();
    self->progress_.reset();
    if (bound) {
      QMLoginManager::defaultManager().runQMTextAlert(std::nullopt, "该账号已绑定手机号", self->view());
      return;
    }
    if (QMNavigationController* nav = self->navigationController())
      nav->pushViewController(
          std::make_shared<QMBindPhoneCtrl>(LayoutName("QMBindPhoneCtrl", self->getInterfaceOrientation())), true);
  });
}

void QMUserCenterCtrl::logoutClicked() {
  LogoutQuestion& ask = UserCenterLogoutQuestion();
  if (!ask) {
    SdkWarn("the logout question box is not part of this build; nothing is asked");
    return;
  }
  std::weak_ptr<QMUserCenterCtrl> weak = std::static_pointer_cast<QMUserCenterCtrl>(shared_from_this());
  ask(view(), "亲爱的，您真的要退出么!",
      [weak] {
        if (std::shared_ptr<QMUserCenterCtrl> self = weak.lock()) self->btnCancelHandler();
      },
      [weak] {
        if (std::shared_ptr<QMUserCenterCtrl> self = weak.lock()) self->btnConfirmHandler();
      });
}

void QMUserCenterCtrl::btnCancelHandler() { SdkLog("取消"); }

void QMUserCenterCtrl::btnConfirmHandler() {
  SdkLog("确认");
  QMNavigationController* nav = navigationController();
  std::shared_ptr<QMViewController> presented = nav ? nav->selfController() : selfController();
  DismissController(presented, true, [] {
    SdkNotifications::Post("VXCloseCurrenttControllerNotification", {{"key", "logout"}});
    if (UserCenterHost::Shared().logoutFromUserCenter) UserCenterHost::Shared().logoutFromUserCenter();
    SdkNotifications::Post("VXOnLeaveLoginPlatformNotification");
    device::UserDefaults& d = device::UserDefaults::Standard();
    d.Remove("lastLoginUser");
    d.Synchronize();
  });
}

void OpenUserCenter() {
  auto bar = std::make_shared<QMTabBarController>();
  std::shared_ptr<QMNavigationController> nav = QMNavigationController::Make(bar);
  nav->setNavigationBarHidden(true, true);
  bar->tapBtnWithIndex(2);
  Shown() = nav;
  PresentController(device::KeyWindow::Shared().rootViewController(), nav, true);
}

std::shared_ptr<QMNavigationController> UserCenterOnScreen() {
  std::shared_ptr<QMNavigationController> nav = Shown().lock();
  return nav && nav->presenting() ? nav : nullptr;
}

}  // namespace platform_sdk
