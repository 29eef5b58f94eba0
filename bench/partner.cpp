// Opening the partner collection with a full pack of 200 heroes and 200 soul
// stacks. The hero page builds its three groups in the frame the tab opens
// (and refills them in place on each hero-bag update); the soul page builds
// two items in its first frame and two in each later frame. The goal: no such
// frame over 8 ms of CPU in a release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/config_store.h"
#include "config_start_up.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/transform.h"
#include "hero/hero_prefabs.h"
#include "hero/partner_fragment_page.h"
#include "hero/partner_popup.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "tools/config-pack/pack_builder.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_root.h"
#include "widgets/cards/card_prefabs.h"

namespace {

constexpr int kHeroes = 200;

class PartnerFixture {
 public:
  PartnerFixture() {
    engine::Debug::SetEchoToStderr(false);
    config_pack::PackBuilder builder;
    std::string heroes, souls, items, series;
    for (int i = 1; i <= kHeroes; ++i) {
      const std::string id = std::to_string(10000 + i), soul = std::to_string(40000 + i);
      heroes += "row { HeroId: " + id + " HeroName: \"Hero " + id + "\" SeriesId: " + std::to_string(i) +
                " Color: " + std::to_string(2 + i % 5) + " Aptitude: " + std::to_string(8 + i % 8) +
                " SoulID: " + soul + " SoulNum: 30 }\n";
      series += "row { HeroSeriesId: " + std::to_string(i) + " HeroIds: " + id + " }\n";
      souls += "row { soulId: " + soul + " heroId: " + id + " tongQian: 1000 combineCount: 20 }\n";
      items += "row { ItemId: " + soul + " ItemType: 5 ItemName: \"Soul\" ItemColor: " + std::to_string(1 + i % 5) + " }\n";
    }
    std::string unlock;
    for (int p = 1; p <= 12; ++p) unlock += "row { ModuleKey: \"TeamPos_Pos" + std::to_string(p) + "\" OpenLevel: 1 }\n";
    std::string error;
    ok_ = config_pack::AddTableSource(builder, ConfigFile::hero_config, heroes, &error) &&
          config_pack::AddTableSource(builder, ConfigFile::hero_series_config, series, &error) &&
          config_pack::AddTableSource(builder, ConfigFile::soul_config, souls, &error) &&
          config_pack::AddTableSource(builder, ConfigFile::item_config, items, &error) &&
          config_pack::AddTableSource(builder, ConfigFile::module_unlock_config, unlock, &error);
    if (ok_) builder.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error);
    ok_ = ok_ && bench::StartConfig({"HeroConfig", "HeroSeriesConfig", "SoulConfig", "ItemConfig", "ModuleUnlockConfig"});
    if (!ok_) {
      error_ = error.empty() ? "config start-up failed" : error;
      return;
    }
    PlayerData& p = PlayerData::Instance();
    p.level = 60;
    p.heroPackageLimit = 300;
    module_hero::PBHeroTeamList team;
    module_hero::PBHeroSupportTeamList support;
    for (int i = 1; i <= kHeroes; ++i) {
      auto hero = std::make_shared<module_hero::PBHero>();
      hero->set_pack_pos(i);
      hero->mutable_base_info()->set_hero_id(10000 + i);
      hero->mutable_base_info()->set_hero_level(1 + i % 60);
      hero->mutable_base_info()->set_get_time(1000 + i);
      hero->mutable_fight_info()->set_power(100 * i);
      p.heroPackage.Set(i, hero);
      auto soul = std::make_shared<module_props::PBPropsGrid2>();
      soul->set_pos(i);
      auto* info = soul->mutable_props()->mutable_props_info();
      info->set_props_id(40000 + i);
      info->set_props_info_id(40000 + i);
      info->set_props_num(i % 25);
      p.soulPackage.Add(i, soul);
      if (i <= 6) {
        auto* t = team.add_hero_team();
        t->set_team_pos(i - 1);
        t->set_pack_pos(i);
      } else if (i <= 12) {
        auto* s = support.add_support_team();
        s->set_team_pos(i - 7);
        s->set_pack_pos(i);
      }
    }
    p.heroTeam = std::make_unique<HeroTeam>(&team);
    p.heroSupportTeam = std::make_unique<HeroSupportTeam>(&support);
    HeroPrefabs::Register();
    CardPrefabs::Register();
    root_ = engine::GameObject::Create("UI Root");
    root_->AddComponent<uikit::UIRoot>();
    root_->AddComponent<uikit::UIPanel>();
  }

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // One page of a fresh popup, standing alone under the root (the rest of the popup goes).
  template <class T>
  T* Page() {
    engine::GameObject* popup = engine::Instantiate(engine::Resources::Load<engine::GameObject>(PartnerPopup::kPath));
    T* page = popup->GetComponentInChildren<T>(true);
    page->transform()->SetParent(root_->transform(), false);
    engine::Object::DestroyImmediate(popup);
    return page;
  }

  engine::Player player;

 private:
  // Its own temporary app folders: the config pack goes there, not into the working folder.
  engine::ScopedAppFolders folders_;
  bool ok_ = false;
  std::string error_;
  engine::GameObject* root_ = nullptr;
};

PartnerFixture& Fixture() {
  static PartnerFixture fixture;
  return fixture;
}

// The frame the hero tab opens: its groups and 200 items built.
void BM_HeroPageFirstBuild(benchmark::State& state) {
  PartnerFixture& f = Fixture();
  if (!f.ok()) {
    state.SkipWithError(f.error().c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    PagePartner* page = f.Page<PagePartner>();
    state.ResumeTiming();
    page->SetVisiable(true);
    state.PauseTiming();
    engine::Object::DestroyImmediate(page->gameObject());
    // The frame's end frees what was destroyed, as it does in the game before the collection opens again.
    f.player.StepFrame(0.033f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeroPageFirstBuild)->Unit(benchmark::kMillisecond);

// A hero-bag update on an open hero tab: every item refilled in place.
void BM_HeroPageRefill(benchmark::State& state) {
  PartnerFixture& f = Fixture();
  if (!f.ok()) {
    state.SkipWithError(f.error().c_str());
    return;
  }
  PagePartner* page = f.Page<PagePartner>();
  page->SetVisiable(true);
  for (auto _ : state) page->RefreshData();
  engine::Object::DestroyImmediate(page->gameObject());
}
BENCHMARK(BM_HeroPageRefill)->Unit(benchmark::kMillisecond);

// The frame the soul tab opens: 200 stacks sorted and the first two items made.
void BM_SoulPageFirstFrame(benchmark::State& state) {
  PartnerFixture& f = Fixture();
  if (!f.ok()) {
    state.SkipWithError(f.error().c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    PartnerFragmentPage* page = f.Page<PartnerFragmentPage>();
    state.ResumeTiming();
    page->SetVisiable(true);
    state.PauseTiming();
    engine::Object::DestroyImmediate(page->gameObject());
    f.player.StepFrame(0.033f);  // the batching object notices its parent is gone
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SoulPageFirstFrame)->Unit(benchmark::kMillisecond);

// Each later frame of the soul tab: two more items, until all 200 exist.
void BM_SoulPageBatchFrame(benchmark::State& state) {
  PartnerFixture& f = Fixture();
  if (!f.ok()) {
    state.SkipWithError(f.error().c_str());
    return;
  }
  PartnerFragmentPage* page = nullptr;
  for (auto _ : state) {
    if (!page || page->items().size() >= static_cast<size_t>(kHeroes)) {
      state.PauseTiming();
      if (page) engine::Object::DestroyImmediate(page->gameObject());
      page = f.Page<PartnerFragmentPage>();
      page->SetVisiable(true);
      state.ResumeTiming();
    }
    f.player.StepFrame(0.033f);
  }
  if (page) engine::Object::DestroyImmediate(page->gameObject());
}
BENCHMARK(BM_SoulPageBatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
