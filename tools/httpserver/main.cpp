// httpserver [--port N] [--root DIR] [--script FILE] [--lifetime SECONDS]
// Listens on 127.0.0.1, answers the scripted routes and serves the folder's
// files otherwise, printing one line per request.
#include <cstdio>
#include <string>

#include "tools/httpserver/http_server.h"
#include "tools/peerkit/peer_program.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: httpserver [--port N] [--root DIR] [--script FILE] [--lifetime SECONDS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  httpserver::HttpServer::Options options;
  options.port = 20080;
  options.lifetimeSeconds = 3600;
  options.logRequests = true;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--port") {
      if (!peerkit::ParsePort(value, &options.port)) return Usage();
    } else if (arg == "--root") {
      options.folder = value;
    } else if (arg == "--script") {
      scriptPath = value;
    } else if (arg == "--lifetime") {
      if (!peerkit::ParseSeconds(value, &options.lifetimeSeconds)) return Usage();
    } else {
      return Usage();
    }
  }
  httpserver::Script script;
  if (!scriptPath.empty() && !peerkit::ReadScript("httpserver", scriptPath, &script, httpserver::ParseScript)) return 2;
  httpserver::HttpServer server(options, std::move(script));
  return peerkit::Serve("httpserver", server);
}
