// payapi [--port N] [--script FILE] [--lifetime SECONDS]: the scripted peer
// of the payment web service, on 127.0.0.1, for runs against a separate process.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/payapi/payment_peer.h"

int main(int argc, char** argv) {
  payapi::PaymentPeer::Options options;
  options.port = 20090;
  options.lifetimeSeconds = 3600;
  options.logRequests = true;
  payapi::PayScript script;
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
      if (!in || !payapi::ParsePayScript(text.str(), &script, &error)) {
        std::fprintf(stderr, "payapi: %s: %s\n", argv[i + 1], in ? error.c_str() : "cannot be read");
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: payapi [--port N] [--script FILE] [--lifetime SECONDS]\n");
      return 2;
    }
  }
  payapi::PaymentPeer peer(options, script);
  std::string error;
  if (!peer.Start(&error)) {
    std::fprintf(stderr, "payapi: %s\n", error.c_str());
    return 1;
  }
  std::printf("payapi listening on 127.0.0.1:%d\n", peer.port());
  std::fflush(stdout);
  peer.Join();
  peer.Stop();
  return 0;
}
