#include "guide/story/story_manager.h"
#include "main_job.h"
#include "gallery.h"
#include "thread_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "battle/module_battle.pb.h"
#include "battle/rules/fight_result.h"
#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/module_core.pb.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "world/scene_manager.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/www.h"
#include "engine/www_form.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "device/app_lifecycle.h"
#include "device/native/native_stand_in.h"
#include "device/user_defaults.h"
#include "native/share/images.h"
#include "native/update/file_util.h"
#include "login/bridge/platform_interface.h"
#include "login/bridge/wp8_user_protocol_popup.h"
#include "frame_times.h"
#include "local_peers.h"
#include "look_findings.h"
#include "screen_snapshots.h"
#include "startup/main.h"
#include "tools/gameserver/game_server.h"
#include "tools/httpserver/http_server.h"
#include "tools/payapi/payment_peer.h"
#include "tools/userapi/user_api_peer.h"
#include "ui/panel_base.h"
#include "uikit/golden_test_support.h"
#include "world/scene_manager.h"

namespace client {
namespace {

// The build's data folder with the staged config pack.
std::filesystem::path BuildData() {
  if (const char* binary = std::getenv("GAME_BINARY_DIR")) return std::filesystem::path(binary) / "data";
  return GAME_DATA_DIR;
}

// The line that tells the client is in the background comes once the pause's
// saves are on the disk: an outside check may end the process at that line, as
// a phone may once the event has returned. A save given just before, with the
// disk's worker still busy, is in its file when the line is logged.
TEST(ClientBackgroundTest, TheBackgroundLineComesOnceThePausesSavesAreOnTheDisk) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.json";
  device::AppLifecycle::Reset();
  engine::BackgroundJobs::Run([]() -> engine::BackgroundJobs::Result {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return {};
  });
  engine::WriteFileAtomicallyInBackground(file, "saved at the pause");
  int lines = 0;
  std::string onDisk;
  const int receiver = engine::Debug::AddReceiver([&](const engine::LogEntry& entry) {
    if (entry.message != "client: in the background, its saves on disk") return;
    ++lines;
    std::ifstream in(file);
    onDisk.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  EnterBackground();
  engine::Debug::RemoveReceiver(receiver);
  engine::BackgroundJobs::Finish();
  device::AppLifecycle::Reset();
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(onDisk, "saved at the pause");
}

void ResetClientState() {
  DBProtoManager::clearInstance();
  ProtoManager::clearInstance();
  NetManager::clearInstance();
  net::NetServices::Reset();
  WQTime::Clear();
  WQTime::Continue();
  MsgManager::clearInstance();
  // It keeps the comic table of the config read last.
  StoryManager::clearInstance();
  LanguageUtil::clearInstance();
  TimeUtil::Reset();
  MainState::g_isProtoInited = false;
  MainState::g_isIconInited = false;
  MainState::g_isLogin = EM_LOGOUT;
  MainState::last_username.clear();
  MainState::last_userId = 0;
  // A road that leaves the town's scene and comes back must find no scene of the road before it.
  SceneManager::ResetForTests();
  engine::Application::ClearQuitRequest();
  // A road that ended in the town leaves its scene's name behind.
  SceneManager::ResetForTests();
  // And a road's `snapshot MARK` names every later picture of the process.
  MarkSnapshot("");
}

class MainJobTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.025f;
  static constexpr int64_t kStartMs = 1'700'000'000'000;

  MainJobTest() {
    // A limit is the frames' time; the shipped roads wait on the wall's clock too.
    AutoPlayer::SetWallClock([] {
      static std::chrono::steady_clock::time_point now;
      return now += std::chrono::hours(1);
    });
    ResetClientState();
    engine::WallClock::SetFixedUtcMs(kStartMs);
    options_.data = BuildData();
    options_.documents = documents_.path() / "documents";
  }
  ~MainJobTest() override {
    AutoPlayer::SetWallClock(nullptr);
    ResetClientState();
    engine::WallClock::UseRealClock();
  }

  // Fixed frames on a clock the test moves, faster than the wall's: a short
  // real pause per frame lets the bytes cross the loopback.
  // `loginState` receives the game login state as the run ends (before the quit clears it).
  int Run(MainJobSettings settings = {}, std::shared_ptr<MainJobOutcome> outcome = nullptr, int* loginState = nullptr) {
    frames_ = 0;
    return RunClient(
        options_,
        [this, loginState] {
          if (++frames_ == 1 && firstFrame_) firstFrame_();
          const float frame = longFramesInGame_ > 0 && MainState::g_isLogin == EM_LOGINON ? longFramesInGame_ : frame_;
          engine::WallClock::AdvanceMs(static_cast<int64_t>(frame * 1000));
          std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs_));
          if (loginState) *loginState = MainState::g_isLogin;
          return frame;
        },
        [] { return false; }, std::move(settings), std::move(outcome));
  }

  // The "client: ..." lines in the order logged.
  std::vector<std::string> ClientLines() const {
    std::vector<std::string> lines;
    for (const auto& e : log_.entries())
      if (e.message.rfind("client: ", 0) == 0) lines.push_back(e.message);
    return lines;
  }
  // The first client line that starts with `prefix`, or "".
  std::string Line(std::string_view prefix) const {
    for (const std::string& line : ClientLines())
      if (line.rfind(prefix, 0) == 0) return line;
    return "";
  }
  size_t Position(std::string_view prefix) const {
    std::vector<std::string> lines = ClientLines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(prefix, 0) == 0) return i;
    return lines.size();
  }
  std::string ErrorLines() const {
    std::string out;
    for (const auto& e : log_.entries())
      if (e.type == engine::LogType::Error) out += e.message + "\n";
    return out;
  }

  engine::TempFolder documents_;
  // Real pause per frame: the login's time-outs run on frame time, so frames
  // must not outrun the loopback by too much on a loaded machine.
  int pauseMs_ = 2;
  // Each frame's length.
  float frame_ = kFrame;
  // Frames of this length once the game is logged in (0: frame_ throughout), so that
  // the start-up's work on its threads is not outrun by long frames.
  float longFramesInGame_ = 0;
  engine::QuietLog quiet_;
  engine::LogCapture log_;
  Options options_;
  int frames_ = 0;
  // Called as the run's first frame starts: what the engine's start resets (a download's fault) is set here.
  std::function<void()> firstFrame_;
};

// A road of one's own in the test's folder.
std::filesystem::path WriteRoad(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  const std::filesystem::path file = folder / (name + ".txt");
  std::ofstream(file) << text;
  return file;
}

// The tables are read on the background worker, in real time, while the test's
// frames run far ahead of the wall's clock: the waits for them are long in frames.
TEST_F(MainJobTest, ThePeersAndTheDocumentsCopyAreReadyBeforeTheGameReadsItsConfiguration) {
  options_.autoplay = WriteRoad(documents_.path(), "existing", "expect log client: config ready within 60\n");
  auto outcome = std::make_shared<MainJobOutcome>();
  ASSERT_EQ(Run({}, outcome), 0) << ErrorLines();
  const std::string read = Line("client: game configuration read (");
  EXPECT_NE(read.find("game id \"1\", client version 1.0.0, notices http://127.0.0.1:"), std::string::npos) << read;
  EXPECT_NE(read.find("/notice.xml, server list http://127.0.0.1:"), std::string::npos) << read;
  const std::optional<std::string> copy =
      engine::ReadWholeFile(options_.documents / "Data" / "Raw" / "gameconfig" / "gameConfig.txt");
  ASSERT_TRUE(copy.has_value());
  EXPECT_NE(copy->find("GameID=1\n"), std::string::npos);
  EXPECT_NE(copy->find("ServerListURL=http://127.0.0.1:"), std::string::npos);
  EXPECT_NE(copy->find("/photo/\n"), std::string::npos) << "the photo store is the web peer";
  // The head image's upload settings as shipped, signed by the web peer.
  const std::optional<std::string> upload = engine::ReadWholeFile(options_.documents / "peers" / "upload.cfg");
  ASSERT_TRUE(upload.has_value());
  EXPECT_NE(upload->find("SpaceName=palacehead\n"), std::string::npos) << *upload;
  EXPECT_NE(upload->find("getSignUrl=http://127.0.0.1:"), std::string::npos) << *upload;
  EXPECT_LT(Position("client: scripted game server (existing) listening on 127.0.0.1:"),
            Position("client: game configuration read ("));
  EXPECT_LT(Position("client: server list at http://127.0.0.1:"), Position("client: game configuration read ("));
  EXPECT_TRUE(outcome->done);
  EXPECT_FALSE(Line("client: road done, quitting").empty());
}

// The login block the shipped roads start with: the town road's.
std::string TownLogin() {
  const std::optional<std::string> town = engine::ReadWholeFile(BuildData() / "autoplay" / "town.txt");
  if (!town) return {};
  const size_t end = town->find('\n', town->find("# ---- End of the login block."));
  return end == std::string::npos ? std::string() : town->substr(0, end + 1);
}

// The console's two test fights, the second asked while the first's exit still masks the screen,
// in frames as long as a loaded phone's (or a run that pictures every step): within one frame a
// struck card's fall ends before the skill's next hit on it lands. Both fights play to their ends.
TEST_F(MainJobTest, TheTestFightsPlayToTheirEndsInLongFrames) {
  longFramesInGame_ = 1.0f;
  // The server's replies cross the loopback within the few frames a step waits.
  pauseMs_ = 20;
  const std::string login = TownLogin();
  ASSERT_FALSE(login.empty());
  options_.autoplay = WriteRoad(documents_.path(), "debug", login + R"(wait 2
tap UIRoot/AlertCanvas/DebugConsole within 5
wait object UIRoot/AlertCanvas/DebugConsole/Content/Input within 5
submit UIRoot/AlertCanvas/DebugConsole/Content/Input fight
wait popup panels/FightUIPopup within 15
wait closed panels/FightUIPopup within 20
submit UIRoot/AlertCanvas/DebugConsole/Content/Input samplereport
wait popup panels/FightUIPopup within 15
wait closed panels/FightUIPopup within 30
wait screen panels/MainMenuPanel within 10
)");
  ASSERT_EQ(Run(), 0) << ErrorLines();
  EXPECT_FALSE(Line("client: road debug done").empty()) << ErrorLines();
}

TEST_F(MainJobTest, TheConfigLineCountsTablesRowsAndWrappers) {
  options_.autoplay = WriteRoad(documents_.path(), "check", "expect log client: fight templates ready within 60\n");
  ASSERT_EQ(Run(), 0) << ErrorLines();
  int tables = 0, rows = 0, wrappers = 0;
  ASSERT_EQ(std::sscanf(Line("client: config ready (").c_str(), "client: config ready (%d tables, %d rows, %d wrappers",
                        &tables, &rows, &wrappers),
            3);
  EXPECT_GT(tables, 50);
  EXPECT_GT(rows, tables);
  EXPECT_GT(wrappers, 50);
}

// The run ends by telling what the looks found, its exit too: a login screen whose background
// ships no file is a finding (status 3), the shipped one none; without the looks none are made.
TEST_F(MainJobTest, TheRunsEndTellsWhatTheLooksFoundAndItsExitFailsOnAFinding) {
  struct Row {
    const char* name;
    bool pictureShipped;
    bool looks;
    int exit;
    std::vector<std::string> told;  // the run's last lines
  };
  const std::string missing = "client:   no file for the picture textures/backgrounds/login (first on ";
  const std::string blank = "client:   no picture shown by UIRoot/ContentCanvas/LoginPanel(Clone)/Background (first on ";
  const Row rows[] = {
      {"as shipped", true, true, 0, {"client: the looks found nothing"}},
      {"a picture missing", false, true, kLooksFoundExit, {"client: the looks found 2 things:", missing, blank}},
      {"a picture missing, no looks", false, false, 0, {"client: no looks made (--no-looks)"}},
  };
  const std::filesystem::path shipped = options_.data;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetClientState();
    log_.Clear();
    engine::TempFolder data, documents;
    std::filesystem::copy(shipped, data.path(), std::filesystem::copy_options::recursive);
    int removed = 0;
    if (!row.pictureShipped)
      for (const auto& entry : std::filesystem::directory_iterator(data.path() / "Raw" / "textures" / "backgrounds"))
        if (entry.path().filename().string().rfind("login.", 0) == 0) removed += std::filesystem::remove(entry.path());
    EXPECT_EQ(removed > 0, !row.pictureShipped);
    options_.data = data.path();
    options_.documents = documents.path();
    options_.noLooks = !row.looks;
    // Limits a loaded machine meets: the rows judge what the end tells, not how soon it comes.
    options_.autoplay = WriteRoad(documents_.path(), "login", "wait screen panels/LoginPanel within 60\n"
                                                               "wait popup panels/LoginNoticePopup within 60\n");
    auto outcome = std::make_shared<MainJobOutcome>();
    EXPECT_EQ(Run({}, outcome), row.exit) << ErrorLines();
    EXPECT_TRUE(outcome->done);
    // The last lines, after the frame report: the count, then a line a finding.
    const std::vector<std::string> lines = ClientLines();
    ASSERT_GE(lines.size(), row.told.size());
    for (size_t i = 0; i < row.told.size(); ++i) {
      const std::string& line = lines[lines.size() - row.told.size() + i];
      EXPECT_EQ(line.substr(0, row.told[i].size()), row.told[i]);
    }
  }
}

TEST_F(MainJobTest, ABoundReachedBeforeTheRoadEndsIsNoFailure) {
  options_.frames = 1;
  ASSERT_EQ(Run(), 0) << ErrorLines();
  EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "client: stopped before the road was done (at the config step)"));
}

TEST_F(MainJobTest, FailuresEndTheRunWithStatusOneAndSayWhy) {
  // A step's limit runs out on the wall's clock too, as the shipped roads' do: the steps a row
  // passes on its way to its failure wait for the peers however busy the machine is.
  AutoPlayer::SetWallClock(nullptr);
  struct Row {
    const char* name;
    const char* road;          // the road file's text; null: no file
    const char* serverScript;  // null: the road's own
    bool noPack;
    const char* error;
  } rows[] = {
      {"no road file", nullptr, nullptr, false, "cannot read the road "},
      {"a road that does not read", "hop somewhere\n", nullptr, false, "line 1: unknown step \"hop\""},
      {"a server script that does not read", "wait 1\n", "on 1025\n  reply 1032 NoSuchField: 1\n", false,
       "does not read: line 2: "},
      {"no config pack", "wait 30\n", nullptr, true, "client: the config could not be read: "},
      {"a screen that never comes", "wait screen panels/Nowhere within 1\n", nullptr, false,
       "stopped at line 1: wait screen panels/Nowhere: the screen is panels/LoginPanel"},
      {"a widget that is not there", "tap UIRoot/ContentCanvas/NoSuchButton within 0.5\n", nullptr, false,
       "no widget UIRoot/ContentCanvas/NoSuchButton on screen within 0.5 s"},
      // The login's failures as the real screens show them, on the shipped road.
      {"nothing listens", "", "connect refuse\n", false, "stopped at line 29: an alert came up while waiting for "},
      {"a server that never answers", "", "silent\n", false, "stopped at line 29: an alert came up while waiting for "},
      {"the server is busy", "", "on 1025\n  reply 1039 err_code: -2\n", false,
       "expect log receive role base !!!!!: not logged within 10 s (last toast \""},
      {"the login is refused", "", "on 1025\n  reply 1039 err_code: -1811\n", false,
       "stopped at line 29: an alert came up while waiting for expect log receive role base"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetClientState();
    log_.Clear();
    Options saved = options_;
    engine::TempFolder folder;
    // A fresh phone each time: the SDK's login root comes up again.
    options_.documents = folder.path() / "phone";
    if (row.noPack) {
      // The peers' files and the bundle's resource list, but no tables.
      std::filesystem::copy(options_.data / "web", folder.path() / "web", std::filesystem::copy_options::recursive);
      std::filesystem::copy(options_.data / "fileList.txt", folder.path() / "fileList.txt");
      std::filesystem::create_directories(folder.path() / "Raw");
      std::filesystem::copy(options_.data / "Raw" / "gameconfig", folder.path() / "Raw" / "gameconfig");
      options_.data = folder.path();
    }
    // An empty road text: the shipped road.
    if (!row.road || *row.road) {
      options_.autoplay = row.road ? WriteRoad(folder.path(), "fixture", row.road) : folder.path() / "missing.txt";
    }
    MainJobSettings settings;
    if (row.serverScript) settings.serverScript = WriteRoad(folder.path(), "script", row.serverScript);
    // The longest row waits out one 10 s step, in real time: a job that did not end by itself
    // would run to this bound.
    options_.frames = 200000;
    EXPECT_EQ(Run(settings), 1);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, row.error)) << ErrorLines();
    EXPECT_FALSE(log_.Contains(engine::LogType::Warning, "client: stopped before the road was done"))
        << "the job ends by itself";
    EXPECT_FALSE(Line("client: stopped after ").empty());
    options_ = saved;
  }
}

// An order paid on the payment peer's own page reaches the game server from the peer's thread,
// while the job's quit takes its peers on the main thread: the quit waits for a relay under way
// and relays none after it (the thread sanitizer's build sees the two threads' order). The order
// is sold and paid through the engine's own downloads, and the run ends once it is paid.
TEST_F(MainJobTest, AnOrderPaidOnThePeersPageIsRelayedInOrderWithTheQuit) {
  options_.autoplay = WriteRoad(documents_.path(), "existing", "wait 600\n");
  auto outcome = std::make_shared<MainJobOutcome>();
  // The peer's address, from its line (other threads log too).
  const std::string at = "client: payment peer at ";
  std::mutex lineLock;
  std::string base;
  const int receiver = engine::Debug::AddReceiver([&](const engine::LogEntry& e) {
    if (e.message.rfind(at, 0) != 0) return;
    std::lock_guard lock(lineLock);
    base = e.message.substr(at.size());
  });
  std::shared_ptr<engine::WWW> sale, payment;
  bool paid = false;
  RunClient(
      options_,
      [&] {
        engine::WallClock::AdvanceMs(static_cast<int64_t>(kFrame * 1000));
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs_));
        std::string peer;
        {
          std::lock_guard lock(lineLock);
          peer = base;
        }
        if (!sale && !peer.empty() && engine::WWW::HasTransport("http")) {
          engine::WWWForm form;
          form.AddField("method", "moNineSDKCharging");
          form.AddField("key", "k");
          form.AddField("chargeMoney", "20");
          sale = engine::WWW::Post(peer + "moNineSDKCharging.do", form);
        } else if (sale && !payment && sale->isDone()) {
          // "1:ORDER", form-escaped.
          const std::string& body = sale->bytes();
          const size_t taken = body.find("1%3A");
          EXPECT_NE(taken, std::string::npos) << body;
          const std::string order =
              taken == std::string::npos ? "" : body.substr(taken + 4, body.find_first_not_of("0123456789", taken + 4) - taken - 4);
          payment = engine::WWW::Get(peer + "mo9/pay.do?order=" + order);
        } else if (payment && payment->isDone()) {
          EXPECT_EQ(payment->error(), "");
          paid = true;
        }
        return kFrame;
      },
      [&] { return paid; }, {}, outcome);
  engine::Debug::RemoveReceiver(receiver);
  ASSERT_TRUE(paid) << ErrorLines();
  bool payPage = false;
  for (const payapi::PayRequest& r : outcome->payRequests) payPage = payPage || r.path == "mo9/pay.do";
  EXPECT_TRUE(payPage);
}

// A fresh phone's login up to the server choice: the notice, the one-tap guest, its alerts.
constexpr const char* kFreshGuestLogin =
    "wait popup panels/LoginNoticePopup within 10\n"
    "tap UIRoot/PopupCanvas/LoginNoticePopup(Clone)/Offset/buttonOK within 5\n"
    "tap native:fastLoginBtn within 10\n"
    "alert 确定 within 5\n"
    "alert 不保存 within 10\n"
    "wait text UIRoot/ContentCanvas/LoginPanel(Clone)/btnSelectServer/textCurServer within 15\n";

// A web peer of one's own: no local peer starts, the notices and the server
// list come from it, and the server its list names is the one logged in to.
TEST_F(MainJobTest, AWebPeerOfOnesOwnNamesTheGameServer) {
  gameserver::Script script;
  std::ifstream in(options_.data / "gameserver" / "existing.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  ASSERT_TRUE(gameserver::ParseScript(text.str(), &script, &error)) << error;
  gameserver::GameServer::Options serverOptions;
  serverOptions.lifetimeSeconds = 60;
  gameserver::GameServer server(std::move(script), serverOptions);
  ASSERT_TRUE(server.Start(&error)) << error;
  httpserver::HttpServer::Options webOptions;
  webOptions.lifetimeSeconds = 60;
  webOptions.folder = options_.data / "web";
  httpserver::HttpServer web(webOptions);
  ASSERT_TRUE(web.Start(&error)) << error;
  const std::optional<std::string> templ = engine::ReadWholeFile(options_.data / "web" / kServerListTemplate);
  ASSERT_TRUE(templ);
  const std::optional<std::string> list = ServerListFor(*templ, "127.0.0.1:" + std::to_string(server.port()));
  ASSERT_TRUE(list);
  web.On("GET", "/peer" + std::string(kServerListRoute), httpserver::Text(*list));
  web.On("GET", "/peer" + std::string(kNoticeRoute), httpserver::Text(*engine::ReadWholeFile(options_.data / "web" / "notice.xml")));
  // Its update description names its notices; at the bundle's resource version no resource list is read.
  std::string update = *engine::ReadWholeFile(options_.data / "web" / "updates" / "default.xml");
  for (size_t at = update.find("{web}"); at != std::string::npos; at = update.find("{web}", at + 1))
    update.replace(at, 5, web.Url("/peer"));
  web.On("GET", "/peer" + std::string(kUpdateRoute), httpserver::Text(update));

  options_.http = web.Url("/peer");
  options_.autoplay = WriteRoad(documents_.path(), "existing",
                                std::string(kFreshGuestLogin) +
                                "tap UIRoot/ContentCanvas/LoginPanel(Clone)/btnLoginGame within 5\n"
                                "expect log receive role base !!!!! within 10\n");
  auto outcome = std::make_shared<MainJobOutcome>();
  ASSERT_EQ(Run({}, outcome), 0) << ErrorLines();
  EXPECT_FALSE(Line("client: web peer at " + web.Url("/peer")).empty());
  EXPECT_TRUE(Line("client: web peer listening").empty()) << "no local web peer";
  EXPECT_TRUE(Line("client: scripted game server").empty()) << "no local game server";
  std::vector<std::string> gets;
  for (const httpserver::Request& r : web.requests()) gets.push_back(r.method + " " + r.path);
  EXPECT_NE(std::find(gets.begin(), gets.end(), "GET /peer/serverlist.xml"), gets.end());
  EXPECT_NE(std::find(gets.begin(), gets.end(), "GET /peer/notice.xml"), gets.end());
  EXPECT_EQ(gets.front(), "GET /peer/update.xml");
  const std::vector<gameserver::ReceivedFrame> frames = server.frames();
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const auto& f) { return f.id == 1025; })) << "the login";
  const std::optional<std::string> copy =
      engine::ReadWholeFile(options_.documents / "Data" / "Raw" / "gameconfig" / "gameConfig.txt");
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->find("ServerListURL=" + web.Url("/peer/serverlist.xml")), std::string::npos);
  EXPECT_NE(copy->find("PhotoBaseURL=" + web.Url("/peer/photo/")), std::string::npos);
  server.Stop();
  web.Stop();
}

// A user API and a payment service of one's own: the SDK's guest login reaches
// that user API with its own account, a purchase's receipt that payment
// service, and neither in-process peer starts.
TEST_F(MainJobTest, AUserApiAndAPaymentServiceOfOnesOwnAreTheOnesCalled) {
  userapi::UserApiPeer::Options userOptions;
  userOptions.lifetimeSeconds = 60;
  userapi::UserApiPeer userApi(userOptions);
  userApi.AddGuest("staging-guest-7", "staging-pass-7", "staging-token-7");
  std::string error;
  ASSERT_TRUE(userApi.Start(&error)) << error;
  payapi::PaymentPeer::Options payOptions;
  payOptions.lifetimeSeconds = 60;
  payapi::PaymentPeer pay(payOptions);
  ASSERT_TRUE(pay.Start(&error)) << error;

  options_.userApi = userApi.BaseUrl();
  options_.payApi = pay.BaseUrl();
  // The town's recharge: the App Store's purchase, whose receipt goes to that payment service.
  const std::string login = TownLogin();
  ASSERT_FALSE(login.empty());
  options_.autoplay = WriteRoad(documents_.path(), "store",
                                login +
                                    "wait 2\n"
                                    "tap UIRoot/ContentCanvas/BaseUIPanel(Clone)/Top/Offset/ChargeButton within 5\n"
                                    "wait popup panels/ChargePopup within 10\n"
                                    "wait 1\n"
                                    "tap UIRoot/PopupCanvas/ChargePopup(Clone)/List/Rows/Pack1 within 5\n"
                                    "expect log Unity:onPayFinish within 10\n");
  auto outcome = std::make_shared<MainJobOutcome>();
  ASSERT_EQ(Run({}, outcome), 0) << ErrorLines();
  EXPECT_FALSE(Line("client: user API at " + userApi.BaseUrl() + " (no user-API peer here)").empty());
  EXPECT_FALSE(Line("client: payment service at " + pay.BaseUrl() + " (no payment peer here)").empty());
  EXPECT_FALSE(Line("client: the UnionPay plugin notifies " + pay.BaseUrl() + "notify/unionpay").empty());
  EXPECT_TRUE(Line("client: user API peer at").empty()) << "no local user-API peer";
  EXPECT_TRUE(Line("client: payment peer at").empty()) << "no local payment peer";
  EXPECT_TRUE(outcome->userApiRequests.empty()) << "nothing reached an in-process user-API peer";
  // The one-tap guest is the one this service proposed, registered with it.
  const std::vector<userapi::PeerRequest> proposed = userApi.requests("randomUser");
  const std::vector<userapi::PeerRequest> registered = userApi.requests("regRandomUser");
  ASSERT_EQ(proposed.size(), 1u);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].Field("passportName"), "staging-guest-7");
  EXPECT_EQ(userApi.accounts().count("staging-guest-7"), 1u);
  const std::vector<payapi::PayRequest> receipts = pay.requests("iosSDKCharging.do", "appStoreReceipt");
  ASSERT_EQ(receipts.size(), 1u) << "the purchase's receipt reached that payment service";
  EXPECT_TRUE(outcome->payRequests.empty()) << "nothing reached an in-process payment peer";
  userApi.Stop();
  pay.Stop();
}

// The example road of the roads' page (data/autoplay/README.md), its road files
// section: its first indented block after that heading, without the indent ("" when
// there is none).
std::string ReadmeExampleRoad() {
  std::ifstream in(golden::SourcePath("data/autoplay/README.md"));
  std::string line, road;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) {
      if (inSection) break;
      inSection = line == "## Road files: the scripted player";
    } else if (inSection && line.rfind("    ", 0) == 0) {
      road += line.substr(4) + "\n";
    } else if (!road.empty()) {
      break;
    }
  }
  return road;
}

// A reader's first road plays as the roads' page gives it, on a fresh phone (the one-tap guest)
// and again on the phone it left (the saved account, logged in by itself).
TEST_F(MainJobTest, TheReadmesExampleRoadPlaysOnAFreshPhoneAndAgain) {
  // Its limits run on the wall's clock too, as the client's own run does.
  AutoPlayer::SetWallClock(nullptr);
  const std::string road = ReadmeExampleRoad();
  ASSERT_FALSE(road.empty()) << "no example road in data/autoplay/README.md";
  AutoplayRoad parsed;
  std::string error;
  ASSERT_TRUE(ParseAutoplay(road, &parsed, &error)) << error;
  options_.autoplay = WriteRoad(documents_.path(), "example", road);
  for (const char* way : {"client: way 1: tap native:fastLoginBtn", "client: way 2: wait text native:alertMessage"}) {
    SCOPED_TRACE(way);
    ResetClientState();
    log_.Clear();
    ASSERT_EQ(Run(), 0) << ErrorLines();
    EXPECT_FALSE(Line("client: road example done").empty()) << ErrorLines();
    EXPECT_FALSE(Line(way).empty());
    EXPECT_FALSE(Line("client: popup panels/GateMapPopup").empty());
  }
}

// The shipped roads, played over loopback against the in-process peers, as the
// client plays them: what reached the phone, the web peer and the game server.
// Each is played twice on one documents folder: on a fresh phone, then on the
// phone that kept what the first run left (its saved account above all).
// One test a road, so that they run side by side.
// An error line a road logs on purpose: what it starts with and why it comes.
struct KnownError {
  const char* start;
  const char* reason;
};

struct ShippedRoad {
  const char* name;
  std::vector<std::string> sdkCalls;
  std::vector<uint16_t> frames;  // among what the server received, in this order
  std::vector<std::string> screens;
  const char* lastLine;
  int loginState;
  // The errors the road's run may log, each by the start of its line with the reason it is
  // logged (none: the server's data is all known to the shipped tables). Any other error fails.
  std::vector<KnownError> knownErrors;
  // The web peer's GETs after the notices and the server list.
  std::vector<std::string> laterGets = {};
  // The user API's account calls, and the platform account the game logs in with (none: the demo's).
  std::vector<std::string> accountCalls = {"/api/randomUser", "/api/regRandomUser", "/api/userLogin"};
  const char* user = nullptr;
  // The pay centre's requests to the payment peer ("<path> <method>", in any order), checked when listed.
  std::vector<std::string> payCalls = {};
  // The account calls of the later run, whose SDK logs the saved account in by itself.
  std::vector<std::string> laterAccountCalls = {"/api/userLogin"};
  // Why the road is not played again on the phone it left (empty: it is).
  const char* onceOnly = "";
  // The later run's login name and token when the first run left another account (none: as the first run's).
  const char* laterUser = nullptr;
  const char* laterToken = nullptr;
  // What the picture the first run saves to the photo album shows (none: it saves none).
  const char* albumPicture = nullptr;
  // The head image each run posts: the album's photo and its square cut, saved to the album,
  // the cut kept as the role's copy (none: it posts none).
  const char* headImage = nullptr;
};

const ShippedRoad kShippedRoads[] = {
    {"existing",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 5143, 5127, 5129, 5127, 5129},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/HeDengPanel", "panels/GateMapPopup",
      "panels/GateInfoPopup", "panels/FightUIPopup", "panels/BattleWinPopup", "panels/GateInfoPopup",
      "panels/GateMapPopup", "panels/GateInfoPopup", "panels/FightUIPopup", "panels/BattleWinPopup"},
     // The names shown by the HUD's switch; both popups left by touch, the lantern tapped again
     // through the pond's camera, and the second gate's fight of full sides won.
     "client: step 55: wait popup panels/GateMapPopup",
     EM_LOGINON, {}},
    {"new",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 1057, 1029, 5143},
     // The first battle's screen with its opening story words, the role made, then the world,
     // where the tutorial's first guide leads through the first lantern to the first gate.
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/FightUIPopup", "panels/WordEffectPopup",
      "panels/ChooseDefaultHeroPanel", "panels/HeDengPanel", "panels/GateMapPopup", "panels/GateInfoPopup"},
     "client: popup panels/GateInfoPopup",
     EM_LOGINON, {}},
    // Above the town's level: the town with its HUD, the bag and the player information opened from the HUD.
    {"town",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/PackPopup",
      "panels/PlayerInfoPopup"},
     "client: step 40: wait screen panels/MainMenuPanel",
     EM_LOGINON, {}},
    // The Inner Court's comic with its share picture, then the story review replaying it.
    {"story",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 5143},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/HeDengPanel", "panels/GateMapPopup",
      "panels/StoryComicPopup", "panels/ShareShowPopup", "panels/StoryReview/StoryReviewPopup",
      "panels/StoryComicPopup"},
     "client: popup panels/ShareShowPopup",
     EM_LOGINON, {}},
    // The town's mail and friends: a mail read and its attachments taken, energy given, a role
    // added by id and a friend fought on the server, replayed, with its result; then a question
    // sent to the support desk.
    {"social",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 7169, 7171, 7177, 3073, 3089, 3077, 3100},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/MailPopup",
      "panels/MailContentPopup", "panels/GainPropPopup", "panels/friends/FriendsPopup", "panels/friends/AddFriend",
      "panels/friends/FriendDetailPopup", "panels/FightUIPopup", "panels/friends/FriendFrightResultPopup",
      "panels/ChatPopup", "panels/EServicePopup", "panels/EServiceQuestonPopup"},
     "client: fight won",
     EM_LOGINON, {},
     // The question sent to the support desk, then the list of questions.
     {"GET /service/insert_question.json", "GET /service/list_questions.xml"}},
    // The palaces from the HUD: a harvest, a visit found by the search, a rob replayed from the
    // server's fight report with its result, the log, and back to the town.
    {"palace",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 15170, 15178, 15194, 15174, 15201, 15219, 2628, 15188, 15199},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/palace/PalacePlayerPopup",
      "panels/palace/PalaceServePopup", "panels/GainPropPopup", "panels/palace/PalaceAddHaremPopup",
      "panels/palace/PalaceTargetPopup", "panels/palace/PalaceNaughtyPopup", "panels/palace/PalaceBuyPopup",
      "panels/palace/PalaceConfirmPopup", "panels/FightUIPopup", "panels/palace/PalaceAttackRltPopup",
      "panels/palace/PalaceLogPopup"},
     "client: step 99: wait screen panels/MainMenuPanel",
     EM_LOGINON, {}},
    // The town's role levels a hero from the HUD's team entry, sees his details and evolution,
    // raises a xinji of his, then feeds the pet from the town's pet entry, changes to the
    // second pet and feeds her; then the partner
    // collection (a hero into an open position, a soul combination) and a keepsake raised.
    {"hero",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 2064, 2056, 2064, 2066, 15137, 2053, 15874, 15873, 15874, 2049, 2060, 2128},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/HeroTeamPopup",
      "panels/HeroUpPopup", "panels/AttrChangePopup", "panels/HeroDetailInfoPopup", "panels/HeroEvolutionPopup",
      "panels/XinjiPopup", "panels/BuZhenPopup", "panels/PetDetailPopup", "panels/PetChangePopup",
      "panels/partner/PartnerPopup",
      "panels/partner/PartnerChangePopup", "panels/DrawCardOnePanel", "panels/MainMenuPanel",
      "panels/partner/PartnerPopup", "panels/HeroTeamPopup", "panels/TokenPopup"},
     "client: step 191: wait screen panels/MainMenuPanel",
     EM_LOGINON, {}},
    // The store from the town: two draws whose reveals play out, a purchase, the lucky cat,
    // VIP, and a recharge paid on the phone and credited by the server's push.
    {"store",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame", "vuvevPayWithAmount"},
     {1025, 2561, 2565, 2580, 2561, 2565, 2561, 2563, 2576, 2577, 12033, 1048, 12033, 1043, 1077},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/ShopPopup",
      "panels/DrawCardOnePanel", "panels/ShopPopup", "panels/DrawCardTenPanel", "panels/ShopPopup",
      "panels/ShopBuyItemPopup", "panels/GainPropPopup", "panels/ShopBuyItemPopup", "panels/GainPropPopup",
      "panels/MainMenuPanel", "panels/LuckyCatPanel", "panels/ChargePopup", "panels/VipPopup", "panels/ChargePopup",
      "panels/GainPropPopup"},
     "client: step 106: wait 2",
     // The pack is bought on the phone's App Store; its receipt goes to the payment service first.
     EM_LOGINON, {}, {}, {"/api/randomUser", "/api/regRandomUser", "/api/userLogin"}, nullptr,
     {"iosSDKCharging.do appStoreReceipt"}},
    // The contests from the HUD: the hub, the arena (a challenge replayed from the server's report, a
    // held report replayed, the shop, the ranking list paged), then the kungfu trial's fight, a cure and a box,
    // then plunder: the wheel turned, a missing fragment's targets, a raid replayed, the card flip and a compound.
    {"pvp",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 10241, 10519, 10247, 10251, 2569, 1281, 13393, 13404, 13406, 13398, 13412, 11009, 11013, 11015, 11019,
      11017},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/PvpPanel",
      "panels/ArenaPanel", "panels/FightUIPopup", "panels/ArenaResultPopup", "panels/ArenaReportPopup",
      "panels/FightUIPopup", "panels/ArenaResultPopup", "panels/ArenaShopPopup", "panels/RankListPopup",
      "panels/ArenaRewardPopup", "panels/PvpPanel", "panels/MilitaryPanel", "panels/FightUIPopup", "panels/MilitaryResultPopup",
      "panels/GainPropPopup", "panels/PvpPanel", "panels/PlunderPopup", "panels/PlunderTargetSelectPopup",
      "panels/FightUIPopup", "panels/PlunderResultPopup", "panels/PlunderTurnCardPopup", "panels/GainPropPopup"},
     "client: step 155: wait 1",
     EM_LOGINON, {}},
    // From the town: a hero's equipment, a hat worn, strengthened (once, automatically, with one click) and refined,
    // a gem composed and inlaid, two heroes melted, and the town again.
    {"equip",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 2084, 2070, 2070, 2114, 2116, 15361, 15363, 2130, 2094},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/PackPopup",
      "panels/HeroTeamPopup", "panels/EquipChangePopup", "panels/EquipDetailPopup", "panels/EquipsUpPopup",
      "panels/JewelComposePopup", "panels/GainPropPopup", "panels/JewelInlayPopup", "panels/partner/PartnerPopup",
      "panels/SmithyPanel",
      "panels/GainPropPopup", "panels/MainMenuPanel"},
     "client: step 103: wait screen panels/MainMenuPanel",
     EM_LOGINON, {}},
    // From the town by the player's own way: a bag item's detail with its price, two chests opened at once with
    // their keys, the player's faces from her information and the rename's notice, and the furnace's choice of a
    // hero to melt with its preview; then the town again.
    {"bag",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 2080, 13313, 2130},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/PackPopup",
      "panels/PackDetailPopup", "panels/SelectAmountPopup", "panels/GainPropPopup", "panels/PlayerInfoPopup",
      "panels/FaceChangePopup", "panels/partner/PartnerPopup", "panels/SmithyPanel", "panels/ItemSelectPopup",
      "panels/MainMenuPanel"},
     "client: step 80: wait screen panels/MainMenuPanel",
     EM_LOGINON, {}},
    // A new resource version offered, downloaded and applied before the game starts, a page in the
    // notice web view, then the login.
    {"update",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/HeDengPanel"},
     "client: step 43: wait screen panels/HeDengPanel",
     EM_LOGINON, {},
     {"GET /notice.html"}},
    // The town's role with the debug permission: the console opens the bag, slides the HUD's top bar out and
    // back, passes a line it has no word for to the server, shows and hides the on-screen log and plays the two
    // test fights to their ends (each from its first strike on, then back in the town with its HUD), every hero
    // and skill they name known.
    {"debug",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 1033},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/PackPopup",
      "panels/FightUIPopup", "panels/FightUIPopup"},
     "client: step 66: wait screen panels/MainMenuPanel",
     EM_LOGINON, {}},
    // The town's gifts: the online gift claimed once its countdown has run out, then the activity
    // hall: a level gift claimed, the right step to the sign-in and today signed, an easter-egg code;
    // then the task list (a daily award and its activity-point box) and the seven-day event with its
    // rules; the recharge pages and the kitchen, the spending event's rules; the imperial exam from
    // the contests: a quiz answered to its end (every answer, then the finish), its result, both
    // rankings, and back to the town; the festivals:
    // the lucky wheel spun, the festive tree shaken, a lantern bought open and a set of words
    // exchanged, two rolls round the temple fair; the activity battles: the inner court's first battle
    // fought and its result sent.
    {"activity",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame", "vuvevPayWithAmount"},
     {1025, 11296, 11265, 11273, 11273, 11275, 4097, 11298, 12563, 4102, 4097, 4100, 4097,
      12047, 12036, 11304, 11306, 12043, 12033, 1077, 12047, 12045, 16131, 16133, 16135, 12041,
      14337, 14347, 14339, 14339, 14339, 14341, 14337, 14345, 14345, 14337,
      11409, 11411, 14593, 14595, 11390, 11388, 11386, 11392, 11394, 11396, 11396, 13059, 13061},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/OnLineGiftPanel",
      "panels/GainPropPopup", "panels/AwardPopup", "panels/GainPropPopup", "panels/GainPropPopup",
      "panels/GainPropPopup", "panels/TaskPopup", "panels/GainPropPopup", "panels/GainPropPopup",
      "panels/TaskActiveAwardPopup", "panels/SevenDayPopup", "panels/GainPropPopup",
      "panels/SevenDayNoticePopup",
      "panels/AwardPopup", "panels/GainPropPopup", "panels/ChargePopup", "panels/GainPropPopup",
      "panels/GainPropPopup", "panels/GainPropPopup", "panels/SevenDayNoticePopup", "panels/GainPropPopup",
      "panels/PvpPanel", "panels/ImperialExaminationPanel", "panels/ExamPopup", "panels/ExamResultPopup",
      "panels/ExamRankListPanel", "panels/ImperialExaminationPanel", "panels/MainMenuPanel",
      "panels/AwardPopup", "panels/GainPropPopup", "panels/GainPropPopup", "panels/GainPropPopup",
      "panels/GainPropPopup",
      "panels/ActiveBattlePanel", "panels/ActiveBattlePopup", "panels/GateInfoPopup",
      "panels/FightUIPopup", "panels/BattleWinPopup", "panels/AwardDescriptionPopup", "panels/MainMenuPanel"},
     "client: road activity done",
     EM_LOGINON, {}},
    // From the town: the guqin score (a paragraph practised, a piece unlocked and its poem read),
    // then the emperor trip, a page of the activity battles: a battle fought from its stage popup,
    // the map refreshed, and the last piece of the portrait placed, which offers the boss.
    {"trip",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 15665, 15667, 15670, 15249, 15251, 15253},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/QinpuPanel",
      "panels/QinpuContentPopup", "panels/MainMenuPanel", "panels/ActiveBattlePanel", "panels/ActiveBattlePopup",
      "panels/GateInfoPopup", "panels/FightUIPopup", "panels/BattleWinPopup", "panels/GateInfoPopup",
      "panels/MainMenuPanel"},
     "client: step 82: wait screen panels/MainMenuPanel",
     EM_LOGINON, {}},
    // A role without a guild searches, applies and founds one; as its leader she reads the overview and the
    // members, comes back through the town's guild entry, fights the guild boss on the server, reads the
    // damage rank, buys in the guild shop and leaves.
    {"guild",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 14083, 14113, 14085, 14081, 14087, 14087, 14117, 14123, 14119, 2569, 2571, 14095, 14097, 14089, 14091,
      14093, 14101},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/guild/GuildSeekPopup",
      "panels/guild/GuildPanel", "panels/MainMenuPanel", "panels/guild/GuildPanel", "panels/guild/GuildBossPopup", "panels/GateInfoPopup", "panels/FightUIPopup",
      "panels/BattleWinPopup", "panels/guild/GuildBossRankPopup", "panels/ArenaShopPopup", "panels/ShopBuyItemPopup",
      "panels/GainPropPopup", "panels/guild/GuildBuildPopup", "panels/guild/GuildStudyPopup", "panels/MainMenuPanel",
      "panels/guild/GuildSeekPopup"},
     "client: road guild done",
     EM_LOGINON, {}},
    // From the town's mini chat: a greeting with an emoji and the world's talk pushed after it, a speaker's
    // card, a red packet sent and opened, a voice message recorded and uploaded, and the mini chat again, its
    // newest line, shown in its window, whole right of its channel tag.
    {"chat",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 11521, 11524, 13574, 13569, 11521, 13572, 11521, 11521},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/ChatPopup",
      "panels/friends/FriendDetailPopup", "panels/RedPacketPopup", "panels/GainPropPopup"},
     "client: step 76: wait left-of UIRoot/ContentCanvas/ChatMiniRoot/ChatMini/DragRoot/Window/Lines/Root/Line(Clone)[-1]/"
     "Channel UIRoot/ContentCanvas/ChatMiniRoot/ChatMini/DragRoot/Window/Lines/Root/Line(Clone)[-1]/Content",
     EM_LOGINON, {}, {"POST /acceptVoice/index.php"}},
    // A fresh phone's own account by the SDK's pages: the login root, the account login, a phone number
    // registered with the SMS code, the game entered; then the user centre's logout through the SDK's own
    // question box, the password reset by SMS code, the terms, a fast registration logged in and the game
    // entered again with it, whose account the user centre shows.
    {"sdk",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame", "vuvevUserCenter", "vuvevLogin",
      "vuvevEnterGame", "vuvevUserCenter"},
     {1025, 1025},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/PlayerInfoPopup",
      "panels/PlayerSettingPopup", "panels/LoginPanel", "panels/MainMenuPanel", "panels/PlayerInfoPopup",
      "panels/PlayerSettingPopup"},
     "client: road sdk done",
     EM_LOGINON, {},
     // Back at the login screen: the update check again (the bundle at its resource version: no
     // resource list), then the server list.
     {"GET /update.xml", "GET /serverlist.xml", "GET /serverlist.xml"},
     // The fast registration proposes an account when it shows, and again when the terms close over it.
     {"/api/sendMsgForUserReg", "/api/userRegForPhone", "/api/userLogin", "/api/sendMsgForModifyUserPwd",
      "/api/phoneModifyUserPWD", "/api/randomUser", "/api/randomUser", "/api/userRegister", "/api/userLogin"},
     "13800138000", {},
     // The later run: the account the first run left (its fast registration) logged in by itself, then
     // the same pages; the peer proposes a name not yet taken.
     {"/api/userLogin", "/api/sendMsgForModifyUserPwd", "/api/phoneModifyUserPWD", "/api/randomUser",
      "/api/randomUser", "/api/userRegister", "/api/userLogin"},
     "", "guest100001", "token-guest100001"},
    // From the game's settings the SDK's user centre: its tabs, the recommended games and a detail page, the
    // forum, a password change, a phone bound with an SMS code, the saved accounts and the guest made formal;
    // opened again, the recommended games' service fails and the kept list shows.
    {"usercenter",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame", "vuvevUserCenter", "vuvevUserCenter"},
     {1025},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/PlayerInfoPopup",
      "panels/PlayerSettingPopup"},
     "client: road usercenter done",
     EM_LOGINON, {}, {},
     {"/api/randomUser", "/api/regRandomUser", "/api/userLogin", "/api/getGameInfo", "/api/directModifyUserPWD",
      "/api/isBindPhoneNum", "/api/bindUserSendMessage", "/api/bindPhoneForUser", "/api/isBindPassport",
      "/api/bindPassport", "/api/getGameInfo"},
     nullptr, {},
     // The later run: the formal account the first made of the guest logs in by itself with the guest's
     // token; its password is changed, a phone bound, and the bind check says it is formal already.
     {"/api/userLogin", "/api/getGameInfo", "/api/directModifyUserPWD", "/api/isBindPhoneNum",
      "/api/bindUserSendMessage", "/api/bindPhoneForUser", "/api/isBindPassport", "/api/getGameInfo"},
     "", "ladywen01", nullptr,
     // The one-tap guest's picture, saved on the fresh phone.
     "demo-player"},
    // A recharge through the SDK's own pay centre: the Alipay tab's order paid by the phone's wallet, the
    // charge pushed by the game server, then the recharge records; again: the card pages, a UnionPay payment
    // through the phone's plugin credited like the others, the MO9 page's amount rule, the records; last
    // a pack paid on the MO9 service's page, which the game hears of from its server's push (no 1077).
    {"pay",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame", "vuvevPayWithAmount",
      "vuvevPayWithAmount", "vuvevPayWithAmount"},
     {1025, 12033, 1077, 1077, 1077, 12033},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/ChargePopup",
      "panels/GainPropPopup", "panels/ChargePopup", "panels/GainPropPopup", "panels/GainPropPopup",
      "panels/ChargePopup", "panels/GainPropPopup"},
     "client: road pay done",
     EM_LOGINON, {}, {}, {"/api/randomUser", "/api/regRandomUser", "/api/userLogin"}, nullptr,
     // The records page asks for its first page when it is first laid out, and again when its tab shows.
     {"queryChargingResult.do query", "configSDKCharging.do gameRatio", "configSDKCharging.do gameRatio",
      // The Alipay order, and the wallet's notify of its payment.
      "alipaySDKCharging.do charging", "notify/alipay ", "queryChargingResult.do query",
      // The card pages and the records' next page.
      "configSDKCharging.do gameRatio", "configSDKCharging.do gameRatio", "configSDKCharging.do gameRatio",
      "mobileCardSDKCharging.do mobileCardCharging", "mobileCardSDKCharging.do qmCardCharging",
      // The UnionPay page's ratio, its trade and the plugin's notify of its payment; the MO9 page's
      // ratio (its refused amount sends nothing).
      "configSDKCharging.do gameRatio", "ylSDKCharging.do charging", "notify/unionpay ",
      "configSDKCharging.do gameRatio",
      "queryChargingResult.do query", "queryChargingResult.do query",
      // MO9 paid: the Alipay and MO9 tabs' ratios, the order, its page and the payment on it, the records.
      "configSDKCharging.do gameRatio", "configSDKCharging.do gameRatio", "iosSDKCharging.do moNineCharging",
      "mo9/pay.html ", "mo9/pay.do ", "queryChargingResult.do query"}},
    // The team screens from the town: a swap in the formation editor, then another role's team from a chat
    // speaker's card, swiped through and its pages seen; last the strip's open and locked places.
    {"team",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 2053, 11521, 11524, 1072, 2058, 2064, 2056, 2064, 2116, 15363, 2066, 2068, 15137},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/HeroTeamPopup",
      "panels/BuZhenPopup", "panels/ChatPopup", "panels/friends/FriendDetailPopup", "panels/UserTeamPopup",
      "panels/HeroTeamPopup", "panels/HeroSupportPopup", "panels/partner/PartnerChangePopup",
      "panels/HeroDetailInfoPopup", "panels/HeroTeamPopup", "panels/AttrChangePopup", "panels/HeroTeamPopup",
      "panels/EquipsUpPopup", "panels/JewelInlayPopup", "panels/HeroEvolutionPopup", "panels/HeroEvoFinishPopup",
      "panels/XinjiPopup", "panels/HeroTeamPopup", "panels/partner/PartnerPopup", "panels/HeroTeamPopup",
      "panels/partner/PartnerChangePopup"},
     "client: road team done",
     EM_LOGINON, {}},
    // The players' own photos open: from the player information the photo page, and a photo of the
    // phone's album posted as the head image, cut square after a pinch and a pan; the server keeps
    // its version (1081) and the player information shows it.
    {"photo",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 1081},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel", "panels/PlayerInfoPopup",
      "panels/ChangeFacePopup"},
     "client: step 46: wait screen panels/MainMenuPanel",
     EM_LOGINON, {},
     // The uploaded photo, from where the cloud serves it, once the server has its version: for the
     // HUD's portrait, the photo page's own card and the player information's portrait.
     {"GET /photo/fileId_1_10001", "GET /photo/fileId_1_10001", "GET /photo/fileId_1_10001"},
     {"/api/randomUser", "/api/regRandomUser", "/api/userLogin"}, nullptr, {},
     {"/api/userLogin"}, "", nullptr, nullptr, nullptr, "Data/HeadImg/fileId_1_10001.jpg"},
    // The pets in battle on the existing role, below the pet level: the grey preview's notice in the
    // first gate's fight; in the second's a pet a side, the own one tapped full to cast its skill.
    {"pets",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 5143, 5127, 5129, 5127, 5129},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/HeDengPanel", "panels/GateMapPopup",
      "panels/GateInfoPopup", "panels/FightUIPopup", "panels/BattleWinPopup", "panels/GateInfoPopup",
      "panels/GateMapPopup", "panels/GateInfoPopup", "panels/FightUIPopup", "panels/BattleWinPopup"},
     "client: step 68: wait popup panels/GateMapPopup",
     EM_LOGINON, {}},
    {"lose",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 5143, 5127, 5129, 5127, 5129, 2561, 5127, 5129},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/HeDengPanel", "panels/GateMapPopup",
      "panels/GateInfoPopup", "panels/FightUIPopup", "panels/BattleLosePopup", "panels/GateInfoPopup",
      "panels/FightUIPopup", "panels/BattleLosePopup", "panels/ShopPopup", "panels/GateInfoPopup",
      "panels/FightUIPopup", "panels/BattleWinPopup", "panels/LevelUpResultPopup", "panels/Effect_LevelUp_Popup"},
     "client: step 73: wait popup panels/GateMapPopup",
     EM_LOGINON, {}},
    // Four popups by the player's way: the login's server choice, a stage's sweep, a fight's
    // settings over the paused fight, and "get" on a missing experience book.
    {"ways",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"},
     {1025, 5143, 5139, 5127, 5129, 2064, 5151},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/ChooseServerPopup", "panels/MainMenuPanel",
      "panels/HeDengPanel", "panels/GateMapPopup", "panels/GateInfoPopup", "panels/BattleSweepResultPopup",
      "panels/FightUIPopup", "panels/BattleSettingsPopup", "panels/BattleWinPopup", "panels/MainMenuPanel",
      "panels/HeroTeamPopup", "panels/HeroUpPopup", "panels/ItemCollectPopup"},
     "client: step 88: wait closed panels/HeroTeamPopup",
     EM_LOGINON, {}},
    // A role reserved until the server opens: its screen, the alert of its Back, the login screen again.
    {"reserved",
     {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin"},
     {1025},
     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/VieRolePanel", "panels/LoginPanel",
      "panels/LoginNoticePopup"},
     "client: step 28: wait popup panels/LoginNoticePopup",
     EM_LOGOUT, {},
     // The login screen come back reads its notices, the server list and the update description again.
     {"GET /notice.xml", "GET /serverlist.xml", "GET /update.xml"}},
};

// The road by its name in the test's listing.
void PrintTo(const ShippedRoad& road, std::ostream* out) { *out << road.name; }

class ShippedRoadTest : public MainJobTest, public ::testing::WithParamInterface<ShippedRoad> {
 protected:
  // The frames run faster than the wall's clock; what the roads wait for from
  // outside (the server's replies, downloads) comes on the wall's.
  ShippedRoadTest() { AutoPlayer::SetWallClock(nullptr); }

  // One run of the road on `documents`; `later` when a run on that folder came before.
  void ExpectPlayed(const ShippedRoad& road, const std::filesystem::path& documents, bool later);
  std::shared_ptr<MainJobOutcome> lastOutcome_;  // the last run's
};

TEST_P(ShippedRoadTest, IsPlayedOnTheRealScreens) {
  const ShippedRoad& road = GetParam();
  engine::TempFolder documents;
  for (const bool later : {false, true}) {
    if (later && *road.onceOnly) {
      std::cout << "[ NOTE     ] not played again: " << road.onceOnly << "\n";
      break;
    }
    SCOPED_TRACE(later ? "the later run, on the phone the first one left" : "the first run, on a fresh phone");
    ExpectPlayed(road, documents.path(), later);
    if (HasFatalFailure()) return;
  }
}

void ShippedRoadTest::ExpectPlayed(const ShippedRoad& road, const std::filesystem::path& documents, bool later) {
  ResetClientState();
  log_.Clear();
  options_.documents = documents;
  options_.road = road.name;
  auto outcome = std::make_shared<MainJobOutcome>();
  lastOutcome_ = outcome;
  int loginState = -1;
  const int exitCode = Run({}, outcome, &loginState);
  ASSERT_FALSE(outcome->failed) << ErrorLines();
  const std::vector<std::string>& saved = outcome->album;
  if (road.albumPicture && !later) {
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NE(saved[0].find(road.albumPicture), std::string::npos) << saved[0];
  } else if (road.headImage) {
    // The photo picked and the square it was cut to, which is the copy the head image shows.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(engine::ReadWholeFile(documents / road.headImage), saved[1]);
    const std::optional<native::RgbImage> cut = native::DecodeJpeg(saved[1]);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, cut->height);
    EXPECT_GT(cut->width, 0);
  } else {
    EXPECT_TRUE(saved.empty());
  }
  EXPECT_TRUE(outcome->done);
  EXPECT_TRUE(log_.Contains(road.lastLine));
  EXPECT_FALSE(Line("client: road " + std::string(road.name) + " done").empty());
  EXPECT_EQ(loginState, road.loginState);
  // A name without its row (an effect, a sound, a text, a skill's target) shows or plays
  // nothing, and a shipped list that cannot be read (the bundle's resource list) decides
  // nothing, each with only a warning: the road fails on it as on an error.
  static const char* const kMissingRowWarnings[] = {"no UI effect ", "Can not find the audio", "key not found",
                                                    "can't find any hiter object", "showError [Read TextFile "};
  for (const auto& e : log_.entries()) {
    const bool missingRow = e.type == engine::LogType::Warning &&
                            std::any_of(std::begin(kMissingRowWarnings), std::end(kMissingRowWarnings),
                                        [&e](const char* start) { return e.message.rfind(start, 0) == 0; });
    // (the photo loader logs every photo it hands over at the error level, by its name: one handed
    // over as none, or without its name, is a fault)
    const bool photo = e.message.rfind("tex : ", 0) == 0 && e.message.rfind("tex :  ", 0) != 0 &&
                       e.message.rfind("tex : null ", 0) != 0;
    if ((e.type != engine::LogType::Error && !missingRow) || photo) continue;
    const bool known = std::any_of(road.knownErrors.begin(), road.knownErrors.end(),
                                   [&e](const KnownError& k) { return e.message.rfind(k.start, 0) == 0; });
    if (!known) ADD_FAILURE() << "an error the road does not list: " << e.message;
  }
  // A fight's play after its set-up allocates nothing (the frame report tells each fight played),
  // and a fight none of whose frames was examined proves nothing.
  int fights = 0;
  for (const std::string& line : ClientLines()) {
    int fight = -1, allocating = -1, frames = -1;
    if (std::sscanf(line.c_str(), "client: fight %d:", &fight) != 1) continue;
    ++fights;
    // (a program that counts no allocations says so, and tells no number)
    if (!AllocationsCounted()) continue;
    EXPECT_EQ(std::sscanf(line.c_str(), "client: fight %d: %d of %d frames", &fight, &allocating, &frames), 3) << line;
    EXPECT_EQ(allocating, 0) << line;
    EXPECT_GT(frames, 0) << line << ": no frame of its play was examined";
  }
  // Each page the road changed to is one a road's `open` refuses: over the screen as a popup it
  // is nothing a player meets.
  for (const std::string& line : ClientLines()) {
    constexpr std::string_view kScreen = "client: screen ";
    if (line.rfind(kScreen, 0) != 0) continue;
    const std::string page = line.substr(kScreen.size(), line.find(' ', kScreen.size()) - kScreen.size());
    EXPECT_NE(std::ranges::find(ScenePages(), page), ScenePages().end()) << page << " is changed to, but `open` takes it";
  }
  const bool fought = std::find(road.screens.begin(), road.screens.end(), "panels/FightUIPopup") != road.screens.end();
  if (fought) {
    EXPECT_GT(fights, 0) << "the frame report told no fight";
  }
  // A line for each fight started: one whose play the report never saw is left out unexamined.
  const std::vector<std::string> lines = ClientLines();
  const auto started = std::count_if(lines.begin(), lines.end(),
                                     [](const std::string& line) { return line.rfind("client: fight started (", 0) == 0; });
  EXPECT_EQ(fights, started) << "the frame report tells a line for each fight started";
  // Every tappable scene object the road showed has something drawing it: a
  // model, a card, a picture.
  for (const std::string& path : outcome->withoutModel) ADD_FAILURE() << "nothing draws the tappable " << path;

  // Every sprite the screens showed has a picture in its atlas (the stand-in art) but those listed.
  for (const auto& [sprite, screen] : outcome->missingSprites)
    if (!SpriteWithoutArtByDesign(sprite)) ADD_FAILURE() << "sprite " << sprite << " has no picture (first on " << screen << ")";
  // Every picture the screens asked for by path has a file (the stand-in pictures) but those listed.
  for (const auto& [picture, screen] : outcome->missingPictures)
    if (!PictureWithoutArtByDesign(picture))
      ADD_FAILURE() << "no file for the picture " << picture << " (first on " << screen << ")";
  // Every texture widget and renderer the screens showed draws a picture but those listed.
  for (const auto& [path, screen] : outcome->withoutPicture)
    if (!WidgetWithoutArtByDesign(path)) ADD_FAILURE() << path << " shows no picture (first on " << screen << ")";
  // Texts and icons a settled screen showed under an opaque picture of the same screen or popup
  // (what a tween or a spring moves is looked at once it rests): a player cannot see them, so a
  // road fails on each but those drawn over by design.
  for (const auto& [covered, screen] : outcome->coveredWidgets) {
    if (!DrawnOverByDesign(covered)) ADD_FAILURE() << "drawn over: " << covered << " (first on " << screen << ")";
  }
  // A settled popup (or the alert) takes every tap: none reaches the screen, the 3D scene or
  // the popups under it.
  for (const auto& [tapped, screen] : outcome->tapsUnderPopups)
    ADD_FAILURE() << "a tap reaches " << tapped << " (first on " << screen << ")";
  // Texts a settled screen printed in a colour too close to what lies under them.
  for (const auto& [label, screen] : outcome->lowContrastLabels)
    ADD_FAILURE() << "hard to read: " << label << " (first on " << screen << ")";

  // A settled screen's texts stay within their room: their box, their panel's clip (but what a
  // scroll view slides or a window brings in), the ground they lie on; but those printed past
  // it by design.
  for (const auto& [label, screen] : outcome->labelsOutOfRoom)
    if (!PrintedPastByDesign(label)) ADD_FAILURE() << "printed " << label << " (first on " << screen << ")";
  // Its widgets stay within its popup's frame and the screen, and each tap area is big enough
  // to find; but those placed so by design.
  for (const auto& [widget, screen] : outcome->outOfPlace)
    if (!PlacedSoByDesign(widget)) ADD_FAILURE() << "out of place: " << widget << " (first on " << screen << ")";
  // And the client's end tells the same: its exit, and its last line.
  EXPECT_EQ(exitCode, 0) << Line("client: the looks found");

  // The phone: the SDK's calls in order.
  device::NativeStandIn& phone = device::NativeStandIn::Shared();
  std::vector<std::string> sdk;
  for (const auto& c : phone.calls())
    if (c.function.rfind("vuvev", 0) == 0) sdk.push_back(c.function);
  EXPECT_EQ(sdk, road.sdkCalls);
  // The statistics of the road's steps, reported to the event service in order, each with its key.
  std::vector<std::string> steps;
  std::vector<std::string> gets;
  std::vector<std::string> signGets;
  for (const httpserver::Request& r : outcome->webRequests) {
    if (r.path == kPhotoSignRoute) {
      signGets.push_back(r.query.empty() ? "general" : r.Param("type") + " " + r.Param("fileid"));
      continue;
    }
    if (r.path != "/eventServlet") {
      gets.push_back(r.method + " " + r.path);
      continue;
    }
    steps.push_back(r.Param("eventId"));
    EXPECT_EQ(r.Param("deviceId"), DemoAccount().mac);
    EXPECT_EQ(r.Param("key"), native::Md5Hex(r.Param("eventId") + DemoAccount().mac + r.Param("gameId") + "qingyunpalace"));
  }
  // The image cloud is authorised once, with the general signature; the head image asks no
  // other (the cloud of a new process holds no photo to delete first).
  EXPECT_EQ(signGets, std::vector<std::string>{"general"});
  // Login screen start and opening, SDK login begun and finished, the enter tap: in this order.
  auto last = steps.begin();
  for (const char* id : {"3000003", "3000004", "3000007", "3000008", "3000013"}) {
    auto at = std::find(last, steps.end(), std::string(id));
    EXPECT_NE(at, steps.end()) << "statistic " << id << " missing or out of order";
    if (at != steps.end()) last = at;
  }

  // The web peer: before the game starts the update description and the server list (the
  // bundle holds resource version 1.0.0 and lists its files, so no remote list is read; the
  // update road: the offered version's list, again, and the patch's files, in any order; on
  // the later run only the list: the stored files are as it names them); then the notices and
  // the server list as the login screen's steps ask, and what the road asks later.
  const bool patched = std::string(road.name) == "update";
  std::vector<std::string> before = {"GET /update.xml", "GET /serverlist.xml"};
  if (patched)
    before = {"GET /update.xml", "GET /serverlist.xml", "GET /patches/1.0.1/Data/fileList.txt",
              "GET /patches/1.0.1/Data/fileList.txt", "GET /patches/1.0.1/Data/Raw/gameconfig/user_protocol.txt",
              "GET /patches/1.0.1/Data/Raw/notes/patch[32]notes.txt", "GET /patches/1.0.1/Data/Raw/notes/slow_notes.txt"};
  if (patched && later) before = {"GET /update.xml", "GET /serverlist.xml", "GET /patches/1.0.1/Data/fileList.txt"};
  ASSERT_GE(gets.size(), before.size());
  std::vector<std::string> first(gets.begin(), gets.begin() + static_cast<std::ptrdiff_t>(before.size()));
  std::sort(first.begin() + std::min<std::ptrdiff_t>(3, std::ssize(first)), first.end());
  std::sort(before.begin() + std::min<std::ptrdiff_t>(3, std::ssize(before)), before.end());
  EXPECT_EQ(first, before);
  std::vector<std::string> expectedGets{"GET /notice.xml", "GET /serverlist.xml"};
  expectedGets.insert(expectedGets.end(), road.laterGets.begin(), road.laterGets.end());
  // An update check the game starts loads off the main thread, beside the game's own requests.
  std::vector<std::string> afterNotices(gets.begin() + static_cast<std::ptrdiff_t>(before.size()), gets.end());
  std::vector<std::string> laterSorted = afterNotices;
  std::sort(laterSorted.begin() + std::min<std::ptrdiff_t>(2, std::ssize(laterSorted)), laterSorted.end());
  std::sort(expectedGets.begin() + std::min<std::ptrdiff_t>(2, std::ssize(expectedGets)), expectedGets.end());
  EXPECT_EQ(laterSorted, expectedGets) << "the notices and the server list first, then the rest in any order";

  // The platform SDK on a fresh phone: the one-tap guest made and logged in on the user-API peer;
  // on the later run the saved account logged in.
  std::vector<std::string> accountCalls;
  for (const userapi::PeerRequest& r : outcome->userApiRequests)
    if (r.path.rfind("/api/", 0) == 0 && r.path != "/api/postClientLog" && r.path != "/api/activationSdkIos")
      accountCalls.push_back(r.path);
  EXPECT_EQ(accountCalls, later ? road.laterAccountCalls : road.accountCalls);
  if (!road.payCalls.empty()) {
    std::vector<std::string> payCalls;
    for (const payapi::PayRequest& r : outcome->payRequests) payCalls.push_back(r.path + " " + r.Field("method"));
    // Requests in flight together may arrive in either order.
    std::vector<std::string> expected = road.payCalls;
    std::sort(payCalls.begin(), payCalls.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(payCalls, expected);
  }

  // The game server: the login first, then what the replies and the taps asked for, in order.
  std::vector<uint16_t> ids;
  for (const gameserver::ReceivedFrame& f : outcome->frames) ids.push_back(f.id);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids[0], road.frames[0]);
  auto from = ids.begin();
  for (uint16_t id : road.frames) {
    from = std::find(from, ids.end(), id);
    ASSERT_NE(from, ids.end()) << "frame " << id << " not sent, or out of order";
    ++from;
  }
  module_core::PBMsgLoginInfoReq login;
  ASSERT_TRUE(login.ParseFromString(outcome->frames[0].body));
  EXPECT_EQ(outcome->frames[0].session, 0u);
  EXPECT_EQ(login.username(), later && road.laterUser ? std::string(road.laterUser)
                              : road.user                ? std::string(road.user)
                                                         : DemoAccount().uid);
  EXPECT_EQ(login.token(), later && road.laterToken ? std::string(road.laterToken)
                           : road.user              ? "token-" + std::string(road.user)
                                                    : DemoAccount().token);
  EXPECT_EQ(login.passwd(), "");
  EXPECT_EQ(login.gameid(), 1u);
  EXPECT_EQ(login.serverid(), "1");  // the server list's recommended server
  EXPECT_EQ(login.ledraid(), 1u);
  EXPECT_EQ(login.os(), "IOS");
  EXPECT_EQ(login.mac(), DemoAccount().mac);
  // The update road's list names a refused path, so its version is not recorded.
  EXPECT_EQ(login.version(), DemoAccount().version);
  if (patched) {
    // The game starts on the patched files: they are where the game reads its resources.
    const std::optional<std::string> protocol =
        engine::ReadWholeFile(options_.documents / "Data" / "Raw" / "gameconfig" / "user_protocol.txt");
    ASSERT_TRUE(protocol);
    EXPECT_NE(protocol->find("1.0.1"), std::string::npos);
    EXPECT_EQ(engine::ReadWholeFile(options_.documents / "Data" / "Raw" / "notes" / "slow_notes.txt"),
              "slow notes of 1.0.1, sent a piece at a time");
    EXPECT_EQ(engine::ReadWholeFile(options_.documents / "Data" / "clientVersion.txt").value_or("").find("1.0.1"),
              std::string::npos);
    const std::optional<std::string> keychain = engine::ReadWholeFile(options_.documents / "device" / "keychain");
    EXPECT_TRUE(!keychain || keychain->find("overwritten keychain") == std::string::npos);
    // The offered version lists the bundle's files too: none of them is deleted, the game
    // configuration's copy with the local peers' addresses among them.
    const std::optional<std::string> config =
        engine::ReadWholeFile(options_.documents / "Data" / "Raw" / "gameconfig" / "gameConfig.txt");
    ASSERT_TRUE(config) << "the patch deleted the game configuration's copy";
    EXPECT_NE(config->find("ServerListURL=http://127.0.0.1:"), std::string::npos);
  }
  EXPECT_EQ(login.ad_id(), "demo-ad");
  EXPECT_EQ(login.client_type(), 1);
  EXPECT_EQ(login.palt_code(), "headless");
  if (ids.size() > 1) {
    EXPECT_NE(outcome->frames[1].session, 0u) << "later frames carry the session";
  }

  // A fight's result carries the digest of the report's inputs, which the server checked.
  if (std::find(ids.begin(), ids.end(), uint16_t{5129}) != ids.end()) {
    // The first won fight's (a road may lose some first: their results go with the return code -1).
    module_battle::PBMsgPassBattle result;
    auto pass = std::find_if(outcome->frames.begin(), outcome->frames.end(), [&result](const gameserver::ReceivedFrame& f) {
      return f.id == 5129 && result.ParseFromString(f.body) && result.returncode() != -1;
    });
    ASSERT_NE(pass, outcome->frames.end()) << "no won fight's result";
    ASSERT_TRUE(result.ParseFromString(pass->body));
    EXPECT_EQ(result.returncode(), 0);
    EXPECT_EQ(result.result_star(), 3);
    EXPECT_EQ(result.fight_verify().fight_result(), 1);
    EXPECT_GT(result.fight_verify().index(), 0);
    // The shipped prefix, the role, the report's verify time, the one wave's enemy, the loops and the rand value.
    EXPECT_EQ(result.fight_verify().key(),
              CFightVerify::Md5Hex("PCF;10001;1798300000;500001:;true;" +
                                   std::to_string(result.fight_verify().index()) + ";4242"));
    // One verdict a fight played, each accepted.
    ASSERT_EQ(outcome->digestVerdicts.size(),
              static_cast<size_t>(std::count(ids.begin(), ids.end(), uint16_t{5129})));
    for (const auto& verdict : outcome->digestVerdicts) EXPECT_TRUE(verdict.accepted) << verdict.why;
    // The fight's lines: its start, the win popup, then the result with the digest sent.
    EXPECT_LT(Position("client: fight started (battle 100101)"), Position("client: popup panels/BattleWinPopup"));
    EXPECT_LT(Position("client: popup panels/BattleWinPopup"), Position("client: fight won after"));
    EXPECT_NE(Line("client: fight won after").find(result.fight_verify().key()), std::string::npos);
  }

  // A trial fight's result carries the health of both teams and the opponent's owner.
  if (std::find(ids.begin(), ids.end(), uint16_t{13406}) != ids.end()) {
    auto end = std::find_if(outcome->frames.begin(), outcome->frames.end(),
                            [](const gameserver::ReceivedFrame& f) { return f.id == 13406; });
    module_kungfuexam::PBMsgKungfuFightResultReq result;
    ASSERT_TRUE(result.ParseFromString(end->body));
    EXPECT_EQ(result.fight_result(), 1);
    EXPECT_EQ(result.owner_id(), 500001);
    // One entry per trial hero in the trial's order; the third sat the fight out
    // and reports the health it had at place 0, the others their places from 1.
    ASSERT_EQ(result.role_hp().cur_hp_size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(result.role_hp().cur_hp(i).hero_index(), i + 1);
    EXPECT_GT(result.role_hp().cur_hp(0).cur_hp(), 0);
    EXPECT_EQ(result.role_hp().cur_hp(0).square_pos(), 1);
    EXPECT_EQ(result.role_hp().cur_hp(1).square_pos(), 2);
    EXPECT_EQ(result.role_hp().cur_hp(2).square_pos(), 0);
    EXPECT_EQ(result.role_hp().cur_hp(2).cur_hp(), 1800);
    EXPECT_EQ(result.role_hp().cur_hp(2).cur_anger(), 0);
    ASSERT_EQ(result.enemy_hp().cur_hp_size(), 1);
    EXPECT_EQ(result.enemy_hp().cur_hp(0).hero_index(), 20);
    EXPECT_EQ(result.enemy_hp().cur_hp(0).square_pos(), 1);
    EXPECT_EQ(result.enemy_hp().cur_hp(0).cur_hp(), 0);
  }

  // A console line no word takes reaches the server whole, its spaces kept.
  if (std::find(ids.begin(), ids.end(), uint16_t{1033}) != ids.end()) {
    auto line = std::find_if(outcome->frames.begin(), outcome->frames.end(),
                             [](const gameserver::ReceivedFrame& f) { return f.id == 1033; });
    module_core::PBDebugCommandReq debug;
    ASSERT_TRUE(debug.ParseFromString(line->body));
    EXPECT_EQ(debug.command(), "addsilver  500 now");
    EXPECT_EQ(std::count(ids.begin(), ids.end(), uint16_t{1033}), 1);
  }

  // The screens the player passed through, in order.
  EXPECT_EQ(outcome->screens, road.screens);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedRoadTest, ::testing::ValuesIn(kShippedRoads),
                         [](const ::testing::TestParamInfo<ShippedRoad>& info) { return std::string(info.param.name); });

// The gallery (gallery.h): every registered screen no road's row lists, opened after the
// town's login with the bundle its opener gives it, each pictured settled and judged by the
// looks as a road's screens are, in one run.
class GalleryTest : public ShippedRoadTest {
 protected:
  // All the gallery's screens, or those of `only` among them.
  void Play(const std::vector<std::string>& only = {}) {
    std::set<std::string> reached;
    for (const ShippedRoad& road : kShippedRoads) reached.insert(road.screens.begin(), road.screens.end());
    reached.insert(GalleryLoginPopups().begin(), GalleryLoginPopups().end());
    // The screens are those start-up registers; the list leaves out none that is not, and says why.
    std::vector<std::string> screens = GalleryScreens(reached);
    if (!only.empty()) {
      for (const std::string& path : only)
        ASSERT_NE(std::ranges::find(screens, path), screens.end()) << path << " is none of the gallery's";
      screens = only;
    }
    // One that is a popup, whichever reason it is left out under, is one the gallery opens.
    for (const GalleryLeftOut& out : GalleryLeftOutScreens()) EXPECT_EQ(GalleryLeftOutFault(out), "");
    const std::string login = TownLogin();
    ASSERT_FALSE(login.empty());
    ShippedRoad road{"gallery", {"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"}, {1025},
                     {"panels/LoginPanel", "panels/LoginNoticePopup", "panels/MainMenuPanel"}, "client: road gallery done",
                     EM_LOGINON, {}};
    road.screens.insert(road.screens.end(), GalleryLoginPopups().begin(), GalleryLoginPopups().end());
    road.screens.insert(road.screens.end(), screens.begin(), screens.end());
    road.onceOnly = "the gallery pictures its screens once";
    options_.autoplay =
        WriteRoad(documents_.path(), "gallery", login + GalleryLoginSteps() + "wait 2\n" + GallerySteps(screens));
    ExpectPlayed(road, documents_.path() / "phone", false);
    // Each screen was judged at rest, under its mark, over the town ("<town>+<popup>+<mark>"; the
    // town alone under it is "<town>+<mark>"): one closed on its way in was pictured only arriving,
    // and no look judged it.
    const std::set<std::string>& settled = lastOutcome_->settledScreens;
    for (const std::string& path : screens) {
      const std::string mark = "+gallery-" + path.substr(path.rfind('/') + 1);
      const bool judged = std::any_of(settled.begin(), settled.end(), [&mark](const std::string& name) {
        return name.ends_with(mark) && std::count(name.begin(), name.end(), '+') >= 2;
      });
      EXPECT_TRUE(judged) << path << " was never judged at rest";
    }
  }
};

TEST_F(GalleryTest, OpensEveryScreenNoRoadReaches) { Play(); }

// A popup that downloads its own text is judged at rest only with the text in it: the agreement
// read 40 frames late, the gallery's picture of the popup settled shows the agreement.
TEST_F(GalleryTest, APopupIsJudgedAtRestOnlyOnceTheTextItDownloadsHasCome) {
  const std::string kAgreement = WP8UserProtocolPopup::kAgreement;
  const std::filesystem::path phone = documents_.path() / "phone";
  // (the documents' copy, or the shipped file where there is none)
  firstFrame_ = [&] {
    for (const std::filesystem::path& file : {phone / "Data" / "Raw" / kAgreement, BuildData() / "Raw" / kAgreement})
      engine::WWW::AddFault("file://" + file.string(), engine::WWW::Fault::Delay(40));
  };
  options_.snapshot = documents_.path() / "pictures";
  Play({WP8UserProtocolPopup::kPath});
  engine::WWW::ClearFaults();
  if (HasFatalFailure()) return;

  const std::optional<std::string> agreement = engine::ReadWholeFile(BuildData() / "Raw" / kAgreement);
  ASSERT_TRUE(agreement.has_value());
  std::string title;
  const std::string content = WP8UserProtocolPopup::ContentText(*agreement, &title);
  const std::string firstLine = content.substr(0, content.find('\n'));
  ASSERT_FALSE(title.empty());
  ASSERT_FALSE(firstLine.empty());
  // The pictures' frames: its arrival, then the one it settled in, whose walk the looks judged.
  int arrived = -1, settled = -1;
  std::string walk;
  for (const auto& entry : std::filesystem::directory_iterator(options_.snapshot)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".txt" || name.find("+WP8UserProtocolPopup") == std::string::npos) continue;
    const int frame = std::stoi(name.substr(0, name.find('-')));
    if (name.find("+WP8UserProtocolPopup-") != std::string::npos) {
      if (arrived < 0 || frame < arrived) arrived = frame;
    } else if (settled < 0 || frame < settled) {
      settled = frame;
      walk = engine::ReadWholeFile(entry.path()).value_or("");
    }
  }
  ASSERT_GE(arrived, 0) << "the popup was never pictured on its way in";
  ASSERT_GE(settled, 0) << "the popup was never pictured at rest";
  EXPECT_GE(settled - arrived, 40) << "the agreement was read late, and the popup waited for it";
  const auto line = [&walk](std::string_view object) {
    const size_t at = walk.find(object);
    return at == std::string::npos ? std::string() : walk.substr(at, walk.find('\n', at) - at);
  };
  EXPECT_NE(line("/Center/Body/Content UILabel").find(firstLine.substr(0, 20)), std::string::npos)
      << line("/Center/Body/Content UILabel");
  EXPECT_NE(line("/top/title_bar/title UILabel").find("text=\"" + title + "\""), std::string::npos)
      << line("/top/title_bar/title UILabel");
}

// Each page the road's `open` refuses is a screen start-up registers, and one a road reaches.
TEST_F(GalleryTest, EveryPageOpenRefusesIsARegisteredScreenARoadReaches) {
  Main::InstallServices();
  std::set<std::string> reached;
  for (const ShippedRoad& road : kShippedRoads) reached.insert(road.screens.begin(), road.screens.end());
  for (const std::string& page : ScenePages()) {
    EXPECT_TRUE(engine::Resources::HasPrefab(page)) << page << " is registered nowhere";
    EXPECT_TRUE(reached.contains(page)) << page << " is reached by no road";
  }
}

// A run ended (the phone ends the app) after the SDK kept the account and before the
// record of the last login was written: the next start shows the SDK's login page with
// the account and its password filled in, and the road logs in from it.
TEST_F(ShippedRoadTest, ARoadLogsInFromTheFilledLoginPageAfterARunEndedBeforeTheLoginsRecord) {
  const ShippedRoad& road = *std::find_if(std::begin(kShippedRoads), std::end(kShippedRoads),
                                          [](const ShippedRoad& r) { return std::string(r.name) == "town"; });
  engine::TempFolder documents;
  {
    SCOPED_TRACE("the first run, on a fresh phone");
    ExpectPlayed(road, documents.path(), false);
    if (HasFatalFailure()) return;
  }
  // The state such an end leaves: the SDK's saved account, no record of its login
  // (on the disk, and in the phone's values, which outlive a run in this process).
  const std::filesystem::path defaults = documents.path() / "Library" / "Preferences" / "defaults.json";
  ASSERT_EQ(device::UserDefaults::Standard().file(), defaults);
  ASSERT_TRUE(device::UserDefaults::Standard().Get("lastLoginUser"));
  device::UserDefaults::Standard().Remove("lastLoginUser");
  device::UserDefaults::Standard().Synchronize();
  engine::FlushFileWrites();
  ASSERT_EQ(engine::ReadWholeFile(defaults).value_or("").find("lastLoginUser"), std::string::npos);
  SCOPED_TRACE("the later run, on the phone that lost the login's record");
  ExpectPlayed(road, documents.path(), true);
  EXPECT_TRUE(log_.Contains("client: way 3: wait object native:QMLoginView")) << "the road did not log in from the login page";
}

// A run ended during the patch (a kill, the phone ending the app) once the fast files
// were stored: the next start asks again and fetches the slow file alone, whose bar
// never shows the fast files in and the slow one coming, and the road takes that way.
TEST_F(ShippedRoadTest, TheUpdateRoadTakesUpAPatchThatARunEndedDuring) {
  const ShippedRoad& road = *std::find_if(std::begin(kShippedRoads), std::end(kShippedRoads),
                                          [](const ShippedRoad& r) { return std::string(r.name) == "update"; });
  engine::TempFolder documents;
  {
    SCOPED_TRACE("the first run, on a fresh phone");
    ExpectPlayed(road, documents.path(), false);
    if (HasFatalFailure()) return;
  }
  // The state such an end leaves: the slow file neither stored nor in the kept list.
  engine::FlushFileWrites();
  const std::filesystem::path list = documents.path() / "Data" / "fileList.txt";
  const std::filesystem::path slow = documents.path() / "Data" / "Raw" / "notes" / "slow_notes.txt";
  std::istringstream lines(engine::ReadWholeFile(list).value_or(""));
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.find("slow_notes.txt") == std::string::npos) kept += line + "\n";
  ASSERT_TRUE(engine::WriteFileAtomically(list, kept));
  std::filesystem::remove(slow);
  SCOPED_TRACE("the later run, on the phone the patch was cut short on");
  ResetClientState();
  log_.Clear();
  options_.documents = documents.path();
  options_.road = road.name;
  ASSERT_EQ(Run(), 0) << ErrorLines();
  EXPECT_FALSE(Line("client: road update done").empty());
  EXPECT_FALSE(Line("client: way 2: expect log data.length == 43").empty()) << "the road did not take the resumed patch";
  EXPECT_EQ(engine::ReadWholeFile(slow), "slow notes of 1.0.1, sent a piece at a time");
}

// A run ended (a kill) after the service registered the sdk road's phone number and before
// the phone kept the account: the service has the number, the phone nothing of it. The next
// start registers again, the code is refused for the number, and the road logs in with it.
TEST_F(ShippedRoadTest, TheSdkRoadLogsInWithANumberARunEndedAfterRegistering) {
  engine::TempFolder documents;
  std::filesystem::create_directories(documents.path() / "peers");
  std::ofstream(documents.path() / "peers" / "userapi-accounts.txt")
      << "13800138000\tpalace2026\ttoken-13800138000\t0\n";
  ResetClientState();
  log_.Clear();
  options_.documents = documents.path();
  options_.road = "sdk";
  ASSERT_EQ(Run(), 0) << ErrorLines();
  EXPECT_FALSE(Line("client: road sdk done").empty());
  EXPECT_FALSE(Line("client: way 2: wait text native:alertMessage 该手机号已注册").empty())
      << "the road did not log in with the registered number";
}

// A run ended (a kill) after the service changed the usercenter road's password and the phone
// kept the new one, before the binding: the next start's change from the old password is
// refused, and the road changes it again from the new one and plays on.
TEST_F(ShippedRoadTest, TheUserCentreRoadChangesAPasswordARunEndedAfterChanging) {
  engine::TempFolder documents, roads;
  const std::string shipped = engine::ReadWholeFile(BuildData() / "autoplay" / "usercenter.txt").value_or("");
  const size_t cut = shipped.find("snapshot password-change\n");
  ASSERT_NE(cut, std::string::npos);
  {
    SCOPED_TRACE("the first run, ended once the change is answered");
    ResetClientState();
    log_.Clear();
    options_.documents = documents.path();
    options_.road = "usercenter";
    options_.autoplay = WriteRoad(roads.path(), "usercenter",
                                  shipped.substr(0, cut) +
                                      "tap native:confirmButton within 5\n"
                                      "wait text native:alertMessage 恭喜！修改密码成功 within 10\n");
    ASSERT_EQ(Run(), 0) << ErrorLines();
  }
  SCOPED_TRACE("the later run");
  ResetClientState();
  log_.Clear();
  options_.documents = documents.path();
  options_.autoplay.clear();
  ASSERT_EQ(Run(), 0) << ErrorLines();
  EXPECT_FALSE(Line("client: road usercenter done").empty());
  EXPECT_FALSE(Line("client: way 2: wait text native:alertMessage 原始密码不正确").empty())
      << "the road did not change the password again from the new one";
}

TEST(MainJobFilesTest, TheRoadAndItsServerScriptComeFromTheDataFolder) {
  engine::TempFolder data;
  std::filesystem::create_directories(data.path() / "gameserver");
  std::ofstream(data.path() / "gameserver" / "existing.txt") << "on 1067\n";
  std::ofstream(data.path() / "gameserver" / "new.txt") << "on 1067\n";
  Options options;
  options.data = data.path();
  EXPECT_EQ(RoadFile(options), data.path() / "autoplay" / "existing.txt");
  options.road = "new";
  EXPECT_EQ(RoadFile(options), data.path() / "autoplay" / "new.txt");
  EXPECT_EQ(ServerScriptFor(data.path(), RoadFile(options)), data.path() / "gameserver" / "new.txt");
  options.autoplay = "/elsewhere/mine.txt";
  EXPECT_EQ(RoadFile(options), std::filesystem::path("/elsewhere/mine.txt"));
  // A road without a script of its own plays against the existing role's.
  EXPECT_EQ(ServerScriptFor(data.path(), RoadFile(options)), data.path() / "gameserver" / "existing.txt");
}

// Read ahead on a thread of its own, the script comes back as read at start would give it.
TEST(MainJobFilesTest, TheServerScriptReadAheadIsTheScriptOrWhyNot) {
  engine::TempFolder data;
  std::ofstream(data.path() / "broken.txt") << "no such verb in a script\n";
  const std::filesystem::path shipped = BuildData() / "gameserver" / "existing.txt";
  struct Row {
    const char* name;
    std::filesystem::path file;
    bool reads;
  } rows[] = {{"the shipped script", shipped, true},
              {"a broken script", data.path() / "broken.txt", false},
              {"no file", data.path() / "missing.txt", false}};
  for (const Row& row : rows) {
    const ServerScriptRead ahead = ReadServerScriptAhead(row.file).get();
    const ServerScriptRead now = ReadServerScript(row.file);
    EXPECT_EQ(ahead.script.has_value(), row.reads) << row.name;
    EXPECT_EQ(now.script.has_value(), row.reads) << row.name;
    EXPECT_EQ(ahead.error, now.error) << row.name;
    if (ahead.script && now.script) {
      EXPECT_FALSE(ahead.script->answers.empty()) << row.name;
      EXPECT_EQ(ahead.script->answers.size(), now.script->answers.size()) << row.name;
    }
  }
}

TEST(AccountEnvironmentTest, SetValuesReplaceTheDemoAccountAndEmptyOnesDoNot) {
  struct Row {
    const char* user;
    const char* token;
    std::string wantUser;
    std::string wantToken;
  };
  const DemoAccount demo;
  for (const Row& r : {Row{nullptr, nullptr, demo.uid, demo.token}, Row{"", "", demo.uid, demo.token},
                       Row{"u-1", nullptr, "u-1", demo.token}, Row{nullptr, "t-9", demo.uid, "t-9"}}) {
    DemoAccount a;
    ApplyAccountEnvironment(a, r.user, r.token);
    EXPECT_EQ(a.uid, r.wantUser);
    EXPECT_EQ(a.token, r.wantToken);
  }
}

}  // namespace
}  // namespace client
