#pragma once
// The SDK's login side (`QMLoginManager`): the login state, the saved
// accounts of the current environment and the last-user record (its password
// protected like the saved ones), the host view controller presented over
// the game, the loading view, the account flows over the user web API
// (password login, one-tap guest, proposed account, registration, the reset
// code and the password reset) with their exact alerts, and the observer the
// results go to (the platform core).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/native_views.h"
#include "platform_sdk/account/account_db.h"
#include "platform_sdk/account/loading_views.h"
#include "platform_sdk/account/view_stack.h"

namespace platform_sdk {

class QMLoginManagerLoginInforDelegate {
 public:
  virtual ~QMLoginManagerLoginInforDelegate() = default;
  virtual void loginSuccessWithLoginInfor(const std::optional<nlohmann::json>& info) = 0;
  virtual void loginFailWithLoginInfor(const std::optional<nlohmann::json>& info) = 0;
};

class QMLoginManager {
 public:
  using Done = std::function<void()>;
  static QMLoginManager& defaultManager();
  // A new manager, as a new process would make (tests).
  static void Reset();
  // Who puts the SDK's screens behind the seams below, for this manager and
  // every one made later (the composition root; none: the stand-ins stay).
  static void SetScreenInstaller(std::function<void(QMLoginManager&)> installer);

  // State.
  bool loginStatus = false;
  bool isOnLine = true;
  int interfaceOrientation = 3;
  std::optional<std::string> account, password, token, randomPassportName, randomPassportPwd;
  UserLoginInfoEntity currentLoggedInUserEntity;
  std::vector<AccountRecord> userLoginInfoArray;
  QMLoginManagerLoginInforDelegate* delegate = nullptr;
  std::shared_ptr<QMView> topView;
  const std::shared_ptr<device::ViewController>& rootViewController() const { return root_; }
  const std::shared_ptr<QMLoadingView>& loadingView() const { return loading_; }

  void setIsOnLine(bool online);
  void initRootVCAndLoginView();
  void clearViews();
  void QMLogin(int);
  void QMLoginOut(int) { clearCurrentLoggedInUserEntity(); }
  void outOfLoginView();
  bool canAutoLogin();
  void clearCurrentLoggedInUserEntity();
  void updateEntity(const UserLoginInfoEntity& entity);
  void deleteEntity(const std::string& account, bool isOnLine);
  // False when the record is not saved; the player is told so, as a login's save that fails is.
  bool resetAccountInforWith(const std::optional<AccountRecord>& record);
  void resetPasswordWithAccount(const std::string& account, const std::string& password);
  void updateUserLoginInfoArray();

  // Alerts (kind 1, delay 1 s) on the default root view or the given one.
  void runQMTextAlert(const std::optional<std::string>& title, const std::string& message,
                      const std::shared_ptr<device::View>& rootView = nullptr, Done dismissed = {});
  void dismissAlertViewWithComplete(Done done);
  std::shared_ptr<device::View> DefaultRootView() const;

  static std::string stringFromDate(int64_t unixMs);
  static std::optional<int64_t> dateFromString(const std::string& text);
  void fetchfastRegistpassportName(std::function<void(const std::optional<std::string>&)> callback);

  // The flows.
  void fastRegistAndLogin();
  void beginToLoginWithAccount(const std::string& account, const std::string& password, bool isAutoLogin = false,
                               std::shared_ptr<QMLoadingView> loadingView = nullptr);
  void getRandomPassport();
  void beginToRegistForFastRegist(const std::string& account, const std::string& password);
  void getVerificationCodeWithAccount(const std::string& account, Done success, Done fail);
  void resetNewPassword(const std::string& account, const std::string& newPassword, const std::string& code);

  // The login screens' runner: what opens when no account logs in by itself.
  // Until the SDK's screens exist, the fast-login screen's one-tap (a saved
  // last user, else a new guest account) stands for the player's choice.
  std::function<void()> runFastLoginView;
  std::function<void()> runLoginView;
  // The fast registration screen with a proposed account, and the login
  // screen filled after a reset: the SDK's screens install these (none: logged).
  std::function<void(const std::string& proposedAccount)> runFastRegistView;
  std::function<void(const std::string& account, const std::string& password)> passwordResetDone;
  // The screens kept by their runners, dropped with the manager's views.
  std::function<void()> clearScreens;
  // A guest account made by the one-tap (its picture may be offered for the album).
  std::function<void(const std::string& account, const std::string& password)> guestRegistered;

  // Registration by phone: the code sent to the number, then the account made and logged in.
  void getRegistCodeWithPhone(const std::string& phone, Done success, Done fail);
  void beginToRegistForPhone(const std::string& phone, const std::string& password, const std::string& code);

  // The last-user record, its password in clear (legacy clear records read as they are).
  std::optional<nlohmann::json> LastLoginUser() const;
  void WriteLastLoginUser(const std::string& account, const std::string& password, bool autoLogin, bool isOnLine);

 private:
  QMLoginManager();
  std::shared_ptr<QMLoadingView> LoadingView(bool fresh);
  void ShowLoading(const std::shared_ptr<QMLoadingView>& view, const std::string& account, const std::string& hint);
  void EndWithAlert(const std::shared_ptr<QMLoadingView>& view, std::optional<std::string> title, std::string message,
                    Done after = {});
  void EndWithNetworkAlert(const std::shared_ptr<QMLoadingView>& view, int code, Done after = {});
  // The list after a save of `entity` that changed one row, made in place when the list is
  // sure to read back so (false: it is read again).
  bool ApplySaved(const UserLoginInfoEntity& entity, bool existed);
  // Saves `entity` with its password protected already, the list kept as the table reads
  // back; the defaults' new-user flag is set, not yet written.
  void SaveKeepingList(const UserLoginInfoEntity& entity, const std::optional<std::string>& protectedPassword);
  void WriteLastLoginUserRecord(const std::string& account, const std::optional<std::string>& protectedPassword,
                                bool autoLogin, bool isOnLine);
  void LoginReplied(const nlohmann::json& reply, const std::string& typed, bool isAutoLogin,
                    std::shared_ptr<QMLoadingView> view, std::shared_ptr<device::View> alertRoot);

  std::shared_ptr<device::ViewController> root_;
  std::shared_ptr<QMLoadingView> loading_;
  // What the saved accounts were read under, last.
  std::optional<UserLoginInfoDB::ReadMark> readMark_;
  bool readOnLine_ = true;
};

// The alert texts of the result codes, by flow: title and message.
struct ResultAlert {
  std::optional<std::string> title;
  std::string message;
};
ResultAlert LoginFailureAlert(int64_t code);
ResultAlert GuestRegistrationFailureAlert(int64_t code);
ResultAlert RegistrationFailureAlert(int64_t code);
ResultAlert ResetCodeFailureAlert(int64_t code);
ResultAlert PasswordResetFailureAlert(int64_t code);
ResultAlert PhoneCodeFailureAlert(int64_t code);
ResultAlert PhoneRegistrationFailureAlert(int64_t code);

}  // namespace platform_sdk
