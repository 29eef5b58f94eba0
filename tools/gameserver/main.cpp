// gameserver [--port N] [--script FILE] [--lifetime SECONDS] [--game-config FILE]
// Listens on 127.0.0.1 and answers the client from the script (or the built-in
// login and time answers), logging every frame it receives. With the client's
// game configuration it checks the digests of the fight results it receives.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/gameserver/fight_digest.h"
#include "tools/gameserver/game_server.h"
#include "tools/peerkit/peer_program.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: gameserver [--port N] [--script FILE] [--lifetime SECONDS] [--game-config FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 20000;
  double lifetime = 3600;
  std::string scriptPath;
  std::string gameConfigPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--port") {
      if (!peerkit::ParsePort(value, &port)) return Usage();
    } else if (arg == "--script") {
      scriptPath = value;
    } else if (arg == "--game-config") {
      gameConfigPath = value;
    } else if (arg == "--lifetime") {
      if (!peerkit::ParseSeconds(value, &lifetime)) return Usage();
    } else {
      return Usage();
    }
  }
  gameserver::Script script = gameserver::DefaultScript();
  if (!scriptPath.empty() && !peerkit::ReadScript("gameserver", scriptPath, &script, gameserver::ParseScript)) return 2;
  gameserver::GameServer::Options options;
  options.port = port;
  options.lifetimeSeconds = lifetime;
  options.logFrames = true;
  if (!gameConfigPath.empty()) {
    std::ifstream in(gameConfigPath);
    std::stringstream text;
    text << in.rdbuf();
    options.digestPrefix = gameserver::DigestPrefixFromGameConfig(text.str());
    if (!in || !options.digestPrefix) {
      std::fprintf(stderr, "gameserver: %s has no %s\n", gameConfigPath.c_str(), gameserver::kDigestPrefixKey);
      return 2;
    }
  }
  gameserver::GameServer server(std::move(script), options);
  return peerkit::Serve("gameserver", server);
}
