// The frame that ends a login: a role-base reply of nearly 64 KiB (a full hero
// package with its team, a full bag, souls, jewels and the daily tasks)
// decoded by the receive table and applied by its handler, dots included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/wrapper_registry.h"
#include "config_rows/hero_config.pb.h"
#include "config_rows/item_config.pb.h"
#include "config_rows/module_unlock_config.pb.h"
#include "core/main_state.h"
#include "core/module_core.pb.h"
#include "core/msg_manager.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "handlers/message_handlers.h"
#include "net/net_manager.h"
#include "player/activity/active_data.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "tools/config-pack/pack_builder.h"

namespace {

// Together these counts drive the size of the serialized reply, which the "bytes" counter reports.
// The pack limits in RoleBase are separate literals, 400 for heroes and 1200 for the bag, so
// raising a count here does not raise its limit.
constexpr int kHeroes = 400;
constexpr int kBagItems = 1150;
constexpr int kSouls = 600;
constexpr int kJewels = 200;
constexpr int kTasks = 600;

// One id fills both props_id and props_info_id. The first parameter cycles through 0 to 29 with
// the position: 29 gives 29, 30 gives 0.
module_props::PBPropsGrid2 Grid(int pos, int itemId, int num) {
  module_props::PBPropsGrid2 g;
  g.set_pos(pos);
  module_props::PBPropsInfo* info = g.mutable_props()->mutable_props_info();
  info->set_props_type(2);
  info->set_props_id(itemId);
  info->set_props_info_id(itemId);
  info->set_props_num(num);
  info->set_props_param1(pos % 30);
  return g;
}

// Every value is a constant or comes from a loop index, so each run decodes the same message and
// timings stay comparable.
std::string RoleBase() {
  module_core::PBMsgRoleBaseInfoRes msg;
  msg.set_rolename("Consort of the Eastern Palace");
  msg.set_roleid(120734);
  msg.set_server_time(1'700'000'000'000);
  msg.set_user_name("account-000123");
  msg.set_user_id(900123);
  msg.set_ledra_id(31);
  msg.set_is_show_vip_lvl(1);
  module_core::PBRoleNumericalValue* numbers = msg.mutable_numerical();
  numbers->set_level(60);
  numbers->set_silver(12'345'678);
  numbers->set_gold(4321);
  numbers->set_vip_lvl(7);
  module_hero::PBMsgAllHeroInfo* heroes = msg.mutable_all_hero_info();
  heroes->mutable_hero_list()->set_pack_limit(400);
  for (int i = 1; i <= kHeroes; ++i) {
    module_hero::PBHero* hero = heroes->mutable_hero_list()->add_hero();
    hero->set_pack_pos(i);
    // Ids run from 300001 to 300006, the six the fixture writes to the hero table: i = 5 gives
    // 300006 and i = 6 wraps to 300001. A wider modulus needs more hero rows there.
    hero->mutable_base_info()->set_hero_id(300001 + i % 6);
    hero->mutable_base_info()->set_hero_level(20 + i % 40);
    hero->mutable_fight_info()->set_power(1000 + i * 7);
    hero->mutable_fight_info()->set_atk(300 + i);
    hero->mutable_fight_info()->set_hp(5000 + i * 3);
    hero->mutable_fight_info()->set_wuli_def(200 + i);
    hero->mutable_fight_info()->set_fashu_def(180 + i);
  }
  for (int t = 0; t < 6; ++t) {
    module_hero::PBHeroTeam* entry = heroes->mutable_hero_team_list()->add_hero_team();
    entry->set_team_pos(t);
    // Points at heroes 1 to 6 of the list above, whose ids all differ.
    entry->set_pack_pos(t + 1);
    entry->set_square_pos(t);
    for (int part = 1; part <= 4; ++part) {
      module_hero::PBHeroPropsPos* slot = entry->mutable_equip_list()->add_props_list();
      slot->set_props_index(part);
      // Four consecutive positions a team member, none shared: t = 0 takes 1 to 4, t = 5 takes 21
      // to 24.
      slot->set_props_pos(1 + t * 4 + (part - 1));
    }
  }
  for (int i = 1; i <= kSouls; ++i) *heroes->mutable_soul_list()->add_soul() = Grid(i, 4000 + i, 1 + i % 50);
  // The 200 jewels share twelve ids, 6000 to 6011, while each soul above has an id of its own.
  for (int i = 1; i <= kJewels; ++i) *heroes->mutable_jewel_list()->add_jewel() = Grid(i, 6000 + i % 12, 1);
  msg.mutable_props_pack()->set_player_pack_limit(1200);
  // Ids cycle through 9000 to 9099, exactly the item rows the fixture packs, so every bag item
  // finds its row. The 1150 grids leave 50 free under the limit.
  for (int i = 1; i <= kBagItems; ++i) {
    *msg.mutable_props_pack()->mutable_player_pack_()->add_grid_list() = Grid(i, 9000 + i % 100, 1 + i % 20);
  }
  for (int i = 1; i <= kTasks; ++i) {
    module_task::PBTaskInfo* task = msg.mutable_task_list()->add_task_info();
    task->set_task_id(100 + i);
    // Progress runs from 0 to 4 against a need of 5, so no task arrives complete.
    task->set_cur_value(i % 5);
    task->set_need_value(5);
    module_props::PBPropsInfo* reward = task->mutable_reward()->add_props_list();
    reward->set_props_id(3);
    reward->set_props_num(10 * i);
  }
  msg.mutable_client_data()->set_first_bat_state(2);
  return msg.SerializeAsString();
}

// Holds what all iterations share: the config tables, the serialized reply and the installed
// handlers. The app folders are a member, so they exist before the constructor body writes the
// pack into them.
class RoleBaseFixture {
 public:
  RoleBaseFixture() {
    engine::Debug::SetEchoToStderr(false);
    config_pack::PackBuilder builder;
    for (int i = 0; i < 100; ++i) {
      config::item_config row;
      row.set_itemid(9000 + i);
      row.set_itemtype(i % 2 ? 13 : 14);
      row.set_itemcolor(1 + i % 4);
      builder.Add(ConfigFile::item_config, row);
    }
    for (int i = 1; i <= 6; ++i) {
      config::hero_config hero;
      hero.set_heroid(300000 + i);
      hero.set_seriesid(i);
      builder.Add(ConfigFile::hero_config, hero);
    }
    for (int pos = 1; pos <= 12; ++pos) {
      config::DBModuleUnlock row;
      row.set_modulekey("TeamPos_Pos" + std::to_string(pos));
      // Opening levels run from 3 to 36, all below the reply's role level of 60.
      row.set_openlevel(pos * 3);
      builder.Add(ConfigFile::module_unlock_config, row);
    }
    std::string error;
    builder.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error);
    // Comes after the write, since the index is read from the pack just written.
    ready_ = StartUp();
    body_ = RoleBase();
    MessageHandlers::Install();
  }
  bool ready() const { return ready_; }
  const std::string& body() const { return body_; }

 private:
  // Reads the config index with just the three wrappers this benchmark names. Both managers and
  // the flag are reset first, so the result speaks for this read alone.
  static bool StartUp() {
    DBProtoManager::clearInstance();
    ProtoManager::clearInstance();
    MainState::g_isProtoInited = false;
    const std::vector<std::string_view> names = {"ItemConfig", "HeroConfig", "ModuleUnlockConfig"};
    std::vector<ConfigWrapperRegistration> chosen;
    // The outer loop walks the registry, so the chosen wrappers keep its sorted order whatever the
    // order of the names. A name without a registration is passed over silently.
    for (const ConfigWrapperRegistration& reg : ConfigWrapperRegistry::Sorted()) {
      for (std::string_view name : names) {
        if (reg.name == name) chosen.push_back(reg);
      }
    }
    DBProtoManager& reader = DBProtoManager::Instance();
    reader.SetWrapperRegistrations(std::move(chosen), false);
    // Runs the steps back to back, with no frames between them. The flag, not the end of this
    // loop, tells whether the read succeeded.
    while (!reader.ReadIndexStep()) {
    }
    return MainState::g_isProtoInited;
  }

  engine::ScopedAppFolders folders_;
  bool ready_ = false;
  std::string body_;
};

// Built on the first call and kept until exit. The library may call the benchmark function several
// times while settling the iteration count, and the set-up is then paid once, outside the timed
// loop.
RoleBaseFixture& Fixture() {
  static RoleBaseFixture fixture;
  return fixture;
}

// One login's reply on a fresh player state.
void BM_RoleBaseDecodeAndApply(benchmark::State& state) {
  RoleBaseFixture& fixture = Fixture();
  if (!fixture.ready()) {
    state.SkipWithError("config start-up failed");
    return;
  }
  const std::string& body = fixture.body();
  const ReceiveTable& table = NetManager::Instance().receiveTable();
  for (auto _ : state) {
    // Without these resets, later iterations would apply the reply over the state the previous one
    // left. The config managers stay loaded, and NetManager is left alone because the table
    // reference above comes from it.
    state.PauseTiming();
    PlayerData::clearInstance();
    PackData::clearInstance();
    RedDotManager::clearInstance();
    ActiveData::clearInstance();
    MsgManager::clearInstance();
    state.ResumeTiming();
    table.Dispatch(module_core::ID_ROLE_BASE_RES, reinterpret_cast<const uint8_t*>(body.data()), 0,
                   static_cast<int>(body.size()));
  }
  state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_RoleBaseDecodeAndApply)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
