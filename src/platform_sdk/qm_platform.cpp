/*
 * The core that the game talks to: it opens login, the user centre and the pay centre, and reports
 * their outcomes to the game's delegate. `QMLoginManager` does the login work and calls back into
 * `loginSuccessWithLoginInfor` and `loginFailWithLoginInfor`, while the SDK's pages report through
 * notifications that the constructor subscribes to. Most requests pass through `Guarded`, which
 * drops them while `startLogin` is set and otherwise runs them once the current alert is
 * dismissed. Code that may run later finds the platform through `defaultPlatform()` and captures
 * no pointer to it.
 */
#include "platform_sdk/qm_platform.h"

#include <openssl/rand.h>

#include <functional>
#include <memory>
#include <sstream>

#include "device/device_identity.h"
#include "engine/atomic_file.h"
#include "platform_sdk/account/alert_manager.h"
#include "platform_sdk/account/login_screens.h"
#include "platform_sdk/account/logout_alert_view.h"
#include "platform_sdk/account/service_rule_view.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/user_api.h"
#include "platform_sdk/pay/pay_center_view_controller.h"
#include "platform_sdk/usercenter/center_host.h"
#include "platform_sdk/usercenter/user_center.h"

namespace platform_sdk {
namespace {

// Holds the one platform; a function static, so that it exists whenever it is first asked for and
// `Reset` can empty it.
std::unique_ptr<QMPlatform>& Slot() {
  static std::unique_ptr<QMPlatform> platform;
  return platform;
}

QMLoginManager& Manager() { return QMLoginManager::defaultManager(); }

const char* kNotLoggedIn = "还未登录，请先登录";

}  // namespace

// Reads "key=value" lines. A missing file gives an empty config, and a repeated key keeps its last
// value.
SdkConfig VUVEVReadConfig() {
  SdkConfig config;
  const std::optional<std::string> text = engine::ReadWholeFile(Settings().configFile);
  if (!text) return config;
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line, '\n')) {
    std::string kept;
    // Blanks go from the whole line, not just its ends: "app name = a b" becomes key "appname"
    // with value "ab".
    for (char c : line)
      if (c != ' ' && c != '\r' && c != '\n' && c != '\t') kept.push_back(c);
    const size_t eq = kept.find('=');
    // A line counts only with exactly one "=", so a value cannot contain that sign itself.
    if (eq == std::string::npos || kept.find('=', eq + 1) != std::string::npos) continue;
    config[kept.substr(0, eq)] = kept.substr(eq + 1);
  }
  return config;
}

// A key that is absent gives `nullopt`, while a line "key=" gives an empty string.
std::optional<std::string> VUVEVGetConfigWithKey(const SdkConfig& config, const std::string& key) {
  const auto it = config.find(key);
  if (it == config.end()) return std::nullopt;
  return it->second;
}

// Reads the file again on every call; to look up several keys, read the config once and use the
// other overload.
std::optional<std::string> VUVEVGetConfigWithKey(const std::string& key) {
  return VUVEVGetConfigWithKey(VUVEVReadConfig(), key);
}

std::string getorderId() {
  uint32_t r = 0;
  RAND_bytes(reinterpret_cast<unsigned char*>(&r), sizeof r);
  // The remainder is 0 to 8998, so the number after the time is 1000 to 9998 and always has four
  // digits.
  return LocalTime14(NowMs()) + std::to_string(r % 8999 + 1000);
}

QMPlatform& QMPlatform::defaultPlatform() {
  // The slot is filled only after the constructor returns. Anything the constructor runs directly
  // must therefore not call `defaultPlatform()`, or a second construction would begin inside the
  // first.
  if (!Slot()) Slot().reset(new QMPlatform());
  return *Slot();
}

void QMPlatform::Reset() {
  // The observers go before the platform does: their callbacks call `defaultPlatform()`, so a
  // notification after the reset would otherwise create a new platform.
  if (Slot())
    for (int id : Slot()->observers_) SdkNotifications::Remove(id);
  Slot().reset();
  // The pay centre is the core's: it goes with it.
  ResetPayCenter();
}

namespace {

// The user centre's logout question, asked with the SDK's own yes/no box. One
// box is up at a time, so one answer holder serves them all.
class LogoutAnswer : public QMLogoutAlertDelegate {
 public:
  std::function<void()> cancel, confirm;
  void btnCancelHandler() override {
    // The function is taken out before it runs, so a second tap does nothing and the callback may
    // itself ask a new question.
    if (auto f = std::exchange(cancel, nullptr)) f();
  }
  void btnConfirmHandler() override {
    if (auto f = std::exchange(confirm, nullptr)) f();
  }
};

void AskLogout(const std::shared_ptr<device::View>& on, const std::string& message, std::function<void()> cancel,
               std::function<void()> confirm) {
  // Static because the box keeps a plain pointer to it as its delegate, and the box is still up
  // after this function returns.
  static LogoutAnswer answer;
  answer.cancel = std::move(cancel);
  answer.confirm = std::move(confirm);
  auto box = std::make_shared<QMLogoutAlertView>(device::NativeRect{0, 0, 239, 80});
  box->inittheInterfaceWithContent(message);
  box->delegate = &answer;
  box->showOn(on);
}

}  // namespace

QMPlatform::QMPlatform() {
  observers_.push_back(SdkNotifications::Observe("VXOnLeaveLoginPlatformNotification", [](const nlohmann::json&) {
    SdkLog("onLeaveLoginPlatform");
    QMPlatform& p = QMPlatform::defaultPlatform();
    p.startLogin = false;
    if (p.delegate) p.delegate->onLeaveLoginPlatform();
  }));
  observers_.push_back(SdkNotifications::Observe("VXCloseCurrenttControllerNotification", [](const nlohmann::json& info) {
    QMPlatform& p = QMPlatform::defaultPlatform();
    p.startLogin = false;
    // The delegate gets only the value under the first key, so {"a": "x"} is passed on as "x".
    // Without any info the page just counts as closed and the delegate is not called.
    if (info.is_object() && !info.empty() && p.delegate) {
      const std::optional<std::string> value = TextOf(info, info.items().begin().key());
      p.delegate->onLeaveLoginPlatformWithInfor(value.value_or(""));
    }
  }));
  observers_.push_back(SdkNotifications::Observe("VXFinishPayNotification", [](const nlohmann::json& info) {
    QMPlatform& p = QMPlatform::defaultPlatform();
    if (p.delegate) p.delegate->finishPay(info);
  }));
  observers_.push_back(SdkNotifications::Observe("VXAliPayResultNotification", [](const nlohmann::json& info) {
    QMPlatform& p = QMPlatform::defaultPlatform();
    if (p.delegate) p.delegate->alipayfinishWithCode(TextOf(info, "key").value_or(""));
  }));
  // The user centre's pages are the SDK's own; they ask the core for these.
  pages.openUserCenter = OpenUserCenter;
  pages.openPayCenter = OpenPayCenter;
  UserCenterLogoutQuestion() = AskLogout;
  // The registration pages' terms link opens the SDK's terms page.
  QMLoginScreens::Shared().serviceRuleRunner = [] { runSerViceRuleView(); };
  // The user centre reaches the core through these hooks. Each looks the platform up when it is
  // called, so none keeps a pointer that a `Reset` would leave behind.
  UserCenterHost& host = UserCenterHost::Shared();
  host.interfaceOrientation = [] { return QMPlatform::defaultPlatform().interfaceOrientation; };
  host.checkIsBindPhone = [](UserCenterHost::Check done) { QMPlatform::defaultPlatform().QMUserCheckIsBindPhone(done); };
  host.checkIsBindPassportName = [](UserCenterHost::Check done) {
    QMPlatform::defaultPlatform().QMUserCheckIsBindPassportName(done);
  };
  host.logoutFromUserCenter = [] { QMPlatform::defaultPlatform().logoutFromUserCenter(); };
  // Orientation comes first, so that the manager knows it before the login view is built. This
  // call may already build the view on a phone, and the check below builds it only if there is
  // still none.
  currentInterfaceOrientation();
  Manager().delegate = this;
  if (!Manager().rootViewController()) Manager().initRootVCAndLoginView();
}

void QMPlatform::setIsOnLine(bool online) {
  isOnLine = online;
  Manager().setIsOnLine(online);
}

// On a phone the login view is rebuilt when the screen changes between portrait (1 or 2) and the
// other orientations: 1 to 3 rebuilds it, 1 to 2 does not. The manager gets the new value before
// the rebuild.
void QMPlatform::currentInterfaceOrientation() {
  const int old = interfaceOrientation;
  interfaceOrientation = device::DeviceIdentity::Current().interfaceOrientation;
  Manager().interfaceOrientation = interfaceOrientation;
  auto portrait = [](int o) { return o == 1 || o == 2; };
  if (device::DeviceIdentity::Current().phoneIdiom && portrait(old) != portrait(interfaceOrientation))
    Manager().initRootVCAndLoginView();
}

// The alert goes on the root view controller's view, so the key window must already have one.
void QMPlatform::runQMTextAlert(const std::optional<std::string>& title, const std::string& message) {
  QMAlertViewManager::defaultAlertManager().showAlertViewWith(
      title, message, device::KeyWindow::Shared().rootViewController()->view(), 0, nullptr, 0, nullptr);
}

void QMPlatform::dismissAlertViewWithComplete(std::function<void()> done) {
  QMAlertViewManager::defaultAlertManager().dismissWithDismissComplete(std::move(done));
}

// During a login the work is dropped, not kept for later. Otherwise it is handed over as the
// completion of the dismissal, so it must own copies of what it uses.
void QMPlatform::Guarded(std::function<void()> work) {
  if (startLogin) return;
  dismissAlertViewWithComplete(std::move(work));
}

void QMPlatform::QMLogin(const std::string& text) {
  Guarded([text] {
    QMPlatform& p = QMPlatform::defaultPlatform();
    // Stays set until success, failure or one of the two leave notifications clears it; until then
    // `Guarded` turns every request away.
    p.startLogin = true;
    SdkLog("login");
    p.currentInterfaceOrientation();
    // When the manager can log in by itself, no login screen is asked for here.
    if (Manager().canAutoLogin()) return;
    // `atoi` gives 0 for empty or non-numeric text.
    Manager().QMLogin(std::atoi(text.c_str()));
  });
}

void QMPlatform::QMLoginAfterLoginOut(const std::string& text) {
  Manager().QMLoginOut(0);
  // The platform's own copy of the login state; the checks in this file ask the manager's
  // `loginStatus` instead.
  loginStatus = 0;
  QMLogin(text);
}

void QMPlatform::QMUserCenter(const std::string&) {
  Guarded([] {
    QMPlatform& p = QMPlatform::defaultPlatform();
    if (!Manager().loginStatus) {
      p.runQMTextAlert(std::nullopt, kNotLoggedIn);
      return;
    }
    if (p.pages.openUserCenter) p.pages.openUserCenter();
    else SdkLog("the user centre's pages are not part of this build; nothing opens");
  });
}

// The order of the checks decides what the player sees: a blank gateway or amount shows the server
// error even to a player who is not logged in. Product name and code may be blank.
void QMPlatform::runQMPaymentCenter(const std::string& gatewayId, const std::string& productName,
                                    const std::string& amount, const std::string& productCode, int animation) {
  // Copies the strings, since the caller's references may be gone by the time the alert is
  // dismissed.
  Guarded([=] {
    QMPlatform& p = QMPlatform::defaultPlatform();
    auto blank = [](const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; };
    if (blank(gatewayId) || blank(amount)) {
      p.runQMTextAlert(std::string("服务器传输错误"), "服务器繁忙，请稍后重试");
      return;
    }
    if (!Manager().loginStatus) {
      if (p.delegate) p.delegate->notLoggedIn();
      p.runQMTextAlert(std::nullopt, kNotLoggedIn);
      return;
    }
    p.modelAnimation = animation;
    // The amount travels as the game's text and is not parsed here; only a blank one has been
    // ruled out.
    const nlohmann::json values{{"rechargeAmount", amount},
                                {"passportNameFromSDK", Manager().currentLoggedInUserEntity.account.value_or("")},
                                {"gameId", p.qmGameID},
                                {"gatewayId", gatewayId},
                                {"productName", productName},
                                {"productCode", productCode},
                                {"modelAnimation", animation}};
    SdkLog("runQMPaymentCenterWithGatewayId " + JsonText(values));
    if (p.pages.openPayCenter) p.pages.openPayCenter(values);
    else SdkLog("the pay centre's pages are not part of this build; nothing opens");
  });
}

// Without a login the player gets an alert and the callback is not called. It may also be empty,
// which is checked before each use because calling an empty `std::function` throws.
void QMPlatform::QMUserCheckIsBindPhone(std::function<void(bool, const std::string&)> callback) {
  Guarded([callback] {
    if (!Manager().loginStatus) {
      QMPlatform::defaultPlatform().runQMTextAlert(std::nullopt, kNotLoggedIn);
      return;
    }
    const std::string account = Manager().account.value_or("");
    // The account is captured with the request, so the reply names the account that was asked
    // about even if another has logged in since.
    VXQuillmoorUserExtern::requestForIsBindPhoneNum(
        account,
        [callback, account](const nlohmann::json& reply) {
          const int64_t code = IntOf(reply, "resultCode");
          if (!callback) return;
          // -1304 means that a phone is bound and -1307 that none is; any other code is reported
          // as an unknown error, with false.
          if (code == -1304) callback(true, "当前账号：" + account + " 已经绑定手机号");
          else if (code == -1307) callback(false, "当前账号：" + account + " 没有绑定手机号");
          else callback(false, "未知错误");
        },
        [callback](const HttpError& e) {
          if (!callback) return;
          if (e.code == kUrlNotConnected) callback(false, "网络链接失败！");
          else if (e.code == kUrlCannotFindHost || e.code == kUrlCannotConnect || e.code == kUrlConnectionLost)
            callback(false, "找不到服务器！");
          else if (e.code == kUrlTimedOut) callback(false, "链接超时！");
          else callback(false, "未知错误");
        });
  });
}

void QMPlatform::QMUserCheckIsBindPassportName(std::function<void(bool, const std::string&)> callback) {
  Guarded([callback] {
    if (!Manager().loginStatus) {
      QMPlatform::defaultPlatform().runQMTextAlert(std::nullopt, kNotLoggedIn);
      return;
    }
    SdkLog("检测绑定中...");
    VXQuillmoorUserExtern::requestForIsBindPassport(
        Manager().account.value_or(""),
        [callback](const nlohmann::json& reply) {
          // Type 1 is a random account, for which isbind 1 means bound and 2 not bound. Type 0 is
          // no random account and so also answers true.
          const int64_t result = IntOf(reply, "result"), type = IntOf(reply, "type"), bind = IntOf(reply, "isbind");
          if (!callback) return;
          if (result == -200) callback(false, "系统错误");
          else if (result == -100) callback(false, "传入参数不符合规则");
          else if (result == 1 && type == 1 && bind == 2) callback(false, "没有绑定为正式账号");
          else if (result == 1 && type == 1 && bind == 1) callback(true, "已经绑定正式账号");
          else if (result == 1 && type == 0 && bind == 0) callback(true, "该账号不是随机账号");
        },
        [callback](const HttpError& e) {
          // Passes on the error's own description, unlike the phone check, which picks a text by
          // error code.
          if (callback) callback(false, e.description);
        });
  });
}

void QMPlatform::runQMLogOut() {
  Guarded([] {
    QMPlatform& p = QMPlatform::defaultPlatform();
    SdkLog("login out  [QMLoginManager defaultManager].loginStatus  :  " + std::to_string(Manager().loginStatus));
    if (Manager().loginStatus) {
      Manager().QMLoginOut(0);
      p.runQMTextAlert(std::string("退出登录提示"), "你已经成功退出登录!");
      if (p.delegate) p.delegate->logoutSuccessfully();
      p.loginStatus = 0;
      return;
    }
    if (p.delegate) p.delegate->notLoggedIn();
    p.runQMTextAlert(std::nullopt, kNotLoggedIn);
  });
}

// Opens no login: it only tells a player who is already logged in to log out first, and does
// nothing for others.
void QMPlatform::runQMLogInWithAnimation(int) {
  if (!Manager().loginStatus) return;
  if (delegate) delegate->hasLoggedIn();
  runQMTextAlert(std::string("登陆提示"), "你已经登录,请先退出登录");
}

// Joined by hand, which fixes the order of the fields; an nlohmann object would sort them and put
// time_stamp first. The time is written as text: account "bob", token "t1" and 5 seconds give
// {"userId":"bob", "token":"t1", "time_stamp":"5"}.
std::string QMPlatform::LoginResult(const std::string& account, const std::string& token, int64_t unixSeconds) {
  return "{" + JsonText("userId") + ":" + JsonText(account) + ", " + JsonText("token") + ":" + JsonText(token) + ", " +
         JsonText("time_stamp") + ":" + JsonText(std::to_string(unixSeconds)) + "}";
}

// The delegate is told even when there is no login info; its result string is then empty.
void QMPlatform::loginSuccessWithLoginInfor(const std::optional<nlohmann::json>& info) {
  startLogin = false;
  loginStatus = 1;
  SdkLog("loginSuccessWithLoginInfor");
  std::string welcome = "欢迎你，亲爱的羽沼游戏新用户！";
  std::string result;
  if (info) {
    const std::optional<std::string> account = TextOf(*info, "account"), password = TextOf(*info, "password"),
                                     token = TextOf(*info, "token");
    // Only the low byte of isNew counts, so 0 and 256 both mean a returning player. Without an
    // account, password or token the text for new players stays.
    if (account && password && token && (IntOf(*info, "isNew") & 0xFF) == 0) welcome = "亲爱的" + *account + "，欢迎回来！";
    result = LoginResult(account.value_or(""), token.value_or(""), NowMs() / 1000);
  }
  // The welcome must wait for the dismissal, or the alert it shows could be the one dismissed.
  dismissAlertViewWithComplete([welcome, result] {
    QMPlatform& p = QMPlatform::defaultPlatform();
    p.runQMTextAlert(std::string("登陆成功提示"), welcome);
    if (p.delegate) p.delegate->loginSuccessfullyWithToken(result);
  });
}

void QMPlatform::loginFailWithLoginInfor(const std::optional<nlohmann::json>& info) {
  SdkLog("loginFailWithLoginInfor " + (info ? info->dump() : std::string("(null)")));
  // Lets `Guarded` accept requests again; the game's delegate is not told of the failure from
  // here.
  startLogin = false;
}

}  // namespace platform_sdk
