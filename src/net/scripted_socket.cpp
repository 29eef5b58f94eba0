/*
 * Plays the far side of a connection in memory, so that a test decides the outcome of connects,
 * receives and sends. The peer owns one queue of incoming chunks and one string of written bytes,
 * shared by the sockets its factory makes, while each socket has its own connection state. The
 * test queues chunks or sets switches on the peer, and the client's socket calls then consume
 * them.
 */
#include "net/scripted_socket.h"

#include <algorithm>
#include <cstring>

#include "protocol/frames.h"

namespace net {

std::vector<ClientFrame> ParseClientFrames(const std::string& stream) {
  std::vector<ClientFrame> frames;
  size_t pos = 0;
  protocol::ClientHeader h;
  while (protocol::ReadClientHeader(stream, pos, &h)) {
    // The length includes the header, so a smaller value is malformed, and a length of 0 would
    // never advance pos. A frame claiming 20 bytes with 15 left is partial and ends the loop.
    if (h.length < protocol::kClientHeaderSize || stream.size() - pos < h.length) break;
    frames.push_back({h.length, h.id, h.session, stream.substr(pos + protocol::kClientHeaderSize,
                                                               h.length - protocol::kClientHeaderSize)});
    pos += h.length;
  }
  return frames;
}

std::string ServerFrame(uint16_t id, const std::string& body) { return protocol::ServerFrame(id, body); }

engine::SocketFactory ScriptedPeer::Factory() {
  // The weak reference keeps a stored factory from prolonging the peer's life; once the peer is
  // gone the factory returns null. The peer must be owned by a shared_ptr, as Create() arranges.
  std::weak_ptr<ScriptedPeer> weak = weak_from_this();
  return [weak]() -> std::unique_ptr<engine::Socket> {
    auto peer = weak.lock();
    if (!peer) return nullptr;
    auto state = std::make_shared<SocketState>();
    // The peer holds the state too, so a connect can be completed after the client has dropped its
    // socket. The position in this list is the socketIndex of CompleteConnect.
    peer->sockets_.push_back(state);
    return std::make_unique<ScriptedSocket>(peer, state);
  };
}

bool ScriptedPeer::CompleteConnect(bool ok, int socketIndex) {
  std::shared_ptr<SocketState> target;
  if (socketIndex >= 0) {
    if (socketIndex < static_cast<int>(sockets_.size())) target = sockets_[socketIndex];
  } else {
    // Searches from the newest socket back: if sockets 0 and 1 wait and 2 does not, socket 1 is
    // chosen.
    for (auto it = sockets_.rbegin(); it != sockets_.rend(); ++it) {
      if ((*it)->pending) {
        target = *it;
        break;
      }
    }
  }
  if (!target || !target->pending) return false;
  // The callback leaves the slot before it runs, so a second completion returns false, even one
  // made from inside the callback.
  engine::Socket::ConnectDone done = std::move(target->pending);
  target->pending = nullptr;
  // A socket closed meanwhile still reports, as a late completion would.
  if (ok && !target->closed) target->connected = true;
  done(ok, ok ? std::string() : std::string("connection refused"));
  return true;
}

int ScriptedPeer::pendingConnects() const {
  return static_cast<int>(std::count_if(sockets_.begin(), sockets_.end(), [](const auto& s) { return bool(s->pending); }));
}

bool ScriptedPeer::connected() const {
  return std::any_of(sockets_.begin(), sockets_.end(), [](const auto& s) { return s->connected && !s->closed; });
}

void ScriptedPeer::Deliver(const std::string& bytes) {
  Chunk p;
  p.bytes = bytes;
  incoming_.push_back(std::move(p));
}

void ScriptedPeer::DeliverSplit(const std::string& bytes, const std::vector<size_t>& sizes) {
  size_t pos = 0;
  for (size_t n : sizes) {
    if (pos >= bytes.size()) break;
    Deliver(bytes.substr(pos, n));
    pos += n;
  }
  // Whatever the sizes do not cover becomes a last chunk: 10 bytes with sizes {3, 4} arrive as 3,
  // 4 and 3.
  if (pos < bytes.size()) Deliver(bytes.substr(pos));
}

void ScriptedPeer::DeliverClose() {
  Chunk p;
  p.kind = Chunk::kClose;
  incoming_.push_back(std::move(p));
}

void ScriptedPeer::DeliverError(engine::SocketStatus status, int code, const std::string& text) {
  Chunk p;
  p.kind = Chunk::kError;
  p.status = status;
  p.code = code;
  p.bytes = text;
  incoming_.push_back(std::move(p));
}

bool ScriptedSocket::BeginConnect(const std::string&, int, ConnectDone done, std::string* error) {
  ++peer_->connects_begun_;
  switch (peer_->connectMode) {
    case ScriptedPeer::ConnectMode::kCannotStart:
      if (error) *error = "network is unreachable";
      return false;
    case ScriptedPeer::ConnectMode::kSucceedAtOnce:
      // Set before the callback, so that the callback can already send on this socket.
      state_->connected = true;
      done(true, std::string());
      return true;
    case ScriptedPeer::ConnectMode::kFailAtOnce:
      done(false, std::string("connection refused"));
      return true;
    case ScriptedPeer::ConnectMode::kManual:
      state_->pending = std::move(done);
      return true;
  }
  return false;
}

// A queued close or error also counts as readable; otherwise a client that polls first would never
// receive it.
bool ScriptedSocket::Poll() { return Connected() && !peer_->incoming_.empty(); }

engine::SocketResult ScriptedSocket::Receive(uint8_t* buffer, int max_bytes) {
  ++peer_->receive_calls_;
  if (!Connected()) return {engine::SocketStatus::SystemError, -1, 9, "not connected"};
  if (max_bytes <= 0) return {engine::SocketStatus::SystemError, -1, 22, "no room to receive into"};
  auto& in = peer_->incoming_;
  if (in.empty()) return {engine::SocketStatus::WouldBlock, 0, 0, {}};
  ScriptedPeer::Chunk& front = in.front();
  if (front.kind == ScriptedPeer::Chunk::kClose) {
    in.pop_front();
    return {engine::SocketStatus::Closed, 0, 0, {}};
  }
  if (front.kind == ScriptedPeer::Chunk::kError) {
    // The result copies the text before pop_front destroys the chunk that front refers to.
    engine::SocketResult r{front.status, -1, front.code, front.bytes};
    in.pop_front();
    return r;
  }
  // One receive never joins two chunks. A 10-byte chunk read with room for 4 gives 4, 4 and 2
  // bytes, and is removed after the last.
  const size_t n = std::min(front.bytes.size() - front.read, static_cast<size_t>(max_bytes));
  std::memcpy(buffer, front.bytes.data() + front.read, n);
  front.read += n;
  if (front.read == front.bytes.size()) in.pop_front();
  return {engine::SocketStatus::Ok, static_cast<int>(n), 0, {}};
}

engine::SocketResult ScriptedSocket::Send(const uint8_t* data, int bytes) {
  if (!Connected()) return {engine::SocketStatus::SystemError, -1, 9, "not connected"};
  // The failure applies to one send and writes nothing. It is tested first, so a pending
  // nextSendWritesNothing stays set for the send after it.
  if (peer_->failNextSend != engine::SocketStatus::Ok) {
    engine::SocketStatus status = peer_->failNextSend;
    peer_->failNextSend = engine::SocketStatus::Ok;
    return {status, -1, 32, "broken pipe"};
  }
  if (peer_->nextSendWritesNothing) {
    peer_->nextSendWritesNothing = false;
    return {engine::SocketStatus::Ok, 0, 0, {}};
  }
  int n = bytes;
  // With a limit of 5, a 12-byte send reports 5, and the caller has to send the other 7 itself.
  if (peer_->maxSendPerCall > 0 && n > peer_->maxSendPerCall) n = peer_->maxSendPerCall;
  peer_->written_.append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
  return {engine::SocketStatus::Ok, n, 0, {}};
}

void ScriptedSocket::Close() {
  // Closing the same socket twice counts once. A waiting connect callback is left in place, and so
  // are the peer's queued chunks, which a later socket can read.
  if (!state_->closed) ++peer_->closes_;
  state_->closed = true;
  state_->connected = false;
}

}  // namespace net
