// A hero lookup the first time (seek, read, decode, convert) and afterwards.
// Creating the wrappers at start-up is measured in config_read, on its
// full-size pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config_rows/hero_config.pb.h"
#include "core/main_state.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "tools/config-pack/pack_builder.h"

namespace {

constexpr int kHeroes = 2000;

// Heroes to look up by key.
struct Fixture {
  engine::ScopedAppFolders folders;
  Fixture() {
    engine::Debug::SetEchoToStderr(false);
    config_pack::PackBuilder pack;
    for (int i = 1; i <= kHeroes; ++i) {
      config::hero_config h;
      h.set_heroid(10000 + i);
      h.set_heroname("Hero " + std::to_string(i));
      h.add_skillids(21000 + i);
      h.add_skillids(11000 + i);
      h.set_herotalk("A line for hero " + std::to_string(i));
      pack.Add(ConfigFile::hero_config, h);
    }
    std::string error;
    if (!pack.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / "extraconfig", &error))
      throw std::runtime_error(error);
  }
};

Fixture& Pack() {
  static Fixture fixture;
  return fixture;
}

// A fresh reader read to its end, with no wrappers: the lookups make their own.
void ReadConfig() {
  DBProtoManager::clearInstance();
  ProtoManager::clearInstance();
  MainState::g_isProtoInited = false;
  DBProtoManager& reader = DBProtoManager::Instance();
  reader.SetWrapperRegistrations({}, false);
  while (!reader.ReadIndexStep()) {
  }
}

void BM_HeroFirstLookups(benchmark::State& state) {
  Pack();
  ReadConfig();
  for (auto _ : state) {
    HeroConfig heroes;
    for (int i = 1; i <= kHeroes; i += 10) benchmark::DoNotOptimize(heroes.getHeroConfigData(10000 + i));
  }
  state.SetItemsProcessed(state.iterations() * (kHeroes / 10));
}
BENCHMARK(BM_HeroFirstLookups)->Unit(benchmark::kMicrosecond);

void BM_HeroCachedLookups(benchmark::State& state) {
  Pack();
  ReadConfig();
  HeroConfig heroes;
  for (int i = 1; i <= kHeroes; i += 10) heroes.getHeroConfigData(10000 + i);
  for (auto _ : state) {
    for (int i = 1; i <= kHeroes; i += 10) benchmark::DoNotOptimize(heroes.getHeroConfigData(10000 + i));
  }
  state.SetItemsProcessed(state.iterations() * (kHeroes / 10));
}
BENCHMARK(BM_HeroCachedLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
