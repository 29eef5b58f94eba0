// Start-up config reading on a full-size pack (every row-typed table, 60,000
// rows, about 20 MB): the index read plus a whole read of every table, against
// a bare loop that decodes the same rows from bytes already in memory; and the
// client's own start-up over the same pack, with and without creating every
// registered table wrapper. Heap use is counted by replacing the global
// allocator, and reported as the peak above what was held before the reading
// began.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "config/config_catalogue.h"
#include "config/config_store.h"
#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "core/main_state.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "full_size_pack.h"
#include "tools/config-pack/pack_builder.h"

// The replaced allocator below pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<int64_t> g_heapNow{0};
std::atomic<int64_t> g_heapPeak{0};

void CountAlloc(void* p) {
  if (!p) return;
  int64_t now = g_heapNow.fetch_add(static_cast<int64_t>(malloc_usable_size(p))) + static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = g_heapPeak.load();
  while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
  }
}

void CountFree(void* p) {
  if (p) g_heapNow.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)));
}

}  // namespace

void* operator new(size_t size) {
  void* p = malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  CountAlloc(p);
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
// The standard library asks for temporary buffers this way (stable_sort).
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  void* p = malloc(size ? size : 1);
  CountAlloc(p);
  return p;
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete(void* p) noexcept {
  CountFree(p);
  free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

namespace gp = google::protobuf;
using bench_pack::FullSizePack;
using bench_pack::Pack;

// What the start-up does: read the index, then every table whole; each table's
// rows are handed on (here: dropped) before the next is read.
void BM_ConfigReadIndexAndWholeTables(benchmark::State& state) {
  const Pack& pack = FullSizePack();
  std::vector<std::pair<int32_t, const gp::Message*>> tables;
  for (const ConfigTableInfo& t : AllConfigTables()) {
    if (t.hasRows()) tables.emplace_back(t.number(), t.prototype());
  }
  int64_t peakAbove = 0;
  size_t rows = 0;
  for (auto _ : state) {
    int64_t before = g_heapNow.load();
    g_heapPeak.store(before);
    ConfigStore store;
    std::string error;
    if (!store.OpenPack((pack.folder / "config_big_file.wqz").string(), &error)) abort();
    if (!store.ReadWholeIndex(*engine::ReadWholeFile(pack.folder / "db_index.txt"), &error)) abort();
    rows = 0;
    for (const auto& [number, prototype] : tables) {
      auto list = store.GetAllMessages(number, *prototype);
      rows += list->size();
      benchmark::DoNotOptimize(list);
    }
    peakAbove = std::max(peakAbove, g_heapPeak.load() - before);
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["pack_MB"] = static_cast<double>(pack.bytes.size()) / 1e6;
  state.counters["peak_heap_MB"] = static_cast<double>(peakAbove) / 1e6;
  state.counters["peak_per_pack"] = static_cast<double>(peakAbove) / static_cast<double>(pack.bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pack.bytes.size()));
}
BENCHMARK(BM_ConfigReadIndexAndWholeTables)->Unit(benchmark::kMillisecond);

// The same rows decoded from bytes already in memory, with nothing else.
void BM_ConfigBareParseLoop(benchmark::State& state) {
  const Pack& pack = FullSizePack();
  size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (const auto& table : pack.tables) {
      std::vector<std::unique_ptr<gp::Message>> list;
      list.reserve(table.size());
      for (const Pack::Row& row : table) {
        std::unique_ptr<gp::Message> message(row.prototype->New());
        if (!message->ParseFromArray(pack.bytes.data() + row.offset, row.length)) abort();
        list.push_back(std::move(message));
      }
      rows += list.size();
      benchmark::DoNotOptimize(list);
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pack.bytes.size()));
}
BENCHMARK(BM_ConfigBareParseLoop)->Unit(benchmark::kMillisecond);

// The index alone: what the first frames of start-up cost.
void BM_ConfigIndexRead(benchmark::State& state) {
  const Pack& pack = FullSizePack();
  int64_t peakAbove = 0;
  for (auto _ : state) {
    int64_t before = g_heapNow.load();
    g_heapPeak.store(before);
    ConfigStore store;
    std::string error;
    if (!store.ReadWholeIndex(*engine::ReadWholeFile(pack.folder / "db_index.txt"), &error)) abort();
    benchmark::DoNotOptimize(store);
    peakAbove = std::max(peakAbove, g_heapPeak.load() - before);
  }
  state.counters["index_KB"] = static_cast<double>(pack.indexBytes) / 1e3;
  // The index text and every row's place, as held once read.
  state.counters["peak_heap_KB"] = static_cast<double>(peakAbove) / 1e3;
}
BENCHMARK(BM_ConfigIndexRead)->Unit(benchmark::kMillisecond);

// One row by key on a cache miss: find, read its bytes, decode.
void BM_ConfigRowByKey(benchmark::State& state) {
  const Pack& pack = FullSizePack();
  ConfigStore store;
  std::string error;
  if (!store.OpenPack((pack.folder / "config_big_file.wqz").string(), &error)) abort();
  if (!store.ReadWholeIndex(*engine::ReadWholeFile(pack.folder / "db_index.txt"), &error)) abort();
  const ConfigTableInfo* heroes = FindConfigTable(ConfigFile::hero_config);
  std::unique_ptr<gp::Message> row(heroes->prototype()->New());
  int key = 1;
  for (auto _ : state) {
    if (!store.GetItemInto(heroes->number(), ConfigKey(key), *row)) abort();
    key = key % 400 + 1;
  }
}
BENCHMARK(BM_ConfigRowByKey);

// The client's start-up over the full-size pack: the reader in its frame
// steps, the fight templates, and the wrappers given. The pack lies where the
// resource path rule finds it, in application folders of the benchmark's own.
class ClientStartUp {
 public:
  ClientStartUp() {
    std::error_code ec;
    std::filesystem::path target = std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName;
    std::filesystem::create_directories(target, ec);
    for (const char* name : {kConfigIndexName, kConfigPackName, kConfigFightName})
      std::filesystem::copy_file(FullSizePack().folder / name, target / name, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) abort();
  }

  // Drops the reader and registry of an earlier run.
  static void Reset() {
    DBProtoManager::clearInstance();
    ProtoManager::clearInstance();
    MainState::g_isProtoInited = false;
  }
  // A fresh reader and registry, read to the end; whether it ended ready.
  static bool Run(std::vector<ConfigWrapperRegistration> wrappers) {
    Reset();
    DBProtoManager& reader = DBProtoManager::Instance();
    reader.SetWrapperRegistrations(std::move(wrappers), false);
    while (!reader.ReadIndexStep()) {
    }
    return MainState::g_isProtoInited;
  }

 private:
  engine::ScopedAppFolders folders_;
};

ClientStartUp& StartUp() {
  static ClientStartUp startUp;  // its folders go at exit
  return startUp;
}

// Log lines counted, not echoed: generated rows hold text that some
// conversions reject, and the count says how many.
struct CountedLog {
  int errors = 0, warnings = 0;
  CountedLog() : handle_(engine::Debug::AddReceiver([this](const engine::LogEntry& e) {
    errors += e.type == engine::LogType::Error;
    warnings += e.type == engine::LogType::Warning;
  })) {}
  ~CountedLog() { engine::Debug::RemoveReceiver(handle_); }
  int handle_;
};

void StartUpCase(benchmark::State& state, const std::vector<ConfigWrapperRegistration>& wrappers) {
  StartUp();
  engine::Debug::SetEchoToStderr(false);
  CountedLog log;
  int64_t peakAbove = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ClientStartUp::Reset();  // so that the peak counts one start-up's holdings
    int64_t before = g_heapNow.load();
    g_heapPeak.store(before);
    state.ResumeTiming();
    if (!ClientStartUp::Run(wrappers)) {
      state.SkipWithError(DBProtoManager::Instance().failureMessage().c_str());
      break;
    }
    peakAbove = std::max(peakAbove, g_heapPeak.load() - before);
  }
  const double pack = static_cast<double>(FullSizePack().bytes.size());
  state.counters["wrappers"] = static_cast<double>(ProtoManager::Instance().protoCount());
  state.counters["peak_heap_MB"] = static_cast<double>(peakAbove) / 1e6;
  state.counters["peak_per_pack"] = static_cast<double>(peakAbove) / pack;
  state.counters["errors_per_run"] = static_cast<double>(log.errors) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["warnings_per_run"] = static_cast<double>(log.warnings) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

// The reading alone: index in frame steps and fight templates, no wrappers.
void BM_ConfigStartUpWithoutWrappers(benchmark::State& state) { StartUpCase(state, {}); }
BENCHMARK(BM_ConfigStartUpWithoutWrappers)->Unit(benchmark::kMillisecond);

// The same creating every registered wrapper in the creation order (the
// whole-table wrappers read and convert their tables then): the difference
// to the case above is what the wrappers cost the start-up.
void BM_ConfigStartUpCreatingEveryWrapper(benchmark::State& state) {
  StartUpCase(state, ConfigWrapperRegistry::Sorted());
}
BENCHMARK(BM_ConfigStartUpCreatingEveryWrapper)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(FullSizePack().folder, ec);
  return 0;
}
