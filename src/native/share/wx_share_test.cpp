// Sharing to the messenger through the game's C functions: the requests the
// messenger gets, its answers mapped to the game's result texts, and the
// screenshot and thumbnail files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <tuple>
#include <vector>

#include "device/main_queue.h"
#include "device/messenger.h"
#include "device/system_alerts.h"
#include "engine/atomic_file.h"
#include "login/bridge/native_functions.h"
#include "native/bridge/game_messages.h"
#include "native/share/images.h"
#include "native/share/wx_share.h"
#include "native/update/file_util.h"

namespace native {
namespace {

namespace fs = std::filesystem;
using Message = std::tuple<std::string, std::string, std::string>;

class ShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("native_share_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    NativeRoots roots;
    roots.data = root_ / "data";
    roots.documents = root_ / "documents";
    SetRoots(roots);
    device::Messenger::Reset();
    device::MainQueue::Reset();
    device::SystemAlerts::Reset();
    QVWXSDK::defaultSDK().Reset();
    SetGameMessageSink([this](const std::string& o, const std::string& m, const std::string& t) {
      std::lock_guard<std::mutex> lock(mutex_);
      messages_.emplace_back(o, m, t);
    });
  }
  void TearDown() override {
    SetGameMessageSink(nullptr);
    device::Messenger::Reset();
    QVWXSDK::defaultSDK().Reset();
    fs::remove_all(root_);
  }
  std::vector<Message> Take() {
    device::MainQueue::Run(device::MainQueue::now());
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Message> out;
    out.swap(messages_);
    return out;
  }
  static std::string Jpeg(int w, int h) {
    RgbImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<size_t>(w) * h * 3, 128);
    return EncodeJpeg(image, 90).value();
  }

  fs::path root_;
  std::mutex mutex_;
  std::vector<Message> messages_;
};

TEST_F(ShareTest, TheMessengersAnswersMapToTheGamesResults) {
  ::WXInit("AnyName");
  std::vector<Message> init = Take();
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(std::get<0>(init[0]), "PlatFormInterface");
  EXPECT_EQ(std::get<1>(init[0]), "callBackShareInit");
  EXPECT_EQ(std::get<2>(init[0]),
            "{\n  \"installwx\": \"1\",\n  \"wxsdkversion\": \"1.7.1\",\n  \"wxinstallurl\": "
            "\"https://messenger.example/download\",\n  \"qvsdkversion\": \"1.0\",\n  \"qvsdkplatform\": \"VUVEV_WX\"\n}");
  EXPECT_EQ(device::Messenger::registeredApps(), std::vector<std::string>{"wx-demo-app"});
  const std::pair<int, const char*> codes[] = {{0, "success"}, {-1, "fail"}, {-2, "fail"}, {-3, "fail"},
                                               {-4, "fail"},   {-5, "fail"}, {-6, ""},     {1, ""}};
  for (const auto& [code, text] : codes) {
    SCOPED_TRACE(code);
    ::WXShareMessage("1", "hello");
    device::Messenger::Respond(code);
    EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "callBackShareMessage", text}}));
  }
  const std::vector<device::MessengerRequest> sent = device::Messenger::requests();
  ASSERT_EQ(sent.size(), std::size(codes));
  EXPECT_TRUE(sent[0].bText);
  EXPECT_EQ(sent[0].text, "hello");
  EXPECT_EQ(sent[0].scene, 1);
}

TEST_F(ShareTest, AnAnswerReachesOnlyTheShareWaitingForIt) {
  ::WXInit("PlatFormInterface");
  Take();
  ::WXShareMessage("0", "text first");
  fs::create_directories(root_ / "documents" / "pics");
  engine::WriteFileAtomically(root_ / "documents" / "pics" / "a.jpg", Jpeg(64, 48));
  ::WXShareImage("1", (root_ / "documents" / "pics" / "a.jpg").c_str());
  device::Messenger::Respond(0);
  device::Messenger::Respond(0);  // a second answer has no share left waiting
  EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "onShareWXFinish", "success"}}));
  const std::vector<device::MessengerRequest> sent = device::Messenger::requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].scene, 0);
  EXPECT_EQ(sent[1].mediaTagName, "QM_TAG_FIleIMAGE");
  EXPECT_EQ(sent[1].messageAction, "<action>dotalist</action>");
  EXPECT_TRUE(sent[1].thumbData.empty()) << "no ThumbImg.jpg beside the image";
  ASSERT_TRUE(DecodeJpeg(sent[1].imageData));
  EXPECT_EQ(DecodeJpeg(sent[1].imageData)->width, 64);
  // Other send types send nothing.
  ::WXShareMessage("2", "x");
  ::WXShareImage("7", (root_ / "documents" / "pics" / "a.jpg").c_str());
  EXPECT_EQ(device::Messenger::requests().size(), 2u);
}

TEST_F(ShareTest, LinksAndAMissingMessenger) {
  device::Messenger::SetInstalled(false);
  ::WXInit("x");
  Take();
  ::WXShareLink("5");
  ASSERT_EQ(device::SystemAlerts::history().size(), 1u);
  EXPECT_EQ(device::SystemAlerts::history()[0].message, "您还没有安装微信");
  const std::vector<device::MessengerRequest> sent = device::Messenger::requests();
  ASSERT_EQ(sent.size(), 1u) << "sent anyway";
  EXPECT_FALSE(sent[0].scene.has_value()) << "an unknown type leaves the scene unset";
  EXPECT_EQ(sent[0].webpageUrl, "https://palace.example/");
  EXPECT_EQ(sent[0].mediaTagName, "QM_TAG_LINKURL");
  device::Messenger::Respond(-2);
  EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "callBackShareLink", "fail"}}));
}

TEST_F(ShareTest, TheScreenshotItsSmallCopyAndThumbnails) {
  ::saveCurrentImage();
  const std::string shot = (root_ / "documents" / "Data" / "ScreenShot" / "shotImg.jpg").string();
  EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "onGetandSaveCurrentImage", shot}}));
  const std::optional<std::string> small = engine::ReadWholeFile(root_ / "documents" / "Data" / "ScreenShot" / "shotImg1.jpg");
  ASSERT_TRUE(small);
  ASSERT_TRUE(DecodeJpeg(*small));
  EXPECT_EQ(DecodeJpeg(*small)->width, 200);
  EXPECT_EQ(DecodeJpeg(*small)->height, 300);
  ::saveThumbImage(shot.c_str());
  const std::optional<std::string> thumb = engine::ReadWholeFile(root_ / "documents" / "Data" / "ScreenShot" / "ThumbImg.jpg");
  ASSERT_TRUE(thumb && DecodeJpeg(*thumb));
  ::WXInit("x");
  ::WXShareImage("0", shot.c_str());
  ASSERT_EQ(device::Messenger::requests().size(), 1u);
  EXPECT_EQ(device::Messenger::requests()[0].thumbData, *thumb);
  EXPECT_EQ(TakeNativeText(::getDocumentPath("pic.jpg")), (root_ / "documents" / "Data" / "ScreenShot" / "pic.jpg").string());
  EXPECT_EQ(Base64Decode(Base64Encode("ab\0c")).value(), std::string("ab\0c"));
}

}  // namespace
}  // namespace native
