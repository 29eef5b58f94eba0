// The client: the engine's player run headless at a fixed frame rate on the
// real clock, logging to standard error.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/debug.h"
#include "engine/player.h"
#include "options.h"
#include "run_loop.h"
#include "startup.h"

namespace {

volatile std::sig_atomic_t g_stop_requested = 0;

void RequestStop(int) { g_stop_requested = 1; }

int Run(const client::Options& options) {
  std::error_code ec;
  std::filesystem::create_directories(options.documents, ec);
  if (ec) {
    engine::Debug::LogError("cannot create the documents folder " + options.documents.string() + ": " + ec.message());
    return 1;
  }
  if (!std::filesystem::is_directory(options.data, ec))
    engine::Debug::LogWarning("the data folder " + options.data.string() + " does not exist");
  const std::string data = options.data.string();
  const std::string documents = options.documents.string();
  const std::string cache = (options.documents / "cache").string();

  engine::PlayerSettings settings;
  settings.data_path = data;
  settings.documents_path = documents;
  settings.cache_path = cache;
  settings.target_frame_rate = options.fps;
  settings.random_seed.reset();  // a real run is not meant to repeat
  engine::Player player(settings);
  client::CreateStartupObject(data, documents);

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  engine::FrameClock clock(options.fps);
  client::RunResult result = client::RunPlayer(
      player, {options.frames, options.seconds}, [&] { return clock.WaitNextFrame(); },
      [] { return g_stop_requested != 0; });
  engine::Debug::Log("client: stopped after " + std::to_string(result.frames) + " frames (" +
                     client::ToString(result.end) + ")");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  client::Defaults defaults{std::filesystem::path(GAME_DATA_DIR),
                            client::DefaultDocumentsFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"))};
  client::ParseResult parsed = client::ParseOptions(args, defaults);
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "client";
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(), client::Usage(program).c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(client::Usage(program).c_str(), stdout);
    return 0;
  }
  try {
    return Run(parsed.options);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return 1;
  }
}
