#pragma once
// The platform core (`QMPlatform`) behind the facade: the guard that ignores
// every entry point while a login runs, the login (silent from the last
// user, else the login screens), the welcome alert and the login result for
// the game, the logout, the bind checks, the user centre and pay centre
// entries, the SDK's configuration lookup and order ids, and the SDK's
// notifications turned into calls of its observer (the facade).
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform_sdk/account/login_manager.h"

namespace platform_sdk {

class QMPlatformDelegate {
 public:
  virtual ~QMPlatformDelegate() = default;
  virtual void loginSuccessfullyWithToken(const std::string& loginResult) = 0;
  virtual void onLeaveLoginPlatform() = 0;
  virtual void finishPay(const nlohmann::json& info) = 0;
  virtual void onLeaveLoginPlatformWithInfor(const std::string& info) = 0;
  virtual void alipayfinishWithCode(const std::string& code) = 0;
  virtual void logoutSuccessfully() {}
  virtual void hasLoggedIn() {}
  virtual void notLoggedIn() {}
};

// The pages of the user centre and the pay centre belong to the SDK's
// screens; until they exist these open nothing and say so in the log.
struct PlatformPages {
  std::function<void()> openUserCenter;
  std::function<void(const nlohmann::json& payCenterValues)> openPayCenter;
};

class QMPlatform : public QMLoginManagerLoginInforDelegate {
 public:
  static QMPlatform& defaultPlatform();
  static void Reset();

  bool startLogin = false;
  bool isOnLine = true;
  int interfaceOrientation = 3;
  int loginStatus = 0;
  int modelAnimation = 0;
  QMPlatformDelegate* delegate = nullptr;
  std::string qmGameID;
  PlatformPages pages;

  void initWithGameID(const std::string& gameId) { qmGameID = gameId; }
  void setIsOnLine(bool online);
  void currentInterfaceOrientation();
  void runQMTextAlert(const std::optional<std::string>& title, const std::string& message);
  void dismissAlertViewWithComplete(std::function<void()> done);
  void QMLogin(const std::string& text);
  void QMLoginAfterLoginOut(const std::string& text);
  void QMUserCenter(const std::string& text);
  void runQMPaymentCenter(const std::string& gatewayId, const std::string& productName, const std::string& amount,
                          const std::string& productCode, int animation);
  void QMUserCheckIsBindPhone(std::function<void(bool bound, const std::string& message)> callback);
  void QMUserCheckIsBindPassportName(std::function<void(bool bound, const std::string& message)> callback);
  void runQMLogOut();
  void logoutFromUserCenter() { runQMLogOut(); }
  void runQMLogInWithAnimation(int);

  void loginSuccessWithLoginInfor(const std::optional<nlohmann::json>& info) override;
  void loginFailWithLoginInfor(const std::optional<nlohmann::json>& info) override;

  // The login result the game gets: {"userId":…, "token":…, "time_stamp":…}.
  static std::string LoginResult(const std::string& account, const std::string& token, int64_t unixSeconds);

 private:
  QMPlatform();
  // Runs `work` unless a login runs, after the SDK alert on screen has gone.
  void Guarded(std::function<void()> work);
  std::vector<int> observers_;
};

// The SDK configuration ("qv_config.cfg"): a line of exactly one "=" (blanks
// and line breaks removed) sets its key (the last such line of a key wins);
// other lines are ignored. No file: no keys.
using SdkConfig = std::map<std::string, std::string>;
SdkConfig VUVEVReadConfig();
std::optional<std::string> VUVEVGetConfigWithKey(const std::string& key);
std::optional<std::string> VUVEVGetConfigWithKey(const SdkConfig& config, const std::string& key);
// 18 characters: the local time "yyyyMMddHHmmss" and a number 1000 to 9998.
std::string getorderId();

}  // namespace platform_sdk
