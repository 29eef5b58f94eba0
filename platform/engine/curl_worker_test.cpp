#include "engine/curl_worker.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A port on 127.0.0.1 that takes connections and answers only what the test writes.
class CurlTestPeer {
 public:
  CurlTestPeer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 8);
    socklen_t size = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~CurlTestPeer() {
    for (int fd : accepted_) close(fd);
    close(fd_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // The next connection, or -1 when none comes within `ms`.
  int Accept(int ms) {
    pollfd wait{fd_, POLLIN, 0};
    if (poll(&wait, 1, ms) <= 0) return -1;
    const int fd = accept(fd_, nullptr, nullptr);
    if (fd >= 0) accepted_.push_back(fd);
    return fd;
  }
  // Reads until the request's head has come, or until `ms`.
  static std::string ReadRequest(int fd, int ms) {
    std::string in;
    char buffer[1024];
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (in.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd wait{fd, POLLIN, 0};
      if (poll(&wait, 1, 10) <= 0) continue;
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      in.append(buffer, static_cast<size_t>(n));
    }
    return in;
  }
  // Whether the other side closed the connection within `ms`.
  static bool ClosedByPeer(int fd, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    char buffer[256];
    while (std::chrono::steady_clock::now() < until) {
      pollfd wait{fd, POLLIN, 0};
      if (poll(&wait, 1, 10) <= 0) continue;
      if (read(fd, buffer, sizeof buffer) <= 0) return true;
    }
    return false;
  }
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
class CurlTestFetch final : public CurlWorker::Transfer {
 public:
  CurlTestFetch(std::string url, std::function<void(const std::string&)> ended)
      : url_(std::move(url)), ended_(std::move(ended)) {}
  void SetUp(const CurlCalls& curl, CURL* easy) override {
    curl.easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTestFetch::Write);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
  }
  void Ended(const CurlCalls&, CURL*, CURLcode code) override { ended_(code == CURLE_OK ? body_ : "error"); }

 private:
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    static_cast<CurlTestFetch*>(self)->body_.append(data, size * count);
    return size * count;
  }
  std::string url_;
  std::function<void(const std::string&)> ended_;
  std::string body_;
};

bool WaitForCurlTest(const std::function<bool()>& done, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class CurlWorkerTest : public ::testing::Test {
 protected:
  void Record(const std::string& what) {
    std::lock_guard lock(mutex_);
    ends_.push_back(what);
  }
  std::vector<std::string> Ends() {
    std::lock_guard lock(mutex_);
    return ends_;
  }
  std::shared_ptr<CurlTestFetch> MakeCurlTestFetch(const std::string& name, const std::string& path) {
    return std::make_shared<CurlTestFetch>(peer_.Url(path),
                                           [this, name](const std::string& body) { Record(name + ":" + body); });
  }

  CurlTestPeer peer_;
  std::shared_ptr<CurlWorker> worker_ = CurlWorker::Create();
  std::mutex mutex_;
  std::vector<std::string> ends_;
};

// The request goes out and its answer is read with nobody polling: the caller only hands it over.
TEST_F(CurlWorkerTest, ATransferMovesOnWithoutTheCaller) {
  ASSERT_TRUE(worker_);
  worker_->Add(MakeCurlTestFetch("a", "/a"));
  const int peer = peer_.Accept(5000);
  ASSERT_GE(peer, 0);
  EXPECT_NE(CurlTestPeer::ReadRequest(peer, 5000).find("GET /a HTTP/1.1"), std::string::npos);
  CurlTestPeer::Answer(peer, "hello");
  ASSERT_TRUE(WaitForCurlTest([this] { return !Ends().empty(); }, 5000));
  EXPECT_EQ(Ends(), std::vector<std::string>{"a:hello"});
  // With nothing left to do, the thread goes a moment later; the next transfer brings one back.
  EXPECT_TRUE(WaitForCurlTest([this] { return !worker_->threadAlive(); }, 5000));
  worker_->Add(MakeCurlTestFetch("b", "/b"));
  EXPECT_TRUE(worker_->threadAlive());
  const int again = peer_.Accept(5000);
  ASSERT_GE(again, 0);
  CurlTestPeer::ReadRequest(again, 5000);
  CurlTestPeer::Answer(again, "again");
  ASSERT_TRUE(WaitForCurlTest([this] { return Ends().size() == 2; }, 5000));
  EXPECT_EQ(Ends()[1], "b:again");
}

// A removed transfer is never told of an end, and its connection is closed; the others go on.
TEST_F(CurlWorkerTest, ARemovedTransferEndsUntoldAndClosesItsConnection) {
  ASSERT_TRUE(worker_);
  auto dropped = MakeCurlTestFetch("dropped", "/dropped");
  worker_->Add(dropped);
  const int first = peer_.Accept(5000);
  ASSERT_GE(first, 0);
  ASSERT_FALSE(CurlTestPeer::ReadRequest(first, 5000).empty());
  worker_->Remove(dropped.get());
  EXPECT_TRUE(CurlTestPeer::ClosedByPeer(first, 5000));
  worker_->Add(MakeCurlTestFetch("kept", "/kept"));
  const int second = peer_.Accept(5000);
  ASSERT_GE(second, 0);
  CurlTestPeer::ReadRequest(second, 5000);
  CurlTestPeer::Answer(second, "ok");
  CurlTestPeer::Answer(first, "too late");
  ASSERT_TRUE(WaitForCurlTest([this] { return !Ends().empty(); }, 5000));
  EXPECT_TRUE(WaitForCurlTest([this] { return !worker_->threadAlive(); }, 5000));
  EXPECT_EQ(Ends(), std::vector<std::string>{"kept:ok"});
  // A second remove, or one of a transfer that has ended, changes nothing.
  worker_->Remove(dropped.get());
  EXPECT_FALSE(worker_->threadAlive());
}

// The worker's end drops what still runs, untold, and ends its thread.
TEST_F(CurlWorkerTest, TheWorkersEndDropsWhatStillRuns) {
  ASSERT_TRUE(worker_);
  worker_->Add(MakeCurlTestFetch("pending", "/pending"));
  const int peer = peer_.Accept(5000);
  ASSERT_GE(peer, 0);
  worker_.reset();
  EXPECT_TRUE(CurlTestPeer::ClosedByPeer(peer, 5000));
  EXPECT_TRUE(Ends().empty());
}

}  // namespace
}  // namespace engine
