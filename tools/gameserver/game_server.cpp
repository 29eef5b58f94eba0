/*
 * Plays a scripted server on one loopback TCP port. Start binds the port and starts a thread in
 * Run, which polls, accepts, cuts the received bytes into frames, looks up the script's actions
 * for each and queues them as chunks that Flush writes. Callers on other threads change the script
 * or queue pushes under mutex_, and Wake ends the poll early through a pipe. Frames queued through
 * Answer are also noted in activities_ and digest_, which later requests are answered or checked
 * from. Stop has to join the thread before the descriptors it uses are closed.
 */
#include "tools/gameserver/game_server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/module_core.pb.h"
#include "protocol/frames.h"
#include "protocol/message_factory.h"
#include "protocol/message_ids.h"
#include "protocol/wire.h"
#include "tools/gameserver/activity_lists.h"
#include "tools/gameserver/fight_digest.h"
#include "tools/peerkit/peer_program.h"

namespace gameserver {

namespace {

using Clock = std::chrono::steady_clock;

int64_t NowUtcMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string ReplaceNow(std::string text) {
  const std::string key = "{now}";
  for (size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos)) {
    text.replace(pos, key.size(), std::to_string(NowUtcMs()));
  }
  // "{now_s}", "{now_s-N}" and "{now_s+N}": whole seconds, shifted by N;
  // "{day_s}" and its shifts: seconds since local midnight, for times of day.
  const int64_t nowS = NowUtcMs() / 1000;
  // Takes whatever stands between the key and the closing brace as a signed shift: with base 1000,
  // "{now_s-60}" yields "-60" and becomes 940, while "{now_s}" yields an empty shift and becomes
  // 1000.
  const auto shifted = [&text](const std::string& key, int64_t base) {
    for (size_t pos = text.find(key); pos != std::string::npos; pos = text.find(key, pos)) {
      const size_t end = text.find('}', pos);
      if (end == std::string::npos) break;
      const std::string shift = text.substr(pos + key.size(), end - pos - key.size());
      text.replace(pos, end + 1 - pos, std::to_string(shift.empty() ? base : base + std::stoll(shift)));
    }
  };
  shifted("{now_s", nowS);
  const time_t t = static_cast<time_t>(nowS);
  struct tm local {};
  localtime_r(&t, &local);
  shifted("{day_s", local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return text;
}

// Keeps the parser's complaint for the caller instead of printing it.
class TextErrors : public google::protobuf::io::ErrorCollector {
 public:
  void AddError(int line, google::protobuf::io::ColumnNumber column, const std::string& message) override {
    if (!text.empty()) return;
    // A text over several script lines names its own line too.
    if (line > 0) text = "its line " + std::to_string(line + 1) + ", ";
    // The parser counts lines and columns from zero, people from one.
    text += "column " + std::to_string(column + 1) + ": " + message;
  }
  std::string text;
};

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }

}  // namespace

// A message that does not encode still becomes a frame, with an empty body.
Action Reply(uint16_t id, const google::protobuf::Message& message) {
  std::optional<std::string> body = protocol::Encode(message);
  return ReplyBytes(id, body.value_or(std::string()));
}

Action ReplyBytes(uint16_t id, std::string body) {
  Action a;
  a.kind = Action::kFrame;
  a.id = id;
  a.body = std::move(body);
  return a;
}

// The text is turned into bytes when Answer queues it, so its time placeholders take the time of
// each answer and a text that does not parse shows up then, not here.
Action ReplyText(uint16_t id, std::string text) {
  Action a;
  a.kind = Action::kFrame;
  a.id = id;
  a.text = std::move(text);
  a.fromText = true;
  return a;
}

Action Raw(std::string bytes) {
  Action a;
  a.kind = Action::kRaw;
  a.bytes = std::move(bytes);
  return a;
}

Action Close() {
  Action a;
  a.kind = Action::kClose;
  return a;
}

Action Burst(uint16_t id, int size, int count) {
  Action a;
  a.kind = Action::kBurst;
  a.id = id;
  a.size = size;
  a.count = count;
  return a;
}

std::string ServerFrame(uint16_t id, const std::string& body) { return protocol::ServerFrame(id, body); }

// The id alone decides the message type the text is read as. On failure `body` is left as it was
// and `error` says why.
bool EncodeText(uint16_t id, const std::string& text, std::string* body, std::string* error) {
  const protocol::MsgIdInfo* info = protocol::FindMsgId(id);
  if (!info || info->type_name.empty()) {
    *error = "no message type is known for id " + std::to_string(id);
    return false;
  }
  std::unique_ptr<google::protobuf::Message> message = protocol::NewMessage(info->type_name);
  if (!message) {
    *error = "type " + info->type_name + " is not linked";
    return false;
  }
  google::protobuf::TextFormat::Parser parser;
  TextErrors errors;
  parser.RecordErrorsTo(&errors);
  // Placeholders are filled in first, so a column in the complaint counts in the filled text,
  // while the message quotes the text as written.
  if (!parser.ParseFromString(ReplaceNow(text), message.get())) {
    const std::string shown = text.find('\n') == std::string::npos ? text : text.substr(0, text.find('\n')) + " ...";
    *error = "cannot read \"" + shown + "\" as " + info->type_name + " (" + errors.text + ")";
    return false;
  }
  std::optional<std::string> encoded = protocol::Encode(*message);
  if (!encoded) {
    *error = "cannot encode " + info->type_name;
    return false;
  }
  *body = std::move(*encoded);
  return true;
}

Script DefaultScript() {
  Script s;
  s.answers[1025] = {
      ReplyText(1042, "session_id: 9000000001"),
      ReplyText(1032,
                "RoleName: \"Tester\" RoleID: 10001 server_time: {now} ledra_id: 1 user_name: \"tester\" "
                "user_id: 10001 numerical { level: 5 exp: 120 silver: 1000 gold: 50 }"),
  };
  s.answers[1067] = {ReplyText(1068, "server_time: {now}")};
  return s;
}

struct GameServer::Connection {
  struct Chunk {
    std::string bytes;
    // Ends the connection once the chunks queued before it have left.
    bool close = false;
  };
  int fd = -1;
  int id = 0;
  std::string in;
  std::deque<Chunk> out;
  Clock::time_point nextWrite{};
  // Only a mark: Run closes the descriptor and drops the connection at the end of its round.
  bool closed = false;
};

GameServer::GameServer(Script script, Options options)
    : script_(std::move(script)), options_(options), activities_(std::make_unique<ActivityLists>()) {
  if (script_.lifetimeSeconds > 0) options_.lifetimeSeconds = script_.lifetimeSeconds;
  // Without a prefix there is no check, and a pass-battle frame takes its answer from the script
  // like any other.
  if (options_.digestPrefix) digest_ = std::make_unique<FightDigestCheck>(*options_.digestPrefix);
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(std::string* error) {
  auto fail = [&](const std::string& what) {
    // errno is read before close, which may change it.
    if (error) *error = what + ": " + std::strerror(errno);
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
    return false;
  };
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) return fail("socket");
  int one = 1;
  setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(options_.port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from outside
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) return fail("bind");
  socklen_t len = sizeof(addr);
  // With port 0 the system chooses, so the real number is read back.
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (script_.connect != ConnectBehaviour::kRefuse) {
    // Refusing: bound but not listening, so connects get a reset.
    const int backlog = script_.connect == ConnectBehaviour::kNeverComplete ? 0 : 16;
    if (::listen(listen_fd_, backlog) != 0) return fail("listen");
  }
  if (script_.connect == ConnectBehaviour::kNeverComplete) {
    // Fill the accept queue and never accept: later connects are left unanswered.
    filler_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::connect(filler_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  }
  // Accept loops until nothing is waiting; on a blocking socket its last call would hang the
  // thread.
  SetNonBlocking(listen_fd_);
  if (::pipe2(wake_fds_, O_CLOEXEC | O_NONBLOCK) != 0) return fail("pipe");
  // Set before the thread starts, since Run tests stop_ first and clears running_ at its end.
  stop_ = false;
  running_ = true;
  thread_ = std::thread(&GameServer::Run, this);
  return true;
}

// The byte makes the pipe readable and so ends the poll. A write that fails because the pipe is
// full loses nothing, as the pipe is readable already.
void GameServer::Wake() {
  if (wake_fds_[1] >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_fds_[1], &b, 1);
  }
}

// The join comes before the closes because Run polls and reads these descriptors until it returns.
// They are set to -1, so a second call, such as the destructor's, closes nothing twice.
void GameServer::Stop() {
  stop_ = true;
  Wake();
  Join();
  for (int* fd : {&listen_fd_, &filler_fd_, &wake_fds_[0], &wake_fds_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void GameServer::Join() {
  if (thread_.joinable()) thread_.join();
}

// Dropping the later answers makes the new actions hold for each further frame of this id, however
// many came before.
void GameServer::On(uint16_t requestId, std::vector<Action> actions) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.answers[requestId] = std::move(actions);
  script_.later.erase(requestId);
}

// While silent, frames are still read and recorded in frames_, but greetings, script answers,
// digest checks and Paid do nothing; actions given to Push still go out.
void GameServer::SetSilent(bool silent) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.silent = silent;
}

void GameServer::SetChunk(size_t chunk) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.chunk = chunk;
}

void GameServer::SetMerge(bool merge) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.merge = merge;
}

void GameServer::Push(std::vector<Action> actions) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pushes_.push_back(std::move(actions));
  }
  Wake();
}

void GameServer::Paid() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = script_.answers.find(Script::kOnPaid);
    if (it == script_.answers.end() || script_.silent) return;
    pushes_.push_back(it->second);
  }
  Wake();
}

std::vector<ReceivedFrame> GameServer::frames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

bool GameServer::WaitForFrames(size_t n, int timeoutMs) const {
  // ReadFrom signals after each recorded frame; the count is tested under the lock, so frames that
  // came before the call count too.
  std::unique_lock<std::mutex> lock(mutex_);
  return frames_cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return frames_.size() >= n; });
}

int GameServer::connections() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return accepted_;
}

void GameServer::Run() {
  const Clock::time_point end =
      Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(peerkit::BoundedLifetime(options_.lifetimeSeconds) * 1000));
  while (!stop_ && Clock::now() < end) {
    std::vector<pollfd> fds;
    fds.push_back({wake_fds_[0], POLLIN, 0});
    const bool accepting = script_.connect == ConnectBehaviour::kAccept;
    if (accepting) fds.push_back({listen_fd_, POLLIN, 0});
    // Index of the first connection in fds: 2 when the listening socket is polled, 1 otherwise.
    const size_t first = fds.size();
    bool pacing = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto& c : connections_) {
        short events = POLLIN;
        if (!c->out.empty()) {
          if (Clock::now() >= c->nextWrite) {
            events |= POLLOUT;
          } else {
            // A chunk is waiting for its time, not for the socket, so the poll below waits 1 ms
            // instead of 20.
            pacing = true;
          }
        }
        fds.push_back({c->fd, events, 0});
      }
    }
    ::poll(fds.data(), fds.size(), pacing ? 1 : 20);
    if (fds[0].revents & POLLIN) {
      char drain[64];
      // Left unread, the bytes would make each later poll return at once.
      while (::read(wake_fds_[0], drain, sizeof(drain)) > 0) {
      }
    }
    if (accepting && (fds[1].revents & POLLIN)) Accept();

    // Taken only after Accept, which locks the same non-recursive mutex itself.
    std::lock_guard<std::mutex> lock(mutex_);
    // Pushes wait here until a client is connected, then go to the one accepted last.
    while (!pushes_.empty() && !connections_.empty()) {
      Answer(*connections_.back(), pushes_.front());
      pushes_.pop_front();
    }
    // Connections accepted in this round have no entry in fds yet: with first = 2, one old and one
    // new connection, fds holds 3 entries and i = 1 is left for the next round.
    for (size_t i = 0; i < connections_.size() && first + i < fds.size(); ++i) {
      Connection& c = *connections_[i];
      if (fds[first + i].revents & (POLLIN | POLLHUP | POLLERR)) ReadFrom(c);
      if (!c.closed) Flush(c);
    }
    for (auto it = connections_.begin(); it != connections_.end();) {
      if ((*it)->closed) {
        ::close((*it)->fd);
        it = connections_.erase(it);
      } else {
        ++it;
      }
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& c : connections_) ::close(c->fd);
  connections_.clear();
  running_ = false;
}

void GameServer::Accept() {
  for (;;) {
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->id = ++accepted_;
    if (options_.logFrames) std::printf("connection %d accepted\n", c->id);
    auto greet = script_.answers.find(Script::kOnConnect);
    if (greet != script_.answers.end() && !script_.silent) Answer(*c, greet->second);
    connections_.push_back(std::move(c));
  }
}

// Called with the mutex held.
void GameServer::ReadFrom(Connection& c) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::recv(c.fd, buf, sizeof(buf), 0);
    if (n > 0) {
      c.in.append(buf, static_cast<size_t>(n));
      continue;
    }
    // Either way the peer is done, but whole frames already received are still handled below.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) c.closed = true;
    break;
  }
  size_t pos = 0;
  protocol::ClientHeader header;
  while (protocol::ReadClientHeader(c.in, pos, &header)) {
    ReceivedFrame f;
    f.connection = c.id;
    f.length = header.length;
    f.id = header.id;
    f.session = header.session;
    // The length covers the header too; a smaller one would make the body size below wrap around.
    if (f.length < protocol::kClientHeaderSize) {
      if (options_.logFrames) std::printf("connection %d: malformed frame (length %u), closed\n", c.id, f.length);
      c.closed = true;
      break;
    }
    if (c.in.size() - pos < f.length) break;
    f.body = c.in.substr(pos + protocol::kClientHeaderSize, f.length - protocol::kClientHeaderSize);
    pos += f.length;
    if (options_.logFrames) {
      std::printf("connection %d: frame id=%u length=%u session=%llu body=%zu bytes\n", c.id, f.id, f.length,
                  static_cast<unsigned long long>(f.session), f.body.size());
      std::fflush(stdout);
    }
    const uint16_t id = f.id;
    // f is moved away here, so the code below uses the copied id and the body in frames_.
    frames_.push_back(std::move(f));
    frames_cv_.notify_all();
    if (!script_.silent) {
      // A refused result has had its error queued, so it neither takes a script answer nor counts
      // as a turn.
      if (digest_ && id == kPassBattle && !DigestAccepted(c, frames_.back().body)) continue;
      // The request for every activity is answered from the lists sent, and takes no turn of the script.
      if (std::optional<std::string> all = activities_->AnswerForAll(id, frames_.back().body)) {
        Answer(c, {ReplyBytes(ActivityLists::kList, std::move(*all))});
        continue;
      }
      // The first frame of an id takes its answer, later ones the later answers in turn.
      const int turn = seen_[id]++;
      auto later = script_.later.find(id);
      auto it = script_.answers.find(id);
      // With two later answers, turn 0 takes the main answer, turn 1 later[0], turn 2 later[1],
      // and turn 3 min(2, 1) = 1 again: the last one repeats. The turns count over all connections
      // of this server.
      if (turn > 0 && later != script_.later.end() && !later->second.empty()) {
        Answer(c, later->second[std::min<size_t>(static_cast<size_t>(turn - 1), later->second.size() - 1)]);
      } else if (it != script_.answers.end()) {
        Answer(c, it->second);
      }
    }
  }
  c.in.erase(0, pos);
}

// Called with the mutex held. A refused result is answered with an error instead.
bool GameServer::DigestAccepted(Connection& c, const std::string& body) {
  DigestVerdict verdict;
  verdict.accepted = digest_->Check(body, &verdict.why);
  if (verdict.accepted) {
    if (options_.logFrames) std::printf("connection %d: fight result accepted, its digest checks\n", c.id);
  } else {
    std::fprintf(stderr, "gameserver: connection %d: fight result refused: %s\n", c.id, verdict.why.c_str());
    module_core::PBMsgCommonErrorCode error;
    error.set_err_code(kDigestRefusedCode);
    Answer(c, {Reply(kErrorCode, error)});
  }
  verdicts_.push_back(verdict);
  return verdict.accepted;
}

std::vector<GameServer::DigestVerdict> GameServer::digestVerdicts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return verdicts_;
}

// Called with the mutex held.
void GameServer::Answer(Connection& c, const std::vector<Action>& actions) {
  std::string merged;
  auto put = [&](std::string bytes) {
    if (script_.merge) {
      merged += bytes;
    } else {
      c.out.push_back({std::move(bytes), false});
    }
  };
  for (const Action& a : actions) {
    switch (a.kind) {
      case Action::kFrame: {
        std::string body = a.body;
        if (a.fromText) {
          std::string error;
          if (!EncodeText(a.id, a.text, &body, &error)) {
            std::fprintf(stderr, "gameserver: %s\n", error.c_str());
            // Leaves out just this action; the rest of the answer still goes out.
            continue;
          }
        }
        // Noted in the order queued, from the same bytes the client gets; raw and burst actions
        // are not noted.
        if (digest_) digest_->NoteSent(a.id, body);
        activities_->NoteSent(a.id, body);
        put(ServerFrame(a.id, body));
        break;
      }
      case Action::kRaw:
        put(a.bytes);
        break;
      case Action::kBurst: {
        std::string burst;
        const std::string frame = ServerFrame(a.id, std::string(static_cast<size_t>(a.size), 'b'));
        burst.reserve(frame.size() * static_cast<size_t>(a.count));
        for (int i = 0; i < a.count; ++i) burst += frame;
        put(std::move(burst));
        break;
      }
      case Action::kClose:
        // Gathered bytes have to be queued ahead of the close, or it would cut them off.
        if (!merged.empty()) c.out.push_back({std::move(merged), false});
        merged.clear();
        c.out.push_back({std::string(), true});
        break;
    }
  }
  if (!merged.empty()) c.out.push_back({std::move(merged), false});
  if (script_.chunk > 0) {
    // Every write is cut into chunks that leave one at a time.
    std::deque<Connection::Chunk> cut;
    // The whole queue is cut, earlier answers included; with chunk 4, ten bytes become 4, 4 and 2.
    // A close stays a chunk of its own.
    for (auto& p : c.out) {
      if (p.close || p.bytes.size() <= script_.chunk) {
        cut.push_back(std::move(p));
        continue;
      }
      for (size_t i = 0; i < p.bytes.size(); i += script_.chunk) cut.push_back({p.bytes.substr(i, script_.chunk), false});
    }
    c.out = std::move(cut);
  }
}

// Called with the mutex held.
void GameServer::Flush(Connection& c) {
  // nextWrite moves only while chunks are cut; otherwise the loop runs until the queue is empty or
  // the socket is full.
  while (!c.out.empty() && Clock::now() >= c.nextWrite) {
    Connection::Chunk& p = c.out.front();
    if (p.close) {
      ::shutdown(c.fd, SHUT_RDWR);
      c.closed = true;
      c.out.clear();
      return;
    }
    ssize_t n = ::send(c.fd, p.bytes.data(), p.bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      // These three mean try later: the chunk stays first in the queue.
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.closed = true;
      return;
    }
    if (static_cast<size_t>(n) < p.bytes.size()) {
      // The unsent rest keeps its place, and Run polls for POLLOUT as long as the queue is not
      // empty.
      p.bytes.erase(0, static_cast<size_t>(n));
      return;
    }
    c.out.pop_front();
    // Chunks of a cut write leave a millisecond apart so that they arrive apart.
    if (script_.chunk > 0) c.nextWrite = Clock::now() + std::chrono::milliseconds(1);
  }
}

}  // namespace gameserver
