// The client's start-up on a full-size config pack: the start-up object wakes,
// starts, initialises the game and reads the config index a frame step at a
// time. Measured: the CPU time of all frames from the first to the one in
// which the index has been read and every table wrapper created, and the
// longest single frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "core/msg_manager.h"
#include "player/notification/local_notification_manager.h"
#include "startup/main.h"
#include "core/wq_time.h"
#include "engine/coroutine.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/text_asset.h"
#include "full_size_pack.h"
#include "player/model/player_data.h"
#include "ui/back_key_manager.h"
#include "ui/panel_manager.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A data folder whose "Raw/extraconfig" is the generated pack.
const std::filesystem::path& DataFolder() {
  static const std::filesystem::path folder = [] {
    const bench_pack::Pack& pack = bench_pack::FullSizePack();
    std::filesystem::path data = pack.folder.parent_path() / (pack.folder.filename().string() + "-data");
    std::filesystem::create_directories(data / "Raw");
    std::filesystem::remove(data / "Raw" / "extraconfig");
    std::filesystem::create_directory_symlink(pack.folder, data / "Raw" / "extraconfig");
    return data;
  }();
  return folder;
}

engine::Coroutine NextFrameThen(std::function<void()> call) {
  co_await engine::NextFrame();
  call();
}

void ResetClient() {
  DBProtoManager::clearInstance();
  ProtoManager::clearInstance();
  MsgManager::clearInstance();
  PanelManager::clearInstance();
  BackKeyManager::clearInstance();
  PlayerData::clearInstance();
  LanguageUtil::clearInstance();
  LocalNotificationManager::clearInstance();
  WQTime::Clear();
  MainState::g_isProtoInited = false;
  MainState::UIRoot = nullptr;
}

void BM_StartupToConfigRead(benchmark::State& state) {
  engine::Debug::SetEchoToStderr(false);  // generated rows make the wrappers complain
  const std::filesystem::path& data = DataFolder();
  engine::TempFolder documents;
  double longest = 0;
  int frames = 0;
  for (auto _ : state) {
    ResetClient();
    engine::PlayerSettings settings;
    settings.data_path = data.string();
    settings.documents_path = documents.path().string();
    settings.cache_path = (documents.path() / "cache").string();
    engine::Player player(settings);
    Main::ResetHooks();
    // The bridge reads the game configuration in the frame after the start.
    Main::hooks().platformInit = [](Main& main, std::function<void()> initGame) {
      main.StartCoroutine(NextFrameThen(std::move(initGame)));
    };
    double total = 0;
    frames = 0;
    longest = 0;
    double t0 = CpuSeconds();
    engine::GameObject::Create("Main")->AddComponent<Main>(
        engine::TextAsset::Create("language", "Common_OK=OK\nCommon_Cancel=Cancel\n"));
    double awake = CpuSeconds() - t0;
    total += awake;
    longest = awake;
    while (!MainState::g_isProtoInited && frames < 10000) {
      const double start = CpuSeconds();
      player.StepFrame(1.0f / 30);
      const double spent = CpuSeconds() - start;
      total += spent;
      longest = std::max(longest, spent);
      ++frames;
    }
    if (!MainState::g_isProtoInited) state.SkipWithError("the config index was never read");
    state.SetIterationTime(total);
  }
  state.counters["frames"] = frames;
  state.counters["longest_frame_ms"] = longest * 1e3;
  ResetClient();
  Main::ResetHooks();
}
BENCHMARK(BM_StartupToConfigRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
