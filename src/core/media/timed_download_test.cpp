#include "core/media/timed_download.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/media/http_transport.h"
#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "engine/www.h"

namespace {

// A local web server for the test's lifetime. The slow answer waits in small
// steps until the test ends, so stopping never hangs.
class Peer {
 public:
  Peer() {
    server_.Get("/list.xml",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("<servers/>", "text/xml"); });
    // Silent until the test ends, however long its frames take.
    server_.Get("/slow.xml", [this](const httplib::Request&, httplib::Response& res) {
      while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("<late/>", "text/xml");
    });
    server_.Get("/later.xml", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.set_content("<late/>", "text/xml");
    });
    server_.Get("/missing.xml", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Promises 4000 bytes, sends 1000 and drops the connection.
    server_.Get("/half.xml", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(4000, "text/xml", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        const std::string part(1000, 'x');
        sink.write(part.data(), part.size());
        return true;
      });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Peer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
  std::thread thread_;
};

// The HTTP transport, but a transfer to a peer that answers ends in the frame it is due in,
// however long the answer takes to cross a busy machine: the frames' time runs out only on
// the peer that never answers.
class AnswerInItsFrame : public engine::DownloadTransport {
 public:
  explicit AnswerInItsFrame(std::shared_ptr<engine::DownloadTransport> http) : http_(std::move(http)) {}
  std::unique_ptr<engine::DownloadTransfer> Begin(const engine::DownloadRequest& request) override {
    return std::make_unique<Transfer>(http_->Begin(request), request.url.find("/slow.xml") == std::string::npos);
  }

 private:
  class Transfer : public engine::DownloadTransfer {
   public:
    Transfer(std::unique_ptr<engine::DownloadTransfer> http, bool answers) : http_(std::move(http)), answers_(answers) {}
    bool Poll(engine::DownloadResult& out) override {
      if (!ended_) return http_->Poll(out);
      out = std::move(*ended_);
      ended_.reset();
      return true;
    }
    void Settle() override {
      if (!answers_ || ended_) return;
      engine::DownloadResult result;
      for (int waited = 0; waited < 60000; ++waited) {
        if (http_->Poll(result)) {
          ended_ = std::move(result);
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    float progress() const override { return http_->progress(); }

   private:
    std::unique_ptr<engine::DownloadTransfer> http_;
    bool answers_;
    std::optional<engine::DownloadResult> ended_;
  };
  std::shared_ptr<engine::DownloadTransport> http_;
};

// Waits on a download in a coroutine, as the loaders do, and keeps what it saw.
class Waiter : public engine::Behaviour {
 public:
  static engine::Coroutine Wait(Waiter* self, std::string url, float limit) {
    auto request = TimedDownload::Get(url, limit);
    co_await request;
    self->finished = request->finished();
    self->timedOut = request->timedOut();
    self->ok = request->succeeded();
    self->text = request->text();
    self->error = request->error();
    self->elapsed = request->elapsed();
    request->Dispose();
    self->done = true;
  }
  bool done = false, finished = false, timedOut = false, ok = false;
  std::string text, error;
  float elapsed = 0;
};

class TimedDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WWW::ClearFaults();
    engine::WWW::SetTransport("http",
                              std::make_shared<AnswerInItsFrame>(MakeHttpTransport(HttpTransportOptions{5, 5, 1 << 20})));
  }
  void TearDown() override {
    engine::Time::setTimeScale(1);
    engine::WWW::SetTransport("http", nullptr);
  }
  Waiter* Start(const std::string& url, float limit) {
    auto* w = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
    w->StartCoroutine(Waiter::Wait(w, url, limit));
    return w;
  }
  // Frames of 0.1 s, giving the peer real time between them, until `done`.
  bool RunUntil(const std::function<bool()>& done) {
    auto check = [&done] {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return false;
    };
    return player_.RunUntil(check, 0.1f, 5000) >= 0;
  }
  void Frames(int n) { player_.RunFrames(n, 0.1f); }

  Peer peer_;
  engine::QuietLog quiet_;
  engine::Player player_;
};

TEST_F(TimedDownloadTest, OutcomesOverLoopback) {
  struct Row {
    const char* name;
    std::string url;
    bool ok, timedOut;
    std::string text, errorPart;
  };
  const Row rows[] = {
      {"answers", peer_.Url("/list.xml"), true, false, "<servers/>", ""},
      {"times out after 6 s of frame time", peer_.Url("/slow.xml"), false, true, "", ""},
      {"fails", peer_.Url("/missing.xml"), false, false, "", "404"},
      {"nothing listens", "http://127.0.0.1:1/x.xml", false, false, "", ""},
      {"closed in the middle of the body", peer_.Url("/half.xml"), false, false, "", ""},
  };
  for (const Row& row : rows) {
    Waiter* w = Start(row.url, 6.0f);
    ASSERT_TRUE(RunUntil([&] { return w->done; })) << row.name;
    EXPECT_EQ(w->ok, row.ok) << row.name;
    EXPECT_EQ(w->timedOut, row.timedOut) << row.name;
    EXPECT_EQ(w->finished, !row.timedOut) << row.name;
    EXPECT_EQ(w->text, row.text) << row.name;
    if (!row.ok && !row.timedOut) {
      EXPECT_FALSE(w->error.empty()) << row.name;
    }
    if (!row.errorPart.empty()) {
      EXPECT_NE(w->error.find(row.errorPart), std::string::npos) << row.name << ": " << w->error;
    }
    if (row.timedOut) {
      EXPECT_GE(w->elapsed, 6.0f) << row.name;
      EXPECT_LT(w->elapsed, 6.2f) << row.name;
    }
  }
}

TEST_F(TimedDownloadTest, TheLimitCountsScaledFrameTimeAndNoLimitWaitsForTheAnswer) {
  engine::Time::setTimeScale(0.5f);
  Waiter* halfSpeed = Start(peer_.Url("/slow.xml"), 5.0f);
  Frames(90);  // 9 s of frames: 4.5 s of game time
  EXPECT_FALSE(halfSpeed->done);
  Frames(12);
  EXPECT_TRUE(halfSpeed->done);
  EXPECT_TRUE(halfSpeed->timedOut);
  engine::Time::setTimeScale(1);

  Waiter* unlimited = Start(peer_.Url("/later.xml"), 0);
  Frames(100);  // 10 s of frames, far less real time
  ASSERT_TRUE(RunUntil([&] { return unlimited->done; }));
  EXPECT_TRUE(unlimited->ok);
  EXPECT_EQ(unlimited->text, "<late/>");
}

// The screen waits for a download while it runs: one with a limit until it ends or the limit
// passes, one without only when a screen asked for it, and then for a bounded time.
TEST_F(TimedDownloadTest, TheScreenWaitsForARunningDownloadForABoundedTime) {
  using Waited = TimedDownload::Waited;
  constexpr float kUntilItEnds = -1;
  struct Row {
    const char* name;
    std::string path;
    float limit;
    Waited waited;
    float countedFor;  // seconds of frame time it counts, or kUntilItEnds
  };
  const float cap = TimedDownload::kUnlimitedWaitSeconds;
  const Row rows[] = {
      {"a limit, answered", "/list.xml", 5, Waited::ByGame, kUntilItEnds},
      {"a limit, no answer", "/slow.xml", 3, Waited::ByGame, 3},
      {"a limit, a screen's", "/slow.xml", 3, Waited::ByScreen, 3},
      {"no limit, the game's", "/slow.xml", 0, Waited::ByGame, 0},
      {"no limit, the game's, answered", "/list.xml", 0, Waited::ByGame, 0},
      {"no limit, a screen's, answered", "/list.xml", 0, Waited::ByScreen, kUntilItEnds},
      {"no limit, a screen's, no answer", "/slow.xml", 0, Waited::ByScreen, cap},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(TimedDownload::runningCount(), 0) << row.name;
    auto request = TimedDownload::Get(peer_.Url(row.path), row.limit, row.waited);
    EXPECT_EQ(TimedDownload::runningCount(), row.countedFor != 0 ? 1 : 0) << row.name << ", as it starts";
    for (int frame = 0; frame < 100; ++frame) {
      Frames(1);
      const int count = TimedDownload::runningCount();
      if (row.countedFor == kUntilItEnds) {
        EXPECT_EQ(count, request->ended() ? 0 : 1) << row.name << ", at " << request->elapsed() << " s";
      } else if (request->elapsed() < row.countedFor - 0.05f) {
        EXPECT_EQ(count, 1) << row.name << ", at " << request->elapsed() << " s";
      } else if (request->elapsed() > row.countedFor + 0.05f) {
        EXPECT_EQ(count, 0) << row.name << ", at " << request->elapsed() << " s";
      }
    }
    if (row.countedFor == kUntilItEnds) {
      EXPECT_TRUE(request->finished()) << row.name;
    }
    // Past the time it counts for, a screen's download without a limit runs on.
    if (row.limit == 0 && row.path == "/slow.xml") {
      EXPECT_FALSE(request->ended()) << row.name;
    }
    request->Dispose();
    EXPECT_EQ(TimedDownload::runningCount(), 0) << row.name << ", disposed";
  }
}

// A running download stops counting once disposed, or once nothing holds it (its screen went).
TEST_F(TimedDownloadTest, ARunningDownloadCountsUntilDisposedOrLet) {
  auto kept = TimedDownload::Get(peer_.Url("/slow.xml"), 5, TimedDownload::Waited::ByGame);
  auto let = TimedDownload::Get(peer_.Url("/slow.xml"), 0, TimedDownload::Waited::ByScreen);
  Frames(1);
  EXPECT_EQ(TimedDownload::runningCount(), 2);
  let.reset();
  EXPECT_EQ(TimedDownload::runningCount(), 1);
  kept->Dispose();
  EXPECT_EQ(TimedDownload::runningCount(), 0);
}

// A file packaged with the client is read through the same client.
TEST_F(TimedDownloadTest, ALocalFileIsReadTheSameWay) {
  engine::TempFolder folder;
  const auto file = folder.path() / "serverlist.xml";
  std::ofstream(file) << "<servers/>";
  Waiter* w = Start("file://" + file.string(), 6.0f);
  ASSERT_TRUE(RunUntil([&] { return w->done; }));
  EXPECT_TRUE(w->ok);
  EXPECT_EQ(w->text, "<servers/>");

  Waiter* missing = Start("file://" + (folder.path() / "none.xml").string(), 6.0f);
  ASSERT_TRUE(RunUntil([&] { return missing->done; }));
  EXPECT_FALSE(missing->ok);
  EXPECT_FALSE(missing->timedOut);
  EXPECT_FALSE(missing->error.empty());
}

}  // namespace
