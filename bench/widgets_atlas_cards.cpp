// What screens of icons and cards cost: getting and releasing icons that are
// already in the icon atlas (a scrolling list, a screen opened again), the
// miss that loads a picture and draws it into a free cell, and building a
// list of 100 small item cards.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "config_rows/item_config.pb.h"
#include "core/main_state.h"
#include "core/media/texture_loader.h"
#include "engine/application.h"
#include "engine/assets.h"
#include "engine/atomic_file.h"
#include "engine/debug.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "tools/config-pack/pack_builder.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_creater.h"
#include "widgets/cards/card_prefabs.h"

namespace {

constexpr int kIcons = 100;
constexpr int kCards = 100;

std::string IconPath(int i) { return "textures/icons/item/b" + std::to_string(i) + ".png"; }

// One player and its folders for the whole program: icon pictures on disk and
// the item rows of the cards.
class World {
 public:
  World() : player_(Settings()) {
    engine::Debug::SetEchoToStderr(false);
    auto* tex = engine::Texture2D::Create(92, 92);
    tex->SetPixels(std::vector<engine::Color>(92 * 92, engine::Color::red()));
    const std::string png = tex->EncodeToPNG();
    for (int i = 0; i < 121; ++i)
      engine::WriteFileAtomically(folders_.data() / "Raw" / IconPath(i), png);
    config_pack::PackBuilder builder;
    for (int i = 0; i < kCards; ++i) {
      config::item_config row;
      row.set_itemid(2000 + i);
      row.set_itemtype(2);
      row.set_itemcolor(1 + i % 6);
      row.set_itemname("item " + std::to_string(i));
      row.set_itemres("b" + std::to_string(i % kIcons) + ".png");
      builder.Add(ConfigFile::item_config, row);
    }
    std::string error;
    builder.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error);
    ReadTables();
    CardPrefabs::Register();
  }

  engine::Player& player() { return player_; }
  // Frames until every queued picture is drawn.
  void LoadAll() {
    player_.RunUntil([] { return TextureLoader::loaderCount() == 0 && TextureLoader::queuedCount() == 0; }, 0.02f,
                     10000);
    player_.StepFrame(0.02f);
  }

 private:
  engine::PlayerSettings Settings() const {
    engine::PlayerSettings s;
    s.data_path = folders_.data().string();
    s.documents_path = folders_.documents().string();
    return s;
  }
  static void ReadTables() {
    std::vector<ConfigWrapperRegistration> chosen;
    for (const ConfigWrapperRegistration& reg : ConfigWrapperRegistry::Sorted())
      if (reg.name == "ItemConfig") chosen.push_back(reg);
    DBProtoManager& reader = DBProtoManager::Instance();
    reader.SetWrapperRegistrations(std::move(chosen), false);
    while (!reader.ReadIndexStep()) {
    }
  }

  engine::ScopedAppFolders folders_;
  engine::Player player_;
};

World& TheWorld() {
  static World world;
  return world;
}

// 10,000 gets and releases of icons already in the atlas: half of them in
// use (counted up and down), half kept without references (moved back and
// forth between the two maps). No texture may be made.
void BM_IconAtlasGetsAndReleasesOfIconsInTheAtlas(benchmark::State& state) {
  World& world = TheWorld();
  IconAtlas::clearInstance();
  IconAtlas& atlas = IconAtlas::Instance();
  engine::Material* mat = nullptr;
  engine::Rect uv;
  for (int i = 0; i < kIcons; ++i) atlas.getItem(IconPath(i), mat, uv);
  world.LoadAll();
  for (int i = kIcons / 2; i < kIcons; ++i) atlas.releaseItem(IconPath(i));  // kept, not in use
  std::vector<std::string> paths;
  for (int i = 0; i < kIcons; ++i) paths.push_back(IconPath(i));
  const int textures = engine::Assets::LiveCount<engine::Texture>();
  for (auto _ : state) {
    for (int n = 0; n < 10000; ++n) {
      const std::string& path = paths[static_cast<size_t>(n % kIcons)];
      atlas.getItem(path, mat, uv);
      atlas.releaseItem(path);
    }
    benchmark::DoNotOptimize(uv);
  }
  state.counters["textures_made"] = engine::Assets::LiveCount<engine::Texture>() - textures;
  state.SetItemsProcessed(state.iterations() * 10000);
  IconAtlas::clearInstance();
}
BENCHMARK(BM_IconAtlasGetsAndReleasesOfIconsInTheAtlas)->Unit(benchmark::kMicrosecond);

// A miss: a free cell, the picture loaded from its file in the frames that
// follow and drawn into the cell.
void BM_IconAtlasMissDrawnIntoAFreeCell(benchmark::State& state) {
  World& world = TheWorld();
  IconAtlas::clearInstance();
  int next = 0;
  engine::Material* mat = nullptr;
  engine::Rect uv;
  for (auto _ : state) {
    if (next == 121) {
      state.PauseTiming();
      IconAtlas::clearInstance();
      next = 0;
      state.ResumeTiming();
    }
    IconAtlas::Instance().getItem(IconPath(next++), mat, uv);
    world.LoadAll();
  }
  IconAtlas::clearInstance();
}
BENCHMARK(BM_IconAtlasMissDrawnIntoAFreeCell)->Unit(benchmark::kMicrosecond);

// 100 small item cards made for a list (their icons, frames and backgrounds
// already in the atlas, as in a list shown before).
void BM_ListOf100ItemCards(benchmark::State& state) {
  World& world = TheWorld();
  IconAtlas::clearInstance();
  std::vector<CardBase*> cards;
  auto build = [&cards] {
    for (int i = 0; i < kCards; ++i) cards.push_back(CardCreater::CreateCard(0, 2000 + i, 2));
  };
  auto drop = [&cards, &world] {
    for (CardBase* c : cards) engine::Object::Destroy(c->gameObject());
    cards.clear();
    world.player().StepFrame(0.02f);
  };
  build();
  world.LoadAll();
  drop();
  for (auto _ : state) {
    build();
    state.PauseTiming();
    drop();
    state.ResumeTiming();
  }
  IconAtlas::clearInstance();
}
BENCHMARK(BM_ListOf100ItemCards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
