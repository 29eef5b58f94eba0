#include "login/bridge/platform_interface.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/game_status.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/application.h"
#include "engine/player_prefs.h"
#include "login/bridge/bridge_test_support.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/key_value_loader.h"
#include "net/net_manager.h"
#include "net/scripted_socket.h"

namespace {

constexpr const char* kFullConfig =
    "GameID=1947\n"
    "GameKey=gk\n"
    "AppID=A1\n"
    "AppKey=K1\n"
    "ADID=ad-1\n"
    "NotifyURL=http://notify.example/n\n"
    "ServerListURL=http://list.example/s.xml\n"
    "productList=p1,p2\n"
    "PlatformCode=PC9\n"
    "BtnLogoutShow=1\n"
    "useSDKBackHandler=x\n"
    "EServicePopup_WechatText=wx\n"
    "EServiceBbs_Text=bbs\n"
    "EServicePopup_VIPQQGroup=qq\n"
    "EServiceGMPage_WechatText=gmwx\n"
    "EServiceGMPage_TelText=tel\n"
    "EServiceInsertQuestionURL=ins{0}\n"
    "EServiceQueryQuestionURL=q{0}\n"
    "EServiceQuerySingleQuestionURL=s{0}\n"
    "FBURL=http://fb.example\n"
    "GuanWangURL=http://site.example\n"
    "ActivityURL=http://gift.example/x\n"
    "showWXShare=0\n";

class PlatformInterfaceTest : public bridgetest::BridgeTest {
 protected:
  // Start-up with that configuration file (none when null); the game's initialisation counted.
  PlatFormInterface* Start(const char* config, bool answerInit = true) {
    if (config) {
      WriteRaw(PlatFormInterface::kConfigFile, config);
    } else {
      std::filesystem::remove(folders.data() / "Raw" / PlatFormInterface::kConfigFile);
    }
    if (!answerInit) native.Answer("vuvevInit", {});
    PlatFormInterface* bridge = PlatFormInterface::Instance();
    bridge->Init([this] { ++gameInits; });
    EXPECT_TRUE(RunUntil([this] { return gameInits > 0; }, 0.1f, 20));
    Frame();
    return bridge;
  }
  void Native(const std::string& method, const std::string& text) {
    engine::NativeMessages::Post(PlatFormInterface::kObjectName, method, text);
    Frame();
  }
  int gameInits = 0;
  bridgetest::BusCounter bus{MsgID::PLATFORM_LOGIN_FINISH};
};

TEST_F(PlatformInterfaceTest, TheConfigurationKeysReplaceTheInitialValues) {
  PlatFormInterface* b = Start(kFullConfig);
  EXPECT_EQ(b->get_gameId(), "1947");
  EXPECT_EQ(b->GetGameKey(), "gk");
  EXPECT_EQ(b->GetAppID(), "A1");
  EXPECT_EQ(b->GetAppKey(), "K1");
  EXPECT_EQ(b->getAdid(), "ad-1");
  EXPECT_EQ(b->GetNotifyUrl(), "http://notify.example/n");
  EXPECT_EQ(b->getServerListUrl(), "http://list.example/s.xml");
  EXPECT_EQ(b->getProductList(), "p1,p2");
  EXPECT_EQ(b->get_gamePlatformCode(), "PC9");
  EXPECT_TRUE(b->getBtnLogoutState());
  EXPECT_FALSE(b->getUseSdkBackHandler()) << "not a number reads 0";
  EXPECT_EQ(b->getEServicePopup_WechatText(), "wx");
  EXPECT_EQ(b->getEServicePopup_BBSText(), "bbs");
  EXPECT_EQ(b->getEServicePopup_VIPQQGroup(), "qq");
  EXPECT_EQ(b->getEServiceGMPage_WechatText(), "gmwx");
  EXPECT_EQ(b->getEServiceGMPage_TelText(), "tel");
  EXPECT_EQ(b->getEServiceInsertQuestionURL(), "ins{0}");
  EXPECT_EQ(b->getEServiceQueryQuestionURL(), "q{0}");
  EXPECT_EQ(b->getEServiceQuerySingleQuestionURL(), "s{0}");
  EXPECT_EQ(b->get_ActivityUrl(), "http://gift.example/x");
  EXPECT_EQ(b->get_getIsShowWXShare(), "0");
  EXPECT_TRUE(b->isTancentQQorWeiXin());
}

TEST_F(PlatformInterfaceTest, AbsentKeysReadEmptyExceptTheGiftAddressAndTheShareSwitch) {
  for (const char* config : {"AppID=A1\n", static_cast<const char*>(nullptr)}) {
    PlatFormInterface* b = PlatFormInterface::Instance();
    const std::string builtInGift = b->get_ActivityUrl();
    ASSERT_FALSE(builtInGift.empty());
    gameInits = 0;
    b = Start(config);
    EXPECT_EQ(b->get_gameId(), "") << "not \"70\"";
    EXPECT_EQ(b->GetGameKey(), "");
    EXPECT_EQ(b->getServerListUrl(), "");
    EXPECT_EQ(b->get_gamePlatformCode(), "");
    EXPECT_EQ(b->getEServiceInsertQuestionURL(), "");
    EXPECT_FALSE(b->getBtnLogoutState());
    EXPECT_EQ(b->get_ActivityUrl(), builtInGift);
    EXPECT_EQ(b->get_getIsShowWXShare(), "1");
    EXPECT_FALSE(b->isTancentQQorWeiXin());
    EXPECT_FALSE(b->isTaiwanSpecial());
    engine::Object::Destroy(b->gameObject());
    Frame();
    native.Reset();
    PluginTool::Reset();
  }
}

TEST_F(PlatformInterfaceTest, StartUpReadsTheDeviceThenInitialisesTheSdkAfterTheGame) {
  native.table().clientVersion = "1.2.3";
  native.table().updateInfoUrl = "http://notice.example/n.xml";
  WriteRaw(PlatFormInterface::kConfigFile, "AppID=A1\nAppKey=K1\nproductList=p1,p2\n");
  PlatFormInterface* b = PlatFormInterface::Instance();
  int order = 0, gameAt = 0;
  b->Init([&] { gameAt = ++order; });
  // Before the file has arrived the device values are in.
  EXPECT_EQ(b->getVersion(), "1.2.3");
  EXPECT_EQ(b->getUpdateInforUrl(), "http://notice.example/n.xml");
  EXPECT_EQ(b->getMac(), native.table().deviceId);
  EXPECT_EQ(native.calls("WXInit"), std::vector<std::vector<std::string>>{{"PlatFormInterface"}});
  EXPECT_EQ(native.calls("QCloudInit"), std::vector<std::vector<std::string>>{{"PlatFormInterface"}});
  EXPECT_EQ(native.count("vuvevInit"), 0u);
  engine::LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return gameAt > 0; }, 0.1f, 5));
  EXPECT_EQ(native.calls("vuvevSetMessageObjName"), std::vector<std::vector<std::string>>{{"PlatFormInterface"}});
  ASSERT_EQ(native.count("vuvevInit"), 1u);
  EXPECT_EQ(native.calls("vuvevInit")[0][0],
            R"({"appId":"A1","appKey":"K1","productId":"A1","productList":"p1,p2","isOnLine":"1",)"
            R"("orientation":"0","versionCode":"1.2.3","openrecharge":"1"})");
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "initPlatform + ext == "));
  EXPECT_FALSE(log.Contains(engine::LogType::Log, "K1")) << "the app key is not logged";
  EXPECT_EQ(hooks->voiceInits, 1);
  EXPECT_FALSE(b->platformInitComplete());
  Frame();
  EXPECT_TRUE(b->platformInitComplete());
  EXPECT_EQ(b->gameObject()->GetComponent<KeyValueLoader>(), nullptr) << "the reader is gone";
  EXPECT_EQ(native.statistics(),
            std::vector<std::string>{R"({"eventId":"3000002","eventPId":"3","eventDesc":"IOS:Script_Platforminteface_onSdkInitFinish","gameId":"","gatewayId":"0","userId":"","roleId":"0","roleLevel":"0"})"});
  // A second answer changes nothing; a later initPlatform only runs its callback.
  Native("onsdkInitFinish", "again");
  EXPECT_EQ(native.statistics().size(), 1u);
  int called = 0;
  b->initPlatform([&called] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(native.count("vuvevInit"), 1u);
}

TEST_F(PlatformInterfaceTest, StatisticAndReportTexts) {
  PlatFormInterface* b = Start("GameID=70\n");
  native.ClearCalls();
  hooks->player = {4242, "Lady Wu", 17, 3};
  b->getUser().uid = "u-9";
  b->getUser().uname = "wu";
  b->setServerId(5);
  b->setServerName("Spring");
  b->actionStatistic(3, 0, 7, "x");
  EXPECT_EQ(native.statistics(),
            std::vector<std::string>{R"({"eventId":"3000007","eventPId":"3","eventDesc":"IOS:x","gameId":"70","gatewayId":"5","userId":"u-9","roleId":"4242","roleLevel":"17"})"});
  b->enterGameStatistic();
  b->enterGameStatistic();
  ASSERT_EQ(native.count("vuvevEnterGame"), 2u);
  EXPECT_EQ(native.calls("vuvevEnterGame")[0][0],
            R"({"userName":"wu","roleId":"4242","roleName":"Lady Wu","roleLevel":"17","serverId":"5",)"
            R"("serverName":"Spring","vipLevel":"3","roleUnion":"","roleBalance":""})");
  EXPECT_EQ(b->CreateRoleJson(),
            R"({"userName":"u-9","roleId ":"4242","roleName":"Lady Wu","serverId":"5","serverName":"Spring"})");
  engine::LogCapture log;
  b->createRoleStatistic();
  EXPECT_FALSE(log.Contains(engine::LogType::Log, "createRoleStatistic:")) << "no role created in this run";
  b->roleInited = false;  // the player submitted a new role's name
  b->createRoleStatistic();
  b->createRoleStatistic();
  EXPECT_EQ(bridgetest::CountLogged(log, engine::LogType::Log, "createRoleStatistic:"), 1);
}

// An event's text is what the JSON library writes for those fields: quotes,
// backslashes, control characters and broken UTF-8 in any of the texts.
TEST_F(PlatformInterfaceTest, StatisticTextsEscapeAsTheJsonLibraryDoes) {
  PlatFormInterface* b = Start("GameID=70\n");
  hooks->player = {-3, "Lady Wu", 0, 3};
  b->setServerId(12);
  struct Case {
    std::string desc, uid;
  };
  const std::vector<Case> cases = {
      {"plain", "u-9"},
      {"", ""},
      {"say \"hi\"", "back\\slash"},
      {"line\nnext\ttab\r\b\f", std::string("nul\0x", 5)},
      {"\x01\x1f\x7f end", "~ space"},
      {"登录完成", "玩家"},
      {"bad \xff\xfe utf8", "cut \xe4\xb8"},
  };
  for (const Case& c : cases) {
    b->getUser().uid = c.uid;
    nlohmann::ordered_json json;
    json["eventId"] = "3000007";
    json["eventPId"] = "3";
    json["eventDesc"] = "IOS:" + c.desc;
    json["gameId"] = "70";
    json["gatewayId"] = "12";
    json["userId"] = c.uid;
    json["roleId"] = "-3";
    json["roleLevel"] = "0";
    native.ClearCalls();
    b->actionStatistic(3, 0, 7, c.desc);
    EXPECT_EQ(native.statistics(),
              std::vector<std::string>{json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)})
        << c.desc;
  }
}

// The enter-game and create-role texts too, with the same texts in the role's
// name, the account and the server's name.
TEST_F(PlatformInterfaceTest, RoleTextsEscapeAsTheJsonLibraryDoes) {
  PlatFormInterface* b = Start("GameID=70\n");
  const std::vector<std::string> texts = {
      "plain", "", "say \"hi\"", "back\\slash", "line\nnext\ttab\r\b\f", std::string("nul\0x", 5),
      "\x01\x1f\x7f end", "登录完成", "bad \xff\xfe utf8", "cut \xe4\xb8",
  };
  const auto dump = [](const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& text = texts[i];
    const std::string& other = texts[(i + 3) % texts.size()];
    hooks->player = {-7, text, 12, 4};
    b->getUser().uid = other;
    b->getUser().uname = text;
    b->setServerId(9);
    b->setServerName(other);
    nlohmann::ordered_json enter;
    enter["userName"] = text;
    enter["roleId"] = "-7";
    enter["roleName"] = text;
    enter["roleLevel"] = "12";
    enter["serverId"] = "9";
    enter["serverName"] = other;
    enter["vipLevel"] = "4";
    enter["roleUnion"] = "";
    enter["roleBalance"] = "";
    EXPECT_EQ(b->EnterGameJson(), dump(enter)) << text;
    nlohmann::ordered_json create;
    create["userName"] = other;
    create["roleId "] = "-7";
    create["roleName"] = text;
    create["serverId"] = "9";
    create["serverName"] = other;
    EXPECT_EQ(b->CreateRoleJson(), dump(create)) << text;
  }
}

TEST_F(PlatformInterfaceTest, ServerSwitchesAreWholeTextComparisons) {
  PlatFormInterface* b = PlatFormInterface::Instance();
  engine::LogCapture log;
  b->setServerId(12);
  EXPECT_EQ(b->getServerId(), "12");
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "setServerId=12"));
  struct Row {
    int server;
    bool review, taiwan;
  };
  for (Row row : {Row{73999, true, false}, Row{173999, false, false}, Row{135999, false, true}, Row{0, false, false}}) {
    b->setServerId(row.server);
    EXPECT_EQ(b->isAppStoreShielding(), row.review) << row.server;
    EXPECT_EQ(b->isTaiwanShielding(), row.taiwan) << row.server;
  }
  b->setServerId(73999);
  GameStatus::RefreshAppStoreShielding();
  EXPECT_TRUE(GameStatus::IsAppStoreShielding);
  b->setServerId(1);
  GameStatus::RefreshAppStoreShielding();
  EXPECT_FALSE(GameStatus::IsAppStoreShielding);
}

TEST_F(PlatformInterfaceTest, TheSdkCallbacksMoveThePlatformUser) {
  PlatFormInterface* b = Start("GameID=70\n");
  PlatformUser& user = b->getUser();
  int logins = 0, logouts = 0;
  b->logIn([&logins] { ++logins; });
  EXPECT_EQ(native.calls("vuvevLogin"), std::vector<std::vector<std::string>>{{R"({"loginOut":"0"})"}});
  struct Row {
    const char* name;
    std::function<void()> act;
    PlatformUser::pf_status status;
    bool logoutUser;
    int logins, logouts, busEvents;
    std::string uid;
  };
  auto login = [this](const std::string& uid) {
    return [this, uid] { Native("onLoginFinish", R"({"userId":")" + uid + R"(","token":"t-)" + uid + R"("})"); };
  };
  const Row rows[] = {
      {"the SDK's own login answer", [this] { Frame(); }, PlatformUser::pf_connected, false, 1, 0, 1, "demo-player"},
      {"a second login while connected", login("u2"), PlatformUser::pf_connected, false, 1, 0, 1, "demo-player"},
      {"logout", [&] { b->logOut([&logouts] { ++logouts; }); Frame(); }, PlatformUser::pf_unconnect, true, 1, 1, 1,
       "demo-player"},
      {"a new login runs the same login callback", login("u3"), PlatformUser::pf_connected, false, 2, 1, 2, "u3"},
      {"cancel", [this] { Native("onLoginCancel", "cancelled"); }, PlatformUser::pf_unconnect, true, 2, 1, 2, "u3"},
      {"login again", login("u4"), PlatformUser::pf_connected, false, 3, 1, 3, "u4"},
      {"switch account while connected", [this] { Native("onSwitchAccountFinish", R"({"userId":"u5","token":"t5"})"); },
       PlatformUser::pf_connected, false, 4, 1, 4, "u5"},
      {"login failed", [this] { Native("onLoginFailed", ""); }, PlatformUser::pf_unconnect, true, 4, 1, 4, "u5"},
      {"leaving the platform while not connecting", [this] { Native("onLeavePlatform", "x"); },
       PlatformUser::pf_unconnect, true, 4, 1, 4, "u5"},
      {"leaving the login sheet", [this] { Native("onLeaveLoginPlatform", "x"); }, PlatformUser::pf_unconnect, true,
       4, 1, 4, "u5"},
  };
  for (const Row& row : rows) {
    row.act();
    EXPECT_EQ(user._pfstatus, row.status) << row.name;
    EXPECT_EQ(user.islogin(), row.status == PlatformUser::pf_connected) << row.name;
    EXPECT_EQ(user.isLogoutUser(), row.logoutUser) << row.name;
    EXPECT_EQ(logins, row.logins) << row.name;
    EXPECT_EQ(logouts, row.logouts) << row.name;
    EXPECT_EQ(bus.count, row.busEvents) << row.name;
    EXPECT_EQ(user.uid, row.uid) << row.name;
  }
  EXPECT_EQ(user.token, "t5");
  EXPECT_EQ(hooks->voiceUsers, (std::vector<std::string>{"wqz/demo-player", "wqz/u3", "wqz/u4", "wqz/u5"}));
  EXPECT_EQ(native.count("registerKeyboardListener"), 5u) << "every login answer";
  EXPECT_EQ(native.count("removeKeyboardListener"), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetString("recentUser", "unset"), "");
  EXPECT_EQ(hooks->btnStatus, 1) << "the logout outside the game asks the login screen";
  EXPECT_TRUE(hooks->loginPanels.empty());
}

TEST_F(PlatformInterfaceTest, ALeaveWhileConnectingDropsTheConnectAndRunsTheLogoutCallbackOnce) {
  PlatFormInterface* b = Start("GameID=70\n");
  b->getUser()._pfstatus = PlatformUser::pf_connecting;
  int logouts = 0;
  native.Answer("vuvevLogout", {});
  b->logOut([&logouts] { ++logouts; });
  Native("onLeavePlatform", "left");
  Native("onLeavePlatform", "left");
  EXPECT_EQ(b->getUser()._pfstatus, PlatformUser::pf_unconnect);
  EXPECT_EQ(logouts, 1);
}

TEST_F(PlatformInterfaceTest, InTheGameASwitchOrALogoutGoesBackToTheLoginScreen) {
  PlatFormInterface* b = Start("GameID=70\n");
  MainState::g_isLogin = EM_LOGINON;
  Native("onSwitchAccountFinish", R"({"userId":"other","token":"t"})");
  EXPECT_EQ(hooks->clears, 1);
  EXPECT_EQ(hooks->loginPanels, std::vector<net::EMLoginFrom>{net::EM_FROM_SWITCH});
  b->logOut(nullptr);
  Frame();
  EXPECT_EQ(hooks->clears, 2);
  EXPECT_EQ(hooks->loginPanels, (std::vector<net::EMLoginFrom>{net::EM_FROM_SWITCH, net::EM_FROM_LOGOUT}));
  EXPECT_EQ(hooks->btnStatus, 0);
}

TEST_F(PlatformInterfaceTest, ABadLoginAnswerChangesNothingAndNoTokenIsLogged) {
  native.Answer("vuvevLogin", {});
  PlatFormInterface* b = Start("GameID=70\n");
  int logins = 0;
  b->logIn([&logins] { ++logins; });
  engine::LogCapture log;
  for (const char* payload : {"", "not json", "[1,2]", R"({"token":"leak-1"})"}) {
    Native("onLoginFinish", payload);
    EXPECT_EQ(b->getUser()._pfstatus, PlatformUser::pf_unconnect) << payload;
  }
  EXPECT_EQ(logins, 0);
  EXPECT_EQ(bus.count, 0);
  EXPECT_EQ(bridgetest::CountLogged(log, engine::LogType::Error, "onLoginFinish"), 4);
  Native("onLoginFinish", R"({"userId":7,"token":"leak-2","time_stamp":1,"userName":"n","userType":"guest"})");
  EXPECT_EQ(b->getUser().uid, "7");
  EXPECT_EQ(b->getUser().token, "leak-2");
  EXPECT_EQ(b->userName, "n");
  EXPECT_EQ(b->userType, "guest");
  EXPECT_FALSE(log.Contains(engine::LogType::Log, "leak-"));
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "leak-"));
}

TEST_F(PlatformInterfaceTest, ADeeplyNestedLoginAnswerIsRefusedBeforeItIsCopied) {
  native.Answer("vuvevLogin", {});
  PlatFormInterface* b = Start("GameID=70\n");
  engine::LogCapture log;
  // Deep enough to exhaust the stack of a recursive copy.
  const int depth = 200000;
  const std::string nested = std::string(depth, '[') + std::string(depth, ']');
  for (const std::string& payload : {R"({"userId":"7","token":"leak-3","extra":)" + nested + "}",
                                     R"({"userId":)" + nested + R"(,"token":"leak-4"})"}) {
    Native("onLoginFinish", payload);
    EXPECT_EQ(b->getUser()._pfstatus, PlatformUser::pf_unconnect);
  }
  EXPECT_EQ(bridgetest::CountLogged(log, engine::LogType::Error, "nested"), 2);
  EXPECT_FALSE(log.Contains(engine::LogType::Log, "leak-"));
  // A payload of a few levels still logs in.
  Native("onLoginFinish", R"({"userId":"7","token":"leak-5","extra":{"a":[[1]]}})");
  EXPECT_EQ(b->getUser().uid, "7");
  EXPECT_FALSE(log.Contains(engine::LogType::Log, "leak-"));
}

TEST_F(PlatformInterfaceTest, APaymentCarriesItsCustomInfoAndATooLongOneIsRefused) {
  PlatFormInterface* b = Start("GameID=70\n");
  b->setServerId(5);
  b->getUser().uid = "u";
  b->getUser().uname = "wu";
  EXPECT_TRUE(b->payment("p1", "Gold", "unused", "6", "1"));
  ASSERT_EQ(native.count("vuvevPayWithAmount"), 1u);
  EXPECT_EQ(native.calls("vuvevPayWithAmount")[0],
            (std::vector<std::string>{"6", "5:ios:u:p1", "Gold", "p1",
                                      R"({"userName":"wu","inBillingId":"p1","productCode":"p1"})"}));
  LanguageTable("Charge_OrderInfoTooLong=This purchase cannot be made\n");
  b->getUser().uid = std::string(26, 'u');  // "5:ios:" + 26 + ":p1" = 35 characters
  engine::LogCapture log;
  EXPECT_FALSE(b->payment("p1", "Gold", "", "6", "1"));
  EXPECT_EQ(native.count("vuvevPayWithAmount"), 1u) << "nothing sent to the SDK";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "longer than 32"));
  EXPECT_EQ(LastToast(), "This purchase cannot be made");
  b->getUser().uid = std::string(23, 'u');  // exactly 32
  EXPECT_TRUE(b->payment("p1", "Gold", "", "6", "1"));
}

TEST_F(PlatformInterfaceTest, AFinishedPaymentIsReportedOnlyWhileInTheGame) {
  Start("GameID=70\n");
  auto peer = net::ScriptedPeer::Create();
  NetManager::clearInstance();
  NetManager& nm = NetManager::Instance();
  nm.SetSocketFactory(peer->Factory());
  nm.chooseIP = "127.0.0.1";
  nm.choosePort = 20000;
  peer->connectMode = net::ScriptedPeer::ConnectMode::kManual;
  nm.Connect();
  peer->CompleteConnect(true);
  nm.Update(0);
  engine::LogCapture log;
  Native("onPayFinish", "VUVEV-pay-finish");
  nm.Update(0);
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "Unity:onPayFinish is not login"));
  EXPECT_TRUE(peer->frames().empty());
  MainState::g_isLogin = EM_LOGINON;
  Native("onPayFinish", "VUVEV-pay-finish");
  nm.Update(0);
  auto frames = peer->frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, 1077);
  EXPECT_TRUE(frames[0].body.empty());
  NetManager::clearInstance();
}

TEST_F(PlatformInterfaceTest, OneShotCallbacksAndTheKeyboard) {
  PlatFormInterface* b = Start("GameID=70\n");
  std::vector<std::string> got;
  auto keep = [&got](const std::string& tag) { return [&got, tag](const std::string& s) { got.push_back(tag + s); }; };
  engine::LogCapture log;
  Native("onShareWXFinish", "0");
  EXPECT_FALSE(log.Contains(engine::LogType::Log, "onShareFinish"));
  b->selectHeroPhoto("42", keep("select:"), "http://img/");
  b->deleteHeroPhoto("42", keep("delete:"));
  b->shareImage("1", keep("share:"), "/x/shot.jpg");
  b->getandSaveCurrentImage(keep("shot:"));
  Frame();
  Native("onSelectPhotoFinish", "again");
  Native("onShareWXFinish", "again");
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], "select:http://127.0.0.1/photo/fileId_42");
  EXPECT_EQ(got[1], "delete:success");
  EXPECT_EQ(got[2], "share:0");
  EXPECT_EQ(got[3].rfind("shot:", 0), 0u);
  EXPECT_EQ(native.calls("StartSelectPhotoActivity"), (std::vector<std::vector<std::string>>{{"42", "http://img/"}}));

  b->shareLink("1", "title", "text", "http://img", "http://link");
  EXPECT_EQ(native.calls("WXShareLink"), std::vector<std::vector<std::string>>{{"1"}});
  b->shareFaceBook(keep("fb:"), "/x/shot.jpg");
  Native("onShareWXFinish", "fb");
  EXPECT_EQ(got.back(), "fb:fb") << "the social share keeps the callback; the phone answers nothing";

  Native("onShowKeyboard", "216.5");
  Native("onShowKeyboard", "tall");
  Native("onHiddenKeyboard", "0.000000");
  EXPECT_EQ(hooks->keyboard, (std::vector<float>{216.5f, 0, -1}));
  native.registerKeyboardListener();
  native.ShowKeyboard(300);
  Frame();
  EXPECT_EQ(hooks->keyboard.back(), 0) << "the phone sends the text 0";
}

TEST_F(PlatformInterfaceTest, TheExitAnswerQuitsOnlyForCodeOne) {
  Start("GameID=70\n");
  const std::string nestedCode = R"({"code":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  for (const std::string& payload : {std::string(R"({"code":2})"), std::string("not json"), std::string(R"({"other":1})"),
                                     nestedCode}) {
    Native("onExitFinish", payload);
    EXPECT_FALSE(engine::Application::quitRequested()) << payload.substr(0, 20);
  }
  Native("onExitFinish", R"({"code":"1"})");
  EXPECT_TRUE(engine::Application::quitRequested());
  engine::Application::ClearQuitRequest();
}

TEST_F(PlatformInterfaceTest, EmptyNativeOperationsDoNothing) {
  PlatFormInterface* b = Start("GameID=135\n");
  native.ClearCalls();
  PlatformState ios;
  ios.VUVEVCreateRole("{}");
  ios.VUVEVEnterBBS("");
  ios.VUVEVExit("PlatFormInterface");
  ios.facebookShare("PlatFormInterface", "onShareWXFinish", "{}");
  b->deInit();
  b->enterBBS();
  EXPECT_TRUE(native.calls().empty());
  b->enterFBUrl();
  b->onBindAccount();
  b->enterUserCenter();
  EXPECT_EQ(native.count("openWWWURL"), 1u);
  EXPECT_EQ(native.count("vuvevBindAcount"), 1u);
  EXPECT_EQ(native.count("vuvevUserCenter"), 1u);
  EXPECT_TRUE(b->isTaiwanSpecial());
}

}  // namespace
