/*
 * Keeps one connection going from connect to close, driven by frame-loop calls. Connect starts an
 * attempt whose completion publishes its result by exchanging one atomic word that holds attempt
 * number and state. ReceiveMsg then appends bytes to a growing buffer, and GetOneMsg cuts frames
 * from its front and dispatches them. Errors in connecting, receiving, framing or sending go
 * through Disconnect, which records the reason as the state and drops the socket.
 */
#include "net/async_socket.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "core/time_util.h"
#include "engine/debug.h"

namespace {

// Local time of day for log lines, zero-padded as in 09:05:07.
std::string LongTimeNow() {
  DateTime now = TimeUtil::convertToLocal(DateTime::FromUnixMs(TimeUtil::UnixTimeStamp()));
  char text[16];
  std::snprintf(text, sizeof(text), "%02d:%02d:%02d", now.Hour(), now.Minute(), now.Second());
  return text;
}

}  // namespace

// A capacity below 1 is raised to 1. The initialisers build on one another, so mCapacity, mSize
// and mReceiveBuffer must stay declared in that order.
AsyncSocket::AsyncSocket(int capacity, engine::SocketFactory factory)
    : factory_(std::move(factory)),
      mCapacity(capacity > 0 ? capacity : 1),
      mSize(std::min(mCapacity, kStartSize)),
      mReceiveBuffer(std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(mSize))) {}

AsyncSocket::~AsyncSocket() {
  // The completion of a connect in flight must not reach a destroyed object.
  if (_Socket) _Socket->Close();
}

// Keeps the attempt number and replaces only the state. Once that is no longer
// State_TryConnecting, the exchange in ConnectCallback fails and a late completion cannot undo it.
void AsyncSocket::SetNetState(::NetState state) { word_.store(Word(Attempt(), state), std::memory_order_release); }

bool AsyncSocket::Connect(const std::string& hostname, int port) {
  switch (NetState()) {
    case State_Initialized:
      return false;
    case State_Connected:
      return true;
    case State_TryConnecting:
      engine::Debug::Log("socket's status is try connecting, pls wait for the result.");
      return false;
    default:
      break;
  }
  // The new number is stored before the old socket is closed, so a completion of the earlier
  // attempt no longer matches.
  const uint32_t attempt = Attempt() + 1;
  word_.store(Word(attempt, State_Initialized), std::memory_order_release);
  try {
    // The socket of an earlier attempt is disposed here, on the main thread.
    if (_Socket) _Socket->Close();
    _Socket = factory_();
    if (!_Socket) throw std::runtime_error("no socket could be created");
    mHost = hostname;
    mPort = port;
    engine::Debug::Log("Trying connect the server  " + hostname + " at " + LongTimeNow());
    // Set before BeginConnect, because the completion may run before that call returns and it can
    // publish only over State_TryConnecting.
    SetNetState(State_TryConnecting);
    std::string error;
    bool begun = _Socket->BeginConnect(
        hostname, port, [this, attempt](bool ok, const std::string& err) { ConnectCallback(attempt, ok, err); },
        &error);
    // Thrown so that a refused start takes the same path as other failures: logged, then
    // State_ConnectFailed. An exception from onConnectBegun ends there too.
    if (!begun) throw std::runtime_error(error);
    if (onConnectBegun) onConnectBegun();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Connect Error : ") + e.what());
    Disconnect(State_ConnectFailed);
  }
  return false;
}

// May run on another thread, so it touches only the atomics and the text under its mutex, and
// leaves the socket and the buffer to the main thread.
void AsyncSocket::ConnectCallback(uint32_t attempt, bool ok, const std::string& error) {
  // Only the attempt still in flight may publish; a late one leaves the state alone.
  uint64_t expected = Word(attempt, State_TryConnecting);
  if (Attempt() != attempt) return;
  {
    // The text is in place before the pending flag is raised, so LogCompletion finds it. A
    // failure's text is never empty because of its prefix, which lets empty mean success.
    std::lock_guard<std::mutex> lock(completion_mutex_);
    completion_log_ = ok ? std::string() : " Connect Callback Error : " + error;
  }
  // Raised before the state is published, so whoever sees State_Connected from this attempt also
  // sees the new serial.
  if (ok) connection_serial_.fetch_add(1, std::memory_order_acq_rel);
  // Succeeds only if the word still holds this attempt and State_TryConnecting. If a Disconnect
  // came in between, the state stays as set and nothing is queued for the log.
  if (word_.compare_exchange_strong(expected, Word(attempt, ok ? State_Connected : State_ConnectFailed),
                                    std::memory_order_acq_rel)) {
    completion_pending_.store(true, std::memory_order_release);
  }
}

void AsyncSocket::LogCompletion() {
  // The exchange clears the flag as it reads it, so an outcome is logged once.
  if (!completion_pending_.exchange(false, std::memory_order_acq_rel)) return;
  std::string text;
  {
    std::lock_guard<std::mutex> lock(completion_mutex_);
    text.swap(completion_log_);
  }
  if (text.empty()) {
    engine::Debug::Log("Connect OK!");
  } else {
    engine::Debug::LogError(LongTimeNow() + text);
  }
}

// Moves the unread bytes to the front: positions 100 and 150 become 0 and 50. The ranges may
// overlap, hence memmove.
void AsyncSocket::Compact() {
  const int unread = mEndPos - mStartPos;
  if (mStartPos > 0 && unread > 0) std::memmove(mReceiveBuffer.get(), mReceiveBuffer.get() + mStartPos, unread);
  mStartPos = 0;
  mEndPos = unread;
}

// Only the unread bytes move into the larger buffer.
void AsyncSocket::Grow() {
  const int unread = mEndPos - mStartPos;
  // Doubles without passing the capacity, and comparing with half of it avoids overflow. With a
  // capacity of 40000 the sizes run 16384, 32768, 40000.
  const int size = mSize > mCapacity / 2 ? mCapacity : mSize * 2;
  auto larger = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
  if (unread > 0) std::memcpy(larger.get(), mReceiveBuffer.get() + mStartPos, static_cast<size_t>(unread));
  mReceiveBuffer = std::move(larger);
  mSize = size;
  mStartPos = 0;
  mEndPos = unread;
}

void AsyncSocket::ReceiveMsg() {
  LogCompletion();
  if (NetState() != State_Connected || !_Socket) return;
  // First read of a new connection: leftover bytes of the old one are dropped, or they would be
  // taken for the start of the new stream.
  if (positions_attempt_ != Attempt()) {
    positions_attempt_ = Attempt();
    mStartPos = 0;
    mEndPos = 0;
  }
  if (!_Socket->Poll()) return;
  // What one full-sized buffer would take in one receive is taken now: a receive
  // that fills a buffer below its capacity grows it and receives again.
  for (;;) {
    // Room is made before a receive, once the frames read before are cut, so only the
    // unread tail moves (and a full buffer never asks for 0 bytes, which reads as a close).
    if (mStartPos > 0 && (mStartPos == mEndPos || mEndPos > mSize / 2)) Compact();
    // Growing waits until more bytes are about to be read, so a buffer that was just filled is not
    // enlarged without need.
    if (mEndPos == mSize && mSize < mCapacity) Grow();
    const int room = mSize - mEndPos;
    // Reached only when unread bytes fill the whole capacity from position 0; otherwise the steps
    // above would have made room.
    if (room == 0) {
      engine::Debug::LogError("Receive buffer full without a complete frame (" + std::to_string(mCapacity) +
                              " bytes)");
      Disconnect(State_DisconRecvErr1);
      return;
    }
    engine::SocketResult r = _Socket->Receive(mReceiveBuffer.get() + mEndPos, room);
    switch (r.status) {
      case engine::SocketStatus::Ok:
        if (r.count < 0) {
          engine::Debug::LogError("Receive Negative : " + std::to_string(r.count));
          Disconnect(State_DisconRecvErr1);
          return;
        }
        if (r.count == 0) {
          engine::Debug::LogWarning("Receive 0 Bytes, errorCode = " + std::to_string(_Socket->LastError()));
          Disconnect(State_ServerClose);
          return;
        }
        // The count is capped at the room offered, keeping mEndPos inside the buffer.
        mEndPos += r.count > room ? room : r.count;
        // Space left over means this receive is enough for now, and at full capacity the frames
        // must be cut first. Only a filled buffer that can still grow goes round again.
        if (mEndPos < mSize || mSize == mCapacity) return;
        break;
      case engine::SocketStatus::WouldBlock:
        return;
      case engine::SocketStatus::Closed:
        engine::Debug::LogWarning("Receive 0 Bytes, errorCode = " + std::to_string(r.error_code));
        Disconnect(State_ServerClose);
        return;
      case engine::SocketStatus::SocketError:
        engine::Debug::LogError("socket exception ! error code is " + std::to_string(r.error_code) + " : " + r.text);
        Disconnect(State_DisconRecvErr2);
        return;
      case engine::SocketStatus::SystemError:
        engine::Debug::LogError("please check the param " + r.text);
        Disconnect(State_DisconRecvErr1);
        return;
    }
  }
}

// Does not look at the connection state, so frames received before a disconnect can still be
// taken. For header bytes 00 0A 01 02 the length is 10, the id 258 and the body the 6 bytes after
// the header.
bool AsyncSocket::GetOneMsg(const ReceiveTable& dict, uint16_t& rProtoID) {
  rProtoID = 0;
  const int unread = mEndPos - mStartPos;
  if (unread < kServerHeader) return false;
  const uint8_t* head = mReceiveBuffer.get() + mStartPos;
  const int length = (head[0] << 8) | head[1];
  const uint16_t id = static_cast<uint16_t>((head[2] << 8) | head[3]);
  if (length < kServerHeader) {
    // Shorter than its own header: the stream cannot be followed any further.
    engine::Debug::LogError("Malformed frame: length " + std::to_string(length) + " below its header (id " +
                            std::to_string(id) + "); connection dropped");
    // The unread bytes are discarded, so the next call does not meet the same bad header again.
    mStartPos = mEndPos;
    Disconnect(State_DisconRecvErr1);
    return false;
  }
  // An incomplete frame is normally left for later receives to finish. One longer than the
  // capacity could never be completed, so it ends the connection.
  if (unread < length) {
    if (length > capacity()) {
      engine::Debug::LogError("Frame of " + std::to_string(length) + " bytes exceeds the receive buffer");
      mStartPos = mEndPos;
      Disconnect(State_DisconRecvErr1);
    }
    return false;
  }
  const int bodyPos = mStartPos + kServerHeader;
  // Consumed before its handler runs, so that a body that fails to decode or a
  // handler that throws cannot hold up the frames behind it.
  mStartPos += length;
  // Set before the dispatch, so the caller has the id even if the handler throws.
  rProtoID = id;
  // The body is passed in place as an offset into the receive buffer. A later ReceiveMsg may move
  // or free those bytes, so a handler must not keep pointers to them.
  dict.Dispatch(id, mReceiveBuffer.get(), bodyPos, length - kServerHeader);
  return true;
}

// Repeats until the whole buffer is sent: if 600 of 1000 bytes go out, the next send starts at
// offset 600 with 400 remaining. True means that the socket took the bytes, not that the server
// has read them.
bool AsyncSocket::SendOneSocket(const std::vector<uint8_t>& sendBuffer) {
  if (!_Socket || NetState() != State_Connected || !_Socket->Connected()) return false;
  int offset = 0;
  int remaining = static_cast<int>(sendBuffer.size());
  for (;;) {
    engine::SocketResult r = _Socket->Send(sendBuffer.data() + offset, remaining);
    if (r.status == engine::SocketStatus::SocketError || r.status == engine::SocketStatus::SystemError) {
      engine::Debug::LogError("Send ERROR : " + r.text);
      Disconnect(State_DisconSendErr1);
      return false;
    }
    // A send that takes no bytes ends the connection whatever its status, so the loop cannot spin
    // without progress.
    if (r.count < 1) {
      engine::Debug::LogError("Socket Error on send. should throw exception, but return " + std::to_string(r.count));
      Disconnect(State_DisconSendErr1);
      return false;
    }
    if (r.count >= remaining) return true;
    offset += r.count;
    remaining -= r.count;
  }
}

// The state is stored first, so the reason stands even if closing throws. Buffer positions are
// left alone.
void AsyncSocket::Disconnect(::NetState state) {
  SetNetState(state);
  try {
    Close();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Disconnect Exception: ") + e.what());
  }
}

// Does nothing without a socket, so it can be called twice, and it leaves the state unchanged. A
// failed shutdown is logged and the socket is still closed and released.
void AsyncSocket::Close() {
  if (!_Socket) return;
  if (_Socket->Connected()) {
    engine::SocketResult r = _Socket->Shutdown();
    if (r.status != engine::SocketStatus::Ok) engine::Debug::LogError("ShutDown Exception: " + r.text);
  }
  _Socket->Close();
  _Socket.reset();
}
