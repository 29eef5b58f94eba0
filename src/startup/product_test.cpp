// The product as a phone runs it: the start-up object alone on the shipped
// data, the platform answered by the native stand-in, a scripted game server
// on loopback. Nothing of the headless harness is here, so every subsystem
// that the flow reaches must have been joined by start-up itself, and every
// folder it writes to set by start-up from the phone's. It runs in an empty
// working folder, with a home, XDG and temporary folders of its own.
#include "startup/main.h"
#include "startup/startup_scene.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "device/user_defaults.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/child_process.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "guide/story/story_manager.h"
#include "login/bridge/bridge_net_services.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/net_services.h"
#include "native/update/file_util.h"
#include "platform_sdk/account/sdk_support.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "shop/module_shop.pb.h"
#include "startup/phone_roots.h"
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

// Where a process could write besides its documents folder: the working
// folder, the temporary folder, and the home with its XDG folders. Each is an
// empty folder of its own while the test runs; the documents folder sits
// beside them.
class Surroundings {
 public:
  static constexpr std::array<const char*, 6> kVariables = {"HOME",          "TMPDIR",          "XDG_STATE_HOME",
                                                            "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
  Surroundings() {
    for (const char* folder : {"work", "tmp", "home", "documents"}) std::filesystem::create_directories(base_.path() / folder);
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    const std::filesystem::path home = base_.path() / "home";
    setenv("HOME", home.c_str(), 1);
    setenv("TMPDIR", (base_.path() / "tmp").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / ".local" / "state").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local" / "share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    std::error_code ec;
    workingBefore_ = std::filesystem::current_path(ec);
    std::filesystem::current_path(base_.path() / "work", ec);
  }
  ~Surroundings() {
    std::error_code ec;
    if (!workingBefore_.empty()) std::filesystem::current_path(workingBefore_, ec);
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  Surroundings(const Surroundings&) = delete;
  Surroundings& operator=(const Surroundings&) = delete;

  std::filesystem::path documents() const { return base_.path() / "documents"; }
  // Everything written outside the documents folder, relative to the folders above.
  std::vector<std::string> WrittenOutside() const {
    std::vector<std::string> written;
    std::error_code ec;
    for (const char* folder : {"work", "tmp", "home"})
      for (auto it = std::filesystem::recursive_directory_iterator(base_.path() / folder, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        written.push_back(std::filesystem::relative(it->path(), base_.path(), ec).string());
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(base_.path(), ec)) {
      const std::string name = e.path().filename().string();
      if (name != "work" && name != "tmp" && name != "home" && name != "documents") written.push_back(name);
    }
    return written;
  }

 private:
  engine::TempFolder base_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  std::filesystem::path workingBefore_;
};

// Whether `path` lies in `folder`.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::filesystem::path rel = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !rel.empty() && *rel.begin() != "..";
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
  // The folders start-up set point at the test's folders; the next test finds none.
  phone_roots::Choose({});
  platform_sdk::Settings().documents.clear();
  platform_sdk::Settings().crashFile.clear();
  native::SetRoots({});
  device::UserDefaults::UseFile({});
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

  ProductTest() : player_(PhoneSettings(surroundings_.documents())) {}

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
    ASSERT_TRUE(
        engine::WriteFileAtomically(surroundings_.documents() / "Data" / "Raw" / "gameconfig" / "serverlist.xml", list));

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

  // The login as a player plays it, to the campaign map: the notice closed, the
  // platform login and the server list by themselves, the enter button.
  void LogInToTheCampaignMap() {
    ASSERT_TRUE(StartMain()) << Recent();
    ASSERT_TRUE(RunUntil([this] { return Scene() == "panels/LoginPanel"; }, 10)) << Recent();
    ASSERT_TRUE(RunUntil([] { return MainState::g_isProtoInited; }, 30)) << Recent();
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
  Surroundings surroundings_;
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
  LogInToTheCampaignMap();
  if (HasFatalFailure()) return;
  // Start-up read the configuration's digest prefix.
  EXPECT_EQ(CFightVerify::DigestPrefix(), std::optional<std::string>(shippedPrefix_));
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

// The start-up object alone sets every folder the SDK, the native layer and
// the defaults use from the phone's, and the whole login writes nothing
// outside the documents folder it was given.
TEST_F(ProductTest, TheGameAloneKeepsEverythingItWritesInItsDocumentsFolder) {
  LogInToTheCampaignMap();
  if (HasFatalFailure()) return;
  const std::filesystem::path documents = surroundings_.documents();
  const std::filesystem::path data = ShippedData();
  const platform_sdk::SdkSettings& sdk = platform_sdk::Settings();
  EXPECT_EQ(sdk.documents, documents);
  EXPECT_EQ(sdk.bundleFolder, data / "sdk");
  EXPECT_EQ(sdk.configFile, data / "sdk" / "qv_config.cfg");
  EXPECT_TRUE(Inside(sdk.crashFile, documents)) << sdk.crashFile;
  const native::NativeRoots roots = native::Roots();
  EXPECT_EQ(roots.data, data);
  EXPECT_EQ(roots.documents, documents);
  EXPECT_TRUE(Inside(roots.temp, documents)) << roots.temp;
  EXPECT_TRUE(Inside(device::UserDefaults::Standard().file(), documents)) << device::UserDefaults::Standard().file();
  // What is kept goes to disk: the defaults (a fresh phone writes them once a value is
  // set), and the key-value store at quit.
  device::UserDefaults::Standard().Set("product_test_kept", true);
  device::UserDefaults::Standard().Synchronize();
  player_.Quit();
  EXPECT_TRUE(std::filesystem::is_regular_file(device::UserDefaults::Standard().file()));
  EXPECT_FALSE(std::filesystem::is_empty(documents));
  EXPECT_EQ(surroundings_.WrittenOutside(), std::vector<std::string>{});
}

// A process ended during a write leaves its temporary beside the file: the start
// removes those of ended processes below the documents folder, off the frame,
// beside a file never written again too; the file itself stays.
TEST_F(ProductTest, TheStartRemovesTheTemporariesThatEndedProcessesLeftInTheDocumentsFolder) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_TRUE(engine::ExitedWith(engine::WaitForChild(child, std::chrono::seconds(60), "the ended child"), 0));
  const std::filesystem::path folder = surroundings_.documents() / "Library" / "Kept";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "old.json") << "whole";
  const std::filesystem::path left = folder / ("old.json.tmp" + std::to_string(child) + ".1");
  std::ofstream(left) << "half";
  ASSERT_TRUE(StartMain()) << Recent();
  EXPECT_TRUE(RunUntil([&] { return !std::filesystem::exists(left); }, 5)) << Recent();
  EXPECT_EQ(engine::ReadWholeFile(folder / "old.json"), std::string("whole"));
}

// A launcher's own SDK set-up file is used when the bundle has it; one it
// does not have leaves the shipped file in use.
TEST(PhoneRootsTest, TheSdkSettingsFileIsTheChosenOneWhenTheBundleHasIt) {
  engine::TempFolder data;
  std::filesystem::create_directories(data.path() / "sdk");
  ASSERT_TRUE(engine::WriteFileAtomically(data.path() / "sdk" / "pay.cfg", "jailBreak=1\n"));
  const std::filesystem::path documents = "/phone/Documents";
  struct Row {
    const char* chosen;
    const char* file;
  } rows[] = {{"", "qv_config.cfg"}, {"pay.cfg", "pay.cfg"}, {"missing.cfg", "qv_config.cfg"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.chosen);
    const phone_roots::Roots roots = phone_roots::RootsFor(data.path(), documents, {r.chosen});
    EXPECT_EQ(roots.sdkConfigFile, data.path() / "sdk" / r.file);
    EXPECT_EQ(roots.sdkBundleFolder, data.path() / "sdk");
    EXPECT_TRUE(Inside(roots.sdkCrashFile, documents));
    EXPECT_TRUE(Inside(roots.temp, documents));
    EXPECT_TRUE(Inside(roots.userDefaults, documents));
  }
  // No documents folder: nothing to keep on disk.
  const phone_roots::Roots none = phone_roots::RootsFor(data.path(), {}, {});
  EXPECT_TRUE(none.sdkCrashFile.empty());
  EXPECT_TRUE(none.userDefaults.empty());
}

}  // namespace
