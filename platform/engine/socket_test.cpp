#include "engine/socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using engine::SocketStatus;
using engine::TcpSocket;

// A listener on 127.0.0.1 with an ephemeral port.
class Listener {
 public:
  explicit Listener(bool listen = true, int backlog = 8) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    addr_ = addr;
    if (listen) ::listen(fd_, backlog);
  }
  ~Listener() {
    if (peer_ >= 0) ::close(peer_);
    if (filler_ >= 0) ::close(filler_);
    ::close(fd_);
  }
  int port() const { return port_; }
  int Accept() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 3000) <= 0) return -1;
    peer_ = ::accept(fd_, nullptr, nullptr);
    return peer_;
  }
  // Fills the accept queue so that further connects hang.
  void Fill() {
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(filler_, reinterpret_cast<sockaddr*>(&addr_), sizeof(addr_));
  }

 private:
  int fd_ = -1;
  int peer_ = -1;
  int filler_ = -1;
  int port_ = 0;
  sockaddr_in addr_{};
};

// Records the outcome of a connect, from whichever thread it comes.
struct Outcome {
  std::atomic<int> calls{0};
  std::atomic<bool> ok{false};
  std::atomic<bool> otherThread{false};
  std::thread::id caller = std::this_thread::get_id();
  engine::Socket::ConnectDone Done() {
    return [this](bool success, const std::string&) {
      ok = success;
      otherThread = std::this_thread::get_id() != caller;
      ++calls;
    };
  }
  bool Wait() {
    for (int i = 0; i < 300 && calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return calls > 0;
  }
};

TEST(TcpSocketTest, ConnectsOnAWorkerThreadAndMovesBytesBothWays) {
  Listener listener;
  TcpSocket socket;
  Outcome outcome;
  ASSERT_TRUE(socket.BeginConnect("127.0.0.1", listener.port(), outcome.Done(), nullptr));
  ASSERT_TRUE(outcome.Wait());
  EXPECT_TRUE(outcome.ok);
  EXPECT_TRUE(outcome.otherThread);
  EXPECT_TRUE(socket.Connected());
  int peer = listener.Accept();
  ASSERT_GE(peer, 0);

  EXPECT_FALSE(socket.Poll());
  uint8_t buf[16];
  EXPECT_EQ(socket.Receive(buf, sizeof(buf)).status, SocketStatus::WouldBlock);

  const uint8_t hello[] = {1, 2, 3, 4, 5};
  engine::SocketResult sent = socket.Send(hello, 5);
  EXPECT_EQ(sent.status, SocketStatus::Ok);
  EXPECT_EQ(sent.count, 5);
  uint8_t got[5] = {0};
  ASSERT_EQ(::recv(peer, got, 5, MSG_WAITALL), 5);
  EXPECT_EQ(got[4], 5);

  ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
  for (int i = 0; i < 100 && !socket.Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  engine::SocketResult r = socket.Receive(buf, 2);  // at most what is asked for
  EXPECT_EQ(r.status, SocketStatus::Ok);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(socket.Receive(buf, sizeof(buf)).count, 1);

  ::shutdown(peer, SHUT_RDWR);
  for (int i = 0; i < 100 && !socket.Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(socket.Receive(buf, sizeof(buf)).status, SocketStatus::Closed);
  EXPECT_EQ(socket.Shutdown().status, SocketStatus::Ok);
  socket.Close();
  EXPECT_FALSE(socket.Connected());
}

TEST(TcpSocketTest, ARefusedConnectReportsFailure) {
  Listener closed(false);  // bound, nothing listening
  TcpSocket socket;
  Outcome outcome;
  ASSERT_TRUE(socket.BeginConnect("127.0.0.1", closed.port(), outcome.Done(), nullptr));
  ASSERT_TRUE(outcome.Wait());
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(socket.Connected());
}

TEST(TcpSocketTest, ClosingAbandonsAConnectInFlightWithoutACallback) {
  Listener listener(true, 0);
  listener.Fill();
  TcpSocket socket;
  Outcome outcome;
  ASSERT_TRUE(socket.BeginConnect("127.0.0.1", listener.port(), outcome.Done(), nullptr));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(outcome.calls, 0);
  const auto before = std::chrono::steady_clock::now();
  socket.Close();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(outcome.calls, 0);
}

TEST(TcpSocketTest, PortsOutOfRangeAreRefusedAndAClosedSocketMovesNothing) {
  TcpSocket socket;
  Outcome outcome;
  std::string error;
  EXPECT_FALSE(socket.BeginConnect("127.0.0.1", 0, outcome.Done(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(socket.BeginConnect("127.0.0.1", 70000, outcome.Done(), &error));
  Listener named;
  ASSERT_TRUE(socket.BeginConnect("localhost", named.port(), outcome.Done(), &error));  // a name, not a number
  ASSERT_TRUE(outcome.Wait());
  EXPECT_TRUE(outcome.ok);
  uint8_t buf[4];
  socket.Close();
  EXPECT_EQ(socket.Receive(buf, 4).status, SocketStatus::SystemError);
  EXPECT_EQ(socket.Send(buf, 4).status, SocketStatus::SystemError);
}

}  // namespace
