/*
 * Drives the start-up object through wake, start, the game's first frame, the back key, pause and
 * resume, logout and quit, against a simulated player that advances frame by frame. The fixture
 * swaps the platform hook for one that only keeps the `initGame` callback, so a test decides in
 * which frame the game starts. The other replaced hooks write lines into a journal, and the order
 * and frame numbers there are what several tests compare. Much of the state involved is
 * process-wide (singletons, hooks, installed services, `MainState`), so it is put back around the
 * tests. The reconnection tests use a real local server and therefore real time as well as
 * simulated frames.
 */
#include "startup/main.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "config/config_test_support.h"
#include "config/db_proto_manager.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "battle/module_battle.pb.h"
#include "battle/rules/fight_result.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "player/notification/local_notification_manager.h"
#include "core/prefab_pool.h"
#include "core/wq_time.h"
#include "device/app_lifecycle.h"
#include "device/native/native_stand_in.h"
#include "platform_sdk/vuvev.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/player.h"
#include "engine/player_prefs.h"
#include "engine/screen.h"
#include "engine/test_support.h"
#include "engine/text_asset.h"
#include "engine/time.h"
#include "core/time_util.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "tools/config-pack/pack_builder.h"
#include "tools/gameserver/game_server.h"
#include "ui/back_key_manager.h"
#include "login/screens/login_panel.h"
#include "ui/panel_manager.h"
#include "inventory/award_hero_popup.h"
#include "inventory/gain_prop_popup.h"
#include "inventory/inventory_services.h"
#include "ui/ui_config.h"
#include "startup/chat_wiring.h"
#include "startup/guide_outside.h"
#include "startup/startup_scene.h"
#include "startup/startup_services.h"
#include "guide/guide_hooks.h"
#include "guide/guide_services.h"
#include "guide/tutorial/guide_manager.h"
#include "player/player_services.h"
#include "social/service/eservice_config_loader.h"
#include "hud/base_ui_panel.h"
#include "hud/hud_services.h"
#include "login/bridge/bridge_hooks.h"
#include "login/bridge/bridge_net_services.h"
#include "login/screens/login_bridge_hooks.h"
#include "town/town_services.h"
#include "widgets/cards/card_services.h"
#include "widgets/controls/time_scale_manager.h"
#include "world/scene_manager.h"

namespace {

// Stands in for a popup that takes the back key. Returning true ends `Main::onback` before it
// builds the quit alert.
class BackKeyTaker : public engine::Behaviour, public IBackKeyHandler {
 public:
  // The interface asks through a const method while `gameObject()` needs a non-const object, hence
  // the cast; nothing is modified.
  engine::GameObject* backKeyObject() const override { return const_cast<BackKeyTaker*>(this)->gameObject(); }
  bool onBackKey() override {
    ++taken;
    return true;
  }
  int taken = 0;
};

// The usual sequence is `Create()` for the wake, `Step()` for the start, which fills `initGame_`,
// then `initGame_()` for the game's own set-up. A test that leaves out the last call has no UI
// root, no login screen and no fight handlers.
class MainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The singletons outlive a test, so they are dropped before anything is configured; the pack,
    // the wrapper setting and the hooks below must come after this or they would be lost with the
    // old instances.
    ConfigTestFolders::ResetConfigState();
    MsgManager::clearInstance();
    PanelManager::clearInstance();
    BackKeyManager::clearInstance();
    NetManager::clearInstance();
    PlayerData::clearInstance();
    LocalNotificationManager::clearInstance();
    LanguageUtil::clearInstance();
    device::AppLifecycle::Reset();
    MainState::g_isLogin = EM_LOGOUT;
    // The hooks sit in a function-local static, so this removes whatever an earlier test put
    // there. The hooks not replaced below keep their defaults, among them the customer-service
    // loader.
    Main::ResetHooks();
    // A small pack where the resource path rule finds it; no wrappers are made.
    config_pack::PackBuilder pack;
    std::string error;
    ASSERT_TRUE(config_pack::AddTableSource(pack, ConfigFile::kitchen_notification_config,
                                            "row { KitchenNotificationType: 0 KitchenNotificationTime: 43200 }",
                                            &error))
        << error;
    folders_.WritePack(pack);
    DBProtoManager::Instance().SetWrapperRegistrations({}, false);
    // Keeps the callback instead of reading the configuration and starting the SDK. The lambda
    // captures the fixture, so it must not stay in the static hooks once the fixture is gone;
    // `TearDown` resets them for that reason.
    Main::hooks().platformInit = [this](Main&, std::function<void()> initGame) {
      journal_.push_back("platform init @" + std::to_string(engine::Time::frameCount()));
      initGame_ = std::move(initGame);
    };
    Main::hooks().initGuideConfig = [this] {
      // The table state is sampled at the moment of the call, because `InitConfig` may reach this
      // hook only after `g_isProtoInited` is set.
      journal_.push_back("guide config @" + std::to_string(engine::Time::frameCount()) +
                         (MainState::g_isProtoInited ? " ready" : " not ready"));
    };
    // Only the message id is kept, which is enough to tell that the bus delivered a fight's start
    // or end to `HandleMessage`.
    Main::hooks().fight = [this](int id, const BundlePtr&) { journal_.push_back("fight " + std::to_string(id)); };
    Main::hooks().hideTips = [this] { journal_.push_back("hide tips"); };
    texts_ = engine::TextAsset::Create("language",
                                       "Common_QuitConfig=Quit the game?\nCommon_OK=OK\nCommon_Cancel=Cancel\n");
  }
  void TearDown() override {
    Main::ResetHooks();
    // The start-up installed the player state's services; the next test starts on the defaults.
    PlayerServices::Reset();
    device::AppLifecycle::Reset();
    MainState::g_isLogin = EM_LOGOUT;
    // The static would otherwise go on naming a root that belonged to this test's player.
    MainState::UIRoot = nullptr;
    // Only the reconnection tests make a server; in the others the pointer is null.
    if (server_) server_->Stop();
  }
  // `Awake` runs inside `AddComponent`, so everything the wake installs can be checked as soon as
  // this returns. `Start` waits for the first `Step`.
  Main* Create() { return engine::GameObject::Create("Main")->AddComponent<Main>(texts_); }
  // A frame lasts 0.1 simulated seconds whatever the real time, which is longer than the 0.01 s
  // and 0.05 s message delays used below.
  void Step(int frames = 1) { player_.RunFrames(frames, 0.1f); }
  bool Logged(const std::string& text) const { return log_.Contains(text); }

  // Members are destroyed in reverse order, so the player, declared first, goes last: `initGame_`,
  // which holds a reference to `Main`, is released before it.
  engine::Player player_;
  ConfigTestFolders folders_;
  engine::QuietLog quiet_;
  engine::LogCapture log_;
  std::vector<std::string> journal_;
  // Empty until `Main::Start` has run. Calling it before the first `Step` throws
  // `std::bad_function_call`.
  std::function<void()> initGame_;
  engine::Ref<engine::TextAsset> texts_;
  std::unique_ptr<gameserver::GameServer> server_;
};

TEST_F(MainTest, StartUpInstallsTheTutorialTheTimeScaleTheCardsAndTheTownHud) {
  Main* main = Create();
  ASSERT_TRUE(main);
  EXPECT_TRUE(TimeScaleManager::Instance());
  // The accessors return the interface, so a `dynamic_cast` that succeeds shows which
  // implementation the wake installed.
  EXPECT_TRUE(dynamic_cast<BridgeCardPlatform*>(&CardServices::platform()));
  EXPECT_TRUE(dynamic_cast<GuidePlayerHooks*>(&PlayerServices::guide()));
  Step();
  // Runs `InitGame` within this call, so the UI root, the tutorial and the gain stream exist on
  // the next line without another frame.
  initGame_();
  GuideManager* guide = GuideManager::Instance();
  ASSERT_TRUE(guide);
  ASSERT_TRUE(MainState::UIRoot.get());
  EXPECT_EQ(guide->transform()->parent(), MainState::UIRoot->transform());
  // The gain stream floats over every screen; the inventory screens reach the effects.
  GainPropManager* gains = GainPropManager::Instance();
  ASSERT_TRUE(gains);
  UIConfig* uiConfig = MainState::UIRoot->GetComponent<UIConfig>();
  ASSERT_TRUE(uiConfig);
  // `InitGame` hangs the gain stream on the alert canvas when the UI root has one and on the root
  // itself otherwise; this pins the first case.
  EXPECT_EQ(gains->transform()->parent(), uiConfig->alertCanvas.get());
  ASSERT_TRUE(dynamic_cast<StartupInventoryFeatures*>(&InventoryServices::features()));
  engine::GameObject* effect =
      InventoryServices::features().ShowSceneEffect(AwardHeropopup::kEffectId, uiConfig->popupCanvas.get());
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->transform()->parent(), uiConfig->popupCanvas.get());

  // The HUD comes with the town scene, once.
  HudLoader* hud = main->GetComponent<HudLoader>();
  ASSERT_TRUE(hud);
  Step(2);
  // Frames alone do not bring the HUD: the current scene is not the town yet.
  EXPECT_FALSE(BaseUIPanel::Instance());
  SceneManager::current_scene = SceneManager::SCENE_MAIN3D;
  Step(2);
  EXPECT_TRUE(BaseUIPanel::Instance());
  EXPECT_EQ(hud->loads(), 1);
  // Leaves the town and comes back. A loader that only watched for the scene change would load a
  // second HUD, and `loads()` would be 2.
  SceneManager::current_scene = SceneManager::SCENE_BATTLE;
  Step();
  SceneManager::current_scene = SceneManager::SCENE_MAIN3D;
  Step();
  EXPECT_EQ(hud->loads(), 1) << "the HUD that is up stays";
  // The scene, the card platform and the inventory features are static and `TearDown` does not
  // touch them, so this test puts them back itself.
  SceneManager::ResetForTests();
  CardServices::SetPlatform(nullptr);
  InventoryServices::Reset();
}

TEST_F(MainTest, TheDefaultHooksReachTheTipsAndTheTutorial) {
  // Throws away the fixture's journal hooks so that the real tip and tutorial defaults are called.
  // The platform hook is replaced again straight away, since its default would start the SDK.
  Main::ResetHooks();
  Main::hooks().platformInit = [this](Main&, std::function<void()> initGame) { initGame_ = std::move(initGame); };
  Create();
  Step();
  initGame_();
  ASSERT_TRUE(GuideManager::Instance());
  // No tip was ever shown: hiding does nothing and fails nothing.
  Main::hooks().hideTips();
  // The default looks the tutorial manager up at the time of the call and does nothing if there is
  // none, which is why its presence is asserted first.
  Main::hooks().initGuideConfig();
  EXPECT_FALSE(Logged("Can not find the tips/ItemTipsNode"));
}

TEST_F(MainTest, StartUpReadsTheCustomerServiceTextsWithoutWaitingForThem) {
  // The loader's texts are static, so they are cleared before the test and again at its end.
  EServiceConfigLoader::Reset();
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::streamingAssetsPath()) / EServiceConfigLoader::kConfigFile;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete before
  // start-up reads it.
  std::ofstream(file) << "EService_Title = Customer service\n";
  Create();
  Step();
  initGame_();
  EXPECT_FALSE(Logged("service Cfg init ok!")) << "read in a later frame";
  EXPECT_TRUE(MainState::UIRoot.get()) << "start-up went on meanwhile";
  // Steps until the callback has logged, with a limit of ten frames so that a load that does not
  // finish fails the test instead of hanging it.
  for (int i = 0; i < 10 && !Logged("service Cfg init ok!"); ++i) Step();
  EXPECT_TRUE(Logged("service Cfg init ok!"));
  EXPECT_EQ(EServiceConfigLoader::get("EService_Title"), "Customer service");
  EServiceConfigLoader::Reset();
}

TEST_F(MainTest, StartUpRunsInItsOrderOverFrames) {
  // `InitGame` only asks whether this value is empty, so a non-empty name makes `g_hasPerfUser`
  // true. `user_name` is left unset, which gives the empty brackets in the log line checked below.
  engine::PlayerPrefs::SetString("recentUser", "someone");
  Main* main = Create();
  // Wake: the clock, the reminders, the texts and the prefab pool, in the same frame.
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->GetComponent<PrefabPool>());
  EXPECT_TRUE(TimeUtil::isInited());
  EXPECT_EQ(LanguageUtil::Get("Common_OK"), "OK");
  EXPECT_TRUE(journal_.empty());

  // The frame of the wake. If it is 0, the single `Step` runs `Start` in frame 1 and the journal
  // must hold "platform init @1".
  const int woke = engine::Time::frameCount();
  Step();  // start: the platform reads its configuration
  ASSERT_EQ(journal_, (std::vector<std::string>{"platform init @" + std::to_string(woke + 1)}));
  EXPECT_FALSE(main->gameInited());
  // Two further frames without the callback change nothing: `Update` already runs, but only the
  // platform's answer starts the game.
  Step(2);
  EXPECT_FALSE(MainState::UIRoot.get());
  initGame_();  // the configuration has been read
  EXPECT_TRUE(main->gameInited());
  engine::GameObject* root = MainState::UIRoot.get();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "UIRoot");
  EXPECT_EQ(root->transform()->localPosition(), engine::Vector3(-100, 100, 0));
  EXPECT_TRUE(MainState::g_hasPerfUser);
  EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
  EXPECT_TRUE(Logged("g_hasPerfUser:Trueuser_name=[]"));
  // No customer-service file was written in this test, and the callback is expected within the
  // `initGame_` call; the test that writes one expects it in a later frame.
  EXPECT_TRUE(Logged("service Cfg init ok!"));
  EXPECT_TRUE(Logged("init config start!"));
  // `InitConfig` runs inside `StartCoroutine` up to its first `co_await`, so its start line is
  // already logged while the finished line needs the next frame.
  EXPECT_FALSE(Logged("init_config_finished!"));  // one frame later
  EXPECT_FALSE(MainState::g_isProtoInited);

  MsgManager::Instance().SendMsg(MsgID::FIGHT_START);
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END);
  // One platform entry plus the two fights. Sent without a delay, the messages reach
  // `HandleMessage` within `SendMsg`, so no step is needed.
  EXPECT_EQ(journal_.size(), 3u);

  for (int i = 0; i < 10 && !MainState::g_isProtoInited; ++i) Step();
  EXPECT_TRUE(Logged("init_config_finished!"));
  ASSERT_TRUE(MainState::g_isProtoInited);
  // `InitConfig` looks at `g_isProtoInited` once per frame, so the tutorial hook can follow a
  // frame after the tables are ready.
  Step(2);
  EXPECT_EQ(journal_.back().substr(0, 13), "guide config ");
  EXPECT_EQ(journal_.back().substr(journal_.back().size() - 5), "ready");
  int guideCalls = 0;
  // `rfind` with position 0 matches only at the start of the line, and the comparison adds 0 or 1
  // to the count.
  for (const std::string& line : journal_) guideCalls += line.rfind("guide config", 0) == 0;
  EXPECT_EQ(guideCalls, 1);
  // The login screen was asked for.
  EXPECT_EQ(PanelManager::Instance().GetCurrentScenePath(), "panels/LoginPanel");
}

TEST_F(MainTest, TheBackKeyGoesToTheSdkThenTheChainThenTheQuitAlert) {
  Create();
  Step();
  initGame_();
  bool sdkBack = true;
  int deInits = 0;
  // `onback` reads the hooks on each key press, so they can be replaced after the game has
  // started, and flipping `sdkBack` later changes the path taken.
  Main::hooks().useSdkBackHandler = [&sdkBack] { return sdkBack; };
  Main::hooks().sdkDeInit = [&deInits] { ++deInits; };
  engine::Input::PressKey(engine::KeyCode::Escape);
  Step();
  // The SDK's branch returns right after `sdkDeInit`, before the handler chain and the quit alert.
  EXPECT_EQ(deInits, 1);
  EXPECT_FALSE(Logged("no back handler !!!"));

  sdkBack = false;
  BackKeyTaker* taker = engine::GameObject::Create("popup")->AddComponent<BackKeyTaker>();
  BackKeyManager::Instance().AddBackKeyHandler(taker);
  engine::Input::PressKey(engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(taker->taken, 1);
  EXPECT_FALSE(Logged("no back handler !!!"));

  // Takes the only handler added by this test off the chain. The step before the next key press
  // gives the destruction a frame to take effect, so the third press finds nobody and reaches the
  // alert.
  engine::Object::Destroy(taker->gameObject());
  Step();
  engine::Input::PressKey(engine::KeyCode::Escape);
  Step();
  EXPECT_TRUE(Logged("no back handler !!!"));
  int tips = 0;
  for (const std::string& line : journal_) tips += line == "hide tips";
  // Tips are hidden before `onback` chooses a path, so the three presses give three entries
  // although each one ended differently.
  EXPECT_EQ(tips, 3);

  // Passes the same 0 that the alert's OK handler is set up with.
  Main::onQuitOK(0);
  EXPECT_TRUE(Logged("quit application  0    current panel : "));
}

TEST_F(MainTest, PauseIsSentAtOnceAndResumeAtTheNextBusUpdate) {
  Main* main = Create();
  Step();
  std::vector<std::string> seen;
  // Records id and frame together, so "5@1" reads as message 5 delivered in frame 1.
  FuncMsgHandler recorder([&seen](int id, const BundlePtr&) {
    seen.push_back(std::to_string(id) + "@" + std::to_string(engine::Time::frameCount()));
  });
  MsgManager::Instance().AddMsgHandler(MsgID::ON_APPLICATION_PAUSE, &recorder);
  MsgManager::Instance().AddMsgHandler(MsgID::ON_APPLICATION_RESUME, &recorder);
  main->OnApplicationPause(true);
  // The pause message has no delay, so its handlers run inside `OnApplicationPause`, before the
  // connection is closed and without waiting for a frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"5@1"}));
  main->OnApplicationPause(false);
  // The resume message is sent with a delay of 0.01 s, so it waits in the bus and the count is
  // still 1.
  EXPECT_EQ(seen.size(), 1u);
  Step();  // the first update only starts the 0.01 s
  Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].substr(0, 2), "6@");
  EXPECT_TRUE(Logged("on application resume"));
  // Not logged in: no reconnection.
  MainState::g_isLogin = EM_LOGINING;
  // `EM_LOGINING` is not `EM_LOGINON`, so the resume message is sent but neither `Connect` nor the
  // time check is started.
  main->OnApplicationPause(false);
  Step(3);
  EXPECT_EQ(main->reVerifyRuns(), 0);
  EXPECT_NE(NetManager::Instance().SockState(), State_Connected);
}

TEST_F(MainTest, ResumingWhileLoggedInReconnectsAndVerifiesTheTimeOnce) {
  server_ = std::make_unique<gameserver::GameServer>();
  ASSERT_TRUE(server_->Start());
  Main* main = Create();
  Step();
  NetManager::Instance().chooseIP = "127.0.0.1";
  NetManager::Instance().choosePort = server_->port();
  MainState::g_isLogin = EM_LOGINON;
  // Goes through the device's life cycle instead of calling `Main` directly, so the route from the
  // platform to `OnApplicationPause` is covered too.
  device::AppLifecycle::EnterBackground();
  device::AppLifecycle::EnterForeground();
  // The socket needs real time while the frames are simulated, hence the sleep. The limit of 200
  // rounds at 5 ms allows at least one second for the connection.
  for (int i = 0; i < 200 && main->reVerifyRuns() == 0; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The counter goes up only after `reVerifyTime` has seen the socket connected, just before it
  // sends the request.
  ASSERT_EQ(main->reVerifyRuns(), 1);
  ASSERT_TRUE(server_->WaitForFrames(1, 2000));
  bool verify = false;
  for (const auto& f : server_->frames()) verify |= f.id == module_core::ID_C2S_TIME_VERIFY_REQ;
  EXPECT_TRUE(verify);
  // Further frames must not send the check again: the coroutine ends after its one request.
  Step(5);
  EXPECT_EQ(main->reVerifyRuns(), 1);
}

TEST_F(MainTest, TheBusIsUpdatedBeforeThePanelManager) {
  Main* main = Create();
  ASSERT_NE(main, nullptr);
  Step();
  // A delayed event whose handler queues a screen action: with the bus first,
  // the action runs in the panel manager's next update, one frame later.
  constexpr int kEvent = 987654;
  // A frame count is not negative, so -1 means the event has not been delivered yet.
  int deliveredAt = -1;
  FuncMsgHandler queuer([&deliveredAt](int, const BundlePtr&) {
    deliveredAt = engine::Time::frameCount();
    PanelManager::Instance().CloseAllPopups(0.0f);
  });
  MsgManager::Instance().AddMsgHandler(kEvent, &queuer);
  MsgManager::Instance().SendMsg(kEvent, nullptr, 0.05f);
  for (int i = 0; i < 10 && deliveredAt < 0; ++i) Step();
  ASSERT_GE(deliveredAt, 0);
  ASSERT_EQ(PanelManager::Instance().queuedActions().size(), 1u) << "not run in the frame it was queued";
  Step();
  EXPECT_TRUE(PanelManager::Instance().queuedActions().empty()) << "run in the frame after";
  // The handler is a local that writes to another local, so it is taken off the bus before both go
  // out of scope.
  MsgManager::Instance().RemoveMsgHandler(&queuer);
}

TEST_F(MainTest, ResumingReconnectsOnlyWhenLoggedIn) {
  server_ = std::make_unique<gameserver::GameServer>();
  ASSERT_TRUE(server_->Start());
  Main* main = Create();
  Step();
  // A server to reach: only the login state keeps the client from it.
  NetManager::Instance().chooseIP = "127.0.0.1";
  NetManager::Instance().choosePort = server_->port();
  // Resumes and then runs 40 frames with 5 ms sleeps, at least 200 ms of real time, so that a
  // connection that should not happen has time to show up at the server.
  auto resumeAndWait = [&] {
    main->OnApplicationPause(false);
    for (int i = 0; i < 40; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  // The states that must not connect come first, while the server's count is still 0; the
  // logged-in case then has to raise it to exactly 1.
  for (EMLoginStatus state : {EM_LOGOUT, EM_LOGINING}) {
    MainState::g_isLogin = state;
    resumeAndWait();
    EXPECT_EQ(server_->connections(), 0) << "login state " << state;
    EXPECT_NE(NetManager::Instance().SockState(), State_Connected) << "login state " << state;
    // An attempt still under way would not show as connected, so that state is excluded as well.
    EXPECT_NE(NetManager::Instance().SockState(), State_TryConnecting) << "login state " << state;
    EXPECT_EQ(main->reVerifyRuns(), 0) << "login state " << state;
  }
  MainState::g_isLogin = EM_LOGINON;
  resumeAndWait();
  EXPECT_EQ(server_->connections(), 1);
  EXPECT_EQ(main->reVerifyRuns(), 1);
}

TEST_F(MainTest, LogoutAndQuitClearWhatTheyOwn) {
  Main* main = Create();
  Step();
  initGame_();
  // Before the tables are read the player data stays.
  PlayerData* data = &PlayerData::Instance();
  MainState::g_isLogin = EM_LOGINON;
  // Stands for a timer that belongs to a login; both logout and quit clear them through
  // `WQTime::Clear`.
  WQTime::Register("probe", 100000, [] {}, nullptr);
  ASSERT_TRUE(WQTime::IsRegistered("probe"));
  // The first logout comes while `g_isProtoInited` is false. Timers and login state are cleared,
  // but the player data is skipped, so the same instance must still be there.
  Main::ClearDataByLogout();
  EXPECT_FALSE(WQTime::IsRegistered("probe"));
  EXPECT_EQ(MainState::g_isLogin, EM_LOGOUT);
  EXPECT_TRUE(PlayerData::isInstance());
  EXPECT_EQ(&PlayerData::Instance(), data);
  for (int i = 0; i < 10 && !MainState::g_isProtoInited; ++i) Step();
  ASSERT_TRUE(MainState::g_isProtoInited);
  // With the tables read, the same call also empties the player data and drops its singleton.
  Main::ClearDataByLogout();
  EXPECT_FALSE(PlayerData::isInstance());

  MainState::g_isLogin = EM_LOGINON;
  main->OnApplicationQuit();
  EXPECT_EQ(MainState::g_isLogin, EM_LOGOUT);
  EXPECT_FALSE(MsgManager::isInstance());
  EXPECT_FALSE(PanelManager::isInstance());
  // Unlike the bus and the panel manager, the table manager is cleared but not dropped, so its
  // state can still be asked.
  EXPECT_EQ(DBProtoManager::Instance().state(), DBProtoManager::State::Cleared);
  // Handlers registered before quit are gone from the new bus.
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START);
  // The one entry is the platform's from the start. `Instance()` made a new bus without `Main` on
  // it, so the fight message adds nothing.
  EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(MainTest, WithoutATextTableTheClientDoesNotStart) {
  engine::GameObject* go = engine::GameObject::Create("Main");
  // A null text asset leaves the wake without texts, whether `Init` returns false or throws, and
  // `Awake` then destroys the component.
  go->AddComponent<Main>(nullptr);
  // `DestroyImmediate` acts within `AddComponent`, so the component is already gone while its game
  // object remains.
  EXPECT_FALSE(go->GetComponent<Main>());
  Step(3);
  // `Start` did not run either, or the journal would hold a platform entry.
  EXPECT_TRUE(journal_.empty());
}

}  // namespace

namespace {

TEST_F(MainTest, TheNetworkClientsGameCallsReachTheGame) {
  Create();
  Step();
  initGame_();
  for (int i = 0; i < 10 && !MainState::g_isProtoInited; ++i) Step();
  ASSERT_TRUE(MainState::g_isProtoInited);
  MainState::g_isLogin = EM_LOGINON;
  // Makes sure there is player data, so that its absence after the logout call means something.
  PlayerData::Instance();
  net::NetServices::hooks().ClearDataByLogout();
  EXPECT_EQ(MainState::g_isLogin, EM_LOGOUT);
  EXPECT_FALSE(PlayerData::isInstance());
  net::NetServices::hooks().SetChangeCatPanel(false);
  EXPECT_FALSE(PlayerData::Instance().ChangeCatPanel);
  log_.Clear();
  net::NetServices::hooks().ChangeLoginPanel(net::EM_FROM_DISCONNECT);
  // Start-up has already asked for a login screen with `EM_FROM_COMMON`, so an open panel proves
  // nothing by itself; the reason tells the new request from the first.
  auto reopened = [] { return LoginPanel::Current() && LoginPanel::Current()->fromWhere() == net::EM_FROM_DISCONNECT; };
  for (int i = 0; i < 30 && !reopened(); ++i) Step();
  EXPECT_TRUE(reopened());
}

}  // namespace

namespace {

TEST_F(MainTest, WakeInstallsTheRoleAndWorldHandlersTheTownHudAndTheLoginScreensBridgeHooks) {
  // Removes what earlier tests may have installed. The two assertions below confirm the empty
  // starting point, so what is found after `Create` comes from this wake.
  HudServices::SetFeatures(nullptr);
  BridgeServices::SetHooks(nullptr);
  GuideServices::Set(nullptr);
  net::NetServices::Reset();
  ASSERT_FALSE(dynamic_cast<TownHudFeatures*>(&HudServices::features()));
  ASSERT_FALSE(dynamic_cast<LoginScreenBridgeHooks*>(&BridgeServices::hooks()));
  Create();
  EXPECT_TRUE(NetManager::isInstance()) << "the wake makes the network manager, not the first update";
  // The login's replies have their rows, with the types the server sends.
  const ReceiveTable& rows = NetManager::Instance().receiveTable();
  // Message ids with the full protobuf type names that their rows in the receive table must carry.
  const struct {
    uint16_t id;
    const char* type;
  } replies[] = {{module_core::ID_ROLE_BASE_RES, "module_core.PBMsgRoleBaseInfoRes"},
                 {module_battle::ID_S2C_SEND_WORLD_INFO, "module_battle.PBMsgWorldInfo"},
                 {module_battle::ID_S2C_SEND_BATTLE_INFO, "module_battle.PBMsgBattleInfo"}};
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.id);
    const ProtocolAnalytical* row = rows.Find(reply.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->TypeName(), reply.type);
  }
  EXPECT_TRUE(dynamic_cast<TownHudFeatures*>(&HudServices::features()));
  // The bridge holds one hooks object, so the voice tool's wraps the login screens' and keeps it
  // as `inner()`. Both layers are checked, since installing them in the other order would lose
  // this nesting.
  auto* voiceHooks = dynamic_cast<chat_wiring::VoiceBridgeHooks*>(&BridgeServices::hooks());
  ASSERT_NE(voiceHooks, nullptr) << "the voice tool's hooks over the login screens'";
  EXPECT_TRUE(dynamic_cast<LoginScreenBridgeHooks*>(voiceHooks->inner()));
  EXPECT_TRUE(dynamic_cast<BridgeForNet*>(&net::NetServices::bridge()));
  EXPECT_TRUE(dynamic_cast<StartupGuideOutside*>(&GuideServices::outside()));
}

// The platform's own read of the game configuration (the default hook) sets
// the fight digest's prefix and the photo store's address before the game starts.
TEST_F(MainTest, TheGameConfigurationReadSetsTheFightDigestPrefixAndThePhotoStore) {
  ResetBridgeStatics();
  device::NativeStandIn::Shared().Reset();
  Main* main = Create();
  // The wake is done with the fixture's hooks in place; from this point the platform hook is the
  // default, which goes through the real bridge.
  Main::ResetHooks();
  const struct {
    const char* name;
    const char* config;
    // An empty prefix counts as none: "FightDigestPrefix=" reads as an empty string, which the
    // default hook turns into `nullopt`, while "PCF" is passed on as it is.
    std::optional<std::string> prefix;
    const char* photoBase;
  } rows[] = {
      {"a prefix", "GameID=1\nFightDigestPrefix=PCF\nPhotoBaseURL=http://photos.test/img/\n", "PCF",
       "http://photos.test/img/"},
      {"none", "GameID=1\n", std::nullopt, ""},
      {"an empty one", "GameID=1\nFightDigestPrefix=\n", std::nullopt, ""},
  };
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::streamingAssetsPath()) / "gameconfig" / "gameConfig.txt";
  std::filesystem::create_directories(file.parent_path());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    log_.Clear();
    // A marker that no row expects, so that a change to `nullopt` can be told from no change at
    // all.
    CFightVerify::SetDigestPrefix("left from before");
    // Opening the stream truncates the previous row's file, and the temporary closes it before the
    // hook is called.
    std::ofstream(file) << row.config;
    bool read = false;
    Main::hooks().platformInit(*main, [&read] {
      read = true;
      // Checked inside the callback because the order matters: the default hook hands the
      // configuration on before it calls `initGame`.
      EXPECT_TRUE(CFightVerify::DigestPrefix() != std::optional<std::string>("left from before"))
          << "set before the game starts";
    });
    EXPECT_EQ(CFightVerify::DigestPrefix(), std::optional<std::string>("left from before")) << "read in a later frame";
    // The first of these steps also runs `Main::Start`, which goes through the same default hook.
    for (int i = 0; i < 10 && !read; ++i) Step();
    ASSERT_TRUE(read);
    EXPECT_EQ(CFightVerify::DigestPrefix(), row.prefix);
    EXPECT_EQ(Logged("the game configuration has no FightDigestPrefix"), !row.prefix.has_value());
    // Photos of roles come from the configured store.
    EXPECT_EQ(PlayerServices::photoBaseAddress(), row.photoBase);
  }
  // The prefix is static and `TearDown` leaves it alone, so it is cleared for the tests that
  // follow.
  CFightVerify::SetDigestPrefix(std::nullopt);
}

TEST_F(MainTest, TheSdksCoreIsMadeWhileTheSettingsAreReadAndTheSdkStartsAfterTheGame) {
  ResetBridgeStatics();
  device::NativeStandIn& native = device::NativeStandIn::Shared();
  native.Reset();
  platform_sdk::VUVEV::Reset();
  Main* main = Create();
  Main::ResetHooks();
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::streamingAssetsPath()) / "gameconfig" / "gameConfig.txt";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "GameID=1\n";
  const std::string accountsRead = "sdk: getAllUsersWithIsOnLine";
  // Drops the wake's log lines, so the accounts line found below must come from the platform hook.
  log_.Clear();
  std::vector<std::string> order;
  Main::hooks().platformInit(*main, [&] {
    // The native call counts are taken inside the callback, which fixes what the SDK had done at
    // the moment the game started.
    order.push_back("game, the SDK's object named " + std::to_string(native.count("vuvevSetMessageObjName")) +
                    " times, initialised " + std::to_string(native.count("vuvevInit")));
  });
  // Made in the settings' frame: its saved accounts are read, the SDK itself is not started.
  EXPECT_TRUE(Logged(accountsRead));
  EXPECT_EQ(native.count("vuvevSetMessageObjName"), 0u);
  EXPECT_EQ(native.count("vuvevInit"), 0u);
  for (int i = 0; i < 10 && order.empty(); ++i) Step();
  ASSERT_EQ(order, std::vector<std::string>{"game, the SDK's object named 0 times, initialised 0"});
  // The loop stops after the step in which the callback ran, so a count of 1 means the SDK was
  // named later in that same frame.
  EXPECT_EQ(native.count("vuvevSetMessageObjName"), 1u) << "in the game's frame, after it";
  EXPECT_EQ(native.count("vuvevInit"), 1u);
  platform_sdk::VUVEV::Reset();
}

TEST_F(MainTest, TheStartUpSceneOpensWithTheShippedTextTableAndNotWithout) {
  // Nothing has written the table yet, so opening must give null and log the error instead of
  // making a `Main` that cannot start.
  EXPECT_FALSE(startup_scene::Open());
  EXPECT_TRUE(log_.Contains(engine::LogType::Error, "no text table at Resources/language"));
  const std::filesystem::path table = std::filesystem::path(engine::Application::dataPath()) / "Resources" / "language.txt";
  std::filesystem::create_directories(table.parent_path());
  // "Fine" differs from the fixture's "OK", so reading it back shows that the text came from this
  // file and not from `texts_`.
  std::ofstream(table) << "Common_OK=Fine\n";
  Main* main = startup_scene::Open();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->gameObject()->name(), "Main");
  EXPECT_EQ(LanguageUtil::Get("Common_OK"), "Fine");
}

}  // namespace
