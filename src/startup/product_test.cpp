// The product as a phone runs it: the start-up object alone on the shipped
// data, the platform answered by the native stand-in, a scripted game server
// on loopback. Nothing of the headless harness is here, so every subsystem
// that the flow reaches must have been joined by start-up itself.
#include "startup/main.h"
#include "startup/startup_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "battle/module_battle.pb.h"
#include "battle/rules/fight_manager.h"
#include "battle/rules/fight_result.h"
#include "battle/rules/skill_mgr.h"
#include "config/config_test_support.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "device/app_lifecycle.h"
#include "device/native/native_stand_in.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "guide/story/story_manager.h"
#include "login/bridge/bridge_net_services.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "shop/module_shop.pb.h"
#include "tools/gameserver/fight_digest.h"
#include "tools/gameserver/game_server.h"
#include "ui/back_key_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_label.h"
#include "uikit/ui_test_driver.h"
#include "widgets/atlas/icon_atlas.h"

namespace {

// The build's data folder: the checkout's data as it ships, with the config pack.
std::filesystem::path ShippedData() {
  if (const char* binary = std::getenv("GAME_BINARY_DIR")) return std::filesystem::path(binary) / "data";
  return STARTUP_TEST_DATA_DIR;
}

std::string ReadShipped(const std::filesystem::path& relative) {
  const std::optional<std::string> text = engine::ReadWholeFile(ShippedData() / relative);
  return text.value_or("");
}

// What a fresh process starts with.
void ResetProcessState() {
  ConfigTestFolders::ResetConfigState();
  MsgManager::clearInstance();
  PanelManager::clearInstance();
  BackKeyManager::clearInstance();
  NetManager::clearInstance();
  net::NetServices::Reset();
  PlayerData::clearInstance();
  StoryManager::clearInstance();
  LanguageUtil::clearInstance();
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  WQTime::Clear();
  WQTime::Continue();
  TimeUtil::Reset();
  ResetBridgeStatics();
  device::AppLifecycle::Reset();
  device::NativeStandIn::Shared().Reset();
  MainState::g_isLogin = EM_LOGOUT;
  MainState::g_isIconInited = false;
  MainState::last_username.clear();
  MainState::last_userId = 0;
  MainState::UIRoot = nullptr;
  Main::ResetHooks();
  PlayerServices::Reset();
  engine::Application::ClearQuitRequest();
}

engine::PlayerSettings PhoneSettings(const std::filesystem::path& documents) {
  engine::PlayerSettings settings;
  settings.data_path = ShippedData().string();
  settings.documents_path = documents.string();
  settings.cache_path = (documents / "cache").string();
  return settings;
}

class ProductTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;
  static constexpr const char* kLoginPanel = "UIRoot/ContentCanvas/LoginPanel(Clone)";

  ProductTest() : player_(PhoneSettings(documents_.path())) {}

  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_regular_file(ShippedData() / "Raw" / "extraconfig" / "db_index.txt"))
        << "no config pack in " << ShippedData() << " (build client_data and config_data)";
    gameserver::Script script;
    std::string error;
    ASSERT_TRUE(gameserver::ParseScript(ReadShipped("gameserver/existing.txt"), &script, &error)) << error;
    gameserver::GameServer::Options options;
    options.lifetimeSeconds = 120;
    // The server checks each fight result against the prefix the client ships with.
    options.digestPrefix = gameserver::DigestPrefixFromGameConfig(ReadShipped("Raw/gameconfig/gameConfig.txt"));
    ASSERT_TRUE(options.digestPrefix.has_value());
    shippedPrefix_ = *options.digestPrefix;
    server_ = std::make_unique<gameserver::GameServer>(std::move(script), options);
    ASSERT_TRUE(server_->Start(&error)) << error;

    // The phone: its SDK's account, and the shipped notice as its notice address.
    device::NativeStandIn& phone = device::NativeStandIn::Shared();
    phone.SetAccount({"demo-player", "demo-token", "", ""});
    phone.table().updateInfoUrl = "file://" + (ShippedData() / "web" / "notice.xml").string();
    // A downloaded server list in the documents folder replaces the shipped one; it names the scripted server.
    const std::string list = "<servers>\n  <serverlist open=\"1\" random_count=\"1\" version=\"1\">\n"
                             "    <server gateway_id=\"1\" addr=\"127.0.0.1:" +
                             std::to_string(server_->port()) +
                             "\" label=\"Plum Blossom\" status=\"open\" tag=\"2\"/>\n  </serverlist>\n</servers>\n";
    ASSERT_TRUE(engine::WriteFileAtomically(documents_.path() / "Data" / "Raw" / "gameconfig" / "serverlist.xml", list));

    fights_ = std::make_unique<FuncMsgHandler>(
        [this](int msgID, const BundlePtr& bundle) {
          if (msgID != MsgID::FIGHT_START) return;
          ++fightStarts_;
          fightBattle_ = bundle && bundle->contains("battle_id") ? bundle->getValue<int32_t>("battle_id") : 0;
          // What the fight found when it started: the templates of the report's two common skills.
          templatesAtStart_ = CFightManager::isInstance() && CSkillMgr::isInstance() &&
                              CSkillMgr::Instance().GetSkillTpl(11001) && CSkillMgr::Instance().GetSkillTpl(11002);
        },
        "ProductTestFights");
  }

  void TearDown() override {
    if (MsgManager::isInstance() && fights_) MsgManager::Instance().RemoveMsgHandler(fights_.get());
    if (IconAtlas::isInstance()) IconAtlas::clearInstance();
    if (!player_.hasQuit()) player_.Quit();
    if (server_) server_->Stop();
    ResetProcessState();
  }

  // The start-up scene as the application opens it, with the shipped text table.
  Main* StartMain() {
    Main* main = startup_scene::Open();
    // Fights are watched on the bus the start-up object drives.
    MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_START, fights_.get());
    return main;
  }

  // Frames until `done`, at most `seconds` of frame time; a short real pause
  // per frame lets the bytes cross the loopback.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      player_.StepFrame(kFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  // Taps a widget once it is on screen (and has started: a frame later) and takes the touch.
  bool TapWhenThere(const std::string& path, float seconds) {
    if (!RunUntil([&] { return uikit::UITestDriver::Find(path) != nullptr; }, seconds)) return false;
    player_.StepFrame(kFrame);
    bool tapped = false;
    RunUntil([&] { return tapped = uikit::UITestDriver::Tap(path); }, seconds);
    return tapped;
  }

  std::string Scene() const { return PanelManager::isInstance() ? PanelManager::Instance().GetCurrentScenePath() : ""; }
  std::string Popup() const {
    return PanelManager::isInstance() && PanelManager::Instance().curPopup() ? PanelManager::Instance().curPopupPath()
                                                                             : "";
  }
  std::vector<uint16_t> Received() const {
    std::vector<uint16_t> ids;
    for (const gameserver::ReceivedFrame& f : server_->frames()) ids.push_back(f.id);
    return ids;
  }
  bool ServerGot(uint16_t id) const {
    const std::vector<uint16_t> ids = Received();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // The last lines logged, to say where a failing run stopped.
  std::string Recent() const {
    const std::vector<engine::LogEntry>& entries = log_.entries();
    std::string out = "screen " + Scene() + ", popup " + Popup() + "; last lines:\n";
    for (size_t i = entries.size() > 30 ? entries.size() - 30 : 0; i < entries.size(); ++i)
      out += entries[i].message + "\n";
    return out;
  }

  // Before the player: it starts on what a fresh process has.
  struct FreshProcess {
    FreshProcess() { ResetProcessState(); }
  } fresh_;
  engine::TempFolder documents_;
  engine::Player player_;
  engine::QuietLog quiet_;
  engine::LogCapture log_;
  std::unique_ptr<gameserver::GameServer> server_;
  std::string shippedPrefix_;
  std::unique_ptr<FuncMsgHandler> fights_;
  int fightStarts_ = 0;
  int fightBattle_ = 0;
  bool templatesAtStart_ = false;
};

TEST_F(ProductTest, TheLoginLeadsToTheCampaignMapAndAServerFightEndsWithAResultTheServerAccepts) {
  ASSERT_TRUE(StartMain()) << Recent();
  // Start-up: the configuration, the login screen, the tables.
  ASSERT_TRUE(RunUntil([this] { return Scene() == "panels/LoginPanel"; }, 10)) << Recent();
  ASSERT_TRUE(RunUntil([] { return MainState::g_isProtoInited; }, 30)) << Recent();
  EXPECT_EQ(CFightVerify::DigestPrefix(), std::optional<std::string>(shippedPrefix_));

  // The notice is read and closed; the platform login and the server list come by themselves.
  ASSERT_TRUE(RunUntil([this] { return Popup() == "panels/LoginNoticePopup"; }, 10)) << Recent();
  ASSERT_TRUE(TapWhenThere("UIRoot/PopupCanvas/LoginNoticePopup(Clone)/Offset/buttonOK", 5));
  const std::string serverName = std::string(kLoginPanel) + "/btnSelectServer/textCurServer";
  ASSERT_TRUE(RunUntil(
      [&] {
        engine::GameObject* label = uikit::UITestDriver::Find(serverName);
        auto* text = label ? label->GetComponent<uikit::UILabel>() : nullptr;
        return text && text->text() == "Plum Blossom";
      },
      15))
      << Recent();
  ASSERT_TRUE(TapWhenThere(std::string(kLoginPanel) + "/btnLoginGame", 5));

  // 1032 (the role) and 5122 (the world, below the town's level) lead to the campaign map.
  ASSERT_TRUE(RunUntil([this] { return Scene() == "panels/HeDengPanel"; }, 15)) << Recent();
  ASSERT_TRUE(PlayerData::isInstance());
  EXPECT_EQ(PlayerData::Instance().roleId, 10001);
  EXPECT_EQ(PlayerData::Instance().level, 5);
  EXPECT_EQ(MainState::g_isLogin, EM_LOGINON);
  ASSERT_FALSE(Received().empty());
  EXPECT_EQ(Received()[0], 1025);
  // The tutorial, rebuilt for the role, asked for the draw-card state.
  EXPECT_TRUE(ServerGot(module_shop::ID_CARDS_SHOP_REQ));

  // The first gate's fight: the server's report starts it with the shipped templates.
  NetManager::Instance().GameRequest().EnterBattle(100101);
  ASSERT_TRUE(RunUntil([this] { return fightStarts_ > 0; }, 10)) << Recent();
  EXPECT_EQ(fightBattle_, 100101);
  EXPECT_TRUE(templatesAtStart_) << "the fight started without its templates";
  // Played to its end, the result goes back with the digest of the report's inputs.
  ASSERT_TRUE(RunUntil([this] { return ServerGot(module_battle::ID_C2S_PASS_BATTLE); }, 120)) << Recent();
  const std::vector<gameserver::ReceivedFrame> frames = server_->frames();
  auto pass = std::find_if(frames.begin(), frames.end(),
                           [](const gameserver::ReceivedFrame& f) { return f.id == module_battle::ID_C2S_PASS_BATTLE; });
  ASSERT_NE(pass, frames.end());
  module_battle::PBMsgPassBattle result;
  ASSERT_TRUE(result.ParseFromString(pass->body));
  EXPECT_GT(result.fight_verify().index(), 0);
  const bool won = result.fight_verify().fight_result() == 1;
  // The shipped prefix, the role, the report's verify time, the one wave's enemy, the result, the loops, the rand value.
  EXPECT_EQ(result.fight_verify().key(),
            CFightVerify::Md5Hex(shippedPrefix_ + ";10001;1798300000;500001:;" + (won ? "true" : "false") + ";" +
                                 std::to_string(result.fight_verify().index()) + ";4242"));
  const std::vector<gameserver::GameServer::DigestVerdict> verdicts = server_->digestVerdicts();
  ASSERT_EQ(verdicts.size(), 1u);
  EXPECT_TRUE(verdicts[0].accepted) << verdicts[0].why;
  // The won fight's screen follows the server's answer.
  EXPECT_TRUE(won);
  EXPECT_TRUE(RunUntil([this] { return Popup() == "panels/BattleWinPopup"; }, 20)) << Recent();
}

}  // namespace
