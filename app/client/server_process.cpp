#include "server_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "main_job.h"
#include "tools/gameserver/game_server.h"

namespace client {
namespace {

// The two ends speak in lines: "start LIFETIME PREFIX ZONE" (the digest prefix and the
// client's TZ in hex, "-" for none), "paid" and "stop" one way; "port N", "error WHY" and
// "stopped" the other.

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const std::string pair = hex.substr(i, 2);
    char* end = nullptr;
    const long v = std::strtol(pair.c_str(), &end, 16);
    if (end != pair.c_str() + 2) return std::nullopt;
    out += static_cast<char>(v);
  }
  return out;
}

bool SendLine(int socket, const std::string& line) {
  const std::string bytes = line + "\n";
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> ReceiveLine(int socket, std::string& pending) {
  for (;;) {
    if (const size_t end = pending.find('\n'); end != std::string::npos) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      return line;
    }
    char buffer[512];
    const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    pending.append(buffer, static_cast<size_t>(n));
  }
}

// The child: the script read, then the server run as the client asks.
[[noreturn]] void Serve(const std::filesystem::path& script, int socket, pid_t client) {
  // The client's stop (its own signals handled, a quit) reaches the server through the socket;
  // a client that dies takes the server with it.
  ::signal(SIGINT, SIG_IGN);
  ::signal(SIGUSR1, SIG_IGN);
  ::signal(SIGUSR2, SIG_IGN);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != client) ::_exit(0);  // it died before the line above
  ServerScriptRead read;
  if (script.empty()) {
    read.script = gameserver::DefaultScript();
  } else {
    read = ReadServerScript(script);
  }
  std::string pending;
  std::unique_ptr<gameserver::GameServer> server;
  while (const std::optional<std::string> line = ReceiveLine(socket, pending)) {
    std::istringstream words(*line);
    std::string verb;
    words >> verb;
    if (verb == "start" && !server) {
      double lifetime = 0;
      std::string prefix, zone;
      words >> lifetime >> prefix >> zone;
      // The script's times of day are the phone's: the zone the client set for its run.
      if (const std::optional<std::string> tz = zone == "-" ? std::nullopt : FromHex(zone)) {
        ::setenv("TZ", tz->c_str(), 1);
      } else {
        ::unsetenv("TZ");
      }
      ::tzset();
      if (!read.script) {
        SendLine(socket, "error the game server's script " + script.string() + " does not read" +
                             (read.error.empty() ? std::string() : ": " + read.error));
        continue;
      }
      gameserver::GameServer::Options options;
      options.port = 0;
      options.lifetimeSeconds = lifetime;
      if (prefix != "-") options.digestPrefix = FromHex(prefix);
      server = std::make_unique<gameserver::GameServer>(std::move(*read.script), options);
      read.script.reset();
      std::string error;
      if (!server->Start(&error)) {
        server.reset();
        SendLine(socket, "error " + error);
        continue;
      }
      SendLine(socket, "port " + std::to_string(server->port()));
    } else if (verb == "paid" && server) {
      server->Paid();
    } else if (verb == "stop") {
      break;
    }
  }
  if (server) server->Stop();
  SendLine(socket, "stopped");
  // What the client's copy holds is the client's: no exit handlers, no destructors of its state.
  std::fflush(nullptr);
  ::_exit(0);
}

}  // namespace

std::unique_ptr<ServerProcess> ServerProcess::Fork(const std::filesystem::path& script, std::string* error) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    *error = std::string("no socket pair for the game server's process: ") + std::strerror(errno);
    return nullptr;
  }
  // What is buffered now would be written by both processes.
  std::fflush(nullptr);
  const pid_t client = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    *error = std::string("the game server's process was not made: ") + std::strerror(errno);
    ::close(ends[0]);
    ::close(ends[1]);
    return nullptr;
  }
  if (pid == 0) {
    ::close(ends[0]);
    Serve(script, ends[1], client);
  }
  ::close(ends[1]);
  return std::unique_ptr<ServerProcess>(new ServerProcess(pid, ends[0]));
}

ServerProcess::~ServerProcess() {
  Stop();
}

bool ServerProcess::Send(const std::string& line) { return !stopped_ && SendLine(socket_, line); }

std::optional<std::string> ServerProcess::Receive() { return ReceiveLine(socket_, pending_); }

int ServerProcess::Start(double lifetimeSeconds, const std::optional<std::string>& digestPrefix, std::string* error) {
  std::ostringstream line;
  const char* zone = std::getenv("TZ");
  line << "start " << lifetimeSeconds << " " << (digestPrefix ? Hex(*digestPrefix) : std::string("-")) << " "
       << (zone ? Hex(zone) : std::string("-"));
  if (!Send(line.str())) {
    *error = "the game server's process is gone";
    return 0;
  }
  const std::optional<std::string> answer = Receive();
  if (!answer) {
    *error = "the game server's process ended before it listened";
    return 0;
  }
  if (answer->rfind("port ", 0) == 0) {
    const int port = std::atoi(answer->c_str() + 5);
    if (port > 0 && port < 65536) return port;
  }
  *error = answer->rfind("error ", 0) == 0 ? answer->substr(6) : "the game server's process said " + *answer;
  return 0;
}

void ServerProcess::Paid() { Send("paid"); }

double ServerProcess::Stop() {
  if (stopped_) return 0;
  Send("stop");
  // Its last word, or its end: either way it is done serving.
  while (const std::optional<std::string> line = Receive())
    if (*line == "stopped") break;
  stopped_ = true;
  ::close(socket_);
  int status = 0;
  rusage usage{};
  pid_t waited;
  do {
    waited = ::wait4(pid_, &status, 0, &usage);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid_) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace client
