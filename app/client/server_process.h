#pragma once
// The scripted game server in a process of its own. A player's client holds no game
// server, so the client's memory and frames should not either: the process is forked
// at the very start, before the client starts any thread, reads the road's script
// while the client starts, and serves once told to. It goes when told to stop, when
// the client closes its end, or when the client dies.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace client {

class ServerProcess {
 public:
  // Forks the server's process; it reads `script` (empty: the built-in one) at once.
  // Null, with `error`, when no process could be made.
  static std::unique_ptr<ServerProcess> Fork(const std::filesystem::path& script, std::string* error);
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  // Stops the process if still running and waits for it.
  ~ServerProcess();

  // Starts the server on an ephemeral port of 127.0.0.1, reading times of day in the
  // client's time zone as it is now (its TZ), and waits for it to listen:
  // its port, or 0 with `error` (a script that does not read, a server that cannot listen).
  int Start(double lifetimeSeconds, const std::optional<std::string>& digestPrefix, std::string* error);
  // An order was paid on the payment service's own page: the server pushes it to the game.
  void Paid();
  // Stops the server, waits for its process and returns that process's peak resident
  // memory in MB (0 when unknown or already stopped).
  double Stop();

  pid_t pid() const { return pid_; }

 private:
  ServerProcess(pid_t pid, int socket) : pid_(pid), socket_(socket) {}
  bool Send(const std::string& line);
  // The next line from the process, without its end; none when it closed its end.
  std::optional<std::string> Receive();

  pid_t pid_;
  int socket_;
  std::string pending_;  // bytes received past the last line
  bool stopped_ = false;
};

}  // namespace client
