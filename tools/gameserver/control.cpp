/*
 * Drives one GameServer from text lines on a socket. ServeControlled loads the script, then loops
 * over lines: ReceiveLine hands recv to NextLine, which splits the stream at newlines and keeps
 * the rest in `pending`, and the first word picks the step. Optional values travel as single words
 * through ControlHex and FromControlHex. At "start" the time zone is set first, then the script is
 * moved into the server; "paid" has an effect only while a server is held.
 */
#include "tools/gameserver/control.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "codec/hex.h"
#include "tools/gameserver/game_server.h"

namespace gameserver {
namespace {

std::optional<std::string> ReceiveLine(int socket, std::string& pending) {
  return NextLine(pending, [socket](char* buffer, size_t size) -> long {
    for (;;) {
      // A signal that interrupts the wait is no end of the stream, and NextLine would take the -1
      // for one.
      const ssize_t n = ::recv(socket, buffer, size, 0);
      if (n >= 0 || errno != EINTR) return n;
    }
  });
}

// The script, or none with why it does not read.
std::optional<Script> ReadScript(const std::filesystem::path& file, std::string* error) {
  Script script = DefaultScript();
  if (file.empty()) return script;
  std::ifstream in(file, std::ios::binary);
  // No text goes into `error` here, so the reply names the file without a reason.
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  if (!ParseScript(text.str(), &script, error)) return std::nullopt;
  return script;
}

// This program's own peak resident memory, 0 when unknown. Not the resource use the parent
// reads at the wait: that counts the pages of the process this one was started from as well.
long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The label is six characters, so the number is read from offset 6; strtol skips the blanks
  // before it and stops at the unit.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

}  // namespace

std::optional<std::string> NextLine(std::string& pending, const std::function<long(char* buffer, size_t size)>& read) {
  for (;;) {
    // One read can bring several lines: from "paid\nstop\n" the first call returns "paid" and
    // leaves "stop\n", which the next call returns without reading.
    if (const size_t end = pending.find('\n'); end != std::string::npos) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      return line;
    }
    char buffer[512];
    const long n = read(buffer, sizeof buffer);
    // A last line without its newline is not returned; its bytes stay in `pending`.
    if (n <= 0) return std::nullopt;
    pending.append(buffer, static_cast<size_t>(n));
  }
}

std::string ControlHex(const std::optional<std::string>& bytes) {
  // A mark in front, so that an empty value is a word as well.
  return bytes ? "=" + codec::ToHex(*bytes, codec::HexCase::Lower) : std::string("-");
}

std::optional<std::string> FromControlHex(const std::string& text) {
  if (text.empty() || text[0] != '=') return std::nullopt;
  const std::optional<std::vector<uint8_t>> bytes = codec::FromHex(std::string_view(text).substr(1));
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool SendControlLine(int socket, const std::string& line) {
  const std::string bytes = line + "\n";
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would end the process.
    const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

int ServeControlled(int socket, const std::filesystem::path& scriptFile) {
  std::string readError;
  std::optional<Script> script = ReadScript(scriptFile, &readError);
  std::string pending;
  std::unique_ptr<GameServer> server;
  while (const std::optional<std::string> line = ReceiveLine(socket, pending)) {
    std::istringstream words(*line);
    std::string verb;
    words >> verb;
    if (verb == "start" && !server) {
      double lifetime = 0;
      std::string prefix, zone;
      words >> lifetime >> prefix >> zone;
      // The script's times of day are the phone's: the zone the client set for its run.
      if (const std::optional<std::string> tz = FromControlHex(zone)) {
        ::setenv("TZ", tz->c_str(), 1);
      } else {
        ::unsetenv("TZ");
      }
      ::tzset();
      if (!script) {
        SendControlLine(socket, "error the game server's script " + scriptFile.string() + " does not read" +
                                    (readError.empty() ? std::string() : ": " + readError));
        continue;
      }
      GameServer::Options options;
      // Port 0 lets the system pick a free port; the number it picked goes back in the "port"
      // line.
      options.port = 0;
      options.lifetimeSeconds = lifetime;
      options.digestPrefix = FromControlHex(prefix);
      server = std::make_unique<GameServer>(std::move(*script), options);
      script.reset();
      std::string error;
      if (!server->Start(&error)) {
        server.reset();
        SendControlLine(socket, "error " + error);
        continue;
      }
      SendControlLine(socket, "port " + std::to_string(server->port()));
    } else if (verb == "paid" && server) {
      server->Paid();
    } else if (verb == "stop") {
      break;
    }
  }
  if (server) server->Stop();
  SendControlLine(socket, "stopped " + std::to_string(PeakResidentKilobytes()));
  return 0;
}

}  // namespace gameserver
