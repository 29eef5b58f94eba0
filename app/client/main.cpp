// The client: the engine's player run headless at a fixed frame rate on the
// real clock with the main job in it, logging to standard error.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "codec/md5.h"
#include "device/app_lifecycle.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/player.h"
#include "options.h"
#include "platform_sdk/account/password_vault.h"
#include "headless_services.h"
#include "main_job.h"
#include "server_process.h"

namespace {

volatile std::sig_atomic_t g_stop_requested = 0;
// The last of USR1 (to the background) and USR2 (back) not yet raised: 0 none.
volatile std::sig_atomic_t g_lifecycle_signal = 0;

void RequestStop(int) { g_stop_requested = 1; }
void RequestLifecycle(int signal) { g_lifecycle_signal = signal; }

// Raised between frames, on the main thread, as the phone would.
void RaiseLifecycleSignal() {
  const int signal = g_lifecycle_signal;
  if (signal == 0) return;
  g_lifecycle_signal = 0;
  if (signal == SIGUSR1) {
    client::EnterBackground();
  } else {
    device::AppLifecycle::EnterForeground();
  }
}

int Run(const client::Options& options, std::shared_ptr<client::ServerProcess> server) {
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGUSR1, RequestLifecycle);
  std::signal(SIGUSR2, RequestLifecycle);
  engine::FrameClock clock(options.fps);
  client::MainJobSettings settings;
  settings.serverProcess = std::move(server);
  client::ApplyAccountEnvironment(settings.account, std::getenv("CLIENT_USER"), std::getenv("CLIENT_TOKEN"));
  return client::RunClient(
      options,
      [&] {
        const float dt = clock.WaitNextFrame();
        RaiseLifecycleSignal();
        return dt;
      },
      [] { return g_stop_requested != 0; }, std::move(settings));
}

}  // namespace

int main(int argc, char** argv) {
  // One malloc arena for every thread: the in-process peers' threads allocate
  // little, and a second arena kept some 3 MB of their freed memory resident.
  mallopt(M_ARENA_MAX, 1);
  // Fixed limits for the allocator: a block of 256 KB or more is mapped on its own and goes back
  // when let go, and the heap's free top is given back past 1 MB. Left to itself the allocator
  // moves both with the largest block let go so far, so what stays resident would hang on the
  // order in which the threads (the peers', the downloads') happened to let go of theirs.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  mallopt(M_TRIM_THRESHOLD, 1 << 20);
  // The HTTP library's stack holds a TLS library the client never calls (its TLS is OpenSSL's).
  // Told so before it is loaded, that library skips the set-up it runs when loaded: nearly 1 MB.
  // Set here, while the process has one thread, for the library is opened on the worker.
  setenv("GNUTLS_NO_IMPLICIT_INIT", "1", 0);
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
  // The scripted game server runs in a process of its own; it reads its script while the
  // client starts. Where none can be made, it runs in-process as in the tests.
  std::shared_ptr<client::ServerProcess> server;
  if (!parsed.options.server && !parsed.options.http) {
    std::string error;
    server = client::ServerProcess::Spawn(client::ServerScriptFor(parsed.options.data, client::RoadFile(parsed.options)), &error);
    if (!server) std::fprintf(stderr, "%s: %s; it runs in-process\n", program.c_str(), error.c_str());
  }
  // On the worker while the first frames run: the crypto library's first digest and first
  // cipher build its tables, and so does its random generator (the login screen's first
  // event report hashes, the SDK's account table decrypts).
  engine::BackgroundJobs::Run([] {
    codec::Md5({});
    platform_sdk::PasswordVault::PrepareCipher();
    return engine::BackgroundJobs::Result{};
  });
  try {
    return Run(parsed.options, std::move(server));
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return 1;
  }
}
