// httpserver [--port N] [--root DIR] [--script FILE] [--lifetime SECONDS]
// Listens on 127.0.0.1, answers the scripted routes and serves the folder's
// files otherwise, printing one line per request.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/httpserver/http_server.h"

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
    char* end = nullptr;
    if (arg == "--port") {
      long v = std::strtol(value.c_str(), &end, 10);
      if (*end != '\0' || v < 0 || v > 65535) return Usage();
      options.port = static_cast<int>(v);
    } else if (arg == "--root") {
      options.folder = value;
    } else if (arg == "--script") {
      scriptPath = value;
    } else if (arg == "--lifetime") {
      double v = std::strtod(value.c_str(), &end);
      if (*end != '\0' || v <= 0) return Usage();
      options.lifetimeSeconds = v;
    } else {
      return Usage();
    }
  }
  httpserver::Script script;
  if (!scriptPath.empty()) {
    std::ifstream in(scriptPath);
    if (!in) {
      std::fprintf(stderr, "httpserver: cannot read %s\n", scriptPath.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!httpserver::ParseScript(text.str(), &script, &error)) {
      std::fprintf(stderr, "httpserver: %s: %s\n", scriptPath.c_str(), error.c_str());
      return 2;
    }
  }
  httpserver::HttpServer server(options, std::move(script));
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "httpserver: %s\n", error.c_str());
    return 1;
  }
  std::printf("httpserver listening on 127.0.0.1:%d\n", server.port());
  std::fflush(stdout);
  server.Join();
  return 0;
}
