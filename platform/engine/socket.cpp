#include "engine/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/spare_signal_stack.h"

namespace engine {

namespace {

// How often a connect in flight looks whether it was abandoned.
constexpr int kConnectSliceMs = 5;

SocketResult Failure(int code) {
  SocketResult r;
  // Bad descriptors and arguments are the caller's fault; the rest is the network.
  r.status = (code == EBADF || code == EINVAL || code == EFAULT || code == ENOTSOCK) ? SocketStatus::SystemError
                                                                                     : SocketStatus::SocketError;
  r.count = -1;
  r.error_code = code;
  r.text = std::strerror(code);
  return r;
}

// Dotted IPv4 text is used as it stands; any other name goes to the resolver.
bool Resolve(const TcpSocket::Resolver& resolver, const std::string& host, int port, sockaddr_in* out,
             std::string* error) {
  std::memset(out, 0, sizeof(*out));
  out->sin_family = AF_INET;
  out->sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &out->sin_addr) == 1) return true;
  std::string address;
  bool found = false;
  try {
    found = resolver && resolver(host, &address, error);
  } catch (const std::exception& e) {
    *error = e.what();
  }
  if (!found) {
    if (error->empty()) *error = "cannot resolve " + host;
    return false;
  }
  if (inet_pton(AF_INET, address.c_str(), &out->sin_addr) == 1) return true;
  *error = "cannot resolve " + host + ": not an IPv4 address: " + address;
  return false;
}

// A non-blocking connect, waited for in short slices so that an abandoned one
// ends soon and lets its descriptor go.
bool ConnectDescriptor(int fd, const sockaddr_in& addr, const std::atomic<bool>& abandoned, std::string* error) {
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
    if (errno != EINPROGRESS) {
      *error = std::strerror(errno);
      return false;
    }
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
      if (abandoned.load()) return false;
      int n = ::poll(&p, 1, kConnectSliceMs);
      if (n > 0) break;
      if (n < 0 && errno != EINTR) {
        *error = std::strerror(errno);
        return false;
      }
    }
    int soerr = 0;
    socklen_t len = sizeof(soerr);
    getsockopt(fd, SOL_SOCKET, SO_ERROR, &soerr, &len);
    if (soerr != 0) {
      *error = std::strerror(soerr);
      return false;
    }
  }
  timeval tv{TcpSocket::kIoTimeoutMs / 1000, (TcpSocket::kIoTimeoutMs % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  return true;
}

}  // namespace

struct TcpSocket::Attempt {
  Attempt(int descriptor, ConnectDone callback) : fd(descriptor), done(std::move(callback)) {}
  ~Attempt() { ::close(fd); }
  Attempt(const Attempt&) = delete;
  Attempt& operator=(const Attempt&) = delete;

  const int fd;
  std::atomic<bool> abandoned{false};
  std::atomic<bool> connected{false};
  // Held while the outcome is published, so that Close never returns in the middle of it.
  std::mutex mutex;
  ConnectDone done;
};

bool TcpSocket::SystemResolver(const std::string& host, std::string* address, std::string* error) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (rc != 0 || !found) {
    *error = std::string("cannot resolve ") + host + ": " + gai_strerror(rc);
    if (found) freeaddrinfo(found);
    return false;
  }
  char text[INET_ADDRSTRLEN] = {0};
  inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof(text));
  freeaddrinfo(found);
  *address = text;
  return true;
}

TcpSocket::~TcpSocket() { Close(); }

SocketFactory TcpSocket::Factory() {
  return [] { return std::make_unique<TcpSocket>(); };
}

bool TcpSocket::Connected() const { return attempt_ && attempt_->connected.load(std::memory_order_acquire); }

bool TcpSocket::BeginConnect(const std::string& host, int port, ConnectDone done, std::string* error) {
  Close();
  if (port <= 0 || port > 65535) {
    if (error) *error = "port out of range: " + std::to_string(port);
    return false;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) {
    last_error_ = errno;
    if (error) *error = std::strerror(last_error_);
    return false;
  }
  int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  auto attempt = std::make_shared<Attempt>(fd, std::move(done));
  try {
    // Detached: a worker stuck in a name lookup must not hold up Close. It owns
    // its share of the attempt and touches nothing of this socket.
    std::thread([attempt, resolver = resolver_, host, port] {
      EnsureSpareSignalStack();
      std::string failure;
      sockaddr_in addr{};
      const bool ok = Resolve(resolver, host, port, &addr, &failure) && !attempt->abandoned.load() &&
                      ConnectDescriptor(attempt->fd, addr, attempt->abandoned, &failure);
      std::lock_guard<std::mutex> lock(attempt->mutex);
      if (attempt->abandoned.load()) return;  // a late outcome of an attempt that was closed
      if (ok) attempt->connected.store(true, std::memory_order_release);
      ConnectDone report = std::move(attempt->done);
      attempt->done = nullptr;
      if (report) report(ok, failure);
    }).detach();
  } catch (const std::system_error& e) {
    if (error) *error = std::string("cannot start the connect: ") + e.what();
    return false;  // the attempt, and with it the descriptor, goes here
  }
  attempt_ = std::move(attempt);
  fd_ = fd;
  return true;
}

bool TcpSocket::Poll() {
  if (fd_ < 0 || !Connected()) return false;
  pollfd p{fd_, POLLIN, 0};
  int n = ::poll(&p, 1, 0);
  return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

SocketResult TcpSocket::Receive(uint8_t* buffer, int max_bytes) {
  if (fd_ < 0 || max_bytes <= 0) return Failure(fd_ < 0 ? EBADF : EINVAL);
  ssize_t n = ::recv(fd_, buffer, static_cast<size_t>(max_bytes), MSG_DONTWAIT);
  if (n > 0) return SocketResult{SocketStatus::Ok, static_cast<int>(n), 0, {}};
  if (n == 0) {
    SocketResult r{SocketStatus::Closed, 0, last_error_, {}};
    return r;
  }
  int code = errno;
  if (code == EAGAIN || code == EWOULDBLOCK || code == EINTR) return SocketResult{SocketStatus::WouldBlock, 0, 0, {}};
  last_error_ = code;
  return Failure(code);
}

SocketResult TcpSocket::Send(const uint8_t* data, int bytes) {
  if (fd_ < 0 || bytes < 0) return Failure(fd_ < 0 ? EBADF : EINVAL);
  for (int attempt = 0; attempt < 2; ++attempt) {
    ssize_t n = ::send(fd_, data, static_cast<size_t>(bytes), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) return SocketResult{SocketStatus::Ok, static_cast<int>(n), 0, {}};
    int code = errno;
    if (code != EAGAIN && code != EWOULDBLOCK && code != EINTR) {
      last_error_ = code;
      return Failure(code);
    }
    // The kernel's buffer is full: wait for room up to the send time-out.
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, kIoTimeoutMs) <= 0) break;
  }
  last_error_ = ETIMEDOUT;
  return Failure(ETIMEDOUT);
}

SocketResult TcpSocket::Shutdown() {
  if (fd_ < 0) return Failure(EBADF);
  if (::shutdown(fd_, SHUT_RDWR) != 0) {
    last_error_ = errno;
    return Failure(last_error_);
  }
  return SocketResult{};
}

void TcpSocket::Close() {
  fd_ = -1;
  if (!attempt_) return;
  ConnectDone dropped;
  {
    std::lock_guard<std::mutex> lock(attempt_->mutex);
    attempt_->abandoned.store(true);
    dropped = std::move(attempt_->done);
    attempt_->done = nullptr;
  }
  // The descriptor closes now, or when a worker still in flight lets go of it.
  attempt_.reset();
}

}  // namespace engine
