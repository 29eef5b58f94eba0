#pragma once
// A small IPv4 TCP stream socket: the connect runs on a worker thread that only
// reports its outcome through a callback; receive and send never block the frame
// loop (a send waits at most its time-out for room). The network client talks to
// the abstract Socket, so tests can put a scripted one in its place.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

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
  // Closes the socket and abandons a connect still in flight (its done is not called afterwards).
  virtual void Close() = 0;
  // The last error code of the socket layer (errno of the last failed call).
  virtual int LastError() const = 0;
};

using SocketFactory = std::function<std::unique_ptr<Socket>()>;

class TcpSocket final : public Socket {
 public:
  // Receive and send time-outs set once connected, as the client asks for.
  static constexpr int kIoTimeoutMs = 3000;

  TcpSocket() = default;
  ~TcpSocket() override;
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  bool BeginConnect(const std::string& host, int port, ConnectDone done, std::string* error) override;
  bool Poll() override;
  SocketResult Receive(uint8_t* buffer, int max_bytes) override;
  SocketResult Send(const uint8_t* data, int bytes) override;
  bool Connected() const override { return connected_.load(std::memory_order_acquire); }
  SocketResult Shutdown() override;
  void Close() override;
  int LastError() const override { return last_error_; }

  static SocketFactory Factory();

 private:
  void RunConnect(std::string host, int port, ConnectDone done);

  int fd_ = -1;
  std::atomic<bool> connected_{false};
  std::atomic<bool> abandon_{false};
  std::thread worker_;
  int last_error_ = 0;
};

}  // namespace engine
