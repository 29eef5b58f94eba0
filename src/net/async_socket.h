#pragma once
// The one connection to the game server: an asynchronous connect, a fixed receive
// buffer from which complete server frames (2-byte total length, 2-byte id, body;
// big-endian) are cut, and whole-frame sends. Driven from the frame loop; only the
// connect completion runs elsewhere, and all it does is publish the state.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/socket.h"
#include "net/net_state.h"
#include "net/protocol_analytical.h"

class AsyncSocket {
 public:
  static constexpr float ConnectTimeOut = 6.0f;
  static constexpr int kServerHeader = 4;

  explicit AsyncSocket(int capacity, engine::SocketFactory factory = engine::TcpSocket::Factory());
  ~AsyncSocket();
  AsyncSocket(const AsyncSocket&) = delete;
  AsyncSocket& operator=(const AsyncSocket&) = delete;

  // Starts a connect unless one is under way or the socket is connected; true only
  // when already connected. The outcome shows in NetState() in a later frame.
  bool Connect(const std::string& hostname, int port);
  void ReceiveMsg();
  // Cuts, dispatches and consumes at most one complete frame; false when none is complete.
  bool GetOneMsg(const ReceiveTable& dict, uint16_t& rProtoID);
  bool SendOneSocket(const std::vector<uint8_t>& sendBuffer);
  void Disconnect(NetState state);
  void Close();

  ::NetState NetState() const { return static_cast<::NetState>(word_.load(std::memory_order_acquire) & 0xFFFFFFFFu); }
  void SetNetState(::NetState state);
  bool HasSocket() const { return _Socket != nullptr; }
  // The socket exists and reports itself connected.
  bool IsConnected() const { return _Socket && _Socket->Connected(); }
  // Counts successful connects; tells frames written on an older connection apart.
  uint64_t ConnectionSerial() const { return connection_serial_.load(std::memory_order_acquire); }

  // Logs the outcome of a connect that finished since the last call. The completion
  // runs on another thread and only publishes; the log is written from here.
  void LogCompletion();

  void SetFactory(engine::SocketFactory factory) { factory_ = std::move(factory); }

  // Called when a connect has begun (the manager raises its wait mask).
  std::function<void()> onConnectBegun;

  // Inspection.
  int capacity() const { return mCapacity; }
  int size() const { return mSize; }  // the buffer's length now
  static constexpr int kStartSize = 16 * 1024;
  int startPos() const { return mStartPos; }
  int endPos() const { return mEndPos; }
  const uint8_t* buffer() const { return mReceiveBuffer.get(); }
  const std::string& host() const { return mHost; }
  int port() const { return mPort; }

 private:
  static uint64_t Word(uint32_t attempt, ::NetState state) {
    return (static_cast<uint64_t>(attempt) << 32) | static_cast<uint32_t>(state);
  }
  uint32_t Attempt() const { return static_cast<uint32_t>(word_.load(std::memory_order_acquire) >> 32); }
  void ConnectCallback(uint32_t attempt, bool ok, const std::string& error);
  void Compact();
  void Grow();

  engine::SocketFactory factory_;
  std::unique_ptr<engine::Socket> _Socket;
  std::string mHost;
  int mPort = 0;
  // Left unwritten until bytes arrive: only [mStartPos, mEndPos) is ever read, and a
  // megabyte cleared up front cost the frame that made the manager its page faults.
  // It starts at kStartSize (or the capacity, if smaller) and doubles, up to the
  // capacity, whenever a receive fills it: most of the time the server's frames
  // need a few kilobytes, and a burst still goes in whole.
  int mCapacity;
  int mSize;
  std::unique_ptr<uint8_t[]> mReceiveBuffer;
  int mStartPos = 0;
  int mEndPos = 0;
  // Attempt tag (high half) and state (low half) in one word, so that the completion
  // of an abandoned attempt can never overwrite the state of a later one.
  std::atomic<uint64_t> word_{0};
  std::atomic<uint64_t> connection_serial_{0};
  std::mutex completion_mutex_;
  std::string completion_log_;  // empty: the connect succeeded
  std::atomic<bool> completion_pending_{false};
  // The attempt whose connection the buffer positions belong to (main thread only):
  // the positions go back to 0 when the main thread first reads a new connection.
  uint32_t positions_attempt_ = 0;
};
