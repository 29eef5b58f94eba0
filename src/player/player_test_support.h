/*
 * Gives a test a clean player state, lets it be filled from small protobuf records and shows what
 * the code under test did. The PlayerTest constructor clears the player singletons, then registers
 * one FakeFeatures object for the feature services and one RecordingUi for the screens. A test
 * opens the config tables, builds records with Grid, Hero and TeamEntry, and loads them through
 * FillBag, AddHeroes and SetTeam. Results are read back from the call log, the recorded popups,
 * the bus events and the frames sent to the scripted peer. The destructor clears the process-wide
 * state again, so tests do not depend on their order.
 */
#pragma once
// For the player state's tests: recording stand-ins for the features the
// player state reaches, builders of server records, and a fixture that gives
// each test fresh singletons, a small config pack of its own, the network
// client on a scripted peer and a bus recorder.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "config/config_test_support.h"
#include "core/game_status.h"
#include "core/language_util.h"
#include "core/module_core.pb.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/player_prefs.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "hero/module_hero.pb.h"
#include "net/net_game_request.h"
#include "net/net_test_support.h"
#include "player/activity/active_data.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/model/player_energy_data.h"
#include "player/player_services.h"
#include "player/reddot/advice_checker.h"
#include "player/reddot/red_dot_manager.h"
#include "player/settings/switch_mnager.h"
#include "props/module_props.pb.h"

namespace playertest {

// Every service call, in order, as one text each.
struct CallLog {
  // The fake services append to this one list, so a test can check the order of calls across
  // different services.
  std::vector<std::string> calls;
  void Add(std::string call) { calls.push_back(std::move(call)); }
};

class RecordingUi final : public PlayerUi {
 public:
  // Keeps the bundle pointer itself, so a test can read the values the popup would have been
  // given.
  void ShowPopup(const std::string& path, const BundlePtr& bundle) override { popups.emplace_back(path, bundle); }
  void ShowAlert(const AlertDataPtr& alert) override { alerts.push_back(alert); }
  void ShowLoudSpeakerBroadcast(const std::string& content) override { banners.push_back(content); }
  std::vector<std::pair<std::string, BundlePtr>> popups;
  std::vector<AlertDataPtr> alerts;
  std::vector<std::string> banners;
};

// One object stands in for nine service interfaces. Queries answer from the public fields, which a
// test sets beforehand; commands leave a line in the shared log. SendTrigger is the exception: it
// goes to triggers, so a test can inspect the number and the bundle.
class FakeFeatures final : public HeroJoinAdvice,
                           public EquipEvolution,
                           public LuckyCat,
                           public GuideHooks,
                           public ChatMiniWindow,
                           public ActivityModels,
                           public PalaceHooks,
                           public LocalNotifications,
                           public GmBroadcast {
 public:
  // The log is held by reference and must outlive this object.
  explicit FakeFeatures(CallLog& log) : log_(log) {}

  std::vector<HeroJoinAdviceData> GetHeroJoinAdviceDatas() override { return advice; }
  // An id missing from evoStatus answers -1, so a test can tell an unset item from one whose
  // status was set to 0.
  int32_t GetEquipEvoStatus(int32_t equipId) override {
    auto it = evoStatus.find(equipId);
    return it == evoStatus.end() ? -1 : it->second;
  }
  bool IsInit() override { return luckyCatInit; }
  int32_t maxLuckyTimes() override { return luckyTimes; }
  void SendTrigger(int32_t trigger, const BundlePtr& bundle) override { triggers.emplace_back(trigger, bundle); }
  void ClearGuide() override { log_.Add("ClearGuide"); }
  void DropStoryManager() override { log_.Add("DropStoryManager"); }
  bool Exists() override { return chatMiniExists; }
  void Clear() override { log_.Add("ChatMini.Clear"); }
  void CloseChatMini(const std::string& key) override { log_.Add("ChatMini.Close:" + key); }
  // Showing the window logs "ChatMini.Show:1" and hiding it logs "ChatMini.Show:0".
  void isShowMiniWindow(bool isShow) override { log_.Add(std::string("ChatMini.Show:") + (isShow ? "1" : "0")); }
  void DropGiftInfo() override { log_.Add("DropGiftInfo"); }
  void DropSignInInfo() override { log_.Add("DropSignInInfo"); }
  void DropSevenDayInfo() override { log_.Add("DropSevenDayInfo"); }
  // Logs the number of tasks and replaces the stored list, so three tasks give "SevenDay.Init:3".
  // SevenDayRefreshData instead appends, keeping the history of refreshed tasks.
  void SevenDayInitDataList(const std::vector<std::shared_ptr<module_task::PBTaskInfo>>& tasks) override {
    log_.Add("SevenDay.Init:" + std::to_string(tasks.size()));
    sevenDayTasks = tasks;
  }
  void SevenDayRefreshData(const std::shared_ptr<module_task::PBTaskInfo>& task) override {
    log_.Add("SevenDay.Refresh");
    sevenDayRefreshed.push_back(task);
  }
  void DropPalaceStruggleManager() override { log_.Add("DropPalaceStruggleManager"); }
  void setRefreshNotification() override { log_.Add("Notify.Refresh"); }
  void setKitchenNotification() override { log_.Add("Notify.Kitchen"); }
  void setPalaceNotification() override { log_.Add("Notify.Palace"); }
  void setMaxCount(int32_t num) override { log_.Add("Gm.MaxCount:" + std::to_string(num)); }

  std::vector<HeroJoinAdviceData> advice;
  std::map<int32_t, int32_t> evoStatus;
  // Starts as true so that the activity dot check does not ask the server for the lucky cat's
  // data. Set it to false to exercise that request.
  bool luckyCatInit = true;
  int32_t luckyTimes = 0;
  bool chatMiniExists = false;
  std::vector<std::pair<int32_t, BundlePtr>> triggers;
  std::vector<std::shared_ptr<module_task::PBTaskInfo>> sevenDayTasks;
  std::vector<std::shared_ptr<module_task::PBTaskInfo>> sevenDayRefreshed;

 private:
  CallLog& log_;
};

// ---- Record builders

inline module_props::PBPropsGrid2 Grid(int32_t pos, int32_t itemId, int32_t num = 1, int32_t propsType = 2,
                                       int32_t param1 = 0, int32_t param2 = 0) {
  module_props::PBPropsGrid2 g;
  g.set_pos(pos);
  module_props::PBPropsInfo* info = g.mutable_props()->mutable_props_info();
  info->set_props_type(propsType);
  info->set_props_id(itemId);
  // The item id goes into both id fields, so a reader of either one finds the same item.
  info->set_props_info_id(itemId);
  info->set_props_num(num);
  info->set_props_param1(param1);
  info->set_props_param2(param2);
  return g;
}

inline module_props::PBMsgPropsNotifyInfo Change(int32_t type, const module_props::PBPropsGrid2& grid,
                                                 int32_t packType = 8) {
  module_props::PBMsgPropsNotifyInfo e;
  e.set_type(static_cast<module_define::E_NOTIFY_TYPE>(type));
  e.set_pack_type(packType);
  *e.mutable_props() = grid;
  return e;
}

// Give each hero in a test its own pos: AddHeroes files the hero under it, and team entries refer
// to the hero by the same number.
inline module_hero::PBHero Hero(int32_t pos, int32_t heroId, int32_t level = 1, int32_t power = 0) {
  module_hero::PBHero h;
  h.set_pack_pos(pos);
  h.mutable_base_info()->set_hero_id(heroId);
  h.mutable_base_info()->set_hero_level(level);
  h.mutable_fight_info()->set_power(power);
  return h;
}

// A pair for TeamEntry: index becomes props_index and pos becomes props_pos, the bag position of
// the item placed there.
struct Slot {
  int32_t index;
  int32_t pos;
};

inline module_hero::PBHeroTeam TeamEntry(int32_t teamPos, int32_t packPos, int32_t squarePos,
                                         std::vector<Slot> equips = {}, std::vector<Slot> tokens = {},
                                         std::vector<Slot> jewels = {}) {
  module_hero::PBHeroTeam t;
  t.set_team_pos(teamPos);
  t.set_pack_pos(packPos);
  t.set_square_pos(squarePos);
  // The three lists share one message type, so one helper fills them. Calling the mutable accessor
  // marks a list as present even when no slots were passed.
  auto fill = [](module_hero::PBHeroPropsPosList* list, const std::vector<Slot>& slots) {
    for (const Slot& s : slots) {
      module_hero::PBHeroPropsPos* p = list->add_props_list();
      p->set_props_index(s.index);
      p->set_props_pos(s.pos);
    }
  };
  fill(t.mutable_equip_list(), equips);
  fill(t.mutable_keepsake_list(), tokens);
  fill(t.mutable_jewel_list(), jewels);
  return t;
}

inline module_hero::PBHeroPropsPos SlotPos(int32_t index, int32_t pos) {
  module_hero::PBHeroPropsPos p;
  p.set_props_index(index);
  p.set_props_pos(pos);
  return p;
}

// ---- The fixture

// The table wrappers the player state reads.
inline const std::initializer_list<std::string_view> kPlayerTables = {
    "ItemConfig",        "ActiveBattleConfig", "SoulConfig",       "StageConfig",        "BattleConfig",
    "ChatFaceConfig",    "EquipConfig",        "HeroExpConfig",    "MaterialConfig",     "OtherConfig",
    "AwardConfig",       "VIPRoleConfig",      "HeroConfig",       "EquipUpgradeCostConfig",
    "ProperityConfig",   "EquipResonateConfig", "TokenConfig",     "XinjiLevelConfig",   "XinjiUnlockConfig",
    "GemConfig",         "ActiveBattleListConfig", "ModuleUnlockConfig", "StageBoxConfig",
    "GovernmentClassConfig"};

// Members are built in declaration order before the constructor body runs and destroyed in reverse
// after the destructor body. The order of the fields at the end of the class therefore matters.
class PlayerTest : public WrapperTest {
 protected:
  PlayerTest() {
    // Cleared before anything is wired up, so an instance left by earlier code in the same process
    // cannot leak into this test.
    ResetPlayerState();
    engine::PlayerPrefs::Reset();
    engine::PlayerPrefs::DeleteAll();
    features = std::make_shared<FakeFeatures>(calls);
    ui = std::make_shared<RecordingUi>();
    PlayerServices::SetUi(ui);
    // The same object is registered for every feature, which is why a test needs only the features
    // field to steer answers and read triggers.
    PlayerServices::SetHeroJoinAdvice(features);
    PlayerServices::SetEquipEvolution(features);
    PlayerServices::SetLuckyCat(features);
    PlayerServices::SetGuide(features);
    PlayerServices::SetChatMini(features);
    PlayerServices::SetActivityModels(features);
    PlayerServices::SetPalace(features);
    PlayerServices::SetNotifications(features);
    PlayerServices::SetGmBroadcast(features);
    Texts("");
    // Connects before the test body starts, so requests made by the player state have a peer to go
    // to.
    world.ConnectNow();
  }
  // Runs while the world, the bus recorder and the call log still exist, so the singletons and
  // services are reset before the objects they may reach are gone.
  ~PlayerTest() override {
    ResetPlayerState();
    PlayerServices::Reset();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Reset();
    // The time zone is process-wide, so a test that changed it would otherwise affect the next
    // one.
    engine::WallClock::UseSystemTimeZone();
  }

  // A new singleton holding player state belongs in this list, or its data survives into the next
  // test.
  static void ResetPlayerState() {
    PlayerData::clearInstance();
    PackData::clearInstance();
    RedDotManager::clearInstance();
    ActiveData::clearInstance();
    AdviceChecker::clearInstance();
    SwitchMnager::clearInstance();
    PlayerEnergyData::clearInstance();
    // A plain static flag has no instance to clear, so it is put back by hand.
    GameStatus::IsAppStoreShielding = false;
  }

  // The text table for this test ("key=value" lines).
  static void Texts(const std::string& table) {
    // The old instance is dropped first, so entries of an earlier table do not remain beside the
    // new ones.
    LanguageUtil::clearInstance();
    LanguageUtil::Instance().Init(table);
  }
  // The text table the client ships, for what a player reads.
  static void ShippedTexts() {
    std::ifstream in(ShippedConfigSources().parent_path() / "Resources" / "language.txt", std::ios::binary);
    std::ostringstream table;
    table << in.rdbuf();
    // A fatal assertion returns only from this function. The calling test continues, with the text
    // table it had before.
    ASSERT_FALSE(table.str().empty()) << "the shipped text table is not there";
    Texts(table.str());
  }
  // Every item name of the shipped item table, for the labels that print one.
  static std::vector<std::string> ShippedItemNames() {
    std::ifstream in(ShippedConfigSources() / "item_config.txtpb", std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string table = read.str();
    const std::string key = "ItemName: \"";
    std::vector<std::string> names;
    // For the text ItemName: "Sword", at moves to the S, end lands on the closing quote and substr
    // yields Sword. The next search starts from the value just read, so the loop moves forward
    // each round. A file that could not be opened gives an empty list.
    for (size_t at = table.find(key); at != std::string::npos; at = table.find(key, at)) {
      at += key.size();
      const size_t end = table.find('"', at);
      if (end == std::string::npos) break;
      names.push_back(table.substr(at, end - at));
    }
    return names;
  }

  // Writes the pack with the rows added so far and opens every wrapper the player state reads.
  void OpenTables() {
    Open(kPlayerTables);
  }

  PlayerData& player() { return PlayerData::Instance(); }
  PackData& pack() { return PackData::Instance(); }
  RedDotManager& dots() { return RedDotManager::Instance(); }

  // Fills the bag as the login does.
  void FillBag(const std::vector<module_props::PBPropsGrid2>& grids) {
    google::protobuf::RepeatedPtrField<module_props::PBPropsGrid2> list;
    for (const auto& g : grids) *list.Add() = g;
    pack().InitPackData(list);
  }
  void AddHeroes(const std::vector<module_hero::PBHero>& heroes) {
    // Each hero is copied into its own shared object, so changing the test's record afterwards
    // does not change the package. The record's pack_pos is the key.
    for (const auto& h : heroes) player().heroPackage.Set(h.pack_pos(), std::make_shared<module_hero::PBHero>(h));
  }
  // The battle team (and what it wears) as the login builds it.
  void SetTeam(const std::vector<module_hero::PBHeroTeam>& entries);
  int BusCount(int id) const {
    int n = 0;
    // The comparison yields 0 or 1, so each matching event adds one.
    for (const auto& e : bus.events) n += e.first == id;
    return n;
  }
  // The bundle of the last event of that id, or null.
  BundlePtr BusLast(int id) const {
    // Walks from the newest event back. Null can also mean that the event was sent without a
    // bundle; BusCount tells the two cases apart.
    for (auto it = bus.events.rbegin(); it != bus.events.rend(); ++it) {
      if (it->first == id) return it->second;
    }
    return nullptr;
  }
  // The frames the client wrote to the server, as (id, body).
  std::vector<net::ClientFrame> Sent() {
    // Runs one frame of the world before reading, so each call also moves the client forward.
    world.Frame();
    return world.peer->frames();
  }


  net::NetTestWorld world;
  // After the world: its player points the application's folders elsewhere.
  engine::ScopedAppFolders folders;
  // Declared before features because the fake keeps a reference to it; members go in reverse
  // order, so the log is destroyed later.
  CallLog calls;
  std::shared_ptr<FakeFeatures> features;
  std::shared_ptr<RecordingUi> ui;
  // After the world, which starts a fresh bus: the events the player state posts.
  net::BusRecorder bus{{25, 29, 60, 65, 1500, 2141, 3000, 3001, 3006, 7010, 7015, 7018, 7021, 8000, 10030, 10031,
                        13000, 13018}};
};

// Builds both objects from the same list, so the heroes in the team and the equipment they wear
// agree. The previous objects are destroyed, so raw pointers taken from them earlier must not be
// used afterwards.
inline void PlayerTest::SetTeam(const std::vector<module_hero::PBHeroTeam>& entries) {
  module_hero::PBHeroTeamList list;
  for (const auto& e : entries) *list.add_hero_team() = e;
  player().heroTeam = std::make_unique<HeroTeam>(&list);
  player().equipTeam = std::make_unique<EquipTeam>(&list);
}

}  // namespace playertest
