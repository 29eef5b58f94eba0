// userapi [--port N] [--script FILE] [--lifetime SECONDS]: the scripted peer
// of the platform's user web API, on 127.0.0.1, for runs against a separate process.
#include <string>

#include "tools/peerkit/peer_options.h"
#include "tools/peerkit/peer_program.h"
#include "tools/userapi/user_api_peer.h"

int main(int argc, char** argv) {
  userapi::UserApiPeer::Options options;
  options.port = 20081;
  options.lifetimeSeconds = 3600;
  options.logRequests = true;
  std::string scriptPath;
  const int status = peerkit::ReadOptions("userapi", argc, argv,
                                          {peerkit::PortOption(&options.port),
                                           peerkit::TextOption("--script", "FILE", &scriptPath),
                                           peerkit::LifetimeOption(&options.lifetimeSeconds)});
  if (status != peerkit::kGoOn) return status;
  userapi::PeerScript script;
  if (!scriptPath.empty() && !peerkit::ReadScript("userapi", scriptPath, &script, userapi::ParsePeerScript)) return 2;
  userapi::UserApiPeer peer(options, script);
  const int served = peerkit::Serve("userapi", peer);
  peer.Stop();
  return served;
}
