#include "platform_sdk/usercenter/account_manage.h"

#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/view_stack.h"
#include "platform_sdk/usercenter/bind_account_view.h"
#include "platform_sdk/usercenter/center_host.h"
#include "platform_sdk/usercenter/tab_bar.h"

namespace platform_sdk {

QMAccountManageCtrl::QMAccountManageCtrl(std::string nibName)
    : QMViewController("QMAccountManageCtrl", std::move(nibName)) {}

void QMAccountManageCtrl::loadView() {
  const device::NativeRect b = view()->bounds();
  std::weak_ptr<QMAccountManageCtrl> weak = std::static_pointer_cast<QMAccountManageCtrl>(shared_from_this());
  view()->AddSubview(std::make_shared<FilledView>(b, Rgb255(236, 240, 243), "PageBackground"));
  auto top = std::make_shared<FilledView>(device::NativeRect{0, 0, b.width, 44}, Rgb255(56, 169, 225), "PageTopBar");
  backBtn = std::make_shared<device::Button>(device::NativeRect{8, 7, 60, 30}, "返回");
  backBtn->name = "backBtn";
  backBtn->action = [weak] {
    if (auto s = weak.lock()) s->backBtnClicked();
  };
  top->AddSubview(backBtn);
  auto title = std::make_shared<device::Label>(device::NativeRect{b.width / 2 - 50, 10, 100, 24}, "账号管理");
  title->fontSize = 18;
  top->AddSubview(title);
  view()->AddSubview(top);
  auto caption = std::make_shared<device::Label>(device::NativeRect{20, 54, 90, 22}, "当前账号：");
  caption->color = "dark";
  view()->AddSubview(caption);
  accountNumLabel = std::make_shared<device::Label>(device::NativeRect{110, 54, b.width - 250, 22});
  accountNumLabel->name = "accountNumLabel";
  view()->AddSubview(accountNumLabel);
  bindAccountBtn = std::make_shared<device::Button>(device::NativeRect{b.width - 130, 50, 110, 30}, "绑定账号");
  bindAccountBtn->name = "bindAccountBtn";
  bindAccountBtn->action = [weak] {
    if (auto s = weak.lock()) s->bindAccountClick();
  };
  view()->AddSubview(bindAccountBtn);
  accountManageTableView = std::make_shared<QMTableView>(device::NativeRect{20, 90, b.width - 40, b.height - 100});
  accountManageTableView->name = "accountManageTableView";
  view()->AddSubview(accountManageTableView);
}

void QMAccountManageCtrl::viewDidLoad() {
  std::weak_ptr<QMAccountManageCtrl> weak = std::static_pointer_cast<QMAccountManageCtrl>(shared_from_this());
  QMTableView& table = *accountManageTableView;
  table.fill = {0, 0, 0, 0};
  table.cornerRadius = 5;
  auto background = std::make_shared<device::ImageView>(table.bounds(), "51.png");
  background->name = "tableBackground";
  table.AddSubview(background);
  table.numberOfRows = [weak] {
    auto s = weak.lock();
    return s ? s->userLoginInfoArray.size() : size_t{0};
  };
  table.heightForRow = [](size_t) { return 44.0f; };
  table.cellForRow = [weak](size_t row) -> std::shared_ptr<device::View> {
    auto s = weak.lock();
    return s ? s->Cell(row) : nullptr;
  };
}

std::shared_ptr<device::View> QMAccountManageCtrl::Cell(size_t row) {
  auto cell = std::make_shared<device::View>(device::NativeRect{}, "AccountCell");
  cell->name = "accountRow" + std::to_string(row);
  const std::string account = TextOf(userLoginInfoArray[row], "account").value_or("");
  const bool inUse = account == accountNumLabel->text;
  auto text = std::make_shared<device::Label>(device::NativeRect{15, 11, accountManageTableView->frame().width - 80, 22},
                                              "羽沼ID: " + account);
  text->name = "accountText" + std::to_string(row);
  text->color = inUse ? "lightGray" : "blue";
  cell->AddSubview(text);
  auto remove = std::make_shared<device::Button>(
      device::NativeRect{accountManageTableView->frame().width - 44, 0, 44, 44}, "删除");
  remove->name = "deleteAccount" + std::to_string(row);
  remove->hidden = inUse;
  std::weak_ptr<QMAccountManageCtrl> weak = std::static_pointer_cast<QMAccountManageCtrl>(shared_from_this());
  remove->action = [weak, row] {
    if (auto s = weak.lock()) s->deleteClicked(row);
  };
  cell->AddSubview(remove);
  return cell;
}

void QMAccountManageCtrl::viewWillAppear(bool) {
  if (QMTabBarController* bar = UserCenterTabBar(*this))
    if (bar->bgView) bar->bgView->hidden = true;
  const std::optional<nlohmann::json> last = QMLoginManager::defaultManager().LastLoginUser();
  accountNumLabel->color = "blue";
  accountNumLabel->text = last ? TextOf(*last, "account").value_or("") : "";
  userLoginInfoArray.clear();
  updateUserLoginInfoArray();
}

void QMAccountManageCtrl::updateUserLoginInfoArray() {
  userLoginInfoArray = UserLoginInfoDB().getAllUsersWithIsOnLine(SdkSwitches().isOnline);
  std::string names;
  for (const AccountRecord& r : userLoginInfoArray) names += (names.empty() ? "" : ", ") + TextOf(r, "account").value_or("");
  SdkLog("updateUserLoginInfoArray**************************(" + names + ")");
  accountManageTableView->reloadData();
}

void QMAccountManageCtrl::deleteClicked(size_t tag) {
  if (tag >= userLoginInfoArray.size()) return;
  const AccountRecord record = userLoginInfoArray[tag];
  UserLoginInfoDB().deleteItemWithAccount(TextOf(record, "account").value_or(""), IntOf(record, "isOnLine") != 0);
  userLoginInfoArray.erase(userLoginInfoArray.begin() + static_cast<long>(tag));
  accountManageTableView->reloadData();
  QMLoginManager::defaultManager().updateUserLoginInfoArray();
}

void QMAccountManageCtrl::backBtnClicked() {
  if (QMNavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

int QMAccountManageCtrl::getInterfaceOrientation() const { return UserCenterHost::Shared().orientation(); }

void QMAccountManageCtrl::bindAccountClick() {
  std::weak_ptr<QMAccountManageCtrl> weak = std::static_pointer_cast<QMAccountManageCtrl>(shared_from_this());
  UserCenterHost& host = UserCenterHost::Shared();
  if (!host.checkIsBindPassportName) return;
  host.checkIsBindPassportName([weak](bool flag, const std::string& message) {
    auto s = weak.lock();
    if (!s) return;
    if (!flag) {
      s->bindAccountViewAnimatedShow();
      return;
    }
    const std::string text = message == "该账号不是随机账号" ? "该账号不是随机账号" : "该账号已经绑定为正式账号";
    QMLoginManager::defaultManager().runQMTextAlert(std::nullopt, text, s->view());
  });
}

void QMAccountManageCtrl::bindAccountViewAnimatedShow() {
  const int orientation = getInterfaceOrientation();
  if (!bind_account_view_)
    bind_account_view_ = QMBindAccountView::Make(IsPhone() && IsPortrait(orientation) ? "QMBindAccountView_Portrait"
                                                                                        : "QMBindAccountView");
  QMBindAccountView& form = *bind_account_view_;
  form.SetFrame(view()->bounds());
  form.SetCenter(view()->center());
  form.clearInputContent();
  view()->AddSubview(bind_account_view_);
  form.viewAppear();
  device::NativeAnimation a;
  a.duration = 0.35;
  a.fromAlpha = 0;
  a.fromScale = 0.8f;
  form.AddAnimation("show", std::move(a));
}

}  // namespace platform_sdk
