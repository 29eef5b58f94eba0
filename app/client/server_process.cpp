/*
 * Runs the server's program as a child process and speaks with it in text lines over a socket
 * pair. Spawn gives one end to the new program and keeps the other; Start then sends the settings
 * and waits for a port or an error, and Paid sends a word with no answer awaited. Stop asks the
 * process to end and reaps it, while End kills one that was late to answer. Both set stopped_,
 * after which neither the socket nor the pid is used again.
 */
#include "server_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/child_process.h"
#include "engine/debug.h"
#include "tools/gameserver/control.h"

extern char** environ;

namespace client {

std::filesystem::path ServerProcess::DefaultProgram() { return GAME_SERVER_PROGRAM; }

std::unique_ptr<ServerProcess> ServerProcess::Spawn(const std::filesystem::path& script, std::string* error) {
  return Spawn(script, error, Setup());
}

std::unique_ptr<ServerProcess> ServerProcess::Spawn(const std::filesystem::path& script, std::string* error,
                                                    Setup setup) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    *error = std::string("no socket pair for the game server's process: ") + std::strerror(errno);
    return nullptr;
  }
  // The server's end under a number of its own in the new program, without the close-on-exec mark.
  const int theirs = ends[1] == 3 ? 4 : 3;
  // Named strings, since argv holds pointers into them until the spawn has returned.
  const std::string program = setup.program.string(), fd = std::to_string(theirs), file = script.string();
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--control"),
                          const_cast<char*>(fd.c_str())};
  if (!file.empty()) {
    argv.push_back(const_cast<char*>("--script"));
    argv.push_back(const_cast<char*>(file.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A copy under another number loses the close-on-exec mark, which is why 4 is taken when the end
  // is already 3. With ends 5 and 6, the child gets 6 as 3, and both originals close at its exec.
  posix_spawn_file_actions_adddup2(&actions, ends[1], theirs);
  // The new program starts with no signal blocked and every signal at its default, whatever
  // the calling thread had.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  // Without these flags the two signal sets above would be ignored.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // What is buffered now would be written twice were the spawn to fall back on a fork.
  std::fflush(nullptr);
  pid_t pid = 0;
  const int failed = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[1]);
  // posix_spawn returns its error rather than setting errno. The caller's copy of the server's end
  // is closed by now, so the child's exit shows as the end of the stream in Receive.
  if (failed != 0) {
    *error = "the game server's process " + program + " was not started: " + std::strerror(failed);
    ::close(ends[0]);
    return nullptr;
  }
  return std::unique_ptr<ServerProcess>(new ServerProcess(pid, ends[0], std::move(setup)));
}

ServerProcess::~ServerProcess() {
  Stop();
}

// Checked first because a closed socket's number may by then belong to another file.
bool ServerProcess::Send(const std::string& line) { return !stopped_ && gameserver::SendControlLine(socket_, line); }

std::optional<std::string> ServerProcess::Receive(std::chrono::steady_clock::time_point deadline, bool* late) {
  *late = false;
  return gameserver::NextLine(pending_, [&](char* buffer, size_t size) {
    const long n = engine::ReadBefore(socket_, buffer, size, deadline);
    *late = n < 0 && errno == ETIMEDOUT;
    // An end closed by the process leaves `late` false, which is how callers tell it from a
    // deadline passed.
    return n;
  });
}

void ServerProcess::End() {
  if (stopped_) return;
  stopped_ = true;
  ::close(socket_);
  ::kill(pid_, SIGKILL);
  engine::WaitForChild(pid_, setup_.stopLimit, "the game server's process");
}

int ServerProcess::Start(double lifetimeSeconds, const std::optional<std::string>& digestPrefix, std::string* error) {
  std::ostringstream line;
  const char* zone = std::getenv("TZ");
  // Hex keeps a space or a line's end in the prefix or the zone from splitting the line.
  line << "start " << lifetimeSeconds << " " << gameserver::ControlHex(digestPrefix) << " "
       << gameserver::ControlHex(zone ? std::optional<std::string>(zone) : std::nullopt);
  if (!Send(line.str())) {
    *error = "the game server's process is gone";
    return 0;
  }
  bool late = false;
  const std::optional<std::string> answer = Receive(std::chrono::steady_clock::now() + setup_.startLimit, &late);
  if (!answer) {
    // Only a late process is killed here; one that closed its end is left for Stop to reap.
    if (late) {
      *error = "the game server's process did not listen within " + std::to_string(setup_.startLimit.count()) +
               " ms: killed";
      engine::Debug::LogError(*error);
      End();
    } else {
      *error = "the game server's process ended before it listened";
    }
    return 0;
  }
  // "port 8080" gives 8080; "port 0" or "port 70000" falls through to the error below.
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
  // Its last word, or its end: either way it is done serving. One that says neither in time is killed.
  const auto deadline = std::chrono::steady_clock::now() + setup_.stopLimit;
  bool late = false;
  double peakMb = 0;
  // Other lines are skipped under the one deadline. "stopped 20480" gives 20 MB; an end closed
  // without that word leaves the peak 0.
  while (const std::optional<std::string> line = Receive(deadline, &late)) {
    if (line->rfind("stopped", 0) == 0) {
      peakMb = static_cast<double>(std::atol(line->c_str() + 7)) / 1024.0;
      break;
    }
  }
  if (late) {
    engine::Debug::LogError("the game server's process did not stop within " +
                            std::to_string(setup_.stopLimit.count()) + " ms: killed");
    End();
    return 0;
  }
  stopped_ = true;
  ::close(socket_);
  // This wait gets stopLimit anew, on top of the time spent reading.
  const std::optional<int> status = engine::WaitForChild(pid_, setup_.stopLimit, "the game server's process");
  return status ? peakMb : 0;
}

}  // namespace client
