// What the table wrappers cost the player: creating every registered wrapper
// at the end of the config reading (the whole-table wrappers convert their
// tables then), measured against reading the same index with no wrappers; and
// a hero lookup the first time (seek, read, decode, convert) and afterwards.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "config/wrappers/hero_tables_config.h"
#include "config_rows/battle_info_config.pb.h"
#include "config_rows/goods_config.pb.h"
#include "config_rows/hero_config.pb.h"
#include "config_rows/hero_join_config.pb.h"
#include "config_rows/material_config.pb.h"
#include "config_rows/properity_config.pb.h"
#include "config_rows/soul_config.pb.h"
#include "config_rows/stage_info_config.pb.h"
#include "core/main_state.h"
#include "engine/application.h"
#include "engine/test_support.h"
#include "tools/config-pack/pack_builder.h"

namespace {

// Heroes get ids 10001 to 12000. The lookup loops step by 10 from 1, so a pass asks for 200 keys,
// the same number as kHeroes / 10 in the item counts. Keep it a multiple of 10: with 2005 a pass
// would make 201 lookups and report 200.
constexpr int kHeroes = 2000;

// A campaign-sized pack: the whole-read tables the wrappers convert at
// start-up, and heroes to look up by key.
struct Fixture {
  // A member, so it is constructed before the constructor body asks for the streaming path, and it
  // lives as long as the pack is needed.
  engine::ScopedAppFolders folders;
  Fixture() {
    engine::Debug::SetEchoToStderr(false);
    config_pack::PackBuilder pack;
    for (int i = 1; i <= 3000; ++i) {
      config::battle_info_config b;
      b.set_battleid(100000 + i);
      // Integer division groups the rows: battles 10 to 19 share stage 1001, and battles 100 to
      // 199 share area 2.
      b.set_stageid(1000 + i / 10);
      b.set_areaid(1 + i / 100);
      b.set_battlename("Battle " + std::to_string(i));
      b.set_postion(std::to_string(i % 640) + "," + std::to_string(i % 960));
      b.set_npc1(500000 + i);
      // Every third battle has a second npc, the rest hold 0: battle 3 gets 500003 and 500004.
      b.set_npc2(i % 3 == 0 ? 500000 + i + 1 : 0);
      // The text has empty fields at both ends and in the middle, so a conversion has to cope with
      // them: row 7 gives ",2007,,2,".
      b.set_item1("," + std::to_string(2000 + i % 50) + ",,2,");
      b.set_item2(std::to_string(40000 + i % 30) + ",1");
      pack.Add(ConfigFile::battle_info_config, b);
    }
    for (int i = 1; i <= 300; ++i) {
      config::stage_info_config s;
      s.set_stageid(1000 + i);
      s.set_stagename("Stage " + std::to_string(i));
      s.mutable_imagesize()->set_x(1024);
      s.mutable_imagesize()->set_y(512);
      s.mutable_imagerect()->set_z(512);
      s.mutable_imagerect()->set_w(256);
      // Calling the mutable accessor is enough to make the sub-message present, with none of its
      // fields set.
      s.mutable_hedengpos();
      pack.Add(ConfigFile::stage_info_config, s);
    }
    for (int i = 1; i <= 1000; ++i) {
      config::soul_config soul;
      soul.set_soulid(40000 + i);
      soul.set_heroid(10000 + i);
      soul.set_combinecount(30);
      pack.Add(ConfigFile::soul_config, soul);
      config::hero_join_config join;
      join.set_herojoinseriesid(i / 4);
      join.set_herojoinid(10000 + i);
      join.set_herojoindesc("Attack +" + std::to_string(i % 20) + "%");
      pack.Add(ConfigFile::hero_join_config, join);
      config::material_config material;
      material.set_materialid(2000 + i);
      material.set_jexp(i % 3);
      pack.Add(ConfigFile::material_config, material);
      config::goods_config goods;
      goods.set_goodsid(i / 5);
      goods.set_salenum(i % 5 * 10);
      goods.set_consume(50 + i % 5 * 10);
      // Five rows share a goodsid (rows 5 to 9 all have 1), so the row number is given as the key
      // to tell them apart.
      pack.Add(ConfigFile::goods_config, std::to_string(i), goods);
    }
    for (int i = 1; i <= 100; ++i) {
      config::properity_config p;
      p.set_properityid(i);
      p.set_properityname("Attribute " + std::to_string(i));
      pack.Add(ConfigFile::properity_config, p);
    }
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

// Built on the first call and shared by all the benchmarks here. Each one calls this before its
// timed loop, so any of them can run alone and writing the pack is not timed.
Fixture& Pack() {
  static Fixture fixture;
  return fixture;
}

// Clears both singletons and the ready flag first, so each call reads from the start. The list is
// taken by value because it is moved into the reader; a caller's own list survives for its next
// iteration.
void ReadConfig(std::vector<ConfigWrapperRegistration> wrappers) {
  DBProtoManager::clearInstance();
  ProtoManager::clearInstance();
  MainState::g_isProtoInited = false;
  DBProtoManager& reader = DBProtoManager::Instance();
  reader.SetWrapperRegistrations(std::move(wrappers), false);
  while (!reader.ReadIndexStep()) {
  }
}

void BM_ReadIndexWithoutWrappers(benchmark::State& state) {
  Pack();
  for (auto _ : state) ReadConfig({});
}
BENCHMARK(BM_ReadIndexWithoutWrappers)->Unit(benchmark::kMillisecond);

void BM_ReadIndexAndCreateEveryWrapper(benchmark::State& state) {
  Pack();
  // Sorted once outside the loop; only the copy passed to each call falls within the timing.
  std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
  for (auto _ : state) ReadConfig(all);
  state.counters["wrappers"] = static_cast<double>(ProtoManager::Instance().protoCount());
}
BENCHMARK(BM_ReadIndexAndCreateEveryWrapper)->Unit(benchmark::kMillisecond);

void BM_HeroFirstLookups(benchmark::State& state) {
  Pack();
  ReadConfig({});
  for (auto _ : state) {
    // A new wrapper for each iteration starts with nothing cached, so every key takes the slow
    // path again. The reader, set up once above, is kept.
    HeroConfig heroes;
    for (int i = 1; i <= kHeroes; i += 10) benchmark::DoNotOptimize(heroes.getHeroConfigData(10000 + i));
  }
  state.SetItemsProcessed(state.iterations() * (kHeroes / 10));
}
BENCHMARK(BM_HeroFirstLookups)->Unit(benchmark::kMicrosecond);

void BM_HeroCachedLookups(benchmark::State& state) {
  Pack();
  ReadConfig({});
  HeroConfig heroes;
  // Warms the same 200 keys that the timed loop asks for; a different start or step there would
  // mix first lookups into the result.
  for (int i = 1; i <= kHeroes; i += 10) heroes.getHeroConfigData(10000 + i);
  for (auto _ : state) {
    for (int i = 1; i <= kHeroes; i += 10) benchmark::DoNotOptimize(heroes.getHeroConfigData(10000 + i));
  }
  state.SetItemsProcessed(state.iterations() * (kHeroes / 10));
}
BENCHMARK(BM_HeroCachedLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
