#include "engine/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

bool Resolve(const std::string& host, int port, sockaddr_in* out, std::string* error) {
  std::memset(out, 0, sizeof(*out));
  out->sin_family = AF_INET;
  out->sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &out->sin_addr) == 1) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (rc != 0 || !found) {
    *error = std::string("cannot resolve ") + host + ": " + gai_strerror(rc);
    return false;
  }
  out->sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

}  // namespace

TcpSocket::~TcpSocket() { Close(); }

SocketFactory TcpSocket::Factory() {
  return [] { return std::make_unique<TcpSocket>(); };
}

bool TcpSocket::BeginConnect(const std::string& host, int port, ConnectDone done, std::string* error) {
  Close();
  if (port <= 0 || port > 65535) {
    if (error) *error = "port out of range: " + std::to_string(port);
    return false;
  }
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd_ < 0) {
    last_error_ = errno;
    if (error) *error = std::strerror(last_error_);
    return false;
  }
  int flags = fcntl(fd_, F_GETFL, 0);
  fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  abandon_.store(false);
  worker_ = std::thread(&TcpSocket::RunConnect, this, host, port, std::move(done));
  return true;
}

void TcpSocket::RunConnect(std::string host, int port, ConnectDone done) {
  std::string error;
  sockaddr_in addr{};
  if (!Resolve(host, port, &addr, &error)) {
    if (!abandon_.load()) done(false, error);
    return;
  }
  int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  if (rc != 0 && errno != EINPROGRESS) {
    int code = errno;
    if (!abandon_.load()) done(false, std::strerror(code));
    return;
  }
  if (rc != 0) {
    pollfd p{fd_, POLLOUT, 0};
    for (;;) {
      if (abandon_.load()) return;
      int n = ::poll(&p, 1, kConnectSliceMs);
      if (n > 0) break;
      if (n < 0 && errno != EINTR) {
        int code = errno;
        if (!abandon_.load()) done(false, std::strerror(code));
        return;
      }
    }
    int soerr = 0;
    socklen_t len = sizeof(soerr);
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soerr, &len);
    if (soerr != 0) {
      if (!abandon_.load()) done(false, std::strerror(soerr));
      return;
    }
  }
  timeval tv{kIoTimeoutMs / 1000, (kIoTimeoutMs % 1000) * 1000};
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
  setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv));
  int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  if (abandon_.load()) return;
  connected_.store(true, std::memory_order_release);
  done(true, std::string());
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
  abandon_.store(true);
  if (worker_.joinable()) worker_.join();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  connected_.store(false, std::memory_order_release);
}

}  // namespace engine
