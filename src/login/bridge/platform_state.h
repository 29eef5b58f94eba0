#pragma once
// How the bridge makes its SDK and keyboard calls: the phone's SDK
// (PlatformState, through the native functions) or the game's own account
// service (WP8PlatformState, through the own-account login popup).
#include <functional>
#include <string>

class IPlatformState {
 public:
  virtual ~IPlatformState() = default;
  virtual void registerKeyBoardListenerIos() = 0;
  virtual void removeKeyBoardListenerIos() = 0;
  virtual void setMessageObjName(const std::string& objName) = 0;
  virtual void VUVEVInit(const std::string& objName, const std::string& ext) = 0;
  virtual void VUVEVLogin(const std::string& objName, const std::string& ext) = 0;
  virtual void onBindAccount(const std::string& objName, const std::string& ext) = 0;
  virtual void VUVEVCreateRole(const std::string& json) = 0;
  virtual void onOpenUrl(const std::string& url, const std::string& ext) = 0;
  virtual void VUVEVEnterGame(const std::string& json) = 0;
  virtual void facebookShare(const std::string& objectName, const std::string& receiveMethod,
                             const std::string& shareInfo) = 0;
  virtual void VUVEVLogout(const std::string& objName, const std::string& ext) = 0;
  virtual void VUVEVUserCenter(const std::string& ext) = 0;
  virtual void VUVEVPay(const std::string& objName, const std::string& amount, const std::string& customInfo,
                        const std::string& productName, const std::string& productId, const std::string& ext) = 0;
  virtual void VUVEVEnterBBS(const std::string& ext) = 0;
  virtual void VUVEVExit(const std::string& objName) = 0;
  virtual void log(const std::string& tag, const std::string& msg) = 0;
};

// The phone: each call goes to its native function.
class PlatformState : public IPlatformState {
 public:
  void registerKeyBoardListenerIos() override;
  void removeKeyBoardListenerIos() override;
  void registerKeyboardListener() { registerKeyBoardListenerIos(); }
  void removeKeyboardListener() { removeKeyBoardListenerIos(); }
  void setMessageObjName(const std::string& objName) override;
  void VUVEVInit(const std::string& objName, const std::string& ext) override;
  void VUVEVLogin(const std::string& objName, const std::string& ext) override;
  void onBindAccount(const std::string& objName, const std::string& ext) override;
  void VUVEVCreateRole(const std::string& json) override;
  void onOpenUrl(const std::string& url, const std::string& ext) override;
  void VUVEVEnterGame(const std::string& json) override;
  void facebookShare(const std::string& objectName, const std::string& receiveMethod,
                     const std::string& shareInfo) override;
  void VUVEVLogout(const std::string& objName, const std::string& ext) override;
  void VUVEVUserCenter(const std::string& ext) override;
  void VUVEVPay(const std::string& objName, const std::string& amount, const std::string& customInfo,
                const std::string& productName, const std::string& productId, const std::string& ext) override;
  void VUVEVEnterBBS(const std::string& ext) override;
  void VUVEVExit(const std::string& objName) override;
  void log(const std::string& tag, const std::string& msg) override;
  // Not called by the game.
  void VUVEVLeavePlatformUI();
};

// The game's own accounts: init answers at once, login opens the own-account
// popup, logout answers at once; everything else does nothing.
class WP8PlatformState : public IPlatformState {
 public:
  // The popup's "on_finish" entry: (account name, token).
  using LoginFinish = std::function<void(const std::string& uid, const std::string& token)>;
  static constexpr const char* kLoginPopup = "panels/WP8UserLoginPopup";

  void registerKeyBoardListenerIos() override {}
  void removeKeyBoardListenerIos() override {}
  void setMessageObjName(const std::string& objName) override { mMessageObjectName = objName; }
  void VUVEVInit(const std::string& objName, const std::string& ext) override;
  void VUVEVLogin(const std::string& objName, const std::string& ext) override;
  void onBindAccount(const std::string&, const std::string&) override {}
  void VUVEVCreateRole(const std::string&) override {}
  void onOpenUrl(const std::string&, const std::string&) override {}
  void VUVEVEnterGame(const std::string&) override {}
  void facebookShare(const std::string&, const std::string&, const std::string&) override {}
  void VUVEVLogout(const std::string& objName, const std::string& ext) override;
  void VUVEVUserCenter(const std::string&) override {}
  void VUVEVPay(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                const std::string&) override {}
  void VUVEVEnterBBS(const std::string&) override {}
  void VUVEVExit(const std::string&) override {}
  void log(const std::string&, const std::string&) override {}

  // Finds the active scene object of that name and sends it the message; nothing when there is none.
  static void sendGameObjectMessage(const std::string& objName, const std::string& message, const std::string& param);
  void sendMessage(const std::string& message, const std::string& param) {
    sendGameObjectMessage(mMessageObjectName, message, param);
  }
  // The login message the popup's answer becomes.
  static std::string LoginPayload(const std::string& uid, const std::string& token);

  std::string mMessageObjectName;
};
