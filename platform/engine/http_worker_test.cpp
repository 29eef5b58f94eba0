/*
 * Runs the worker and the single-request call against real servers on this machine, over real
 * sockets. The worker tests mostly use a bare listening socket whose replies the test writes by
 * hand, so a request can be held open and its connection watched for closing. Ends arrive on a
 * worker thread, go into a list under a mutex, and the test's thread polls that list with a
 * deadline. The single-request tests call straight from the test's thread, with scripted handlers
 * on the other side and a sink that keeps what came. The last part is built only for the thread
 * sanitizer and provokes a data race in a child process, to see that it is reported.
 */
#include "engine/http_worker.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/web_peer_test_support.h"

namespace engine {
namespace {

// A port on 127.0.0.1 that takes connections and answers only what the test writes.
class RawTestPeer {
 public:
  // The port is left 0 in the zeroed address, so the system picks a free one and runs side by side
  // do not collide. After listen the system completes connections by itself, so a client can
  // connect and send before Accept is called.
  RawTestPeer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 8);
    socklen_t size = sizeof address;
    // Only the socket knows which port it was given; without reading it back, Url would name port
    // 0.
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  // Accepted sockets belong to the peer and stay open until here, so a test may still read or
  // write one after the other side has closed it.
  ~RawTestPeer() {
    for (int fd : accepted_) close(fd);
    close(fd_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // The next connection, or -1 when none comes within `ms`.
  int Accept(int ms) {
    // The listening socket blocks, so accept alone could wait for ever. A time-out (0) and a
    // failed poll (below 0) both come back as -1.
    pollfd wait{fd_, POLLIN, 0};
    if (poll(&wait, 1, ms) <= 0) return -1;
    const int fd = accept(fd_, nullptr, nullptr);
    if (fd >= 0) accepted_.push_back(fd);
    return fd;
  }
  // Reads until the request's head has come, or until `ms`.
  static std::string ReadRequest(int fd, int ms) {
    // The blank line ends the head, so a body is not waited for, though bytes of it may be in the
    // text. On a time-out or a close the caller gets what came so far, perhaps nothing, and has to
    // check it.
    std::string in;
    char buffer[1024];
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (in.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd wait{fd, POLLIN, 0};
      // Waiting in slices of 10 ms lets the loop look at its deadline again, which it overruns by
      // about one slice at most.
      if (poll(&wait, 1, 10) <= 0) continue;
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      in.append(buffer, static_cast<size_t>(n));
    }
    return in;
  }
  // Whether the other side closed the connection within `ms`.
  static bool ClosedByPeer(int fd, int ms) {
    // Bytes that still arrive are read and dropped, since a close shows only after them. A read of
    // 0 is an orderly close and a negative one a reset; both count as closed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char buffer[256];
    while (std::chrono::steady_clock::now() < until) {
      pollfd wait{fd, POLLIN, 0};
      if (poll(&wait, 1, 10) <= 0) continue;
      if (read(fd, buffer, sizeof buffer) <= 0) return true;
    }
    return false;
  }
  // The length is taken from the body, so "hello" is announced as 5 bytes. "Connection: close"
  // keeps the client from using the connection again, so the next transfer comes as a new one that
  // Accept can see. MSG_NOSIGNAL matters when the other side has already closed: a plain send
  // could then raise SIGPIPE and end the whole test process.
  static void Answer(int fd, const std::string& body) {
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
    (void)!send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> accepted_;
};

// A GET of one address that notes its end, as a caller's transfer does.
class TestFetch final : public HttpWorker::Transfer {
 public:
  // `ended` is called on a worker thread, so whatever it touches in the test needs a lock of its
  // own.
  TestFetch(std::string url, std::function<void(const std::string&)> ended) : ended_(std::move(ended)) {
    request_.url = std::move(url);
  }
  const HttpRequest& httpRequest() const override { return request_; }
  // The reply may come in several pieces, so they are joined here. No lock is needed: body_ is
  // used only here and in Ended, both called on the worker.
  bool Body(const char* data, std::size_t size) override {
    body_.append(data, size);
    return true;
  }
  // Every failure is told as the one word "error". The status is not looked at, so a 404 would be
  // told by its body.
  void Ended(const HttpEnd& end) override { ended_(end.replied() ? body_ : "error"); }

 private:
  // Handed out by reference and not changed after the constructor, as the worker requires until
  // the transfer's end.
  HttpRequest request_;
  std::function<void(const std::string&)> ended_;
  std::string body_;
};

// The condition is asked before the clock, so it gets one more try after the last sleep, and is
// tried once even with `ms` at 0. It runs on the calling thread, and must itself lock what other
// threads write.
bool WaitFor(const std::function<bool()>& done, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class HttpWorkerTest : public ::testing::Test {
 protected:
  // Called on worker threads, while the test's thread reads the list through Ends.
  void Record(const std::string& what) {
    std::lock_guard lock(mutex_);
    ends_.push_back(what);
  }
  // Returns a copy, so the test can look through it while a worker thread adds to the list.
  std::vector<std::string> Ends() {
    std::lock_guard lock(mutex_);
    return ends_;
  }
  // An end is recorded as name and outcome: "a:hello" for a reply with the body "hello", "a:error"
  // for a failure.
  std::shared_ptr<TestFetch> MakeFetch(const std::string& name, const std::string& path) {
    return std::make_shared<TestFetch>(peer_.Url(path),
                                           [this, name](const std::string& body) { Record(name + ":" + body); });
  }

  RawTestPeer peer_;
  std::shared_ptr<HttpWorker> worker_ = std::make_shared<HttpWorker>();
  std::mutex mutex_;
  std::vector<std::string> ends_;
};

// The request goes out and its answer is read with nobody polling: the caller only hands it over.
TEST_F(HttpWorkerTest, ATransferMovesOnWithoutTheCaller) {
  ASSERT_TRUE(worker_);
  worker_->Add(MakeFetch("a", "/a"));
  const int peer = peer_.Accept(5000);
  ASSERT_GE(peer, 0);
  EXPECT_NE(RawTestPeer::ReadRequest(peer, 5000).find("GET /a HTTP/1.1"), std::string::npos);
  RawTestPeer::Answer(peer, "hello");
  ASSERT_TRUE(WaitFor([this] { return !Ends().empty(); }, 5000));
  EXPECT_EQ(Ends(), std::vector<std::string>{"a:hello"});
  // With nothing left to do, the thread goes a moment later; the next transfer brings one back.
  EXPECT_TRUE(WaitFor([this] { return !worker_->threadAlive(); }, 5000));
  worker_->Add(MakeFetch("b", "/b"));
  // Asked at once, without WaitFor: a thread has to be alive by the time Add returns.
  EXPECT_TRUE(worker_->threadAlive());
  const int again = peer_.Accept(5000);
  ASSERT_GE(again, 0);
  RawTestPeer::ReadRequest(again, 5000);
  RawTestPeer::Answer(again, "again");
  ASSERT_TRUE(WaitFor([this] { return Ends().size() == 2; }, 5000));
  EXPECT_EQ(Ends()[1], "b:again");
}

// A removed transfer is never told of an end, and its connection is closed; the others go on.
TEST_F(HttpWorkerTest, ARemovedTransferEndsUntoldAndClosesItsConnection) {
  ASSERT_TRUE(worker_);
  auto dropped = MakeFetch("dropped", "/dropped");
  worker_->Add(dropped);
  const int first = peer_.Accept(5000);
  ASSERT_GE(first, 0);
  // Having read the request, the test knows the transfer is under way and waiting for its reply,
  // so the Remove below meets a running transfer and not a queued one.
  ASSERT_FALSE(RawTestPeer::ReadRequest(first, 5000).empty());
  worker_->Remove(dropped.get());
  EXPECT_TRUE(RawTestPeer::ClosedByPeer(first, 5000));
  worker_->Add(MakeFetch("kept", "/kept"));
  const int second = peer_.Accept(5000);
  ASSERT_GE(second, 0);
  RawTestPeer::ReadRequest(second, 5000);
  RawTestPeer::Answer(second, "ok");
  // Goes out on the removed transfer's connection, which is closed by now; it must not turn into
  // an end.
  RawTestPeer::Answer(first, "too late");
  ASSERT_TRUE(WaitFor([this] { return !Ends().empty(); }, 5000));
  // Waiting until the threads are gone makes the next check final: an end wrongly told to the
  // removed transfer would be in the list by then.
  EXPECT_TRUE(WaitFor([this] { return !worker_->threadAlive(); }, 5000));
  EXPECT_EQ(Ends(), std::vector<std::string>{"kept:ok"});
  // A second remove, or one of a transfer that has ended, changes nothing.
  worker_->Remove(dropped.get());
  EXPECT_FALSE(worker_->threadAlive());
}

// The worker's end drops what still runs, untold, and ends its thread.
TEST_F(HttpWorkerTest, TheWorkersEndDropsWhatStillRuns) {
  ASSERT_TRUE(worker_);
  worker_->Add(MakeFetch("pending", "/pending"));
  const int peer = peer_.Accept(5000);
  // The connection shows that the transfer is running and no longer queued when the worker goes.
  ASSERT_GE(peer, 0);
  // The fixture holds the only reference, so this runs the worker's destructor here. It ends the
  // threads, which is why the list can be checked below without waiting.
  worker_.reset();
  EXPECT_TRUE(RawTestPeer::ClosedByPeer(peer, 5000));
  EXPECT_TRUE(Ends().empty());
}

// Transfers beyond the worker's threads wait, in the order added; a removed one that waits never starts.
TEST_F(HttpWorkerTest, TransfersBeyondTheThreadsWaitTheirTurnInOrder) {
  worker_ = std::make_shared<HttpWorker>(1);
  auto dropped = MakeFetch("dropped", "/dropped");
  worker_->Add(MakeFetch("a", "/a"));
  worker_->Add(dropped);
  worker_->Add(MakeFetch("b", "/b"));
  worker_->Remove(dropped.get());
  const int first = peer_.Accept(5000);
  ASSERT_GE(first, 0);
  EXPECT_NE(RawTestPeer::ReadRequest(first, 5000).find("GET /a HTTP/1.1"), std::string::npos);
  // The first transfer has no answer yet and holds the only thread, so no second connection may
  // come, however long the queue is.
  EXPECT_LT(peer_.Accept(200), 0) << "the next waits for the one thread";
  EXPECT_EQ(worker_->threadCount(), 1u);
  RawTestPeer::Answer(first, "1");
  const int second = peer_.Accept(5000);
  ASSERT_GE(second, 0);
  // Had the Remove missed the queued transfer, this request would ask for /dropped, which was
  // added before /b.
  EXPECT_NE(RawTestPeer::ReadRequest(second, 5000).find("GET /b HTTP/1.1"), std::string::npos);
  RawTestPeer::Answer(second, "2");
  ASSERT_TRUE(WaitFor([this] { return Ends().size() == 2; }, 5000));
  EXPECT_EQ(Ends(), (std::vector<std::string>{"a:1", "b:2"}));
  EXPECT_TRUE(WaitFor([this] { return !worker_->threadAlive(); }, 5000));
}

// Takes the reply whole.
class TestSink final : public HttpSink {
 public:
  // Statuses are joined on, so the text shows how often Head was called as well: "200;" for one
  // final reply, "302;200;" if a followed redirect were told too.
  bool Head(long status, const std::vector<std::string>&, std::uint64_t length) override {
    heads += std::to_string(status) + ";";
    this->length = length;
    return true;
  }
  bool Body(const char* data, std::size_t size) override {
    // A piece that would go over the limit is refused whole, so the body never grows past it.
    if (body.size() + size > limit) return false;
    body.append(data, size);
    return true;
  }
  std::string heads;
  std::uint64_t length = 0;
  std::string body;
  std::size_t limit = 1 << 20;
};

// Gives the value of the first line with that name, or an empty string. The name's case has to
// match, and so does the space after the colon: for "Location: /text" the 8 letters and 2 more
// characters are cut, leaving "/text".
std::string HeaderOf(const HttpEnd& end, const std::string& name) {
  for (const std::string& line : end.headers)
    if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
  return "";
}

class PerformHttpTest : public ::testing::Test {
 protected:
  // Atomic, because the handlers change these two on the server's threads while the test's thread
  // reads them.
  std::atomic<int> hops_{0};
  std::atomic<bool> held_{false};
  // 3008 bytes: the long run of one letter compresses well, and the different ending shows a body
  // that was cut short.
  const std::string text_ = std::string(3000, 'w') + " the end";
  // Declared after the members its handlers use, so those exist before the server starts and
  // outlive it.
  WebTestPeer peer_{[this](httplib::Server& server) {
    server.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
      res.set_content(text_, "text/plain");
      // Sends back which encodings the client offered, which a test can read from the reply's
      // headers.
      res.set_header("X-Asked-Encoding", req.get_header_value("Accept-Encoding"));
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    server.Get("/nothing", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // Resolved against the folder /relative/: one step up gives /text.
    server.Get("/relative/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("../text"); });
    // From /a/b/ the "./" stays, and the two ".." go up to /a/ and then to the root, giving
    // /text?x=1. The query does not keep the /text handler from matching.
    server.Get("/a/b/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("./../../text?x=1"); });
    // /chain/N takes N redirects and N+1 requests. With the default limit of 5, /chain/5 still
    // reaches its end, while /chain/6 fails at the sixth redirect.
    server.Get(R"(/chain/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      ++hops_;
      const int left = std::stoi(req.matches[1]);
      if (left == 0) res.set_content("end of the chain", "text/plain");
      else res.set_redirect("/chain/" + std::to_string(left - 1));
    });
    server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" + req.body + "|" +
                          req.get_header_value("X-Mine"),
                      "text/plain");
    });
    // A 303 asks for the new address with a GET. /echo-get is registered for GET alone, so a
    // repeated POST would not find it.
    server.Post("/see-other", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/echo-get", 303);
    });
    server.Get("/echo-get", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + "|" + req.body, "text/plain");
    });
    server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      // Set before the sleep, so a test that sees it knows the request has arrived and its reply
      // is still to come.
      held_ = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    server.Get("/silent", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    // Eight bytes, one every 100 ms: slow, but never quiet for long.
    server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      // `offset` is the count of bytes written so far: a "t" goes out at each of 0 to 7, and at 8
      // the reply is closed. The whole takes about 800 ms.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 8) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sink.write("t", 1);
        return true;
      });
    });
  }};
};

TEST_F(PerformHttpTest, OutcomesOfRequests) {
  struct Row {
    const char* name;
    std::string url;
    bool follow;
    HttpFailure failure;
    long status;
    std::string body;   // the whole body, when it replied
    std::string error;  // a part of the error, when it did not
    // Comes last and has a default, so only the HEAD row has to name a method.
    const char* method = "GET";
  };
  const Row rows[] = {
      {"found", peer_.Url("/text"), true, HttpFailure::kNone, 200, text_, ""},
      {"an error status is a reply", peer_.Url("/missing"), true, HttpFailure::kNone, 404, "no such page", ""},
      {"a reply without a body", peer_.Url("/nothing"), true, HttpFailure::kNone, 204, "", ""},
      {"the reply to a HEAD", peer_.Url("/text"), true, HttpFailure::kNone, 200, "", "", "HEAD"},
      {"redirected", peer_.Url("/moved"), true, HttpFailure::kNone, 200, text_, ""},
      {"redirected by a relative address", peer_.Url("/relative/moved"), true, HttpFailure::kNone, 200, text_, ""},
      {"redirected up two folders", peer_.Url("/a/b/moved"), true, HttpFailure::kNone, 200, text_, ""},
      {"a redirect not followed", peer_.Url("/moved"), false, HttpFailure::kNone, 302, "", ""},
      {"five redirects", peer_.Url("/chain/5"), true, HttpFailure::kNone, 200, "end of the chain", ""},
      {"six redirects", peer_.Url("/chain/6"), true, HttpFailure::kRedirect, 0, "", "More than 5 redirects"},
      {"a redirect to a file", peer_.Url("/to-file"), true, HttpFailure::kRedirect, 0, "", "file:///etc/hostname"},
      {"nobody listening", "http://127.0.0.1:1/text", true, HttpFailure::kConnect, 0, "", "127.0.0.1:1"},
      {"another scheme", "ftp://127.0.0.1/text", true, HttpFailure::kAddress, 0, "", "ftp://127.0.0.1/text"},
      {"no host", "http:///text", true, HttpFailure::kAddress, 0, "", "http:///text"},
      {"a bad port", "http://127.0.0.1:99999/", true, HttpFailure::kAddress, 0, "", "99999"},
  };
  for (const Row& row : rows) {
    HttpRequest request;
    request.url = row.url;
    request.method = row.method;
    request.followRedirects = row.follow;
    TestSink sink;
    const HttpEnd end = PerformHttp(request, sink);
    EXPECT_EQ(end.failure, row.failure) << row.name << ": " << end.error;
    EXPECT_EQ(end.status, row.status) << row.name;
    if (row.failure == HttpFailure::kNone) {
      EXPECT_EQ(end.error, "") << row.name;
      EXPECT_EQ(sink.body, row.body) << row.name;
      // Followed redirects must leave no trace here: "/moved" gives "200;" and not "302;200;".
      EXPECT_EQ(sink.heads, std::to_string(row.status) + ";") << row.name << ": only the final reply is told";
    } else {
      EXPECT_NE(end.error.find(row.error), std::string::npos) << row.name << ": " << end.error;
      // Holds for the redirect failures too, where the server did send replies with headers on the
      // way.
      EXPECT_TRUE(end.headers.empty()) << row.name;
    }
  }
}

TEST_F(PerformHttpTest, ARedirectNotFollowedIsTheReplyWithItsLocation) {
  HttpRequest request;
  request.url = peer_.Url("/moved");
  request.followRedirects = false;
  TestSink sink;
  const HttpEnd end = PerformHttp(request, sink);
  EXPECT_EQ(end.status, 302);
  // The address stays as the server sent it, relative, and is not made into a full one.
  EXPECT_EQ(HeaderOf(end, "Location"), "/text");
}

// A redirect to another server goes without the caller's cookie and authorization; one to the same server keeps them.
TEST(PerformHttpCredentials, AHopToAnotherServerGoesWithoutTheCallersCredentials) {
  auto echo = [](httplib::Server& server) {
    server.Get("/who", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Cookie") + "|" + req.get_header_value("Authorization") + "|" +
                          req.get_header_value("X-Kept"),
                      "text/plain");
    });
  };
  // Both servers run at once, so their addresses differ and a hop from one to the other leaves the
  // server the credentials were meant for.
  WebTestPeer elsewhere(echo);
  const std::string away = elsewhere.Url("/who");
  WebTestPeer home([&](httplib::Server& server) {
    echo(server);
    server.Get("/away", [away](const httplib::Request&, httplib::Response& res) { res.set_redirect(away); });
    server.Get("/here", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/who"); });
  });
  // Each body reads cookie, authorization, X-Kept. "/away" gives "||y": the two credentials are
  // gone, while the ordinary header still travels.
  const struct {
    const char* path;
    const char* body;
  } rows[] = {{"/who", "s=1|Basic x|y"}, {"/here", "s=1|Basic x|y"}, {"/away", "||y"}};
  for (const auto& row : rows) {
    HttpRequest request;
    request.url = home.Url(row.path);
    // "authorization" in lower case checks that a credential is recognised whatever the case of
    // its name.
    request.headers = {"Cookie: s=1", "authorization: Basic x", "X-Kept: y"};
    TestSink sink;
    const HttpEnd end = PerformHttp(request, sink);
    EXPECT_EQ(end.status, 200) << row.path << ": " << end.error;
    EXPECT_EQ(sink.body, row.body) << row.path;
  }
}

TEST_F(PerformHttpTest, TheRedirectLimitCountsEveryHop) {
  for (int limit : {0, 2}) {
    hops_ = 0;
    HttpRequest request;
    request.url = peer_.Url("/chain/3");
    request.maxRedirects = limit;
    TestSink sink;
    EXPECT_EQ(PerformHttp(request, sink).failure, HttpFailure::kRedirect) << limit;
    // With limit 0 only /chain/3 is asked for, one request. With limit 2 it is /chain/3, /chain/2
    // and /chain/1, three requests, and the redirect to /chain/0 is the one too many.
    EXPECT_EQ(hops_, limit + 1) << "the hop over the limit is not asked for";
  }
}

// The reply comes compressed when the server can, and the body arrives decoded.
TEST_F(PerformHttpTest, ACompressedReplyArrivesDecoded) {
  HttpRequest request;
  request.url = peer_.Url("/text");
  TestSink sink;
  const HttpEnd end = PerformHttp(request, sink);
  ASSERT_TRUE(end.replied()) << end.error;
  EXPECT_NE(HeaderOf(end, "X-Asked-Encoding").find("gzip"), std::string::npos);
  EXPECT_FALSE(HeaderOf(end, "Content-Encoding").empty()) << "the server compressed it";
  EXPECT_LT(sink.length, text_.size()) << "its length is the compressed one";
  EXPECT_EQ(sink.body, text_);
}

TEST_F(PerformHttpTest, APostSendsItsBodyTypeAndHeadersAndA303AsksWithAGet) {
  HttpRequest request;
  request.method = "POST";
  request.url = peer_.Url("/echo");
  request.body = "a=1&b=2";
  request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
  request.headers = {"X-Mine: mine", "Expect:"};
  TestSink sink;
  ASSERT_TRUE(PerformHttp(request, sink).replied());
  // The parts are the method, the content type, the body and X-Mine, as the /echo handler joins
  // them.
  EXPECT_EQ(sink.body, "POST|application/x-www-form-urlencoded; charset=utf-8|a=1&b=2|mine");
  request.url = peer_.Url("/see-other");
  // A fresh sink, because TestSink adds to what it already holds.
  TestSink redirected;
  ASSERT_TRUE(PerformHttp(request, redirected).replied());
  // Nothing follows the bar: the body is dropped together with the POST method, although the
  // request still carries it.
  EXPECT_EQ(redirected.body, "GET|");
}

// A reply that does not come within the stall time-out ends as timed out; one that keeps moving, however slowly, does not.
TEST_F(PerformHttpTest, AStallTimesOutAndASlowReplyDoesNot) {
  HttpRequest request;
  request.url = peer_.Url("/silent");
  // The handler sleeps 1.5 s before it replies, five times this limit.
  request.stallTimeoutSeconds = 0.3;
  TestSink sink;
  const HttpEnd silent = PerformHttp(request, sink);
  EXPECT_EQ(silent.failure, HttpFailure::kTimeout) << silent.error;
  EXPECT_NE(silent.error.find("0.3 s"), std::string::npos) << silent.error;
  // Uncompressed: the server's compressor would hold the bytes back until the end.
  request.url = peer_.Url("/trickle");
  request.headers = {"Accept-Encoding: identity"};
  // Between the gap of 100 ms and the whole reply's 800 ms: a limit on the total time would fail
  // this request, a limit on silence does not.
  request.stallTimeoutSeconds = 0.6;
  TestSink slow;
  const HttpEnd trickled = PerformHttp(request, slow);
  EXPECT_TRUE(trickled.replied()) << trickled.error;
  EXPECT_EQ(slow.body, "tttttttt");
}

// A cancel from another thread ends a request that waits for its reply; one cancelled before it starts never connects.
TEST_F(PerformHttpTest, ACancelEndsTheRequestWhereverItIs) {
  HttpRequest request;
  request.url = peer_.Url("/hold");
  HttpCancel cancel;
  std::thread canceller([&] {
    // Waits until the handler runs, so the cancel meets a request that has connected and is
    // waiting. If the handler were never reached, the cancel would still come after 5 s.
    WaitFor([&] { return held_.load(); }, 5000);
    cancel.Cancel();
  });
  TestSink sink;
  const HttpEnd waited = PerformHttp(request, sink, &cancel);
  canceller.join();
  EXPECT_EQ(waited.failure, HttpFailure::kCancelled) << waited.error;
  EXPECT_EQ(sink.body, "");
  // The first request's handler may still be asleep, but it set the flag before its sleep, so from
  // here only a new request could set it again.
  held_ = false;
  request.url = peer_.Url("/hold");
  // The same cancel object is used again: it stays cancelled, so the request has to end before it
  // connects.
  const HttpEnd before = PerformHttp(request, sink, &cancel);
  EXPECT_EQ(before.failure, HttpFailure::kCancelled);
  EXPECT_FALSE(held_) << "the server was never asked";
}

TEST_F(PerformHttpTest, ASinkThatRefusesEndsTheTransfer) {
  HttpRequest request;
  request.url = peer_.Url("/text");
  request.headers = {"Accept-Encoding: identity"};
  TestSink sink;
  // Far below the 3008 bytes of /text, so the sink refuses a piece before the body is complete.
  sink.limit = 100;
  const HttpEnd end = PerformHttp(request, sink);
  EXPECT_EQ(end.failure, HttpFailure::kRefused) << end.error;
  EXPECT_NE(end.error, "");
}

// Transfers on the worker run side by side: each waits for the other to have come.
TEST(HttpWorkerThreadsTest, TransfersRunAtTheSameTime) {
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;
  WebTestPeer peer([&](httplib::Server& server) {
    server.Get("/meet", [&](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex);
      ++count;
      arrived.notify_all();
      // The wait lets go of the mutex, so the other handlers can get in and count themselves. It
      // returns whether three had come: if the transfers ran one after another, the first would
      // give up after 5 s and answer "alone".
      const bool met = arrived.wait_for(lock, std::chrono::seconds(5), [&] { return count >= 3; });
      res.set_content(met ? "met" : "alone", "text/plain");
    });
  });
  std::mutex endsMutex;
  std::vector<std::string> ends;
  // Declared after the list and its mutex, so when a failed check leaves the test early the worker
  // ends first, while what the callbacks refer to still exists.
  auto worker = std::make_shared<HttpWorker>();
  for (int i = 0; i < 3; ++i)
    worker->Add(std::make_shared<TestFetch>(peer.Url("/meet"), [&](const std::string& body) {
      std::lock_guard lock(endsMutex);
      ends.push_back(body);
    }));
  ASSERT_TRUE(WaitFor(
      [&] {
        std::lock_guard lock(endsMutex);
        return ends.size() == 3;
      },
      10000));
  // Read without the lock: all three ends are in, so nothing writes to the list any more.
  EXPECT_EQ(ends, (std::vector<std::string>{"met", "met", "met"}));
  EXPECT_TRUE(WaitFor([&] { return !worker->threadAlive(); }, 5000));
}

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
// The two conditions are nested because a preprocessor without __has_feature could not parse a
// call of it, even behind a `defined` on the same line.
#define HTTP_TEST_UNDER_TSAN 1
#endif
#endif

#ifdef HTTP_TEST_UNDER_TSAN
// volatile keeps the compiler from dropping writes that nobody reads. It puts no order between
// threads, so the two writes still race.
volatile int g_unguarded = 0;  // written by two threads that nothing orders (kept: never read)

// A transfer whose body receiver (or the peer's handler) writes what the test's
// thread writes as well; ends the process once the transfer has ended.
[[noreturn]] void RaceInsideTheLibrarysCalls(bool inHandler) {
  WebTestPeer peer([inHandler](httplib::Server& server) {
    server.Get("/race", [inHandler](const httplib::Request&, httplib::Response& res) {
      if (inHandler) g_unguarded = 2;
      res.set_content("body", "text/plain");
    });
  });
  struct Racing final : HttpWorker::Transfer {
    HttpRequest request;
    bool inHandler = false;
    // Atomic, so that polling it is no race of its own and the only one left to report is on
    // g_unguarded.
    std::atomic<bool> ended{false};
    const HttpRequest& httpRequest() const override { return request; }
    bool Body(const char*, std::size_t) override {
      if (!inHandler) g_unguarded = 2;
      return true;
    }
    void Ended(const HttpEnd&) override { ended = true; }
  };
  auto transfer = std::make_shared<Racing>();
  transfer->request.url = peer.Url("/race");
  transfer->inHandler = inHandler;
  auto worker = std::make_shared<HttpWorker>(1);
  worker->Add(transfer);
  // The place matters: above Add, the hand-over would order this write before the transfer's;
  // below the wait, the atomic flag would order it after. Either way there would be no race to
  // find.
  g_unguarded = 1;  // after the hand-over: nothing orders it with the transfer's calls
  WaitFor([&] { return transfer->ended.load(); }, 10000);
  // Reached only if no report has stopped the process. Its code 0 differs from the expected 66, so
  // a missed race fails the test. No destructors run on this way out.
  _exit(0);
}
#endif

// The thread sanitizer's suppressions let the HTTP library's own reports go, not
// a race in what it calls: the worker's receivers, a peer's handlers.
TEST(HttpRaceReportTest, ARaceInWhatTheLibraryCallsIsReported) {
#ifndef HTTP_TEST_UNDER_TSAN
  GTEST_SKIP() << "races are reported by the thread sanitizer's build";
#else
  // In this style the child runs the test program anew instead of going on from a fork, so the
  // sanitizer starts up again and reads the options set below.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The process started afresh reads the suppressions the tests run with.
  setenv("TSAN_OPTIONS", "halt_on_error=1:exitcode=66:suppressions=" HTTP_TEST_TSAN_SUPPRESSIONS, 1);
  // The two writes are reached through different library code, the client's and the server's, so a
  // suppression that is too wide could hide one and not the other.
  for (const bool inHandler : {false, true}) {
    SCOPED_TRACE(inHandler ? "in the peer's handler" : "in the transfer's body receiver");
    // 66 has to match the exitcode in the options above. The message is checked as well, so
    // another failure that happened to exit with 66 would not pass.
    EXPECT_EXIT(RaceInsideTheLibrarysCalls(inHandler), ::testing::ExitedWithCode(66), "ThreadSanitizer: data race");
  }
#endif
}

}  // namespace
}  // namespace engine
