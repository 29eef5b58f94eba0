// What the native layer makes a player wait for: the difference of two large
// file lists before a patch, a large patch through the download queue (at most
// five transfers at once, memory bounded by the transfers in flight), and
// voice encoding against real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device/main_queue.h"
#include "engine/debug.h"
#include "native/update/file_list.h"
#include "native/update/file_util.h"
#include "native/update/http_loads.h"
#include "native/voice/speex_codec.h"
#include "tools/httpserver/http_server.h"

namespace {

namespace fs = std::filesystem;

native::FileList List(int entries, int changedEvery) {
  native::FileList list;
  for (int i = 0; i < entries; ++i) {
    const std::string digest = changedEvery > 0 && i % changedEvery == 0 ? "ffffffffffffffffffffffffffffffff"
                                                                          : "0123456789abcdef0123456789abcdef";
    list["Data/Raw/pack" + std::to_string(i % 97) + "/file" + std::to_string(i) + ".bytes"] = digest + "#" + std::to_string(4096 + i);
  }
  return list;
}

// 20,000 entries, one in ten changed: the decision a start waits for (goal: under 100 ms).
void BM_FileListDifference(benchmark::State& state) {
  const native::FileList local = List(20000, 0), remote = List(20000, 10);
  for (auto _ : state) {
    native::FileListDiff diff = native::CalcDifference(local, remote, false);
    benchmark::DoNotOptimize(diff);
  }
}
BENCHMARK(BM_FileListDifference)->Unit(benchmark::kMillisecond);

long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// 5,000 files of 40 KB (200 MB) from a loopback peer into a documents folder.
void BM_LargePatchDownload(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const size_t size = static_cast<size_t>(state.range(1));
  const fs::path root = fs::temp_directory_path() / "native_patch_bench";
  fs::remove_all(root);
  const std::string bytes(size, 'p');
  for (int i = 0; i < files; ++i) {
    const fs::path f = root / "peer" / ("f" + std::to_string(i / 500)) / ("file" + std::to_string(i));
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << bytes;
  }
  httpserver::HttpServer::Options options;
  options.folder = root / "peer";
  options.lifetimeSeconds = 3600;
  httpserver::HttpServer peer(options);
  if (!peer.Start()) {
    state.SkipWithError("the peer did not start");
    return;
  }
  native::NativeRoots roots;
  roots.documents = root / "documents";
  native::SetRoots(roots);
  for (auto _ : state) {
    const long before = PeakRssKb();
    size_t stored = 0;
    auto queue = native::DownloadQueue::Create({}, [&](const native::DownloadQueue::Request& r, const native::HttpReply& reply) {
      if (reply.ok() && native::FileUtil::saveData(reply.body, r.name)) ++stored;
    });
    for (int i = 0; i < files; ++i) {
      const std::string path = "f" + std::to_string(i / 500) + "/file" + std::to_string(i);
      queue->Add({peer.Url("/" + path), "Data/" + path, i + 1, path});
    }
    queue->Start();
    device::MainQueue::RunUntil([&] { return queue->idle(); }, 600000);
    state.counters["files_stored"] = static_cast<double>(stored);
    state.counters["max_in_flight"] = static_cast<double>(queue->maxInFlight());
    state.counters["peak_rss_growth_MB"] = static_cast<double>(PeakRssKb() - before) / 1024.0;
  }
  peer.Stop();
  fs::remove_all(root);
}
BENCHMARK(BM_LargePatchDownload)->Args({5000, 40 * 1024})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Ten seconds of speech-like PCM per iteration; "realtime_x" is seconds of audio per second (goal: 10 or more).
void BM_SpeexEncoding(benchmark::State& state) {
  std::vector<int16_t> pcm(8000 * 10);
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(6000 * std::sin(i * 0.23) + 3000 * std::sin(i * 0.031) * std::sin(i * 0.7));
  native::SpeexCodec codec;
  codec.open(4);
  for (auto _ : state)
    for (size_t at = 0; at + native::SpeexCodec::kFrameSize <= pcm.size(); at += native::SpeexCodec::kFrameSize)
      benchmark::DoNotOptimize(codec.encode(&pcm[at]));
  state.counters["realtime_x"] = benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpeexEncoding)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
