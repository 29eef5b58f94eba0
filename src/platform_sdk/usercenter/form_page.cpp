#include "platform_sdk/usercenter/form_page.h"

#include <algorithm>
#include <cstdlib>

#include "device/device_identity.h"
#include "device/keyboard_notifications.h"
#include "platform_sdk/account/alert_manager.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/view_stack.h"

namespace platform_sdk {

float KeyboardOverlap(device::NativeRect F, float k, int orientation, bool ios8) {
  const device::NativeRect screen = device::KeyWindow::Shared().screen();
  const float shortSide = std::min(screen.width, screen.height), longSide = std::max(screen.width, screen.height);
  const float maxY = F.y + F.height, maxX = F.x + F.width;
  if (ios8) return maxY - ((IsPortrait(orientation) ? longSide : shortSide) - k);
  switch (orientation) {
    case 2: return k - F.y;
    case 3: return k - F.x;
    case 4: return maxX - (shortSide - k);
    default: return maxY - (longSide - k);
  }
}

device::NativeRect ScrolledWindowFrame(const device::View& view) {
  device::NativeRect f = view.frame();
  for (const device::View* p = view.superview(); p; p = p->superview()) {
    f.x += p->frame().x;
    f.y += p->frame().y;
    if (const auto* scroll = dynamic_cast<const QMScrollView*>(p)) {
      f.x -= scroll->contentOffset.x;
      f.y -= scroll->contentOffset.y;
    }
  }
  return f;
}

QMFormPage::QMFormPage(std::string name, std::string nibName, std::string title, std::string unknownMessage)
    : QMViewController(std::move(name), std::move(nibName)), title_(std::move(title)), unknown_(std::move(unknownMessage)) {}

QMFormPage::~QMFormPage() {
  if (keyboard_observer_ >= 0) device::KeyboardNotifications::RemoveObserver(keyboard_observer_);
}

std::optional<std::string> QMFormPage::LastUserValue(const std::string& key) {
  const std::optional<nlohmann::json> last = QMLoginManager::defaultManager().LastLoginUser();
  if (!last) return std::nullopt;
  return TextOf(*last, key);
}

void QMFormPage::BuildFrame() {
  const device::NativeRect b = view()->bounds();
  view()->AddSubview(std::make_shared<FilledView>(b, Rgb255(236, 240, 243), "PageBackground"));
  auto top = std::make_shared<FilledView>(device::NativeRect{0, 0, b.width, 44}, Rgb255(56, 169, 225), "PageTopBar");
  backButton = AddButton("backButton", "返回", {8, 7, 60, 30}, [weak = Weak<QMFormPage>()] {
    if (auto self = weak.lock()) self->backBtnClicked();
  });
  top->AddSubview(backButton);
  auto title = std::make_shared<device::Label>(device::NativeRect{b.width / 2 - 50, 10, 100, 24}, title_);
  title->fontSize = 18;
  top->AddSubview(title);
  view()->AddSubview(top);
  scrollView = std::make_shared<QMScrollView>(device::NativeRect{0, 44, b.width, b.height - 44});
  scrollView->name = "scrollView";
  contentBgView = std::make_shared<FilledView>(device::NativeRect{20, 10, b.width - 40, b.height - 64}, Rgb255(255, 255, 255),
                                               "contentBgView");
  scrollView->AddSubview(contentBgView);
  auto caption = std::make_shared<device::Label>(device::NativeRect{16, 10, 90, 22}, "游戏账号：");
  caption->color = "dark";
  contentBgView->AddSubview(caption);
  accountLabel = std::make_shared<device::Label>(device::NativeRect{106, 10, b.width - 170, 22});
  accountLabel->name = "gameAccountLabel";
  contentBgView->AddSubview(accountLabel);
  whitelineImgView = std::make_shared<FilledView>(device::NativeRect{16, 40, b.width - 72, 1}, RGBA{}, "Separator");
  contentBgView->AddSubview(whitelineImgView);
  view()->AddSubview(scrollView);
  keyboard_observer_ = device::KeyboardNotifications::AddObserver([weak = Weak<QMFormPage>()](bool shown, float height) {
    std::shared_ptr<QMFormPage> self = weak.lock();
    if (!self) return;
    const device::NativeRect s = device::KeyWindow::Shared().screen();
    if (shown) self->keyboardDidShow({0, s.height - height, s.width, height});
    else self->keyboardWillHide();
  });
}

std::shared_ptr<QMPatternTextField> QMFormPage::AddField(const std::string& name, const std::string& placeholder,
                                                         const std::string& pattern, float y) {
  const float w = contentBgView->frame().width - 32;
  auto field = std::make_shared<QMPatternTextField>(device::NativeRect{16, y, w, 36}, placeholder, pattern);
  field->name = name;
  contentBgView->AddSubview(field);
  return field;
}

std::shared_ptr<device::Button> QMFormPage::AddButton(const std::string& name, const std::string& title,
                                                      device::NativeRect frame, std::function<void()> action) {
  auto b = std::make_shared<device::Button>(frame, title);
  b->name = name;
  b->action = std::move(action);
  return b;
}

void QMFormPage::EditingBegan(const std::shared_ptr<QMPatternTextField>& field) {
  actionTextField = field;
  scrollView->setActionTextField(field);
  restContentScrollViewOffset();
}

void QMFormPage::EditingEnded() { actionTextField.reset(); }

void QMFormPage::keyboardDidShow(device::NativeRect endFrame) {
  keybordFrame = endFrame;
  restContentScrollViewOffset();
}

void QMFormPage::keyboardWillHide() { keybordFrame = {}; }

void QMFormPage::restContentScrollViewOffset() {
  if (keybordFrame == device::NativeRect{} || !actionTextField) return;
  const device::DeviceIdentity& phone = device::DeviceIdentity::Current();
  const float k = QMView::getKeyBoardHeight(keybordFrame);
  const float overlap =
      KeyboardOverlap(ScrolledWindowFrame(*actionTextField), k, phone.interfaceOrientation, std::atof(phone.systemVersion.c_str()) >= 8.0);
  if (overlap > 0) scrollView->setContentOffset({0, overlap + 10}, true);
}

void QMFormPage::runQMTextAlertWithTitle(const std::optional<std::string>& title, const std::string& message,
                                         std::function<void()> dismissComplete) {
  const bool unknown = title && *title == "未知错误";
  QMAlertViewManager::defaultAlertManager().showAlertViewWith(unknown ? std::nullopt : title, unknown ? unknown_ : message,
                                                              view(), 1, nullptr, 1.0, std::move(dismissComplete));
}

void QMFormPage::TransportFailureAlert(int code) {
  if (code == kUrlNotConnected) runQMTextAlertWithTitle(std::nullopt, "网络链接失败！");
  else if (code == kUrlConnectionLost || code == kUrlCannotConnect || code == kUrlCannotFindHost)
    runQMTextAlertWithTitle(std::nullopt, "无法连接主机，请稍后重试");
  else if (code == kUrlTimedOut || code == kUrlUnknown || code == kUrlCancelled)
    runQMTextAlertWithTitle(std::string("请求超时"), "请求超时，请重试");
  else runQMTextAlertWithTitle(std::string("未知错误"), "未知错误");
}

void QMFormPage::ShowResult(bool ok, const std::optional<std::string>& title, const std::string& message) {
  if (!ok) {
    runQMTextAlertWithTitle(title, message);
    return;
  }
  runQMTextAlertWithTitle(title, message, [self = Weak<QMFormPage>()] {
    if (auto page = self.lock()) page->backBtnClicked();
  });
}

void QMFormPage::RequestFailed(int code) {
  HideProgress();
  TransportFailureAlert(code);
}

void QMFormPage::backBtnClicked() {
  if (QMNavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void QMFormPage::ShowProgress() {
  HideProgress();
  progress_ = QMProgressHUD::ShowOn(view(), "努力加载中...");
}

void QMFormPage::HideProgress() {
  if (progress_) progress_->Hide();
  progress_.reset();
}

}  // namespace platform_sdk
