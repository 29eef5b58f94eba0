#include "device/native/native_stand_in.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "engine/touch_screen_keyboard.h"

namespace device {
namespace {

// The scene object the native side answers, recording each message with its frame.
class Receiver : public engine::Behaviour {
 public:
  struct Got {
    std::string method, text;
    int frame;
  };
  // Messages arrive by method name, so a handler left out here would not be found and its message
  // would never show up in `got`.
  Receiver() {
    Add<&Receiver::onInitFinish>("onInitFinish");
    Add<&Receiver::onLoginFinish>("onLoginFinish");
    Add<&Receiver::onLogoutFinish>("onLogoutFinish");
    Add<&Receiver::onPayFinish>("onPayFinish");
    Add<&Receiver::onLoginCancel>("onLoginCancel");
    Add<&Receiver::onShowKeyboard>("onShowKeyboard");
    Add<&Receiver::onHiddenKeyboard>("onHiddenKeyboard");
    Add<&Receiver::onGetandSaveCurrentImage>("onGetandSaveCurrentImage");
    Add<&Receiver::onSelectPhotoFinish>("onSelectPhotoFinish");
    Add<&Receiver::onDeletePhotoFinish>("onDeletePhotoFinish");
    Add<&Receiver::onShareWXFinish>("onShareWXFinish");
  }
  std::vector<Got> got;

 private:
  template <void (Receiver::*M)(const std::string&)>
  void Add(const char* name) {
    RegisterMethod(name, M);
  }
// The handler's own name is turned into the recorded text, so `method` cannot drift from the
// function that ran. The frame is read on delivery, not when the native call was made.
#define RECEIVE(name) \
  void name(const std::string& text) { got.push_back({#name, text, engine::Time::frameCount()}); }
  RECEIVE(onInitFinish)
  RECEIVE(onLoginFinish)
  RECEIVE(onLogoutFinish)
  RECEIVE(onPayFinish)
  RECEIVE(onLoginCancel)
  RECEIVE(onShowKeyboard)
  RECEIVE(onHiddenKeyboard)
  RECEIVE(onGetandSaveCurrentImage)
  RECEIVE(onSelectPhotoFinish)
  RECEIVE(onDeletePhotoFinish)
  RECEIVE(onShareWXFinish)
#undef RECEIVE
};

class NativeStandInTest : public ::testing::Test {
 protected:
  // Settings() runs while player_ is being built and reads folder_, so it may use only members
  // declared above player_.
  NativeStandInTest() : player_(Settings()) {
    native_.Reset();
    receiver_ = engine::GameObject::Create("PlatFormInterface")->AddComponent<Receiver>();
  }
  ~NativeStandInTest() override { native_.Reset(); }
  engine::PlayerSettings Settings() {
    engine::PlayerSettings s;
    s.data_path = (folder_.path() / "data").string();
    s.documents_path = (folder_.path() / "documents").string();
    return s;
  }
  // Returns a copy of everything received since the test began, not just the messages of these
  // frames; an unchanged size therefore means that nothing new came.
  std::vector<Receiver::Got> Frames(int n) {
    player_.RunFrames(n, 0.1f);
    return receiver_->got;
  }

  // Members are built in this order and destroyed in reverse: the folder must exist before the
  // player takes its paths, and it outlasts the player.
  engine::TempFolder folder_;
  engine::QuietLog quiet_;
  engine::Player player_;
  NativeStandIn& native_ = NativeStandIn::Shared();
  Receiver* receiver_ = nullptr;
};

TEST_F(NativeStandInTest, DeviceQuestionsAreAnsweredFromTheTable) {
  native_.table().clientVersion = "2.3.4.5";
  native_.table().configItems["channel"] = "appstore";
  // Only the first three parts of the four-part version are given back.
  EXPECT_EQ(native_.GetIOSClientVersion(), "2.3.4");
  EXPECT_EQ(native_.GetIOSConfigItem("ADID"), "0");
  EXPECT_EQ(native_.GetIOSConfigItem("channel"), "appstore");
  EXPECT_EQ(native_.GetIOSConfigItem("none"), "");
  EXPECT_EQ(native_.GetDocumentPath(), (folder_.path() / "documents").string());
  // A path set in the table wins over the player's documents path, which answered until now.
  native_.table().documentPath = "/elsewhere";
  EXPECT_EQ(native_.GetDocumentPath(), "/elsewhere");
  EXPECT_EQ(native_.getIsShowSpecial(), "0");
  // The question about the unknown item is recorded too, which makes three.
  ASSERT_EQ(native_.calls("GetIOSConfigItem").size(), 3u);
  EXPECT_EQ(native_.calls("GetIOSConfigItem")[0], std::vector<std::string>{"ADID"});
  EXPECT_EQ(native_.calls().front().function, "GetIOSClientVersion");
}

TEST_F(NativeStandInTest, TheRecordKeepsTheNewestCallsOnly) {
  const size_t extra = 10;
  // With extra = 10 the arguments run from "0" to kKeptCalls + 9. The ten oldest, "0" to "9", fall
  // out, so the record starts at "10".
  for (size_t i = 0; i < NativeStandIn::kKeptCalls + extra; ++i) native_.GetIOSConfigItem(std::to_string(i));
  const std::vector<NativeCall> calls = native_.calls();
  ASSERT_EQ(calls.size(), NativeStandIn::kKeptCalls);
  EXPECT_EQ(calls.front().args, std::vector<std::string>{std::to_string(extra)});
  EXPECT_EQ(calls.back().args, std::vector<std::string>{std::to_string(NativeStandIn::kKeptCalls + extra - 1)});
  EXPECT_EQ(native_.count("GetIOSConfigItem"), NativeStandIn::kKeptCalls);
}

TEST_F(NativeStandInTest, SdkAnswersComeInALaterFrameToTheObjectNamed) {
  native_.SetAccount({"u-7", "t-7", "nick", ""});
  native_.vuvevSetMessageObjName("PlatFormInterface");
  const int frame = engine::Time::frameCount();
  native_.vuvevInit("{}");
  native_.vuvevLogin(R"({"loginOut":"0"})");
  // Nothing is delivered inside the native call itself; both answers wait for the next frame and
  // then come in the order of the calls.
  EXPECT_TRUE(receiver_->got.empty());
  auto got = Frames(1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].method, "onInitFinish");
  EXPECT_EQ(got[0].text, "VUVEV-init-finish");
  EXPECT_EQ(got[0].frame, frame + 1);
  EXPECT_EQ(got[1].method, "onLoginFinish");
  // rfind from position 0 tests for a prefix. The check stops before the time stamp's value, which
  // changes from run to run.
  EXPECT_EQ(got[1].text.rfind(R"({"userId":"u-7","token":"t-7","time_stamp":)", 0), 0u) << got[1].text;
  EXPECT_NE(got[1].text.find(R"("userName":"nick")"), std::string::npos);

  native_.vuvevSetMessageObjName("Elsewhere");
  native_.vuvevLogout();
  EXPECT_EQ(Frames(1).size(), 2u);  // no object of that name: dropped
}

TEST_F(NativeStandInTest, ScriptedAnswersTakeTurnsAndMayWait) {
  // Each inner set answers one call, and the number is how many frames its message waits: the
  // first login is cancelled after 1 frame, later ones finish after 3.
  native_.Answers("vuvevLogin", {{{"onLoginCancel", "", 1}}, {{"onLoginFinish", "{login}", 3}}});
  // An empty answer silences the call, so vuvevInit adds nothing to the counts below.
  native_.Answer("vuvevInit", {});
  const int frame = engine::Time::frameCount();
  native_.vuvevInit("{}");
  native_.vuvevLogin("");
  auto got = Frames(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "onLoginCancel");
  native_.vuvevLogin("");
  native_.vuvevLogin("");  // the last set stays
  // With F the starting frame, both logins were made at F + 1 and are due at F + 4. These two
  // frames reach only F + 3, and the next two pass F + 4 and bring both.
  got = Frames(2);
  EXPECT_EQ(got.size(), 1u);
  got = Frames(2);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].method, "onLoginFinish");
  EXPECT_EQ(got[1].frame, frame + 1 + 3);
  native_.Send("onLogoutFinish", "by hand");
  got = Frames(1);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[3].text, "by hand");
}

TEST_F(NativeStandInTest, APurchaseWithALongCustomInfoIsRefusedSilently) {
  const std::string exact(32, 'x');
  // 33 characters are one too many and get no answer, while exactly 32 pass. The refused purchase
  // is still recorded, so the accepted one is entry 1.
  native_.vuvevPayWithAmount("6", exact + "y", "gold", "p1", "{}");
  EXPECT_TRUE(Frames(2).empty());
  native_.vuvevPayWithAmount("6", exact, "gold", "p1", "{}");
  auto got = Frames(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "onPayFinish");
  EXPECT_EQ(native_.count("vuvevPayWithAmount"), 2u);
  EXPECT_EQ(native_.calls("vuvevPayWithAmount")[1],
            (std::vector<std::string>{"6", exact, "gold", "p1", "{}"}));
}

TEST_F(NativeStandInTest, TheKeyboardIsToldOnlyWhileObserved) {
  native_.ShowKeyboard(300);
  EXPECT_TRUE(engine::TouchScreenKeyboard::visible());
  // Without a listener the keyboard still shows and hides, but no message is sent for either.
  native_.HideKeyboard();
  EXPECT_TRUE(Frames(1).empty());
  native_.registerKeyboardListener();
  native_.ShowKeyboard(300);
  native_.HideKeyboard();
  auto got = Frames(1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].method, "onShowKeyboard");
  EXPECT_EQ(got[0].text, "0");
  // The height passed as 300 comes back as text with six decimals.
  EXPECT_EQ(got[1].text, "300.000000");
  native_.removeKeyboardListener();
  native_.ShowKeyboard(10);
  // The total stays at 2: after the listener is removed, showing the keyboard adds no message.
  EXPECT_EQ(Frames(1).size(), 2u);
}

TEST_F(NativeStandInTest, ScreenshotsPhotosAndShares) {
  namespace fs = std::filesystem;
  const fs::path docs = folder_.path() / "documents";
  native_.saveCurrentImage();
  const std::string path = native_.getDocumentPath("share.png");
  EXPECT_EQ(path, docs.string() + "/Data/ScreenShot/share.png");
  EXPECT_TRUE(fs::is_regular_file(docs / "Data/ScreenShot/shotImg.jpg"));
  EXPECT_TRUE(fs::is_regular_file(docs / "Data/ScreenShot/shotImg1.jpg"));
  native_.saveThumbImage((docs / "Data/ScreenShot/shotImg.jpg").string());
  EXPECT_TRUE(fs::is_regular_file(docs / "Data/ScreenShot/ThumbImg.jpg"));

  EXPECT_EQ(native_.isExist("42"), "");
  fs::create_directories(docs / "Data/HeadImg");
  std::ofstream(docs / "Data/HeadImg/fileId_42.jpg") << "x";
  // The answer is relative to the documents folder, unlike getDocumentPath, which gives the full
  // path.
  EXPECT_EQ(native_.isExist("42"), "/Data/HeadImg/fileId_42.jpg");

  native_.QCloudInit("PlatFormInterface");
  native_.StartSelectPhotoActivity("42", "http://img/");
  native_.table().photoDeleteSucceeds = false;
  native_.DeletePhoto("42");
  native_.table().shareResult = "-2";
  native_.WXShareImage("1", path);
  // No frame has run since saveCurrentImage, so its message comes first, followed by the photo,
  // delete and share answers in call order. Saving the thumbnail sends none, hence four.
  auto got = Frames(1);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].method, "onGetandSaveCurrentImage");
  EXPECT_EQ(got[0].text, (docs / "Data/ScreenShot/shotImg.jpg").string());
  EXPECT_EQ(got[1].text, "http://127.0.0.1/photo/fileId_42");
  EXPECT_EQ(got[2].text, "fail");
  EXPECT_EQ(got[3].text, "-2");
}

TEST_F(NativeStandInTest, EnterGameKeepsTheServerAndUser) {
  native_.vuvevEnterGame(R"({"userName":"li","roleId":"7","serverId":"5"})");
  EXPECT_EQ(native_.enteredServerId(), "5");
  EXPECT_EQ(native_.enteredUserName(), "li");
  // Text that does not parse clears the server kept from the call before; the old "5" must not
  // survive.
  native_.vuvevEnterGame("not json");
  EXPECT_EQ(native_.enteredServerId(), "");
}

}  // namespace
}  // namespace device
