// httpserver [--port N] [--root DIR] [--script FILE] [--lifetime SECONDS]
// Listens on 127.0.0.1, answers the scripted routes and serves the folder's
// files otherwise, printing one line per request.
#include <cstdio>
#include <string>

#include "tools/httpserver/http_server.h"
#include "tools/peerkit/peer_options.h"
#include "tools/peerkit/peer_program.h"

int main(int argc, char** argv) {
  httpserver::HttpServer::Options options;
  options.port = 20080;
  options.lifetimeSeconds = 3600;
  options.logRequests = true;
  std::string scriptPath, folder;
  const int status = peerkit::ReadOptions("httpserver", argc, argv,
                                          {peerkit::PortOption(&options.port),
                                           peerkit::TextOption("--root", "DIR", &folder),
                                           peerkit::TextOption("--script", "FILE", &scriptPath),
                                           peerkit::LifetimeOption(&options.lifetimeSeconds)});
  if (status != peerkit::kGoOn) return status;
  if (!folder.empty()) options.folder = folder;
  httpserver::Script script;
  if (!scriptPath.empty() && !peerkit::ReadScript("httpserver", scriptPath, &script, httpserver::ParseScript)) return 2;
  httpserver::HttpServer server(options, std::move(script));
  return peerkit::Serve("httpserver", server);
}
