/*
 * Runs downloads inside a coroutine on a scene object and checks how they end: with an answer, an
 * error or a timeout. Start makes a Waiter, whose coroutine awaits the request and copies its
 * results into fields, while the test drives frames until done is set. The peer serves the answers
 * over loopback, and one test reads a packaged file instead. Limits are counted in scaled frame
 * time, so the tests choose frame counts and the time scale rather than sleeping.
 */
#include "login/bridge/timed_download.h"

#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "login/bridge/bridge_test_support.h"

namespace {

using httpserver::ClosedMidBody;
using httpserver::Delayed;
using httpserver::Status;
using httpserver::Text;

// Waits on a download in a coroutine, as the loaders do, and keeps what it saw.
class Waiter : public engine::Behaviour {
 public:
  // The url is taken by value because the coroutine goes on after Start has returned; a reference
  // could then point to a string that is gone.
  static engine::Coroutine Wait(Waiter* self, std::string url, float limit) {
    auto request = TimedDownload::Get(url, limit);
    co_await request;
    // Everything is copied out before Dispose, so the checks never touch the request itself.
    self->finished = request->finished();
    self->timedOut = request->timedOut();
    self->ok = request->succeeded();
    self->text = request->text();
    self->error = request->error();
    self->elapsed = request->elapsed();
    request->Dispose();
    // Set last, so a test that sees done also finds every other field filled.
    self->done = true;
  }
  bool done = false, finished = false, timedOut = false, ok = false;
  std::string text, error;
  float elapsed = 0;
};

class TimedDownloadTest : public bridgetest::BridgeTest {
 protected:
  Waiter* Start(const std::string& url, float limit) {
    auto* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    w->StartCoroutine(Waiter::Wait(w, url, limit));
    return w;
  }
  bridgetest::Peer peer;
};

TEST_F(TimedDownloadTest, OutcomesOverLoopback) {
  ASSERT_TRUE(peer.started()) << peer.error();
  peer->On("GET", "/list.xml", Text("<servers/>"));
  // The answer is held back long enough for the limit to run out first; the timeout row depends on
  // that.
  peer->On("GET", "/slow.xml", Delayed(Text("<late/>"), 60000));
  peer->On("GET", "/missing.xml", Status(404));
  peer->On("GET", "/half.xml", ClosedMidBody(Text(std::string(4000, 'x'))));
  struct Row {
    const char* name;
    std::string url;
    bool ok, timedOut;
    std::string text, errorPart;
  };
  const Row rows[] = {
      {"answers", peer->Url("/list.xml"), true, false, "<servers/>", ""},
      {"times out after 6 s of frame time", peer->Url("/slow.xml"), false, true, "", ""},
      {"fails", peer->Url("/missing.xml"), false, false, "", "404"},
      {"nothing listens", "http://127.0.0.1:1/x.xml", false, false, "", ""},
      {"closed in the middle of the body", peer->Url("/half.xml"), false, false, "", ""},
  };
  for (const Row& row : rows) {
    Waiter* w = Start(row.url, 6.0f);
    ASSERT_TRUE(RunUntil([&] { return w->done; })) << row.name;
    EXPECT_EQ(w->ok, row.ok) << row.name;
    EXPECT_EQ(w->timedOut, row.timedOut) << row.name;
    // A failed request still counts as finished, the 404 included; only the timeout leaves it
    // false.
    EXPECT_EQ(w->finished, !row.timedOut) << row.name;
    // For the broken-off body this expects an empty text, so a part of the 4000 characters must
    // not show up as a result.
    EXPECT_EQ(w->text, row.text) << row.name;
    if (!row.ok && !row.timedOut) {
      EXPECT_FALSE(w->error.empty()) << row.name;
    }
    if (!row.errorPart.empty()) {
      EXPECT_NE(w->error.find(row.errorPart), std::string::npos) << row.name << ": " << w->error;
    }
    if (row.timedOut) {
      EXPECT_GE(w->elapsed, 6.0f) << row.name;
      // A frame is 0.1 s, and the limit can only be noticed on a frame, so a small overshoot past
      // 6 s is allowed.
      EXPECT_LT(w->elapsed, 6.2f) << row.name;
    }
  }
}

TEST_F(TimedDownloadTest, TheLimitCountsScaledFrameTimeAndNoLimitWaitsForTheAnswer) {
  ASSERT_TRUE(peer.started()) << peer.error();
  peer->On("GET", "/slow.xml", Delayed(Text("<late/>"), 60000));
  // At half speed a 0.1 s frame adds only 0.05 s to the limit's clock.
  engine::Time::setTimeScale(0.5f);
  Waiter* halfSpeed = Start(peer->Url("/slow.xml"), 5.0f);
  Frames(90);  // 9 s of real frames: 4.5 s of game time
  EXPECT_FALSE(halfSpeed->done);
  // 102 frames now make 5.1 s of game time, just past the limit of 5.
  Frames(12);
  EXPECT_TRUE(halfSpeed->done);
  EXPECT_TRUE(halfSpeed->timedOut);
  // The time scale is global, so it goes back to 1 before the second half counts frames at full
  // speed.
  engine::Time::setTimeScale(1);

  peer->On("GET", "/later.xml", Delayed(Text("<late/>"), 300));
  // A limit of 0 means none. Taken literally it would end the wait at once, and the 100 frames
  // below would show that.
  Waiter* unlimited = Start(peer->Url("/later.xml"), 0);
  Frames(100);  // 10 s of frames, far less real time
  ASSERT_TRUE(RunUntil([&] { return unlimited->done; }));
  EXPECT_TRUE(unlimited->ok);
  EXPECT_EQ(unlimited->text, "<late/>");
}

TEST_F(TimedDownloadTest, APackagedFileIsReadTheSameWay) {
  WriteRaw("gameconfig/serverlist.xml", "<servers/>");
  // The resource path comes back as a URL, so the same Get reads it and no peer is needed.
  Waiter* w = Start(AddressConfig::GetResPath("gameconfig/serverlist.xml", true), 6.0f);
  ASSERT_TRUE(RunUntil([&] { return w->done; }));
  EXPECT_TRUE(w->ok);
  EXPECT_EQ(w->text, "<servers/>");
}

}  // namespace
