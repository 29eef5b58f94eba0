// payapi [--port N] [--script FILE] [--lifetime SECONDS]: the scripted peer
// of the payment web service, on 127.0.0.1, for runs against a separate process.
#include <string>

#include "tools/payapi/payment_peer.h"
#include "tools/peerkit/peer_options.h"
#include "tools/peerkit/peer_program.h"

int main(int argc, char** argv) {
  payapi::PaymentPeer::Options options;
  options.port = 20082;
  options.lifetimeSeconds = 3600;
  options.logRequests = true;
  std::string scriptPath;
  const int status = peerkit::ReadOptions("payapi", argc, argv,
                                          {peerkit::PortOption(&options.port),
                                           peerkit::TextOption("--script", "FILE", &scriptPath),
                                           peerkit::LifetimeOption(&options.lifetimeSeconds)});
  if (status != peerkit::kGoOn) return status;
  payapi::PayScript script;
  if (!scriptPath.empty() && !peerkit::ReadScript("payapi", scriptPath, &script, payapi::ParsePayScript)) return 2;
  payapi::PaymentPeer peer(options, std::move(script));
  const int served = peerkit::Serve("payapi", peer);
  peer.Stop();
  return served;
}
