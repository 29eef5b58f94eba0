/*
 * Turns the command line into Options, or into one error text that says which option was wrong.
 * ParseOptions starts from the given defaults, walks the arguments once and hands values to small
 * parsers for numbers, addresses, URLs and road names. After the walk it checks what depends on
 * several options together. The parsers touch no files and open no connections: they judge the
 * text alone, so a well-formed address may still lead nowhere.
 */
#include "options.h"

#include <cctype>
#include <charconv>
#include <initializer_list>
#include <cmath>
#include <string_view>
#include <system_error>

namespace client {
namespace {

constexpr const char* kFolderName = "palace-client";
// The highest rate accepted, itself included; the error text for --fps prints it too.
constexpr int kMaxFps = 1000;

// from_chars stops at the first character that does not fit, so the whole text counts as a number
// only when it stopped at the end: "1.5" stops at the point and is refused. Empty text, a leading
// space or '+', and a value too large for int fail as well. A minus sign is accepted, so callers
// check the range. out may have been written even when this returns false: "20000x" leaves 20000
// in it.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// As ParseInt, but from_chars also reads "inf" and "nan" as numbers, which isfinite turns away. An
// exponent is fine: "1e3" gives 1000.
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

}  // namespace

bool ParseServerAddress(const std::string& text, ServerAddress& out) {
  // Split at the last colon, so a bare IPv6 host keeps its own: "::1:7000" gives host "::1" and
  // port 7000. A colon at position 0 would leave no host.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int port = 0;
  if (!ParseInt(text.substr(colon + 1), port) || port < 1 || port > 65535) return false;
  // Written only once both halves are good, so a refused text leaves out as it was.
  out.host = text.substr(0, colon);
  out.port = port;
  return true;
}

namespace {

// "SCHEME://HOST[:PORT][/PATH]" for one of the schemes, without trailing '/'s;
// false when it is not that, or holds a query, a fragment, user data or
// characters to escape.
bool ParseBase(const std::string& text, std::initializer_list<std::string_view> schemes, std::string& base) {
  for (std::string_view scheme : schemes) {
    if (text.compare(0, scheme.size(), scheme) != 0) continue;
    std::string rest = text.substr(scheme.size());
    // The address goes into the game configuration and into requests as it stands: plain characters only.
    for (char c : rest) {
      const auto u = static_cast<unsigned char>(c);
      // The two comparisons refuse control characters, the space, DEL and every byte outside
      // ASCII; the listed characters would begin a query, a fragment or user data, or need
      // escaping.
      if (u <= ' ' || u >= 0x7f || c == '?' || c == '#' || c == '@' || c == '\\' || c == '"') return false;
    }
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    const std::string authority = rest.substr(0, rest.find('/'));
    if (authority.empty()) return false;
    // A port after the host (after the brackets of an IPv6 host).
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // In "[::1]" the last colon comes before the bracket and belongs to the host; in "[::1]:9000"
    // it comes after and starts a port. Without brackets the last colon is taken as the port's.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
      int port = 0;
      if (colon == 0 || !ParseInt(authority.substr(colon + 1), port) || port < 1 || port > 65535) return false;
    }
    base = std::string(scheme) + rest;
    return true;
  }
  return false;
}

}  // namespace

bool ParseWebPeer(const std::string& text, std::string& base) { return ParseBase(text, {"http://"}, base); }

// ParseBase has removed all trailing slashes by the time one is added, so ".../api" and ".../api/"
// both end in a single '/'. On failure base is left untouched.
bool ParseServiceBase(const std::string& text, std::string& base) {
  if (!ParseBase(text, {"http://", "https://"}, base)) return false;
  // The SDK puts each request's path after the base.
  base += '/';
  return true;
}

std::filesystem::path DefaultDocumentsFolder(const char* xdg_state_home, const char* home) {
  // A relative XDG_STATE_HOME is not valid and is ignored, as the XDG rules say.
  if (xdg_state_home && xdg_state_home[0] == '/') return std::filesystem::path(xdg_state_home) / kFolderName;
  // An empty HOME counts as unset. The empty path that then results makes ParseOptions report an
  // error, unless --documents or --help is given.
  if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "state" / kFolderName;
  return {};
}

bool IsRoadName(const std::string& name) {
  // The name becomes part of a file path, so neither '.' nor '/' is let through: "../x" cannot
  // climb out of the folder. The cast below is needed because isalnum is undefined for negative
  // char values.
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// Stops at the first error and returns what was gathered up to there, so a caller must look at
// error before using the options. When an option is repeated, the last value stays.
ParseResult ParseOptions(const std::vector<std::string>& args, const Defaults& defaults) {
  ParseResult r;
  r.options.data = defaults.data;
  r.options.documents = defaults.documents;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad argument later in the line is still reported as an
      // error.
      r.options.help = true;
      continue;
    }
    if (arg == "--no-looks") {
      r.options.noLooks = true;
      continue;
    }
    // An unknown name is refused before a value is looked for, so it is never reported as lacking
    // one. A new option with a value must be added to this list and given a branch below: the
    // chain's last else takes whatever is left to be --seconds.
    if (arg != "--data" && arg != "--documents" && arg != "--frames" && arg != "--seconds" && arg != "--fps" &&
        arg != "--server" && arg != "--http" && arg != "--snapshot" && arg != "--road" && arg != "--autoplay" &&
        arg != "--art-names" && arg != "--art-pictures" && arg != "--user-api" && arg != "--pay-api") {
      r.error = "unknown option " + arg;
      return r;
    }
    if (i + 1 >= args.size()) {
      r.error = arg + " needs a value";
      return r;
    }
    // The next argument is the value whatever it looks like, which is how "-3" gets as far as the
    // number check for --frames. Moving i keeps the loop from reading it again as an option.
    const std::string& value = args[++i];
    if (arg == "--road") {
      if (!IsRoadName(value)) {
        r.error = "--road needs a road's name (letters, digits, - and _): " + value;
        return r;
      }
      r.options.road = value;
    } else if (arg == "--autoplay") {
      if (value.empty()) {
        r.error = "--autoplay needs a file";
        return r;
      }
      r.options.autoplay = value;
    } else if (arg == "--art-names") {
      if (value.empty()) {
        r.error = "--art-names needs a file";
        return r;
      }
      r.options.artNames = value;
    } else if (arg == "--art-pictures") {
      if (value.empty()) {
        r.error = "--art-pictures needs a file";
        return r;
      }
      r.options.artPictures = value;
    } else if (arg == "--data" || arg == "--documents" || arg == "--snapshot") {
      if (value.empty()) {
        r.error = arg + " needs a folder";
        return r;
      }
      (arg == "--data" ? r.options.data : arg == "--documents" ? r.options.documents : r.options.snapshot) = value;
    } else if (arg == "--frames") {
      int n = 0;
      // Zero is allowed here, and differs from leaving the option out, which keeps frames empty.
      if (!ParseInt(value, n) || n < 0) {
        r.error = "--frames needs a whole number of frames, 0 or more: " + value;
        return r;
      }
      r.options.frames = n;
    } else if (arg == "--server") {
      ServerAddress address;
      if (!ParseServerAddress(value, address)) {
        r.error = "--server needs HOST:PORT with a port from 1 to 65535: " + value;
        return r;
      }
      r.options.server = address;
    } else if (arg == "--http") {
      std::string base;
      if (!ParseWebPeer(value, base)) {
        r.error = "--http needs http://HOST[:PORT][/PATH]: " + value;
        return r;
      }
      // The trimmed base is kept, not the text as typed.
      r.options.http = base;
    } else if (arg == "--user-api" || arg == "--pay-api") {
      std::string base;
      if (!ParseServiceBase(value, base)) {
        r.error = arg + " needs http[s]://HOST[:PORT][/PATH]: " + value;
        return r;
      }
      (arg == "--user-api" ? r.options.userApi : r.options.payApi) = base;
    } else if (arg == "--fps") {
      int n = 0;
      if (!ParseInt(value, n) || n <= 0 || n > kMaxFps) {
        r.error = "--fps needs a whole number of frames per second from 1 to " + std::to_string(kMaxFps) + ": " + value;
        return r;
      }
      r.options.fps = n;
    } else {
      double v = 0;
      if (!ParseDouble(value, v) || v < 0) {
        r.error = "--seconds needs a number, 0 or more: " + value;
        return r;
      }
      r.options.seconds = v;
    }
  }
  // Checked after the loop, so the two options clash in whichever order they were given.
  if (r.options.http && r.options.server) {
    r.error = "--http and --server: the web peer's server list names the game server";
    return r;
  }
  // This too has to wait for the end, since --documents may come last. Help needs no folder, so it
  // is let through without one.
  if (!r.options.help && r.options.documents.empty())
    r.error = "no documents folder: set --documents, XDG_STATE_HOME or HOME";
  return r;
}

// The defaults in this text (road, folder name, frame rate) are written out by hand, so changing
// one in the code means changing it here too.
std::string Usage(const std::string& program) {
  return "usage: " + program +
         " [options]\n"
         "Runs the client headless at a fixed frame rate on the real clock and plays a\n"
         "road (one feature, from the login on) as a player would.\n"
         "  --road NAME       the road to play: data/autoplay/NAME.txt (default existing;\n"
         "                    the README lists the shipped ones)\n"
         "  --autoplay FILE   play this road file instead\n"
         "  --data DIR        shipped data folder (default: the build's data/)\n"
         "  --documents DIR   persistent documents folder\n"
         "                    (default: $XDG_STATE_HOME/palace-client or ~/.local/state/palace-client)\n"
         "  --frames N        stop after N frames\n"
         "  --seconds S       stop after S seconds\n"
         "  --fps F           whole frames per second (default 30)\n"
         "The services the client talks to; each one not named runs in-process on a\n"
         "free port of 127.0.0.1, with the road's script:\n"
         "  --server HOST:PORT\n"
         "                    the game server to log in to (else the scripted one)\n"
         "  --http URL        a web peer of one's own, http://HOST[:PORT][/PATH], serving\n"
         "                    update.xml (naming the notices and resource lists) and\n"
         "                    serverlist.xml, whose list names the game server: with it\n"
         "                    neither the web peer nor the game server starts here\n"
         "  --user-api URL    the platform's user API, http[s]://HOST[:PORT][/PATH]\n"
         "                    (logins, registrations, reports; the user centre's pages on\n"
         "                    its host; else the user-API peer)\n"
         "  --pay-api URL     the payment service, http[s]://HOST[:PORT][/PATH]\n"
         "                    (else the payment peer)\n"
         "  --snapshot DIR    write a picture (DIR/<frame>-<screen>.png) and its text\n"
         "                    (.txt) each time the current screen or popup changes\n"
         "  --art-names FILE  write the sprite names the screens' prefabs show (for\n"
         "                    tools/art/ui_art.py) to FILE once the game has started, and quit\n"
         "  --art-pictures FILE  likewise the picture paths the screens build from the\n"
         "                    tables (for tools/art/picture_art.py)\n"
         "  --no-looks        make none of the harness's looks at the screens (missing\n"
         "                    sprites, pictures and models, covered widgets, taps under\n"
         "                    popups, texts' room and contrast): the game's own time and\n"
         "                    memory alone; the road still plays, its checks unmade\n"
         "  --help            show this text\n"
         "The account logged in with is CLIENT_USER / CLIENT_TOKEN from the environment\n"
         "(default: the demo account the scripted server accepts).\n"
         "Signals USR1 and USR2 send the client to the background and back (the game\n"
         "sees the pause and the resume).\n"
         "Without --frames or --seconds it quits once the road's last step is reached,\n"
         "or with exit status 1 and the reason when a step is not reached in time.\n"
         "Its last lines tell what the looks found; when they found something, it exits\n"
         "with status 3.\n";
}

}  // namespace client
