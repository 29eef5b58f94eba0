// The native functions the game calls, answered by the native layer: device
// and version values, the update description, the keyboard observer, the
// notice web view and the event report.
#include <gtest/gtest.h>

#include "engine/atomic_file.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "device/keyboard_notifications.h"
#include "device/main_queue.h"
#include "device/native_views.h"
#include "device/native/native_stand_in.h"
#include "login/bridge/native_functions.h"
#include "native/bridge/device_functions.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/vuvev.h"
#include "native/bridge/game_messages.h"
#include "native/report/event_report.h"
#include "native/update/background_work.h"
#include "native/update/file_util.h"
#include "tools/httpserver/http_server.h"

namespace native {
namespace {

namespace fs = std::filesystem;
using Message = std::tuple<std::string, std::string, std::string>;

// Gives each test its own folder, named after the test and the process, and points the native
// roots at it. Messages to the game are recorded instead of delivered. The layer under test keeps
// its state in statics and singletons, so whatever a test changes there has to be undone in
// TearDown or it leaks into the next test.
class NativeFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("native_functions_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left behind.
    fs::remove_all(root_);
    NativeRoots roots;
    roots.data = root_ / "data";
    roots.documents = root_ / "documents";
    roots.appVersion = "1.0.2";
    roots.deviceId = "dev-1";
    SetRoots(roots);
    // The SDK's database goes into the test's documents, never the working folder.
    sdkDocuments_ = platform_sdk::Settings().documents;
    platform_sdk::Settings().documents = roots.documents;
    // This is the packaged copy under data; a test that wants it overridden writes a second one
    // under documents.
    Write("data/Raw/gameconfig/gameConfig.txt", "PlatformCode=headless\nServerListURL=http://peer/list.xml\nGameID=7\n");
    // The sink can be called from any thread, hence the mutex. It captures this, so it has to be
    // unset before the fixture is destroyed.
    SetGameMessageSink([this](const std::string& o, const std::string& m, const std::string& t) {
      std::lock_guard<std::mutex> lock(mutex_);
      messages_.emplace_back(o, m, t);
    });
    device::NativeStandIn::Shared().Reset();
    device::MainQueue::Reset();
  }
  void TearDown() override {
    // Joined first, because a job still running could use the folder, the settings or the sink
    // while they are being taken down.
    BackgroundWork::JoinAll();
    KeyBoardHelper::shareKeyBoardHelper().removeKeyboardNotifications();
    device::KeyboardNotifications::Reset();
    NoticeViews::Reset();
    SetGameMessageSink(nullptr);
    // Empty settings have no address, so a later report is dropped instead of going to a peer that
    // has stopped.
    QVBI::defaultQVBI().SetSettings({});
    platform_sdk::Settings().documents = sdkDocuments_;
    engine::FlushFileWrites();  // a log write still on its way would make the folder again
    fs::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  // Removing a file that does not exist is no error, so rows can call this without checking.
  void Remove(const std::string& relative) { fs::remove(root_ / relative); }
  // Returns a copy made under the lock, since messages may still arrive while the caller compares.
  std::vector<Message> messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }

  fs::path root_;
  fs::path sdkDocuments_;
  std::mutex mutex_;
  std::vector<Message> messages_;
};

// The rows cover the fallbacks: without a record the application version answers, while a record
// that lacks the key gives 0.0.0. An ADID that is missing, under another key or empty reads as
// "0".
TEST_F(NativeFunctionsTest, VersionsAndDeviceValues) {
  struct Row {
    const char* name;
    const char* clientVersionFile;  // null: no record
    const char* adidFile;           // null: none
    std::string clientVersion, adid;
  } rows[] = {
      {"no records", nullptr, nullptr, "1.0.2", "0"},
      {"a four-part resource version is cut to three", "ClientVersion=1.2.3.4", "ADID=ad-7", "1.2.3", "ad-7"},
      {"a two-part one is kept", "ClientVersion = 1.2", "OTHER=1", "1.2", "0"},
      {"a record without the key", "Version=9", "ADID=", "0.0.0", "0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Both files go before each row, so that a null entry really means no file and not the one
    // from the row before.
    Remove("documents/Data/clientVersion.txt");
    Remove("data/Raw/gameconfig/qv_adid.cfg");
    if (r.clientVersionFile) Write("documents/Data/clientVersion.txt", r.clientVersionFile);
    if (r.adidFile) Write("data/Raw/gameconfig/qv_adid.cfg", r.adidFile);
    EXPECT_EQ(TakeNativeText(::GetIOSClientVersion()), r.clientVersion);
    EXPECT_EQ(TakeNativeText(::GetIOSConfigItem("ADID")), r.adid);
  }
  // The configuration written in SetUp has no launch version, and the answer equals the
  // application version of the roots.
  EXPECT_EQ(TakeNativeText(::GetIOSLanchVersion()), "1.0.2");
  EXPECT_EQ(TakeNativeText(::GetIOSConfigItem("GameID")), "7");
  EXPECT_EQ(TakeNativeText(::GetIOSConfigItem("NoSuchKey")), "");
  // A null key reads as an empty one, which the table does not hold.
  EXPECT_EQ(TakeNativeText(::GetIOSConfigItem(nullptr)), "");
  EXPECT_EQ(TakeNativeText(::GetDeviceUUID()), "dev-1");
  EXPECT_EQ(TakeNativeText(::GetDocumentPath()), (root_ / "documents").string());
  EXPECT_EQ(TakeNativeText(::GetServerListUrl()), "http://peer/list.xml");
  // A documents copy of the configuration (this device's) is read in preference.
  Write("documents/Data/Raw/gameconfig/gameConfig.txt", "ServerListURL=http://own/list.xml\n");
  EXPECT_EQ(TakeNativeText(::GetServerListUrl()), "http://own/list.xml");
}

TEST_F(NativeFunctionsTest, TheUpdateDescriptionsNoticeAddressAndSpecialMode) {
  // No update.xml has been written yet, so both answers are their fallbacks.
  EXPECT_EQ(TakeNativeText(::getIsShowSpecial()), "0");
  EXPECT_EQ(TakeNativeText(::GetUpdateInfor()), "");
  struct Row {
    const char* checkVersions;  // null: no attribute
    const char* app;
    const char* special;
  } rows[] = {{"1.0.1,1.0.2", "1.0.2", "1"}, {"1.0.1,1.0.2", "1.0.3", "0"}, {"1.2", "1.2.0", "1"},
              {"1.0.2.9", "1.0.2.1", "1"}, {"", "0.0.0", "1"},       {"", "1.0.0", "0"},
              {nullptr, "1.0.0", "0"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.checkVersions ? r.checkVersions : "(none)") + " / " + r.app);
    // Starts from the current roots and changes the version alone, so the folders keep pointing
    // into the test.
    NativeRoots roots = Roots();
    roots.appVersion = r.app;
    SetRoots(roots);
    const std::string attribute = r.checkVersions ? std::string(" check_version_name=\"") + r.checkVersions + "\"" : "";
    Write("documents/Data/Raw/gameconfig/update.xml",
          "<u><g updateinfourl=\"http://peer/notice.xml\"" + attribute + "/></u>");
    EXPECT_EQ(TakeNativeText(::getIsShowSpecial()), r.special);
    // The notice address comes from the same description but does not depend on the version check.
    EXPECT_EQ(TakeNativeText(::GetUpdateInfor()), "http://peer/notice.xml");
  }
}

TEST_F(NativeFunctionsTest, TheKeyboardIsToldWhileObserved) {
  // Comes before registration, so neither this nor the 50 after removal may show up among the
  // messages.
  device::KeyboardNotifications::Show(100);
  ::registerKeyboardListener();
  device::KeyboardNotifications::Show(216);
  device::KeyboardNotifications::Hide(216);
  ::removeKeyboardListener();
  device::KeyboardNotifications::Show(50);
  EXPECT_EQ(messages(), (std::vector<Message>{{"PlatFormInterface", "onShowKeyboard", "216.000000"},
                                              {"PlatFormInterface", "onHiddenKeyboard", "216.000000"}}));
  // The height of the last observed notification stays; the 50 shown after removal does not reach
  // the helper.
  EXPECT_EQ(KeyBoardHelper::shareKeyBoardHelper().keyBoardHight, 216);
}

TEST_F(NativeFunctionsTest, TheSdksCallsReachTheFacadeAndThePhoneKeepsThem) {
  ::vuvevSetMessageObjName("PlatFormInterface");
  ::vuvevEnterGame("{\"serverId\":\"1\"}");
  ::vuvevBindAcount();
  ::openWWWURL("http://x", "");
  device::NativeStandIn& sdk = device::NativeStandIn::Shared();
  EXPECT_EQ(sdk.count("vuvevSetMessageObjName"), 1u);
  // The outer list has one entry per call, the inner one an entry per argument.
  EXPECT_EQ(sdk.calls("vuvevEnterGame"), (std::vector<std::vector<std::string>>{{"{\"serverId\":\"1\"}"}}));
  EXPECT_EQ(sdk.count("vuvevBindAcount"), 0u) << "does nothing";
  // The facade has taken the id out of the JSON text that vuvevEnterGame passed on.
  EXPECT_EQ(platform_sdk::VUVEV::defaultSDK().serverId(), "1") << "the facade keeps the server for purchases";
  // The facade is shared by the whole process; without this the server id would still be set in
  // later tests.
  platform_sdk::VUVEV::Reset();
}

TEST_F(NativeFunctionsTest, TheNoticeLoadsOffTheMainThreadAndShowsWhenItArrives) {
  httpserver::HttpServer peer({});
  ASSERT_TRUE(peer.Start());
  // The 200 ms delay leaves time to see that nothing is open when the call returns. The second
  // address has no page, so it must never open a notice.
  peer.On("GET", "/notice.html", httpserver::Delayed(httpserver::Text("<html><head></head><body>hi</body></html>"), 200));
  ::showIOSWebView(peer.Url("/notice.html").c_str());
  ::showIOSWebView(peer.Url("/missing.html").c_str());
  EXPECT_TRUE(NoticeViews::open().empty()) << "the call returns before the page is there";
  ASSERT_TRUE(device::MainQueue::RunUntil([] { return !NoticeViews::open().empty(); }, 5000));
  // Waiting for the jobs and then running the queue once more gives the failed load its chance to
  // post a view. Only then does a count of exactly one prove that it did not.
  BackgroundWork::JoinAll();
  device::MainQueue::Run(device::MainQueue::now() + 1);
  ASSERT_EQ(NoticeViews::open().size(), 1u);
  EXPECT_EQ(NoticeViews::open()[0].baseUrl, peer.Url("/notice.html"));
  // The screen here is not 3:4, so the page is stored as it was served.
  EXPECT_EQ(NoticeViews::open()[0].html, "<html><head></head><body>hi</body></html>");
  NoticeViews::CloseTop();
  EXPECT_TRUE(NoticeViews::open().empty());
  peer.Stop();

  // On a 768 x 1024 view the page gets the viewport element and the notice is scaled by 0.8.
  const std::string meta = "<meta name=\"viewport\" content=\"initial-scale=1.000000, minimum-scale=1.000000, "
                           "maximum-scale=1.000000, user-scalable=false\">";
  const std::string closing = "<meta name=\"viewport\" content=\" initial-scale=1.000000, minimum-scale=1.000000, "
                              "maximum-scale=1.000000, user-scalable=false\">";
  EXPECT_EQ(NoticeViews::PageFor("<head></head>", 768, 1024), "<head>" + meta + closing + "</head>");
  EXPECT_EQ(NoticeViews::PageFor("<head></head>", 640, 1136), "<head></head>");
  // About 1.007, so the factor nearly cancels the extra width; a view 610 wide gives exactly 1.
  EXPECT_FLOAT_EQ(NoticeViews::ScaleFor(768, 1024), 768.0f / 610 * 0.8f);
  EXPECT_FLOAT_EQ(NoticeViews::ScaleFor(610, 1136), 1.0f);
}

TEST_F(NativeFunctionsTest, TheNoticeIsLaidOutOnTheKeyWindowAndClosesByItsButton) {
  device::KeyWindow::Shared().SetScreen(768, 1024);
  device::KeyWindow::Shared().Reset();
  // The close button's picture is 200 x 60; the title's is missing (logged, the layout goes on).
  Write("data/loading/notice.png", "frame");
  // The lengths are given explicitly because the data contains zero bytes, at which a string built
  // from a plain literal would end. The file stops after 24 bytes and has no pixel data.
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string("\0\0\0\xc8\0\0\0\x3c", 8);
  Write("data/loading/button_bengongzhidaole.png", png);
  NoticeViews::showIOSWebViewHtml("<html><head><style>p {}</style></head><body><h3>Court</h3>\n<p>gates  open</p></body></html>",
                       "http://notices/");
  const auto view = std::dynamic_pointer_cast<MyWebView>(device::FindNativeView("noticeView"));
  ASSERT_TRUE(view);
  EXPECT_EQ(view->frame(), (device::NativeRect{0, 0, 768, 1024}));
  // 768 x 1024: l = 768 / 610 * 0.8; m = (1024 - 733 l) / 2; t = 30 l.
  const float l = 768.0f / 610 * 0.8f, m = (1024 - 733 * l) / 2, t = 30 * l;
  // With l about 1.0072 the frame comes to x 76.8, y 112.6, width 614.4 and height 738.3. The
  // other parts are centred across the view in the same way.
  struct Row {
    const char* name;
    device::NativeRect frame;
  } rows[] = {
      {"noticeFrame", {(768 - 610 * l) / 2, m - t, 610 * l, 733 * l}},
      {"noticeWeb", {(768 - 561 * l) / 2, m - t + 24 * l, 561 * l, 692 * l}},
      {"noticeClose", {(768 - 200 * l) / 2, (1024 + 733 * l) / 2 - t + 20 * l, 200 * l, 60 * l}},
      {"noticeTitle", {(768 - 370 * l) / 2, m - 78.4f * l, 370 * l, 98 * l}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto part = device::FindNativeView(r.name);
    ASSERT_TRUE(part);
    // Compared with a tolerance, since the layout and these formulas may round their float steps
    // differently.
    EXPECT_NEAR(part->frame().x, r.frame.x, 1e-3);
    EXPECT_NEAR(part->frame().y, r.frame.y, 1e-3);
    EXPECT_NEAR(part->frame().width, r.frame.width, 1e-3);
    EXPECT_NEAR(part->frame().height, r.frame.height, 1e-3);
  }
  // The title view exists in its place although its picture is missing; only its image name is
  // empty.
  EXPECT_EQ(std::dynamic_pointer_cast<device::ImageView>(device::FindNativeView("noticeTitle"))->image, "");
  const auto page = std::dynamic_pointer_cast<device::Label>(device::FindNativeView("noticePage"));
  ASSERT_TRUE(page);
  // The style text is left out, runs of blanks shrink to one, and the lines are joined with a
  // blank.
  EXPECT_EQ(page->text, "Court gates open");
  // The ends of the heading and the paragraph and the br start a new line, the b element does not,
  // and the script's content is dropped.
  EXPECT_EQ(PageLines("<h3>Court</h3>\n<p>gates  <b>open</b></p><br/>now<script>x()</script>"),
            (std::vector<std::string>{"Court", "gates open", "now"}));
  ASSERT_EQ(page->subviews().size(), 2u) << "a row per line";
  EXPECT_EQ(std::dynamic_pointer_cast<device::Label>(page->subviews()[1])->text, "gates open");
  // Position 6 is right behind "<html>", so the element was put inside the existing head.
  EXPECT_EQ(view->html().find("<head><meta name=\"viewport\""), 6u) << "a 768 x 1024 view takes the viewport element";
  ASSERT_EQ(NoticeViews::open().size(), 1u);

  // A second notice goes on top; each close button takes its own view away.
  NoticeViews::showIOSWebViewHtml("<p>second</p>", "");
  ASSERT_EQ(NoticeViews::open().size(), 2u);
  // Both pages are on the window under the same name, and the search finds the newest one.
  EXPECT_EQ(std::dynamic_pointer_cast<device::Label>(device::FindNativeView("noticePage"))->text, "second");
  // The tap runs the view's closed callback, which erases the record of that view alone; the first
  // notice's record remains.
  ASSERT_TRUE(device::TapNativeView("noticeClose"));
  ASSERT_EQ(NoticeViews::open().size(), 1u);
  EXPECT_EQ(NoticeViews::open()[0].baseUrl, "http://notices/");
  EXPECT_EQ(std::dynamic_pointer_cast<device::Label>(device::FindNativeView("noticePage"))->text, "Court gates open");
  ASSERT_TRUE(device::TapNativeView("noticeClose"));
  EXPECT_TRUE(NoticeViews::open().empty());
  EXPECT_FALSE(device::FindNativeView("noticeView"));
  // The key window is shared and TearDown does not touch its size, so the test sets a size that is
  // not 3:4 for those that follow.
  device::KeyWindow::Shared().SetScreen(320, 480);
}

TEST_F(NativeFunctionsTest, AnEventReportEscapesEveryValueAndCarriesItsKey) {
  // The first setting is the service's address, the second the salt that goes into the key.
  QVBI::defaultQVBI().SetSettings({"http://events", "saltsaltsalt"});
  const std::string info = R"({"eventId":"3000003","eventPId":"1","eventDesc":"IOS:登录 界面","gameId":"1","userId":"a&b=c"})";
  // The values are escaped byte by byte as UTF-8, with a blank as %20. Escaping "&" and "=" keeps
  // the user id a&b=c in one parameter instead of starting a new one.
  EXPECT_EQ(QVBI::defaultQVBI().RequestUrl(info),
            "http://events/eventServlet?eventId=3000003&eventPId=1&eventDesc=IOS%3A%E7%99%BB%E5%BD%95%20%E7%95%8C%E9%9D%A2"
            "&gameId=1&userId=a%26b%3Dc&deviceId=dev-1&key=81cb8001c6e004fe4878324856143406&");
  // Not JSON: only the device and the key.
  EXPECT_EQ(QVBI::defaultQVBI().RequestUrl("not json"),
            "http://events/eventServlet?deviceId=dev-1&key=" + Md5Hex("dev-1saltsaltsalt") + "&");
  // The reports reach the service in order, off the main thread.
  httpserver::HttpServer peer({});
  ASSERT_TRUE(peer.Start());
  QVBI::defaultQVBI().SetSettings({peer.Url(""), "saltsaltsalt"});
  // Goes through the exported function, so the conversion from C text is covered too.
  for (const char* id : {"1", "2", "3"}) ::QVBIfetchEventInterface((std::string(R"({"eventId":")") + id + "\"}").c_str());
  // The reports are sent in the background, so the peer's requests are complete only after the
  // join.
  BackgroundWork::JoinAll();
  std::vector<std::string> ids;
  for (const httpserver::Request& r : peer.requests()) ids.push_back(r.Param("eventId"));
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3"}));
  // No address: the report is dropped quietly.
  QVBI::defaultQVBI().SetSettings({});
  ::QVBIfetchEventInterface(R"({"eventId":"4"})");
  BackgroundWork::JoinAll();
  // Still the three from before: the fourth report had no address and reached nobody.
  EXPECT_EQ(peer.requests().size(), 3u);
  peer.Stop();
}

// A report waiting behind a slow one still carries the settings of the moment
// the game made it.
TEST_F(NativeFunctionsTest, AReportKeepsTheSettingsOfItsMomentWhileAnEarlierOneIsSlow) {
  httpserver::HttpServer peer({});
  ASSERT_TRUE(peer.Start());
  // The first answer is held back for 300 ms, which keeps the later reports waiting while the
  // settings change.
  peer.On("GET", "/eventServlet", {httpserver::Delayed(httpserver::Text("ok"), 300), httpserver::Text("ok")});
  QVBI::defaultQVBI().SetSettings({peer.Url(""), "salt-one"});
  ::QVBIfetchEventInterface(R"({"eventId":"1"})");
  // The settings may change only once the first request has arrived; otherwise the test would not
  // show a report overtaken by new settings.
  ASSERT_TRUE(peer.WaitForRequests(1, 5000)) << "the first report is on its way";
  QVBI::defaultQVBI().SetSettings({peer.Url(""), "salt-two"});
  ::QVBIfetchEventInterface(R"({"eventId":"2","gameId":"7"})");
  QVBI::defaultQVBI().SetSettings({peer.Url(""), "salt-three"});
  ::QVBIfetchEventInterface(R"({"eventId":"3"})");
  BackgroundWork::JoinAll();
  std::vector<std::pair<std::string, std::string>> seen;
  for (const httpserver::Request& r : peer.requests()) seen.emplace_back(r.Param("eventId"), r.Param("key"));
  // The key is the MD5 of event id, device id, game id and salt, joined without separators: "2",
  // "dev-1", "7" and "salt-two" make "2dev-17salt-two". A missing game id adds nothing. Had the
  // salt been read at sending time, the second report would carry "salt-three".
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"1", Md5Hex("1dev-1salt-one")},
                                                                     {"2", Md5Hex("2dev-17salt-two")},
                                                                     {"3", Md5Hex("3dev-1salt-three")}}));
  peer.Stop();
}

}  // namespace
}  // namespace native
