/*
 * Runs TcpSocket against real sockets on the loopback address, with the test itself playing the
 * far end. A local listener supplies the peer, or a full queue whose handshake hangs; an Outcome
 * catches the callback from the worker thread; a Names resolver can hold a lookup for as long as a
 * test wants. Together they fix the moment at which a connect is closed, so the tests can check
 * both that closing does not wait and that no late callback follows.
 */
#include "engine/socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

using engine::SocketStatus;
using engine::TcpSocket;

// A listener on 127.0.0.1 with an ephemeral port.
class SocketListener {
 public:
  explicit SocketListener(bool listen = true, int backlog = 8) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    // bind was given port 0 and chose a free one; only getsockname can tell which.
    socklen_t len = sizeof(addr);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    addr_ = addr;
    if (listen) ::listen(fd_, backlog);
  }
  ~SocketListener() {
    if (peer_ >= 0) ::close(peer_);
    if (filler_ >= 0) ::close(filler_);
    ::close(fd_);
  }
  int port() const { return port_; }
  // Gives -1 after three seconds without a connection, so a failed test ends instead of hanging.
  // The listener keeps the descriptor and closes it; callers must not.
  int Accept() {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 3000) <= 0) return -1;
    peer_ = ::accept(fd_, nullptr, nullptr);
    return peer_;
  }
  // Fills the accept queue so that further connects hang.
  void Fill() {
    // The kernel completes this handshake without an Accept, so the connection stays queued; with
    // a backlog of 0 Linux has room for just that one.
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
  // Taken where the Outcome is built, which is the thread that calls BeginConnect in the tests.
  std::thread::id caller = std::this_thread::get_id();
  engine::Socket::ConnectDone Done() {
    return [this](bool success, const std::string&) {
      ok = success;
      otherThread = std::this_thread::get_id() != caller;
      // Counted last: Wait watches only this, so ok and otherThread are already written when it
      // returns true.
      ++calls;
    };
  }
  bool Wait() {
    for (int i = 0; i < 300 && calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return calls > 0;
  }
};

TEST(TcpSocketTest, ConnectsOnAWorkerThreadAndMovesBytesBothWays) {
  SocketListener listener;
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
  // Loopback delivery still takes a moment, so this looks for up to about half a second.
  for (int i = 0; i < 100 && !socket.Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  engine::SocketResult r = socket.Receive(buf, 2);  // at most what is asked for
  EXPECT_EQ(r.status, SocketStatus::Ok);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(socket.Receive(buf, sizeof(buf)).count, 1);

  ::shutdown(peer, SHUT_RDWR);
  // An ended stream makes Poll true as well, since reading its 0 bytes would not block.
  for (int i = 0; i < 100 && !socket.Poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(socket.Receive(buf, sizeof(buf)).status, SocketStatus::Closed);
  EXPECT_EQ(socket.Shutdown().status, SocketStatus::Ok);
  socket.Close();
  EXPECT_FALSE(socket.Connected());
}

TEST(TcpSocketTest, ARefusedConnectReportsFailure) {
  SocketListener closed(false);  // bound, nothing listening
  TcpSocket socket;
  Outcome outcome;
  // Starting succeeds even here: the refusal arrives only through the callback.
  ASSERT_TRUE(socket.BeginConnect("127.0.0.1", closed.port(), outcome.Done(), nullptr));
  ASSERT_TRUE(outcome.Wait());
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(socket.Connected());
}

// A name service the test answers. A held lookup waits until Release; the
// bound only keeps a wrongly waiting Close from hanging the run.
class Names {
 public:
  explicit Names(bool hold) { state_->released = !hold; }
  TcpSocket::Resolver Resolver() {
    // Each copy of the resolver shares this token while Names holds it weakly, so its expiry shows
    // that the socket and the workers have dropped their copies.
    auto token = std::make_shared<int>(0);
    token_ = token;
    return [state = state_, token](const std::string&, std::string* address, std::string*) {
      std::unique_lock<std::mutex> lock(state->mutex);
      ++state->entered;
      state->changed.notify_all();
      // wait_for gives the mutex up while it sleeps, which lets WaitEntered and Release in;
      // without a hold, released is already true and it passes at once.
      state->changed.wait_for(lock, kBound, [&] { return state->released; });
      ++state->returned;
      *address = "127.0.0.1";
      return true;
    };
  }
  bool WaitEntered() {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->changed.wait_for(lock, kBound, [&] { return state_->entered > 0; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }
  int returned() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->returned;
  }
  // True once the socket and every connect worker have let go of the resolver.
  bool WaitAllGone() {
    for (int i = 0; i < 10000 && !token_.expired(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return token_.expired();
  }

 private:
  static constexpr std::chrono::seconds kBound{30};
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int entered = 0;
    int returned = 0;
  };
  // Shared with the resolver, since a worker's lookup could otherwise outlast the state it uses.
  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::weak_ptr<int> token_;
};

// Closing (or dropping) the socket while its connect is stuck in the name lookup
// or in a handshake that is never answered returns without waiting for the
// worker, and the worker's late outcome is never reported.
TEST(TcpSocketTest, ClosingAbandonsAConnectInFlightWithoutWaitingOrACallback) {
  struct Case {
    const char* name;
    bool holdLookup;
    bool destroy;
  } cases[] = {
      {"close_in_lookup", true, false},
      {"destroy_in_lookup", true, true},
      {"close_in_handshake", false, false},
      {"destroy_in_handshake", false, true},
  };
  for (const Case& c : cases) {
    SocketListener listener(true, 0);
    listener.Fill();  // a handshake with it is never answered
    Names names(c.holdLookup);
    Outcome outcome;
    auto socket = std::make_unique<TcpSocket>(names.Resolver());
    ASSERT_TRUE(socket->BeginConnect("game.test", listener.port(), outcome.Done(), nullptr)) << c.name;
    // The worker is now inside the lookup or past it. In the handshake cases the close may land
    // before or during the connect, and neither may report.
    ASSERT_TRUE(names.WaitEntered()) << c.name;
    if (c.destroy) {
      socket.reset();
    } else {
      socket->Close();
      EXPECT_FALSE(socket->Connected()) << c.name;
    }
    if (c.holdLookup) {
      EXPECT_EQ(names.returned(), 0) << c.name;  // back before the lookup ended
    }
    names.Release();
    // Drops the socket's own copy of the resolver; after a destroy case it is already empty.
    socket.reset();
    ASSERT_TRUE(names.WaitAllGone()) << c.name;
    // Checked only after the worker has ended, when no callback can come any more.
    EXPECT_EQ(outcome.calls, 0) << c.name;
  }
}

TEST(TcpSocketTest, ANewConnectIsNotDisturbedByTheAbandonedOne) {
  SocketListener listener;
  Names names(true);
  Outcome abandoned;
  Outcome fresh;
  auto socket = std::make_unique<TcpSocket>(names.Resolver());
  ASSERT_TRUE(socket->BeginConnect("game.test", listener.port(), abandoned.Done(), nullptr));
  ASSERT_TRUE(names.WaitEntered());
  // A dotted address skips the resolver, so this connect finishes while the first lookup is still
  // held.
  ASSERT_TRUE(socket->BeginConnect("127.0.0.1", listener.port(), fresh.Done(), nullptr));  // closes the first
  ASSERT_TRUE(fresh.Wait());
  EXPECT_TRUE(fresh.ok);
  EXPECT_TRUE(socket->Connected());
  names.Release();  // the abandoned lookup now answers, with a listener that would accept
  const uint8_t ping[] = {7};
  EXPECT_EQ(socket->Send(ping, 1).count, 1);
  int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  uint8_t got = 0;
  EXPECT_EQ(::recv(peer, &got, 1, MSG_WAITALL), 1);
  EXPECT_EQ(got, 7);
  socket.reset();
  ASSERT_TRUE(names.WaitAllGone());
  EXPECT_EQ(abandoned.calls, 0);
  EXPECT_EQ(fresh.calls, 1);
}

TEST(TcpSocketTest, PortsOutOfRangeAreRefusedAndAClosedSocketMovesNothing) {
  TcpSocket socket;
  Outcome outcome;
  std::string error;
  // Refused before a worker starts, so the callback is not called and the same Outcome still
  // counts from zero below.
  EXPECT_FALSE(socket.BeginConnect("127.0.0.1", 0, outcome.Done(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(socket.BeginConnect("127.0.0.1", 70000, outcome.Done(), &error));
  SocketListener named;
  ASSERT_TRUE(socket.BeginConnect("localhost", named.port(), outcome.Done(), &error));  // a name, not a number
  ASSERT_TRUE(outcome.Wait());
  EXPECT_TRUE(outcome.ok);
  uint8_t buf[4];
  // Close sets the descriptor to -1, which both calls answer with EBADF, a SystemError.
  socket.Close();
  EXPECT_EQ(socket.Receive(buf, 4).status, SocketStatus::SystemError);
  EXPECT_EQ(socket.Send(buf, 4).status, SocketStatus::SystemError);
}

}  // namespace
