#pragma once
// The facade (`VUVEV`) through which the game reaches the platform SDK: the
// native layer's C functions call it with UTF-8 texts (most of them JSON)
// and callbacks; it drives the platform core and hands every result back to
// the stored callback, which sends it to the game object as a named message
// (engine::NativeMessages, the engine's UnitySendMessage).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/qm_platform.h"

namespace platform_sdk {

// The App Store purchase service the facade starts at init and pays through.
// The default answers the init at once with the init result and refuses
// purchases (false, "failed"), saying so in the log.
struct AppStorePurchases {
  std::function<void(const std::string& gameId, const std::string& productList, int orientation,
                     std::function<void(const std::string&)> initFinished)>
      init;
  std::function<void(const std::string& orderId, const std::string& product, const std::string& customInfo,
                     const std::string& notifyUrl, const std::string& gatewayId, const std::string& ext,
                     std::function<void(bool, const std::string&)> finished)>
      pay;
};

class VUVEV : public QMPlatformDelegate {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  using PayCallback = std::function<void(bool success, const std::string& text)>;
  static constexpr size_t kMaxCustomInfo = 32;

  // The shared facade; the first call installs the crash capture and sends the device report.
  static VUVEV& defaultSDK();
  // Forgets the SDK's shared objects (a new process in tests).
  static void Reset();

  static void SetAppStore(AppStorePurchases store);
  // Where the game's messages go (none: the engine's native messages); tests record them.
  using MessageSink = std::function<void(const std::string& object, const std::string& method, const std::string& text)>;
  static void SetMessageSink(MessageSink sink);
  static nlohmann::json getInitresult();

  void setGameObject(const std::string& name) { gameObject_ = name; }
  const std::string& gameObject() const { return gameObject_; }
  void VUVEVInitWithParams(const std::string& json, TextCallback initFinished);
  void VUVEVLogoutCallbackBlock(TextCallback cb) { logout_ = std::move(cb); }
  void VUVEVLeavePlatformCallBlock(TextCallback cb) { leave_ = std::move(cb); }
  void VUVEVLoginWithExt(const std::string& json, TextCallback loginFinished);
  void VUVEVEnterGameWithParams(const std::string& json);
  void VUVEVUserCenterWithParams(const std::string&) { QMPlatform::defaultPlatform().QMUserCenter(""); }
  void VUVEVLogout() { QMPlatform::defaultPlatform().runQMLogOut(); }
  // False when refused (a custom info over 32 characters): the game is told at once.
  bool VUVEVPayWithAmount(const std::string& amount, const std::string& customInfo, const std::string& productName,
                          const std::string& productId, const std::string& ext, PayCallback payFinished);
  void VUVEVSetDebug();
  void SendMessage2Unity(const std::string& method, const std::string& message) const;

  bool isDebug() const { return SdkSwitches().isDebug; }
  bool isOnline() const { return SdkSwitches().isOnline; }
  const std::string& serverId() const { return server_id_; }
  const std::string& userId() const { return user_id_; }

  void loginSuccessfullyWithToken(const std::string& loginResult) override;
  void onLeaveLoginPlatform() override;
  void finishPay(const nlohmann::json& info) override;
  void onLeaveLoginPlatformWithInfor(const std::string& info) override;
  void alipayfinishWithCode(const std::string& code) override;
  void logoutSuccessfully() override;

 private:
  VUVEV() = default;
  void initData();
  void SetDebug(const SdkConfig& config);

  TextCallback init_, login_, logout_, leave_;
  PayCallback pay_;
  std::string gameObject_;
  std::string server_id_, user_id_;
};

// What the native layer's C functions do, with the messages the game gets.
namespace bridge {
void vuvevSetMessageObjName(const std::string& name);
void vuvevInit(const std::string& param);
void vuvevLogin(const std::string& ext);
void vuvevEnterGame(const std::string& param);
void vuvevUserCenter(const std::string& param);
void vuvevLogout();
void vuvevLeavePlatformUI();
void vuvevPayWithAmount(const std::string& amount, const std::string& customInfo, const std::string& productName,
                        const std::string& productId, const std::string& ext);
}  // namespace bridge

}  // namespace platform_sdk
