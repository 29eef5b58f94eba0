#include "main_job.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "battle/client/battle_services.h"
#include "bridge_adapters.h"
#include "battle/rules/fight_manager.h"
#include "battle/rules/skill_mgr.h"
#include "config/config_catalogue.h"
#include "config/db_proto_manager.h"
#include "config/error_config.h"
#include "config/proto_manager.h"
#include "config/tables/game_values.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/main_state.h"
#include "core/module_core.pb.h"
#include "core/msg_manager.h"
#include "core/startup/main.h"
#include "core/time_util.h"
#include "device/app_lifecycle.h"
#include "device/device_storage.h"
#include "device/native/native_stand_in.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/text_asset.h"
#include "engine/time.h"
#include "login/bridge/bridge_net_services.h"
#include "login/bridge/platform_interface.h"
#include "player/activity/active_data.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "net/handlers/message_handlers.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "run_loop.h"
#include "screen_snapshots.h"
#include "tools/gameserver/game_server.h"
#include "tools/httpserver/http_server.h"

namespace client {
namespace {

constexpr const char* kTextTable = "language";

void LogGameConfiguration();

void Log(const std::string& line) { engine::Debug::Log("client: " + line); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The role arrived: the role-base handler ends the login and fills the player data.
bool RoleArrived() { return MainState::g_isLogin == EM_LOGINON; }

}  // namespace

MainJob::MainJob(MainJobSettings settings, std::shared_ptr<MainJobOutcome> outcome)
    : settings_(std::move(settings)),
      outcome_(outcome ? std::move(outcome) : std::make_shared<MainJobOutcome>()),
      ui_(std::make_shared<HeadlessUi>()) {}

MainJob::~MainJob() = default;

int MainJob::serverPort() const { return server_ ? server_->port() : 0; }

int MainJob::webPort() const { return web_ ? web_->port() : 0; }

// Before any start: the start-up object starts the bridge, which reads what
// the web peer and the phone are given here.
void MainJob::Awake() {
  Log("started (data " + engine::Application::dataPath() + ", documents " +
      engine::Application::persistentDataPath() + ")");
  StartWebPeer();
  net::NetServices::SetUi(ui_);
  InstallBridgeForNet();
}

void MainJob::StartWebPeer() {
  httpserver::HttpServer::Options options;
  options.lifetimeSeconds = settings_.serverLifetime;
  options.folder = std::filesystem::path(engine::Application::dataPath()) / "web";
  web_ = std::make_unique<httpserver::HttpServer>(options);
  std::string error;
  if (!web_->Start(&error)) {
    engine::Debug::LogWarning("client: the web peer did not start: " + error);
    web_.reset();
    return;
  }
  device::NativeStandIn::Shared().table().updateInfoUrl = web_->Url("/notice.xml");
  Log("web peer listening on 127.0.0.1:" + std::to_string(web_->port()));
}

namespace {

void LogGameConfiguration() {
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  Log("game configuration read (game id " + Quoted(bridge->get_gameId()) + ", client version " +
      bridge->getVersion() + ", notices " + bridge->getUpdateInforUrl() + ")");
}

}  // namespace

void MainJob::Update() {
  switch (step_) {
    case Step::Config: {
      DBProtoManager& reader = DBProtoManager::Instance();
      if (reader.failed())
        Fail("the config could not be read: " + reader.failureMessage());
      else if (MainState::g_isProtoInited)
        ConfigReady();
      return;
    }
    case Step::Platform: PlatformStep(); return;
    case Step::Session:
    case Step::Role:
    case Step::Clock: NetworkStep(); return;
    case Step::Done: return;  // bounded by frames or time: the start-up object keeps the network going
    case Step::Failed: return;
  }
}

void MainJob::ConfigReady() {
  if (!MainState::g_isProtoInited) {
    Fail("the config was read but the tables are not ready");
    return;
  }
  ConfigStore& store = DBProtoManager::Instance().store();
  // Tables read whole at start-up have left the index by now; their reads count them.
  int tables = 0;
  for (const ConfigTableInfo& table : AllConfigTables())
    if (store.HasTable(table.number()) || store.wholeReads(table.number()) > 0) ++tables;
  Log("config ready (" + std::to_string(tables) + " tables, " + std::to_string(store.linesRead()) + " rows, " +
      std::to_string(ProtoManager::Instance().protoCount()) + " wrappers; g_isProtoInited is up)");
  if (!CheckSampleRows()) return;
  // The fight manager reads the fight templates when it is first made.
  InstallBattleServices();
  CFightManager::Instance();
  const CSkillMgr& fights = CSkillMgr::Instance();
  Log("fight templates ready (" + std::to_string(fights.SkillCount()) + " skills, " +
      std::to_string(fights.BuffCount()) + " buffs, " + std::to_string(fights.PassiveCount()) + " passives)");
  // The login road reads the icon preload list and fills the icon atlas before the
  // network client may run; headless there is no atlas to fill.
  if (std::optional<std::vector<std::string>> icons = ReadIconPreloadList())
    Log(std::to_string(icons->size()) + " icons to preload (no atlas headless)");
  else
    engine::Debug::LogWarning("client: the config has no icon preload list");
  MainState::g_isIconInited = true;
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  Log("platform login");
  Advance(Step::Platform);
  bridge->logIn(nullptr);
}

void MainJob::PlatformStep() {
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  if (bridge->getUser().islogin()) {
    Log("platform login accepted (user " + bridge->getUser().uid + ")");
    // Standing for the server choice of the login screen.
    bridge->setServerId(settings_.account.serverId);
    if (!StartNetwork()) return;
    Advance(Step::Session);
    return;
  }
  if (bridge->getUser().isLogoutUser()) {
    Fail("the platform login was cancelled");
    return;
  }
  waited_ += engine::Time::unscaledDeltaTime();
  if (waited_ >= settings_.answerTimeout) Fail("the platform did not answer the login");
}

bool MainJob::CheckSampleRows() {
  ProtoManager& protos = ProtoManager::Instance();
  HeroConfig* heroes = protos.getProto<HeroConfig>();
  ItemConfig* items = protos.getProto<ItemConfig>();
  ErrorConfig* errors = protos.getProto<ErrorConfig>();
  if (!heroes || !items || !errors) {
    Fail("the config has no hero, item or error table wrapper");
    return false;
  }
  const HeroConfigData* hero = heroes->getHeroConfigData(settings_.sampleHero);
  if (!hero) {
    Fail("the config has no hero " + std::to_string(settings_.sampleHero));
    return false;
  }
  Log("hero " + std::to_string(hero->heroId) + " " + Quoted(hero->heroName) + " (max level " +
      std::to_string(hero->maxLevel) + ", hp " + std::to_string(hero->hp) + ", attack " + std::to_string(hero->atk) +
      ")");
  const ItemConfigData* item = items->getItemConfigData(settings_.sampleItem);
  if (!item) {
    Fail("the config has no item " + std::to_string(settings_.sampleItem));
    return false;
  }
  Log("item " + std::to_string(item->ItemId) + " " + Quoted(item->ItemName) + " (type " +
      std::to_string(item->ItemType) + ", colour " + std::to_string(item->ItemColor) + ")");
  const ErrorConfigData* error = errors->getErrorConfigData(settings_.sampleError);
  if (!error) {
    Fail("the config has no error text for code " + std::to_string(settings_.sampleError));
    return false;
  }
  Log("error " + std::to_string(error->errorCode) + " " +
      Quoted(error->title.empty() ? error->content : error->title + ": " + error->content));
  return true;
}

bool MainJob::StartNetwork() {
  std::string host;
  int port = 0;
  if (settings_.server) {
    host = settings_.server->host;
    port = settings_.server->port;
  } else {
    gameserver::GameServer::Options options;
    options.port = 0;
    options.lifetimeSeconds = settings_.serverLifetime;
    server_ = std::make_unique<gameserver::GameServer>(gameserver::DefaultScript(), options);
    std::string error;
    if (!server_->Start(&error)) {
      Fail("the scripted game server did not start: " + error);
      return false;
    }
    host = "127.0.0.1";
    port = server_->port();
    Log("scripted game server listening on " + host + ":" + std::to_string(port));
  }
  address_ = host + ":" + std::to_string(port);

  alertsSeen_ = ui_->alerts();
  statisticsBeforeLogin_ = device::NativeStandIn::Shared().statistics().size();

  NetManager& nm = NetManager::Instance();
  nm.chooseIP = host;
  nm.choosePort = port;
  // The feature handlers' rows, the role base among them, join the receive table.
  MessageHandlers::Install();
  bridge_adapters::Install();
  MainState::g_isLogin = EM_LOGOUT;
  // The player state of a login starts fresh (a job may follow another in one process).
  PlayerData::clearInstance();
  PackData::clearInstance();
  RedDotManager::clearInstance();
  ActiveData::clearInstance();
  networkStarted_ = true;
  const PlatformUser& user = PlatFormInterface::Instance()->getUser();
  Log("logging in to " + address_ + " as " + user.uid);
  nm.GameRequest().Login("", "", user.uid, user.token, 0, 0);
  return true;
}

void MainJob::NetworkStep() {
  NetManager& nm = NetManager::Instance();

  if (ui_->alerts() > alertsSeen_) {
    // Alert texts come from the language table, which nothing loads yet; the
    // statistics step says what went wrong all the same.
    std::string shown = ui_->lastAlert().empty() ? "an alert without text" : Quoted(ui_->lastAlert());
    const std::string statistic = LastStatistic(statisticsBeforeLogin_);
    if (!statistic.empty()) shown += ", " + statistic;
    Fail("the login failed: " + shown + " (connection state " + NetStateName(nm.SockState()) + ")");
    return;
  }
  if (step_ == Step::Session && nm.sessionId != 0) {
    // The id goes into every later frame's header; it is not printed.
    Log("session opened");
    Advance(Step::Role);
  }
  if (step_ == Step::Role && RoleArrived()) {
    const PlayerData& player = PlayerData::Instance();
    Log("logged in as " + player.roleName + " (level " + std::to_string(player.level) + ")");
    // The role base set the clock too; the job checks the time reply on its own.
    TimeUtil::Reset();
    nm.GameRequest().VerifyTime();
    Advance(Step::Clock);
    return;
  }
  if (step_ == Step::Clock && !nm.timeVerifyPending()) {
    if (!TimeUtil::isInited()) {
      Fail("the game server at " + address_ + " did not answer the time check");
      return;
    }
    const int64_t now = TimeUtil::getUTCTimeNow();
    Log("server clock " + TimeUtil::getUTCDateTime(now).ToString("yyyy-MM-dd HH:mm:ss.fff") + " UTC (" +
        std::to_string(now) + " ms)");
    Finish();
    return;
  }
  waited_ += engine::Time::unscaledDeltaTime();
  if (waited_ >= settings_.answerTimeout) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(settings_.answerTimeout));
    Fail("no answer from the game server at " + address_ + " within " + seconds + " s (waiting for " + Waiting() +
         ")");
  }
}

std::string MainJob::Waiting() const {
  switch (step_) {
    case Step::Platform: return "the platform login";
    case Step::Session: return "the session";
    case Step::Role: return "the role";
    case Step::Clock: return "the server clock";
    default: return ToString(step_);
  }
}

void MainJob::Advance(Step next) {
  step_ = next;
  waited_ = 0;
}

void MainJob::Finish() {
  Advance(Step::Done);
  outcome_->done = true;
  outcome_->step = ToString(step_);
  Log(settings_.quitWhenDone ? "login done, quitting" : "login done");
  if (settings_.quitWhenDone) engine::Application::Quit();
}

void MainJob::Fail(const std::string& message) {
  engine::Debug::LogError("client: " + message);
  outcome_->failed = true;
  outcome_->error = message;
  outcome_->step = ToString(step_);
  step_ = Step::Failed;
  engine::Application::Quit();
}

void MainJob::OnApplicationQuit() {
  if (!outcome_->done && !outcome_->failed) outcome_->step = ToString(step_);
  if (networkStarted_ && NetManager::isInstance()) {
    NetManager::Instance().Clear();
    Log("disconnected");
  }
  if (server_) server_->Stop();
  if (web_) web_->Stop();
  if (DBProtoManager::isInstance()) DBProtoManager::Instance().Clear();
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  net::NetServices::Reset();
}

const char* ToString(MainJob::Step step) {
  switch (step) {
    case MainJob::Step::Config: return "config";
    case MainJob::Step::Platform: return "platform";
    case MainJob::Step::Session: return "session";
    case MainJob::Step::Role: return "role";
    case MainJob::Step::Clock: return "clock";
    case MainJob::Step::Done: return "done";
    case MainJob::Step::Failed: return "failed";
  }
  return "?";
}

MainJob* CreateMainJob(MainJobSettings settings, std::shared_ptr<MainJobOutcome> outcome) {
  engine::GameObject* go = engine::GameObject::Create("MainJob");
  // The login screen empties the 3D scene when it opens; the job goes on across it.
  engine::Object::DontDestroyOnLoad(go);
  return go->AddComponent<MainJob>(std::move(settings), std::move(outcome));
}

int RunClient(const Options& options, const std::function<float()>& next_dt, const std::function<bool()>& interrupted,
              MainJobSettings settings) {
  std::error_code ec;
  std::filesystem::create_directories(options.documents, ec);
  if (ec) {
    engine::Debug::LogError("cannot create the documents folder " + options.documents.string() + ": " + ec.message());
    return 1;
  }
  if (!std::filesystem::is_directory(options.data, ec))
    engine::Debug::LogWarning("the data folder " + options.data.string() + " does not exist");

  engine::PlayerSettings player_settings;
  player_settings.data_path = options.data.string();
  player_settings.documents_path = options.documents.string();
  player_settings.cache_path = (options.documents / "cache").string();
  player_settings.target_frame_rate = options.fps;
  player_settings.random_seed.reset();  // a real run is not meant to repeat
  engine::Player player(player_settings);
  // The phone's own records (keychain, scheduled notifications) beside the documents.
  device::DeviceStorage::SetFolder(options.documents / "device");
  device::AppLifecycle::Reset();
  device::AppLifecycle::AddObserver([](device::AppEvent e) { Log(std::string("app ") + device::ToString(e)); });
  if (!options.snapshot.empty() && !StartScreenSnapshots(options.snapshot)) return 1;

  ResetBridgeStatics();
  UseDemoPhone(settings.account);
  settings.server = options.server;
  settings.quitWhenDone = !options.frames && !options.seconds;
  if (options.seconds) settings.serverLifetime = std::max(settings.serverLifetime, *options.seconds + 30);
  // The start-up object first, so that each frame it drives the bus, the
  // panels and the network before the job looks at them.
  engine::Ref<engine::TextAsset> texts = engine::Resources::Load<engine::TextAsset>(kTextTable);
  if (!texts) {
    engine::Debug::LogWarning("client: no text table at Resources/" + std::string(kTextTable) + "; texts show as keys");
    texts = engine::TextAsset::Create(kTextTable, "");
  }
  Main::ResetHooks();
  Main::Hooks& hooks = Main::hooks();
  hooks.platformInit = [bridgeInit = hooks.platformInit](Main& main, std::function<void()> initGame) {
    bridgeInit(main, [initGame = std::move(initGame)] {
      LogGameConfiguration();
      initGame();
    });
  };
  engine::GameObject* startup = engine::GameObject::Create("Main");
  startup->AddComponent<Main>(texts);
  if (!startup->GetComponent<Main>()) {
    engine::Debug::LogError("client: the start-up object did not wake");
    return 1;
  }
  auto outcome = std::make_shared<MainJobOutcome>();
  CreateMainJob(std::move(settings), outcome);

  RunResult result = RunPlayer(player, {options.frames, options.seconds}, next_dt, interrupted);
  Log("stopped after " + std::to_string(result.frames) + " frames (" + ToString(result.end) + ")");
  if (!outcome->done && !outcome->failed)
    engine::Debug::LogWarning("client: stopped before the login was done (at the " + outcome->step + " step)");
  return outcome->exitCode();
}

}  // namespace client
