#pragma once
// A small IPv4 TCP stream socket: the connect (name lookup included) runs on a
// worker thread that only reports its outcome through a callback; receive and
// send never block the frame loop (a send waits at most its time-out for room).
// The network client talks to the abstract Socket, so tests can put a scripted
// one in its place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

enum class SocketStatus {
  Ok,           // count bytes were moved
  WouldBlock,   // nothing to read (or no room to write) right now
  Closed,       // the peer closed the stream (a read of 0 bytes)
  SocketError,  // the socket layer failed; error_code holds its code
  SystemError,  // a bad argument or a socket that is not usable
};

struct SocketResult {
  SocketStatus status = SocketStatus::Ok;
  int count = 0;
  int error_code = 0;
  std::string text;
};

class Socket {
 public:
  // Called once per BeginConnect, on whatever thread finished the connect.
  using ConnectDone = std::function<void(bool ok, const std::string& error)>;

  virtual ~Socket() = default;
  // False (with `error`) when the connect cannot be started; `done` is then not called.
  virtual bool BeginConnect(const std::string& host, int port, ConnectDone done, std::string* error) = 0;
  // True when a receive would not block (data, or the peer closed). Never waits.
  virtual bool Poll() = 0;
  virtual SocketResult Receive(uint8_t* buffer, int max_bytes) = 0;
  virtual SocketResult Send(const uint8_t* data, int bytes) = 0;
  virtual bool Connected() const = 0;
  // Both directions; a failure is reported in the result and closing can go on.
  virtual SocketResult Shutdown() = 0;
  // Closes the socket and abandons a connect still in flight: returns without
  // waiting for it, and its done is not called once Close has returned.
  virtual void Close() = 0;
  // The last error code of the socket layer (errno of the last failed call).
  virtual int LastError() const = 0;
};

using SocketFactory = std::function<std::unique_ptr<Socket>()>;

class TcpSocket final : public Socket {
 public:
  // Receive and send time-outs set once connected, as the client asks for.
  static constexpr int kIoTimeoutMs = 3000;

  // Turns a host name into dotted IPv4 text; runs on the connect's worker and may
  // take as long as the name service does. False, with `error`, when the name is unknown.
  using Resolver = std::function<bool(const std::string& host, std::string* address, std::string* error)>;
  static bool SystemResolver(const std::string& host, std::string* address, std::string* error);

  TcpSocket() = default;
  // Names other than dotted IPv4 go to `resolver` (tests give one they control).
  explicit TcpSocket(Resolver resolver) : resolver_(std::move(resolver)) {}
  ~TcpSocket() override;
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  bool BeginConnect(const std::string& host, int port, ConnectDone done, std::string* error) override;
  bool Poll() override;
  SocketResult Receive(uint8_t* buffer, int max_bytes) override;
  SocketResult Send(const uint8_t* data, int bytes) override;
  bool Connected() const override;
  SocketResult Shutdown() override;
  void Close() override;
  int LastError() const override { return last_error_; }

  static SocketFactory Factory();

 private:
  // One connect: shared by the socket and its detached worker, so that an
  // abandoned worker can finish on its own; it closes the descriptor when the
  // last of them lets go.
  struct Attempt;

  Resolver resolver_ = &TcpSocket::SystemResolver;
  std::shared_ptr<Attempt> attempt_;
  int fd_ = -1;  // the attempt's descriptor, -1 when closed
  int last_error_ = 0;
};

}  // namespace engine
