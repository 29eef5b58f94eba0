/*
 * Carries the game's calls to the platform core and the core's results back to the game. The
 * bridge functions at the end store lambdas in the facade; those lambdas turn results into named
 * messages for the game object. The facade holds one callback for each kind of result, so a new
 * login or accepted payment replaces the callback before it. The facade, the message sink and the
 * store service sit in separate statics. Init chooses by channel whether the store is started, and
 * payment by a similar rule whether the pay centre or the store takes the purchase.
 */
#include "platform_sdk/vuvev.h"

#include <memory>

#include "device/device_identity.h"
#include "device/main_queue.h"
#include "device/user_defaults.h"
#include "engine/native_messages.h"
#include "platform_sdk/account/crash_capture.h"
#include "platform_sdk/account/device_identifier.h"
#include "platform_sdk/account/http_client.h"
#include "platform_sdk/account/alert_manager.h"
#include "platform_sdk/account/view_stack.h"

namespace platform_sdk {
namespace {

// Holds a pointer so that Reset can destroy the facade and the next defaultSDK call can build a
// new one.
std::unique_ptr<VUVEV>& VuvevSlot() {
  static std::unique_ptr<VUVEV> sdk;
  return sdk;
}

// Kept outside the facade, and Reset does not touch it, so a recorder set once goes on hearing
// messages after a restart.
VUVEV::MessageSink& Sink() {
  static VUVEV::MessageSink sink;
  return sink;
}

// Both functions are empty until SetAppStore, so the callers test `init` and `pay` before calling
// them.
AppStorePurchases& Store() {
  static AppStorePurchases store;
  return store;
}

// Parses without exceptions. Broken text, or valid JSON that is no object, such as "[1]", becomes
// an empty object, so callers can look up keys without checking first.
nlohmann::json ReadJson(const std::string& text) {
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (SdkSwitches().isDebug) {
    // Keys and tokens stay out of the log, even in debug mode.
    nlohmann::json shown = parsed.is_object() ? parsed : nlohmann::json();
    // The masking is done on a copy; the caller still gets the real values.
    for (const char* secret : {"appKey", "token", "password"})
      if (shown.contains(secret)) shown[secret] = "***";
    // Text that does not parse is logged as "(null)", while a valid array or number is logged as
    // "null".
    SdkLog("jsontoDict : " + (parsed.is_discarded() ? std::string("(null)") : shown.dump()));
  }
  return parsed.is_object() ? parsed : nlohmann::json::object();
}

// Counts the UTF-16 units of a UTF-8 text by its lead bytes. Continuation bytes are skipped, and a
// lead byte from 0xF0 up counts two, for a surrogate pair: "a羽" is four bytes and gives 2, one
// four-byte emoji also gives 2.
size_t Utf16Units(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) == 0x80) continue;
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

// Nothing is returned for a missing or empty value, so the caller's default applies. Text that is
// no number gives 0 from atoi, not the default.
std::optional<int> ConfigInt(const SdkConfig& config, const char* key) {
  std::optional<std::string> v = VUVEVGetConfigWithKey(config, key);
  if (!v || v->empty()) return std::nullopt;
  return std::atoi(v->c_str());
}

}  // namespace

nlohmann::json VUVEV::getInitresult() { return {{"hasUserCenter", "1"}, {"hasBbs", "0"}, {"versioncode", "100100"}}; }

// The slot is filled before the set-up steps run, so a nested call of defaultSDK gets this object
// and does not build another.
VUVEV& VUVEV::defaultSDK() {
  if (!VuvevSlot()) {
    VuvevSlot().reset(new VUVEV());
    VuvevSlot()->initData();
    InstallUncaughtExceptionHandler();
    QMIADDDeviceIdentifier::qmDeviceActivation();
  }
  return *VuvevSlot();
}

// The callbacks, the object name and the server and user ids go with the facade, so a new start
// must set them again. The switches and the store service return to their defaults.
void VUVEV::Reset() {
  UninstallCrashHandlers();
  VuvevSlot().reset();
  QMPlatform::Reset();
  QMLoginManager::Reset();
  QMLoginViewsManager::defaultManager().Reset();
  QMAlertViewManager::defaultAlertManager().Reset();
  VXQuillmoorUserAPIClient::ResetShared();
  Store() = AppStorePurchases();
  SdkSwitches() = Switches();
}

void VUVEV::SetAppStore(AppStorePurchases store) { Store() = std::move(store); }

void VUVEV::SetMessageSink(MessageSink sink) { Sink() = std::move(sink); }

// Production is assumed until an init reads the configuration. Becoming the delegate is what
// brings the core's results to the overrides below.
void VUVEV::initData() {
  SdkSwitches().isDebug = false;
  SdkSwitches().isOnline = true;
  QMPlatform::defaultPlatform().delegate = this;
}

void VUVEV::SendMessage2Unity(const std::string& method, const std::string& message) const {
  if (Sink()) Sink()(gameObject_, method, message);
  else engine::NativeMessages::Post(gameObject_, method, message);
}

void VUVEV::VUVEVSetDebug() { SetDebug(VUVEVReadConfig()); }

// The match is exact: "yes" or "True" leaves debug off, as does a missing key.
void VUVEV::SetDebug(const SdkConfig& config) {
  const std::optional<std::string> v = VUVEVGetConfigWithKey(config, "Debug");
  SdkSwitches().isDebug = v && (*v == "1" || *v == "YES" || *v == "true");
  if (SdkSwitches().isDebug) SdkLog(std::string("VUVEV-version:") + kSdkVersion + ",platform:" + kSdkPlatform);
}

// With no store service, the callback has run before this returns; with one, the service decides
// when it answers.
void VUVEV::VUVEVInitWithParams(const std::string& json, TextCallback initFinished) {
  // The crash handler's step, the user centre's switch and the store's init each synchronise: one write,
  // on the worker: each start sets these again, and the replies to the start's reports write the file next.
  device::UserDefaults::Batch oneWrite(device::UserDefaults::Batch::End::Soon);
  init_ = std::move(initFinished);
  const nlohmann::json params = ReadJson(json);
  // Only "0" skips the install; a missing key counts as wanting it.
  if (TextOf(params, "isException").value_or("") == "0") SdkLog("没有异常捕获");
  else InstallUncaughtExceptionHandler();
  const std::optional<std::string> products = TextOf(params, "productList");
  // The file is read once for the init's keys.
  const SdkConfig config = VUVEVReadConfig();
  const int orientation = ConfigInt(config, "orientation").value_or(0);
  const std::string gameId = device::DeviceIdentity::Current().Info("QVGameID").value_or("");
  const int online = ConfigInt(config, "isOnLine").value_or(1);
  const std::optional<std::string> userCenter = VUVEVGetConfigWithKey(config, "isShowUserCenter");
  device::UserDefaults& d = device::UserDefaults::Standard();
  // A missing or empty setting is stored as "0", which also overwrites the value of an earlier
  // start.
  d.Set("isShowUserCenter", userCenter && !userCenter->empty() ? *userCenter : std::string("0"));
  d.Synchronize();
  // Only the low byte counts: 1 means online, 256 means offline. A missing key was already read as
  // 1.
  SdkSwitches().isOnline = (online & 0xFF) != 0;
  const std::string channel = VUVEVGetConfigWithKey(config, "channel").value_or("");
  SdkLog("VUVEV-init-isOnLine  :  " + std::to_string(SdkSwitches().isOnline ? 1 : 0));
  SdkLog("VUVEV-init-isJailBroken  :  " + std::to_string(QMDeviceMessage::isJailBroken() ? 1 : 0));
  QMPlatform& platform = QMPlatform::defaultPlatform();
  platform.initWithGameID(gameId);
  platform.setIsOnLine(SdkSwitches().isOnline);
  const bool usable = products && !products->empty();
  auto answerNow = [this] {
    if (init_) init_(getInitresult().dump(2));
  };
  // Dereferences `products`, so it may run only where `usable` holds.
  auto startStore = [gameId, products, orientation] {
    // Finds the facade through the slot and does not capture `this`, because a store may answer
    // after Reset has destroyed the object that started it.
    auto forward = [](const std::string& text) {
      if (VuvevSlot() && VuvevSlot()->init_) VuvevSlot()->init_(text);
    };
    if (Store().init) {
      Store().init(gameId, *products, orientation, forward);
    } else {
      SdkLog("no App Store purchase service: the init is answered at once");
      forward(getInitresult().dump(2));
    }
  };
  // A "judgeDevice" phone starts the store only if it is not jailbroken, and "jailBreak" never
  // starts it. Other channels, a missing one included, need just a product list that is not empty.
  if (channel == "judgeDevice") {
    if (QMDeviceMessage::isJailBroken()) answerNow();
    else {
      SdkLog("开始执行苹果内购初始化");
      if (usable) startStore();
      else answerNow();
    }
  } else if (channel == "jailBreak") {
    answerNow();
  } else if (usable) {
    startStore();
  } else {
    answerNow();
  }
  // Runs last, so ReadJson above still followed the earlier setting: after initData the first init
  // does not log its parameters, but a second one does if the file turns debug on.
  SetDebug(config);
}

// The callback is stored before the core is called, so a login that finishes within the call is
// still reported.
void VUVEV::VUVEVLoginWithExt(const std::string& json, TextCallback loginFinished) {
  if (isDebug()) SdkLog("VUVEV-login");
  login_ = std::move(loginFinished);
  const nlohmann::json params = ReadJson(json);
  if ((IntOf(params, "loginOut") & 0xFF) != 0) QMPlatform::defaultPlatform().QMLoginAfterLoginOut("0");
  else QMPlatform::defaultPlatform().QMLogin("0");
}

// Payments use the ids kept here, so this has to come before them. A key missing from the JSON
// clears the id of an earlier call.
void VUVEV::VUVEVEnterGameWithParams(const std::string& json) {
  const nlohmann::json params = ReadJson(json);
  server_id_ = TextOf(params, "serverId").value_or("");
  user_id_ = TextOf(params, "userName").value_or("");
  SdkLog("jsonDic===" + params.dump());
}

bool VUVEV::VUVEVPayWithAmount(const std::string& amount, const std::string& customInfo, const std::string& productName,
                               const std::string&, const std::string& ext, PayCallback payFinished) {
  // 32 units pass and 33 are refused. The refusal comes before `pay_` is replaced, so the callback
  // of an earlier purchase stays in place.
  if (Utf16Units(customInfo) > kMaxCustomInfo) {
    SdkLog("custominfo长度大于32，无法进行支付请求");
    return false;
  }
  SdkLog("VUVEV-进入支付");
  pay_ = std::move(payFinished);
  const nlohmann::json params = ReadJson(ext);
  if (params.contains("itemId") && TextOf(params, "itemId").value_or("x").empty()) {
    InstallUncaughtExceptionHandler();
    return true;
  }
  const std::string channel = VUVEVGetConfigWithKey("channel").value_or("");
  const bool payCentre = channel == "jailBreak" || (channel == "judgeDevice" && QMDeviceMessage::isJailBroken());
  if (payCentre) {
    QMPlatform::defaultPlatform().runQMPaymentCenter(server_id_, productName, amount, customInfo, 0);
    return true;
  }
  // On "judgeDevice" the notify address comes from the configuration file; other channels take it
  // from the game's own JSON.
  const std::string notify = channel == "judgeDevice" ? VUVEVGetConfigWithKey("notifyUrl").value_or("")
                                                      : TextOf(params, "notifyUrl").value_or("");
  // The notify address and the store's purchase values are written together, on the disk when this returns.
  device::UserDefaults::Batch oneWrite;
  device::UserDefaults::Standard().Set("notifyURL", notify);
  device::UserDefaults::Standard().Synchronize();
  const std::string orderId = getorderId();
  // Goes through the slot as in init, since a purchase can end after the facade is gone.
  auto forward = [](bool ok, const std::string& text) {
    if (VuvevSlot() && VuvevSlot()->pay_) VuvevSlot()->pay_(ok, text);
  };
  if (Store().pay) {
    Store().pay(orderId, TextOf(params, "inBillingId").value_or(""), user_id_, notify, server_id_, ext, forward);
  } else {
    SdkWarn("no App Store purchase service: the purchase fails");
    device::MainQueue::Post([forward] { forward(false, "failed"); });
  }
  return true;
}

// The callback is kept after use, so a later login that the game did not ask for is reported as
// well.
void VUVEV::loginSuccessfullyWithToken(const std::string& loginResult) {
  if (login_) login_(loginResult);
  else if (isDebug()) SdkLog("loginFinishCallbackBlock is nil ");
}

void VUVEV::onLeaveLoginPlatform() {
  if (leave_) leave_("vuvev-onLeaveLoginPlatform");
  else if (isDebug()) SdkLog("leavePlatformCallbackBlock is nil ");
}

void VUVEV::logoutSuccessfully() {
  if (logout_) logout_("logout-finish");
  else if (isDebug()) SdkLog("logoutFinishCallbackBlock is nil ");
}

// Leaving the user centre or the pay centre is no payment: the game hears of
// it as leaving the platform, never as a paid purchase.
void VUVEV::onLeaveLoginPlatformWithInfor(const std::string& info) {
  if (isDebug()) SdkLog("vuvev-onLeaveLoginPlatform-infor-" + info);
  // The bridge's pay callback drops unsuccessful results, so of these two calls the game sees only
  // the leave message.
  if (pay_) pay_(false, "leave");
  if (leave_) leave_("vuvev-onLeaveLoginPlatform");
}

// The code doubles as the message text: "9000" reaches the game as an onPayFinish with "9000".
void VUVEV::alipayfinishWithCode(const std::string& code) {
  if (pay_) pay_(code == "9000", code);
}

void VUVEV::finishPay(const nlohmann::json& info) {
  if (pay_) pay_(IntOf(info, "success") != 0, TextOf(info, "payInfor").value_or(""));
}

namespace bridge {

void vuvevSetMessageObjName(const std::string& name) { VUVEV::defaultSDK().setGameObject(name); }

// The init result's JSON is dropped here; the game gets a fixed text whichever path answered.
void vuvevInit(const std::string& param) {
  VUVEV& sdk = VUVEV::defaultSDK();
  sdk.VUVEVInitWithParams(param, [](const std::string&) {
    VUVEV::defaultSDK().SendMessage2Unity("onInitFinish", "VUVEV-init-finish");
  });
  sdk.VUVEVLogoutCallbackBlock(
      [](const std::string&) { VUVEV::defaultSDK().SendMessage2Unity("onLogoutFinish", "VUVEV-logout-finish"); });
  sdk.VUVEVLeavePlatformCallBlock(
      [](const std::string& text) { VUVEV::defaultSDK().SendMessage2Unity("onLeavePlatform", text); });
}

void vuvevLogin(const std::string& ext) {
  VUVEV::defaultSDK().VUVEVLoginWithExt(
      ext, [](const std::string& result) { VUVEV::defaultSDK().SendMessage2Unity("onLoginFinish", result); });
}

void vuvevEnterGame(const std::string& param) {
  VUVEV& sdk = VUVEV::defaultSDK();
  sdk.VUVEVEnterGameWithParams(param);
  sdk.SendMessage2Unity("onEnterGame", "VUVEV-enter-finish");
}

void vuvevUserCenter(const std::string& param) { VUVEV::defaultSDK().VUVEVUserCenterWithParams(param); }

void vuvevLogout() { VUVEV::defaultSDK().VUVEVLogout(); }

// Closes no screen: it stores the same leave callback that vuvevInit sets.
void vuvevLeavePlatformUI() {
  VUVEV::defaultSDK().VUVEVLeavePlatformCallBlock(
      [](const std::string& text) { VUVEV::defaultSDK().SendMessage2Unity("onLeavePlatform", text); });
}

// `productId` is not used by the facade; the store's product comes from "inBillingId" in `ext`.
void vuvevPayWithAmount(const std::string& amount, const std::string& customInfo, const std::string& productName,
                        const std::string& productId, const std::string& ext) {
  const bool taken = VUVEV::defaultSDK().VUVEVPayWithAmount(
      amount, customInfo, productName, productId, ext, [](bool success, const std::string& text) {
        if (success) VUVEV::defaultSDK().SendMessage2Unity("onPayFinish", text);
      });
  // A refused purchase still ends: the game asks its server, which has charged nothing.
  if (!taken) VUVEV::defaultSDK().SendMessage2Unity("onPayFinish", "VUVEV-pay-refused");
}

}  // namespace bridge
}  // namespace platform_sdk
