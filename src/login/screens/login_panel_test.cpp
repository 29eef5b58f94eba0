/*
 * Runs the login screen against a scripted SDK bridge and a local HTTP peer, then checks both the
 * widgets a player would see and the calls that reach the SDK. The peer's answers come first, then
 * the bridge, whose settings carry the list's address, then the remembered preferences, and last
 * the screen, which reads them. The list and the SDK login finish on their own time, so the tests
 * pump frames until a status changes before they read a widget. A second fixture adds a scripted
 * game server on a real socket and follows the enter-game press to the server's replies. Loader
 * status, login state and preferences are static, so each test sets the ones it depends on.
 */
#include "login/screens/login_panel.h"

#include <google/protobuf/descriptor.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/encrypt.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "engine/background_jobs.h"
#include "engine/fresh_process_test_support.h"
#include "engine/player_prefs.h"
#include "login/screens/screens_test_support.h"
#include "handlers/handler_services.h"
#include "player/model/player_data.h"
#include "tools/gameserver/loopback_test_support.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "ui/overlay/alert.h"
#include "uikit/ui_describe.h"
#include "tween/tweener/tweener_transform.h"
#include "widgets/controls/button_common.h"
#include "uikit/golden_test_support.h"

namespace {

// The extra attributes are pasted straight after open="1", so a caller must begin them with a
// space, as in " random_count=\"1\"".
std::string List(const std::string& servers, const std::string& attrs = "") {
  return "<servers><serverlist open=\"1\"" + attrs + ">" + servers + "</serverlist></servers>";
}

// The status is "ok" for each server built here; what tells them apart is the tag. Below, tag 2
// shows the recommended picture and tag 0 reads as ServerTag::Stop.
std::string Server(int id, const std::string& addr, const std::string& label, int tag) {
  return "<server gateway_id=\"" + std::to_string(id) + "\" addr=\"" + addr + "\" label=\"" + label +
         "\" status=\"ok\" tag=\"" + std::to_string(tag) + "\"/>";
}

// The order matters as much as the tags: Spring stands first and is therefore the fallback choice,
// Summer is the recommended one, and Autumn is the one under maintenance.
const std::string kThreeServers =
    List(Server(1, "10.0.0.1:9001", "Spring", 1) + Server(2, "10.0.0.2:9002", "Summer", 2) +
         Server(3, "10.0.0.3:9003", "Autumn", 0));

class LoginPanelTest : public screenstest::ScreensTest {
 protected:
  // The bridge reading the list from the peer; the notices from `noticeUrl` (none when empty).
  void Start(const std::string& list, const std::string& noticeUrl = "") {
    // A failed ASSERT leaves this helper but not the test that called it, so the test body still
    // goes on without a bridge.
    ASSERT_TRUE(peer.started()) << peer.error();
    peer->On("GET", "/list.xml", httpserver::Text(list));
    native.table().updateInfoUrl = noticeUrl;
    StartBridge("GameID=70\nServerListURL=" + peer->Url("/list.xml") + "\n");
  }
  // Opened, logged in through the SDK, the list loaded.
  LoginPanel* Ready(EMLoginFrom from = net::EM_FROM_COMMON) {
    // The list and the login run side by side and either may end last, hence the wait for both. A
    // timeout is recorded as a failure but the panel is still returned, so the caller's null check
    // covers just the opening.
    LoginPanel* panel = OpenLogin(from);
    EXPECT_TRUE(RunUntil([] {
      return ServerListLoader::status == ServerListLoader::em_loaded &&
             PlatFormInterface::Instance()->getUser().islogin();
    }));
    return panel;
  }
  // An accepted press is recognised by its statistics entry. Refused presses leave no such entry,
  // which lets the tests count presses without a game server.
  int EnterClicks() {
    int n = 0;
    for (const std::string& s : native.statistics())
      if (s.find("3000013") != std::string::npos) ++n;
    return n;
  }
  // The wait sign may not have been created yet; that counts as not shown.
  bool NetWaitShown() const { return masks->loadingNet && masks->loadingNet->activeSelf(); }
  // Writes a preference in the form the screen reads back, encrypted under the panel's own pass
  // phrase. Should the encryption fail, an empty text is stored, and the test then sees an empty
  // field instead of the expected name.
  void Remember(const char* key, const std::string& text) {
    engine::PlayerPrefs::SetString(key, Encrypt::encryptString(text, LoginPanel::passPhrase()).value_or(""));
  }

  bridgetest::Peer peer;
};

// With an empty notice address the notice step ends at once as em_closed, so the SDK login is
// already counted when OpenLogin returns. The same count is checked again at the end, because the
// list's arrival must not start a second login.
TEST_F(LoginPanelTest, WithoutNoticesTheSdkLoginAndTheListStartTogetherAndTheRememberedServerIsChosen) {
  Start(kThreeServers);
  engine::PlayerPrefs::SetInt("server_id", 2);
  LoginPanel* panel = OpenLogin();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(LoginNoticeLoader::status, LoginNoticeLoader::em_closed);
  EXPECT_EQ(native.count("vuvevLogin"), 1u);
  EXPECT_EQ(hooks->clears, 1) << "the player data of a previous login is dropped";
  EXPECT_EQ(panel->textVersion->text(), "Version 1.0.0");
  // Not connected yet: only the platform login buttons.
  EXPECT_TRUE(panel->btnLoginPlatform->activeSelf());
  EXPECT_FALSE(panel->btnLoginGame->activeSelf());

  ASSERT_TRUE(RunUntil([] {
    return ServerListLoader::status == ServerListLoader::em_loaded && PlatFormInterface::Instance()->getUser().islogin();
  }));
  // The wait ends on the loader's and the user's status; one more frame lets the screen act on
  // them before its buttons and labels are read.
  Frame();
  EXPECT_EQ(panel->textCurServer->text(), "Summer");
  EXPECT_EQ(panel->serverId(), 2);
  EXPECT_EQ(panel->_serverTag->GetComponent<uikit::UISprite>()->spriteName(), "txt_server_Recommend");
  // The chosen server's "addr" is split at the colon into host and port for the network layer,
  // while the SDK bridge gets the server's id as text.
  EXPECT_EQ(NetManager::Instance().chooseIP, "10.0.0.2");
  EXPECT_EQ(NetManager::Instance().choosePort, 9002);
  EXPECT_EQ(PlatFormInterface::Instance()->getServerId(), "2");
  EXPECT_FALSE(panel->btnLoginPlatform->activeSelf());
  EXPECT_FALSE(panel->btnLoginPlatform2->activeSelf());
  EXPECT_TRUE(panel->btnLoginGame->activeSelf());
  EXPECT_TRUE(panel->btnSelectServer->activeSelf());
  EXPECT_FALSE(panel->labName->gameObject()->activeSelf());
  EXPECT_FALSE(NetWaitShown());
  EXPECT_EQ(native.count("vuvevLogin"), 1u) << "a login under way is not started again";
}

// Covers the order of choice: the remembered id if it is listed, else a recommended server if the
// list has a random count, else the first in the document.
TEST_F(LoginPanelTest, TheDefaultServerWhenTheRememberedOneIsNotListed) {
  struct Row {
    const char* name;
    std::string list;
    int remembered;
    std::string expected;
  };
  // The third row has one server with tag 2, so the draw can only give Summer and the result is
  // stable. In the last row random_count is 1 too, but the tags are 1 and 3, so the choice falls
  // to id 5, "First"; remembered id 0 matches neither.
  const Row rows[] = {
      {"remembered and listed", kThreeServers, 3, "Autumn"},
      {"not listed, no random count: the document's first", kThreeServers, 77, "Spring"},
      {"not listed: a recommended one",
       List(Server(1, "h:1", "Spring", 1) + Server(2, "h:2", "Summer", 2), " random_count=\"1\""), 77, "Summer"},
      {"nothing recommended: the document's first",
       List(Server(5, "h:1", "First", 1) + Server(6, "h:2", "Second", 3)), 0, "First"},
  };
  Start(kThreeServers);
  // The bridge is started once. Each row swaps the peer's answer under the same address and opens
  // the screen again, so the rows differ in the list and the remembered id alone.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    peer->On("GET", "/list.xml", httpserver::Text(row.list));
    engine::PlayerPrefs::SetInt("server_id", row.remembered);
    LoginPanel* panel = Ready();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->textCurServer->text(), row.expected);
  }
}

TEST_F(LoginPanelTest, AListWithoutServersLeavesTheStateUnloadedAndTheAlertOffersARetry) {
  Start("<servers></servers>");
  LoginPanel* panel = OpenLogin();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([this] { return pm().AlertExist(); }));
  Frame();
  auto* alert = pm().curAlert()->GetComponent<AlertCommon>();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(alert->data(), nullptr);
  EXPECT_EQ(alert->data()->content, "No server list");
  EXPECT_EQ(ServerListLoader::status, ServerListLoader::em_unload);
  // Counted before the retry, so that the check below proves one new request went to the peer
  // rather than a fallback to the packaged list. Calling onOK stands for the press on the alert's
  // button.
  const size_t before = peer->requests().size();
  peer->On("GET", "/list.xml", httpserver::Text(kThreeServers));
  alert->onOK(nullptr);
  ASSERT_TRUE(RunUntil([] { return ServerListLoader::status == ServerListLoader::em_loaded; }));
  EXPECT_EQ(peer->requests().size(), before + 1) << "the retry starts from the remote address";
  EXPECT_EQ(panel->textCurServer->text(), "Spring");
}

// Two things are held back here: the peer answers after 30000 ms, longer than the loader waits,
// and the SDK login gets no reply. The loader must rest in em_load_failure, without alert or wait
// sign, until the login is accepted, and then read the packaged list.
TEST_F(LoginPanelTest, ARemoteListTooSlowFallsBackToThePackagedOneOnceTheSdkLoginArrives) {
  ASSERT_TRUE(peer.started());
  peer->On("GET", "/list.xml", httpserver::Delayed(httpserver::Text(kThreeServers), 30000));
  WriteRaw(ServerListLoader::kPackagedList, List(Server(9, "10.0.0.9:9009", "Packaged", 1)));
  native.Answer("vuvevLogin", {});  // the SDK's login sheet stays up
  StartBridge("GameID=70\nServerListURL=" + peer->Url("/list.xml") + "\n");
  LoginPanel* panel = OpenLogin();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([] { return ServerListLoader::status == ServerListLoader::em_load_failure; }));
  // A few frames more show that the failure status is a resting state and not one the loader
  // passes through on its way to the packaged list.
  Frames(3);
  EXPECT_EQ(ServerListLoader::status, ServerListLoader::em_load_failure) << "nothing until the login is accepted";
  EXPECT_FALSE(pm().AlertExist());
  EXPECT_FALSE(NetWaitShown());
  // The late login is what releases the fallback: from here the status goes from em_load_failure
  // to em_loaded with no further answer from the peer.
  native.Send("onLoginFinish", R"({"userId":"u1","token":"t1"})");
  ASSERT_TRUE(RunUntil([] { return ServerListLoader::status == ServerListLoader::em_loaded; }));
  Frame();
  EXPECT_EQ(panel->textCurServer->text(), "Packaged");
  EXPECT_FALSE(NetWaitShown());
  EXPECT_TRUE(panel->btnLoginGame->activeSelf());
}

// Presses are timed by the frame clock from the last accepted one. At 2999 ms a press is ignored,
// at 3000 ms it counts, so the limit itself is allowed. The ignored press does not restart the
// wait, or the one a millisecond after it would be refused too.
TEST_F(LoginPanelTest, EnterGameIsDebouncedOnAClockThatNeverRunsBackwards) {
  Start(kThreeServers);
  LoginPanel* panel = Ready();
  ASSERT_NE(panel, nullptr);
  // No game server listens: only the accepted presses are counted.
  panel->TryLoginGame();
  EXPECT_EQ(EnterClicks(), 1) << "the first press after start is accepted";
  // An accepted press also remembers the server. Nothing was remembered before, so this is id 1,
  // the first in the list.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("server_id", -1), 1);
  Frame(2.999f);
  panel->TryLoginGame();
  EXPECT_EQ(EnterClicks(), 1) << "2999 ms later";
  Frame(0.001f);
  panel->TryLoginGame();
  EXPECT_EQ(EnterClicks(), 2) << "3000 ms after the first";
  // The device clock set back by a day does not block entering.
  engine::WallClock::SetFixedUtcMs(1'000'000'000'000);
  Frame(1.5f);
  // The wall clock drops by 86,400,000 ms, one day, between two frames of 1.5 s. The frame clock
  // still moves on by 3000 ms in all, so the next press is accepted; a debounce on the wall clock
  // would refuse it.
  engine::WallClock::SetFixedUtcMs(1'000'000'000'000 - 86'400'000);
  Frame(1.5f);
  panel->TryLoginGame();
  EXPECT_EQ(EnterClicks(), 3);
  // The fixed clock is static and would otherwise stay in force for the tests that follow.
  engine::WallClock::UseRealClock();
}

// Each gate is closed in turn on a screen that is otherwise ready. The second press comes in the
// same frame as the first and still reaches the SDK, so a press refused for the missing tables
// does not hold up the next one.
TEST_F(LoginPanelTest, EnterGameWaitsForTheTablesTheListAndTheSdkLogin) {
  Start(kThreeServers);
  LoginPanel* panel = Ready();
  ASSERT_NE(panel, nullptr);
  MainState::g_isProtoInited = false;
  panel->TryLoginGame();
  EXPECT_EQ(EnterClicks(), 0) << "before the config index is read";
  MainState::g_isProtoInited = true;
  PlatFormInterface::Instance()->getUser()._pfstatus = PlatformUser::pf_unconnect;
  panel->TryLoginGame();
  EXPECT_EQ(EnterClicks(), 0) << "not connected: the SDK login is asked instead";
  // One login comes from opening the screen, the second from the press.
  EXPECT_EQ(native.count("vuvevLogin"), 2u);
}

// Server 3 carries tag 0, which becomes ServerTag::Stop. The button can still be tapped; the
// refusal happens in its handler, which shows the toast and reports a different statistics entry
// from the one for an accepted press.
TEST_F(LoginPanelTest, AServerUnderMaintenanceGetsAToastAndNoRequest) {
  Start(kThreeServers);
  engine::PlayerPrefs::SetInt("server_id", 3);
  LoginPanel* panel = Ready();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->tag(), ServerTag::Stop);
  EXPECT_TRUE(Tap(panel->btnLoginGame));
  EXPECT_EQ(LastToast(), "Server under maintenance");
  EXPECT_EQ(EnterClicks(), 0);
  EXPECT_EQ(MainState::g_isLogin, EM_LOGOUT);
  bool reported = false;
  for (const std::string& s : native.statistics()) reported |= s.find("3000010") != std::string::npos;
  EXPECT_TRUE(reported);
}

// The account fields are hidden on this screen, so a player could not complete a half-remembered
// pair. Enter-game must therefore stay enabled for each mix of present and absent name and
// password.
TEST_F(LoginPanelTest, TheRememberedOwnAccountFieldsNeverLockEnterGame) {
  struct Row {
    const char* name;
    std::string user, password;
  };
  const Row rows[] = {{"both absent", "", ""},
                      {"only a name", "ada", ""},
                      {"only a password", "", "secret"},
                      {"both", "ada", "secret"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Drops what the previous row remembered; otherwise "only a password" would still find the
    // name "ada".
    engine::PlayerPrefs::DeleteAll();
    if (!row.user.empty()) Remember("user_name", row.user);
    if (!row.password.empty()) Remember("user_password", row.password);
    LoginPanel* panel = OpenLogin();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->labName->value(), row.user);
    EXPECT_EQ(panel->labPwd->value(), row.password);
    EXPECT_TRUE(panel->enterGameEnabled());
    EXPECT_FALSE(panel->labName->gameObject()->activeSelf());
    // Leaves the login screen and lets a few frames pass before the next row opens it with other
    // preferences.
    pm().ChangePanel("panels/Empty", nullptr);
    Frames(3);
  }
}

TEST_F(LoginPanelTest, OpeningForAnotherReasonAsksTheSdkLoginAgain) {
  Start(kThreeServers);
  LoginPanel* first = Ready();
  ASSERT_NE(first, nullptr);
  // Ready has already used one login, so the count starts at 1 and each reason must add exactly
  // one more.
  size_t logins = 1;
  for (EMLoginFrom from : {net::EM_FROM_RETURN, net::EM_FROM_SWITCH, net::EM_FROM_DISCONNECT, net::EM_FROM_LOGOUT}) {
    SCOPED_TRACE(static_cast<int>(from));
    const size_t checks = native.count("checkUpdate");
    LoginPanel* panel = OpenLogin(from);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->fromWhere(), from);
    EXPECT_EQ(native.count("checkUpdate"), checks + 1);
    EXPECT_EQ(native.count("vuvevLogin"), ++logins) << "the user counts as not connected";
    // The login is completed in each round, so the next reason again starts from a connected user
    // and proves that the screen itself drops that connection.
    ASSERT_TRUE(RunUntil([] { return PlatFormInterface::Instance()->getUser().islogin(); }));
    Frame();
    EXPECT_TRUE(panel->btnLoginGame->activeSelf());
  }

  // The debug console's re-login: a connected user is logged out first.
  LoginPanel* again = OpenLogin(net::EM_FROM_COMMON);
  ASSERT_NE(again, nullptr);
  EXPECT_GE(native.count("vuvevLogout"), 1u);
}

// Both messages arrive the way the native side sends them, through the queue, and are handled in
// the frames after the post. The hook records the reason for each return to the login screen, in
// order.
TEST_F(LoginPanelTest, ASwitchOrALogoutInTheGameLeadsBackToTheLoginScreen) {
  Start(kThreeServers);
  ASSERT_NE(Ready(), nullptr);
  MainState::g_isLogin = EM_LOGINON;
  engine::NativeMessages::Post(PlatFormInterface::kObjectName, "onSwitchAccountFinish",
                               R"({"userId":"u9","token":"t9"})");
  Frames(2);
  // Set again so that the logout, like the switch before it, arrives while the player counts as
  // being in the game.
  MainState::g_isLogin = EM_LOGINON;
  engine::NativeMessages::Post(PlatFormInterface::kObjectName, "onLogoutFinish", "");
  Frames(2);
  EXPECT_EQ(hooks->loginPanels, (std::vector<net::EMLoginFrom>{net::EM_FROM_SWITCH, net::EM_FROM_LOGOUT}));
  // What start-up then does with it: the login screen for that reason, the platform buttons back.
  LoginPanel* panel = OpenLogin(net::EM_FROM_LOGOUT);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->fromWhere(), net::EM_FROM_LOGOUT);
}

TEST_F(LoginPanelTest, LoggingOutAsksFirstAndBringsThePlatformButtonsBack) {
  Start(kThreeServers);
  LoginPanel* panel = Ready();
  ASSERT_NE(panel, nullptr);
  Frame();
  panel->LogoutPlatform();
  Frame();
  ASSERT_TRUE(pm().AlertExist());
  auto* alert = pm().curAlert()->GetComponent<AlertCommon>();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(alert->data(), nullptr);
  EXPECT_EQ(alert->data()->content, "Log out?");
  // LogoutPlatform by itself just raises the question; the SDK logout starts with this OK and ends
  // some frames later.
  alert->onOK(nullptr);
  ASSERT_TRUE(RunUntil([] { return !PlatFormInterface::Instance()->getUser().islogin(); }));
  Frames(2);
  EXPECT_TRUE(panel->btnLoginPlatform->activeSelf());
  EXPECT_FALSE(panel->btnLoginGame->activeSelf());
  EXPECT_FALSE(panel->btnSelectServer->activeSelf());

  // Logged out in this process: opening the screen again skips the notices.
  native.Answer("vuvevLogin", {});
  native.table().updateInfoUrl = peer->Url("/notice.xml");
  // Marks where the earlier requests end, so the loop below looks for the notice address among the
  // later ones alone.
  const size_t asked = peer->requests().size();
  LoginPanel* back = OpenLogin(net::EM_FROM_RETURN);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(LoginNoticeLoader::status, LoginNoticeLoader::em_closed);
  Frames(3);
  for (size_t i = asked; i < peer->requests().size(); ++i) EXPECT_NE(peer->requests()[i].path, "/notice.xml");
  panel = back;
  panel->LogoutPlatform();
  EXPECT_FALSE(pm().AlertExist()) << "not logged in: nothing to ask";
}

// In this edition the player picks the messenger, so opening the screen must not start a login by
// itself. The tap first sets the login type and then starts the one login counted at the end.
TEST_F(LoginPanelTest, TheMessengerEditionWaitsForItsButtons) {
  ASSERT_TRUE(peer.started());
  peer->On("GET", "/list.xml", httpserver::Text(kThreeServers));
  StartBridge("GameID=1947\nServerListURL=" + peer->Url("/list.xml") + "\n");
  LoginPanel* panel = OpenLogin();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(PlatFormInterface::Instance()->isTancentQQorWeiXin());
  EXPECT_EQ(native.count("vuvevLogin"), 0u);
  EXPECT_TRUE(panel->btnLoginPlatformWechat->activeSelf());
  EXPECT_FALSE(panel->btnLoginPlatform->activeSelf());
  EXPECT_TRUE(Tap(panel->btnLoginPlatformWechat));
  EXPECT_EQ(PlatFormInterface::Instance()->getLoginType(), "WX");
  EXPECT_EQ(native.count("vuvevLogin"), 1u);
}

// Protobuf builds the descriptors of a generated file on first use and keeps them for the life of
// the process, which is why a fresh process is needed to see the worker do it.
TEST_F(LoginPanelTest, TheRoleDatasModulesAreBuiltOnTheWorkerWhileTheScreenShows) {
  // Other tests of this program build these modules: in a process where none has.
  engine::InAFreshProcess([this] {
    const google::protobuf::DescriptorPool& pool = *google::protobuf::DescriptorPool::generated_pool();
    const char* const files[] = {"shop/module_shop.proto", "active/module_active.proto"};
    for (const char* file : files) ASSERT_FALSE(pool.InternalIsFileLoaded(file)) << file;
    Start(kThreeServers);
    ASSERT_NE(Ready(), nullptr);
    // Waits for the worker's jobs; without it the checks below would race with them. The lookup by
    // message name comes last because it would itself load the file.
    engine::BackgroundJobs::Finish();
    for (const char* file : files) EXPECT_TRUE(pool.InternalIsFileLoaded(file)) << file;
    EXPECT_NE(pool.FindMessageTypeByName("module_active.PBMsgSigninAwardListRes"), nullptr);
  });
}

TEST_F(LoginPanelTest, TheLoginScreenAsAPlayerSeesIt) {
  Start(kThreeServers);
  engine::PlayerPrefs::SetInt("server_id", 2);
  LoginPanel* panel = Ready();
  ASSERT_NE(panel, nullptr);
  // The pulse of the buttons depends on how long the peers took: at rest for the text.
  for (auto* pulse : panel->GetComponentsInChildren<TweenerScale>(true)) {
    engine::Object::DestroyImmediate(pulse);
  }
  panel->btnLoginGame->transform()->set_localScale(engine::Vector3::one());
  Frames(2);
  // The picture is written on request, when the environment variable names a directory. The
  // comparison with the stored text below runs either way.
  if (const char* dir = std::getenv("LOGIN_SNAPSHOT_DIR")) {
    EXPECT_TRUE(snapshot::RenderPng({uiRoot}, std::filesystem::path(dir) / "login_panel.png"));
  }
  const std::string described = uikit::DescribeUI(panel->gameObject());
  EXPECT_EQ(described, golden::Text("src/login/screens/testdata/login_panel.txt", described));
}

// Over a real socket to the scripted game server: the press sends the login
// with the platform user's data and the chosen server; the replies decide
// where the road goes.
class LoginLoopbackTest : public LoginPanelTest {
 protected:
  // The game server starts first because its port is not known before, and the list must carry it.
  // Returns null when the server cannot start, so a caller's ASSERT_NE stops the test there.
  LoginPanel* ReadyAgainst(gameserver::Script script) {
    std::unique_ptr<gameserver::GameServer>& s = server;
    net::UseLoopback(NetManager::Instance());
    if (!net::StartGameServer(s, std::move(script))) return nullptr;
    const std::string addr = "127.0.0.1:" + std::to_string(s->port());
    Start(List(Server(4, addr, "Loopback", 2)));
    LoginPanel* panel = Ready();
    if (panel) net::UseLoopback(NetManager::Instance());
    return panel;
  }
  std::unique_ptr<gameserver::GameServer> server;
};

// The login must be the first frame the server gets. The user name and token come from the SDK's
// user, the password stays empty because the account fields are not in use, and the server's id
// travels as text.
TEST_F(LoginLoopbackTest, TheEnterButtonSendsTheLoginWithThePlatformUser) {
  gameserver::Script script = gameserver::DefaultScript();
  LoginPanel* panel = ReadyAgainst(script);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Tap(panel->btnLoginGame));
  ASSERT_TRUE(RunUntil([] { return MainState::g_isLogin == EM_LOGINON; }));
  const auto frames = server->frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames[0].id, 1025);
  module_core::PBMsgLoginInfoReq req;
  ASSERT_TRUE(req.ParseFromString(frames[0].body));
  EXPECT_EQ(req.username(), "demo-player");
  EXPECT_EQ(req.token(), "demo-token");
  EXPECT_EQ(req.passwd(), "");
  EXPECT_EQ(req.serverid(), "4");
  EXPECT_EQ(req.is_gm(), 0);
  EXPECT_EQ(req.os(), "IOS");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("server_id", 0), 4);
}

// The login message 1025 is answered with an error code instead of role data. The counter is set
// up before the tap so that it cannot miss the event.
TEST_F(LoginLoopbackTest, ARefusedLoginHidesTheWaitSign) {
  gameserver::Script script = gameserver::DefaultScript();
  script.answers[1025] = {gameserver::ReplyText(1039, "err_code: -1811")};
  LoginPanel* panel = ReadyAgainst(script);
  ASSERT_NE(panel, nullptr);
  bridgetest::BusCounter errors(MsgID::ON_SERVER_ERROR);
  ASSERT_TRUE(Tap(panel->btnLoginGame));
  ASSERT_TRUE(RunUntil([&] { return errors.count > 0; }));
  Frame();
  EXPECT_FALSE(NetWaitShown());
  EXPECT_NE(MainState::g_isLogin, EM_LOGINON);
}

// The role-data handlers' reports go to the bridge, as in the client.
class ReportingBridge final : public LoginBridge {
 public:
  // All of these pass through to the platform interface, so the role-data handlers and the reports
  // work on the same user and the same flags.
  bool roleInited() override { return PlatFormInterface::Instance()->roleInited; }
  void createRoleStatistic() override { PlatFormInterface::Instance()->createRoleStatistic(); }
  void enterGameStatistic() override { PlatFormInterface::Instance()->enterGameStatistic(); }
  void setUser(const std::string& uname, const std::string& uid) override {
    PlatFormInterface::Instance()->getUser().uname = uname;
    PlatFormInterface::Instance()->getUser().uid = uid;
  }
  void setLoginHasRespond(bool responded) override { PlatFormInterface::Instance()->loginHasRespond = responded; }
};

// For one test: the reporting bridge and a player data of its own.
struct ReportingBridgeScope {
  // Player data left by an earlier test would show up in the reports, so it is cleared before the
  // bridge is set. The destructor undoes both even when a failed ASSERT leaves the test early.
  ReportingBridgeScope() {
    PlayerData::clearInstance();
    HandlerServices::SetBridge(std::make_shared<ReportingBridge>());
  }
  ~ReportingBridgeScope() {
    HandlerServices::SetBridge(nullptr);
    PlayerData::clearInstance();
  }
};

// Traces the role from the reply to the SDK report: RoleID 4242, level 17 and vip_lvl 3 must come
// out as the texts "4242", "17" and "3". The server's id and name come from the chosen list entry,
// not from the reply.
TEST_F(LoginLoopbackTest, TheEnterGameReportCarriesTheLoggedInRoleAndTheChosenServer) {
  ReportingBridgeScope scope;
  gameserver::Script script = gameserver::DefaultScript();
  script.answers[1025] = {
      gameserver::ReplyText(1042, "session_id: 9000000001"),
      gameserver::ReplyText(1032,
                            "RoleName: \"Lady Wu\" RoleID: 4242 server_time: {now} ledra_id: 4 user_name: \"wu\" "
                            "user_id: 10001 numerical { level: 17 vip_lvl: 3 }"),
  };
  LoginPanel* panel = ReadyAgainst(script);
  ASSERT_NE(panel, nullptr);
  // Still zero with the screen ready and the user logged in: the report belongs to entering the
  // game, not to the SDK login.
  EXPECT_EQ(native.count("vuvevEnterGame"), 0u);
  ASSERT_TRUE(Tap(panel->btnLoginGame));
  ASSERT_TRUE(RunUntil([this] { return native.count("vuvevEnterGame") > 0; }));
  const auto calls = native.calls("vuvevEnterGame");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_FALSE(calls[0].empty());
  // Parsing without exceptions turns bad text into a value that is no object, so the next check
  // fails and prints the text. A missing key reads as "" below and fails its comparison.
  const nlohmann::json report = nlohmann::json::parse(calls[0][0], nullptr, false);
  ASSERT_TRUE(report.is_object()) << calls[0][0];
  EXPECT_EQ(report.value("userName", ""), "wu");
  EXPECT_EQ(report.value("roleId", ""), "4242");
  EXPECT_EQ(report.value("roleName", ""), "Lady Wu");
  EXPECT_EQ(report.value("roleLevel", ""), "17");
  EXPECT_EQ(report.value("serverId", ""), "4");
  EXPECT_EQ(report.value("serverName", ""), "Loopback");
  EXPECT_EQ(report.value("vipLevel", ""), "3");
  // The statistics of the same run carry the role too.
  bool statisticWithRole = false;
  // Matches raw text, so it relies on the level following the role id directly and without spaces.
  for (const std::string& s : native.statistics())
    statisticWithRole = statisticWithRole || s.find(R"("roleId":"4242","roleLevel":"17")") != std::string::npos;
  EXPECT_TRUE(statisticWithRole);
}

// The scope has cleared the player data, so the hook must answer with zeros and an empty name. The
// last check matters most: asking must not create the instance, or later code would take it for a
// loaded role.
TEST_F(LoginLoopbackTest, BeforeAnyRoleDataTheReportsCarryTheInitialValues) {
  ReportingBridgeScope scope;
  const BridgePlayerValues values = BridgeServices::hooks().PlayerValues();
  EXPECT_EQ(values.roleId, 0);
  EXPECT_EQ(values.roleName, "");
  EXPECT_EQ(values.level, 0);
  EXPECT_EQ(values.vipLevel, 0);
  EXPECT_FALSE(PlayerData::isInstance()) << "asking does not make the player data";
}

}  // namespace
