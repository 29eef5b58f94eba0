/*
 * Checks the HTTP transport against local servers, from two sides. HttpTransportTest registers a
 * transport with engine::WWW and runs player frames, so its cases see what a game download sees:
 * status, error text, bytes and the frame in which the download ends. PinnedTransportTest and the
 * host name case use neither WWW nor the player: they call Begin on the transport and Poll the
 * transfer until it ends, against a TLS peer with keys made for the test. Transports are
 * registered through static functions and not per test, so the cases that set them also remove
 * them.
 */
#include "core/media/http_transport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/media/texture_loader.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/web_peer_test_support.h"
#include "engine/www.h"
#include "core/media/tls_test_peer.h"

namespace {

namespace fixtures = engine::media_fixtures;

// The routes of the test's local web server.
void PhotoRoutes(httplib::Server& server) {
  // This picture has to stay under the fixture's limit of 1024 bytes, or the cases that expect its
  // bytes would end in the size error.
  server.Get("/photo.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(fixtures::Png(96, 64), "image/png");
  });
  server.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  // 4096 bytes against a limit of 1024, so this body is refused for its size.
  server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(4096, 'x'), "application/octet-stream");
  });
  // Returns the content type and the body joined by a bar, so one comparison covers both.
  server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    // ADisposedDownloadStaysDisposed sleeps 400 ms, longer than this delay, so that the answer
    // falls due while it waits. Change the two together.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    res.set_content("late", "text/plain");
  });
  server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/photo.png"); });
  server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/hostname");
  });
}

class HttpTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WWW::ClearFaults();
    // Only http is set here. LoadOnlinePhoto goes through InstallHttpTransport, which adds https
    // as well, so TearDown clears both.
    engine::WWW::SetTransport("http", MakeHttpTransport(options_));
  }
  void TearDown() override {
    engine::WWW::SetTransport("http", nullptr);
    engine::WWW::SetTransport("https", nullptr);
  }
  // Runs frames (giving the server time between them) until `done`.
  bool RunUntil(const std::function<bool()>& done) {
    // The pause follows a failed check, so 10000 frames leave the server at least about ten
    // seconds of real time (10000 x 1 ms), whatever game time the 0.02 s steps add up to.
    auto check = [&done] {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return false;
    };
    return player_.RunUntil(check, 0.02f, 10000) >= 0;
  }

  // Five seconds to connect, five without data, 1024 bytes at most. Members are destroyed in
  // reverse order, so the player goes first and the server is still there while it shuts down.
  HttpTransportOptions options_{5, 5, 1024};
  engine::WebTestPeer server_{PhotoRoutes};
  engine::QuietLog quiet_;
  engine::Player player_;
};

TEST_F(HttpTransportTest, OutcomesOfWebAddresses) {
  struct Row {
    const char* name;
    std::string path;
    std::string error;  // empty: the photo's bytes
    long status;
  };
  const Row rows[] = {
      {"found", "/photo.png", "", 200},
      {"redirected", "/moved", "", 200},
      {"not found", "/missing.png", "HTTP 404", 404},
      {"over the size limit", "/big", "larger than 1024 bytes", 200},
  };
  for (const Row& row : rows) {
    auto www = engine::WWW::Get(server_.Url(row.path));
    ASSERT_TRUE(RunUntil([&] { return www->isDone(); })) << row.name;
    // The status is kept even when the transfer fails: the row over the limit has 200 beside its
    // error. For the redirected row it is the status of the last answer, not of the redirect.
    EXPECT_EQ(www->responseCode(), row.status) << row.name;
    if (row.error.empty()) {
      EXPECT_EQ(www->error(), "") << row.name;
      EXPECT_EQ(www->bytes(), fixtures::Png(96, 64)) << row.name;
    } else {
      // Only a part of the message is compared, so its wording may grow; a failed download must
      // not hand out the bytes it had received.
      EXPECT_NE(www->error().find(row.error), std::string::npos) << row.name << ": " << www->error();
      EXPECT_TRUE(www->bytes().empty()) << row.name;
    }
  }
}

TEST_F(HttpTransportTest, AFormPostSendsItsBodyAndType) {
  engine::WWWForm form;
  // The space here and the ampersand below must arrive as %20 and %26. An unescaped & would split
  // the password into two fields.
  form.AddField("passportName", "a b");
  form.AddField("password", "x&y");
  auto www = engine::WWW::Post(server_.Url("/echo"), form);
  ASSERT_TRUE(RunUntil([&] { return www->isDone(); }));
  EXPECT_EQ(www->error(), "");
  EXPECT_EQ(www->bytes(), "application/x-www-form-urlencoded|passportName=a%20b&password=x%26y");
}

TEST_F(HttpTransportTest, ARedirectAwayFromTheWebIsNotFollowed) {
  auto www = engine::WWW::Get(server_.Url("/to-file"));
  ASSERT_TRUE(RunUntil([&] { return www->isDone(); }));
  EXPECT_FALSE(www->error().empty());
  EXPECT_TRUE(www->bytes().empty());
}

TEST_F(HttpTransportTest, ANothingListeningGivesAnError) {
  // The test counts on port 1 of the local machine having no listener, so that connecting fails
  // and there is no status or body to look at.
  auto www = engine::WWW::Get("http://127.0.0.1:1/photo.png");
  ASSERT_TRUE(RunUntil([&] { return www->isDone(); }));
  EXPECT_FALSE(www->error().empty());
}

TEST_F(HttpTransportTest, SeveralTransfersShareTheTransport) {
  std::vector<std::shared_ptr<engine::WWW>> all;
  // Odd indexes ask for the photo and even ones for the missing picture, so mixed results show
  // that transfers running together do not swap their answers.
  for (int i = 0; i < 4; ++i) all.push_back(engine::WWW::Get(server_.Url(i % 2 ? "/photo.png" : "/missing.png")));
  ASSERT_TRUE(RunUntil([&] {
    for (auto& w : all)
      if (!w->isDone()) return false;
    return true;
  }));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(all[static_cast<size_t>(i)]->responseCode(), i % 2 ? 200 : 404);
}

TEST_F(HttpTransportTest, AnOnlinePhotoArrivesWithoutCpuCopyAndAFailedOneCallsBackWithNull) {
  // The flag is taken when the callback runs. The reference alone would not tell a null that was
  // handed over from a texture destroyed later.
  std::vector<std::pair<engine::Ref<engine::Texture2D>, bool>> got;
  Texture2DLoadedHandler<std::string> record = [&got](engine::Texture2D* tex, std::string) {
    got.emplace_back(tex, tex == nullptr);
  };
  TextureLoader::LoadOnlinePhoto<std::string>(server_.Url("/photo.png"), record, "me");
  ASSERT_TRUE(RunUntil([&] { return got.size() == 1; }));
  ASSERT_TRUE(got[0].first);
  EXPECT_EQ(got[0].first->width(), 96);
  EXPECT_FALSE(got[0].first->isReadable());
  TextureLoader::LoadOnlinePhoto<std::string>(server_.Url("/missing.png"), record, "other");
  ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
  EXPECT_TRUE(got[1].second);
}

// Real time passes with no frame: the transfers end on their own thread meanwhile, yet each
// download still ends in a frame after the one that started it, all of them in that one frame.
TEST_F(HttpTransportTest, TransfersEndWithoutFramesAndTheDownloadsInTheNextFrame) {
  std::vector<std::shared_ptr<engine::WWW>> all;
  for (const char* path : {"/photo.png", "/missing.png", "/nothing-here", "/photo.png"})
    all.push_back(engine::WWW::Get(server_.Url(path)));
  // A deadline in real time, as no frames are counted here; without it a stuck transfer would hang
  // the test.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto ended = [&all] {
    for (auto& w : all)
      if (w->progress() < 1) return false;
    return true;
  };
  while (!ended() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(ended()) << "the transfers moved on with no frame run";
  // Progress has reached 1, yet isDone stays false until a frame runs, so callers never see a
  // download finish between frames.
  for (auto& w : all) EXPECT_FALSE(w->isDone()) << "not in the frame that started it";
  // One step must finish all four, both the found and the missing ones.
  player_.StepFrame(0.02f);
  for (auto& w : all) EXPECT_TRUE(w->isDone());
  EXPECT_EQ(all[0]->bytes(), fixtures::Png(96, 64));
  EXPECT_EQ(all[1]->error(), "HTTP 404");
  EXPECT_EQ(all[2]->error(), "HTTP 404");
  EXPECT_EQ(all[3]->responseCode(), 200);
}

// A download disposed while its transfer runs ends as disposed, and the server's late answer changes nothing.
TEST_F(HttpTransportTest, ADisposedDownloadStaysDisposed) {
  auto www = engine::WWW::Get(server_.Url("/slow"));
  player_.StepFrame(0.02f);
  www->Dispose();
  // Dispose takes effect at once, with no frame in between.
  EXPECT_TRUE(www->isDone());
  EXPECT_EQ(www->error(), "Disposed");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  player_.StepFrame(0.02f);
  EXPECT_EQ(www->error(), "Disposed");
  EXPECT_TRUE(www->bytes().empty());
  // The transport goes on with the next.
  auto next = engine::WWW::Get(server_.Url("/photo.png"));
  ASSERT_TRUE(RunUntil([&] { return next->isDone(); }));
  EXPECT_EQ(next->error(), "");
}

// With http taken and https free, one call meets both situations. There is no fixture here, so the
// test removes both transports itself at the end.
TEST(HttpTransportInstallTest, InstallKeepsATransportAlreadySet) {
  auto mine = MakeHttpTransport();
  engine::WWW::SetTransport("http", mine);
  InstallHttpTransport();
  EXPECT_TRUE(engine::WWW::HasTransport("https"));
  EXPECT_TRUE(engine::WWW::HasTransport("http"));
  engine::WWW::SetTransport("http", nullptr);
  engine::WWW::SetTransport("https", nullptr);
}

}  // namespace

namespace {

class PinnedTransportTest : public ::testing::Test {
 protected:
  // Polls about once a millisecond, 10000 times at most, since no player runs frames here. Poll
  // fills the result and returns true once the transfer has ended.
  engine::DownloadResult Fetch(engine::DownloadRequest request) {
    auto transfer = transport_->Begin(request);
    engine::DownloadResult result;
    for (int i = 0; i < 10000 && !transfer->Poll(result); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return result;
  }
  engine::TempFolder folder_;
  // Initialised in the order declared: the folder must exist before the identities are written
  // into it, and the peer needs the server's identity.
  tls_test::Identity server_id_ = tls_test::MakeIdentity(folder_.path(), "server");
  tls_test::Identity other_id_ = tls_test::MakeIdentity(folder_.path(), "other");
  tls_test::Peer peer_{server_id_};
  std::shared_ptr<engine::DownloadTransport> transport_ = MakeHttpTransport({5, 5, 1024});
};

// The server's own certificate is trusted in each row, so the pin alone decides. An empty pin list
// checks nothing, one match in a list split by semicolons is enough, and a malformed pin refuses
// the connection instead of being ignored.
TEST_F(PinnedTransportTest, OnlyTheServersOwnKeyPassesThePin) {
  ASSERT_TRUE(peer_.valid());
  struct Row {
    const char* name;
    std::string pins;
    bool connects;
  };
  const Row rows[] = {
      {"no pin", "", true},
      {"its own key", server_id_.pin, true},
      {"its key among others", other_id_.pin + ";" + server_id_.pin, true},
      {"another key", other_id_.pin, false},
      {"a malformed pin", "sha256//not-a-hash", false},
  };
  for (const Row& row : rows) {
    engine::DownloadRequest request;
    request.url = peer_.Url("/hello");
    request.trustedCertificates = server_id_.certificate.string();
    request.pinnedPublicKeys = row.pins;
    const engine::DownloadResult result = Fetch(request);
    if (row.connects) {
      EXPECT_EQ(result.error, "") << row.name;
      EXPECT_EQ(result.bytes, "hello") << row.name;
    } else {
      EXPECT_NE(result.error, "") << row.name;
      EXPECT_EQ(result.bytes, "") << row.name;
    }
  }
}

TEST_F(PinnedTransportTest, AServerTheTrustedCertificatesDoNotNameIsRefused) {
  ASSERT_TRUE(peer_.valid());
  struct Row {
    const char* name;
    std::string certificates;
    std::string error;  // a part of it
  };
  // No pin is set, so the certificates decide. The last two rows give a file that does not exist
  // and a key file in place of a certificate; the error must name the file, so that a bad path can
  // be told from an unknown server.
  const Row rows[] = {
      {"another's certificate", other_id_.certificate.string(), "not trusted"},
      {"no such file", (folder_.path() / "none.crt").string(), "none.crt"},
      {"not a certificate", server_id_.key.string(), "server.key"},
  };
  for (const Row& row : rows) {
    engine::DownloadRequest request;
    request.url = peer_.Url("/hello");
    request.trustedCertificates = row.certificates;
    const engine::DownloadResult result = Fetch(request);
    EXPECT_NE(result.error.find(row.error), std::string::npos) << row.name << ": " << result.error;
    EXPECT_EQ(result.bytes, "") << row.name;
  }
}

// A certificate the trusted file holds is still refused for a host it does not name.
TEST(TlsTransportTest, ACertificateForAnotherHostIsRefused) {
  engine::TempFolder folder;
  const tls_test::Identity elsewhere = tls_test::MakeIdentity(folder.path(), "elsewhere", "elsewhere.test");
  tls_test::Peer peer{elsewhere};
  ASSERT_TRUE(peer.valid());
  auto transport = MakeHttpTransport({5, 5, 1024});
  // Tried without a pin and with the server's real one: a matching key does not make up for a
  // wrong host name.
  for (const std::string& pins : {std::string(), elsewhere.pin}) {
    engine::DownloadRequest request;
    request.url = peer.Url("/hello");
    request.trustedCertificates = elsewhere.certificate.string();
    request.pinnedPublicKeys = pins;
    auto transfer = transport->Begin(request);
    engine::DownloadResult result;
    for (int i = 0; i < 10000 && !transfer->Poll(result); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(result.error, "") << (pins.empty() ? "no pin" : "its own pin");
    EXPECT_EQ(result.bytes, "");
  }
}

// A key that meets no pin fails the transfer, and the error says why.
TEST_F(PinnedTransportTest, APinMismatchIsNamedInTheError) {
  ASSERT_TRUE(peer_.valid());
  engine::DownloadRequest request;
  // The echo route would send the body back, so empty bytes also show that no answer to the post
  // came through.
  request.url = peer_.Url("/echo");
  request.post = true;
  request.body = "secret";
  request.trustedCertificates = server_id_.certificate.string();
  request.pinnedPublicKeys = other_id_.pin;
  const engine::DownloadResult result = Fetch(request);
  EXPECT_NE(result.error.find("matches no pinned key"), std::string::npos) << result.error;
  EXPECT_EQ(result.bytes, "");
}

}  // namespace
