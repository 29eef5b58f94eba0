#include "startup/main.h"
#include "startup/stand_in_atlas.h"
#include "startup/sdk_wiring.h"

#include "startup/fight_wiring/fight_wiring.h"
#include "startup/pvp_wiring.h"
#include "startup/guild_wiring.h"
#include "startup/game_hooks.h"
#include "startup/game_wiring.h"
#include "startup/startup_services.h"
#include "startup/activity_wiring.h"
#include "startup/store_wiring.h"
#include "startup/hero_wiring.h"
#include "startup/phone_roots.h"
#include "guide/guide_hooks.h"
#include "guide/story/story_prefabs.h"
#include "guide/tutorial/guide_manager.h"
#include "login/bridge/own_account_prefabs.h"
#include "login/screens/login_screen_prefabs.h"
#include "social/service/eservice_config_loader.h"
#include "hud/base_ui_panel.h"
#include "hud/hud_prefabs.h"
#include "battle_view/effects/scene_effect_prefabs.h"
#include "campaign/campaign_prefabs.h"
#include "debug/console/debug_hooks.h"
#include "debug/console/debug_ui.h"
#include "equip/equip_config_data_tool.h"
#include "equip/equip_prefabs.h"
#include "team/team_prefabs.h"
#include "team/hero_bond_list.h"
#include "inventory/gain_prop_popup.h"
#include "inventory/inventory_prefabs.h"
#include "inventory/inventory_services.h"
#include "social/social_prefabs.h"
#include "hero/hero_prefabs.h"
#include "town/town_ahead.h"
#include "town/town_prefabs.h"
#include "core/module_core.pb.h"
#include "hero/module_hero.pb.h"
#include "protocol/wire.h"
#include "ui/framework_services.h"
#include "widgets/cards/card_prefabs.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "config/db_proto_manager.h"
#include "core/date_time.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "tween/audio/audio_manager.h"
#include "core/msg_id.h"
#include "player/notification/local_notification_manager.h"
#include "core/prefab_pool.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/instantiate.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/platform_interface.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "player/settings/switch_mnager.h"
#include "tween/tweener/f_timer.h"
#include "core/media/http_transport.h"
#include "tween/tweener/audio_player.h"
#include "ui/back_key_manager.h"
#include "ui/net_bridge/ui_net_bridge.h"
#include "ui/net_bridge/ui_player_bridge.h"
#include "core/alert_data.h"
#include "ui/overlay/item_tips.h"
#include "ui/panel_manager.h"
#include "ui/prefabs/framework_prefabs.h"
#include "ui/prefabs/ui_effect_prefabs.h"
#include "ui/tween_curves/tween_curves.h"
#include "ui/ui_config.h"
#include "widgets/controls/time_scale_manager.h"

namespace {

// Cut-scene sound steps play through the audio manager once it is up.
class AudioPlayerAdapter final : public IAudioPlayer {
 public:
  void PlayOneShortSound(const std::string& name) override {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(name);
  }
};

// The client's services that every later step relies on, installed once.
void InstallServices() {
  static AudioPlayerAdapter audioPlayer;
  // The tip layer, the banner managers and the HUD behind the framework's hooks.
  FrameworkServices::Install();
  HudPrefabs::InstallHooks();
  // Sprites without an atlas of their own draw the shipped stand-in art.
  stand_in_atlas::Install();
  // The screens built so far, by their resource paths.
  FrameworkPrefabs::Register();
  UiEffectPrefabs::Register();
  SceneEffectPrefabs::Register();
  HudPrefabs::Register();
  CardPrefabs::Register();
  OwnAccountPrefabs::Register();
  LoginScreenPrefabs::Register();
  story_prefabs::Register();
  campaign_prefabs::Register();
  guide_prefabs::Register();
  GuidePlayerHooks::Install();
  CardServices::SetPlatform(std::make_shared<BridgeCardPlatform>());
  InventoryPrefabs::Register();
  InventoryServices::SetFeatures(std::make_shared<StartupInventoryFeatures>());
  town_prefabs::Register();
  SocialPrefabs::Register();
  HeroPrefabs::Register();
  store_wiring::Install();
  hero_wiring::Install();
  activity_wiring::Install();
  EquipPrefabs::Register();
  TeamPrefabs::Register();
  // The details popup shows the team screens' bond bars on its bond page.
  HeroPrefabs::SetJoinsPage(HeroBondList::BuildPage);
  PlayerServices::SetEquipEvolution(std::make_shared<EquipEvolutionService>());
  TweenCurves::Install();
  UiNetBridge::Install();
  UiPlayerBridge::Install();
  net::NetServices::SetHooks(std::make_shared<StartupGameHooks>());
  InstallHttpTransport();
  IAudioPlayer::SetInstance(&audioPlayer);
  PlayerServices::SetNotifications(std::make_shared<LocalNotificationPlanner>());
  // The fight presentation: its screens, its services and the fight entry behind the fight hook.
  fight_wiring::Install();
  pvp_wiring::Install();
  guild_wiring::Install();
  // The SDK's login pages: the login root, login, registration, code and reset.
  sdk_wiring::Install();
  // The handlers, the bridge's adapters and hooks, the HUD's features.
  game_wiring::InstallAtWake();
  // The debug console, which opens for a role the server grants it.
  DebugUI::RegisterPrefab();
  DebugHooks::Get().relogin = [] {
    Main::ClearDataByLogout();
    Main::ChangeLoginPanel(net::EM_FROM_COMMON);
  };
}

constexpr const char* kUIRootPrefab = FrameworkPrefabs::kUIRoot;
constexpr const char* kLoginPanel = "panels/LoginPanel";
constexpr const char* kGuideManagerObject = "GuideManager";
constexpr const char* kGainPropManagerObject = "GainPropManager";

void LogStartError(const std::exception& e) {
  engine::Debug::Log("Start Error Source : Main");
  engine::Debug::Log(std::string("Start Error Message : ") + e.what());
  engine::Debug::Log("Start Error InnerException : ");
  engine::Debug::Log("Start Error StackTrace : ");
}

std::string Now() { return DateTime::FromUnixMs(TimeUtil::UnixTimeStamp()).ToString("yyyy-MM-dd HH:mm:ss"); }

Main::Hooks DefaultHooks() {
  Main::Hooks h;
  h.platformInit = [](Main&, std::function<void()> initGame) {
    PlatFormInterface::Instance()->Init([initGame = std::move(initGame)] {
      const PlatFormInterface* bridge = PlatFormInterface::Instance();
      const std::string& prefix = bridge->getFightDigestPrefix();
      game_wiring::GameConfigurationRead(prefix.empty() ? std::nullopt : std::optional<std::string>(prefix),
                                         bridge->getPhotoBaseUrl());
      if (initGame) initGame();
    });
    // The SDK's core (its saved accounts, its crash handlers and report, the device's
    // activation) is made now, while the bridge reads its settings: the frame that starts
    // the game and then the SDK only names the SDK's message object and initialises it.
    sdk_wiring::MakeCoreAhead();
  };
  h.useSdkBackHandler = [] { return PlatFormInterface::Instance()->getUseSdkBackHandler(); };
  h.sdkDeInit = [] { PlatFormInterface::Instance()->deInit(); };
  h.hideTips = [] { TipManager::Instance().HideTips(); };
  h.loadServiceConfig = [](std::function<void()> done) { EServiceConfigLoader::Load(std::move(done)); };
  h.initGuideConfig = [] {
    if (GuideManager* guide = GuideManager::Instance()) guide->InitGuideConfig();
  };
  h.fight = [](int msgID, const BundlePtr& bundle) { fight_wiring::HandleFightEvent(msgID, bundle); };
  return h;
}

}  // namespace

Main::Main(engine::Ref<engine::TextAsset> languageAsset) : language(std::move(languageAsset)) {}

// The bus drops a handler that has gone by itself.
Main::~Main() = default;

Main::Hooks& Main::hooks() {
  static Hooks h = DefaultHooks();
  return h;
}

void Main::ResetHooks() { hooks() = DefaultHooks(); }

void Main::InstallServices() { ::InstallServices(); }

void Main::Awake() {
  // The start-up object outlives every scene change.
  engine::Object::DontDestroyOnLoad(gameObject());
  // The SDK's, the native layer's and the defaults' folders, from the phone's.
  phone_roots::Apply();
  InstallServices();
  // The login and its answers are the first messages on the wire: their module's
  // descriptors are built off the frame while the SDK starts, and those of the heroes'
  // module, which the town needs too and a hero screen's first request would build in its frame.
  protocol::BuildDescriptorsAhead(
      {&module_core::PBMsgLoginInfoReq::default_instance(), &module_hero::PBMsgHeroUpgradeInfoReq::default_instance()});
  TimeScaleManager::Init();
  TimeUtil::init(TimeUtil::UnixTimeStamp());
  Singleton<LocalNotificationManager>::Instance().init();
  bool texts = false;
  try {
    texts = Singleton<LanguageUtil>::Instance().Init(language.get());
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
  if (!texts) {
    engine::Debug::LogError("the text table could not be loaded; the client does not start");
    engine::Object::DestroyImmediate(this);
    return;
  }
  gameObject()->AddComponent<PrefabPool>();
  gameObject()->AddComponent<HudLoader>();
  gameObject()->AddComponent<TownAhead>();
  // Made here, where its handlers' tables are all installed: the start's frame, which starts
  // the SDK and builds the first screen, made it in its update and registered every reply then.
  Singleton<NetManager>::Instance();
  // Read once the wake's own work is done: every thread allocates from one heap, and a
  // read beside the registrations above made each wait for the other's lock.
  stand_in_atlas::ReadAhead();
}

void Main::Start() {
  // The templates the game's first frame copies (the UI root, its masks and
  // console, the login screen) are built now, while the SDK's settings are
  // read, so that the frame that starts the SDK does not build them as well.
  for (const char* path : {kUIRootPrefab, FrameworkPrefabs::kGameMasks, DebugUI::kPrefab, kLoginPanel})
    engine::Resources::Load<engine::GameObject>(path);
  hooks().platformInit(*this, [self = engine::Ref<Main>(this)] {
    if (Main* main = self.get()) main->InitGame();
  });
}

void Main::InitGame() {
  if (gameInited_) return;
  gameInited_ = true;
  FTimer::addTimer(1.0f, [] {
    PlatFormInterface::Instance()->actionStatistic(EventStatistic::EVENT_STARTUNITY, 0,
                                                   EventStatistic::STARTUNITY_STEP_START, "Script_Main_Start");
  });
  try {
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kUIRootPrefab);
    if (!prefab) throw std::runtime_error(std::string("no prefab ") + kUIRootPrefab);
    engine::GameObject* root = engine::Instantiate(prefab);
    root->set_name("UIRoot");
    root->transform()->set_localPosition({-100, 100, 0});
    engine::Object::DontDestroyOnLoad(root);
    MainState::UIRoot = root;
    // The tutorial lives under the UI root, above the screens it points at.
    engine::GameObject::Create(kGuideManagerObject, root->transform())->AddComponent<GuideManager>();
    UIConfig* config = root->GetComponent<UIConfig>();
    engine::Transform* top = config && config->alertCanvas ? config->alertCanvas.get() : root->transform();
    if (engine::GameObject* masks = engine::Resources::Load<engine::GameObject>(FrameworkPrefabs::kGameMasks))
      engine::Instantiate(masks, top);
    // Gained items float over every screen.
    engine::GameObject::Create(kGainPropManagerObject, top)->AddComponent<GainPropManager>();
    if (engine::GameObject* console = engine::Resources::Load<engine::GameObject>(DebugUI::kPrefab))
      engine::Instantiate(console, top)->set_name("DebugConsole");
    AudioManager::Init(root->transform()->localPosition());
    Singleton<SwitchMnager>::Instance().IniData();
    MainState::g_hasPerfUser = !engine::PlayerPrefs::GetString("recentUser", "").empty();
    engine::Debug::Log(std::string("g_hasPerfUser:") + (MainState::g_hasPerfUser ? "True" : "False") + "user_name=[" +
                       engine::PlayerPrefs::GetString("user_name", "") + "]");
    engine::Screen::set_sleepTimeout(-1);
    init();
  } catch (const std::exception& e) {
    LogStartError(e);
  }
  hooks().loadServiceConfig([] { engine::Debug::Log("service Cfg init ok!"); });
  StartCoroutine(InitConfig());
}

void Main::init() {
  MsgManager& bus = Singleton<MsgManager>::Instance();
  bus.AddMsgHandler(MsgID::FIGHT_START, this);
  bus.AddMsgHandler(MsgID::FIGHT_END, this);
  registered_ = true;
  ChangeLoginPanel(net::EM_FROM_COMMON);
}

void Main::ChangeLoginPanel(net::EMLoginFrom fromWhere) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("FromWhere", static_cast<int32_t>(fromWhere));
  Singleton<PanelManager>::Instance().ChangePanel(kLoginPanel, bundle);
}

engine::Coroutine Main::InitConfig() {
  engine::Debug::Log("init config start!" + Now());
  Singleton<DBProtoManager>::Instance().Initialize(false);
  co_await engine::NextFrame();
  StartCoroutine(Singleton<DBProtoManager>::Instance().StartReadKeyFile());
  engine::Debug::Log("init_config_finished!" + Now());
  while (!MainState::g_isProtoInited) co_await engine::NextFrame();
  game_wiring::ConfigTablesRead();
  hooks().initGuideConfig();
}

void Main::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) onback();
  const float dt = engine::Time::deltaTime();
  Singleton<MsgManager>::Instance().Update(dt);
  Singleton<PanelManager>::Instance().Update(dt);
  Singleton<NetManager>::Instance().Update();
}

void Main::onback() {
  hooks().hideTips();
  if (hooks().useSdkBackHandler()) {
    hooks().sdkDeInit();
    return;
  }
  if (Singleton<BackKeyManager>::Instance().onBackKey()) return;
  engine::Debug::Log("no back handler !!!");
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Common_QuitConfig"), true);
  alert->labelOK = LanguageUtil::Get("Common_OK");
  alert->labelCancel = LanguageUtil::Get("Common_Cancel");
  alert->handleBackKey = false;
  alert->setOKHandler<int>(&Main::onQuitOK, 0);
  Singleton<PanelManager>::Instance().ShowAlert(alert);
}

void Main::onQuitOK(int param) {
  PanelManager& panels = Singleton<PanelManager>::Instance();
  engine::Debug::Log("quit application  " + std::to_string(param) + "    current panel : " +
                     panels.GetCurrentSceneName() + "    current popup : " + panels.GetCurrentPopupName());
  engine::Application::Quit();
}

void Main::OnApplicationPause(bool ispause) {
  if (ispause) {
    Singleton<MsgManager>::Instance().SendMsg(MsgID::ON_APPLICATION_PAUSE);
    engine::Debug::LogWarning("on application pause");
    Singleton<NetManager>::Instance().DisConnect(State_ClientClose);
    return;
  }
  Singleton<MsgManager>::Instance().SendMsg(MsgID::ON_APPLICATION_RESUME, nullptr, 0.01f);
  engine::Debug::LogWarning("on application resume");
  if (MainState::g_isLogin == EM_LOGINON) {
    Singleton<NetManager>::Instance().Connect();
    StartCoroutine(reVerifyTime());
  }
}

engine::Coroutine Main::reVerifyTime() {
  while (Singleton<NetManager>::Instance().SockState() != State_Connected) co_await engine::NextFrame();
  ++reVerifyRuns_;
  Singleton<NetManager>::Instance().GameRequest().VerifyTime();
}

void Main::OnApplicationQuit() {
  engine::Debug::LogWarning("on application quit");
  try {
    Singleton<NetManager>::Instance().DisConnect(State_ClientClose);
    Singleton<PlayerData>::clearInstance();
    if (registered_ && MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
    registered_ = false;
    Singleton<MsgManager>::clearInstance();
    Singleton<PanelManager>::clearInstance();
    Singleton<DBProtoManager>::Instance().Clear();
    WQTime::Clear();
    game_wiring::Clear();
    store_wiring::Clear();
    activity_wiring::Clear();
    MainState::g_isLogin = EM_LOGOUT;
  } catch (const std::exception& e) {
    LogStartError(e);
  }
}

void Main::ClearDataByLogout() {
  MainState::g_isLogin = EM_LOGOUT;
  WQTime::Clear();
  if (MainState::g_isProtoInited) {
    Singleton<PlayerData>::Instance().ClearData();
    Singleton<PlayerData>::clearInstance();
  }
  BaseUIPanel::ResetShownPower();  // the next login's first power only records
}

void Main::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::FIGHT_START || msgID == MsgID::FIGHT_END) hooks().fight(msgID, bundle);
}
