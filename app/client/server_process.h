#pragma once
// The scripted game server in a process of its own. A player's client holds no game
// server, so the client's memory and frames should not either: the `gameserver` program
// is started at the very start, reads the road's script while the client starts, and
// serves once told to. It is a program of its own, not a copy of the client's process, so
// whatever threads the caller runs (a test program's, left by earlier tests) cannot hold
// it up. It goes when told to stop, when the client closes its end, or when the client
// dies; one that does not answer within its limit is killed.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace client {

class ServerProcess {
 public:
  struct Setup {
    // The server's program, given "--control FD --script FILE".
    std::filesystem::path program = DefaultProgram();
    // How long the start's answer (the script read, the port listened on) may take, and the
    // stop's (the server stopped and its process ended): a server that is late is killed.
    std::chrono::milliseconds startLimit{60000};
    std::chrono::milliseconds stopLimit{20000};
  };
  // The build's own `gameserver` program.
  static std::filesystem::path DefaultProgram();

  // Starts the server's process; it reads `script` (empty: the built-in one) at once.
  // Null, with `error`, when no process could be made.
  static std::unique_ptr<ServerProcess> Spawn(const std::filesystem::path& script, std::string* error);
  static std::unique_ptr<ServerProcess> Spawn(const std::filesystem::path& script, std::string* error, Setup setup);
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  // Stops the process if still running and waits for it.
  ~ServerProcess();

  // Starts the server on an ephemeral port of 127.0.0.1, reading times of day in the
  // client's time zone as it is now (its TZ), and waits for it to listen:
  // its port, or 0 with `error` (a script that does not read, a server that cannot listen,
  // a process that did not answer in time and was killed).
  int Start(double lifetimeSeconds, const std::optional<std::string>& digestPrefix, std::string* error);
  // An order was paid on the payment service's own page: the server pushes it to the game.
  void Paid();
  // Stops the server, waits for its process and returns that process's peak resident
  // memory in MB (0 when unknown or already stopped).
  double Stop();

  pid_t pid() const { return pid_; }

 private:
  ServerProcess(pid_t pid, int socket, Setup setup) : pid_(pid), socket_(socket), setup_(std::move(setup)) {}
  bool Send(const std::string& line);
  // The next line from the process, without its end; none when it closed its end or said
  // nothing more by the deadline (`late` then).
  std::optional<std::string> Receive(std::chrono::steady_clock::time_point deadline, bool* late);
  // Kills the process, reaps it and closes its end: it serves no more.
  void End();

  pid_t pid_;
  int socket_;
  Setup setup_;
  std::string pending_;  // bytes received past the last line
  bool stopped_ = false;
};

}  // namespace client
