#pragma once
// A socket whose far side a test scripts: when the connect completes (at once, at
// a frame the test chooses, or never), which bytes arrive in which chunks, reads
// of 0 bytes, errors, and short writes. Everything the client writes is kept and
// can be read back as client frames.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/socket.h"

namespace net {

// A client frame as written: 12-byte header, then the body.
struct ClientFrame {
  uint16_t length = 0;
  uint16_t id = 0;
  uint64_t session = 0;
  std::string body;
};

// Cuts the client frames out of a byte stream; a partial frame at the end is left out.
std::vector<ClientFrame> ParseClientFrames(const std::string& stream);
// A server frame: 2-byte total length (header included), 2-byte id, body.
std::string ServerFrame(uint16_t id, const std::string& body);

class ScriptedPeer : public std::enable_shared_from_this<ScriptedPeer> {
 public:
  enum class ConnectMode {
    kManual,          // the test calls CompleteConnect
    kSucceedAtOnce,   // completes inside the connect call
    kFailAtOnce,      // fails inside the connect call
    kCannotStart,     // the connect cannot even be started
  };

  static std::shared_ptr<ScriptedPeer> Create() { return std::make_shared<ScriptedPeer>(); }

  // The factory to give the client; every socket it makes talks to this peer.
  engine::SocketFactory Factory();

  // Finishes the connect begun last (or the one with that index) with that outcome;
  // false when it has no connect waiting.
  bool CompleteConnect(bool ok, int socketIndex = -1);
  int pendingConnects() const;

  // Incoming bytes: each Deliver is one chunk that a receive can take (a receive
  // with less room takes its front part). The chunks of one frame can be split
  // with any sizes.
  void Deliver(const std::string& bytes);
  void DeliverFrame(uint16_t id, const std::string& body) { Deliver(ServerFrame(id, body)); }
  void DeliverSplit(const std::string& bytes, const std::vector<size_t>& sizes);
  // The next receive reads 0 bytes (the server closed).
  void DeliverClose();
  // The next receive fails.
  void DeliverError(engine::SocketStatus status, int code, const std::string& text);
  size_t pendingIncoming() const { return incoming_.size(); }

  // Sends write at most this many bytes per call (0: no limit).
  int maxSendPerCall = 0;
  // The next send fails with this status (Ok: no failure), or writes 0 bytes.
  engine::SocketStatus failNextSend = engine::SocketStatus::Ok;
  bool nextSendWritesNothing = false;
  ConnectMode connectMode = ConnectMode::kManual;

  const std::string& written() const { return written_; }
  std::vector<ClientFrame> frames() const { return ParseClientFrames(written_); }
  void ClearWritten() { written_.clear(); }
  int socketsMade() const { return static_cast<int>(sockets_.size()); }
  int connectsBegun() const { return connects_begun_; }
  int receiveCalls() const { return receive_calls_; }
  int closes() const { return closes_; }
  bool connected() const;

 private:
  friend class ScriptedSocket;
  struct Chunk {
    enum Kind { kBytes, kClose, kError } kind = kBytes;
    std::string bytes;
    size_t read = 0;  // bytes already received, as a kernel buffer would not move the rest
    engine::SocketStatus status = engine::SocketStatus::Ok;
    int code = 0;
  };
  struct SocketState {
    bool connected = false;
    bool closed = false;
    engine::Socket::ConnectDone pending;
  };

  std::deque<Chunk> incoming_;
  std::string written_;
  std::vector<std::shared_ptr<SocketState>> sockets_;
  int connects_begun_ = 0;
  int receive_calls_ = 0;
  int closes_ = 0;
};

class ScriptedSocket final : public engine::Socket {
 public:
  ScriptedSocket(std::shared_ptr<ScriptedPeer> peer, std::shared_ptr<ScriptedPeer::SocketState> state)
      : peer_(std::move(peer)), state_(std::move(state)) {}
  bool BeginConnect(const std::string& host, int port, ConnectDone done, std::string* error) override;
  bool Poll() override;
  engine::SocketResult Receive(uint8_t* buffer, int max_bytes) override;
  engine::SocketResult Send(const uint8_t* data, int bytes) override;
  bool Connected() const override { return state_->connected && !state_->closed; }
  engine::SocketResult Shutdown() override { return {}; }
  void Close() override;
  int LastError() const override { return 0; }

 private:
  std::shared_ptr<ScriptedPeer> peer_;
  std::shared_ptr<ScriptedPeer::SocketState> state_;
};

}  // namespace net
