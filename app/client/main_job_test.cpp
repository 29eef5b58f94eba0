#include "main_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/module_core.pb.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "device/native/native_stand_in.h"
#include "login/bridge/platform_interface.h"
#include "tools/gameserver/game_server.h"

namespace client {
namespace {

// The build's data folder with the staged config pack.
std::filesystem::path BuildData() {
  if (const char* binary = std::getenv("GAME_BINARY_DIR")) return std::filesystem::path(binary) / "data";
  return GAME_DATA_DIR;
}

void ResetClientState() {
  DBProtoManager::clearInstance();
  ProtoManager::clearInstance();
  NetManager::clearInstance();
  net::NetServices::Reset();
  WQTime::Clear();
  WQTime::Continue();
  MsgManager::clearInstance();
  LanguageUtil::clearInstance();
  TimeUtil::Reset();
  MainState::g_isProtoInited = false;
  MainState::g_isIconInited = false;
  MainState::g_isLogin = EM_LOGOUT;
  MainState::last_username.clear();
  MainState::last_userId = 0;
  engine::Application::ClearQuitRequest();
}

class MainJobTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.025f;
  static constexpr int64_t kStartMs = 1'700'000'000'000;

  MainJobTest() {
    ResetClientState();
    engine::WallClock::SetFixedUtcMs(kStartMs);
    options_.data = BuildData();
    options_.documents = documents_.path() / "documents";
  }
  ~MainJobTest() override {
    ResetClientState();
    engine::WallClock::UseRealClock();
  }

  // Fixed frames on a clock the test moves; a short real pause per frame lets
  // the bytes cross the loopback.
  int Run(MainJobSettings settings = {}) {
    frames_ = 0;
    return RunClient(
        options_,
        [this] {
          ++frames_;
          engine::WallClock::AdvanceMs(static_cast<int64_t>(kFrame * 1000));
          const bool waiting = slowUntilLogin_ && Line("client: login done").empty();
          std::this_thread::sleep_for(std::chrono::milliseconds(waiting ? 25 : pauseMs_));
          return kFrame;
        },
        [] { return false; }, std::move(settings));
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
  bool slowUntilLogin_ = false;
  // Real pause per frame: the login's time-outs run on frame time, so frames
  // must not outrun the loopback by too much on a loaded machine.
  int pauseMs_ = 10;
  engine::QuietLog quiet_;
  engine::LogCapture log_;
  Options options_;
  int frames_ = 0;
};

TEST_F(MainJobTest, WalksTheLoginRoadAgainstTheInProcessServerAndQuits) {
  ASSERT_EQ(Run(), 0) << ErrorLines();

  const char* steps[] = {
      "client: started (data ",
      "client: web peer listening on 127.0.0.1:",
      "client: game configuration read (game id \"1\", client version 1.0.0, notices http://127.0.0.1:",
      "client: config ready (",
      "client: hero 10001 \"Lady Mei\" (max level 99, hp 900, attack 120)",
      "client: item 1001 \"Silver pouch\" (type 1, colour 1)",
      "client: error -2 \"Notice: The server is busy, please try again later.\"",
      "client: fight templates ready (2 skills, 1 buffs, 1 passives)",
      "client: platform login",
      "client: platform login accepted (user demo-player)",
      "client: scripted game server listening on 127.0.0.1:",
      "client: logging in to 127.0.0.1:",
      "client: session opened",
      "client: logged in as Tester (level 5)",
      "client: server clock ",
      "client: login done, quitting",
      "client: disconnected",
      "client: stopped after ",
  };
  size_t last = 0;
  for (const char* step : steps) {
    size_t at = Position(step);
    ASSERT_LT(at, ClientLines().size()) << "missing: " << step;
    EXPECT_GE(at, last) << "out of order: " << step;
    last = at;
  }
  EXPECT_NE(Line("client: config ready (").find("g_isProtoInited is up"), std::string::npos);
  EXPECT_NE(Line("client: stopped after ").find("(the game quit)"), std::string::npos);
  // Start-up opens the login screen; the run logs no error.
  EXPECT_EQ(ErrorLines(), "");
  EXPECT_TRUE(log_.Contains("client: logged in as "));
  EXPECT_EQ(MainState::g_isLogin, EM_LOGOUT);  // the quit's clearing
  EXPECT_EQ(NetManager::Instance().sessionId, 9000000001u);
  EXPECT_TRUE(TimeUtil::isInited());
  EXPECT_EQ(NetManager::Instance().SockState(), State_ClientClose);
}

TEST_F(MainJobTest, ThePlatformRoadRunsOnTheDemoPhone) {
  ASSERT_EQ(Run(), 0) << ErrorLines();
  device::NativeStandIn& phone = device::NativeStandIn::Shared();
  std::vector<std::string> sdk;
  for (const auto& c : phone.calls())
    if (c.function.rfind("vuvev", 0) == 0) sdk.push_back(c.function);
  EXPECT_EQ(sdk, (std::vector<std::string>{"vuvevSetMessageObjName", "vuvevInit", "vuvevLogin", "vuvevEnterGame"}));
  ASSERT_EQ(phone.count("vuvevInit"), 1u);
  EXPECT_NE(phone.calls("vuvevInit")[0][0].find(R"("appId":"10001")"), std::string::npos);
  std::vector<std::string> ids;
  for (const std::string& e : phone.statistics()) ids.push_back(e.substr(0, e.find(',')));
  // Start, the login screen's start and opening, login steps, and the login finished once the role arrived.
  EXPECT_EQ(ids, (std::vector<std::string>{R"({"eventId":"3000002")", R"({"eventId":"3000003")",
                                           R"({"eventId":"3000004")", R"({"eventId":"3000007")",
                                           R"({"eventId":"3000008")", R"({"eventId":"3000015")"}));
  ASSERT_EQ(phone.count("vuvevEnterGame"), 1u);
  EXPECT_NE(phone.calls("vuvevEnterGame")[0][0].find(R"("serverId":)"), std::string::npos);
}

TEST_F(MainJobTest, TheConfigLineCountsTablesRowsAndWrappers) {
  ASSERT_EQ(Run(), 0) << ErrorLines();
  int tables = 0, rows = 0, wrappers = 0;
  ASSERT_EQ(std::sscanf(Line("client: config ready (").c_str(), "client: config ready (%d tables, %d rows, %d wrappers",
                        &tables, &rows, &wrappers),
            3);
  EXPECT_GT(tables, 50);
  EXPECT_GT(rows, tables);
  EXPECT_GT(wrappers, 50);
}

TEST_F(MainJobTest, AFrameBoundKeepsTheRunGoingAfterTheLogin) {
  options_.frames = 120;
  slowUntilLogin_ = true;  // a loaded machine may need more real time for the login
  ASSERT_EQ(Run(), 0) << ErrorLines();
  EXPECT_EQ(frames_, 120);
  EXPECT_FALSE(Line("client: login done").empty());
  EXPECT_TRUE(Line("client: login done, quitting").empty());
  EXPECT_EQ(Line("client: stopped after "), "client: stopped after 120 frames (frame limit reached)");
  EXPECT_TRUE(Line("client: disconnected").size() > 0);
}

TEST_F(MainJobTest, ABoundReachedBeforeTheLoginIsNoFailure) {
  options_.frames = 1;
  ASSERT_EQ(Run(), 0) << ErrorLines();
  EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "client: stopped before the login was done (at the config step)"));
}

TEST_F(MainJobTest, TheTokenIsNeverLogged) {
  MainJobSettings settings;
  settings.account.token = "tok-8c1f-secret";
  ASSERT_EQ(Run(settings), 0) << ErrorLines();
  for (const auto& e : log_.entries()) EXPECT_EQ(e.message.find("tok-8c1f-secret"), std::string::npos) << e.message;
}

TEST_F(MainJobTest, TheNamedServerGetsTheDemoLogin) {
  gameserver::GameServer::Options server_options;
  server_options.lifetimeSeconds = 20;
  gameserver::GameServer server(gameserver::DefaultScript(), server_options);
  ASSERT_TRUE(server.Start());
  options_.server = ServerAddress{"127.0.0.1", server.port()};
  MainJobSettings settings;
  settings.account.uid = "uid-77";
  settings.account.serverId = 12;
  ASSERT_EQ(Run(settings), 0) << ErrorLines();
  EXPECT_TRUE(Line("client: scripted game server").empty()) << "no server of its own";
  EXPECT_EQ(Line("client: logging in to "), "client: logging in to 127.0.0.1:" + std::to_string(server.port()) + " as uid-77");

  const auto frames = server.frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].id, 1025);
  module_core::PBMsgLoginInfoReq login;
  ASSERT_TRUE(login.ParseFromString(frames[0].body));
  EXPECT_EQ(login.username(), "uid-77");
  EXPECT_EQ(login.serverid(), "12");
  EXPECT_EQ(login.mac(), DemoAccount().mac);
  EXPECT_EQ(frames[1].id, 1067);
  EXPECT_EQ(frames[1].session, 9000000001u);
}

TEST_F(MainJobTest, FailuresEndTheRunWithStatusOneAndSayWhy) {
  struct Row {
    const char* name;
    std::function<void(gameserver::Script&)> script;  // null: no server at all
    bool noPack;
    const char* error;
  } rows[] = {
      {"no config pack", nullptr, true, "client: the config could not be read: "},
      {"a server that never answers", [](gameserver::Script& s) { s.silent = true; }, false,
       "LOGIN SERVER NOT RESPOND (connection state "},
      {"no session after the login",
       [](gameserver::Script& s) { s.answers[1025] = {gameserver::ReplyText(1032, "RoleName: \"x\"")}; }, false,
       "within 8 s (waiting for the session)"},
      {"no answer to the time check", [](gameserver::Script& s) { s.answers.erase(1067); }, false,
       "did not answer the time check"},
      {"the login is refused",
       [](gameserver::Script& s) { s.answers[1025] = {gameserver::ReplyText(1039, "err_code: -1811")}; }, false,
       "Script_NetGameReceive_1811"},
      {"nothing listens", [](gameserver::Script& s) { s.connect = gameserver::ConnectBehaviour::kRefuse; }, false,
       // Which connect alert comes first depends on how fast the refusal arrives.
       "(connection state State_ConnectFailed)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ResetClientState();
    log_.Clear();
    Options saved = options_;
    engine::TempFolder empty;
    if (row.noPack) options_.data = empty.path();
    std::unique_ptr<gameserver::GameServer> server;
    if (row.script) {
      gameserver::Script script = gameserver::DefaultScript();
      row.script(script);
      gameserver::GameServer::Options server_options;
      server_options.lifetimeSeconds = 20;
      server = std::make_unique<gameserver::GameServer>(script, server_options);
      ASSERT_TRUE(server->Start());
      options_.server = ServerAddress{"127.0.0.1", server->port()};
    }
    MainJobSettings settings;
    settings.answerTimeout = 8;
    EXPECT_EQ(Run(settings), 1);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, row.error)) << ErrorLines();
    EXPECT_LT(frames_, 400) << "the job ends by itself";
    EXPECT_FALSE(Line("client: stopped after ").empty());
    options_ = saved;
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
