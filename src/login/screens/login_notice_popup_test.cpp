/*
 * Tests the notices popup through the real panel manager, from row layout and picture downloads to
 * closing and the login step that follows. Some tests hand a parsed document straight to the popup
 * through Open; others serve it over a local HTTP peer and let the login screen fetch it.
 * LoginNoticeLoader::status is static and shared with the code under test, so the close test sets
 * it before opening the popup.
 */
#include "login/screens/login_notice_popup.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/msg_id.h"
#include "engine/application.h"
#include "engine/media_fixtures_test_support.h"
#include "login/screens/screens_test_support.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "uikit/ui_describe.h"
#include "uikit/golden_test_support.h"

namespace {

// The strings are put in unescaped, so callers must not pass markup characters such as < or &.
std::string Notice(const std::string& content, const std::string& image = "", const std::string& url = "") {
  return "<notice><title>t</title><content>" + content + "</content><image>" + image + "</image><url>" + url +
         "</url></notice>";
}

class LoginNoticePopupTest : public screenstest::ScreensTest {
 protected:
  // Takes the same road as the login panel: a shared LoginNoticeData under the key "notice".
  // Frames are run before the popup is looked up, and the result can be null, so callers assert on
  // it first.
  LoginNoticePopup* Open(const std::string& doc) {
    auto data = std::make_shared<LoginNoticeData>(LoginNoticeLoader::Parse(doc));
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("notice", data);
    pm().ShowPopup(LoginNoticePopup::kPath, bundle);
    Frames(2);
    return TopPopup<LoginNoticePopup>();
  }
  bridgetest::Peer peer;
  // Counts the closing messages on the bus, which shows whether a repeated close is announced
  // twice.
  bridgetest::BusCounter closed{MsgID::NOTICE_BE_CLOSED};
};

TEST_F(LoginNoticePopupTest, OneRowPerNoticeInDocumentOrderWithLinesBetweenThem) {
  LoginNoticePopup* popup = Open("<loginnotice>" + Notice("First") + Notice("Second", "", "http://a.example") +
                                 Notice("Third") + "</loginnotice>");
  ASSERT_NE(popup, nullptr);
  const auto& rows = popup->notices();
  ASSERT_EQ(rows.size(), 3u);
  const char* texts[] = {"First", "Second", "Third"};
  // Adds up the expected position the way onResize does, going down from zero by each row's
  // height.
  float y = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(rows[i]);
    EXPECT_EQ(rows[i]->textContent->text(), texts[i]);
    // Three notices need two lines, so the last row has none.
    EXPECT_EQ(rows[i]->bottomLine->activeSelf(), i < 2);
    EXPECT_EQ(rows[i]->buttonGo->activeSelf(), i == 1) << "a button only with an address";
    EXPECT_FLOAT_EQ(rows[i]->transform()->localPosition().y, y);
    const float text = rows[i]->textContent->printedSize().y;
    // 70 and 60 are the prefab's spacings with and without a separator line.
    EXPECT_FLOAT_EQ(rows[i]->height(), text + (i < 2 ? 70.0f : 60.0f));
    y -= rows[i]->height();
  }
  // -30 is the vertical button offset in the prefab. This row has no picture, so the text alone
  // pushes the button down.
  EXPECT_FLOAT_EQ(rows[1]->buttonGo->transform()->localPosition().y, -30 - rows[1]->textContent->printedSize().y);
  EXPECT_FALSE(popup->noticePrefab->gameObject()->activeSelf());
  // Opened addresses are recorded statically, so leftovers from earlier code are cleared before
  // the tap.
  engine::Application::ClearOpenedURLs();
  EXPECT_TRUE(Tap(rows[1]->buttonGo));
  EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{"http://a.example"});
}

TEST_F(LoginNoticePopupTest, APictureTallerThanTheTextPushesTheButtonAndTheRowsBelowDown) {
  ASSERT_TRUE(peer.started());
  // At 300 high the picture is taller than the notice's one word of text, so it decides the row
  // height.
  peer->On("GET", "/big.png", httpserver::Text(engine::media_fixtures::Png(200, 300)));
  // A 404 ends loadImage before it creates a texture, so the row keeps the height of its text.
  peer->On("GET", "/broken.png", httpserver::Status(404));
  LoginNoticePopup* popup =
      Open("<loginnotice>" + Notice("Tall", peer->Url("/big.png"), "http://b.example") +
           Notice("Broken", peer->Url("/broken.png")) + Notice("Last") + "</loginnotice>");
  ASSERT_NE(popup, nullptr);
  const auto& rows = popup->notices();
  ASSERT_EQ(rows.size(), 3u);
  // loadImage activates the image after it has set the size, so waiting for this flag also waits
  // for the dimensions checked below.
  ASSERT_TRUE(RunUntil([&] { return rows[0]->image->gameObject()->activeSelf(); }));
  Frames(3);
  EXPECT_EQ(rows[0]->image->width(), 200);
  EXPECT_EQ(rows[0]->image->height(), 300);
  EXPECT_FLOAT_EQ(rows[0]->buttonGo->transform()->localPosition().y, -30.0f - 300.0f);
  EXPECT_FLOAT_EQ(rows[0]->height(), 300.0f + 70.0f);
  // The first row is 300 plus 70 high, so the second one starts at -370.
  EXPECT_FLOAT_EQ(rows[1]->transform()->localPosition().y, -370.0f);
  EXPECT_LT(rows[1]->transform()->localPosition().y, -(rows[0]->textContent->printedSize().y + 70.0f))
      << "below the picture, not below the text";
  EXPECT_FALSE(rows[1]->image->gameObject()->activeSelf()) << "a failed picture leaves its row without one";
}

TEST_F(LoginNoticePopupTest, TheButtonAndTheBackKeyCloseOnceAndLetTheRoadGoOn) {
  // Both ways of closing run in one test, so the counter and the static status are put back at the
  // start of each pass.
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "button");
    closed.count = 0;
    LoginNoticeLoader::status = LoginNoticeLoader::em_loaded;
    LoginNoticePopup* popup = Open("<loginnotice>" + Notice("Only") + "</loginnotice>");
    ASSERT_NE(popup, nullptr);
    // The Ref turns false once the popup is destroyed, which a raw pointer could not show.
    engine::Ref<LoginNoticePopup> alive(popup);
    if (backKey) {
      EXPECT_TRUE(popup->onBackKey());
      // The second press comes while the popup still exists, waiting for its delayed close; it
      // must be swallowed without a second message.
      EXPECT_TRUE(popup->onBackKey());
    } else {
      EXPECT_TRUE(Tap(popup->buttonOK));
      popup->onBack();
    }
    EXPECT_EQ(LoginNoticeLoader::status, LoginNoticeLoader::em_closed);
    EXPECT_EQ(closed.count, 1);
    // Ten frames are enough to outlast the 0.1 second close delay.
    Frames(10);
    EXPECT_FALSE(alive) << "closed after its delay";
  }
}

TEST_F(LoginNoticePopupTest, TheLoginScreenShowsTheNoticesBeforeTheSdkLogin) {
  ASSERT_TRUE(peer.started());
  peer->On("GET", "/notice.xml", httpserver::Text("<loginnotice>" + Notice("Welcome") + "</loginnotice>"));
  peer->On("GET", "/list.xml",
           httpserver::Text("<servers><serverlist open=\"1\"><server gateway_id=\"1\" addr=\"h:1\" label=\"A\" "
                            "status=\"\" tag=\"1\"/></serverlist></servers>"));
  // The notice address has to be in the native table before the login screen opens and asks for
  // it.
  native.table().updateInfoUrl = peer->Url("/notice.xml");
  // The list holds one server with a numeric id and port, so whichever way the panel picks, it
  // ends on "A".
  StartBridge("GameID=70\nServerListURL=" + peer->Url("/list.xml") + "\n");
  LoginPanel* panel = OpenLogin();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([this] { return TopPopup<LoginNoticePopup>() != nullptr; }));
  Frame();
  LoginNoticePopup* popup = TopPopup<LoginNoticePopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->notices().size(), 1u);
  EXPECT_EQ(popup->notices()[0]->textContent->text(), "Welcome");
  // TryLoginPlatform stops at the notice status until the popup has been closed.
  EXPECT_EQ(native.count("vuvevLogin"), 0u) << "the SDK login waits for the notices";
  EXPECT_TRUE(Tap(popup->buttonOK));
  Frame();
  EXPECT_EQ(native.count("vuvevLogin"), 1u);
  // The tap also started the server list download, because TryLoginPlatform asks for the list
  // right after the login.
  ASSERT_TRUE(RunUntil([] { return ServerListLoader::status == ServerListLoader::em_loaded; }));
  EXPECT_EQ(panel->textCurServer->text(), "A");
}

TEST_F(LoginNoticePopupTest, ADocumentWithoutNoticesShowsNoPopup) {
  ASSERT_TRUE(peer.started());
  peer->On("GET", "/notice.xml", httpserver::Text("<loginnotice></loginnotice>"));
  native.table().updateInfoUrl = peer->Url("/notice.xml");
  StartBridge("GameID=70\n");
  LoginPanel* panel = OpenLogin();
  ASSERT_NE(panel, nullptr);
  // With no items the login panel marks the notices closed itself, so the login starts without a
  // tap.
  ASSERT_TRUE(RunUntil([] { return LoginNoticeLoader::status == LoginNoticeLoader::em_closed; }));
  Frames(2);
  EXPECT_EQ(TopPopup<LoginNoticePopup>(), nullptr);
  EXPECT_EQ(native.count("vuvevLogin"), 1u);
}

// The notices the client ships for its demo web peer, as the player sees them.
TEST_F(LoginNoticePopupTest, TheShippedNoticesAsAPlayerSeesThem) {
  const std::filesystem::path file = golden::SourcePath("data/web/notice.xml");
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  std::stringstream doc;
  doc << in.rdbuf();
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("notice", std::make_shared<LoginNoticeData>(LoginNoticeLoader::Parse(doc.str())));
  pm().ShowPopup(LoginNoticePopup::kPath, bundle);
  ASSERT_NE(pm().curPopup(), nullptr);
  // Looked at before this test runs a frame, so a template row visible for just a moment would be
  // caught.
  EXPECT_EQ(uikit::DescribeUI(pm().curPopup()).find("\"Open\""), std::string::npos)
      << "before its opening the popup shows no empty template row";
  Frames(2);
  LoginNoticePopup* popup = TopPopup<LoginNoticePopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->notices().empty());
  Frames(2);
  // The picture is written only when the variable is set; the comparison below runs either way.
  if (const char* dir = std::getenv("LOGIN_SNAPSHOT_DIR")) {
    EXPECT_TRUE(snapshot::RenderPng({uiRoot}, std::filesystem::path(dir) / "login_notice_popup.png"));
  }
  // Compares the described widget tree as text, so a deliberate change to the layout or the
  // shipped notices needs the golden file updated too.
  const std::string described = uikit::DescribeUI(popup->gameObject());
  EXPECT_EQ(described, golden::Text("src/login/screens/testdata/login_notice_popup.txt", described));
}

}  // namespace
