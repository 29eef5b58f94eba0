#include "platform_sdk/account/login_screens.h"

#include <algorithm>

#include "device/device_identity.h"
#include "platform_sdk/account/fast_login_view.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/login_view.h"
#include "platform_sdk/account/regist_views.h"
#include "platform_sdk/account/screenshot_view.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/service_rule_view.h"
#include "platform_sdk/account/verify_views.h"

namespace platform_sdk {
namespace {

std::unique_ptr<QMLoginScreens>& ScreensSlot() {
  static std::unique_ptr<QMLoginScreens> screens;
  return screens;
}

const std::shared_ptr<device::ViewController>& Root() { return QMLoginManager::defaultManager().rootViewController(); }

device::NativeRect RootBounds() {
  const auto& root = Root();
  return root ? root->view()->bounds() : device::KeyWindow::Shared().screen();
}

// Made once from its layout, then kept.
template <typename Page>
std::shared_ptr<Page>& Made(std::shared_ptr<Page>& slot) {
  if (!slot) {
    slot = Page::Load(PortraitPhone(), RootBounds());
    SizeForDevice(*slot);
  }
  return slot;
}

template <typename Page>
bool OnTop(const std::shared_ptr<Page>&) {
  return dynamic_cast<Page*>(QMLoginManager::defaultManager().topView.get()) != nullptr;
}

// Shows the page on the login root; a page already in the stack is uncovered instead.
void ShowPage(const std::shared_ptr<QMView>& page) {
  QMLoginViewsManager& stack = QMLoginViewsManager::defaultManager();
  const std::shared_ptr<QMView> top = stack.topView();
  if (top == page) return;
  const auto& views = stack.views();
  if (top && std::find(views.begin(), views.end(), page) != views.end()) {
    top->removeFromSuperViewToView(page, false);
    return;
  }
  page->showOnRootViewController(Root(), false);
}

}  // namespace

bool PortraitPhone() {
  const int o = QMLoginManager::defaultManager().interfaceOrientation;
  return (o == 1 || o == 2) && device::DeviceIdentity::Current().phoneIdiom;
}

void SizeForDevice(device::View& page) {
  if (device::DeviceIdentity::Current().phoneIdiom) return;
  const device::NativeRect f = page.frame();
  page.SetFrame({f.x, f.y, f.width * 1.2f, f.height * 1.2f});
}

QMLoginScreens& QMLoginScreens::Shared() {
  if (!ScreensSlot()) ScreensSlot().reset(new QMLoginScreens());
  return *ScreensSlot();
}

void QMLoginScreens::Reset() { ScreensSlot().reset(); }

// The terms page is the SDK's own: the registration pages of every new set of screens reach it.
QMLoginScreens::QMLoginScreens()
    : serviceRuleRunner([] { platform_sdk::runSerViceRuleView(); }),
      screenShotView(std::make_shared<ScreenShotView>(device::NativeRect{})) {}

void QMLoginScreens::Install(QMLoginManager& m) {
  ScreensSlot().reset();
  m.runLoginView = [] { Shared().runLoginView(); };
  m.runFastLoginView = [] { Shared().runFastLoginView(); };
  m.runFastRegistView = [](const std::string& proposed) { Shared().runFastRegistWith(proposed, std::nullopt); };
  m.passwordResetDone = [](const std::string& account, const std::string&) { Shared().passwordResetDone(account); };
  m.clearScreens = [] {
    if (ScreensSlot()) ScreensSlot()->clearViews();
  };
  m.guestRegistered = [](const std::string& account, const std::string& password) {
    Shared().fastRegistScreenShotWith(account, password);
    Shared().screenShotView->askToSave();
  };
}

void QMLoginScreens::runLoginView() {
  const auto& root = Root();
  if (!root) return;
  Made(loginView)->initizalInputViewContent();
  const device::NativeRect r = root->view()->frame();
  loginView->SetCenter({r.width / 2, r.height / 2});
  ShowPage(loginView);
}

void QMLoginScreens::runFastLoginView() {
  if (!Root()) return;
  fastLoginView = QMFastLoginView::Load(PortraitPhone(), RootBounds());
  SizeForDevice(*fastLoginView);
  fastLoginView->showOnRootViewController(Root(), false);
}

void QMLoginScreens::runRegistView() {
  if (OnTop(registView)) return;
  Made(registView);
  registView->accountTextField->text.clear();
  registView->passwordTextField->text.clear();
  ShowPage(registView);
}

void QMLoginScreens::runFastRegistWith(const std::optional<std::string>& account, const std::optional<std::string>&) {
  if (OnTop(fastRegistView)) return;
  Made(fastRegistView)->setFastRegistAccount(account);
  fastRegistView->setFastRegistPassWord(std::nullopt);
  ShowPage(fastRegistView);
}

void QMLoginScreens::runVerifityCodeViewWithAccount(const std::string& account, const std::optional<std::string>& password) {
  if (OnTop(verifyView)) return;
  Made(verifyView);
  verifyView->accountTextField->text = account;
  verifyView->setAccount(account);
  verifyView->setPassword(password);
  verifyView->veritifyCodeTextField->text.clear();
  ShowPage(verifyView);
}

void QMLoginScreens::runResetPasswordViewWithAccount(const std::string& account, const std::string& code) {
  if (OnTop(resetPasswordView)) return;
  Made(resetPasswordView);
  resetPasswordView->setAccount(account);
  resetPasswordView->setVeritifyCode(code);
  resetPasswordView->resetPWTextField->text.clear();
  resetPasswordView->ensureResetPWTextField->text.clear();
  ShowPage(resetPasswordView);
}

void QMLoginScreens::runSerViceRuleView() {
  if (serviceRuleRunner) serviceRuleRunner();
  else SdkLog("runSerViceRuleView: no terms page installed");
}

void QMLoginScreens::passwordResetDone(const std::string& account) {
  if (!resetPasswordView) return;
  if (loginView) {
    const auto& views = QMLoginViewsManager::defaultManager().views();
    if (std::find(views.begin(), views.end(), loginView) != views.end()) {
      loginView->sdk_account_textField->text = account;
      loginView->sdk_password_textField->text.clear();
      resetPasswordView->removeFromSuperViewToView(loginView, false);
      return;
    }
  }
  resetPasswordView->removeFromSuperViewWithAnimation(false);
}

void QMLoginScreens::clearViews() {
  loginView.reset();
  fastLoginView.reset();
  registView.reset();
  fastRegistView.reset();
  verifyView.reset();
  resetPasswordView.reset();
}

void QMLoginScreens::fastRegistScreenShotWith(const std::string& account, const std::string& password) {
  screenShotView->accountTextField->text = account;
  screenShotView->passwordTextField->text = password;
}

}  // namespace platform_sdk
