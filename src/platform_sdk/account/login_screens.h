#pragma once
// The runners of the SDK's login-side pages: each loads its page from the
// layout of the orientation (the "_Portrait" one on a phone held upright,
// enlarged 1.2 times on a tablet), keeps it until the login manager's views
// are cleared, fills it and shows it on the SDK's view stack over the login
// root. `Install` puts them behind the login manager's seams.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/native_views.h"

namespace platform_sdk {

class QMLoginManager;
class QMLoginView;
class QMFastLoginView;
class QMRegistView;
class QMFastRegistView;
class QMVerifyView;
class QMResetPasswordView;
class ScreenShotView;

class QMLoginScreens {
 public:
  static QMLoginScreens& Shared();
  // The login manager's screen seams run these (a new manager: the pages start again).
  static void Install(QMLoginManager& manager);
  // Forgets every page (tests, a new process).
  static void Reset();

  void runLoginView();
  void runFastLoginView();
  void runRegistView();
  void runFastRegistWith(const std::optional<std::string>& account, const std::optional<std::string>& password);
  void runVerifityCodeViewWithAccount(const std::string& account, const std::optional<std::string>& password);
  void runResetPasswordViewWithAccount(const std::string& account, const std::string& code);
  // The terms of service page, which the user centre's screens provide.
  void runSerViceRuleView();
  std::function<void()> serviceRuleRunner;
  // After a successful reset: back to the login page, the account filled.
  void passwordResetDone(const std::string& account);
  void clearViews();
  void fastRegistScreenShotWith(const std::string& account, const std::string& password);

  std::shared_ptr<QMLoginView> loginView;
  std::shared_ptr<QMFastLoginView> fastLoginView;
  std::shared_ptr<QMRegistView> registView;
  std::shared_ptr<QMFastRegistView> fastRegistView;
  std::shared_ptr<QMVerifyView> verifyView;
  std::shared_ptr<QMResetPasswordView> resetPasswordView;
  std::shared_ptr<ScreenShotView> screenShotView;

 private:
  QMLoginScreens();
};

// Whether the pages use their portrait layouts (a phone held upright).
bool PortraitPhone();
// A page's frame from its layout's: enlarged 1.2 times on a tablet.
void SizeForDevice(device::View& page);

}  // namespace platform_sdk
