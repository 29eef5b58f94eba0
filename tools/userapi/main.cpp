// userapi [--port N] [--script FILE] [--lifetime SECONDS]: the scripted peer
// of the platform's user web API, on 127.0.0.1, for runs against a separate process.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/peerkit/peer_program.h"
#include "tools/userapi/user_api_peer.h"

int main(int argc, char** argv) {
  userapi::UserApiPeer::Options options;
  options.port = 20081;
  options.lifetimeSeconds = 3600;
  options.logRequests = true;
  userapi::PeerScript script;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--port") {
      options.port = std::atoi(argv[i + 1]);
    } else if (flag == "--lifetime") {
      options.lifetimeSeconds = std::atof(argv[i + 1]);
    } else if (flag == "--script") {
      std::ifstream in(argv[i + 1]);
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      if (!in || !userapi::ParsePeerScript(text.str(), &script, &error)) {
        std::fprintf(stderr, "userapi: %s: %s\n", argv[i + 1], in ? error.c_str() : "cannot be read");
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: userapi [--port N] [--script FILE] [--lifetime SECONDS]\n");
      return 2;
    }
  }
  userapi::UserApiPeer peer(options, script);
  const int status = peerkit::Serve("userapi", peer);
  peer.Stop();
  return status;
}
