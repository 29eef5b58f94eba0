#include "platform_sdk/account/login_manager.h"

#include <cctype>
#include <cstdio>

#include "device/device_identity.h"
#include "device/main_queue.h"
#include "device/user_defaults.h"
#include "platform_sdk/account/alert_manager.h"
#include "platform_sdk/account/device_identifier.h"
#include "platform_sdk/account/fast_login_view.h"
#include "platform_sdk/account/password_vault.h"
#include "platform_sdk/account/sdk_strings.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/user_api.h"

namespace platform_sdk {
namespace {

using Title = std::optional<std::string>;
const Title kNoTitle;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::unique_ptr<QMLoginManager>& Slot() {
  static std::unique_ptr<QMLoginManager> manager;
  return manager;
}

std::function<void(QMLoginManager&)>& ScreenInstaller() {
  static std::function<void(QMLoginManager&)> installer;
  return installer;
}

void After1s(std::function<void()> step) { device::MainQueue::After(1.0, std::move(step)); }

ResultAlert Row(int64_t code, std::initializer_list<std::pair<int64_t, ResultAlert>> rows, ResultAlert otherwise) {
  for (const auto& [c, alert] : rows)
    if (c == code) return alert;
  return otherwise;
}

}  // namespace

ResultAlert LoginFailureAlert(int64_t code) {
  const Title t = std::string("登录失败");
  return Row(code,
             {{-1, {t, "请稍后重试"}},
              {-1201, {t, "帐号不存在"}},
              {-1202, {t, "账号不合法"}},
              {-1402, {t, "账号密码不匹配"}},
              {-1406, {t, "账号不存在"}},
              {-1407, {t, "帐号已存在"}}},
             {t, "登录失败，请稍后重试！"});
}

ResultAlert GuestRegistrationFailureAlert(int64_t code) {
  const Title t = std::string("注册失败");
  return Row(code,
             {{-100, {t, "传入参数不符合规则"}},
              {-200, {t, "系统错误"}},
              {-1201, {t, "帐号不存在"}},
              {-1202, {t, "帐号不合法"}},
              {-1308, {t, "密码base64错误"}},
              {-1402, {t, "帐号密码不匹配"}},
              {-1407, {t, "帐号已存在"}}},
             {kNoTitle, "注册失败，请稍后重试！"});
}

ResultAlert RegistrationFailureAlert(int64_t code) {
  const Title t = std::string("注册失败");
  return Row(code,
             {{-1, {t, "请稍后重试"}},
              {-100, {t, "账号不合法"}},
              {-202, {t, "无法连接主机，请稍后重试"}},
              {-1201, {t, "帐号不存在"}},
              {-1202, {t, "帐号不合法"}},
              {-1402, {t, "帐号密码不匹配"}},
              {-1407, {t, "账号已存在"}}},
             {kNoTitle, "快速注册失败，请稍后重试！"});
}

ResultAlert ResetCodeFailureAlert(int64_t code) {
  const Title t = std::string("获得短信验证码失败");
  const Title bad = std::string("帐号不合法");
  return Row(code,
             {{0, {t, "该账号没有" + std::string(68, ' ') + "手机"}},
              {-1, {t, "5分钟内只能获得一次验证码，请稍后再试"}},
              {-100, {t, "传入参数不合规则"}},
              {-202, {t, "无法连接主机，请稍后重试"}},
              {-1201, {bad, "帐号不存在"}},
              {-1202, {bad, "帐号不合法"}},
              {-1302, {t, "手机号输入错误"}},
              {-1303, {t, "验证码错误"}},
              {-1307, {t, "该账号没有绑定手机"}},
              {-1402, {t, "帐号密码不匹配"}},
              {-1406, {t, "账号不存在"}},
              {-1407, {t, "帐号已存在"}}},
             {kNoTitle, "获取验证码失败，请稍后重试！"});
}

ResultAlert PasswordResetFailureAlert(int64_t code) {
  const Title t = std::string("修改密码失败");
  return Row(code,
             {{0, {t, "该手机号尚未被绑定"}},
              {-1, {t, "请稍后重试"}},
              {-100, {t, "传入参数不合规则"}},
              {-202, {t, "无法连接主机，请稍后重试"}},
              {-1201, {t, "帐号不存在"}},
              {-1202, {t, "帐号不合法"}},
              {-1302, {t, "手机号输入错误"}},
              {-1303, {std::string("获得短信验证码失败"), "验证码错误"}},
              {-1307, {t, "该账号没有绑定手机"}},
              {-1402, {t, "帐号密码不匹配"}},
              {-1406, {t, "账号不存在"}},
              {-1407, {t, "帐号已存在"}}},
             {kNoTitle, "重设密码失败，请稍后重试！"});
}

QMLoginManager& QMLoginManager::defaultManager() {
  if (!Slot()) Slot().reset(new QMLoginManager());
  return *Slot();
}

void QMLoginManager::Reset() { Slot().reset(); }

void QMLoginManager::SetScreenInstaller(std::function<void(QMLoginManager&)> installer) {
  ScreenInstaller() = std::move(installer);
  if (Slot() && ScreenInstaller()) ScreenInstaller()(*Slot());
}

QMLoginManager::QMLoginManager() {
  SdkNotifications::Observe("userCenterLoginOutNotification",
                            [](const nlohmann::json&) { QMLoginManager::defaultManager().clearCurrentLoggedInUserEntity(); });
  currentLoggedInUserEntity.rememberPWD = true;
  currentLoggedInUserEntity.autoLogin = true;
  isOnLine = SdkSwitches().isOnline;
  updateUserLoginInfoArray();
  QMLoginViewsManager::defaultManager().SetTopViewObserver(
      [](const std::shared_ptr<QMView>& top) { QMLoginManager::defaultManager().topView = top; });
  // Until the SDK's screens exist, both screens stand for their one-tap choice.
  runFastLoginView = [] { QMLoginManager::defaultManager().fastRegistAndLogin(); };
  runLoginView = [] {
    QMLoginManager& m = QMLoginManager::defaultManager();
    const AccountRecord& last = m.userLoginInfoArray.front();
    const std::string remember = last.value("rememberPWD", "0");
    if (remember == "1" && !last.value("password", "").empty())
      m.beginToLoginWithAccount(last.value("account", ""), last.value("password", ""), true);
    else
      m.fastRegistAndLogin();
  };
  if (ScreenInstaller()) ScreenInstaller()(*this);
}

void QMLoginManager::setIsOnLine(bool online) {
  isOnLine = online;
  // The init names the environment the manager was made in: what was read then stands unless a row changed since.
  if (readMark_ && readOnLine_ == online && UserLoginInfoDB().Mark() == readMark_) return;
  updateUserLoginInfoArray();
}

void QMLoginManager::initRootVCAndLoginView() {
  clearViews();
  auto root = std::make_shared<QMLoginViewCtr>();
  root->viewDidLoad();
  root_ = root;
}

void QMLoginManager::clearViews() {
  loading_.reset();
  if (clearScreens) clearScreens();
}

void QMLoginManager::updateUserLoginInfoArray() {
  UserLoginInfoDB table;
  userLoginInfoArray = table.getAllUsersWithIsOnLine(isOnLine);
  readMark_ = table.Mark();
  readOnLine_ = isOnLine;
}

std::optional<nlohmann::json> QMLoginManager::LastLoginUser() const {
  std::optional<nlohmann::json> record = device::UserDefaults::Standard().Get("lastLoginUser");
  if (!record || !record->is_object()) return std::nullopt;
  if (std::optional<std::string> stored = TextOf(*record, "password")) {
    std::optional<std::string> clear = PasswordVault::Reveal(*stored);
    if (clear) (*record)["password"] = *clear;
    else record->erase("password");
  }
  return record;
}

void QMLoginManager::WriteLastLoginUser(const std::string& a, const std::string& p, bool autoLogin, bool online) {
  WriteLastLoginUserRecord(a, PasswordVault::Protect(p), autoLogin, online);
}

void QMLoginManager::WriteLastLoginUserRecord(const std::string& a, const std::optional<std::string>& protectedPassword,
                                              bool autoLogin, bool online) {
  nlohmann::json record{{"account", a}, {"autoLogin", autoLogin}, {"isOnLine", online}};
  if (protectedPassword) record["password"] = *protectedPassword;
  device::UserDefaults& d = device::UserDefaults::Standard();
  d.Set("lastLoginUser", record);
  d.Synchronize();
}

bool QMLoginManager::canAutoLogin() {
  const std::optional<nlohmann::json> record = LastLoginUser();
  if (!record) return false;
  const std::string a = TextOf(*record, "account").value_or("");
  const std::string p = TextOf(*record, "password").value_or("");
  const bool autoLogin = IntOf(*record, "autoLogin") != 0;
  const bool online = IntOf(*record, "isOnLine") != 0;
  if (a.empty() || p.empty()) return false;
  if (autoLogin && online == isOnLine) {
    beginToLoginWithAccount(a, p, true);
    return true;
  }
  if (online != isOnLine) {
    device::UserDefaults::Standard().Remove("lastLoginUser");
    device::UserDefaults::Standard().Synchronize();
  }
  return false;
}

void QMLoginManager::QMLogin(int) {
  QMView::clearViews();
  if (!root_) initRootVCAndLoginView();
  if (auto* page = dynamic_cast<QMLoginViewCtr*>(root_.get())) page->viewWillAppear();
  device::KeyWindow::Shared().rootViewController()->Present(root_, false, [] {
    QMLoginManager& m = QMLoginManager::defaultManager();
    if (!m.userLoginInfoArray.empty()) {
      if (m.runLoginView) m.runLoginView();
    } else if (m.runFastLoginView) {
      m.runFastLoginView();
    }
  });
}

void QMLoginManager::outOfLoginView() {
  if (!root_) return;
  root_->Dismiss(true, [] { SdkNotifications::Post("VXOnLeaveLoginPlatformNotification"); });
}

void QMLoginManager::clearCurrentLoggedInUserEntity() {
  currentLoggedInUserEntity = UserLoginInfoEntity();
  loginStatus = false;
  token.reset();
  device::UserDefaults::Standard().Remove("lastLoginUser");
  device::UserDefaults::Standard().Synchronize();
}

void QMLoginManager::updateEntity(const UserLoginInfoEntity& e) {
  const bool online = currentLoggedInUserEntity.isOnLine;
  currentLoggedInUserEntity = e;
  currentLoggedInUserEntity.isOnLine = online;
  // Protected once: the saved row and the last-user record keep the same text.
  const std::optional<std::string> protectedPassword = PasswordVault::Protect(e.password.value_or(""));
  SaveKeepingList(e, protectedPassword);
  // Its synchronizing writes the save's new-user flag too.
  WriteLastLoginUserRecord(e.account.value_or(""), protectedPassword, e.autoLogin, e.isOnLine);
}

void QMLoginManager::SaveKeepingList(const UserLoginInfoEntity& e, const std::optional<std::string>& protectedPassword) {
  UserLoginInfoDB table;
  const std::optional<UserLoginInfoDB::ReadMark> before = table.Mark();
  const bool listCurrent = readMark_ && readOnLine_ == isOnLine && before == readMark_;
  bool saved = false, existed = false;
  if (table.connected()) {
    if (e.password && !protectedPassword) {
      SdkWarn("the password could not be protected; the account is not saved");
      // The next start finds no saved account to log in with: the player hears so now, over the
      // game (the login page goes with the save).
      runQMTextAlert(std::nullopt, QMLocalizedString("accountnotsaved"),
                     device::KeyWindow::Shared().rootViewController()->view());
    } else {
      saved = table.SaveWithProtectedPassword(e, e.password ? protectedPassword : std::nullopt, existed);
    }
  }
  const std::optional<UserLoginInfoDB::ReadMark> after = table.Mark();
  const bool oneRow = before && after && after->opening == before->opening && after->changes == before->changes + 1;
  if (saved && listCurrent && oneRow && ApplySaved(e, existed)) readMark_ = after;
  else updateUserLoginInfoArray();
}

namespace {
// A login time as the table gives it back and orders it: a whole number of at most 18 digits.
bool PlainNumber(const std::string& s) {
  if (s.empty() || s.size() > 18 || (s[0] == '0' && s.size() > 1)) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
bool Later(const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() > b.size() : a > b; }
}  // namespace

bool QMLoginManager::ApplySaved(const UserLoginInfoEntity& e, bool existed) {
  // A row of the other environment is not in the list.
  if (e.isOnLine != readOnLine_) return true;
  // A missing or empty account matches rows the list cannot tell apart; such a save reads the list again.
  if (!e.account || e.account->empty()) return false;
  const std::string password = e.password.value_or(""), time = e.logintime.value_or("");
  const std::string mac = e.macaddress.value_or("");
  if (!IsValidUtf8(*e.account) || !IsValidUtf8(password) || !IsValidUtf8(mac) || !PlainNumber(time)) return false;
  // The list is ordered by login time, latest first: the saved row goes behind the rows saved
  // later (a clock set back since) and ahead of the older ones. A row at the very same time, or
  // one the order cannot place, leaves it to the table.
  std::optional<size_t> same;
  size_t later = 0;
  for (size_t i = 0; i < userLoginInfoArray.size(); ++i) {
    const AccountRecord& r = userLoginInfoArray[i];
    const auto account = r.find("account");
    if (account != r.end() && account->is_string() && account->get_ref<const std::string&>() == *e.account) {
      if (same) return false;
      same = i;
      continue;
    }
    const auto t = r.find("logintime");
    if (t == r.end() || !t->is_string() || !PlainNumber(t->get_ref<const std::string&>())) return false;
    const std::string& other = t->get_ref<const std::string&>();
    if (other == time) return false;
    if (Later(other, time)) {
      // Every later row comes before every older one.
      if (later != i - (same ? 1 : 0)) return false;
      ++later;
    }
  }
  if (existed != same.has_value()) return false;
  AccountRecord row;
  if (same) {
    row = std::move(userLoginInfoArray[*same]);
    userLoginInfoArray.erase(userLoginInfoArray.begin() + static_cast<std::ptrdiff_t>(*same));
    // What the update sets; the first save's identifier and status stay.
    row["password"] = password;
    row["rememberPWD"] = e.rememberPWD ? "1" : "0";
    row["autoLogin"] = e.autoLogin ? "1" : "0";
    row["logintime"] = time;
  } else {
    row["account"] = *e.account;
    row["password"] = password;
    row["rememberPWD"] = e.rememberPWD ? "1" : "0";
    row["autoLogin"] = e.autoLogin ? "1" : "0";
    row["macaddress"] = mac;
    row["status"] = e.status ? "1" : "0";
    row["isOnLine"] = e.isOnLine ? "1" : "0";
    row["logintime"] = time;
  }
  userLoginInfoArray.insert(userLoginInfoArray.begin() + static_cast<std::ptrdiff_t>(later), std::move(row));
  return true;
}

void QMLoginManager::deleteEntity(const std::string& a, bool online) {
  UserLoginInfoDB().deleteItemWithAccount(a, online);
  updateUserLoginInfoArray();
}

bool QMLoginManager::resetAccountInforWith(const std::optional<AccountRecord>& d) {
  if (!d) return false;
  UserLoginInfoEntity e;
  e.account = TextOf(*d, "account");
  e.password = TextOf(*d, "password");
  e.macaddress = TextOf(*d, "macaddress");
  e.logintime = TextOf(*d, "logintime");
  e.rememberPWD = IntOf(*d, "rememberPWD") != 0;
  e.autoLogin = IntOf(*d, "autoLogin") != 0;
  e.status = IntOf(*d, "status") != 0;
  e.isOnLine = IntOf(*d, "isOnLine") != 0;
  const bool saved = UserLoginInfoDB().updateUserLoginInfoWithEntity(e);
  updateUserLoginInfoArray();
  // The next start would find no saved account to log in with.
  if (!saved) runQMTextAlert(std::nullopt, QMLocalizedString("accountnotsaved"));
  return saved;
}

void QMLoginManager::resetPasswordWithAccount(const std::string& a, const std::string& p) {
  // The reset's frame protects the password once, keeps the list without reading it again when
  // it can, and writes the defaults once: the save's flag and the last-user record together.
  if (currentLoggedInUserEntity.account && *currentLoggedInUserEntity.account == a) {
    currentLoggedInUserEntity.isOnLine = isOnLine;
    UserLoginInfoEntity e = currentLoggedInUserEntity;
    e.password = p;
    updateEntity(e);
    return;
  }
  std::vector<AccountRecord> rows = UserLoginInfoDB().getUserWith(a, isOnLine);
  if (!rows.empty()) {
    const AccountRecord& d = rows.back();
    UserLoginInfoEntity e;
    e.account = TextOf(d, "account");
    e.macaddress = TextOf(d, "macaddress");
    e.logintime = TextOf(d, "logintime");
    e.rememberPWD = IntOf(d, "rememberPWD") != 0;
    e.autoLogin = IntOf(d, "autoLogin") != 0;
    e.status = IntOf(d, "status") != 0;
    e.password = p;
    e.isOnLine = isOnLine;
    SaveKeepingList(e, PasswordVault::Protect(p));
    device::UserDefaults::Standard().Synchronize();
    return;
  }
  updateUserLoginInfoArray();
}

std::shared_ptr<device::View> QMLoginManager::DefaultRootView() const {
  if (root_ && root_->view()->superview()) return root_->view();
  return device::KeyWindow::Shared().rootViewController()->view();
}

void QMLoginManager::runQMTextAlert(const std::optional<std::string>& title, const std::string& message,
                                    const std::shared_ptr<device::View>& rootView, Done dismissed) {
  QMAlertViewManager::defaultAlertManager().showAlertViewWith(title, message, rootView ? rootView : DefaultRootView(), 1,
                                                              nullptr, 1.0, std::move(dismissed));
}

void QMLoginManager::dismissAlertViewWithComplete(Done done) {
  QMAlertViewManager::defaultAlertManager().dismissWithDismissComplete(std::move(done));
}

std::string QMLoginManager::stringFromDate(int64_t unixMs) { return LocalTime17(unixMs); }

std::optional<int64_t> QMLoginManager::dateFromString(const std::string& text) {
  if (text.size() != 17) return std::nullopt;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  std::tm tm{};
  tm.tm_year = std::stoi(text.substr(0, 4)) - 1900;
  tm.tm_mon = std::stoi(text.substr(4, 2)) - 1;
  tm.tm_mday = std::stoi(text.substr(6, 2));
  tm.tm_hour = std::stoi(text.substr(8, 2));
  tm.tm_min = std::stoi(text.substr(10, 2));
  tm.tm_sec = std::stoi(text.substr(12, 2));
  tm.tm_isdst = -1;
  const std::time_t secs = std::mktime(&tm);
  if (secs == -1) return std::nullopt;
  return static_cast<int64_t>(secs) * 1000 + std::stoi(text.substr(14, 3));
}

void QMLoginManager::fetchfastRegistpassportName(std::function<void(const std::optional<std::string>&)> callback) {
  VXQuillmoorUser::requestForRandomPassport(
      [callback](const nlohmann::json& reply) {
        QMLoginManager& m = QMLoginManager::defaultManager();
        m.randomPassportName = TextOf(reply, "passportName");
        if (callback) callback(m.randomPassportName);
      },
      [callback](const HttpError& error) {
        const auto [title, message] = NetworkFailureAlert(error.code);
        QMLoginManager::defaultManager().runQMTextAlert(title, message);
        if (callback) callback(std::string());
      });
}

std::shared_ptr<QMLoadingView> QMLoginManager::LoadingView(bool fresh) {
  if (!loading_ || fresh) {
    loading_ = std::make_shared<QMLoadingView>();
    if (!device::DeviceIdentity::Current().phoneIdiom) {
      device::NativeRect f = loading_->frame();
      loading_->SetFrame({f.x, f.y, f.width * 1.5f, f.height * 1.5f});
    }
  }
  return loading_;
}

void QMLoginManager::ShowLoading(const std::shared_ptr<QMLoadingView>& view, const std::string& a, const std::string& hint) {
  view->setAccount(a);
  view->setHintInfor(hint);
  view->startLoading();
  view->showOnRootViewController(root_ ? root_ : device::KeyWindow::Shared().rootViewController(), false);
}

void QMLoginManager::EndWithAlert(const std::shared_ptr<QMLoadingView>& view, std::optional<std::string> title,
                                  std::string message, Done after) {
  view->endLoading();
  view->removeFromSuperViewWithAnimation(false, [title = std::move(title), message = std::move(message), after] {
    QMLoginManager::defaultManager().runQMTextAlert(title, message);
    if (after) after();
  });
}

void QMLoginManager::EndWithNetworkAlert(const std::shared_ptr<QMLoadingView>& view, int code, Done after) {
  auto [title, message] = NetworkFailureAlert(code);
  EndWithAlert(view, std::move(title), std::move(message), std::move(after));
}

void QMLoginManager::fastRegistAndLogin() {
  if (std::optional<nlohmann::json> last = LastLoginUser()) {
    const std::optional<std::string> a = TextOf(*last, "account");
    const std::optional<std::string> p = TextOf(*last, "password");
    if (a && p) {
      beginToLoginWithAccount(*a, *p, true);
      return;
    }
  }
  std::shared_ptr<QMLoadingView> view = LoadingView(false);
  ShowLoading(view, "  ", "一键登录中");
  After1s([view] {
    VXQuillmoorUser::requestForRandomPassport(
        [view](const nlohmann::json& reply) {
          QMLoginManager& m = QMLoginManager::defaultManager();
          m.randomPassportName.reset();
          m.randomPassportPwd.reset();
          m.randomPassportName = TextOf(reply, "passportName");
          if (std::optional<std::string> encoded = TextOf(reply, "passportPwd")) {
            std::optional<std::string> decoded = Base64Decode(*encoded);
            if (decoded && IsValidUtf8(*decoded)) m.randomPassportPwd = *decoded;
          }
          const std::optional<std::string> gameId = device::DeviceIdentity::Current().Info("QVGameID");
          const std::optional<std::string> mac = QMIADDDeviceIdentifier::macaddress();
          if (!gameId || !mac || !m.randomPassportName || !m.randomPassportPwd) {
            if (!gameId) SdkLog("qmgameId为空，请到info.plist配置QVGameID字段");
            if (!mac) SdkLog("获取mac地址为空（但是一般不会出现这个问题的 - -！）");
            if (!m.randomPassportName) SdkLog("获取随机帐号为空");
            if (!m.randomPassportPwd) SdkLog("获取随机密码为空");
            const ResultAlert alert = GuestRegistrationFailureAlert(0);
            m.EndWithAlert(view, alert.title, alert.message);
            return;
          }
          const std::string name = *m.randomPassportName, pwd = *m.randomPassportPwd;
          VXQuillmoorUser::requestForRandomRegister(
              name, *gameId, pwd, *mac,
              [view, name, pwd](const nlohmann::json& r) {
                const int64_t code = IntOf(r, "resultCode");
                SdkLog("随机注册-Success-返回码：" + std::to_string(code));
                QMLoginManager& mm = QMLoginManager::defaultManager();
                if (code == 1) {
                  if (mm.guestRegistered) mm.guestRegistered(name, pwd);
                  mm.beginToLoginWithAccount(name, pwd, true, view);
                  return;
                }
                const ResultAlert alert = GuestRegistrationFailureAlert(code);
                mm.EndWithAlert(view, alert.title, alert.message);
              },
              [view](const HttpError& e) {
                SdkLog("随机注册-Error-返回码:" + std::to_string(e.code));
                QMLoginManager::defaultManager().EndWithNetworkAlert(view, e.code);
              });
        },
        [view](const HttpError& e) {
          After1s([view, code = e.code] { QMLoginManager::defaultManager().EndWithNetworkAlert(view, code); });
        });
  });
}

void QMLoginManager::beginToLoginWithAccount(const std::string& a, const std::string& p, bool isAutoLogin,
                                             std::shared_ptr<QMLoadingView> view) {
  account.reset();
  password.reset();
  account = a;
  password = p;
  // The reply saves the account under the password key: a first key is made here, and the password
  // protected on the worker, not in the reply's frame.
  PasswordVault::ProtectAhead(p);
  if (!view) view = LoadingView(true);
  const device::NativePoint c = topView ? topView->center() : device::NativePoint{};
  view->SetCenter(c);
  view->setAccount(a);
  view->setHintInfor("正在登录");
  view->startLoading();
  std::shared_ptr<device::View> alertRoot;
  if (!(view->superview() && topView == view)) {
    if (root_ && root_->view()->superview()) {
      view->showOnRootViewController(root_, false);
    } else {
      const auto& game = device::KeyWindow::Shared().rootViewController();
      view->showOnRootViewController(game, false);
      alertRoot = game->view();
    }
  }
  VXQuillmoorUser::requestForLoginWithPassportName(
      Lower(a), p, QMIADDDeviceIdentifier::getUniqueIdentifier(),
      [a, isAutoLogin, view, alertRoot](const nlohmann::json& reply) {
        QMLoginManager& m = QMLoginManager::defaultManager();
        m.token = TextOf(reply, "token");
        SdkLog("登录-Success-返回码:" + std::to_string(IntOf(reply, "resultCode")));
        After1s([reply, a, isAutoLogin, view, alertRoot] {
          QMLoginManager::defaultManager().LoginReplied(reply, a, isAutoLogin, view, alertRoot);
        });
      },
      [view](const HttpError& e) {
        SdkLog("登录-Error-返回码:" + std::to_string(e.code));
        After1s([view, code = e.code] {
          QMLoginManager::defaultManager().EndWithNetworkAlert(view, code, [] {
            QMLoginManager& m = QMLoginManager::defaultManager();
            if (m.delegate) m.delegate->loginFailWithLoginInfor(std::nullopt);
          });
        });
      });
}

void QMLoginManager::LoginReplied(const nlohmann::json& reply, const std::string& typed, bool isAutoLogin,
                                  std::shared_ptr<QMLoadingView> view, std::shared_ptr<device::View> alertRoot) {
  const int64_t code = IntOf(reply, "resultCode");
  // A success without a token cannot log anyone in: it fails like any refusal.
  if (code == 1 && token && !token->empty()) {
    bool isNew = true;
    for (const AccountRecord& r : userLoginInfoArray)
      if (r.value("account", "") == typed) isNew = false;
    UserLoginInfoEntity e;
    e.account = Lower(account.value_or(""));
    e.password = password;
    e.macaddress = QMIADDDeviceIdentifier::macaddress();
    e.rememberPWD = e.autoLogin = isAutoLogin;
    e.status = true;
    e.isOnLine = isOnLine;
    e.logintime = stringFromDate(NowMs());
    loginStatus = true;
    updateEntity(e);
    view->endLoading();
    auto notify = [isAutoLogin, isNew] {
      QMLoginManager& m = QMLoginManager::defaultManager();
      if (!m.delegate) return;
      if (!m.account || !m.password || !m.token) {
        m.delegate->loginSuccessWithLoginInfor(std::nullopt);
        return;
      }
      m.delegate->loginSuccessWithLoginInfor(nlohmann::json{{"account", Lower(*m.account)},
                                                            {"password", *m.password},
                                                            {"token", *m.token},
                                                            {"autoLogin", isAutoLogin},
                                                            {"isNew", isNew}});
    };
    if (root_ && root_->view()->superview()) root_->Dismiss(false, notify);
    else view->removeFromSuperViewWithAnimation(false, notify);
    return;
  }
  const ResultAlert alert = LoginFailureAlert(code == 1 ? 0 : code);
  view->endLoading();
  view->removeFromSuperViewWithAnimation(false, [alert, alertRoot] {
    device::UserDefaults::Standard().Remove("lastLoginUser");
    device::UserDefaults::Standard().Synchronize();
    QMLoginManager& m = QMLoginManager::defaultManager();
    m.runQMTextAlert(alert.title, alert.message, alertRoot);
    if (m.delegate)
      m.delegate->loginFailWithLoginInfor(nlohmann::json{{"title", alert.title.value_or("")}, {"message", alert.message}});
  });
}

void QMLoginManager::getRandomPassport() {
  std::shared_ptr<QMLoadingView> view = LoadingView(false);
  ShowLoading(view, "  ", "正在获取随机账号");
  After1s([view] {
    VXQuillmoorUser::requestForRandomPassport(
        [view](const nlohmann::json& reply) {
          QMLoginManager& m = QMLoginManager::defaultManager();
          m.randomPassportName = TextOf(reply, "passportName");
          m.randomPassportPwd = TextOf(reply, "passportPwd");
          view->endLoading();
          if (m.randomPassportName && !m.randomPassportName->empty() && m.randomPassportPwd &&
              !m.randomPassportPwd->empty()) {
            view->removeFromSuperViewForNotBackWithCompleteBock([] {
              QMLoginManager& mm = QMLoginManager::defaultManager();
              if (mm.runFastRegistView) mm.runFastRegistView(*mm.randomPassportName);
            });
            return;
          }
          view->removeFromSuperViewWithAnimation(false, [] {
            QMLoginManager::defaultManager().runQMTextAlert(std::string("获取随机账号失败"), "请稍后重试");
          });
        },
        [view](const HttpError& e) {
          After1s([view, code = e.code] { QMLoginManager::defaultManager().EndWithNetworkAlert(view, code); });
        });
  });
}

void QMLoginManager::beginToRegistForFastRegist(const std::string& a, const std::string& p) {
  std::shared_ptr<QMLoadingView> view = LoadingView(false);
  ShowLoading(view, a, "注册中");
  VXQuillmoorUser::requestForFastRegister(
      a, p, QMIADDDeviceIdentifier::macaddress().value_or(""),
      [view, a, p](const nlohmann::json& reply) {
        const int64_t code = IntOf(reply, "resultCode");
        After1s([view, a, p, code] {
          QMLoginManager& m = QMLoginManager::defaultManager();
          if (code == 1) {
            m.beginToLoginWithAccount(a, p, true, view);
            return;
          }
          const ResultAlert alert = RegistrationFailureAlert(code);
          m.EndWithAlert(view, alert.title, alert.message);
        });
      },
      [view](const HttpError& e) {
        After1s([view, code = e.code] { QMLoginManager::defaultManager().EndWithNetworkAlert(view, code); });
      });
}

void QMLoginManager::getVerificationCodeWithAccount(const std::string& a, Done success, Done fail) {
  VXQuillmoorUser::requestForSendMessageForRetrievePassword(
      a, "13800000000",
      [success, fail](const nlohmann::json& reply) {
        const int64_t code = IntOf(reply, "resultCode");
        SdkLog("intResultCode  : " + std::to_string(code));
        if (code == 1) {
          if (success) success();
          return;
        }
        if (fail) fail();
        const ResultAlert alert = ResetCodeFailureAlert(code);
        QMLoginManager::defaultManager().runQMTextAlert(alert.title, alert.message);
      },
      [fail](const HttpError& e) {
        if (fail) fail();
        const auto [title, message] = NetworkFailureAlert(e.code);
        QMLoginManager::defaultManager().runQMTextAlert(title, message);
      });
}

ResultAlert PhoneCodeFailureAlert(int64_t code) {
  const Title t = std::string("获得短信验证码失败");
  return Row(code,
             {{-1, {t, "5分钟内只能获得一次验证码，请稍后再试"}},
              {-100, {t, "传入参数不合规则"}},
              {-202, {t, "无法连接主机，请稍后重试"}},
              {-1302, {t, "手机号输入错误"}},
              {-1407, {t, "该手机号已注册"}}},
             {kNoTitle, "获取验证码失败，请稍后重试！"});
}

ResultAlert PhoneRegistrationFailureAlert(int64_t code) {
  if (code == -1303) return {std::string("注册失败"), "验证码错误"};
  return RegistrationFailureAlert(code);
}

void QMLoginManager::getRegistCodeWithPhone(const std::string& phone, Done success, Done fail) {
  VXQuillmoorUser::requestForSendMessageForMobilePhoneRegister(
      phone,
      [success, fail](const nlohmann::json& reply) {
        const int64_t code = IntOf(reply, "resultCode");
        if (code == 1) {
          if (success) success();
          return;
        }
        if (fail) fail();
        const ResultAlert alert = PhoneCodeFailureAlert(code);
        QMLoginManager::defaultManager().runQMTextAlert(alert.title, alert.message);
      },
      [fail](const HttpError& e) {
        if (fail) fail();
        const auto [title, message] = NetworkFailureAlert(e.code);
        QMLoginManager::defaultManager().runQMTextAlert(title, message);
      });
}

void QMLoginManager::beginToRegistForPhone(const std::string& phone, const std::string& p, const std::string& code) {
  std::shared_ptr<QMLoadingView> view = LoadingView(false);
  ShowLoading(view, phone, "注册中");
  VXQuillmoorUser::requestForMobilePhoneRegister(
      phone, p, code, QMIADDDeviceIdentifier::macaddress().value_or(""),
      [view, phone, p](const nlohmann::json& reply) {
        const int64_t result = IntOf(reply, "resultCode");
        After1s([view, phone, p, result] {
          QMLoginManager& m = QMLoginManager::defaultManager();
          if (result == 1) {
            m.beginToLoginWithAccount(phone, p, true, view);
            return;
          }
          const ResultAlert alert = PhoneRegistrationFailureAlert(result);
          m.EndWithAlert(view, alert.title, alert.message);
        });
      },
      [view](const HttpError& e) {
        After1s([view, code = e.code] { QMLoginManager::defaultManager().EndWithNetworkAlert(view, code); });
      });
}

void QMLoginManager::resetNewPassword(const std::string& a, const std::string& newPassword, const std::string& code) {
  std::shared_ptr<QMLoadingView> view = LoadingView(false);
  ShowLoading(view, a, "重设密码中");
  VXQuillmoorUser::requestForRetrievePassword(
      a, newPassword, code,
      [view, a, newPassword](const nlohmann::json& reply) {
        const int64_t result = IntOf(reply, "resultCode");
        // The server holds the new password from its answer on: it is kept at once, so
        // that a run ended during the banner's second leaves no old one to fill in.
        if (result == 104) QMLoginManager::defaultManager().resetPasswordWithAccount(a, newPassword);
        After1s([view, a, newPassword, result] {
          view->endLoading();
          view->removeFromSuperViewWithAnimation(false, [a, newPassword, result] {
            QMLoginManager& m = QMLoginManager::defaultManager();
            if (result != 104) {
              const ResultAlert alert = PasswordResetFailureAlert(result);
              m.runQMTextAlert(alert.title, alert.message);
              return;
            }
            m.runQMTextAlert(std::string("修改密码成功！"), "恭喜！修改密码成功");
            if (m.passwordResetDone) m.passwordResetDone(a, newPassword);
          });
        });
      },
      [view](const HttpError& e) {
        After1s([view, code = e.code] { QMLoginManager::defaultManager().EndWithNetworkAlert(view, code); });
      });
}

}  // namespace platform_sdk
