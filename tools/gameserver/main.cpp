// gameserver [--port N] [--script FILE] [--lifetime SECONDS] [--game-config FILE] [--control FD]
// Listens on 127.0.0.1 and answers the client from the script (or the built-in
// login and time answers), logging every frame it receives. With the client's
// game configuration it checks the digests of the fight results it receives.
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/gameserver/control.h"
#include "tools/gameserver/fight_digest.h"
#include "tools/gameserver/game_server.h"
#include "tools/peerkit/peer_options.h"
#include "tools/peerkit/peer_program.h"

int main(int argc, char** argv) {
  int port = 20000;
  double lifetime = 3600;
  std::string scriptPath;
  std::string gameConfigPath;
  std::string control;
  const int status = peerkit::ReadOptions("gameserver", argc, argv,
                                          {peerkit::PortOption(&port),
                                           peerkit::TextOption("--script", "FILE", &scriptPath),
                                           peerkit::LifetimeOption(&lifetime),
                                           peerkit::TextOption("--game-config", "FILE", &gameConfigPath),
                                           peerkit::TextOption("--control", "FD", &control)});
  if (status != peerkit::kGoOn) return status;
  if (!control.empty()) {
    long socket = -1;
    if (!peerkit::ParseWhole(control, 0, 1 << 20, &socket)) {
      std::fprintf(stderr, "gameserver: --control takes a descriptor, not %s\n", control.c_str());
      return 2;
    }
    // The client's own signals (a stop, the trip to the background) reach the server through
    // the socket: the client says stop, or its end closes as it dies.
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGUSR1, SIG_IGN);
    ::signal(SIGUSR2, SIG_IGN);
    return gameserver::ServeControlled(static_cast<int>(socket), scriptPath);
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
