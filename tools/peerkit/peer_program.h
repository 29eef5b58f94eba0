#pragma once
// What the peers' programs share: reading their numeric options and their
// script file, and serving until the lifetime is over.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace peerkit {

// A whole number from `min` to `max` (neither below 0), written in decimal digits and
// nothing else; false for anything else ("+7", "-0", "2abc", "0x10", "").
inline bool ParseWhole(const std::string& text, long min, long max, long* value) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  *value = v;
  return true;
}

// A port number from 0 to 65535; false for anything else.
inline bool ParsePort(const std::string& text, int* port) {
  long v = 0;
  if (!ParseWhole(text, 0, 65535, &v)) return false;
  *port = static_cast<int>(v);
  return true;
}

// A number of seconds above 0 in decimal digits, a fraction after a point at most ("5", "0.5");
// false for anything else ("0x10", "1e3", "inf", "+5", ".5").
inline bool ParseSeconds(const std::string& text, double* seconds) {
  const size_t point = text.find('.');
  const std::string whole = text.substr(0, point), fraction = point == std::string::npos ? "" : text.substr(point + 1);
  auto digits = [](const std::string& t) {
    for (char c : t)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
  };
  if (whole.empty() || !digits(whole) || !digits(fraction) || (point != std::string::npos && fraction.empty()))
    return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !(v > 0)) return false;
  *seconds = v;
  return true;
}

// The longest a peer waits before it stops by itself, some thirty years: a
// longer lifetime (infinity too) is this one, as a clock's duration cannot
// hold much more.
constexpr double kLongestLifetimeSeconds = 1e9;
inline double BoundedLifetime(double seconds) {
  return seconds < kLongestLifetimeSeconds ? seconds : kLongestLifetimeSeconds;
}

// Reads the script file at `path` into `script` with
// `parse(text, script, &error)`; when it cannot, says why on standard error
// after the program's name and returns false.
template <class Script, class Parse>
bool ReadScript(const char* program, const std::string& path, Script* script, Parse parse) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", program, path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!parse(text.str(), script, &error)) {
    std::fprintf(stderr, "%s: %s: %s\n", program, path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Starts `server`, says where it listens and waits until it has stopped:
// the program's exit status (1 when it cannot start).
template <class Server>
int Serve(const char* program, Server& server) {
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 1;
  }
  std::printf("%s listening on 127.0.0.1:%d\n", program, server.port());
  std::fflush(stdout);
  server.Join();
  return 0;
}

}  // namespace peerkit
