/*
 * Runs the login screen: notices, platform login, server choice and entering the game. initialize
 * starts with TryShowNoticePanel; closing the notices sends a message that HandleMessage turns
 * into TryLoginPlatform, which starts the platform login and the server list download side by
 * side. The loaded list picks a server through onServerSelected, and TryLoginGame sends the login
 * once both are ready. Progress is kept in LoginNoticeLoader::status, ServerListLoader::status and
 * the platform user's _pfstatus, so the steps test those and can be called again from taps,
 * messages and callbacks.
 */
#include "login/screens/login_panel.h"

#include <cmath>
#include <utility>

#include "active/module_active.pb.h"
#include "config/tables/game_values.h"
#include "core/alert_data.h"
#include "core/encrypt.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/background_jobs.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/platform_interface.h"
#include "login/bridge/plugin_tool.h"
#include "login/notice/login_notice.h"
#include "login/screens/screen_parts.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "shop/module_shop.pb.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/overlay/game_masks.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_input_restrict.h"
#include "world/scene_manager.h"
#include "ui/overlay/toasts.h"

namespace {

using login_screens::Show;

// Start fills this slot and OnDestroy empties it, so Current() gives null before the first panel
// has started.
engine::Ref<LoginPanel>& CurrentPanel() {
  static engine::Ref<LoginPanel> current;
  return current;
}

using login_screens::Statistic;

// Gives null while there is no bridge, so a mere question about the user does not need one.
PlatformUser* User() {
  PlatFormInterface* bridge = PlatFormInterface::Existing();
  return bridge ? &bridge->getUser() : nullptr;
}

// The role data's handling names activities by their enumeration, its first request is a shop's, and an open
// sign-in asks for its awards in the same frame: modules no earlier message touched, whose descriptors take a
// millisecond or two each to build. They are built on the worker while the player is still on this screen, not
// in the frame the role data arrives.
void BuildDescriptorsAhead() {
  static bool asked = false;
  // exchange returns the old value: the first call sees false and goes on, later ones see true and
  // leave.
  if (std::exchange(asked, true)) return;
  // The calls are made for their side effect. protobuf builds descriptors on first use and keeps
  // them, so later users find them ready.
  engine::BackgroundJobs::Run([]() -> engine::BackgroundJobs::Result {
    module_define::EM_ACTIVE_TYPE_descriptor();
    module_shop::PBMsgShopCardsInfoReq::descriptor();
    module_active::PBMsgSigninAwardListReq::descriptor();
    return {};
  });
}

bool Connected() {
  PlatformUser* user = User();
  return user && user->islogin();
}

const char* FromName(EMLoginFrom from) {
  switch (from) {
    case net::EM_FROM_COMMON: return "EM_FROM_COMMON";
    case net::EM_FROM_RETURN: return "EM_FROM_RETURN";
    case net::EM_FROM_SWITCH: return "EM_FROM_SWITCH";
    case net::EM_FROM_DISCONNECT: return "EM_FROM_DISCONNECT";
    case net::EM_FROM_LOGOUT: return "EM_FROM_LOGOUT";
  }
  // Reached by a number outside the enumeration, which is possible because initialize casts a
  // plain integer from the bundle.
  return "EM_FROM_COMMON";
}

// A decimal integer with nothing else around it.
std::optional<int> Decimal(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t used = 0;
  try {
    const long long v = std::stoll(text, &used, 10);
    // stoll stops at the first character it cannot use, so the used length must cover the text:
    // "12ab" reads as 12 with 2 of 4 characters used and is refused. The range check comes before
    // the narrowing to int.
    if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
  } catch (const std::exception&) {
    // stoll throws when there are no digits or the number does not fit; both count as no number.
    return std::nullopt;
  }
}

// Gives an empty string both when nothing is stored and when the stored text cannot be decrypted,
// so the caller just sees an empty field.
std::string Remembered(const char* key) {
  const std::string cipher = engine::PlayerPrefs::GetString(key, "");
  if (cipher.empty()) return {};
  return Encrypt::decryptString(cipher, LoginPanel::passPhrase()).value_or(std::string());
}

// The frame loop's real-time clock in milliseconds: it only runs forward.
int64_t MonotonicMs() { return static_cast<int64_t>(std::floor(engine::Time::realtimeAsDouble() * 1000.0)); }

}  // namespace

// Multiplies the sizes in place, so calls add up: two calls with 0.5 leave a quarter of the
// original size. loadEffect calls it once per new instance.
void LogoEffectScaler::Resize(float value) {
  for (auto& p : _particles)
    if (p) p->startSize *= value;
  // Switched on after the sizes are set, so an effect that is inactive in its prefab starts at the
  // right size.
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

// Returns a reference that can be assigned. Remembered reads it on each call, so another phrase
// has to be in place before Start restores the account fields.
std::string& LoginPanel::passPhrase() {
  static std::string phrase = kDefaultPassPhrase;
  return phrase;
}

void LoginPanel::ChangeLoginPanel(EMLoginFrom fromWhere) {
  auto bundle = std::make_shared<Bundle>();
  // Stored as int32_t because initialize reads the key back with that type.
  bundle->setValue("FromWhere", static_cast<int32_t>(fromWhere));
  PanelManager::Instance().ChangePanel(kPath, bundle);
}

LoginPanel* LoginPanel::Current() { return CurrentPanel().get(); }

void LoginPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(logoEffectRoot);
  v.Visit(flowerEffectRoot);
  v.Visit(topRightTex);
  v.Visit(labName);
  v.Visit(labPwd);
  v.Visit(textCurServer);
  v.Visit(textVersion);
  v.Visit(_serverTag);
  v.Visit(btnLoginGame);
  v.Visit(btnLoginPlatform);
  v.Visit(btnLoginPlatform2);
  v.Visit(btnLogoutPlatform);
  v.Visit(btnLoginPlatformWechat);
  v.Visit(btnLoginPlatformQQ);
  v.Visit(btnSelectServer);
  v.Visit(m_AccountTypeGo);
  v.Visit(m_AccountTypeLabel);
  v.Visit(ta);
  v.Visit(mbtnEffect);
  v.Visit(mbtnEffect2);
  v.Visit(mLogoEffect);
  v.Visit(mFlowerEffect);
}

void LoginPanel::OnEnable() {
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_TOP);
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_BOTTOM);
  // The count goes up before the scene change is requested, because the callback takes it down
  // again and could otherwise come first.
  increaseInitCount();
  SceneManager::ChangeScene(SceneManager::SCENE_CLEAR, engine::Bind(this, &LoginPanel::decreaseInitCount));
}

void LoginPanel::Start() {
  CurrentPanel() = engine::Ref<LoginPanel>(this);
  net::NetServices::hooks().ClearDataByLogout();
  if (m_AccountTypeLabel) m_AccountTypeLabel->set_text("");
  Show(m_AccountTypeGo, false);
  engine::Transform* parent = transform()->parent();
  // Without a parent there is no scale to read, and the rest of the setup is skipped, including
  // the message handlers, the button clicks and PanelBase::Start.
  if (!parent) return;
  // Must be read before the effects are loaded, since loadEffect passes it on to their particle
  // scaler.
  mEffectScale = parent->localScale().x;
  // An effect that is already set is kept, so none of the four is loaded over an existing one.
  if (!mbtnEffect && btnLoginPlatform2) mbtnEffect = loadEffect(kBtnEffect, btnLoginPlatform2->transform());
  if (!mbtnEffect2 && btnLoginGame) mbtnEffect2 = loadEffect(kBtnEffect, btnLoginGame->transform());
  if (!mLogoEffect && logoEffectRoot) mLogoEffect = loadEffect(kLogoEffect, logoEffectRoot.get());
  if (!mFlowerEffect && flowerEffectRoot) mFlowerEffect = loadEffect(kFlowerEffect, flowerEffectRoot.get());

  engine::Debug::Log("LoginPanel-Start");
  BuildDescriptorsAhead();
  PanelManager::Instance().HideAllPopups();
  login_screens::LoadTexture(kPattern, engine::Ref<engine::Behaviour>(this), topRightTex);
  Statistic(EventStatistic::STARTUNITY_STEP_LOGINPANEL, "Script_LoginPanel_Start");
  // Restores normal speed, whatever time scale was left behind before this screen opened.
  engine::Time::setTimeScale(1);

  MsgManager& bus = MsgManager::Instance();
  // These four messages drive HandleMessage; OnDestroy removes the panel from the bus with one
  // call.
  bus.AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
  bus.AddMsgHandler(MsgID::NOTICE_BE_CLOSED, this);
  bus.AddMsgHandler(MsgID::SERVERLIST_LOAD_FINISH, this);
  bus.AddMsgHandler(MsgID::PLATFORM_LOGIN_FINISH, this);

  uikit::OnClick(btnLoginGame, this, &LoginPanel::TryLoginGame);
  uikit::OnClick(btnLoginPlatform, this, &LoginPanel::TryLoginPlatform);
  uikit::OnClick(btnLoginPlatform2, this, &LoginPanel::TryLoginPlatform);
  uikit::OnClick(btnSelectServer, this, &LoginPanel::onSelectServer);
  uikit::OnClick(btnLogoutPlatform, this, &LoginPanel::LogoutPlatform);
  uikit::OnClick(btnLoginPlatformWechat, this, &LoginPanel::TryLoginTencentPlatformWechat);
  uikit::OnClick(btnLoginPlatformQQ, this, &LoginPanel::TryLoginTencentPlatformQQ);

  // The two main buttons swell to a scale of 1.05 and back. Either may be missing from the prefab.
  for (const auto& pulsed : {btnLoginGame, btnLoginPlatform2}) {
    if (!pulsed) continue;
    TweenerScale* pulse = TweenerScale::To(pulsed.get(), 1.5f, engine::Vector3(1.05f, 1.05f, 1.05f));
    pulse->set_ease(TweenerBase::Ease::SineInOut);
    pulse->loop = TweenerBase::LoopStyle::PingPong;
  }

  auto update = [this] { onUpdate(); };
  if (labName) {
    labName->onValidate = UIInputRestrict().SetMaxUnicodeBytes(32).validator();
    uikit::EventDelegate::Add(labName->onChange, update);
  }
  if (labPwd) {
    labPwd->onValidate = UIInputRestrict().SetMaxUnicodeBytes(16).SetUpdateCallback(update).validator();
    uikit::EventDelegate::Add(labPwd->onChange, update);
  }
  // Restored for the own-account edition, but kept hidden here.
  if (labName) labName->gameObject()->SetActive(false);
  if (labPwd) labPwd->gameObject()->SetActive(false);
  // Filled after being hidden: the change callbacks added above lead to onUpdate, which lets these
  // fields lock the enter button only while they are shown.
  if (labName) labName->set_value(Remembered("user_name"));
  if (labPwd) labPwd->set_value(Remembered("user_password"));
  // Stays 0 when no server was remembered; onServerListLoaded then looks for id 0 and falls back
  // to a random pick if the list has none.
  mServerId = engine::PlayerPrefs::GetInt("server_id", 0);

  PanelBase::Start();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(std::string("audio/music/login"));
}

void LoginPanel::OnDestroy() {
  GameMasks::LoadingNet(false);
  // Asks whether the bus exists first, so teardown does not reach for one that is gone.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  login_screens::ReleaseShown(topRightTex);
  // Handed on by loaded(), so a texture that arrives late can be told that its panel is going
  // away.
  mDestroy = true;
  for (auto* effect : {&mbtnEffect, &mbtnEffect2, &mLogoEffect, &mFlowerEffect}) {
    if (*effect) engine::Object::Destroy(effect->get());
    *effect = {};
  }
  // A newer panel may have put itself in the slot already; clearing it unchecked would lose that
  // one.
  if (CurrentPanel().get() == this) CurrentPanel() = {};
  if (PlatFormInterface* bridge = PlatFormInterface::Existing()) {
    bridge->ClearCallback();
    GameStatus::IsAppStoreShielding = bridge->isAppStoreShielding();
  }
}

// Puts an instance of the prefab under root with a neutral position, scale and rotation, so root
// alone decides where it appears. Returns null if the prefab or root is missing, and the caller
// then simply has no effect.
engine::GameObject* LoginPanel::loadEffect(const std::string& url, engine::Transform* root) {
  const auto* prefab = engine::Resources::Load<engine::GameObject>(url);
  if (!prefab || !root) return nullptr;
  engine::GameObject* effect = engine::Instantiate(prefab, root);
  effect->transform()->set_localPosition(engine::Vector3::zero());
  effect->transform()->set_localScale(engine::Vector3::one());
  effect->transform()->set_localRotation(engine::Quaternion::identity());
  if (auto* scaler = effect->GetComponent<LogoEffectScaler>()) scaler->Resize(mEffectScale);
  return effect;
}

void LoginPanel::loaded(engine::Texture2D* tex, uikit::UITexture* uitex) {
  login_screens::ShowLoadedTexture(tex, uitex, mDestroy);
}

void LoginPanel::initialize(const BundlePtr& bundle) {
  // Without the key the previous value of mFromWhere stays.
  if (bundle && bundle->contains("FromWhere"))
    mFromWhere = static_cast<EMLoginFrom>(bundle->getValue<int32_t>("FromWhere"));
  engine::Debug::Log(std::string("mFromWhere: ") + FromName(mFromWhere));
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  if (mFromWhere != net::EM_FROM_COMMON) {
    // On a return to this screen the user may still be marked as connected or connecting.
    // TryLoginPlatform goes ahead only from pf_unconnect, so the state is reset here.
    bridge->getUser()._pfstatus = PlatformUser::pf_unconnect;
    bridge->checkUpdate();
  }
  Statistic(EventStatistic::STARTUNITY_STIP_LOGINPANELCOMPLETE, "Script_LoginPanel_complete");
  // The plain login button fades back and forth only when the second one is there and visible too.
  if (btnLoginPlatform2 && btnLoginPlatform2->activeInHierarchy() && btnLoginPlatform) {
    ta = uikit::TweenAlpha::Begin(btnLoginPlatform.get(), 1.5f, 0.7f);
    ta->style = uikit::UITweener::Style::PingPong;
  }
  if (textVersion) textVersion->set_text(LanguageUtil::Get("LoginPanel_version", {bridge->getVersion()}));
  // Forgets the result of an earlier visit, so TryLoginGame cannot enter on an old list.
  ServerListLoader::status = ServerListLoader::em_unload;
  if (!bridge->getUser().islogin()) {
    TryShowNoticePanel();
    setBtnStatus();
  } else {
    // A user who is still logged in is logged out first; the buttons and the notices wait for that
    // to finish.
    bridge->logOut(engine::Bind(this, [](LoginPanel* self) {
      self->setBtnStatus();
      self->TryShowNoticePanel();
    }));
  }
}

void LoginPanel::HandleMessage(int msgID, const BundlePtr&) {
  switch (msgID) {
    case MsgID::ON_SERVER_ERROR: GameMasks::LoadingNet(false); break;
    // Continues the login after the notices popup; its onBack has set the status to em_closed
    // before sending this.
    case MsgID::NOTICE_BE_CLOSED: TryLoginPlatform(); break;
    case MsgID::PLATFORM_LOGIN_FINISH:
    // Login and list download run side by side and may end in either order. Both messages lead to
    // the same check, which does nothing until the user is connected, so the later one finds both
    // results.
    case MsgID::SERVERLIST_LOAD_FINISH: TryShowServerListError(); break;
    default: break;
  }
}

void LoginPanel::TryShowNoticePanel() {
  PlatformUser* user = User();
  if (user && user->isLogoutUser()) {
    // The notices are skipped for this user, yet the status must still read closed or
    // TryLoginPlatform would return at once.
    LoginNoticeLoader::status = LoginNoticeLoader::em_closed;
    TryLoginPlatform();
    return;
  }
  // The download can outlast the panel, so the callback holds a Ref and tests it before use
  // instead of capturing this.
  engine::Ref<LoginPanel> self(this);
  LoginNoticeLoader::Load([self](const std::optional<LoginNoticeData>& data) {
    // A failed download and an empty document are treated alike: no popup opens, so nothing else
    // would mark the notices closed and the login is started from here.
    if (!data || data->items.empty()) {
      engine::Debug::Log(data ? "notice has no items" : "Notice is null file");
      LoginNoticeLoader::status = LoginNoticeLoader::em_closed;
      if (self) self->TryLoginPlatform();
      return;
    }
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("notice", std::make_shared<LoginNoticeData>(*data));
    PanelManager::Instance().ShowPopup("panels/LoginNoticePopup", bundle);
  });
}

void LoginPanel::TryLoginPlatform() {
  PlatFormInterface* bridge = PlatFormInterface::Existing();
  // With these platforms the player has to choose an account kind first. The two button handlers
  // change the login type from "COMMON" before calling, which lets them pass; the automatic call
  // after the notices stops here.
  if (bridge && bridge->isTancentQQorWeiXin() && bridge->getLoginType() == "COMMON") {
    engine::Debug::Log("currentPlatform is ancentQQorWeiXin, not autoLogin");
    return;
  }
  engine::Debug::Log("TryLoginPlatform1");
  if (LoginNoticeLoader::status != LoginNoticeLoader::em_closed) return;
  if (!bridge || !bridge->platformInitComplete()) return;
  // A login that is running or done is not started again, so repeated taps and messages are
  // harmless.
  if (bridge->getUser()._pfstatus != PlatformUser::pf_unconnect) return;
  // Set before logIn is called, so a second call arriving before the answer is turned away by the
  // check above.
  bridge->getUser()._pfstatus = PlatformUser::pf_connecting;
  bridge->logIn(engine::Bind(this, [](LoginPanel* self) {
    self->setBtnStatus();
    self->StartCoroutine(self->initGlobalIcon());
  }));
  engine::Debug::Log("TryLoginPlatform8");
  // Does not wait for the login answer; TryShowServerListError brings the two results together
  // later.
  LoadServerList();
}

void LoginPanel::TryLoginTencentPlatformWechat() {
  PlatFormInterface::Instance()->setLoginType("WX");
  TryLoginPlatform();
}

void LoginPanel::TryLoginTencentPlatformQQ() {
  PlatFormInterface::Instance()->setLoginType("QQ");
  TryLoginPlatform();
}

void LoginPanel::LoadServerList() {
  ServerListLoader::load(engine::Bind(
      this, [](LoginPanel* self, const std::optional<ServerList>& list) { self->onServerListLoaded(list); }));
}

// Acts on the state of the list once the user is connected: waits under a mask, retries a failed
// download, offers a retry for a missing list, or lifts the mask when the list is there.
void LoginPanel::TryShowServerListError() {
  if (!Connected()) return;
  switch (ServerListLoader::status) {
    // The mask stays up until SERVERLIST_LOAD_FINISH leads back here with a new status.
    case ServerListLoader::em_loading: GameMasks::LoadingNet(true); return;
    case ServerListLoader::em_load_failure: LoadServerList(); return;
    // Also the state after an empty list. Here the player is asked first, and OK starts the
    // download again, while a failed download is repeated without asking.
    case ServerListLoader::em_unload: {
      auto alert = std::make_shared<AlertData>(LanguageUtil::Get("Conmon_Disconnect_Title"),
                                               LanguageUtil::Get("ServerList_Miss"), false);
      alert->focusOK = true;
      alert->labelOK = LanguageUtil::Get("Common_OK");
      alert->alertMode = AlertMode::none;
      alert->setOKHandler<int>(engine::Bind(this, [](LoginPanel* self, int) { self->LoadServerList(); }), 0);
      PanelManager::Instance().ShowAlert(alert);
      GameMasks::LoadingNet(false);
      return;
    }
    case ServerListLoader::em_loaded: GameMasks::LoadingNet(false); return;
  }
}

void LoginPanel::onServerListLoaded(const std::optional<ServerList>& serverlist) {
  mServerList = serverlist;
  if (!serverlist || serverlist->servers.empty()) {
    // An empty list is as good as none, so the status goes back to unloaded and the entering and
    // choosing buttons will ask for it again.
    ServerListLoader::status = ServerListLoader::em_unload;
    return;
  }
  engine::Debug::Log("version : " + serverlist->version + "    open : " + serverlist->open);
  std::optional<ServerListItem> picked;
  for (const ServerListItem& s : serverlist->servers) {
    // Decimal gives an optional, and an empty one equals no number: "7" matches a remembered 7,
    // while "7a" matches nothing, not even 0.
    if (Decimal(s.id) == mServerId) {
      picked = s;
      break;
    }
  }
  // The remembered server is gone from the list or was never set, so a random one is offered.
  if (!picked) picked = serverlist->RandomServers();
  if (picked) onServerSelected(*picked);
  ServerListLoader::status = ServerListLoader::em_loaded;
}

void LoginPanel::onServerSelected(const ServerListItem& server) {
  // The list keeps only "host:port" addresses; a server whose port or id is
  // not a number is refused whole rather than half applied.
  const size_t colon = server.addr.find(':');
  // For "h:1" the colon is at 1, leaving "h" as host and "1" as port. Without a colon the port
  // stays empty and the server is refused below.
  const std::optional<int> port = colon == std::string::npos ? std::nullopt : Decimal(server.addr.substr(colon + 1));
  const std::optional<int> id = Decimal(server.id);
  if (!port || !id) {
    engine::Debug::LogWarning("server " + server.id + " has no usable address or id; not chosen");
    return;
  }
  if (textCurServer) textCurServer->set_text(server.label);
  NetManager& net = NetManager::Instance();
  net.chooseIP = server.addr.substr(0, colon);
  net.choosePort = *port;
  mServerId = *id;
  // Kept for TryLoginGame, which refuses to enter a server tagged Stop.
  mTag = server.tag;
  if (_serverTag)
    if (auto* sprite = _serverTag->GetComponent<uikit::UISprite>())
      sprite->set_spriteName(std::string("txt_server_") + ServerTagName(mTag));
  PlatFormInterface::Instance()->setServerId(mServerId);
  // The enter-game and create-role reports name the chosen server.
  PlatFormInterface::Instance()->setServerName(server.label);
}

void LoginPanel::onSelectServer() {
  // Without a loaded list the tap starts a download instead; the player taps again once it is
  // there.
  if (ServerListLoader::status != ServerListLoader::em_loaded) {
    LoadServerList();
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  if (mServerList) bundle->setValue("serverlist", std::make_shared<ServerList>(*mServerList));
  bundle->setValue("server_id", static_cast<int32_t>(mServerId));
  // Spelled out as ServerSelectedDelegate so that the bundle stores that type and not whatever
  // Bind returns.
  ServerSelectedDelegate onSelected =
      engine::Bind(this, [](LoginPanel* self, const ServerListItem& server) { self->onServerSelected(server); });
  bundle->setValue("onSelected", onSelected);
  PanelManager::Instance().ShowPopup("panels/ChooseServerPopup", bundle);
}

// Checks the conditions for entering in order. A missing list or login is started in place of
// entering, and the player has to tap again afterwards.
void LoginPanel::TryLoginGame() {
  if (!MainState::g_isProtoInited) return;
  if (ServerListLoader::status != ServerListLoader::em_loaded) {
    LoadServerList();
    return;
  }
  if (!Connected()) {
    TryLoginPlatform();
    return;
  }
  if (mTag == ServerTag::Stop) {
    Statistic(EventStatistic::STARTUNITY_STEP_SERVERLIST_WEIHU, "SERVERLIST_WEIH");
    // The server is under maintenance: a toast tells the player, and neither the tap time nor the
    // remembered server changes.
    ToastKey("Offline_Weihu_Server", ToastStay::Medium);
    return;
  }
  const int64_t now = MonotonicMs();
  if (timestamp) {
    engine::Debug::Log("LoginGame is called-" + std::to_string(now - *timestamp));
    // Taps that come too soon are dropped before timestamp is updated, so the wait counts from the
    // last accepted tap and quick tapping cannot extend it. The first tap has no timestamp and
    // passes.
    if (now - *timestamp < kEnterDebounceMs) return;
  }
  timestamp = now;
  // Remembered on entering, not on choosing, so just looking through the servers does not change
  // what Start restores next time.
  engine::PlayerPrefs::SetInt("server_id", mServerId);
  Statistic(EventStatistic::STARTUNITY_STEP_LOGINGAME_CLICK, "Script_LoginPanel_LOGINGAME_CLICK");
  PlatformUser& user = PlatFormInterface::Instance()->getUser();
  NetManager::Instance().GameRequest().Login("", "", user.uid, user.token, 0, 0);
  engine::Debug::Log("login uid " + user.uid);
  PluginTool::initRemoteNotification(user.uid);
}

void LoginPanel::LogoutPlatform() {
  if (!Connected()) {
    engine::Debug::Log("user already logout");
    return;
  }
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Logout_Tip"), true);
  alert->alertMode = AlertMode::none;
  // The button refresh is bound to the panel now and handed to logOut when the player confirms.
  alert->setOKHandler<int>([refresh = engine::Bind(this, &LoginPanel::setBtnStatus)](int) {
    PlatFormInterface::Instance()->logOut(refresh);
  }, 0);
  PanelManager::Instance().ShowAlert(alert);
}

// Shows the buttons that fit the login state c and the platform kind m. Connected, the login
// buttons go and server choice and entering appear; not connected, either the plain pair or the
// WeChat and QQ pair is shown, depending on m.
void LoginPanel::setBtnStatus() {
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  const bool c = bridge->getUser().islogin();
  const bool m = bridge->isTancentQQorWeiXin();
  engine::Debug::Log(std::string("login panel set btn status    isLogin:") + (c ? "True" : "False"));
  Show(btnLoginPlatform, !c && !m);
  Show(btnLoginPlatform2, !c && !m);
  Show(btnLoginPlatformWechat, m && !c);
  Show(btnLoginPlatformQQ, m && !c);
  // Being connected is not enough here; the bridge also has to allow a logout button.
  Show(btnLogoutPlatform, c && bridge->getBtnLogoutState());
  Show(btnSelectServer, c);
  Show(btnLoginGame, c);
  const bool accountType = c && bridge->isTaiwanSpecial();
  Show(m_AccountTypeGo, accountType);
  if (accountType && m_AccountTypeLabel)
    m_AccountTypeLabel->set_text(
        LanguageUtil::Get("Game_Login_Account_Type", {bridge->userName, bridge->userType}));
  if (labName) labName->gameObject()->SetActive(false);
  if (labPwd) labPwd->gameObject()->SetActive(false);
  // Runs after the account fields are hidden, since whether they are shown decides if entering is
  // locked.
  onUpdate();
}

bool LoginPanel::enterGameEnabled() const {
  if (!btnLoginGame) return false;
  const auto* common = btnLoginGame->GetComponent<ButtonCommon>();
  // A button without a ButtonCommon has no disabled state and counts as enabled.
  return !common || common->isEnabled();
}

void LoginPanel::onUpdate() {
  // The own-account fields stay hidden on this screen and take no part in
  // its login, so what they were restored with cannot lock entering: they
  // decide only while they are shown.
  const bool shown = (labName && labName->gameObject()->activeInHierarchy()) ||
                     (labPwd && labPwd->gameObject()->activeInHierarchy());
  const bool filled = labName && labPwd && !labName->value().empty() && !labPwd->value().empty();
  if (!btnLoginGame) return;
  // Hidden fields leave the button enabled. While one is shown, both must be filled: a name
  // without a password locks it.
  if (auto* common = btnLoginGame->GetComponent<ButtonCommon>()) common->set_isEnabled(!shown || filled);
}

// Fills the icon atlas once per run, after the protocol data is ready. It waits frame by frame, so
// the login callback that starts it is not held up.
engine::Coroutine LoginPanel::initGlobalIcon() {
  if (MainState::g_isIconInited) {
    engine::Debug::Log("Icon and Protocol has inited!");
    co_return;
  }
  while (!MainState::g_isProtoInited) co_await engine::NextFrame();
  IconAtlas::Instance().initialize([] {
    // Checked again because several logins can each start this coroutine and wait together; the
    // first to finish does the work and the others leave.
    if (MainState::g_isIconInited) return;
    if (auto icons = ReadIconPreloadList()) {
      for (const std::string& icon : *icons) {
        engine::Material* mat = nullptr;
        engine::Rect uv;
        // Getting an icon brings it into the atlas ahead of use; the immediate release gives back
        // the hold taken, and only if there was one.
        if (IconAtlas::Instance().getItem(icon, mat, uv)) IconAtlas::Instance().releaseItem(icon);
      }
    }
    // Set even when there is no preload list, so a missing list is not looked for again at the
    // next login.
    MainState::g_isIconInited = true;
  });
}

void LoginPanel::showHtmlNotice(const std::string& noticeUrl) {
  if (noticeUrl.empty()) return;
  // The receiving object is named before the web view opens, so it is known by the time the page
  // is shown.
  PluginTool::setWebViewGameObject(gameObject()->name());
  PluginTool::showWebView(noticeUrl);
}

void LoginPanel::onLoginBgLoaded(engine::Texture2D* tex, EMLoginFrom fromWhere) {
  // A missing background is logged but does not stop the change of panel; the bundle then goes
  // without the "Background" key.
  if (!tex) engine::Debug::LogError("Can't found login background texture");
  auto bundle = std::make_shared<Bundle>();
  if (tex) bundle->setValue("Background", engine::Ref<engine::Texture2D>(tex));
  bundle->setValue("FromWhere", static_cast<int32_t>(fromWhere));
  PanelManager::Instance().ChangePanel(kPath, bundle);
}
