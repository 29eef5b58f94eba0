// The head image through the game's C functions: the source chosen, the
// square cut stored, and the cloud's stat, delete and upload, with the
// signatures fetched from the signature service on a loopback peer.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <tuple>
#include <vector>

#include "device/main_queue.h"
#include "device/native_views.h"
#include "device/photo_services.h"
#include "device/system_alerts.h"
#include "engine/background_jobs.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "login/bridge/native_functions.h"
#include "native/bridge/game_messages.h"
#include "native/photo/head_image.h"
#include "native/share/images.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "tools/httpserver/http_server.h"

namespace native {
namespace {

namespace fs = std::filesystem;
using Message = std::tuple<std::string, std::string, std::string>;

// Gives a test its own folder and loopback signature service, and clears the process-wide
// singletons (screen, authentication manager, picker, cloud, alerts, main queue) that would
// otherwise carry state from one test to the next.
class HeadImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("native_photo_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "native");
    NativeRoots roots;
    roots.data = root_ / "data";
    roots.documents = root_ / "documents";
    roots.temp = root_ / "tmp";
    SetRoots(roots);
    // The service has to be running before upload.cfg is written, since the file holds its
    // address.
    ASSERT_TRUE(peer_.Start());
    peer_.On("GET", "/sign", httpserver::Json(R"({"sign":"sig-1"})"));
    std::ofstream(root_ / "data" / "native" / "upload.cfg") << "appid=app-9\nSpaceName=heads\ngetSignUrl=" << peer_.Url("/sign") << "\n";
    // The pixel size that the cuts are computed from: 0.6 of 640 gives the 384 expected
    // throughout.
    engine::Screen::SetResolution(640, 960);
    device::PhotoPicker::Reset();
    device::ImageCloud::Reset();
    device::SystemAlerts::Reset();
    device::MainQueue::Reset();
    ShowImageController::getInstance().Reset();
    QCloudAuthenticationMgr::shareInstance().Reset();
    // Results are sent from native workers as well as from the main thread, hence the lock.
    SetGameMessageSink([this](const std::string& o, const std::string& m, const std::string& t) {
      std::lock_guard<std::mutex> lock(mutex_);
      messages_.emplace_back(o, m, t);
    });
  }
  void TearDown() override {
    // Workers are joined first, because one still running could call the sink, which holds `this`,
    // or ask the service for a signature after it has stopped.
    BackgroundWork::JoinAll();
    device::MainQueue::Reset();
    SetGameMessageSink(nullptr);
    peer_.Stop();
    engine::FlushFileWrites();  // a log write still on its way would make the folder again
    fs::remove_all(root_);
  }
  // Drives the work to its end, then hands over the messages since the last call and empties the
  // list. Nothing posted to the main queue runs in these tests until this or an explicit Run.
  std::vector<Message> Take() {
    // The cut on the engine's worker, the signature and the cloud's calls on the
    // native workers, and the main thread's turns between them, until all is done.
    for (int turn = 0;; ++turn) {
      // One step can start the next: a finished cut asks for the signature, its answer is posted
      // to the main queue, and that turn starts the cloud work on a worker. Hence a loop and not a
      // single pass.
      engine::BackgroundJobs::Finish();
      BackgroundWork::JoinAll();
      if (device::MainQueue::pending() == 0 && engine::BackgroundJobs::pendingCount() == 0) break;
      // A bound, so that work which keeps starting more work fails the test instead of hanging it.
      if (turn == 100) {
        ADD_FAILURE() << "the work does not settle";
        break;
      }
      device::MainQueue::Run(device::MainQueue::now() + 1);  // the screens' animations end too
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Message> out;
    out.swap(messages_);
    return out;
  }
  // Flat grey, 400 x 300: wider than high, so it is fitted to the screen's width with black above
  // and below.
  static std::string Photo() {
    RgbImage image;
    image.width = 400;
    image.height = 300;
    image.pixels.assign(400u * 300u * 3u, 200);
    return EncodeJpeg(image, 90).value();
  }
  // The player picks a photo from the album and confirms the cut.
  void ChooseFromAlbum(const char* name, const std::string& photo = Photo()) {
    ::StartSelectPhotoActivity(name, "");
    const std::optional<device::SystemAlert> sheet = device::SystemAlerts::Current();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title, "头像上传");
    EXPECT_EQ(sheet->buttons, (std::vector<std::string>{"拍照", "使用本地相册", "取消"}));
    // Has to be set before the tap, as the picker is asked for its photo within it; that is also
    // why cropping() already holds on the next line.
    device::PhotoPicker::SetNextPick(photo);
    ASSERT_TRUE(device::SystemAlerts::Tap("使用本地相册"));
    ASSERT_TRUE(ShowImageController::getInstance().cropping());
    ShowImageController::getInstance().OKAction();
    EXPECT_FALSE(ShowImageController::getInstance().shown()) << "the screen goes at the tap, before the cut is made";
  }
  std::vector<std::string> Commands() {
    std::vector<std::string> out;
    // Turns a command into text such as "delete fileId_1_99 signed sig-1", leaving the signature
    // out where there is none, so that a test can compare the whole sequence at once.
    for (const device::CloudCommand& c : device::ImageCloud::commands())
      out.push_back(c.kind + " " + c.fileId + (c.signature.empty() ? "" : " signed " + c.signature));
    return out;
  }

  fs::path root_;
  httpserver::HttpServer peer_{{}};
  // Guards messages_, and in one test the list its upload observer fills.
  std::mutex mutex_;
  std::vector<Message> messages_;
};

TEST_F(HeadImageTest, ANewAvatarReplacesTheOneInTheCloud) {
  ::QCloudInit("PlatFormInterface");
  // None in the cloud: uploaded at once.
  ChooseFromAlbum("1_99");
  // "heads" is the SpaceName from the fixture's upload.cfg.
  const std::string url = "http://heads.image.example/fileId_1_99";
  EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "onSelectPhotoFinish", url}}));
  const std::optional<std::string> copy = engine::ReadWholeFile(root_ / "documents" / "Data" / "HeadImg" / "fileId_1_99.jpg");
  ASSERT_TRUE(copy);
  const std::optional<RgbImage> cut = DecodeJpeg(*copy);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->width, 384);  // 0.6 of the screen's width, square
  EXPECT_EQ(cut->height, 384);
  EXPECT_EQ(device::PhotoPicker::album().size(), 2u) << "the picked photo and the cut";
  EXPECT_EQ(TakeNativeText(::isExist("1_99")), "/Data/HeadImg/fileId_1_99.jpg");
  EXPECT_EQ(TakeNativeText(::isExist("2_1")), "");
  // One there: deleted with a one-time signature first, then uploaded.
  ChooseFromAlbum("1_99");
  EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "onSelectPhotoFinish", url}}));
  // The first upload is what the second stat finds, which brings in the signed deletion. There is
  // one authorisation for both rounds, and "app-9:0" joins the configured appid to the manager's
  // default userId.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"authorize app-9:0 signed sig-1", "stat fileId_1_99", "upload fileId_1_99",
                                                  "stat fileId_1_99", "delete fileId_1_99 signed sig-1", "upload fileId_1_99"}));
  std::vector<std::string> signGets;
  for (const httpserver::Request& r : peer_.requests())
    signGets.push_back(r.path + (r.query.empty() ? "" : "?type=" + r.Param("type") + "&fileid=" + r.Param("fileid")));
  // One general request and one for the deletion: stat and upload ask for no signature of their
  // own.
  EXPECT_EQ(signGets, (std::vector<std::string>{"/sign", "/sign?type=copy&fileid=fileId_1_99"}));
}

// A photo larger than any picture the client draws (a phone's 48 megapixels, a
// panorama) is read at the size the screen shows it, and its square is the photo;
// a photo that cannot be read is told as a failure, and nothing is kept or sent.
TEST_F(HeadImageTest, ALargePhotoIsCutAtTheSizeTheScreenShowsAndAnUnreadableOneFails) {
  ::QCloudInit("PlatFormInterface");
  // Flat grey again, so the pixel at the middle of the cut has a known value whatever the photo's
  // shape.
  auto jpeg = [](int width, int height) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 200);
    return EncodeJpeg(image, 80).value();
  };
  const std::string png = engine::EncodePixelsToPNG(
      4100, 3000, std::vector<engine::Color32>(4100u * 3000u, engine::Color32(200, 200, 200, 255)));
  const std::string whole = Photo();
  // The large rows go through both decoders. The damaged ones keep a readable header and break
  // later, so the screen opens as usual and the failure shows when the cut is made.
  struct Row {
    const char* name;
    std::string photo;
    bool read;
    const char* why = "";  // what the warning of one that cannot be read says
  } rows[] = {
      {"a photo wider than the bound", jpeg(4100, 3000), true},
      {"a panorama", jpeg(12000, 1500), true},
      {"a PNG photo wider than the bound", png, true},
      {"a photo cut past its header", whole.substr(0, whole.size() / 2), false},
      {"a PNG photo cut within its pixels", png.substr(0, png.size() / 2), false, "(the file ends early)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const fs::path copy = root_ / "documents" / "Data" / "HeadImg" / "fileId_2_3.jpg";
    // The copy and the album are cleared for each row so that what is found afterwards is this
    // row's. The cloud keeps its image, so later readable rows also pass through the deletion,
    // with the same message at the end.
    fs::remove(copy);
    device::PhotoPicker::Reset();
    engine::LogCapture log;
    ChooseFromAlbum("2_3", r.photo);
    EXPECT_EQ(Take(), (std::vector<Message>{
                          {"PlatFormInterface", "onSelectPhotoFinish", r.read ? "http://heads.image.example/fileId_2_3" : ""}}));
    if (!r.read) {
      EXPECT_FALSE(fs::exists(copy));
      // The picked photo is saved at the pick, before its pixels are decoded, so it is there even
      // when the cut fails.
      EXPECT_EQ(device::PhotoPicker::album().size(), 1u) << "the picked photo only";
      EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the picked photo cannot be read"));
      EXPECT_TRUE(log.Contains(engine::LogType::Warning, r.why));
      continue;
    }
    const std::optional<std::string> kept = engine::ReadWholeFile(copy);
    ASSERT_TRUE(kept);
    const std::optional<RgbImage> cut = DecodeJpeg(*kept);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->width, 384);
    ASSERT_EQ(cut->height, 384);
    // Pixel (192, 192) of the cut is (320, 480) on the screen. The panorama is the tight case:
    // 12000 x 1500 fits to 640 x 80, rows 440 to 519, and still covers it. The tolerance allows
    // for JPEG loss.
    EXPECT_NEAR(cut->pixels[(192u * 384u + 192u) * 3u], 200, 4) << "the photo under the square's middle";
  }
}

TEST_F(HeadImageTest, ACutStillBeingMadeWhenTheScreenIsResetIsDropped) {
  ::QCloudInit("PlatFormInterface");
  ChooseFromAlbum("8");
  // The cut was queued with the old reset count. Whether or not the worker has finished it, the
  // main thread's part sees the new count and stops before saving, writing or uploading.
  ShowImageController::getInstance().Reset();
  EXPECT_EQ(Take(), (std::vector<Message>{}));
  EXPECT_FALSE(fs::exists(root_ / "documents" / "Data" / "HeadImg" / "fileId_8.jpg"));
  EXPECT_EQ(device::PhotoPicker::album().size(), 1u) << "the picked photo only";
}

TEST_F(HeadImageTest, FailuresAndChoicesThatSendNothing) {
  ::QCloudInit("Receiver");
  device::ImageCloud::Put("fileId_5", "old");
  // The stored image makes stat succeed, so the deletion is tried and fails, and the upload is
  // never reached.
  device::ImageCloud::FailNext("delete", -70);
  ChooseFromAlbum("5");
  EXPECT_EQ(Take(), (std::vector<Message>{{"Receiver", "onSelectPhotoFinish", ""}}));
  device::ImageCloud::Reset();
  // No fileId_6 is stored, so the deletion is skipped and the upload itself meets the failure.
  device::ImageCloud::FailNext("upload", -1);
  ChooseFromAlbum("6");
  EXPECT_EQ(Take(), (std::vector<Message>{{"Receiver", "onSelectPhotoFinish", ""}}));
  // The sheet's cancel, a closed picker, no camera, the back button: nothing for the game.
  ::StartSelectPhotoActivity("7", "");
  // The third button gives index 2, which SourceChosen ignores, so no screen opens.
  ASSERT_TRUE(device::SystemAlerts::Tap("取消"));
  ::StartSelectPhotoActivity("7", "");
  ASSERT_TRUE(device::SystemAlerts::Tap("使用本地相册"));  // no pick scripted: the picker is closed
  EXPECT_FALSE(ShowImageController::getInstance().shown());
  device::PhotoPicker::SetCameraAvailable(false);
  ::StartSelectPhotoActivity("7", "");
  // Without a camera ViewAppears returns before its second pass, which is the one that would
  // dismiss the screen.
  ASSERT_TRUE(device::SystemAlerts::Tap("拍照"));
  EXPECT_TRUE(ShowImageController::getInstance().shown()) << "empty until the back button";
  ShowImageController::getInstance().BackAction();
  EXPECT_FALSE(ShowImageController::getInstance().shown());
  EXPECT_TRUE(Take().empty());
  // Deleting: success, then a failure.
  device::ImageCloud::Put("fileId_8", "x");
  ::DeletePhoto("8");
  EXPECT_EQ(Take(), (std::vector<Message>{{"Receiver", "onDeletePhotoFinish", "success"}}));
  ::DeletePhoto("8");
  // The first deletion removed the image, so the same request now finds nothing and fails.
  EXPECT_EQ(Take(), (std::vector<Message>{{"Receiver", "onDeletePhotoFinish", "fail"}}));
}

TEST_F(HeadImageTest, TheAlbumsOwnPhotoIsTakenWhenNoOtherPickIsScripted) {
  ::QCloudInit("PlatFormInterface");
  device::PhotoPicker::SetAlbumPhoto(Photo());
  // The camera takes no picture of the album's: its screen stays empty.
  ::StartSelectPhotoActivity("3_4", "");
  ASSERT_TRUE(device::SystemAlerts::Tap("拍照"));
  EXPECT_FALSE(ShowImageController::getInstance().cropping());
  // Goes through whether or not the screen is still up, since Dismiss accepts a missing
  // controller.
  ShowImageController::getInstance().BackAction();
  // The album: its photo, shown on the crop screen from the temporary folder, and cut; the
  // cloud tells of each cut it stores.
  std::vector<std::string> stored;
  // Comparing the uploaded bytes with the local copy at that moment shows that the cut is on disk
  // before the cloud reads it. The lock is there because uploads run on a worker.
  device::ImageCloud::SetUploadObserver([&stored, this](const std::string& id, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    stored.push_back(id + (bytes == engine::ReadWholeFile(root_ / "documents" / "Data" / "HeadImg" / "fileId_3_4.jpg")
                               ? " the cut"
                               : " other bytes"));
  });
  // The second round shows that the album's photo is not used up by a pick, and that a stored
  // image is replaced by the same route.
  for (int time = 0; time < 2; ++time) {
    ::StartSelectPhotoActivity("3_4", "");
    ASSERT_TRUE(device::SystemAlerts::Tap("使用本地相册"));
    ASSERT_TRUE(ShowImageController::getInstance().cropping()) << "time " << time;
    const auto shown = std::dynamic_pointer_cast<device::ImageView>(device::FindNativeView("showImageView"));
    ASSERT_TRUE(shown);
    // The view's file holds the picked bytes themselves, not a decoded and encoded copy.
    EXPECT_EQ(engine::ReadWholeFile(shown->file), Photo());
    ASSERT_TRUE(device::TapNativeView("imageOK"));
    EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "onSelectPhotoFinish", "http://heads.image.example/fileId_3_4"}}));
  }
  // Removed before `stored` goes out of scope, because the observer holds a reference to it.
  device::ImageCloud::SetUploadObserver(nullptr);
  EXPECT_EQ(stored, (std::vector<std::string>{"fileId_3_4 the cut", "fileId_3_4 the cut"}));
}

TEST_F(HeadImageTest, ThePhotoIsFittedByItsSizeAndOneTheDecoderRefusesFillsTheScreen) {
  // A size in points, apart from the 640 x 960 pixels set in SetUp. The photo's place on the
  // screen is worked out in points.
  device::KeyWindow::Shared().SetScreen(320, 480);
  device::KeyWindow::Shared().Reset();
  const std::string whole = Photo();  // 400 x 300: fitted to the width, 320 x 240
  struct Row {
    const char* name;
    std::string photo;
    float width, height;  // once the worker has looked at it
  } rows[] = {
      {"whole", whole, 320, 240},
      {"cut past its header", whole.substr(0, whole.size() / 2), 320, 480},
      {"not a picture", "not a picture", 320, 480},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ::StartSelectPhotoActivity("9", "");
    device::PhotoPicker::SetNextPick(r.photo);
    ASSERT_TRUE(device::SystemAlerts::Tap("使用本地相册"));
    ASSERT_TRUE(ShowImageController::getInstance().cropping());
    // Runs the check together with its main-thread part, which is what changes the frame.
    engine::BackgroundJobs::Finish();
    const auto shown = device::FindNativeView("showImageView");
    ASSERT_TRUE(shown);
    EXPECT_FLOAT_EQ(shown->frame().width, r.width);
    EXPECT_FLOAT_EQ(shown->frame().height, r.height);
    ASSERT_TRUE(device::TapNativeView("imageBack"));
  }
  // A check still on its way when another photo is picked is dropped: the new photo keeps its place.
  ::StartSelectPhotoActivity("9", "");
  // The damaged photo's check is left waiting while a good one takes its place. By then a screen
  // is shown again and nothing was reset, so the pick count alone tells the old answer apart;
  // without it the good photo would stretch to a height of 480.
  device::PhotoPicker::SetNextPick(whole.substr(0, whole.size() / 2));
  ASSERT_TRUE(device::SystemAlerts::Tap("使用本地相册"));
  ASSERT_TRUE(device::TapNativeView("imageBack"));
  ::StartSelectPhotoActivity("9", "");
  device::PhotoPicker::SetNextPick(whole);
  ASSERT_TRUE(device::SystemAlerts::Tap("使用本地相册"));
  engine::BackgroundJobs::Finish();
  const auto shown = device::FindNativeView("showImageView");
  ASSERT_TRUE(shown);
  EXPECT_FLOAT_EQ(shown->frame().height, 240);
  ASSERT_TRUE(device::TapNativeView("imageBack"));
  EXPECT_TRUE(Take().empty());
}

TEST_F(HeadImageTest, ThePinchAndPanChooseWhatTheSquareCuts) {
  device::KeyWindow::Shared().SetScreen(320, 480);  // two pixels a point on the 640 x 960 screen
  device::KeyWindow::Shared().Reset();
  // A square photo, red on the left half and blue on the right: fitted, it spans the screen's width.
  RgbImage halves;
  halves.width = halves.height = 100;
  // Pixels are added row by row from the left, three bytes each, in the order RgbImage keeps them.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const uint8_t rgb[3] = {static_cast<uint8_t>(x < 50 ? 255 : 0), 0, static_cast<uint8_t>(x < 50 ? 0 : 255)};
      halves.pixels.insert(halves.pixels.end(), rgb, rgb + 3);
    }
  const std::string photo = EncodeJpeg(halves, 95).value();
  enum class Shade { Red, Blue, Black };
  // The cut starts at screen pixel 128, and a point is two pixels. Unzoomed, the photo is drawn
  // 6.4 times its size: a pan of 40 puts its centre at 400, so cut pixel 192 (screen 320) shows
  // photo column 37, red. Two pinches of 0.5 leave the photo between 240 and 400, so cut pixel 10
  // (screen 138) is black. At zoom 2 and a pan of 100 the centre is 520, and pixel 370 (screen
  // 498) shows column 48, still red.
  struct Row {
    const char* name;
    std::vector<float> pinches;
    float panX;
    int cutX;  // a pixel of the 384 x 384 cut, on its middle row
    Shade shade;
  } rows[] = {
      {"moved right: the left half under the centre", {}, 40, 192, Shade::Red},
      {"moved left: the right half under the centre", {}, -40, 192, Shade::Blue},
      {"shrunk: black around it", {0.5f, 0.5f}, 0, 10, Shade::Black},
      {"zoomed and moved: red across the square", {2}, 100, 370, Shade::Red},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ::StartSelectPhotoActivity("9", "");
    device::PhotoPicker::SetNextPick(photo);
    ASSERT_TRUE(device::SystemAlerts::Tap("使用本地相册"));
    ASSERT_TRUE(ShowImageController::getInstance().cropping());
    ASSERT_TRUE(device::FindNativeView("cropOverlay"));
    // Gestures go to the root view, which bears the controller's name, so this also shows that the
    // photo, mask and bar above it do not stand in the way.
    for (float pinch : r.pinches) ASSERT_TRUE(device::PinchNativeView("ShowImageController", pinch));
    ASSERT_TRUE(device::PanNativeView("ShowImageController", r.panX, 0));
    // PinchAction multiplies the scales, so two of 0.5 should leave a quarter and not a half.
    float zoom = 1;
    for (float pinch : r.pinches) zoom *= pinch;
    const auto shown = device::FindNativeView("showImageView");
    ASSERT_TRUE(shown);
    EXPECT_FLOAT_EQ(shown->frame().width, 320 * zoom);
    EXPECT_FLOAT_EQ(shown->center().x, 160 + r.panX);
    ASSERT_TRUE(device::TapNativeView("imageOK"));
    EXPECT_FALSE(ShowImageController::getInstance().shown());
    // The messages do not matter here; the call lets the cut be written. With no QCloudInit in
    // this test, the upload starts the signature fetch itself through WhenAuthorized.
    Take();
    const std::optional<std::string> copy = engine::ReadWholeFile(root_ / "documents" / "Data" / "HeadImg" / "fileId_9.jpg");
    ASSERT_TRUE(copy);
    const std::optional<RgbImage> cut = DecodeJpeg(*copy);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->width, 384);
    ASSERT_EQ(cut->height, 384);
    // Row 192 of 384, three bytes a pixel. The rows vary only sideways, so the middle row is
    // enough.
    const uint8_t* p = &cut->pixels[(192u * 384u + static_cast<size_t>(r.cutX)) * 3u];
    const int red = p[0], blue = p[2];
    // Wide margins, because the colours have been through JPEG twice, and near the seam red and
    // blue bleed into each other.
    const bool seen = r.shade == Shade::Red    ? red > 200 && blue < 60
                      : r.shade == Shade::Blue ? blue > 200 && red < 60
                                               : red < 40 && blue < 40;
    EXPECT_TRUE(seen) << "red " << red << ", blue " << blue;
  }
  // The back button sends nothing and takes the screen away.
  ::StartSelectPhotoActivity("9", "");
  device::PhotoPicker::SetNextPick(photo);
  ASSERT_TRUE(device::SystemAlerts::Tap("使用本地相册"));
  ASSERT_TRUE(device::TapNativeView("imageBack"));
  EXPECT_FALSE(ShowImageController::getInstance().shown());
  EXPECT_TRUE(Take().empty());
}

TEST_F(HeadImageTest, WorkAskedBeforeTheSignatureArrivesWaitsForIt) {
  // The slow answer keeps the fetch under way while the upload and the deletion are asked for.
  peer_.On("GET", "/sign", httpserver::Delayed(httpserver::Json(R"({"sign":"sig-late"})"), 200));
  ::QCloudInit("PlatFormInterface");
  EXPECT_TRUE(Commands().empty()) << "the signature is fetched off the main thread";
  device::ImageCloud::Put("fileId_6", "old");
  ChooseFromAlbum("1_7");
  engine::BackgroundJobs::Finish();  // the cut is made and its upload asked for
  ::DeletePhoto("6");
  // Holds however quickly the service answers: the answer takes effect in a main-queue turn, and
  // none has run yet.
  EXPECT_TRUE(Commands().empty()) << "nothing goes to the cloud before it is authorised";
  std::vector<Message> told = Take();
  std::sort(told.begin(), told.end());  // the two run on workers side by side
  EXPECT_EQ(told, (std::vector<Message>{{"PlatFormInterface", "onDeletePhotoFinish", "success"},
                                        {"PlatFormInterface", "onSelectPhotoFinish", "http://heads.image.example/fileId_1_7"}}));
  std::vector<std::string> commands = Commands();
  // The authorisation, the new photo's stat and upload, and the deletion. No image is stored as
  // fileId_1_7, so its upload deletes nothing.
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands.front(), "authorize app-9:0 signed sig-late");
  // The upload's stat comes before it; the delete falls anywhere after the authorisation.
  std::erase(commands, "delete fileId_6 signed sig-late");
  EXPECT_EQ(commands, (std::vector<std::string>{"authorize app-9:0 signed sig-late", "stat fileId_1_7", "upload fileId_1_7"}));
  // Authorised once: later work goes at once, with no second fetch.
  ChooseFromAlbum("1_7");
  EXPECT_EQ(Take(), (std::vector<Message>{{"PlatFormInterface", "onSelectPhotoFinish", "http://heads.image.example/fileId_1_7"}}));
  // The general request has no query, while one-time ones carry "?type=copy", so counting empty
  // queries counts the general fetches.
  size_t generalFetches = 0;
  for (const httpserver::Request& r : peer_.requests()) generalFetches += r.query.empty();
  EXPECT_EQ(generalFetches, 1u);
}

TEST_F(HeadImageTest, WithoutASignatureTheWorkFailsAndTheNextAskFetchesAgain) {
  // Three ways to end up without a signature: an error status, valid JSON lacking the field, and
  // nothing listening. The last row's answer is never asked for, since its address points to
  // another port.
  struct Row {
    const char* name;
    httpserver::Answer answer;
    bool unreachable;
    const char* logged;
  } rows[] = {
      {"the service fails", httpserver::Status(500), false, "QCloud: no signature from"},
      {"an answer without a signature", httpserver::Json(R"({"code":1})"), false, "has no \"sign\""},
      {"no service there", httpserver::Json(R"({"sign":"unused"})"), true, "QCloud: no signature from"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    device::ImageCloud::Reset();
    // Puts the manager back to unauthorised, as the row before ended with a working signature. It
    // also clears ObjName, so QCloudInit has to come after it.
    QCloudAuthenticationMgr::shareInstance().Reset();
    peer_.On("GET", "/sign", r.answer);
    const std::string url = r.unreachable ? "http://127.0.0.1:1/sign" : peer_.Url("/sign");
    // Rewriting the file is enough to redirect the fetch, because it is read again for every
    // lookup.
    std::ofstream(root_ / "data" / "native" / "upload.cfg") << "appid=app-9\nSpaceName=heads\ngetSignUrl=" << url << "\n";
    engine::LogCapture log;
    ::QCloudInit("Receiver");
    ChooseFromAlbum("4");
    ::DeletePhoto("4");
    // The cut finishes and joins the waiting deletion before the failed answer gets its main-queue
    // turn, so one failed fetch answers both.
    std::vector<Message> told = Take();
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<Message>{{"Receiver", "onDeletePhotoFinish", "fail"}, {"Receiver", "onSelectPhotoFinish", ""}}));
    EXPECT_TRUE(Commands().empty()) << "no command goes to a cloud that is not authorised";
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, r.logged));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "QCloud: the cloud is not authorised"));
    // The service answers again: the next upload fetches the signature and goes.
    peer_.On("GET", "/sign", httpserver::Json(R"({"sign":"sig-2"})"));
    std::ofstream(root_ / "data" / "native" / "upload.cfg") << "appid=app-9\nSpaceName=heads\ngetSignUrl=" << peer_.Url("/sign") << "\n";
    // No new QCloudInit: the failed state makes WhenAuthorized fetch again by itself, from the
    // address just written.
    ChooseFromAlbum("4");
    EXPECT_EQ(Take(), (std::vector<Message>{{"Receiver", "onSelectPhotoFinish", "http://heads.image.example/fileId_4"}}));
    EXPECT_EQ(Commands(), (std::vector<std::string>{"authorize app-9:0 signed sig-2", "stat fileId_4", "upload fileId_4"}));
  }
}

TEST_F(HeadImageTest, ASignatureThatArrivesAfterAResetIsDropped) {
  peer_.On("GET", "/sign", httpserver::Json(R"({"sign":"sig-old"})"));
  ::QCloudInit("PlatFormInterface");
  BackgroundWork::JoinAll();  // the answer is on its way to the main thread
  // Raises the fetch count, so the answer already in the main queue carries an old number.
  QCloudAuthenticationMgr::shareInstance().Reset();
  // Runs that answer, which must stop at the count before it authorises the cloud or stores
  // "sig-old".
  device::MainQueue::Run(device::MainQueue::now());
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(QCloudAuthenticationMgr::shareInstance().signature, "");
}

}  // namespace
}  // namespace native
