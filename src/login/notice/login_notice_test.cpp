/*
 * Checks the notice parser on a fixed document and the loader against a local HTTP server. The
 * parser test covers which of several repeated elements counts and the order of the items. The
 * loader test covers an answered request, one that runs out of frame time and an empty address,
 * checking the callback's result and the shared status each time.
 */
#include "login/notice/login_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/native/native_stand_in.h"
#include "login/bridge/bridge_test_support.h"
#include "login/bridge/platform_interface.h"
#include "tools/httpserver/http_server.h"

namespace {

using bridgetest::BridgeTest;

// Two loginnotice elements, and two content elements in the first notice of the second: the parser
// has to pass over "old" and "first".
const char* kNotices = R"(<loginnotice><notice><title>old</title></notice></loginnotice>
<loginnotice>
  <notice><title>Feast</title><content>first</content><content>The spring feast opens today.</content>
    <image>http://x/feast.png</image><url></url></notice>
  <notice><title>Upkeep</title><content>Upkeep at nine.</content><image></image><url>http://x/upkeep</url></notice>
</loginnotice>)";

// The status is static and outlives a test, so it is reset on both sides of each one.
class LoginNoticeTest : public BridgeTest {
 protected:
  LoginNoticeTest() { LoginNoticeLoader::status = LoginNoticeLoader::em_unload; }
  ~LoginNoticeTest() override { LoginNoticeLoader::status = LoginNoticeLoader::em_unload; }
  // Has to come before Load, which asks the PlatFormInterface for the address.
  void StartBridge(const std::string& noticeUrl) {
    native.table().updateInfoUrl = noticeUrl;
    PlatFormInterface::Instance()->Init(nullptr);
    Frames(2);
  }
};

TEST_F(LoginNoticeTest, TheLastDocumentsNoticesInOrderWithTheLastOfEachChild) {
  LoginNoticeData data = LoginNoticeLoader::Parse(kNotices);
  ASSERT_EQ(data.items.size(), 2u);
  EXPECT_EQ(data.items[0].title, "Feast");
  EXPECT_EQ(data.items[0].content, "The spring feast opens today.");
  EXPECT_EQ(data.items[0].imagepath, "http://x/feast.png");
  EXPECT_EQ(data.items[0].url, "");
  EXPECT_EQ(data.items[1].url, "http://x/upkeep");
  EXPECT_EQ(LoginNoticeLoader::Parse("").signcode, "D41D8CD98F00B204E9800998ECF8427E");
  // Text that is not XML gives an empty list, not a failure.
  EXPECT_TRUE(LoginNoticeLoader::Parse("not xml").items.empty());
}

TEST_F(LoginNoticeTest, DownloadsWithinFiveSecondsOfFrameTimeOrGivesNothing) {
  bridgetest::Peer peer;
  ASSERT_TRUE(peer.started()) << peer.error();
  peer->On("GET", "/notice.xml", httpserver::Text(kNotices));
  peer->On("GET", "/slow.xml", httpserver::Delayed(httpserver::Text(kNotices), 3000));
  struct Row {
    const char* name;
    std::string path;
    int items;  // -1: none
    // Zero waits for the answer itself; any other value is a count of frames of 0.1 s around the
    // time limit.
    int frames;
  };
  const std::vector<Row> rows = {{"answered", "/notice.xml", 2, 0}, {"too slow", "/slow.xml", -1, 52}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartBridge(peer->Url(row.path));
    std::vector<int> got;
    LoginNoticeLoader::Load([&got](const std::optional<LoginNoticeData>& d) {
      got.push_back(d ? static_cast<int>(d->items.size()) : -1);
    });
    EXPECT_EQ(LoginNoticeLoader::status, LoginNoticeLoader::em_loading);
    if (row.frames > 0) {
      // 49 frames make 4.9 s, just short of the 5 s limit; the four after them bring it to 5.3 s.
      Frames(row.frames - 3, 0.1f);
      EXPECT_TRUE(got.empty());  // not before 5 s of frame time
      Frames(4, 0.1f);
    } else {
      ASSERT_TRUE(RunUntil([&got] { return !got.empty(); }));
    }
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(got, (std::vector<int>{row.items}));
    EXPECT_EQ(LoginNoticeLoader::status, LoginNoticeLoader::em_loaded);
    // One more frame lets the loader's Destroy take effect before the object is looked for.
    Frame();
    EXPECT_FALSE(engine::GameObject::Find(LoginNoticeLoader::kObjectName));
    // The bridge is torn down so that the next StartBridge sets one up with its own address.
    engine::Object::Destroy(PlatFormInterface::Instance()->gameObject());
    Frame();
  }
  // Without an address: loaded at once, with nothing.
  StartBridge("");
  int calls = 0;
  // Adds 1 for nothing and 10 for data, so a total of 1 means a single call with nothing, made
  // before Load returned.
  LoginNoticeLoader::Load([&calls](const std::optional<LoginNoticeData>& d) { calls += d ? 10 : 1; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(LoginNoticeLoader::status, LoginNoticeLoader::em_loaded);
}

}  // namespace
