#pragma once
// A scripted game server for tests and the headless run: a TCP server on
// 127.0.0.1 that speaks the client's framing (client frames: 2-byte length,
// 2-byte id, 8-byte session id, body; server frames: 2-byte length, 2-byte id,
// body; big-endian) with the generated messages. It answers each request id
// from a script, records every client frame with its header, can misbehave on
// purpose, and stops by itself after its lifetime.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace gameserver {

class ActivityLists;
class FightDigestCheck;

struct ReceivedFrame {
  int connection = 0;  // 1 for the first accepted connection, and so on
  uint16_t length = 0;
  uint16_t id = 0;
  uint64_t session = 0;
  std::string body;
};

// One step of an answer.
struct Action {
  enum Kind {
    kFrame,  // a server frame: `id` with `body`, or with `text` (protobuf text form of the id's type)
    kRaw,    // `bytes` written as they are (bad lengths, half frames, unknown ids)
    kClose,  // the server closes the connection
    kBurst,  // `count` frames of `id`, each with a body of `size` bytes, in one write
  };
  Kind kind = kFrame;
  uint16_t id = 0;
  std::string body;
  std::string text;
  bool fromText = false;
  std::string bytes;
  int count = 0;
  int size = 0;
};

Action Reply(uint16_t id, const google::protobuf::Message& message);
Action ReplyBytes(uint16_t id, std::string body);
// "{now}" in the text is replaced by the current UTC time in ms when the answer is sent.
Action ReplyText(uint16_t id, std::string text);
Action Raw(std::string bytes);
Action Close();
Action Burst(uint16_t id, int size, int count);

// The server frame of `id` with `body`.
std::string ServerFrame(uint16_t id, const std::string& body);
// The body of a reply given in text form; false with `error` when the id has no
// known type or the text does not parse.
bool EncodeText(uint16_t id, const std::string& text, std::string* body, std::string* error);

enum class ConnectBehaviour {
  kAccept,         // connects complete
  kRefuse,         // connects are refused (nothing listens on the port)
  kNeverComplete,  // connects hang: the accept queue is kept full
};

struct Script {
  // Answers by request id; "connect" answers (sent on accept) under key -1.
  std::map<int, std::vector<Action>> answers;
  // The answers to the second, third, ... frame of an id: each "then" inside its
  // block, or each further "on" block of it, adds one; the last one answers every
  // frame after it.
  std::map<int, std::vector<std::vector<Action>>> later;
  size_t chunk = 0;          // write in chunks of this many bytes (0: whole)
  bool merge = false;        // all frames of one answer in one write
  bool silent = false;       // record, answer nothing
  ConnectBehaviour connect = ConnectBehaviour::kAccept;
  double lifetimeSeconds = 0;  // 0: the caller's default
  static constexpr int kOnConnect = -1;
  // "paid" answers, sent when the payment service reports a paid order (`GameServer::Paid`).
  static constexpr int kOnPaid = -2;
};

// The script with no file: a login 1025 is answered with 1042 (a session id) and
// 1032 (a small existing role), a time check 1067 with 1068 (the server's clock).
Script DefaultScript();
// Parses the text form documented in README.md; false with `error` (line number first).
bool ParseScript(const std::string& text, Script* script, std::string* error);

class GameServer {
 public:
  struct Options {
    int port = 0;                  // 0: an ephemeral port
    double lifetimeSeconds = 30;   // stops by itself after this long
    bool logFrames = false;        // print each client frame to standard output
    // The fight digest's prefix, shared with the client: when set, the digest of
    // each pass-battle request (5129) is checked against the fight last handed
    // out (5128); a wrong one is logged and answered with the error 1039
    // (code kDigestRefusedCode) instead of the script's answer.
    std::optional<std::string> digestPrefix;
  };
  static constexpr int kDigestRefusedCode = -1;
  struct DigestVerdict {
    bool accepted = false;
    std::string why;  // the reason of a refusal
  };

  explicit GameServer(Script script, Options options);
  GameServer() : GameServer(DefaultScript(), Options()) {}
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  bool Start(std::string* error = nullptr);
  void Stop();
  bool running() const { return running_.load(); }
  int port() const { return port_; }

  // Replaces the answer of a request id (thread-safe).
  void On(uint16_t requestId, std::vector<Action> actions);
  void SetSilent(bool silent);
  void SetChunk(size_t chunk);
  void SetMerge(bool merge);
  // Sends the actions to the newest connection now.
  void Push(std::vector<Action> actions);
  // The payment service reports a paid order: the script's "on paid" steps go to
  // the newest connection (nothing when the script has none).
  void Paid();

  std::vector<ReceivedFrame> frames() const;
  // The digest checks of the pass-battle requests so far, in order.
  std::vector<DigestVerdict> digestVerdicts() const;
  // Waits (real time) until at least n frames were received; false on time-out.
  bool WaitForFrames(size_t n, int timeoutMs) const;
  int connections() const;
  // Blocks until the server thread has ended (lifetime over or Stop).
  void Join();

 private:
  struct Connection;
  void Run();
  void Accept();
  void ReadFrom(Connection& c);
  void Answer(Connection& c, const std::vector<Action>& actions);
  bool DigestAccepted(Connection& c, const std::string& body);
  static constexpr uint16_t kPassBattle = 5129;
  static constexpr uint16_t kErrorCode = 1039;
  void Flush(Connection& c);
  void Wake();

  Script script_;
  Options options_;
  std::unique_ptr<FightDigestCheck> digest_;
  // The activity records sent, for the request of every activity.
  std::unique_ptr<ActivityLists> activities_;
  std::vector<DigestVerdict> verdicts_;
  int listen_fd_ = -1;
  int filler_fd_ = -1;
  int wake_fds_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stop_{false};

  mutable std::mutex mutex_;
  mutable std::condition_variable frames_cv_;
  std::vector<ReceivedFrame> frames_;
  // Frames received by id, for the "then" answers (the server thread only).
  std::map<uint16_t, int> seen_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::deque<std::vector<Action>> pushes_;
  int accepted_ = 0;
};

}  // namespace gameserver
