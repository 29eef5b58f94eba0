// What a change of the bag costs the frame it arrives in: the props notice
// applied to bags of 100 to 2,700 items, followed by the dots it recomputes (the bag dot,
// the experience books, all four dot sets of the six team positions and the
// equipment notice).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "config_rows/equip_config.pb.h"
#include "config_rows/hero_config.pb.h"
#include "config_rows/item_config.pb.h"
#include "config_rows/material_config.pb.h"
#include "config_rows/module_unlock_config.pb.h"
#include "config_rows/other_config.pb.h"
#include "core/main_state.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "hero/module_hero.pb.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/player_messages.h"
#include "player/reddot/red_dot_manager.h"
#include "props/module_props.pb.h"
#include "tools/config-pack/pack_builder.h"

namespace {

// A bag of `items` grids in the shares of a 300-grid one: 120 equipment pieces (ids
// 5000.., four parts), 40 materials (ids 7000..), 40 boxes (ids 8000.., keys 8500..) and the rest.
constexpr int kLargestBag = 2700;
struct BagShape {
  explicit BagShape(int items)
      : bagItems(items), equipItems(items * 2 / 5), materials(items * 2 / 15), boxes(items * 2 / 15),
        others(items - equipItems - materials - boxes) {}
  int bagItems, equipItems, materials, boxes, others;
};

module_props::PBPropsGrid2 Grid(int pos, int itemId, int propsType, int level) {
  module_props::PBPropsGrid2 g;
  g.set_pos(pos);
  module_props::PBPropsInfo* info = g.mutable_props()->mutable_props_info();
  info->set_props_type(propsType);
  info->set_props_info_id(itemId);
  info->set_props_num(1);
  info->set_props_param1(level);
  return g;
}

class PlayerFixture {
 public:
  // The tables hold the items of the largest bag; each size fills the bag anew.
  PlayerFixture() : shape_(kLargestBag) {
    const int kEquipItems = shape_.equipItems, kMaterials = shape_.materials, kBoxes = shape_.boxes,
              kOthers = shape_.others;
    engine::Debug::SetEchoToStderr(false);
    config_pack::PackBuilder builder;
    auto item = [&](int id, int type, int color) {
      config::item_config row;
      row.set_itemid(id);
      row.set_itemtype(type);
      row.set_itemcolor(color);
      builder.Add(ConfigFile::item_config, row);
    };
    for (int i = 0; i < kEquipItems; ++i) {
      item(5000 + i, 3, 1 + i % 5);
      config::equip_config equip;
      equip.set_equipid(5000 + i);
      equip.set_pos(1 + i % 4);
      equip.set_equipquality(1 + i % 5);
      equip.set_qualitylevel(60);
      equip.set_maxstars(5);
      equip.set_costparm(10000);
      builder.Add(ConfigFile::equip_config, equip);
    }
    for (int i = 0; i < kMaterials; ++i) {
      item(7000 + i, 102, 2);
      config::material_config material;
      material.set_materialid(7000 + i);
      material.set_jexp(10 + i);
      builder.Add(ConfigFile::material_config, material);
    }
    for (int i = 0; i < kBoxes; ++i) {
      item(8000 + i, 2, 3);
      config::other_config other;
      other.set_otherid(8000 + i);
      other.set_othertype(12);
      other.set_related(8500 + i);  // never held: the bag dot walks every box
      builder.Add(ConfigFile::other_config, other);
    }
    for (int i = 0; i < kOthers; ++i) item(9000 + i, i % 2 ? 13 : 14, 1 + i % 4);
    for (int i = 1; i <= 6; ++i) {
      config::hero_config hero;
      hero.set_heroid(300000 + i);
      hero.set_seriesid(i);
      builder.Add(ConfigFile::hero_config, hero);
    }
    for (const char* key : {"EQUIP_UNLOCK", "Plunder_Token", "JEWEL_UNLOCK_POS1", "JEWEL_UNLOCK_POS2",
                            "JEWEL_UNLOCK_POS3", "JEWEL_UNLOCK_POS4", "TeamPos_Pos1", "TeamPos_Pos2",
                            "TeamPos_Pos3", "TeamPos_Pos4", "TeamPos_Pos5", "TeamPos_Pos6"}) {
      config::DBModuleUnlock row;
      row.set_modulekey(key);
      row.set_openlevel(1);
      builder.Add(ConfigFile::module_unlock_config, row);
    }
    std::string error;
    builder.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error);
    ready_ = StartUp();
  }

  // True once the bag holds `items` grids.
  bool Bag(int items) {
    if (!ready_) return false;
    if (filled_ != items) Fill(BagShape(items));
    filled_ = items;
    return true;
  }

  // One equipment piece strengthened: the change the notice carries.
  module_props::PBMsgPropsNotify Notice(int level) const {
    module_props::PBMsgPropsNotify notify;
    module_props::PBMsgPropsNotifyInfo* entry = notify.add_props_list();
    entry->set_type(module_define::E_NOTIFY_MODIFY);
    entry->set_pack_type(8);
    *entry->mutable_props() = Grid(1, 5000, 3, level);
    return notify;
  }

 private:
  static bool StartUp() {
    DBProtoManager::clearInstance();
    ProtoManager::clearInstance();
    MainState::g_isProtoInited = false;
    const std::vector<std::string_view> names = {
        "ItemConfig", "SoulConfig", "EquipConfig", "HeroExpConfig", "MaterialConfig", "OtherConfig", "HeroConfig",
        "EquipUpgradeCostConfig", "ProperityConfig", "EquipResonateConfig", "TokenConfig", "XinjiLevelConfig",
        "XinjiUnlockConfig", "GemConfig", "ModuleUnlockConfig"};
    std::vector<ConfigWrapperRegistration> chosen;
    for (const ConfigWrapperRegistration& reg : ConfigWrapperRegistry::Sorted()) {
      for (std::string_view name : names) {
        if (reg.name == name) chosen.push_back(reg);
      }
    }
    DBProtoManager& reader = DBProtoManager::Instance();
    reader.SetWrapperRegistrations(std::move(chosen), false);
    while (!reader.ReadIndexStep()) {
    }
    return MainState::g_isProtoInited;
  }

  static void Fill(const BagShape& shape) {
    const int kEquipItems = shape.equipItems, kMaterials = shape.materials, kBoxes = shape.boxes,
              kOthers = shape.others;
    PlayerData& player = PlayerData::Instance();
    player.level = 80;
    player.silver = 1'000'000;
    module_hero::PBHeroTeamList team;
    for (int t = 0; t < 6; ++t) {
      auto hero = std::make_shared<module_hero::PBHero>();
      hero->set_pack_pos(t + 1);
      hero->mutable_base_info()->set_hero_id(300001 + t);
      hero->mutable_base_info()->set_hero_level(40);
      player.heroPackage.Add(t + 1, hero);
      module_hero::PBHeroTeam* entry = team.add_hero_team();
      entry->set_team_pos(t);
      entry->set_pack_pos(t + 1);
      entry->set_square_pos(t);
      // Each position wears four pieces of the first 24 equipment grids.
      for (int part = 1; part <= 4; ++part) {
        module_hero::PBHeroPropsPos* slot = entry->mutable_equip_list()->add_props_list();
        slot->set_props_index(part);
        slot->set_props_pos(1 + t * 4 + (part - 1));
      }
      entry->mutable_keepsake_list();
      entry->mutable_jewel_list();
    }
    player.heroTeam = std::make_unique<HeroTeam>(&team);
    player.equipTeam = std::make_unique<EquipTeam>(&team);

    google::protobuf::RepeatedPtrField<module_props::PBPropsGrid2> bag;
    int pos = 1;
    // Equipment in order of parts, so that team position t wears grids 4t+1 .. 4t+4.
    for (int i = 0; i < kEquipItems; ++i) {
      const int part = (pos - 1) % 4;
      *bag.Add() = Grid(pos++, 5000 + (i / 4) * 4 + part, 3, 10 + i % 30);
    }
    for (int i = 0; i < kMaterials; ++i) *bag.Add() = Grid(pos++, 7000 + i, 2, 0);
    for (int i = 0; i < kBoxes; ++i) *bag.Add() = Grid(pos++, 8000 + i, 2, 0);
    for (int i = 0; i < kOthers; ++i) *bag.Add() = Grid(pos++, 9000 + i, i % 2 ? 13 : 14, 1);
    PackData::Instance().InitPackData(bag);
    RedDotManager::Instance().onRefreshAll();
  }

  BagShape shape_;
  engine::ScopedAppFolders folders_;
  bool ready_ = false;
  int filled_ = 0;
};

PlayerFixture& Fixture() {
  static PlayerFixture fixture;
  return fixture;
}

// The whole notice as the network handler applies it.
void BM_PropsNoticeWithItsDots(benchmark::State& state) {
  PlayerFixture& fixture = Fixture();
  if (!fixture.Bag(static_cast<int>(state.range(0)))) {
    state.SkipWithError("config start-up failed");
    return;
  }
  int level = 10;
  for (auto _ : state) {
    PlayerMessages::OnPropsNotify(fixture.Notice(level));
    level = level == 10 ? 11 : 10;
  }
}
// The argument is the count of grids in the bag, so that the growth with it shows.
BENCHMARK(BM_PropsNoticeWithItsDots)->Arg(100)->Arg(300)->Arg(900)->Arg(2700)->Unit(benchmark::kMicrosecond);

// The two passes a change of the bag runs: every red dot, then the bag's own.
void BM_RefreshAllAndBagDot(benchmark::State& state) {
  PlayerFixture& fixture = Fixture();
  if (!fixture.Bag(static_cast<int>(state.range(0)))) {
    state.SkipWithError("config start-up failed");
    return;
  }
  RedDotManager& dots = RedDotManager::Instance();
  for (auto _ : state) {
    dots.onRefreshAll();
    RedDotManager::calcBagDotStatus();
  }
}
BENCHMARK(BM_RefreshAllAndBagDot)->Arg(100)->Arg(300)->Arg(900)->Arg(2700)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
