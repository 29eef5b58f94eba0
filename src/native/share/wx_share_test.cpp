// Sharing to the messenger through the game's C functions: the requests the
// messenger gets, its answers mapped to the game's result texts, and the
// screenshot and thumbnail files.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <tuple>
#include <vector>

#include "device/main_queue.h"
#include "device/messenger.h"
#include "device/system_alerts.h"
#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/render_texture.h"
#include "engine/screen.h"
#include "engine/texture.h"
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
    // The test's name and the process id together name the folder, so tests run at the same time
    // in separate processes do not remove each other's files.
    root_ = fs::temp_directory_path() / ("native_share_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    NativeRoots roots;
    roots.data = root_ / "data";
    roots.documents = root_ / "documents";
    SetRoots(roots);
    // The messenger, the main queue, the alerts and the SDK outlive a test, so what an earlier
    // test left in them (a waiting share, a shown alert) is cleared before the sink starts to
    // listen.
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
    // The sink holds this fixture's address, so it goes before the fixture does.
    SetGameMessageSink(nullptr);
    device::Messenger::Reset();
    QVWXSDK::defaultSDK().Reset();
    engine::FlushFileWrites();  // a log write still on its way would make the folder again
    fs::remove_all(root_);
  }
  // Gives the messages told to the game since the last call, and empties the list. The main queue
  // runs before the lock is taken: its work may call the sink, which locks the same mutex, and a
  // std::mutex locked twice by one thread does not work.
  std::vector<Message> Take() {
    device::MainQueue::Run(device::MainQueue::now());
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Message> out;
    out.swap(messages_);
    return out;
  }
  // A plain grey JPEG for tests that care only about the size. The cast comes first, so w * h * 3
  // is worked out in size_t and not in int; value() throws if the encoding fails.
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
  // The init was given "AnyName", yet the message goes to "PlatFormInterface": the name passed in
  // does not choose the receiver.
  EXPECT_EQ(std::get<0>(init[0]), "PlatFormInterface");
  EXPECT_EQ(std::get<1>(init[0]), "callBackShareInit");
  // The text is compared whole, so the order of the keys, the indent and the line breaks count as
  // well as the values.
  EXPECT_EQ(std::get<2>(init[0]),
            "{\n  \"installwx\": \"1\",\n  \"wxsdkversion\": \"1.7.1\",\n  \"wxinstallurl\": "
            "\"https://messenger.example/download\",\n  \"qvsdkversion\": \"1.0\",\n  \"qvsdkplatform\": \"VUVEV_WX\"\n}");
  EXPECT_EQ(device::Messenger::registeredApps(), std::vector<std::string>{"wx-demo-app"});
  // Both sides of each edge: 0 alone is a success, -1 to -5 are failures, and the neighbours -6
  // and 1 give an empty text. An empty text is still told to the game as a message.
  const std::pair<int, const char*> codes[] = {{0, "success"}, {-1, "fail"}, {-2, "fail"}, {-3, "fail"},
                                               {-4, "fail"},   {-5, "fail"}, {-6, ""},     {1, ""}};
  for (const auto& [code, text] : codes) {
    SCOPED_TRACE(code);
    ::WXShareMessage("1", "hello");
    // Each share is answered before the next is sent, as a share sent while another waits takes
    // its place.
    device::Messenger::Respond(code);
    EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "callBackShareMessage", text}}));
  }
  // An answer does not take its request off the record: the eight rounds leave eight requests.
  const std::vector<device::MessengerRequest> sent = device::Messenger::requests();
  ASSERT_EQ(sent.size(), std::size(codes));
  EXPECT_TRUE(sent[0].bText);
  EXPECT_EQ(sent[0].text, "hello");
  EXPECT_EQ(sent[0].scene, 1);
}

TEST_F(ShareTest, AnAnswerReachesOnlyTheShareWaitingForIt) {
  ::WXInit("PlatFormInterface");
  // Drops the init's message, so the next Take holds only what the shares bring.
  Take();
  ::WXShareMessage("0", "text first");
  fs::create_directories(root_ / "documents" / "pics");
  engine::WriteFileAtomically(root_ / "documents" / "pics" / "a.jpg", Jpeg(64, 48));
  ::WXShareImage("1", (root_ / "documents" / "pics" / "a.jpg").c_str());
  // The SDK keeps one waiting share. The image was sent after the text, so this answer is the
  // image's.
  device::Messenger::Respond(0);
  device::Messenger::Respond(0);  // a second answer has no share left waiting
  // Two sends and two answers make one message. The text share, replaced while it waited, hears
  // nothing: there is no "callBackShareMessage" here.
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
  // The count is still that of the two shares above.
  EXPECT_EQ(device::Messenger::requests().size(), 2u);
}

TEST_F(ShareTest, LinksAndAMissingMessenger) {
  device::Messenger::SetInstalled(false);
  ::WXInit("x");
  Take();
  ::WXShareLink("5");
  // Counted over both the init and the link share: together they show this one alert.
  ASSERT_EQ(device::SystemAlerts::history().size(), 1u);
  EXPECT_EQ(device::SystemAlerts::history()[0].message, "您还没有安装微信");
  const std::vector<device::MessengerRequest> sent = device::Messenger::requests();
  ASSERT_EQ(sent.size(), 1u) << "sent anyway";
  EXPECT_FALSE(sent[0].scene.has_value()) << "an unknown type leaves the scene unset";
  // The address is the default in ShareSettings, as this test sets none of its own.
  EXPECT_EQ(sent[0].webpageUrl, "https://palace.example/");
  EXPECT_EQ(sent[0].mediaTagName, "QM_TAG_LINKURL");
  device::Messenger::Respond(-2);
  EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "callBackShareLink", "fail"}}));
}

TEST_F(ShareTest, TheScreenshotItsSmallCopyAndThumbnails) {
  ::saveCurrentImage();
  engine::BackgroundJobs::Finish();  // encoded and written on the worker
  const std::string shot = (root_ / "documents" / "Data" / "ScreenShot" / "shotImg.jpg").string();
  // The game is told the path of the full picture; the small copy's path is not in the message.
  EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "onGetandSaveCurrentImage", shot}}));
  const std::optional<std::string> small = engine::ReadWholeFile(root_ / "documents" / "Data" / "ScreenShot" / "shotImg1.jpg");
  ASSERT_TRUE(small);
  ASSERT_TRUE(DecodeJpeg(*small));
  // 200 by 300 keeps the 2:3 shape of a 640 by 960 screen: 960 * 200 / 640 = 300.
  EXPECT_EQ(DecodeJpeg(*small)->width, 200);
  EXPECT_EQ(DecodeJpeg(*small)->height, 300);
  ::saveThumbImage(shot.c_str());
  engine::BackgroundJobs::Finish();
  const std::optional<std::string> thumb = engine::ReadWholeFile(root_ / "documents" / "Data" / "ScreenShot" / "ThumbImg.jpg");
  ASSERT_TRUE(thumb && DecodeJpeg(*thumb));
  ::WXInit("x");
  ::WXShareImage("0", shot.c_str());
  ASSERT_EQ(device::Messenger::requests().size(), 1u);
  // The bytes of ThumbImg.jpg go out as they are, not decoded and encoded again. The share finds
  // the file by its place beside the image, as no path to it is passed.
  EXPECT_EQ(device::Messenger::requests()[0].thumbData, *thumb);
  EXPECT_EQ(TakeNativeText(::getDocumentPath("pic.jpg")), (root_ / "documents" / "Data" / "ScreenShot" / "pic.jpg").string());
  EXPECT_EQ(Base64Decode(Base64Encode("ab\0c")).value(), std::string("ab\0c"));
}

TEST_F(ShareTest, TheScreenshotHoldsWhatTheCamerasDraw) {
  engine::Player player;
  engine::Screen::SetResolution(64, 96);
  engine::GameObject::Create("ui camera")->AddComponent<engine::Camera>();
  // The cameras' picture: red above, green below, a blue pixel block at the top left.
  engine::Camera::SetTargetPainter([](const engine::Camera&, engine::RenderTexture& target) {
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x) {
        // Row 0 is the bottom one here, so the top left corner is x below 16 and y from 80 to 95
        // of 96. The corner's edges and the middle line at 48 are multiples of 16, so they do not
        // cut through a JPEG block, even where colour is stored for 16 by 16 pixels, and the
        // colours stay clean.
        const bool corner = x < 16 && y >= target.height() - 16;
        target.WriteSurfacePixel(x, y, corner ? engine::Color(0, 0, 1, 1)
                                       : y >= target.height() / 2 ? engine::Color(1, 0, 0, 1)
                                                                  : engine::Color(0, 1, 0, 1));
      }
  });
  ::saveCurrentImage();
  // Taken away before the worker is waited for: the cameras are drawn and read inside
  // saveCurrentImage, and only the encoding and writing come later. The painter is shared by all
  // cameras and would otherwise stay for later tests.
  engine::Camera::SetTargetPainter(nullptr);
  engine::BackgroundJobs::Finish();
  const std::optional<std::string> bytes = engine::ReadWholeFile(root_ / "documents" / "Data" / "ScreenShot" / "shotImg.jpg");
  ASSERT_TRUE(bytes);
  const std::optional<RgbImage> shot = DecodeJpeg(*bytes);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 64);
  ASSERT_EQ(shot->height, 96);
  // The red, green and blue of one pixel, with y counted from the top of the file. At 64 pixels a
  // row, (40, 20) starts at byte (20 * 64 + 40) * 3 = 3960.
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &shot->pixels[(static_cast<size_t>(y) * 64 + x) * 3];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  // JPEG does not keep exact values, so each channel may be off by up to 24.
  auto near = [](std::vector<int> got, std::vector<int> want) {
    for (size_t i = 0; i < 3; ++i)
      if (std::abs(got[i] - want[i]) > 24) return false;
    return true;
  };
  // The file's rows run from the top: the picture is not upside down.
  EXPECT_TRUE(near(pixel(4, 4), {0, 0, 255}));
  // Row 20 from the top is the camera's row 95 - 20 = 75, in the red upper half; row 80 below is
  // its row 15, in the green one. A flipped picture would swap the two.
  EXPECT_TRUE(near(pixel(40, 20), {255, 0, 0}));
  EXPECT_TRUE(near(pixel(40, 80), {0, 255, 0}));
  // The resolution outlives the test, so it is put back for those that follow.
  engine::Screen::SetResolution(640, 960);
}

TEST_F(ShareTest, AuthorisationsCardsAndTheMessengersRequestsShowAlerts) {
  ::WXInit("x");
  Take();
  device::MessengerResponse auth;
  auth.kind = device::MessengerResponse::Kind::Auth;
  auth.code = "c-1";
  auth.state = "st";
  // For a send this code would mean "fail"; for an authorisation it is only printed in the alert.
  auth.errCode = -4;
  device::MessengerResponse cards;
  cards.kind = device::MessengerResponse::Kind::AddCard;
  // The second card has no extra text, and its line still prints the label with nothing after it.
  cards.cards = {{"card-1", "ext-1", 1}, {"card-2", "", 0}};
  device::MessengerAppRequest get;
  get.openID = "o-1";
  device::MessengerAppRequest show;
  show.kind = device::MessengerAppRequest::Kind::ShowMessage;
  show.openID = "o-2";
  show.title = "t";
  show.description = "d";
  show.extInfo = "e";
  // Five bytes, as the alert shows the thumbnail's length and not its content.
  show.thumbData = "12345";
  show.messageExt = "m";
  device::MessengerAppRequest launch;
  launch.kind = device::MessengerAppRequest::Kind::LaunchFromWX;
  launch.openID = "o-3";
  launch.messageExt = "from chat";
  struct Row {
    std::function<void()> send;
    const char* title;
    const char* message;
  } rows[] = {
      {[&] { device::Messenger::Respond(auth); }, "Auth结果", "code:c-1,state:st,errcode:-4"},
      {[&] { device::Messenger::Respond(cards); }, "add card resp",
       "cardid:card-1 cardext:ext-1 cardstate:1\ncardid:card-2 cardext: cardstate:0\n"},
      {[&] { device::Messenger::Ask(get); }, "微信请求App提供内容", "openID: o-1"},
      {[&] { device::Messenger::Ask(show); }, "微信请求App显示内容",
       "openID: o-2, 标题：t \n内容：d \n附带信息：e \n缩略图:5 bytes\n附加消息:m\n"},
      {[&] { device::Messenger::Ask(launch); }, "从微信启动", "openID: o-3, messageExt:from chat"},
  };
  ::WXShareMessage("0", "waiting");
  // A text share is left waiting through all the rows, so an answer or request wrongly taken for a
  // send's result would show up as a message to the game.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    r.send();
    EXPECT_TRUE(Take().empty()) << "nothing for the game, and the share still waits";
    const std::optional<device::SystemAlert> alert = device::SystemAlerts::Current();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, r.title);
    EXPECT_EQ(alert->message, r.message);
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"OK"}));
    // Closes this row's alert, so Current in the next round finds the next one.
    EXPECT_TRUE(device::SystemAlerts::Tap("OK"));
  }
  // Five alerts later the text share is still the waiting one, and the plain answer below reaches
  // it.
  EXPECT_EQ(QVWXSDK::defaultSDK().pending(), QVWXSDK::Kind::Text);
  device::Messenger::Respond(0);
  EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "callBackShareMessage", "success"}}));
}

// The files are made on the worker; what reads them comes after: the game hears of the
// screenshot once it is in place, and a share right after a thumbnail's request sends it.
TEST_F(ShareTest, WhatReadsTheFilesMadeOnTheWorkerFindsThem) {
  const fs::path folder = root_ / "documents" / "Data" / "ScreenShot";
  fs::create_directories(folder);
  engine::WriteFileAtomically(folder / "share.jpg", Jpeg(640, 960));
  ::WXInit("x");
  Take();
  ::saveThumbImage((folder / "share.jpg").c_str());
  ::WXShareImage("0", (folder / "share.jpg").c_str());
  // Nothing here waits for the worker between the thumbnail's request and the share: the share
  // itself has to do it.
  ASSERT_EQ(device::Messenger::requests().size(), 1u);
  const std::optional<std::string> thumb = engine::ReadWholeFile(folder / "ThumbImg.jpg");
  ASSERT_TRUE(thumb && DecodeJpeg(*thumb));
  EXPECT_EQ(DecodeJpeg(*thumb)->width, 200);
  EXPECT_EQ(device::Messenger::requests()[0].thumbData, *thumb) << "the share waited for its thumbnail";

  ::saveCurrentImage();
  // The write ends first, then Take runs the main queue, which brings the message.
  engine::BackgroundJobs::Finish();
  const std::vector<Message> told = Take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(std::get<1>(told[0]), "onGetandSaveCurrentImage");
  EXPECT_TRUE(fs::exists(std::get<2>(told[0]))) << "on the disk when the game hears of it";
}

// The game's share picture is a PNG: its thumbnail is the small JPEG copy of what it shows,
// its clear pixels black, and the share sends it.
TEST_F(ShareTest, APngSharePictureGetsItsThumbnail) {
  const fs::path folder = root_ / "documents" / "Data" / "ScreenShot";
  fs::create_directories(folder);
  // Rows from the bottom: the lower half clear, the upper half opaque red.
  std::vector<engine::Color32> pixels(40 * 60, engine::Color32(255, 0, 0, 255));
  // The first 1200 of the 2400 pixels, the lower 30 rows. They are white under a zero alpha, so a
  // copy that merely dropped the alpha would show white there, and the check for black below would
  // fail.
  std::fill(pixels.begin(), pixels.begin() + 40 * 30, engine::Color32(255, 255, 255, 0));
  ASSERT_TRUE(engine::WriteFileAtomically(folder / "Screen_1.png", engine::EncodePixelsToPNG(40, 60, pixels)));
  ::WXInit("x");
  Take();
  ::saveThumbImage((folder / "Screen_1.png").c_str());
  ::WXShareImage("0", (folder / "Screen_1.png").c_str());
  const std::optional<std::string> thumb = engine::ReadWholeFile(folder / "ThumbImg.jpg");
  ASSERT_TRUE(thumb);
  const std::optional<RgbImage> small = DecodeJpeg(*thumb);
  ASSERT_TRUE(small);
  // The "small" copy is larger than its source here: 40 by 60 is scaled up five times to 200 by
  // 300.
  EXPECT_EQ(small->width, 200);
  EXPECT_EQ(small->height, 300);
  const auto at = [&small](int x, int y) { return &small->pixels[(static_cast<size_t>(y) * small->width + x) * 3]; };
  EXPECT_GT(at(100, 40)[0], 200) << "red at the top";
  // White also has a high red value; the low green one tells red from it.
  EXPECT_LT(at(100, 40)[1], 60);
  EXPECT_LT(at(100, 260)[0], 60) << "black where the picture is clear";
  ASSERT_EQ(device::Messenger::requests().size(), 1u);
  EXPECT_EQ(device::Messenger::requests()[0].thumbData, *thumb);
}

// A thumbnail of no image writes nothing, and the share after it sends none.
TEST_F(ShareTest, AThumbnailOfAMissingImageWritesNothing) {
  const fs::path folder = root_ / "documents" / "Data" / "ScreenShot";
  fs::create_directories(folder);
  ::WXInit("x");
  Take();
  ::saveThumbImage((folder / "missing.jpg").c_str());
  // Put in the same folder as the missing image, so a ThumbImg.jpg written by mistake would be
  // picked up by this share.
  engine::WriteFileAtomically(folder / "other.jpg", Jpeg(64, 48));
  ::WXShareImage("0", (folder / "other.jpg").c_str());
  // The image is sent all the same; only its thumbnail is empty.
  ASSERT_EQ(device::Messenger::requests().size(), 1u);
  EXPECT_TRUE(device::Messenger::requests()[0].thumbData.empty());
  EXPECT_FALSE(fs::exists(folder / "ThumbImg.jpg"));
}

}  // namespace
}  // namespace native
