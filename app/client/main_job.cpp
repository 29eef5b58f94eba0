#include "main_job.h"

#include "frame_room.h"
#include "harness_look.h"
#include "label_room.h"
#include "look_findings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <tuple>
#include <utility>

#include "battle/rules/fight_manager.h"
#include "battle/rules/skill_mgr.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/f_animation.h"
#include "config/config_catalogue.h"
#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "core/language_read_ahead.h"
#include "core/main_state.h"
#include "core/media/unfound_pictures.h"
#include "core/msg_id.h"
#include "startup/main.h"
#include "startup/startup_scene.h"
#include "device/app_lifecycle.h"
#include "device/device_storage.h"
#include "device/native/native_stand_in.h"
#include "device/pay_kits.h"
#include "device/photo_services.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/coroutine.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/spare_signal_stack.h"
#include "engine/text_asset.h"
#include "engine/world.h"
#include "engine/time.h"
#include "login/bridge/bridge_net_services.h"
#include "login/bridge/platform_interface.h"
#include "native/launch/app_controller.h"
#include "native/photo/head_image.h"
#include "native/report/event_report.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "native/update/version_records.h"
#include "native/voice/speex_util.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/pay/payment_api.h"
#include "platform_sdk/usercenter/game_views.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "client_text.h"
#include "local_peers.h"
#include "server_process.h"
#include "phone_zone.h"
#include "native_host.h"
#include "run_loop.h"
#include "screen_snapshots.h"
#include "art_names.h"
#include "covered_widgets.h"
#include "taps_under_popups.h"
#include "tools/gameserver/fight_digest.h"
#include "tools/gameserver/game_server.h"
#include "tools/httpserver/http_server.h"
#include "tools/snapshot/snapshot_recorder.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "uikit/ui_root.h"
#include "widgets/atlas/icon_atlas.h"

namespace client {
namespace {

void LogGameConfiguration();

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

ServerScriptRead ReadServerScript(const std::filesystem::path& file) {
  ServerScriptRead read;
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  gameserver::Script script = gameserver::DefaultScript();
  if (text && gameserver::ParseScript(*text, &script, &read.error)) read.script = std::move(script);
  return read;
}

std::shared_future<ServerScriptRead> ReadServerScriptAhead(std::filesystem::path file) {
  return std::async(std::launch::async, [file = std::move(file)] {
    engine::EnsureSpareSignalStack();
    return ReadServerScript(file);
  }).share();
}

// The harness looks at the screens this often, and on a screen's arrival.
constexpr int kMissingSpriteLookFrames = 30;

MainJob::MainJob(MainJobSettings settings, std::shared_ptr<MainJobOutcome> outcome)
    : settings_(std::move(settings)),
      outcome_(outcome ? std::move(outcome) : std::make_shared<MainJobOutcome>()),
      // Pictures come through the loader's queue, one at a time: three looks give a screen's time to fill.
      pictureless_(3 * kMissingSpriteLookFrames) {}

MainJob::~MainJob() {
  if (fightLog_ && MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(fightLog_.get());
}

int MainJob::serverPort() const { return server_ ? server_->port() : 0; }

int MainJob::webPort() const { return web_ ? web_->port() : 0; }

// Before any start: the start-up object's first frame reads the game
// configuration, so the peers and the documents copy are ready by then.
void MainJob::Awake() {
  // The login screen's first scene change loads an empty level; the job and its peers stay.
  engine::Object::DontDestroyOnLoad(gameObject());
  ClearUnfoundPictures();
  Log("started (data " + engine::Application::dataPath() + ", documents " +
      engine::Application::persistentDataPath() + ")");
  AutoplayRoad road;
  std::string error;
  if (!LoadAutoplay(settings_.roadFile, &road, &error)) {
    Fail(error);
    return;
  }
  road_ = std::move(road);
  ReadDigestPrefix();
  WatchFights();
  if (settings_.webPeer) {
    UseWebPeer();
  } else if (!StartWebPeer() || !StartGameServer() || !ServeServerList() || !ServeUpdateDescription()) {
    return;
  }
  if (!WriteGameConfig() || !StartUserApiPeer() || !StartPaymentPeer()) return;
  // The road starts before the game: the update flow's alerts are its first steps.
  StartRoad();
  LaunchNative();
}

// The update description the web peer serves: the road's own
// (data/web/updates/<road>.xml), else the default one, with "{web}" put in.
bool MainJob::ServeUpdateDescription() {
  const std::filesystem::path folder = std::filesystem::path(engine::Application::dataPath()) / "web" / "updates";
  std::filesystem::path file = folder / (road_->name + ".xml");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) file = folder / "default.xml";
  std::optional<std::string> xml = engine::ReadWholeFile(file);
  if (!xml) {
    Fail("no update description at " + file.string());
    return false;
  }
  const std::string base = web_->Url("");
  for (size_t at = xml->find("{web}"); at != std::string::npos; at = xml->find("{web}", at + base.size()))
    xml->replace(at, 5, base);
  httpserver::Answer answer = httpserver::Text(*xml);
  answer.contentType = "application/xml";
  web_->On("GET", kUpdateRoute, answer);
  Log("update description " + file.filename().string() + " at " + web_->Url(kUpdateRoute));
  // A road's own web answers beyond the folder's files (data/web/scripts/<road>.txt).
  const std::filesystem::path scriptFile =
      std::filesystem::path(engine::Application::dataPath()) / "web" / "scripts" / (road_->name + ".txt");
  if (std::filesystem::is_regular_file(scriptFile, ec)) {
    httpserver::Script script;
    std::string error;
    const std::optional<std::string> text = engine::ReadWholeFile(scriptFile);
    if (!text || !httpserver::ParseScript(*text, &script, &error)) {
      Fail("the web script " + scriptFile.string() + " does not read: " + error);
      return false;
    }
    for (const auto& [route, answers] : script.routes) {
      const size_t blank = route.find(' ');
      web_->On(route.substr(0, blank), route.substr(blank + 1), answers);
    }
    Log("web script " + scriptFile.filename().string() + ": " + std::to_string(script.routes.size()) + " route(s)");
  }
  return true;
}

// The phone launches the app: the native layer's start-up and update flow,
// which start the game when they let it.
void MainJob::LaunchNative() {
  const std::filesystem::path salt_file = std::filesystem::path(engine::Application::dataPath()) / "native" / "report.cfg";
  const std::optional<std::string> report = engine::ReadWholeFile(salt_file);
  const native::KeyValues values =
      report ? native::ParseKeyValues(*report, native::KeyValueBlanks::AllWhitespace) : native::KeyValues{};
  auto salt = values.find("salt");
  if (salt == values.end()) engine::Debug::LogWarning("client: no event report salt in " + salt_file.string());
  native::QVBI::defaultQVBI().SetSettings({WebUrl(""), salt == values.end() ? std::string() : salt->second});
  // Voice messages go to the web peer when the game names no voice service.
  native::SpeexUtil::defaultSpeexSDK().SetSettings({WebUrl("")});
  native::UnityAppController& app = native::UnityAppController::Shared();
  app.SetStartGame([start = settings_.startGame] {
    Log("the update flow lets the game start");
    if (start) start();
  });
  app.Launch();
}

// The fight digest's prefix is a setting of the game configuration: the
// client reads it with the rest of the configuration, and the in-process
// server's check takes it from the same file.
void MainJob::ReadDigestPrefix() {
  const std::filesystem::path file = std::filesystem::path(engine::Application::dataPath()) / "Raw" / kGameConfigName;
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  digestPrefix_ = text ? gameserver::DigestPrefixFromGameConfig(*text) : std::nullopt;
  if (!digestPrefix_)
    engine::Debug::LogWarning(std::string("client: the game configuration has no ") + gameserver::kDigestPrefixKey +
                              "; fight results go without a digest and the server checks none");
}

void MainJob::WatchFights() {
  fightLog_ = std::make_unique<FuncMsgHandler>(
      [](int msgID, const BundlePtr& bundle) {
        if (msgID == MsgID::FIGHT_START) {
          const int battle = bundle && bundle->contains("battle_id") ? bundle->getValue<int32_t>("battle_id") : 0;
          Log("fight started (battle " + std::to_string(battle) + ")");
          return;
        }
        if (msgID != MsgID::FIGHT_END) return;
        // A fight played on the client alone (the console's test fights) ends with no result.
        if (!bundle || !bundle->contains("win")) {
          Log("fight ended without a result");
          return;
        }
        std::string line = std::string("fight ") + (bundle->getValue<bool>("win") ? "won" : "lost");
        if (CFightManager::isInstance()) {
          module_fight::PBFightVerify verify;
          CFightManager::Instance().GetFightVerifyPB(verify);
          line += " after " + std::to_string(verify.index()) + " loops (digest " +
                  (verify.key().empty() ? std::string("none") : verify.key()) + ")";
        }
        Log(line);
      },
      "MainJobFights");
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_START, fightLog_.get());
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, fightLog_.get());
}

// The road's script for a peer of data/web/<peer>/: <road>.txt, else default.txt.
std::filesystem::path MainJob::RoadScriptIn(const std::string& peer) const {
  const std::filesystem::path folder = std::filesystem::path(engine::Application::dataPath()) / "web" / peer;
  const std::filesystem::path file = folder / (road_->name + ".txt");
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file : folder / "default.txt";
}

// The platform's user web API, in-process: the road's script
// (data/web/userapi/<road>.txt, else default.txt) and the demo account as the
// guest the first run's one-tap makes (its token is the demo token), so a
// fresh phone logs in as the demo player and a later run logs it in silently.
bool MainJob::StartUserApiPeer() {
  if (settings_.userApi) {
    UseUserApi(*settings_.userApi);
    Log("user API at " + *settings_.userApi + " (no user-API peer here)");
    return true;
  }
  const std::filesystem::path file = RoadScriptIn("userapi");
  std::error_code ec;
  userapi::PeerScript script;
  if (std::optional<std::string> text = engine::ReadWholeFile(file)) {
    std::string error;
    if (!userapi::ParsePeerScript(*text, &script, &error)) {
      Fail("the user API script " + file.string() + ": " + error);
      return false;
    }
  }
  script.guests.push_front({settings_.account.uid, "demo-pass-" + settings_.account.uid, settings_.account.token});
  userapi::UserApiPeer::Options options;
  options.lifetimeSeconds = settings_.serverLifetime;
  const std::filesystem::path state = std::filesystem::path(engine::Application::persistentDataPath()) / "peers";
  std::filesystem::create_directories(state, ec);
  options.stateFile = (state / "userapi-accounts.txt").string();
  userApi_ = std::make_unique<userapi::UserApiPeer>(options, std::move(script));
  std::string error;
  if (!userApi_->Start(&error)) {
    userApi_.reset();
    Fail("the user API peer did not start: " + error);
    return false;
  }
  UseUserApi(userApi_->BaseUrl());
  Log("user API peer at " + userApi_->BaseUrl());
  return true;
}

// The SDK's user API, its extern API and its reports all go to one service;
// the user centre's game pictures and forum are on its host.
void MainJob::UseUserApi(const std::string& base) {
  platform_sdk::SdkSettings& sdk = platform_sdk::Settings();
  sdk.userApiOnline = sdk.userApiTest = sdk.externApiOnline = sdk.externApiTest = base;
  sdk.reportBase = sdk.clientLogTest = base;
  const size_t scheme = base.find("://");
  const std::string host = base.substr(0, base.find('/', scheme == std::string::npos ? 0 : scheme + 3));
  platform_sdk::CenterSettings() = {host, host};
}

struct MainJob::PaidRelay {
  std::mutex mutex;
  gameserver::GameServer* server = nullptr;
  std::shared_ptr<ServerProcess> serverProcess;
};

// The payment web service, in-process: the road's script
// (data/web/payapi/<road>.txt, else default.txt; none: the service's usual answers).
bool MainJob::StartPaymentPeer() {
  if (settings_.payApi) {
    // Its orders reach the game as the game server's own pushes.
    UsePaymentService(*settings_.payApi);
    Log("payment service at " + *settings_.payApi + " (no payment peer here)");
    return true;
  }
  const std::filesystem::path file = RoadScriptIn("payapi");
  payapi::PayScript script;
  if (std::optional<std::string> text = engine::ReadWholeFile(file)) {
    std::string error;
    if (!payapi::ParsePayScript(*text, &script, &error)) {
      Fail("the payment script " + file.string() + ": " + error);
      return false;
    }
  }
  payapi::PaymentPeer::Options options;
  options.lifetimeSeconds = settings_.serverLifetime;
  pay_ = std::make_unique<payapi::PaymentPeer>(options, std::move(script));
  std::string error;
  if (!pay_->Start(&error)) {
    pay_.reset();
    Fail("the payment peer did not start: " + error);
    return false;
  }
  // An order paid on the service's own page reaches the game as its server's push. The peer's
  // thread tells it through the relay, which the quit empties before it takes the servers.
  paidRelay_ = std::make_shared<PaidRelay>();
  paidRelay_->server = server_.get();
  paidRelay_->serverProcess = settings_.serverProcess;
  pay_->OnPaid([relay = paidRelay_](const payapi::PaidOrder&) {
    std::lock_guard lock(relay->mutex);
    if (relay->server) relay->server->Paid();
    if (relay->serverProcess) relay->serverProcess->Paid();
  });
  UsePaymentService(pay_->BaseUrl());
  Log("payment peer at " + pay_->BaseUrl());
  return true;
}

// The SDK's payments go to one service, which the phone's UnionPay plugin has
// its server tell of a payment (Alipay's orders carry their own notify address).
void MainJob::UsePaymentService(const std::string& base) {
  platform_sdk::PaySettings().online = platform_sdk::PaySettings().test = base;
  platform_sdk::VXQuillmoorPaymentAPIClient::ResetShared();
  device::UnionPayPlugin::SetNotifyUrl(base + "notify/unionpay");
  Log("the UnionPay plugin notifies " + base + "notify/unionpay");
}

bool MainJob::StartWebPeer() {
  httpserver::HttpServer::Options options;
  options.lifetimeSeconds = settings_.serverLifetime;
  options.folder = std::filesystem::path(engine::Application::dataPath()) / "web";
  web_ = std::make_unique<httpserver::HttpServer>(options);
  std::string error;
  if (!web_->Start(&error)) {
    web_.reset();
    Fail("the web peer did not start: " + error);
    return false;
  }
  // The voice service takes the uploads the chat's voice messages make.
  web_->On("POST", "/acceptVoice/index.php", httpserver::Text("ok"));
  // The head image's signature service signs every cloud command.
  web_->On("GET", kPhotoSignRoute, httpserver::Json(R"({"sign":"demo-sign"})"));
  // The roles' photos are fetched where the image cloud serves what was uploaded.
  device::ImageCloud::SetUploadObserver([web = web_.get()](const std::string& fileId, const std::string& bytes) {
    httpserver::Answer photo = httpserver::Text(bytes);
    photo.contentType = "image/jpeg";
    web->On("GET", kPhotoRoute + fileId, photo);
  });
  Log("web peer listening on 127.0.0.1:" + std::to_string(web_->port()));
  return true;
}

void MainJob::UseWebPeer() {
  Log("web peer at " + *settings_.webPeer + "; its update description and server list name the rest");
}

std::string MainJob::WebUrl(const std::string& route) const {
  if (settings_.webPeer) return *settings_.webPeer + route;
  return web_ ? web_->Url(route) : std::string();
}

bool MainJob::StartGameServer() {
  if (settings_.server) {
    gameServerAddress_ = settings_.server->host + ":" + std::to_string(settings_.server->port);
    return true;
  }
  const std::string script_name =
      settings_.serverScript.empty() ? std::string("built-in") : settings_.serverScript.stem().string();
  if (settings_.serverProcess) {
    std::string error;
    const int port = settings_.serverProcess->Start(settings_.serverLifetime, digestPrefix_, &error);
    if (port <= 0) {
      Fail("the scripted game server did not start: " + error);
      return false;
    }
    gameServerAddress_ = "127.0.0.1:" + std::to_string(port);
    Log("scripted game server (" + script_name + ") listening on " + gameServerAddress_ + ", in a process of its own");
    return true;
  }
  gameserver::Script script = gameserver::DefaultScript();
  if (!settings_.serverScript.empty()) {
    ServerScriptRead read = settings_.serverScriptRead.valid() ? settings_.serverScriptRead.get()
                                                                : ReadServerScript(settings_.serverScript);
    if (!read.script) {
      Fail("the game server's script " + settings_.serverScript.string() + " does not read" +
           (read.error.empty() ? std::string() : ": " + read.error));
      return false;
    }
    script = std::move(*read.script);
  }
  gameserver::GameServer::Options options;
  options.port = 0;
  options.lifetimeSeconds = settings_.serverLifetime;
  options.digestPrefix = digestPrefix_;
  server_ = std::make_unique<gameserver::GameServer>(std::move(script), options);
  std::string error;
  if (!server_->Start(&error)) {
    Fail("the scripted game server did not start: " + error);
    return false;
  }
  gameServerAddress_ = "127.0.0.1:" + std::to_string(server_->port());
  Log("scripted game server (" + script_name + ") listening on " + gameServerAddress_);
  return true;
}

bool MainJob::ServeServerList() {
  const std::filesystem::path file = std::filesystem::path(engine::Application::dataPath()) / "web" / kServerListTemplate;
  const std::optional<std::string> templ = engine::ReadWholeFile(file);
  const std::optional<std::string> list = templ ? ServerListFor(*templ, gameServerAddress_) : std::nullopt;
  if (!list) {
    Fail("no server list template with a {gameserver} address at " + file.string());
    return false;
  }
  httpserver::Answer answer = httpserver::Text(*list);
  answer.contentType = "application/xml";
  web_->On("GET", kServerListRoute, answer);
  Log("server list at " + web_->Url(kServerListRoute) + " names " + gameServerAddress_);
  return true;
}

bool MainJob::WriteGameConfig() {
  std::string error;
  // Flushed on the worker: the game reads the copy through the engine's file
  // reads and path checks, which see these bytes until they are on the disk.
  engine::Ref<MainJob> self(this);
  auto failed = [self](const std::string& why) {
    if (MainJob* job = self.get()) job->Fail(why);
  };
  if (!WriteDocumentsGameConfigInBackground(engine::Application::dataPath(), engine::Application::persistentDataPath(),
                                            {{"ServerListURL", WebUrl(kServerListRoute)},
                                             {"PhotoBaseURL", WebUrl(kPhotoRoute)},
                                             {"EServiceInsertQuestionURL", WebUrl(kQuestionSubmitRoute)},
                                             {"EServiceQueryQuestionURL", WebUrl(kQuestionListRoute)},
                                             {"Update", WebUrl(kUpdateRoute)}},
                                            &error, failed)) {
    Fail(error);
    return false;
  }
  return WriteUploadConfig();
}

// The head image's upload settings as shipped, with the web peer as their
// signature service; the native layer reads this copy instead of the bundle's.
bool MainJob::WriteUploadConfig() {
  const std::filesystem::path shipped = std::filesystem::path(engine::Application::dataPath()) / "native" / "upload.cfg";
  const std::optional<std::string> text = engine::ReadWholeFile(shipped);
  if (!text) {
    // The photo flow then goes without them, as on a phone whose bundle lacks them.
    engine::Debug::LogWarning("client: no upload settings at " + shipped.string() + "; the head image is not signed");
    return true;
  }
  const std::filesystem::path copy = std::filesystem::path(engine::Application::persistentDataPath()) / "peers" / "upload.cfg";
  // Flushed on the worker, off the first frame: the native layer reads the copy
  // through ReadWholeFile, which gives these bytes until they are on the disk.
  engine::Ref<MainJob> self(this);
  auto written = [self, copy](bool done) {
    MainJob* job = self.get();
    if (!done && job) job->Fail("cannot write the upload settings " + copy.string());
  };
  engine::WriteFileAtomicallyInBackground(copy, WithValues(*text, {{"getSignUrl", WebUrl(kPhotoSignRoute)}}), 0644,
                                          written);
  native::UseUploadConfig(copy);
  return true;
}

void MainJob::StartRoad() {
  engine::GameObject* go = engine::GameObject::Create("Autoplay", transform());
  engine::Ref<MainJob> self(this);
  player_ = engine::Ref<AutoPlayer>(go->AddComponent<AutoPlayer>(*road_, [self](const AutoplayResult& result) {
    if (MainJob* job = self.get()) job->RoadEnded(result);
  }));
}

void MainJob::RoadEnded(const AutoplayResult& result) {
  if (AutoPlayer* player = player_.get()) outcome_->screens = player->reached();
  outcome_->album = device::PhotoPicker::album();
  if (step_ == Step::Failed || step_ == Step::Done || result.cutShort) return;
  if (!result.done) {
    Fail("the road " + road_->name + " stopped at line " + std::to_string(result.line) + ": " + result.error);
    return;
  }
  Finish();
}

namespace {

void LogGameConfiguration() {
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  Log("game configuration read (game id " + Quoted(bridge->get_gameId()) + ", client version " +
      bridge->getVersion() + ", notices " + bridge->getUpdateInforUrl() + ", server list " +
      bridge->getServerListUrl() + ")");
}

}  // namespace

namespace {
// The looks read the screen as the frame leaves it, as its picture shows it: a screen that
// settles late in a frame and asks for a picture early in the next is judged still.
engine::Coroutine LookAtEveryFrameEnd(MainJob* job, void (MainJob::*look)()) {
  for (;;) {
    co_await engine::WaitForEndOfFrame();
    (job->*look)();
  }
}
}  // namespace

void MainJob::Start() {
  if (settings_.looks) StartCoroutine(LookAtEveryFrameEnd(this, &MainJob::Look));
}

void MainJob::Update() {
  if (step_ != Step::Config || !native::UnityAppController::Shared().engineReady()) return;
  DBProtoManager& reader = DBProtoManager::Instance();
  if (reader.failed())
    Fail("the config could not be read: " + reader.failureMessage());
  else if (MainState::g_isProtoInited && CSkillMgr::isInstance())
    ConfigReady();
}

void MainJob::Look() {
  // Most frames only the screen's name is read: the memory is weighed where the screens are.
  const HarnessLook timed(HarnessLook::Memory::Unweighed);
  // Each settled screen (its content arrived) when its picture is taken: the frame after its
  // name comes (the frame it comes in builds or tears down a screen already), however short
  // its stay; and every second, the frame after any screen comes, for what changes on one.
  std::string transition;
  SnapshotScreenNameInto(screenNow_, &transition);
  const std::string& screen = screenNow_;
  const bool came = screen != lookedAt_;
  const bool settled = transition.empty();
  const bool picture = came && settled;
  if (settled) settledOn_ = screen;
  // A settled screen playing something in once again (the marks an answer brings): what that
  // carries is judged where its run starts, the still rest of it as it was.
  const bool replays = !settled && ArrivingOn(screen, settledOn_);
  if (picture || (came && replays) || (lookDue_ && !came) || engine::Time::frameCount() % kMissingSpriteLookFrames == 0) {
    lookDue_ = false;
    const HarnessLook weighed;
    LookForMissingSprites(screen);
    NoteMissingPictures(screen, outcome_->missingPictures);
    // Both looks read one walk of the screens, taken again only when they may have changed.
    walk_.Take(lookRoots_);
    // On a settled screen the pictures it asked for have come: what shows none now shows none.
    pictureless_.Look(screen, walk_, engine::Time::frameCount(), outcome_->withoutPicture, picture);
    if (picture) outcome_->settledScreens.insert(screen);
    // Only a settled screen, or what plays again on one: one coming in or going is drawn over
    // by the next (and on a settled one, what moves on its way is judged where it started, or once it rests).
    if (settled || replays) covered_.Note(screen, walk_, outcome_->coveredWidgets, !settled);
    // A popup come to rest takes every tap on the screen: none reaches what lies under it.
    if (picture) NoteTapsUnderPopup(screen, walk_, outcome_->tapsUnderPopups);
    // Its texts as the picture shows them, each within its room.
    if (picture) NoteLabelsOutOfRoom(screen, walk_, outcome_->labelsOutOfRoom);
    // Its widgets within its frame and the screen, each tap area big enough to find.
    if (picture) NoteOutOfPlace(screen, walk_, lookRoots_, outcome_->outOfPlace);
    // A text is read once its screen has settled: one coming in or going fades with it.
    if (settled) contrast_.Note(screen, walk_, outcome_->lowContrastLabels);
    // Within the weighing already made, when one is due this frame (weighing reads the memory twice).
    if (step_ == Step::Road) WatchModels();
  } else if (step_ == Step::Road) {
    WatchModels();
  }
  if (came) {
    lookedAt_ = screen;
    // A screen still coming in is looked at when it has come and every second till then: a
    // look the frame after its name comes would find what those find.
    lookDue_ = settled || replays;
  }
}

// A look adds what it finds to what earlier ones found, so one whose key reads
// as at the last look taken would add nothing.
void MainJob::LookForMissingSprites(const std::string& screen) {
  lookRoots_ = MissingSpriteRoots();
  SpritesLookKey(lookRoots_, lookKey_);
  if (spritesGate_.Due(lookKey_)) sprites_.Look(screen, lookRoots_, outcome_->missingSprites);
}

void MainJob::WatchModels() {
  // Scenes change slower than this; a look costs a walk of the scenes.
  constexpr int kEveryFrames = 20;
  if (engine::Time::frameCount() % kEveryFrames != 0) return;
  // The key is read into what the looks keep already: only a look that is due is weighed, as
  // weighing reads the process's memory twice (more than reading the key).
  std::vector<engine::GameObject*>& scenes = lookRoots_;
  scenes.clear();
  for (engine::GameObject* root : snapshot::SceneRootsWithCameras())
    if (!root->GetComponent<uikit::UIRoot>()) scenes.push_back(root);
  ModelsLookKey(scenes, lookKey_);
  if (!modelsGate_.Due(lookKey_)) return;
  const HarnessLook weighed;
  for (std::string& path : snapshot::ObjectsWithoutModel(scenes))
    if (outcome_->withoutModel.insert(path).second) Log("no model for the tappable " + path);
}

void MainJob::ConfigReady() {
  ConfigStore& store = DBProtoManager::Instance().store();
  // Tables read whole at start-up have left the index by now; their reads count them.
  int tables = 0;
  for (const ConfigTableInfo& table : AllConfigTables())
    if (store.HasTable(table.number()) || store.wholeReads(table.number()) > 0) ++tables;
  Log("config ready (" + std::to_string(tables) + " tables, " + std::to_string(store.linesRead()) + " rows, " +
      std::to_string(ProtoManager::Instance().protoCount()) + " wrappers; g_isProtoInited is up)");
  // Start-up made the fight manager, which read the fight templates, as the tables came in.
  if (CSkillMgr::isInstance()) {
    const CSkillMgr& fights = CSkillMgr::Instance();
    Log("fight templates ready (" + std::to_string(fights.SkillCount()) + " skills, " +
        std::to_string(fights.BuffCount()) + " buffs, " + std::to_string(fights.PassiveCount()) + " passives)");
  }
  step_ = Step::Road;
  if (!settings_.artNames.empty() || !settings_.artPictures.empty()) WriteArtNames();
}

void MainJob::WriteArtNames() {
  for (const auto& [file, list, what] : {std::tuple{settings_.artNames, &ListArtNames, "art names"},
                                         std::tuple{settings_.artPictures, &ListArtPictures, "art pictures"}}) {
    if (file.empty()) continue;
    if (!engine::WriteFileAtomically(file, list())) {
      Fail(std::string("cannot write the ") + what + " to " + file.string());
      return;
    }
    Log(std::string(what) + " written to " + file.string());
  }
  Finish();
}

void MainJob::Finish() {
  step_ = Step::Done;
  NoteMissingPictures(SnapshotScreenName(), outcome_->missingPictures);
  for (const auto& [picture, screen] : outcome_->missingPictures)
    Log("no file for the picture " + picture + " (first on " + screen + ")");
  for (const auto& [path, screen] : outcome_->withoutPicture)
    Log("no picture shown by " + path + " (first on " + screen + ")");
  for (const auto& [covered, screen] : outcome_->coveredWidgets) Log("drawn over: " + covered + " (first on " + screen + ")");
  for (const auto& [tapped, screen] : outcome_->tapsUnderPopups)
    Log("a tap reaches " + tapped + " (first on " + screen + ")");
  for (const auto& [label, screen] : outcome_->labelsOutOfRoom) Log("printed " + label + " (first on " + screen + ")");
  for (const auto& [widget, screen] : outcome_->outOfPlace) Log("out of place: " + widget + " (first on " + screen + ")");
  for (const auto& [label, screen] : outcome_->lowContrastLabels)
    Log("hard to read: " + label + " (first on " + screen + ")");
  outcome_->done = true;
  outcome_->step = ToString(step_);
  // The run quits once this frame is over (RunClient's limit): a quit is no frame of the game.
  Log(settings_.quitWhenDone ? "road done, quitting" : "road done");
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
  if (AutoPlayer* player = player_.get()) outcome_->screens = player->reached();
  outcome_->album = device::PhotoPicker::album();
  if (NetManager::isInstance()) {
    const bool connected = NetManager::Instance().SockState() == State_Connected;
    NetManager::Instance().Clear();
    if (connected) Log("disconnected");
  }
  // Reports still on their way reach the web peer before it stops.
  native::BackgroundWork::JoinAll();
  device::ImageCloud::SetUploadObserver(nullptr);
  if (paidRelay_) {
    // A paid order told now waits for this; one told later reaches no server.
    std::lock_guard lock(paidRelay_->mutex);
    paidRelay_->server = nullptr;
    paidRelay_->serverProcess.reset();
  }
  struct Peers {
    std::shared_ptr<ServerProcess> serverProcess;
    std::unique_ptr<gameserver::GameServer> server;
    std::unique_ptr<httpserver::HttpServer> web;
    std::unique_ptr<userapi::UserApiPeer> userApi;
    std::unique_ptr<payapi::PaymentPeer> pay;
  };
  auto peers =
      std::make_shared<Peers>(Peers{std::move(settings_.serverProcess), std::move(server_), std::move(web_), std::move(userApi_), std::move(pay_)});
  outcome_->stopPeers = [peers, outcome = outcome_.get()] {
    if (peers->serverProcess) {
      char line[96];
      std::snprintf(line, sizeof line, "the scripted game server's process: peak resident memory %.1f MB",
                    peers->serverProcess->Stop());
      Log(line);
    }
    if (peers->server) {
      peers->server->Stop();
      outcome->frames = peers->server->frames();
      outcome->digestVerdicts = peers->server->digestVerdicts();
    }
    if (peers->web) {
      peers->web->Stop();
      outcome->webRequests = peers->web->requests();
    }
    if (peers->userApi) {
      peers->userApi->Stop();
      outcome->userApiRequests = peers->userApi->requests();
    }
    if (peers->pay) {
      peers->pay->Stop();
      outcome->payRequests = peers->pay->requests();
    }
  };
  if (DBProtoManager::isInstance()) DBProtoManager::Instance().Clear();
  net::NetServices::Reset();
}

const char* ToString(MainJob::Step step) {
  switch (step) {
    case MainJob::Step::Config: return "config";
    case MainJob::Step::Road: return "road";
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

std::filesystem::path RoadFile(const Options& options) {
  if (!options.autoplay.empty()) return options.autoplay;
  return options.data / "autoplay" / (options.road + ".txt");
}

std::filesystem::path ServerScriptFor(const std::filesystem::path& data, const std::filesystem::path& roadFile) {
  const std::filesystem::path folder = data / "gameserver";
  std::error_code ec;
  const std::filesystem::path own = folder / (roadFile.stem().string() + ".txt");
  if (std::filesystem::is_regular_file(own, ec)) return own;
  const std::filesystem::path existing = folder / (std::string(kDefaultRoad) + ".txt");
  if (std::filesystem::is_regular_file(existing, ec)) return existing;
  return {};
}

void EnterBackground() {
  device::AppLifecycle::EnterBackground();
  Log("in the background, its saves on disk");
}

int RunClient(const Options& options, const std::function<float()>& next_dt, const std::function<bool()>& interrupted,
              MainJobSettings settings, std::shared_ptr<MainJobOutcome> outcome) {
  // With the peers in-process the phone's day is the run's own (a server elsewhere keeps its zone).
  std::optional<PhoneZoneAtNoon> zone;
  if (!options.server)
    zone.emplace(std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count());
  std::error_code ec;
  std::filesystem::create_directories(options.documents, ec);
  if (ec) {
    engine::Debug::LogError("cannot create the documents folder " + options.documents.string() + ": " + ec.message());
    return 1;
  }
  if (!std::filesystem::is_directory(options.data, ec))
    engine::Debug::LogWarning("the data folder " + options.data.string() + " does not exist");

  // The in-process server's script is read while the phone and the player start.
  if (settings.roadFile.empty()) settings.roadFile = RoadFile(options);
  if (settings.serverScript.empty()) settings.serverScript = ServerScriptFor(options.data, settings.roadFile);
  if (!options.server && !options.http && !settings.serverScript.empty() && !settings.serverScriptRead.valid() &&
      !settings.serverProcess)
    settings.serverScriptRead = ReadServerScriptAhead(settings.serverScript);

  engine::PlayerSettings player_settings;
  player_settings.data_path = options.data.string();
  player_settings.documents_path = options.documents.string();
  player_settings.cache_path = (options.documents / "cache").string();
  player_settings.target_frame_rate = options.fps;
  player_settings.random_seed.reset();  // a real run is not meant to repeat
  player_settings.wait_for_background_jobs = false;  // the frame goes on while the disk works
  engine::Player player(player_settings);
  // The phone's own records (keychain, scheduled notifications) beside the documents.
  device::DeviceStorage::SetFolder(options.documents / "device");
  device::AppLifecycle::Reset();
  device::AppLifecycle::AddObserver([](device::AppEvent e) { Log(std::string("app ") + device::ToString(e)); });
  if (!options.snapshot.empty() && !StartScreenSnapshots(options.snapshot)) return 1;

  ResetBridgeStatics();
  UseDemoPhone(settings.account);
  UseNativeLayer(options, settings.account);
  settings.server = options.server;
  settings.webPeer = options.http;
  settings.userApi = options.userApi;
  settings.payApi = options.payApi;
  if (settings.artNames.empty()) settings.artNames = options.artNames;
  if (settings.artPictures.empty()) settings.artPictures = options.artPictures;
  settings.quitWhenDone = !options.frames && !options.seconds;
  settings.looks = !options.noLooks;
  if (options.seconds) settings.serverLifetime = std::max(settings.serverLifetime, *options.seconds + 30);
  // The start-up object first, so that each frame it drives the bus, the
  // panels and the network before the job looks at them.
  engine::Ref<engine::TextAsset> texts = engine::Resources::Load<engine::TextAsset>(startup_scene::kTextTable);
  if (!texts) {
    engine::Debug::LogWarning("client: no text table at Resources/" + std::string(startup_scene::kTextTable) +
                              "; texts show as keys");
    texts = engine::TextAsset::Create(startup_scene::kTextTable, "");
  }
  // Its rows are read on the worker while the update flow runs; the start-up object takes them.
  ReadLanguageTableAhead(texts->bytes());
  Main::ResetHooks();
  Main::Hooks& hooks = Main::hooks();
  hooks.platformInit = [bridgeInit = hooks.platformInit](Main& main, std::function<void()> initGame) {
    bridgeInit(main, [initGame = std::move(initGame)] {
      LogGameConfiguration();
      initGame();
    });
  };
  if (!outcome) outcome = std::make_shared<MainJobOutcome>();
  settings.startGame = [texts] {
    if (!startup_scene::Open(texts)) {
      engine::Debug::LogError("client: the start-up scene did not open");
      engine::Application::Quit();
    }
  };
  CreateNativeRunLoop();
  RunLimits limits{options.frames, options.seconds, {}};
  if (settings.quitWhenDone) limits.done = [outcome] { return outcome->done; };
  const bool looked = settings.looks;
  CreateMainJob(std::move(settings), outcome);

  FrameTimes times([] {
    const ScreenState now = CurrentScreens();
    return now.popup.empty() ? now.scene : now.scene + " with " + now.popup + " open";
  });
  // A fight's scene is on from its making to the fight's end, in play while its waves' sections play.
  FightAllocations fights(
      [] {
        const Battle3DRoot* root = Battle3DRoot::Instance();
        return root != nullptr && !root->IsQuitFight;
      },
      [] { return FAnimation::PlayStretch(); });
  RunResult result = RunPlayer(player, limits, next_dt, interrupted, &times, &fights, &RunMemoryShares());
  if (outcome->stopPeers) std::exchange(outcome->stopPeers, nullptr)();
  // The quit frame left the scene's memory; it goes now, so that the figures below count without it.
  engine::World::Instance().FreeAllDead();
  StopNativeLayer();
  // The icon atlas holds engine objects: it goes while the player is still there.
  if (IconAtlas::isInstance()) IconAtlas::clearInstance();
  Log("stopped after " + std::to_string(result.frames) + " frames (" + ToString(result.end) + ")");
  {
    char looks[128];
    std::snprintf(looks, sizeof looks, "the harness's looks and searches: main thread CPU %.3f ms, not counted in the frames",
                  result.harnessCpuMs);
    Log(looks);
  }
  if (result.end != RunEnd::Quit) {
    char quit[96];
    std::snprintf(quit, sizeof quit, "the quit after the last frame: main thread CPU %.3f ms", result.quitCpuMs);
    Log(quit);
  }
  MemoryShares& shares = RunMemoryShares();
  // What is resident now is the peak's last reading.
  const MemoryShares::Reading now = ReadResident();
  shares.End(now);
  constexpr double kMb = 1024.0 * 1024.0;
  Log(Describe(times, shares.peakBytes() / kMb, now, {shares.gamePeakBytes() / kMb, shares.harnessHeldBytes() / kMb}));
  if (times.frames() > 0) Log(DescribeSlowest(times));
  // The pictures' own work is told with the looks'; what the drawing library holds of its own,
  // and the game's picture targets painted for them, are not: they stay in the game's figures.
  if (!options.snapshot.empty())
    Log("with pictures, the game's figures hold the drawing library's own memory and the picture targets "
        "painted for them: play without --snapshot for the game's alone");
  for (const std::string& fight : DescribeFights(fights)) Log(fight);
  if (!outcome->done && !outcome->failed)
    engine::Debug::LogWarning("client: stopped before the road was done (at the " + outcome->step + " step)");
  // Last, where the one who played the road reads it: what the looks found, and the exit says so too.
  if (!looked) {
    Log("no looks made (--no-looks)");
    return outcome->exitCode();
  }
  const LookFindings findings = FindingsOf(*outcome);
  for (const std::string& line : DescribeFindings(findings)) Log(line);
  if (outcome->failed || findings.lines.empty()) return outcome->exitCode();
  return kLooksFoundExit;
}

}  // namespace client
