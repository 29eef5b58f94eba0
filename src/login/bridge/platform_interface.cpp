/*
 * Connects the game with the phone's native layer and the publisher's SDK through one scene
 * object. Calls go out through the platform state or PluginTool; answers come back later as named
 * text messages, which the constructor ties to handlers, and a handler runs the callback its
 * request stored. Start-up has a fixed order: Init reads the configuration file, initPlatform
 * creates the platform state and starts the SDK, and onInitFinish marks the end. The user, server
 * and configuration values kept here feed the payment, statistics and gift-code texts.
 */
#include "login/bridge/platform_interface.h"

#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "config/proto_manager.h"
#include "config/tables/award.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/media/timed_download.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/json_text.h"
#include "engine/application.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/time.h"
#include "engine/www.h"
#include "login/bridge/address_config.h"
#include "login/bridge/bridge_hooks.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/json_fields.h"
#include "login/bridge/key_value_loader.h"
#include "login/bridge/plugin_tool.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "utf16/utf16.h"
#include "ui/overlay/toasts.h"

namespace {

using Json = nlohmann::ordered_json;

// The publisher's built-in values; the configuration file normally replaces them.
constexpr const char* kQuestionHost = "https://service.example/";
constexpr const char* kActivityUrl = "https://activity.example/exchange.php";

// A static inside a function is built on first use, so it does not depend on the order in which
// files initialise their globals. The reference lets Existing() answer null once the object is
// gone.
engine::Ref<PlatFormInterface>& Bridge() {
  static engine::Ref<PlatFormInterface> bridge;
  return bridge;
}

PlatFormInterface::StateFactory& Factory() {
  static PlatFormInterface::StateFactory factory;
  return factory;
}

// With the replace handler a broken UTF-8 byte turns into a replacement character; the library's
// default handler would throw on it.
std::string Text(const Json& json) { return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

std::string Seconds() { return std::to_string(engine::Time::realtimeSinceStartup()); }

// The text of a JSON value as the SDK's payloads carry it: texts as they are, numbers in decimal.
std::string TextOf(const nlohmann::json& value) {
  if (auto text = textutil::JsonScalarText(value)) return *text;
  // A null that gets here counts as empty, so a login with a null userId is refused like one
  // without the key. An object or array is written out as JSON.
  if (value.is_null()) return {};
  return value.dump();
}

// Copying, printing or reading a value recurses once per level: deeper payloads are refused.
constexpr int kMaxPayloadDepth = 64;

// Walks the tree with its own list of open values, so the check itself does not recurse. The root
// has depth 0, and an object or array at depth `limit` is too deep: with a limit of 1, [1] passes
// and [[1]] does not. With 64, the 65th nested level is refused.
bool NestedDeeperThan(const nlohmann::json& value, int limit) {
  std::vector<std::pair<const nlohmann::json*, int>> open{{&value, 0}};
  while (!open.empty()) {
    const auto [v, depth] = open.back();
    open.pop_back();
    if (!v->is_structured()) continue;
    if (depth >= limit) return true;
    for (const nlohmann::json& child : *v) open.emplace_back(&child, depth + 1);
  }
  return false;
}

// The SDK's payload parsed (discarded when it is not JSON); none, logged, when it nests too deeply.
std::optional<nlohmann::json> ParsePayload(const std::string& msg, const char* method) {
  // Exceptions are off here, so callers have two failures to test: no value means refused and
  // already logged, while a discarded value means bad JSON, which they report themselves.
  nlohmann::json payload = nlohmann::json::parse(msg, nullptr, false);
  if (!payload.is_discarded() && NestedDeeperThan(payload, kMaxPayloadDepth)) {
    engine::Debug::LogError(std::string(method) + ": the payload (" + std::to_string(msg.size()) +
                            " bytes) is nested deeper than " + std::to_string(kMaxPayloadDepth) + " levels");
    return std::nullopt;
  }
  return payload;
}

// A login payload for the log: the token is replaced.
std::string WithoutToken(const nlohmann::json& payload) {
  // The mask goes into a copy, because onLoginFinish still reads the real token from its payload
  // after logging.
  nlohmann::json copy = payload;
  if (copy.is_object() && copy.contains("token")) copy["token"] = "***";
  return copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}


}  // namespace

PlatFormInterface::PlatFormInterface()
    : _EServiceInsertQuestionURL(std::string(kQuestionHost) +
                                 "mobile/service/insertQuestionFromClient.php?questionTypeId={0}&questionType={1}"
                                 "&typeOptionId={2}&typeOption={3}&playerId={4}&playerAccount={5}&gameRole={6}"
                                 "&gameId={7}&gameServer={8}&questionText={9}&MD5String={10}&Cookie={11}"
                                 "&dynamicParams={12}"),
      _EServiceQueryQuestionURL(std::string(kQuestionHost) +
                                "mobile/service/listQueryGameQuestions.php?gameId={0}&playerId={1}&gameRole={2}"
                                "&gameServer={3}&MD5String={4}&cookie={5}"),
      _EServiceQuerySingleQuestionURL(std::string(kQuestionHost) +
                                      "mobile/service/queryClientGameQuestions.php?gameId={0}&playerId={1}"
                                      "&MD5String={2}&questionId={3}&cookie={4}"),
      _ActivityUrl(kActivityUrl) {
  // The text is the name a native message carries, so it must match letter for letter;
  // onLoginFinish and onloginFinish are separate entries. A handler without an entry here is not
  // reached by name.
  RegisterMethod("onInitFinish", &PlatFormInterface::onInitFinish);
  RegisterMethod("onsdkInitFinish", &PlatFormInterface::onsdkInitFinish);
  RegisterMethod("onLoginFinish", &PlatFormInterface::onLoginFinish);
  RegisterMethod("onloginFinish", &PlatFormInterface::onloginFinish);
  RegisterMethod("onSwitchAccountFinish", &PlatFormInterface::onSwitchAccountFinish);
  RegisterMethod("onLogoutFinish", &PlatFormInterface::onLogoutFinish);
  RegisterMethod("onLeavePlatform", &PlatFormInterface::onLeavePlatform);
  RegisterMethod("onLoginCancel", &PlatFormInterface::onLoginCancel);
  RegisterMethod("onLeaveLoginPlatform", &PlatFormInterface::onLeaveLoginPlatform);
  RegisterMethod("onLoginFailed", &PlatFormInterface::onLoginFailed);
  RegisterMethod("onPayFinish", &PlatFormInterface::onPayFinish);
  RegisterMethod("onUserCenter", &PlatFormInterface::onUserCenter);
  RegisterMethod("onCheckFinish", &PlatFormInterface::onCheckFinish);
  RegisterMethod("onExitFinish", &PlatFormInterface::onExitFinish);
  RegisterMethod("onShowKeyboard", &PlatFormInterface::onShowKeyboard);
  RegisterMethod("onHiddenKeyboard", &PlatFormInterface::onHiddenKeyboard);
  RegisterMethod("onSelectPhotoFinish", &PlatFormInterface::onSelectPhotoFinish);
  RegisterMethod("onDeletePhotoFinish", &PlatFormInterface::onDeletePhotoFinish);
  RegisterMethod("onShareWXFinish", &PlatFormInterface::onShareWXFinish);
  RegisterMethod("onGetandSaveCurrentImage", &PlatFormInterface::onGetandSaveCurrentImage);
}

PlatFormInterface* PlatFormInterface::Instance() {
  if (PlatFormInterface* existing = Existing()) return existing;
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  // SDK answers are addressed to this object by name and may arrive after a scene change, so it
  // has to survive scene loads.
  engine::Object::DontDestroyOnLoad(go);
  PlatFormInterface* bridge = go->AddComponent<PlatFormInterface>();
  Bridge() = bridge;
  // The source asks Existing() and not Instance(), so a question about shielding never creates the
  // bridge; without a bridge the answer is false.
  GameStatus::SetShieldingSource([] {
    PlatFormInterface* b = Existing();
    return b && b->isAppStoreShielding();
  });
  return bridge;
}

// Gives null before the first Instance() call and after the object is destroyed, so the result
// must be tested.
PlatFormInterface* PlatFormInterface::Existing() { return Bridge().get(); }

void PlatFormInterface::SetPlatformStateFactory(StateFactory factory) { Factory() = std::move(factory); }

// ---- start-up ----

void PlatFormInterface::Init(FCallBack onFinish) {
  // The caller's onFinish runs before initPlatform and may destroy the bridge, which is why the
  // reference is tested after it. onFinish thus means that the configuration step is over, not
  // that the SDK is ready.
  engine::Ref<PlatFormInterface> self(this);
  initOnceParam([self, onFinish = std::move(onFinish)] {
    // the caller hears of the end even when the bridge is gone
    if (onFinish) onFinish();
    if (self) self->initPlatform(nullptr);
  });
}

void PlatFormInterface::initOnceParam(FCallBack onFinish) {
  engine::Debug::Log("init once param from shell.");
  auto* loader = gameObject()->AddComponent<KeyValueLoader>();
  engine::Ref<KeyValueLoader> loaderRef(loader);
  loader->Load(AddressConfig::GetResPath(kConfigFile, true),
               engine::Bind(this, [loaderRef, onFinish = std::move(onFinish)](PlatFormInterface* self) {
                 if (!loaderRef) return;
                 self->ApplyConfig(*loaderRef);
                 // The loader serves a single read. ApplyConfig has copied its values into the
                 // bridge's fields by now, so nothing refers to it any more.
                 engine::Object::Destroy(loaderRef.get());
                 if (onFinish) onFinish();
               }));
  // This runs at once, while the file is still loading, so the version is set by the time InitJson
  // needs it.
  _version = PluginTool::GetVersion();
  _bUpdateServerList = false;
  _updateInforUrl = PluginTool::GetUpdateinforUrl();
  _mac = PluginTool::GetDeviceMac();
}

void PlatFormInterface::ApplyConfig(const KeyValueLoader& loader) {
  // A missing key or a text that is not a number becomes 0.
  auto integer = [&loader](const char* key) { return textutil::ParseInt32Or(loader.getValue(key), 0); };
  _gameId = loader.getValue("GameID");
  _gameKey = loader.getValue("GameKey");
  _appID = loader.getValue("AppID");
  _appKey = loader.getValue("AppKey");
  _adid = loader.getValue("ADID");
  _notifyUrl = loader.getValue("NotifyURL");
  _serverListUrl = loader.getValue("ServerListURL");
  _productList = loader.getValue("productList");
  _platformCode = loader.getValue("PlatformCode");
  _showLogoutBtn = integer("BtnLogoutShow");
  _useSDKBackHandler = integer("useSDKBackHandler");
  _EServicePopup_WechatText = loader.getValue("EServicePopup_WechatText");
  // The key in the file differs from the field's name here, so a search for the field's name does
  // not find the setting.
  _EServicePopup_BbsText = loader.getValue("EServiceBbs_Text");
  _EServicePopup_VIPQQGroup = loader.getValue("EServicePopup_VIPQQGroup");
  _EServiceGMPage_WechatText = loader.getValue("EServiceGMPage_WechatText");
  _EServiceGMPage_TelText = loader.getValue("EServiceGMPage_TelText");
  _EServiceInsertQuestionURL = loader.getValue("EServiceInsertQuestionURL");
  _EServiceQueryQuestionURL = loader.getValue("EServiceQueryQuestionURL");
  _EServiceQuerySingleQuestionURL = loader.getValue("EServiceQuerySingleQuestionURL");
  _FBUrl = loader.getValue("FBURL");
  _Guanwang = loader.getValue("GuanWangURL");
  // This address and showWXShare keep their earlier value when the file gives none. The other
  // settings are overwritten, and a missing key leaves them empty or 0.
  if (std::string url = loader.getValue("ActivityURL"); !url.empty()) _ActivityUrl = url;
  if (std::string wx = loader.getValue("showWXShare"); !wx.empty()) _isShowWX = wx;
  _wp8PlatformUrl = loader.getValue("WP8PlatformURL");
  _fightDigestPrefix = loader.getValue("FightDigestPrefix");
  _photoBaseUrl = loader.getValue("PhotoBaseURL");
}

void PlatFormInterface::initPlatform(FCallBack callback) {
  engine::Debug::Log("initPlatform");
  // Once the SDK has reported ready, a further call answers at once and starts nothing. The flag
  // is set in onInitFinish, not here, because the SDK answers later.
  if (bPlatformInitComplete) {
    if (callback) callback();
    return;
  }
  onSDKInitCompleteCallback = std::move(callback);
  // createRoleStatistic does nothing while this is true, so starting the platform holds that
  // report back until the flag is cleared.
  roleInited = true;
  mPlatformState = Factory() ? Factory()() : nullptr;
  // The factory may be unset or return null; the plain state fills in, so the calls below can use
  // mPlatformState without a test.
  if (!mPlatformState) mPlatformState = std::make_unique<PlatformState>();
  // The name has to be set before the SDK starts, so that its first answer already has an object
  // to go to.
  mPlatformState->setMessageObjName(kObjectName);
  const std::string json = InitJson();
  // The app key is taken out of a parsed copy for the log, while the SDK receives the full text.
  // The parse cannot fail, as InitJson has just written this text with the same library.
  nlohmann::json logged = nlohmann::json::parse(json);
  logged.erase("appKey");
  engine::Debug::Log("initPlatform + ext == " + logged.dump());
  mPlatformState->VUVEVInit(kObjectName, json);
  BridgeServices::hooks().VoiceInit();
}

std::string PlatFormInterface::InitJson() const {
  // Json is the ordered variant, so the keys go out in the order in which they are set here.
  Json json;
  json["appId"] = _appID;
  json["appKey"] = _appKey;
  json["productId"] = _appID;
  json["productList"] = _productList;
  json["isOnLine"] = "1";
  json["orientation"] = "0";
  json["versionCode"] = _version;
  json["openrecharge"] = "1";
  return Text(json);
}

void PlatFormInterface::deInit() {
  engine::Debug::Log("VUVEVExit");
  if (mPlatformState) mPlatformState->VUVEVExit(kObjectName);
}

// ---- values ----

std::string PlatFormInterface::get_gamePlatformCode() const {
  engine::Debug::Log("platformCode=" + _platformCode);
  return _platformCode;
}

std::string PlatFormInterface::getWP8PlatformUrl(const std::string& method) const {
  // Without a configured base the result is empty, not the bare method name, so a caller can tell
  // that there is no service to ask.
  return _wp8PlatformUrl.empty() ? std::string() : _wp8PlatformUrl + method;
}

void PlatFormInterface::setServerId(int sid) {
  serverId = std::to_string(sid);
  engine::Debug::Log("setServerId=" + serverId);
}

void PlatFormInterface::setServerName(const std::string& sername) {
  serverName = sername;
  engine::Debug::Log("setServerName=" + sername);
}

void PlatFormInterface::setLoginType(const std::string& logintype) {
  loginType = logintype;
  engine::Debug::Log("setLoginType:" + logintype);
}

// After this a late login or logout answer still updates the user and the status, but it calls
// nobody back. Photo, share and screenshot callbacks are kept.
void PlatFormInterface::ClearCallback() {
  onLoginCallback = nullptr;
  onLogoutCallback = nullptr;
}

// The answer follows the server id last set, so it can change when another server is chosen. An
// empty id gives false.
bool PlatFormInterface::isAppStoreShielding() const { return !serverId.empty() && serverId == "73999"; }
bool PlatFormInterface::isTaiwanShielding() const { return !serverId.empty() && serverId == "135999"; }
// This check and the next go by the configured game id, not the server, so they need the
// configuration file to have been read.
bool PlatFormInterface::isTancentQQorWeiXin() const { return !_gameId.empty() && _gameId == "1947"; }
bool PlatFormInterface::isTaiwanSpecial() const {
  const bool special = !_gameId.empty() && _gameId == "135";
  engine::Debug::Log(special ? "isTaiwanSpecial true" : "isTaiwanSpecial false");
  return special;
}

// ---- account ----

void PlatFormInterface::logIn(FCallBack callback) {
  engine::Debug::Log(Seconds() + " :logIn is called ");
  Json ext;
  ext["loginOut"] = "0";
  if (mPlatformState) {
    mPlatformState->VUVEVLogin(kObjectName, Text(ext));
  } else {
    engine::Debug::LogError("logIn: the platform is not initialised yet");
  }
  // onLoginFinish copies this callback without clearing it, so it runs again when the account is
  // switched later. A new logIn replaces it and ClearCallback removes it.
  onLoginCallback = std::move(callback);
  actionStatistic(EventStatistic::EVENT_STARTUNITY, 0, EventStatistic::STARTUNITY_STEP_LOGINPLATFORM_BEGIN,
                  "Script_PlatformInterface_LoginPlatformBegin");
}

void PlatFormInterface::logOut(FCallBack callback) {
  engine::Debug::Log("platformInterface call logout");
  if (mPlatformState) mPlatformState->VUVEVLogout(kObjectName, "");
  onLogoutCallback = std::move(callback);
}

void PlatFormInterface::onBindAccount() {
  if (mPlatformState) mPlatformState->onBindAccount(kObjectName, "");
}

void PlatFormInterface::enterUserCenter() {
  engine::Debug::Log("VUVEVUserCenter");
  if (mPlatformState) mPlatformState->VUVEVUserCenter("");
}

void PlatFormInterface::enterBBS() {
  engine::Debug::Log("VUVEVEnterBBS");
  if (mPlatformState) mPlatformState->VUVEVEnterBBS("");
}

void PlatFormInterface::enterFBUrl() {
  engine::Debug::Log("enterFBUrl");
  if (mPlatformState) mPlatformState->onOpenUrl(_FBUrl, "");
}

void PlatFormInterface::enterGuanWang() {
  engine::Debug::Log("enterGuanwang");
  if (mPlatformState) mPlatformState->onOpenUrl(_Guanwang, "");
}

// ---- payment ----

std::string PlatFormInterface::customInfo(const std::string& productId) const {
  // Server "12", user "u7" and product "p1" give "12:ios:u7:p1". This whole text counts towards
  // the limit in payment, so a long user or product id can use it up.
  return serverId + ":" + "ios" + ":" + mPlatformUser.uid + ":" + productId;
}

// Returns true when the purchase has been handed to the SDK, which does not mean it is paid; the
// outcome arrives as onPayFinish. On false nothing was sent.
bool PlatFormInterface::payment(const std::string& productId, const std::string& productName, const std::string&,
                                const std::string& amount, const std::string&) {
  const std::string info = customInfo(productId);
  Json ext;
  ext["userName"] = mPlatformUser.uname;
  ext["inBillingId"] = productId;
  ext["productCode"] = productId;
  engine::Debug::Log("payment=amount " + amount + " customInfo:: " + info + " productName:: " + productName +
                     " productId:: " + productId + " ext is " + Text(ext));
  // A text of exactly kMaxCustomInfo characters still passes.
  if (utf16::Length(info) > kMaxCustomInfo) {
    // The SDK would drop it without a word and the purchase would silently do nothing.
    engine::Debug::LogError("payment: the custom info \"" + info + "\" is longer than " +
                            std::to_string(kMaxCustomInfo) + " characters; the purchase is not started");
    ToastText(LanguageUtil::Get("Charge_OrderInfoTooLong"));
    return false;
  }
  if (!mPlatformState) {
    engine::Debug::LogError("payment: the platform is not initialised yet");
    return false;
  }
  mPlatformState->VUVEVPay(kObjectName, amount, info, productName, productId, Text(ext));
  return true;
}

// ---- statistics ----

void PlatFormInterface::actionStatistic(int eventPId, int eventId, int eventStepId, const std::string& eventDesc) {
  // The three numbers are combined into one id. eventId itself is not passed on; it goes into the
  // combined id and the log line.
  const int id = EventStatistic::getEventId(eventPId, eventId, eventStepId);
  engine::Debug::Log("actionStatistic:eventUniqueId=" + std::to_string(id) + ",eventPid=" + std::to_string(eventPId) +
                     ",eventId=" + std::to_string(eventId) + ",eventStepId=" + std::to_string(eventStepId) +
                     ",eventDesc=" + eventDesc);
  PluginTool::actionStatistic(id, eventPId, eventStepId, eventDesc);
}

// Both texts are written field by field, as the JSON library would print them:
// the role's reply at the login sends one, in its busiest frame, and a tree
// built only to be printed once costs more.
std::string PlatFormInterface::EnterGameJson() const {
  const BridgePlayerValues player = BridgeServices::hooks().PlayerValues();
  std::string out;
  // The reserve covers the keys and short values, so the text normally grows without new
  // allocations. A low estimate costs time but changes nothing in the result.
  out.reserve(200 + player.roleName.size());
  bridge_json::AppendField(out, "userName", mPlatformUser.uname);
  bridge_json::AppendField(out, "roleId", std::to_string(player.roleId));
  bridge_json::AppendField(out, "roleName", player.roleName);
  bridge_json::AppendField(out, "roleLevel", std::to_string(player.level));
  bridge_json::AppendField(out, "serverId", serverId);
  bridge_json::AppendField(out, "serverName", serverName);
  bridge_json::AppendField(out, "vipLevel", std::to_string(player.vipLevel));
  bridge_json::AppendField(out, "roleUnion", "");
  bridge_json::AppendField(out, "roleBalance", "");
  out += '}';
  return out;
}

std::string PlatFormInterface::CreateRoleJson() const {
  const BridgePlayerValues player = BridgeServices::hooks().PlayerValues();
  std::string out;
  out.reserve(160 + player.roleName.size());
  bridge_json::AppendField(out, "userName", mPlatformUser.uid);
  bridge_json::AppendField(out, "roleId ", std::to_string(player.roleId));
  bridge_json::AppendField(out, "roleName", player.roleName);
  bridge_json::AppendField(out, "serverId", serverId);
  bridge_json::AppendField(out, "serverName", serverName);
  out += '}';
  return out;
}

void PlatFormInterface::enterGameStatistic() {
  const std::string json = EnterGameJson();
  engine::Debug::Log("enterGameStatistic:" + json);
  if (mPlatformState) mPlatformState->VUVEVEnterGame(json);
}

void PlatFormInterface::createRoleStatistic() {
  // The flag is set before the report goes out, so repeated calls report a new role once until the
  // flag is cleared again.
  if (roleInited) return;
  roleInited = true;
  const std::string json = CreateRoleJson();
  engine::Debug::Log("createRoleStatistic:" + json);
  if (mPlatformState) mPlatformState->VUVEVCreateRole(json);
}

// ---- gift code ----

engine::Coroutine PlatFormInterface::exchangeGift(std::string code) {
  const std::string uname = mPlatformUser.uname;
  engine::Debug::Log("UId : " + uname);
  return sendGetUrlData(uname, std::move(code), _gameId);
}

std::string PlatFormInterface::GiftCodeUrl(const std::string& user, const std::string& code,
                                           const std::string& gameId) const {
  using engine::WWW;
  // Each value is escaped, so a code typed as "a&b" goes out as "a%26b" and cannot add a parameter
  // of its own.
  return _ActivityUrl + "?" + "userName=" + WWW::EscapeURL(user) + "&keyCode=" + WWW::EscapeURL(code) +
         "&gameId=" + WWW::EscapeURL(gameId) + "&gatewayId=" + WWW::EscapeURL(gatewayId);
}

engine::Coroutine PlatFormInterface::sendGetUrlData(std::string user, std::string code, std::string gameId) {
  // Only the address is taken from the bridge; the wait needs nothing of it.
  const std::string url = GiftCodeUrl(user, code, gameId);
  // The lambda captures nothing and takes the address by value, so the text lives in the
  // coroutine's own frame. A captured value would sit in the temporary lambda, which is gone when
  // this statement ends, while the coroutine still waits.
  return [](std::string address) -> engine::Coroutine {
    engine::Debug::Log(address);
    auto request = TimedDownload::Get(address, 0);
    co_await request;
    std::string text;
    if (!request->succeeded()) {
      engine::Debug::LogError("gift code: " + request->error());
      text = LanguageUtil::Get("Exchange_NetError");
    } else if (!request->text().empty()) {
      text = getNotifyText(request->text());
    } else {
      text = LanguageUtil::Get("Exchange_Unknow") + "null";
    }
    // The request is released after its last use; by now the toast's text is a string of its own.
    request->Dispose();
    ToastText(text);
  }(url);
}

// Turns the server's answer into a text for the player. A number is looked up in the error table,
// then in the language texts, and is shown as it came if both have nothing. An answer that is not
// a number is shown unchanged.
std::string PlatFormInterface::getNotifyText(const std::string& codeText) {
  std::string text;
  if (std::optional<int32_t> n = textutil::TryParseInt32(codeText)) {
    ActiveCodeErrorConfig* table = ProtoManager::Instance().getProto<ActiveCodeErrorConfig>();
    const ActiveCodeData* row = table ? table->getErrorNotifyData(*n) : nullptr;
    text = row ? row->notify : codeText;
    // An entry of at most one character counts as no message. A code "5" without a table row also
    // lands here, since its own text has length 1, and is looked up as "Exchange_Code5".
    if (text.empty() || utf16::Length(text) <= 1) {
      // The value is widened before the sign is turned, because the smallest 32-bit number has no
      // positive counterpart in 32 bits. Code -3 is looked up as "Exchange_Code3".
      const int64_t magnitude = *n < 0 ? -static_cast<int64_t>(*n) : *n;
      text = LanguageUtil::Get("Exchange_Code" + std::to_string(magnitude));
      if (text.empty()) text = codeText;
    }
  } else {
    text = codeText;
  }
  // The branches above fall back on codeText, so the text can be empty here only when the server's
  // own answer was empty.
  if (!text.empty()) return text;
  return codeText.empty() ? "server returen 0 wrods!" : "";
}

// ---- photos, share, screenshot ----

std::string PlatFormInterface::isExitFile(const std::string& id) {
  engine::Debug::Log("isExitFile: " + id);
  return PluginTool::isHasPhoto(id);
}

void PlatFormInterface::selectHeroPhoto(const std::string& id, TextCallback callback, const std::string& imageUrl) {
  // The callback is stored before the native call, so an early answer finds it. There is one slot:
  // a second selection before the answer replaces the first caller's callback.
  selectCallback = std::move(callback);
  engine::Debug::Log("selectHeroPhoto: " + id);
  PluginTool::startSelectPhotoActivity(kObjectName, id, imageUrl);
}

void PlatFormInterface::deleteHeroPhoto(const std::string& id, TextCallback callback) {
  deleCallback = std::move(callback);
  PluginTool::deletePhoto(id);
}

void PlatFormInterface::shareText(const std::string& type, const std::string& content) {
  PluginTool::shareText(type, content);
}

void PlatFormInterface::shareImage(const std::string& type, TextCallback callback, const std::string& imagePath) {
  // shareFaceBook uses the same slot, so of two shares waiting at once only the later caller is
  // told.
  shareCallBack = std::move(callback);
  PluginTool::shareImage(type, imagePath);
}

void PlatFormInterface::shareLink(const std::string& type, const std::string& title, const std::string& description,
                                  const std::string& imageUrl, const std::string& linkUrl) {
  PluginTool::shareLink(type, title, description, imageUrl, linkUrl);
}

void PlatFormInterface::shareFaceBook(TextCallback callback, const std::string& imagePath) {
  shareCallBack = std::move(callback);
  Json json;
  json["linkUrl"] = "";
  json["imageUrl"] = "";
  json["shareContent"] = "";
  json["shareTitle"] = "";
  json["imagePath"] = imagePath;
  json["shareType"] = "0";
  // The method name passed here makes the answer arrive at onShareWXFinish, which serves both
  // kinds of image share. It must stay equal to the name registered in the constructor.
  if (mPlatformState) mPlatformState->facebookShare(kObjectName, "onShareWXFinish", Text(json));
}

void PlatFormInterface::getandSaveCurrentImage(TextCallback callback) {
  mCallback = std::move(callback);
  PluginTool::getandSaveCurrentImage();
}

std::string PlatFormInterface::getDocPath(const std::string& imageName) { return PluginTool::getDocFullPath(imageName); }

void PlatFormInterface::SavaThumbImage(const std::string& imageName) { PluginTool::SaveThumbImage(imageName); }

void PlatFormInterface::checkUpdate() { PluginTool::GetCheckUpdate(""); }

// ---- native callbacks ----

void PlatFormInterface::RunAndClear(TextCallback& callback, const std::string& payload) {
  // The slot is emptied before the callback runs, so the callback may start a new request and its
  // new entry is not wiped afterwards. The explicit null is needed because a moved-from
  // std::function is not guaranteed to be empty.
  TextCallback run = std::move(callback);
  callback = nullptr;
  if (run) run(payload);
}

void PlatFormInterface::onInitFinish(const std::string& msg) {
  engine::Debug::Log(Seconds() + " :onSdkInitFinish " + msg);
  if (bPlatformInitComplete) return;
  // The flag is set before the callback, so an initPlatform call made from inside it answers at
  // once and does not start the SDK again. A repeated message stops at the check above.
  bPlatformInitComplete = true;
  FCallBack callback = onSDKInitCompleteCallback;
  if (callback) callback();
  actionStatistic(EventStatistic::EVENT_STARTUNITY, 0, EventStatistic::STARTUNITY_STEP_SDKINICOMPLETE,
                  "Script_Platforminteface_onSdkInitFinish");
}

// Accepts a login only from a JSON object with a non-empty userId; until that is established no
// user value changes. For a player already connected, userName and userType are still taken over,
// but the id, token and callback are left alone.
void PlatFormInterface::onLoginFinish(const std::string& msg) {
  const std::optional<nlohmann::json> parsed = ParsePayload(msg, "onLoginFinish");
  if (!parsed) return;
  const nlohmann::json& payload = *parsed;
  // The payload carries the token: it is logged without it.
  engine::Debug::Log(Seconds() + ":Unity:onLoginFinish:" +
                     (payload.is_discarded() ? "(" + std::to_string(msg.size()) + " bytes)" : WithoutToken(payload)));
  if (mPlatformState) mPlatformState->registerKeyBoardListenerIos();
  if (payload.is_discarded() || !payload.is_object()) {
    engine::Debug::LogError("onLoginFinish: the payload is not a JSON object");
    return;
  }
  if (!payload.contains("userId") || TextOf(payload["userId"]).empty()) {
    engine::Debug::LogError("onLoginFinish: the payload has no \"userId\"");
    return;
  }
  if (payload.contains("userName")) userName = TextOf(payload["userName"]);
  if (payload.contains("userType")) userType = TextOf(payload["userType"]);
  // This stops a repeated login message. onSwitchAccountFinish resets the status first in order to
  // get past it.
  if (mPlatformUser._pfstatus == PlatformUser::pf_connected) {
    engine::Debug::Log(Seconds() + ":Unity:Player has been in game!!! Do not login again!");
    return;
  }
  actionStatistic(EventStatistic::EVENT_STARTUNITY, 0, EventStatistic::STARTUNITY_STEP_LOGINPLATFORM_FINISH,
                  "Script_PlatformInterface_LoginPlatformFinish");
  mPlatformUser._pfstatus = PlatformUser::pf_connected;
  mPlatformUser._isLogoutUser = false;
  mPlatformUser.uid = TextOf(payload["userId"]);
  if (mPlatformState) mPlatformState->log("onLoginFinish", "uid=" + mPlatformUser.uid);
  mPlatformUser.token = payload.contains("token") ? TextOf(payload["token"]) : std::string();
  // Status, id and token are all set by now, so the callback can read the complete user. The local
  // copy keeps the function alive if the callback replaces or clears onLoginCallback while it
  // runs.
  FCallBack callback = onLoginCallback;
  if (callback) callback();
  BridgeServices::hooks().RegisterVoiceUser(_gameName, mPlatformUser.uid);
  // If the game is still logged in, this login belongs to a change of account: the old player's
  // data is cleared before the login panel is opened for the new one.
  if (MainState::g_isLogin == EM_LOGINON) {
    net::NetServices::hooks().ClearDataByLogout();
    net::NetServices::hooks().ChangeLoginPanel(net::EM_FROM_SWITCH);
  }
  // Sent last, so listeners find the new user in place and any old data already cleared.
  MsgManager::Instance().SendMsg(MsgID::PLATFORM_LOGIN_FINISH);
}

void PlatFormInterface::onSwitchAccountFinish(const std::string& msg) {
  // Without this reset onLoginFinish would take the new account for a repeated login and return
  // early. If the payload is refused, the status stays unconnected.
  mPlatformUser._pfstatus = PlatformUser::pf_unconnect;
  onLoginFinish(msg);
}

void PlatFormInterface::onLogoutFinish(const std::string& msg) {
  engine::Debug::Log("Unity:onLogoutFinish " + msg);
  if (mPlatformState) mPlatformState->removeKeyBoardListenerIos();
  mPlatformUser._pfstatus = PlatformUser::pf_unconnect;
  mPlatformUser._isLogoutUser = true;
  engine::PlayerPrefs::SetString("recentUser", "");
  // Unlike the login callback this one is used up. The slot is emptied first, so the callback may
  // store a new one, and a later leave or cancel message does not run the same callback twice.
  FCallBack callback = std::move(onLogoutCallback);
  onLogoutCallback = nullptr;
  if (callback) callback();
  // In the game, the player's data is cleared and the login panel opened. Otherwise there is
  // nothing to clear, and the existing login panel's buttons are updated instead.
  if (MainState::g_isLogin == EM_LOGINON) {
    engine::Debug::Log("tag ClearDataByLogout");
    net::NetServices::hooks().ClearDataByLogout();
    net::NetServices::hooks().ChangeLoginPanel(net::EM_FROM_LOGOUT);
    return;
  }
  engine::Debug::Log("get LoginPanel ");
  if (BridgeServices::hooks().SetLoginPanelBtnStatus()) engine::Debug::Log("  setBtnStatus");
}

void PlatFormInterface::onLeavePlatform(const std::string&) {
  engine::Debug::LogWarning("Unity:onLeavePlatform");
  // Leaving the platform's screen ends a login still in progress; a player already connected stays
  // connected.
  if (mPlatformUser._pfstatus == PlatformUser::pf_connecting) mPlatformUser._pfstatus = PlatformUser::pf_unconnect;
  FCallBack callback = std::move(onLogoutCallback);
  onLogoutCallback = nullptr;
  if (callback) callback();
}

void PlatFormInterface::onLoginCancel(const std::string& msg) {
  engine::Debug::Log("Unity:" + msg);
  mPlatformUser._pfstatus = PlatformUser::pf_unconnect;
  mPlatformUser._isLogoutUser = true;
  // A cancelled login runs the logout callback, not the login callback, which stays stored for the
  // next attempt.
  FCallBack callback = std::move(onLogoutCallback);
  onLogoutCallback = nullptr;
  if (callback) callback();
}

void PlatFormInterface::onLeaveLoginPlatform(const std::string& msg) {
  engine::Debug::Log("Unity:" + msg);
  onLoginCancel(msg);
}

// Unlike a cancel, a failure calls nobody back: the status changes and both stored callbacks stay
// as they are.
void PlatFormInterface::onLoginFailed(const std::string&) {
  mPlatformUser._pfstatus = PlatformUser::pf_unconnect;
  mPlatformUser._isLogoutUser = true;
  engine::Debug::Log("onLoginFailed");
}

void PlatFormInterface::onPayFinish(const std::string& msg) {
  engine::Debug::Log("Unity:onPayFinish:" + msg);
  // The charge report goes out as a game request, so it is sent only for a player who is logged
  // in; otherwise the message is just logged.
  if (MainState::g_isLogin != EM_LOGINON) {
    engine::Debug::Log("Unity:onPayFinish is not login");
    return;
  }
  NetManager::Instance().GameRequest().ChargeFinish();
}

void PlatFormInterface::onUserCenter(const std::string& msg) { engine::Debug::Log("onUserCenter:" + msg); }

void PlatFormInterface::onCheckFinish(const std::string& msg) { engine::Debug::Log("onCheckFinish:" + msg); }

void PlatFormInterface::onExitFinish(const std::string& msg) {
  engine::Debug::Log("onExitFinish:" + msg);
  const std::optional<nlohmann::json> parsed = ParsePayload(msg, "onExitFinish");
  if (!parsed) return;
  const nlohmann::json& payload = *parsed;
  if (payload.is_discarded() || !payload.is_object()) {
    engine::Debug::Log("onExitFinish the payload is not a JSON object");
    return;
  }
  const std::string code = payload.contains("code") ? TextOf(payload["code"]) : std::string();
  // The game quits for code 1 alone, given as a number or as text. A missing or unreadable code
  // parses to no value, which differs from 1, so the game goes on.
  if (textutil::TryParseInt32(code) != std::optional<int32_t>(1)) return;
  engine::Debug::Log(gameObject()->tag() + ":" + code);
  engine::Application::Quit();
}

void PlatFormInterface::onShowKeyboard(const std::string& msg) {
  // A message that is not a number counts as 0.
  BridgeServices::hooks().ShowKeyboard(textutil::ParseFloatOr(msg, 0));
}

void PlatFormInterface::onHiddenKeyboard(const std::string&) { BridgeServices::hooks().HideKeyboard(); }

void PlatFormInterface::onSelectPhotoFinish(const std::string& msg) {
  engine::Debug::Log("onSelectPhotoFinish url: " + msg);
  RunAndClear(selectCallback, msg);
}

void PlatFormInterface::onDeletePhotoFinish(const std::string& msg) { RunAndClear(deleCallback, msg); }

void PlatFormInterface::onShareWXFinish(const std::string& msg) {
  // shareText and shareLink store no callback, so an answer to them ends here unless an image
  // share is still waiting.
  if (!shareCallBack) return;
  engine::Debug::Log("onShareFinish: " + msg);
  RunAndClear(shareCallBack, msg);
}

// getandSaveCurrentImage fills this slot; a second message for the same capture finds it empty and
// does nothing.
void PlatFormInterface::onGetandSaveCurrentImage(const std::string& msg) { RunAndClear(mCallback, msg); }
