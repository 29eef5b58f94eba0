#pragma once
// The client's command line: where the shipped data and the documents folder
// are, and how long to run the player headless.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace client {

inline constexpr const char* kDefaultRoad = "existing";

// A game server to connect to instead of the in-process one.
struct ServerAddress {
  std::string host;
  int port = 0;
};

struct Options {
  std::filesystem::path data;
  std::filesystem::path documents;
  std::optional<int> frames;      // stop after this many frames
  std::optional<double> seconds;  // stop after this much real time
  int fps = 30;
  std::optional<ServerAddress> server;  // none: start the scripted server in-process
  std::optional<std::string> http;      // a web peer of one's own (base URL); none: one in-process
  std::optional<std::string> userApi;   // the platform's user API (base URL, ending in '/'); none: a peer in-process
  std::optional<std::string> payApi;    // the payment service (base URL, ending in '/'); none: a peer in-process
  std::filesystem::path snapshot;       // pictures of each screen go here; empty: none
  std::string road = kDefaultRoad;      // data/autoplay/<road>.txt
  std::filesystem::path autoplay;       // a road file of one's own; empty: the road's
  std::filesystem::path artNames;       // the prefabs' sprite names go here instead of a road; empty: a road
  std::filesystem::path artPictures;    // the same for the picture paths the screens build from the tables
  // The harness's looks at the screens (sprites, pictures, models, covers, taps under popups,
  // texts' room and contrast) are not made: the game alone, as on a phone; the road still plays.
  bool noLooks = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

// Folders not given on the command line take these defaults.
struct Defaults {
  std::filesystem::path data;
  std::filesystem::path documents;
};

// The documents folder under $XDG_STATE_HOME, else ~/.local/state; empty when
// neither variable is set.
std::filesystem::path DefaultDocumentsFolder(const char* xdg_state_home, const char* home);

// "HOST:PORT" with a port from 1 to 65535; false when it is not that.
bool ParseServerAddress(const std::string& text, ServerAddress& out);

// "http://HOST[:PORT][/PATH]" into its base (no trailing '/'); false when it is
// not that, or holds a query, a fragment, user data or characters to escape.
bool ParseWebPeer(const std::string& text, std::string& base);

// The same with "http://" or "https://", for a web service the SDK calls: its
// base ends in one '/', as the SDK puts each request's path after it.
bool ParseServiceBase(const std::string& text, std::string& base);

// A road's name: letters, digits, '-' and '_' (it names a file under the data folder).
bool IsRoadName(const std::string& name);

ParseResult ParseOptions(const std::vector<std::string>& args, const Defaults& defaults);

std::string Usage(const std::string& program);

}  // namespace client
