// The two platform states and the plugin tool's own operations.
#include "login/bridge/platform_state.h"

#include "login/bridge/bridge_test_support.h"

namespace {

// Stands for the bridge's scene object and records what it is sent.
class Listener : public engine::Behaviour {
 public:
  // The registered strings, not the C++ method names, are what a message has to match: a message
  // "onLogoutFinish" runs OnLogout.
  Listener() {
    RegisterMethod("onInitFinish", &Listener::OnInit);
    RegisterMethod("onLoginFinish", &Listener::OnLogin);
    RegisterMethod("onLogoutFinish", &Listener::OnLogout);
  }
  void OnInit(const std::string& s) { got.push_back("init:" + s); }
  void OnLogin(const std::string& s) { got.push_back("login:" + s); }
  void OnLogout(const std::string& s) { got.push_back("logout:" + s); }
  // Kept in order of arrival, so a test can compare the whole sequence or only the last entry.
  std::vector<std::string> got;
};

class PlatformStateTest : public bridgetest::BridgeTest {};

TEST_F(PlatformStateTest, TheOwnAccountStateAnswersItselfAndOpensTheLoginPopup) {
  auto* listener = engine::GameObject::Create("Receiver")->AddComponent<Listener>();
  // The prefab is registered under the key the state opens, with a recording panel in place of the
  // real popup. It has to be there before VUVEVLogin asks for it.
  engine::Resources::RegisterPrefab(WP8PlatformState::kLoginPopup, [] {
    auto* root = engine::GameObject::Create("WP8UserLoginPopup");
    root->AddComponent<uitest::RecordingPanel>();
    return root;
  });
  WP8PlatformState state;
  state.setMessageObjName("Receiver");
  state.VUVEVInit("Receiver", "{}");
  state.VUVEVLogout("Receiver", "");
  // No Frame() has run yet, so both answers must have come inside the calls themselves. Each
  // carries an empty text, hence nothing after the colon.
  EXPECT_EQ(listener->got, (std::vector<std::string>{"init:", "logout:"})) << "at once, not a frame later";
  state.VUVEVLogin("Receiver", "{}");
  uitest::RecordingPanel* popup = Popup(1);  // 0 is the scene
  ASSERT_NE(popup, nullptr);
  Frame();
  ASSERT_TRUE(popup->initializedBundle);
  // The popup gets its callback through the bundle, so the test can finish the login by calling it
  // as the popup would.
  auto onFinish = popup->initializedBundle->getValue<WP8PlatformState::LoginFinish>("on_finish");
  ASSERT_TRUE(onFinish);
  // The quotes in the user id check the escaping: li "bai" has to arrive as li \"bai\" inside the
  // JSON text.
  onFinish("li \"bai\"", "tok");
  EXPECT_EQ(listener->got.back(), R"(login:{"userId":"li \"bai\"","token":"tok"})");
  state.sendMessage("onLogoutFinish", "x");
  EXPECT_EQ(listener->got.back(), "logout:x");
  // With no object of that name the message reaches nobody, and the listener's last entry stays
  // "logout:x".
  WP8PlatformState::sendGameObjectMessage("Nobody", "onLogoutFinish", "y");
  EXPECT_EQ(listener->got.back(), "logout:x");
  EXPECT_TRUE(native.calls().empty()) << "the own-account state never reaches the phone";
}

TEST_F(PlatformStateTest, ThePhoneStatePassesWhatEachNativeFunctionTakes) {
  PlatformState ios;
  ios.setMessageObjName("PlatFormInterface");
  ios.VUVEVInit("PlatFormInterface", "{init}");
  ios.VUVEVLogin("PlatFormInterface", "{login}");
  // The text of a logout goes nowhere: the expected line is the bare "vuvevLogout". For init and
  // login, too, the object name is left out and only the second argument is passed on.
  ios.VUVEVLogout("PlatFormInterface", "ignored");
  ios.VUVEVPay("PlatFormInterface", "6", "1:ios:u:p", "Gold", "p", "{ext}");
  ios.VUVEVEnterGame("{game}");
  ios.VUVEVUserCenter("{uc}");
  ios.onOpenUrl("http://site", "e");
  ios.registerKeyboardListener();
  ios.removeKeyBoardListenerIos();
  const std::vector<device::NativeCall> calls = native.calls();
  std::vector<std::string> got;
  for (const auto& c : calls) {
    std::string line = c.function;
    // Arguments are joined with single spaces in call order, so a function without arguments gives
    // just its name, and a swapped or missing argument changes the line.
    for (const auto& a : c.args) line += " " + a;
    got.push_back(line);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"vuvevSetMessageObjName PlatFormInterface", "vuvevInit {init}",
                                           "vuvevLogin {login}", "vuvevLogout",
                                           "vuvevPayWithAmount 6 1:ios:u:p Gold p {ext}", "vuvevEnterGame {game}",
                                           "vuvevUserCenter {uc}", "openWWWURL http://site e",
                                           "registerKeyboardListener", "removeKeyboardListener"}));
}

TEST_F(PlatformStateTest, PluginToolAnswers) {
  struct Row {
    std::string answer;
    bool special;
  };
  // Only "0" means no; the empty and the unknown answer both count as yes.
  for (const Row& row : {Row{"0", false}, Row{"1", true}, Row{"", true}, Row{"yes", true}}) {
    native.table().isShowSpecial = row.answer;
    EXPECT_EQ(PluginTool::GetIsShowSpecial(), row.special) << row.answer;
  }
  // Four calls went through get_getInstance by now. The count of one also needs a start without an
  // instance left by an earlier test.
  EXPECT_EQ(native.count("WXInit"), 1u) << "initialised once, at the first use";
  EXPECT_FALSE(PluginTool::getBServerListUpdate());
  native.table().clientVersion = "3.1.4.1";
  // GetVersion returns what GetIOSClientVersion gives it unchanged, so the fourth part is dropped
  // below it.
  EXPECT_EQ(PluginTool::GetVersion(), "3.1.4");
  EXPECT_EQ(PluginTool::GetFilePath("gameconfig/a.txt"), "file://" + folders.data().string() + "/Raw/gameconfig/a.txt");
  PluginTool::GetCheckUpdate("x");
  EXPECT_EQ(native.count("checkUpdate"), 1u);
  PluginTool::showWebView("http://page");
  EXPECT_EQ(native.calls("showIOSWebView"), std::vector<std::vector<std::string>>{{"http://page"}});
  EXPECT_EQ(PluginTool::getDocFullPath("a.png"), folders.documents().string() + "/Data/ScreenShot/a.png");
}

}  // namespace
