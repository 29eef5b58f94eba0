// Every row the feature handlers add to the receive table, driven by a decoded
// message: what it posts on the bus (the ids in order and the keys of the last
// one's bundle), which screen it opens, and what it changes.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <google/protobuf/text_format.h>

#include "core/game_status.h"
#include "core/main_state.h"
#include "battle/module_battle.pb.h"
#include "core/msg_id.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "guqin/module_guqin.pb.h"
#include "hero/module_hero.pb.h"
#include "task/module_task.pb.h"
#include "handlers/handler_test_support.h"
#include "handlers/campaign_receive.h"
#include "handlers/chat_receive.h"
#include "handlers/item_receive.h"
#include "player/player_messages.h"
#include "protocol/test_case_name.h"

namespace handlertest {
namespace {

using Fixture = HandlerTest;

// One case of the table. The test body uses the fields in the order setup, id and body, events,
// keys, screen, check. A row that lists no event also demands silence: none of the ids watched for
// the whole table may be posted by its message.
struct Row {
  const char* name;
  uint16_t id;
  // The message in protobuf text form, not wire bytes. An empty text is a valid message with no
  // field set, which many rows use to drive the case of missing fields.
  std::string body;
  std::vector<int> events;        // posted in this order (others may come between)
  std::vector<std::string> keys;  // in the bundle of the last of them
  // Compared with the kind and path of the first screen shown; "queued popup panels/..." is a
  // further form in use. Empty means that no screen may be shown at all. A row whose popup goes
  // through ui->popups therefore leaves this empty and looks there in its check.
  std::string screen;             // "popup panels/..." or "panel panels/..."; empty: none
  // Runs after Prepare and after the recorder has started, but before the message, so it can put
  // state in place that the config tables need to be loaded for. It must not send a frame: the
  // test stops if one is waiting. Null when the default state is enough.
  std::function<void(Fixture&)> setup;
  // Runs last, when the common checks on events, keys and screen are done and bus.events holds
  // what was recorded. A failed ASSERT in the test body ends the test before this is called.
  std::function<void(Fixture&)> check;
};

std::vector<uint16_t> SentIds(Fixture& t);

// The using declarations make members of HandlerTest public here. The rows' setup and check
// functions are plain lambdas outside the class, so they could not reach protected members of the
// fixture without this. A row that needs another member of the base needs another line in this
// list.
class ReceiveRowTest : public HandlerTest, public ::testing::WithParamInterface<Row> {
 public:
  using HandlerTest::bus;
  using HandlerTest::features;
  using HandlerTest::loginBridge;
  using HandlerTest::later;
  using HandlerTest::player;
  using HandlerTest::screens;
  using HandlerTest::Sent;
  using HandlerTest::ui;
  using HandlerTest::world;
  using HandlerTest::pack;
  using HandlerTest::FillBag;
  using HandlerTest::errorsLogged;
  using HandlerTest::SetTeam;
  // Puts the same config rows in place for each case of the table, and then opens the tables the
  // handlers look things up in. A row of kRows may rely on these values, so changing one here can
  // change the outcome of several cases.
  void Prepare() {
    // Text 1 has two placeholders, and the row "broadcast" expects the raw text and its arguments
    // side by side, not filled in. Text 103 serves the two rows about held broadcasts. No text has
    // the key 55, which is what the row without a text relies on.
    AddRows(ConfigFile::broadcast_config, R"(row { ID: 1 Content: "{0} drew {1}" } row { ID: 103 Content: "robbed" })");
    // Related gives the id 2002 that the use-item dialog must hand on as relatedId for item 2001.
    // The dialog's other numbers come from the message and the bag.
    AddRows(ConfigFile::other_config, "row { OtherId: 2001 OtherType: 0 SellCoin: 3 Related: 2002 }");
    AddRows(ConfigFile::item_config, R"(row { ItemId: 2001 ItemType: 2 ItemName: "Box" ItemColor: 2 })");
    AddRows(ConfigFile::hero_config, R"(row { HeroId: 10001 HeroName: "Mei" Color: 3 })");
    // The level from which the world info leads to the town: at 30 MainMenuPanel opens, at 29
    // HeDengPanel. The two rows on each side of this limit set the player's level themselves.
    AddRows(ConfigFile::game_config, R"(row { Name: "GameEntryMenuLevel" Value: 30 })");
    Open({"GameConfig", "ItemConfig",        "ActiveBattleConfig", "SoulConfig",       "StageConfig",        "BattleConfig",
          "ChatFaceConfig",    "EquipConfig",        "HeroExpConfig",    "MaterialConfig",     "OtherConfig",
          "AwardConfig",       "VIPRoleConfig",      "HeroConfig",       "EquipUpgradeCostConfig",
          "ProperityConfig",   "EquipResonateConfig", "TokenConfig",     "XinjiLevelConfig",   "XinjiUnlockConfig",
          "GemConfig",         "ActiveBattleListConfig", "ModuleUnlockConfig", "StageBoxConfig",
          "GovernmentClassConfig", "BroadcastConfig", "HeroJoinSeriesConfig", "EquipJoinConfig"});
  }
};

// The ids of the frames sent so far, in the order of sending. Rows compare the whole list, so a
// request too many fails as well as a missing one. The cast is not checked at run time: the
// fixture passed in must be a ReceiveRowTest, as it is in the test below.
std::vector<uint16_t> SentIds(Fixture& t) {
  std::vector<uint16_t> ids;
  for (const auto& f : static_cast<ReceiveRowTest&>(t).Sent()) ids.push_back(f.id);
  return ids;
}

// Gives the rows' lambdas the derived fixture with its public members. Row stores functions that
// take the base type, because the row type is itself a parameter of the derived class and has to
// be complete before it.
ReceiveRowTest& T(Fixture& t) { return static_cast<ReceiveRowTest&>(t); }

// Fights whose reports the rules cannot play.
class RefusingFights final : public FightReports {
 public:
  // The returned text is the reason for the refusal. It must reach the error log, where
  // CheckRefusedFight looks for the same words, while the player sees the general text
  // Fight_ReportRefused. The bundle is left without a report.
  std::string PutFightReport(Bundle&, const module_fight::PBFightReport&,
                             std::optional<std::vector<module_drop::PBDropList>>) override {
    return "the report has no wave";
  }
  void PutReplayReport(Bundle&, const module_fight::PBFightEndReport&) override {}
};

// Call this from a row's setup: the handler takes its fights from HandlerServices when the message
// arrives, so the refusing ones have to be in place before that.
void RefuseFights() { HandlerServices::SetFights(std::make_shared<RefusingFights>()); }

// No fight starts, so none is reported as won; the player is told.
void CheckRefusedFight(Fixture& t) {
  // bus.events is filled from the recorder just before a row's check runs, so this loop sees the
  // events of the setup and of the message. FIGHT_START is among the watched ids because other
  // rows expect it; otherwise its absence would prove nothing.
  for (const auto& e : T(t).bus.events) EXPECT_NE(e.first, MsgID::FIGHT_START);
  // Exactly one alert is asked for, so a handler that tells the player twice fails here. The
  // ASSERT also guards the read of alerts[0] in the next check.
  ASSERT_EQ(T(t).screens->alerts.size(), 1u);
  EXPECT_EQ(T(t).screens->alerts[0]->content, LanguageUtil::Get("Fight_ReportRefused"));
  EXPECT_EQ(T(t).errorsLogged("the report has no wave"), 1);
}

// The emperor trip's map as "id new passed" lines.
std::vector<std::string> TripBattles() {
  std::vector<std::string> out;
  const WhereGoInfo& info = WhereGoInfo::Instance();
  // Before a trip has been entered there is no group, and reading BattleList[0] would go past the
  // end. The result is then an empty list.
  if (info.BattleList.empty()) return out;
  // Only the first group is turned into text. A battle that is neither new nor passed shows as its
  // bare id, so the marks 0 and missing look alike: "1 passed", "2 new", "3".
  for (const auto& b : info.BattleList[0].battle_status()) {
    out.push_back(std::to_string(b.id()) + (b.is_new() > 0 ? " new" : "") + (b.is_pass() > 0 ? " passed" : ""));
  }
  return out;
}

// Puts a trip in place that a reply can then change. The texts are parsed into a new fragment list
// and into the first group, and TextFormat clears its target first, so an empty text gives an
// empty record and not the one left before. NewFragList is not touched; rows that need it set it
// themselves.
void HoldTrip(const std::string& frags, const std::string& group) {
  WhereGoInfo& info = WhereGoInfo::Instance();
  info.FragList = std::make_shared<module_drop::PBDropList>();
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(frags, info.FragList.get()));
  info.BattleList.resize(1);
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(group, &info.BattleList[0]));
  // Rows that expect a value to survive a reply look for these: vip_alarm 3, next_reset_cost 40
  // and boss_battle_id 99. They differ from zero, so a handler that rebuilds the record from a
  // message without these fields is noticed.
  info.BaseData = {2, 3, 40, 1, 99};
}

// Reads the drop from the screen shown last, so a screen must have been shown. The test body
// ensures this before a check runs, provided the row names a screen.
std::shared_ptr<module_battle::PBMsgPassBattleDrop> WinDrop(Fixture& t) {
  return T(t).screens->shown.back().bundle->getValue<std::shared_ptr<module_battle::PBMsgPassBattleDrop>>("drop");
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// A role reply with enough fields to follow each one to its place. The seven-day numbers are all
// different, 2, 100, 200 and 50, so that a swapped pair shows in the SevenDay call. Gold is sent
// as 0, a field that is present but empty.
const char* kRoleBase = R"(
  RoleName: "Mei" RoleID: 7 user_name: "u1" user_id: 42 ledra_id: 12 mail_count: 3 is_show_vip_lvl: 1
  login_day: 2 seven_begin_time: 100 seven_end_time: 200 seven_remain_time: 50
  numerical { level: 5 gold: 0 }
  all_hero_info { hero_list { pack_limit: 50 hero { pack_pos: 1 base_info { hero_id: 10001 } } } }
  props_pack { player_pack_limit: 60 })";

// Each entry runs as a test of its own. The table is also read as a whole: the ids in all the
// events lists together are the ones the recorder watches. Adding an event to one row thus makes
// it forbidden for each row that lists none, and such a row may start to fail.
const Row kRows[] = {
    // Role data and login replies.
    {"create role", 1030, "", {}, {}, "", nullptr,
     [](Fixture& t) {
       // The reply carries no field. It moves the login state to role creation and sends exactly
       // one request, 1057.
       EXPECT_EQ(MainState::g_isLogin, EM_CREATEROLE);
       EXPECT_EQ(SentIds(t), std::vector<uint16_t>{1057});
     }},
    {"role base", 1032, kRoleBase,
     {MsgID::MAIL_REFRESH_TAG, MsgID::UPDATE_ROLE_BASE_INFO, MsgID::UPDATE_HERO_LIST, MsgID::UPDATE_HERO_TEAM,
      MsgID::LOCALPHOTO_CHANGE, MsgID::EQUIP_TEAM_REFRESH, MsgID::SGLY_RED_DOT, MsgID::TASK_ICON_REFRESH,
      MsgID::GUIDE_TRIGGER},
     {"trigger"}, "", nullptr,
     [](Fixture& t) {
       // The row's list gives the order of the main events, and its key "trigger" belongs to the
       // last one, GUIDE_TRIGGER. The checks below follow the message's fields into the login
       // state, the player and the calls made to the platform.
       ReceiveRowTest& r = T(t);
       EXPECT_EQ(MainState::g_isLogin, EM_LOGINON);
       EXPECT_EQ(MainState::last_username, "u1");
       EXPECT_EQ(MainState::last_userId, 42);
       EXPECT_EQ(r.player().roleName, "Mei");
       EXPECT_EQ(r.player().level, 5);
       EXPECT_EQ(r.player().bagLimit, 60);
       EXPECT_TRUE(SwitchMnager::Instance().IsShowVIP());
       // The whole list is compared, so the order matters: the user is set before the login is
       // marked as answered, and the two statistics come after that.
       EXPECT_EQ(r.loginBridge->calls, (std::vector<std::string>{"setUser:u1,42", "loginHasRespond:1",
                                                                 "createRoleStatistic", "enterGameStatistic"}));
       // The four numbers are the login day, the remaining time, the begin and the end: 2, 50,
       // 100, 200. The order differs from that of the message, where begin and end come before the
       // remaining time.
       EXPECT_EQ(r.later->calls, (std::vector<std::string>{"InitRecords", "SevenDay:2,50,100,200", "ChatMini:chat_init"}));
       ASSERT_EQ(r.world.bridge->statistics.size(), 2u);
       EXPECT_EQ(r.world.bridge->statistics[1].desc, "Script_NetGameReceive_ReceiveRoleBase");
       // The role data ends the wait for the login, so its timer must be gone. Left registered, it
       // could still fire after the player is in the game.
       EXPECT_FALSE(WQTime::IsRegistered("LoginTimeOut"));
     }},
    {"role base posts its events before the dots", 1032, kRoleBase,
     {MsgID::UPDATE_HERO_TEAM, MsgID::GUIDE_TRIGGER, MsgID::HEROTEAM_REDDOT}, {}, "", nullptr, nullptr},
    {"numbers push raising the level", 1041, "numerical { level: 6 gold: 0 }",
     {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::SGLY_RED_DOT, MsgID::GUIDE_TRIGGER, MsgID::GUIDE_TRIGGER,
      MsgID::GUIDE_TRIGGER, MsgID::GUIDE_TRIGGER, MsgID::GUIDE_TRIGGER, MsgID::NEW_HAND_GIFT_REFRESH,
      MsgID::HEROTEAM_REDDOT},
     {}, "", [](Fixture& t) { T(t).player().level = 5; },
     [](Fixture& t) {
       // The setup puts the player at level 5 and the message brings 6, so this push counts as a
       // level-up. GUIDE_TRIGGER stands five times in the row's events because each post uses up
       // one entry.
       ReceiveRowTest& r = T(t);
       EXPECT_EQ(r.player().level, 6);
       std::vector<int32_t> triggers;
       for (const auto& e : r.bus.events) {
         if (e.first == MsgID::GUIDE_TRIGGER) triggers.push_back(e.second->getValue<int32_t>("trigger"));
       }
       // The event id is the same for all five posts, so the order can be told from the bundle's
       // trigger value alone. The list is compared whole: a sixth trigger would fail as well.
       EXPECT_EQ(triggers, (std::vector<int32_t>{1, 100, 47, 50, 31}));
     }},
    // Only a rise of the level is a level-up: the same level or a lower one raises nothing.
    {"numbers push at the same level", 1041, "numerical { level: 5 gold: 9 }", {MsgID::UPDATE_ROLE_BASE_INFO}, {}, "",
     [](Fixture& t) { T(t).player().level = 5; },
     [](Fixture& t) {
       // The level stays at 5 while the gold changes: the base info is refreshed, but nothing that
       // belongs to a level-up may follow.
       for (const auto& e : T(t).bus.events) {
         EXPECT_NE(e.first, MsgID::GUIDE_TRIGGER);
         EXPECT_NE(e.first, MsgID::NEW_HAND_GIFT_REFRESH);
       }
     }},
    {"numbers push lowering the level", 1041, "numerical { level: 4 }", {MsgID::UPDATE_ROLE_BASE_INFO}, {}, "",
     [](Fixture& t) { T(t).player().level = 5; },
     [](Fixture& t) {
       // The level goes from 5 to 4. A test for "different" instead of "higher" would raise the
       // guide's triggers here.
       for (const auto& e : T(t).bus.events) {
         EXPECT_NE(e.first, MsgID::GUIDE_TRIGGER);
         EXPECT_NE(e.first, MsgID::NEW_HAND_GIFT_REFRESH);
       }
     }},
    {"numbers push without a level", 1041, "numerical { gold: 9 }", {MsgID::UPDATE_ROLE_BASE_INFO}, {}, "", nullptr,
     [](Fixture& t) {
       // The message has no level field at all. Its default of 0 must not be taken for a new
       // level.
       for (const auto& e : T(t).bus.events) EXPECT_NE(e.first, MsgID::GUIDE_TRIGGER);
     }},
    {"numbers push with a guild", 1041, "numerical { guild { guild_id: 0 } }",
     {MsgID::GUILD_KICKED, MsgID::GUILD_BASE_NOTIFY}, {}, "", nullptr, nullptr},
    {"level up", 1055, "", {MsgID::ROLE_LEVELUP_UPDATE, MsgID::ACTIVE_WELFARE}, {}, "", nullptr,
     [](Fixture& t) {
       // The flag and the data are both kept, although the message is empty: the record is there
       // with its default values, so a reader cannot take its presence as a sign of filled fields.
       EXPECT_TRUE(T(t).player().isLevelUp);
       EXPECT_TRUE(T(t).player().levelUpData.has_value());
     }},
    {"numbers refresh", 1074, "", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(SentIds(t), std::vector<uint16_t>{1043}); }},
    {"reserved role at login", 1083, "begin: 3", {}, {}, "panel panels/VieRolePanel",
     [](Fixture& t) { T(t).screens->scenePath = "panels/LoginPanel"; },
     [](Fixture& t) { EXPECT_FALSE(T(t).screens->shown.back().bundle->getValue<bool>("IsAlert")); }},
    {"reserved role elsewhere", 1083, "begin: 3", {}, {}, "panel panels/VieRolePanel", nullptr,
     [](Fixture& t) {
       // The same reply as in the row before; the difference is the scene. With panels/LoginPanel
       // as the scene path IsAlert is false, anywhere else, as here without a setup, it is true.
       EXPECT_TRUE(T(t).screens->shown.back().bundle->getValue<bool>("IsAlert"));
       EXPECT_TRUE(T(t).screens->shown.back().bundle->contains("VieRoleRes"));
     }},
    // Notices, switches and role settings.
    {"broadcast", 1044, R"(Key: 1 Info1: "Ann" Value1: 4 Value3: 7)", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).screens->broadcasts, std::vector<std::string>{"{0} drew {1}|Ann|4|7"}); }},
    {"broadcast about the player held back", 1044, "Key: 103 Value3: 7", {}, {}, "",
     [](Fixture& t) {
       // Two conditions meet in this row: broadcasts are being delayed, and Value3 equals the
       // player's role id 7. The text is then cached and not shown. The next row changes Value3 to
       // 8, and the text appears at once in spite of the delay.
       T(t).later->delayBroadcast = true;
       T(t).player().roleId = 7;
     },
     [](Fixture& t) {
       // Held back is not dropped: the broadcast must turn up in the cache, or the player would
       // never get to see it.
       EXPECT_TRUE(T(t).screens->broadcasts.empty());
       EXPECT_EQ(T(t).later->cached.size(), 1u);
     }},
    {"broadcast about another role while held", 1044, "Key: 103 Value3: 8", {}, {}, "",
     [](Fixture& t) {
       T(t).later->delayBroadcast = true;
       T(t).player().roleId = 7;
     },
     [](Fixture& t) { EXPECT_EQ(T(t).screens->broadcasts.size(), 1u); }},
    {"broadcast without a text", 1044, "Key: 55", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_TRUE(T(t).screens->broadcasts.empty()); }},
    {"GM notice", 1045, R"(Notice: "maintenance at noon")", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).screens->broadcasts, std::vector<std::string>{"maintenance at noon"}); }},
    {"module switches", 1063, "module_status { module_type: 14 status: 2 } module_status { module_type: 3 status: 1 }",
     {MsgID::ACTIVE_REFRESH, MsgID::VIP_CONTROL}, {}, "", nullptr,
     [](Fixture& t) {
       // The two statuses are 14 with 2 and 3 with 1. They are kept in GameStatus by module type
       // and in the player's ActiveSwitch as one entry each, before the refresh events reach the
       // screens.
       EXPECT_TRUE(T(t).player().isChargeOpen);
       EXPECT_FALSE(T(t).player().isVipOpen);
       ASSERT_NE(GameStatus::Instance().GetModuleStatus(14), nullptr);
       EXPECT_EQ(GameStatus::Instance().GetModuleStatus(14)->status, 2);
       ASSERT_TRUE(T(t).player().ActiveSwitch.has_value());
       EXPECT_EQ(T(t).player().ActiveSwitch->size(), 2u);
     }},
    {"activity list", 1064, "", {MsgID::ACTIVE_DATA_REFRESH}, {"RefreshIds"}, "", nullptr, nullptr},
    {"activity list at login with sign-in", 1066, "sign_in { signin_awards { } }",
     {MsgID::ACTIVE_DATA_REFRESH, MsgID::PANELENTER_AWARD}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_TRUE(Has(T(t).later->calls, "SignIn:1")); }},
    {"activity list at login without sign-in awards", 1066, "sign_in { }", {MsgID::ACTIVE_DATA_REFRESH}, {}, "",
     nullptr,
     [](Fixture& t) {
       // sign_in is present but has no signin_awards. That is not enough: the sign-in screen is
       // not prepared and its event is not posted. The row before sends an empty signin_awards,
       // which already counts as present.
       EXPECT_TRUE(T(t).later->calls.empty());
       for (const auto& e : T(t).bus.events) EXPECT_NE(e.first, MsgID::PANELENTER_AWARD);
     }},
    {"another role's team", 1073, "", {}, {}, "popup panels/UserTeamPopup", nullptr,
     [](Fixture& t) {
       // The bundle gets the reply itself under "res", even though it has no fields, and the role
       // type 0.
       const BundlePtr& b = T(t).screens->shown.back().bundle;
       EXPECT_TRUE(b->contains("res"));
       EXPECT_EQ(b->getValue<int32_t>("roleType"), 0);
     }},
    {"VIP display off", 1080, "settings_type: 1 param: 0", {MsgID::UPDATE_ROLE_BASE_INFO}, {}, "",
     [](Fixture&) { SwitchMnager::Instance().setSwichData(SwitchType::IsShowVIP, true); },
     [](Fixture&) { EXPECT_FALSE(SwitchMnager::Instance().IsShowVIP()); }},
    {"other setting", 1080, "settings_type: 0 param: 0", {MsgID::UPDATE_ROLE_BASE_INFO}, {}, "",
     [](Fixture&) { SwitchMnager::Instance().setSwichData(SwitchType::IsShowVIP, true); },
     [](Fixture&) { EXPECT_TRUE(SwitchMnager::Instance().IsShowVIP()); }},
    // Heroes and teams.
    {"team reply", 2050, "hero_team { hero_team { team_pos: 0 pack_pos: 1 } }",
     {MsgID::UPDATE_PLAYER_POWER, MsgID::UPDATE_HERO_TEAM, MsgID::HEROTEAM_REDDOT}, {}, "",
     nullptr, [](Fixture& t) { EXPECT_EQ(T(t).player().heroTeam->getTeamIndex(1), 0); }},
    {"square reply", 2054, "hero_team { hero_team { team_pos: 0 pack_pos: 2 } }",
     {MsgID::UPDATE_HERO_TEAM, MsgID::HEROTEAM_REDDOT}, {}, "",
     nullptr, [](Fixture& t) { EXPECT_EQ(T(t).player().heroTeam->getTeamIndex(2), 0); }},
    {"support team reply", 2059, "", {MsgID::UPDATE_HERO_SUPPORTTEAM}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_NE(T(t).player().heroSupportTeam, nullptr); }},
    {"protection lock", 2052, "", {MsgID::HERO_PROTECT}, {}, "", nullptr, nullptr},
    {"bag size", 2093, "pack_type: E_PLAYER_PACK pack_size: 80", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).player().bagLimit, 80); }},
    {"hero pack size", 2093, "pack_type: E_HERO_PACK pack_size: 70", {}, {}, "",
     [](Fixture& t) { T(t).player().bagLimit = 40; },
     [](Fixture& t) {
       // One message serves two packs, and pack_type picks the limit to change. The setup gives
       // the bag the value 40 so that a write to the wrong field would show; 70 must arrive in
       // heroPackageLimit alone.
       EXPECT_EQ(T(t).player().bagLimit, 40);
       EXPECT_EQ(T(t).player().heroPackageLimit, 70);
     }},
    {"experience pill", 2057, "hero_pack_pos: 3 is_crit: true", {MsgID::HERO_UPGRADE_POPUP_UP},
     {"HeroPos", "IsCirt", "change"}, "", nullptr,
     [](Fixture& t) {
       // The key "IsCirt" is spelled the same way where the bundle is filled and where it is read;
       // changing it on one side would lose the value. "change" is checked by its presence only,
       // through the row's keys.
       const BundlePtr& b = T(t).bus.events.back().second;
       EXPECT_EQ(b->getValue<int32_t>("HeroPos"), 3);
       EXPECT_TRUE(b->getValue<bool>("IsCirt"));
     }},
    {"soul combined", 2061, "hero_pos: 4", {MsgID::SOUL_COMBINE_FINISHED}, {"res"}, "", nullptr, nullptr},
    {"hero notice", 2055, "notify { type: E_NOTIFY_ADD hero { pack_pos: 9 base_info { hero_id: 10001 } } }",
     {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::HERO_BAG_UPDATE, MsgID::HEROTEAM_REDDOT}, {}, "", nullptr,
     [](Fixture& t) {
       // An added hero is put in the pack at its position and also marked as new. The list of new
       // positions is compared whole, so the hero may be marked just once.
       EXPECT_NE(T(t).player().getHeroPkgInfoAt(9), nullptr);
       EXPECT_EQ(T(t).player().newHeroPos, std::vector<int32_t>{9});
     }},
    {"hero notice of a team hero", 2055, "notify { type: E_NOTIFY_MODIFY hero { pack_pos: 1 fight_info { power: 50 } } }",
     {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::HERO_BAG_UPDATE, MsgID::HEROTEAM_REDDOT, MsgID::UPDATE_PLAYER_POWER}, {}, "",
     [](Fixture& t) { T(t).SetTeam({playertest::TeamEntry(0, 1, 0)}); }, nullptr},
    {"hero notice of a team position left unchanged", 2055, "notify { type: E_NOTIFY_NONE hero { pack_pos: 1 } }",
     {MsgID::HERO_BAG_UPDATE, MsgID::UPDATE_PLAYER_POWER}, {}, "",
     [](Fixture& t) { T(t).SetTeam({playertest::TeamEntry(0, 1, 0)}); }, nullptr},
    {"hero notice outside the team", 2055, "notify { type: E_NOTIFY_MODIFY hero { pack_pos: 4 } }",
     {MsgID::HERO_BAG_UPDATE}, {}, "", [](Fixture& t) { T(t).SetTeam({playertest::TeamEntry(0, 1, 0)}); },
     [](Fixture& t) {
       // The team set up before the message posts a power of its own.
       const auto& events = T(t).bus.events;
       // The search starts at the first bag update because the power, when the message does cause
       // it, is posted after that event, as the two rows before show.
       auto bag = std::find_if(events.begin(), events.end(), [](const auto& e) { return e.first == MsgID::HERO_BAG_UPDATE; });
       ASSERT_NE(bag, events.end());
       for (auto e = bag; e != events.end(); ++e) EXPECT_NE(e->first, MsgID::UPDATE_PLAYER_POWER);
     }},
    {"evolution preview", 2067, "need_level: 20 hero_pos: 2 silver: 500 stuff_list { need_num: 2 }",
     {MsgID::HERO_EVOLUTION_INFO}, {"HeroPosType", "nLevel", "IsMax", "HeroPos", "Info", "StuffList", "TongQian"}, "",
     nullptr,
     [](Fixture& t) {
       // The value 2 marks the bundle as one for an evolution; the upgrade preview further down
       // puts 3 under the same key. The stuff list goes in as a vector copied out of the message,
       // so it stays readable once the message is gone.
       const BundlePtr& b = T(t).bus.events.back().second;
       EXPECT_EQ(b->getValue<int>("HeroPosType"), 2);
       EXPECT_EQ(b->getValue<std::vector<module_hero::PBHeroEvoStuff>>("StuffList").size(), 1u);
     }},
    {"evolution", 2069, "", {MsgID::HERO_EVOLUTION}, {"heroAttrChange"}, "", nullptr, nullptr},
    {"upgrade preview", 2065, "is_max_level: true hero_pos: 5", {MsgID::HERO_UPGRATE_INFO},
     {"HeroPosType", "IsMax", "HeroPos", "Info"}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).bus.events.back().second->getValue<int>("HeroPosType"), 3); }},
    {"bond notice", 2092, "join_notify { team_pos: 1 join_list { join_list { join_series_id: 4 } } }", {}, {}, "",
     [](Fixture& t) { T(t).SetTeam({playertest::TeamEntry(0, 1, 0)}); },
     [](Fixture& t) {
       // The bonds are looked up by the team position in the notice, 1, while the hero set up
       // stands at position 0. The list is therefore kept for the position and does not wait for a
       // hero to be there.
       const module_hero::PBJoinList* joins = T(t).player().heroTeam->getJoinListAtTeamIndex(1);
       ASSERT_NE(joins, nullptr);
       EXPECT_EQ(joins->join_list_size(), 1);
     }},
    {"rebirth with items", 2063, "props_list { props_info_list { props_id: 5 props_num: 2 } }",
     {MsgID::HERO_REBIRTH_SUCCESS}, {}, "popup panels/GainPropPopup", nullptr, nullptr},
    {"rebirth without items", 2063, "", {MsgID::HERO_REBIRTH_SUCCESS}, {}, "", nullptr, nullptr},
    // Items, bag and selling.
    {"item notice", 6147,
     "props_list { type: E_NOTIFY_ADD pack_type: 8 props { pos: 3 props { props_info { props_id: 2001 props_info_id: "
     "2001 props_num: 2 } } } }",
     {MsgID::PACK_UPDATE}, {"ChangeList"}, "", [](Fixture& t) { T(t).FillBag({}); },
     [](Fixture& t) { EXPECT_NE(T(t).pack().GetPropByPos(3), nullptr); }},
    {"use-item dialog", 2097, "real_use_num: 4 pack_pos: 3", {}, {}, "popup panels/SelectAmountPopup",
     [](Fixture& t) { T(t).FillBag({playertest::Grid(3, 2001, 6)}); },
     [](Fixture& t) {
       // The dialog's numbers have three sources: realNum 4 is the message's real_use_num, propNum
       // 6 is the amount in the bag at position 3, and relatedId 2002 comes from the config row of
       // item 2001. Without a grid at the position, as in the next row, no dialog opens.
       auto data = T(t).screens->shown.back().bundle->getValue<std::shared_ptr<AmountData>>("UseData");
       ASSERT_NE(data, nullptr);
       EXPECT_EQ(data->realNum, 4);
       EXPECT_EQ(data->propNum, 6);
       EXPECT_EQ(data->relatedId, 2002);
       // The dialog reports the chosen amount through this callback, and the use request goes out
       // then. Nothing has been sent before it: the list of sent ids holds the one entry 2080.
       data->selected(2);
       EXPECT_EQ(SentIds(t), std::vector<uint16_t>{2080});
     }},
    {"use-item dialog for an empty position", 2097, "pack_pos: 9", {}, {}, "", nullptr, nullptr},
    {"item use result", 2081, "real_props_list { props_list { props_id: 5 } }", {}, {}, "", nullptr,
     [](Fixture& t) {
       // This popup is opened through ui and not through screens, so the row's screen field is
       // empty and the common check would not notice if it were missing.
       ASSERT_EQ(T(t).ui->popups.size(), 1u);
       EXPECT_EQ(T(t).ui->popups[0].first, "panels/GainPropPopup");
     }},
    {"sale", 2091, "drop_list { props_list { props_num: 120 } }", {MsgID::EQUIP_SELL}, {"silver"}, "", nullptr,
     nullptr},
    {"sale without drops", 2091, "", {MsgID::EQUIP_SELL}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).bus.events.back().second->size(), 0u); }},
    {"bulk sale", 2107, "get_silver: 300", {MsgID::MULTI_SELL}, {}, "", nullptr,
     [](Fixture& t) {
       // The sale is told to the player by one toast of one second; the event goes out besides it
       // for the open screen.
       ASSERT_EQ(T(t).screens->toasts.size(), 1u);
       EXPECT_FLOAT_EQ(T(t).screens->toasts[0]->duration, 1.0f);
     }},
    {"bag price", 2593, "consume { props_list { props_num: 50 } } drop_list { props_list { props_id: 8 props_num: 5 } }",
     {}, {}, "", nullptr,
     [](Fixture& t) {
       // The price reply sends nothing by itself. It asks the player first, and calling the
       // alert's okHandler here plays the part of the confirm button.
       ASSERT_EQ(T(t).screens->alerts.size(), 1u);
       T(t).screens->alerts[0]->okHandler->notify();
       std::vector<net::ClientFrame> sent = T(t).Sent();
       ASSERT_EQ(sent.size(), 1u);
       EXPECT_EQ(sent[0].id, 2594);
       module_shop::PBMsgBuyPackGoodsReq req;
       ASSERT_TRUE(req.ParseFromString(sent[0].body));
       // The request must ask for the same thing as the offer: the drop had props_id 8, and the
       // shop type is 8. The row for the hero pack repeats this with 1 and 1, so a fixed value in
       // the handler would fail one of the two.
       EXPECT_EQ(req.shop_type(), 8u);
     }},
    {"hero pack price", 2593, "consume { props_list { props_num: 50 } } drop_list { props_list { props_id: 1 } }", {},
     {}, "", nullptr,
     [](Fixture& t) {
       // The drop here has an item without a count, unlike the bag's, and the alert must still
       // appear and its confirmation send one request.
       ASSERT_EQ(T(t).screens->alerts.size(), 1u);
       T(t).screens->alerts[0]->okHandler->notify();
       std::vector<net::ClientFrame> sent = T(t).Sent();
       ASSERT_EQ(sent.size(), 1u);
       module_shop::PBMsgBuyPackGoodsReq req;
       ASSERT_TRUE(req.ParseFromString(sent[0].body));
       EXPECT_EQ(req.shop_type(), 1u);
     }},
    {"bag price without a price", 2593, "", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_TRUE(T(t).screens->alerts.empty()); }},
    {"bag bought", 2595, "props_info { props_id: 8 props_num: 5 }", {MsgID::REFRESH_PACK_LIMIT}, {},
     "popup panels/GainPropPopup", nullptr, nullptr},
    // Shops, card draw, energy and money.
    {"shop goods", 2562, "", {}, {}, "popup panels/ShopPopup", nullptr,
     [](Fixture& t) { EXPECT_TRUE(T(t).screens->shown.back().bundle->contains("Info")); }},
    {"shop purchase", 2564, "shop_type: SHOP_TYPE_ARENA drop_list { props_list { props_id: 1 } }",
     {MsgID::SHOP_BUY_RES}, {"Code", "Info", "Drop", "ShopType"}, "popup panels/GainPropPopup", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).bus.events.back().second->getValue<int32_t>("ShopType"), 2); }},
    {"common shop purchase", 2564, "shop_type: SHOP_TYPE_COMMON", {MsgID::SHOP_BUY_RES}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).bus.events.back().second->getValue<int32_t>("ShopType"), 1); }},
    {"card draw", 2566, "", {MsgID::DRAW_CARD_RES}, {"Info"}, "", nullptr, nullptr},
    {"shop refresh", 2568, "", {MsgID::SHOP_REFRESH}, {"Info"}, "", nullptr, nullptr},
    {"energy goods", 2575, "", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_TRUE(T(t).later->calls.empty()); }},
    {"money goods", 2578, "", {MsgID::BUY_MONEY_INFO}, {"info"}, "panel panels/LuckyCatPanel", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).later->calls, std::vector<std::string>{"LuckyCat"}); }},
    {"money goods without the cat screen", 2578, "", {MsgID::BUY_MONEY_INFO}, {"info"}, "",
     [](Fixture& t) { T(t).player().ChangeCatPanel = false; }, nullptr},
    {"money bought", 2579, "", {MsgID::BUY_MONEY_GOODS}, {"info"}, "", nullptr, nullptr},
    {"draw screen state", 2581, "", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).later->calls, std::vector<std::string>{"DrawCardInfo"}); }},
    {"goods in pack", 2625, "shop_goods { goods_num_limit: 5 goods_buy_num: 2 }", {}, {},
     "popup panels/ShopBuyItemPopup", nullptr,
     [](Fixture& t) {
       // MaxNum is the goods' limit of 5 and BuyNum the 2 already bought, passed on apart. The
       // popup does not get the difference of 3, so what is left has to be worked out from the
       // two.
       const BundlePtr& b = T(t).screens->shown.back().bundle;
       EXPECT_EQ(b->getValue<int32_t>("MaxNum"), 5);
       EXPECT_EQ(b->getValue<int32_t>("BuyNum"), 2);
       EXPECT_EQ(b->getValue<int32_t>("type"), 1);
     }},
    {"goods in pack bought", 2627, "drop_list { props_list { props_id: 3 } }", {MsgID::SHOP_BUYGOODS_INPACK},
     {"GoodsInfo"}, "popup panels/GainPropPopup", nullptr, nullptr},
    {"energy bought", 2632, "", {MsgID::BUY_ENERGY}, {"Notify"}, "", nullptr,
     [](Fixture& t) { EXPECT_TRUE(T(t).screens->shown.empty()); }},
    // Campaign stages and battles.
    {"world info to the campaign map", 5122, "area_info { Id: 2 Status: 1 } area_info { Id: 2 Status: 5 }", {}, {},
     "panel panels/HeDengPanel", nullptr,
     [](Fixture& t) {
       // The message names area 2 twice, with the statuses 1 and 5. Plain assignment by id would
       // leave 5; the first one has to stay, and there must be one entry for the id.
       ASSERT_EQ(T(t).player().areaStatus.count(2), 1u);
       EXPECT_EQ(T(t).player().areaStatus[2].status, 1) << "the first record of an id wins";
       // The elite event is posted some frames after the reply, not during it. The recorder of the
       // test body watches this id too and the row expects no event, so an immediate post would
       // fail there. This second recorder then catches the late one while five frames run.
       net::BusRecorder later({MsgID::UPDATE_ELITE_CONSUME});
       T(t).world.Frames(5);
       EXPECT_EQ(later.ids(), std::vector<int>{MsgID::UPDATE_ELITE_CONSUME});
     }},
    // At the entry level the town; one level below, the campaign map.
    {"world info at the entry level to the town", 5122, "", {}, {}, "panel panels/MainMenuPanel",
     [](Fixture& t) { T(t).player().level = 30; }, nullptr},
    {"world info below the entry level to the campaign map", 5122, "", {}, {}, "panel panels/HeDengPanel",
     [](Fixture& t) { T(t).player().level = 29; }, nullptr},
    {"world info with the guide's stage", 5122, "", {}, {}, "",
     [](Fixture& t) { T(t).later->force = GuideForcePanel{1, "301"}; },
     [](Fixture& t) { EXPECT_EQ(SentIds(t), std::vector<uint16_t>{5143}); }},
    {"world info with the guide's stage written with a sign and a space", 5122, "", {}, {}, "",
     [](Fixture& t) { T(t).later->force = GuideForcePanel{1, "+301 "}; },
     [](Fixture& t) { EXPECT_EQ(SentIds(t), std::vector<uint16_t>{5143}); }},
    {"area", 5124, "area_id: 3 stage_list { Id: 301 battle_type: 1 }", {MsgID::AREA_MAP_DATA},
     {"area_id", "stage_list"}, "", nullptr,
     [](Fixture& t) { EXPECT_NE(T(t).player().playerFbData.getStageInfoByStageId(301), nullptr); }},
    {"one elite stage to open", 5144, "stages { stage_info { Id: 301 battle_type: 2 } } client_param: 1",
     {MsgID::RECEIVE_STAGES_DATA, MsgID::ENTER_STAGE}, {}, "panel panels/HeDengPanel", nullptr,
     [](Fixture& t) {
       // The reply has one stage and client_param 1, so the stage is opened at once. With two
       // stages, as in a row below, the events go out but no screen opens.
       const BundlePtr& b = T(t).screens->shown.back().bundle;
       EXPECT_EQ(b->getValue<int32_t>("stage_id"), 301);
       // The bundle's battleType is not the message's battle_type: the stage came with 2, and the
       // panel gets 1. Code that reads this key must not compare it with the numbers of the
       // message.
       EXPECT_EQ(b->getValue<int32_t>("battleType"), 1);
       EXPECT_TRUE(Has(T(t).later->calls, "Talk:301"));
     }},
    {"stages over the map", 5144, "stages { stage_info { Id: 301 battle_type: 1 } } client_param: 1",
     {MsgID::RECEIVE_STAGES_DATA, MsgID::ENTER_STAGE}, {}, "popup panels/GateMapPopup",
     [](Fixture& t) { T(t).later->mapLoaded = true; }, nullptr},
    {"two stages open nothing", 5144, "stages { stage_info { Id: 301 } } stages { stage_info { Id: 302 } } client_param: 1",
     {MsgID::RECEIVE_STAGES_DATA, MsgID::ENTER_STAGE}, {}, "", nullptr, nullptr},
    {"battles to show", 5136, "battle_list { Id: 5 } client_param: 1", {MsgID::BATTLES_INFO_GOT},
     {"battle_list", "battle"}, "popup panels/GateInfoPopup", nullptr, nullptr},
    {"battles to update", 5136, "", {MsgID::BATTLES_INFO_GOT, MsgID::UPDATE_GATE_INFO}, {"battle_list"}, "", nullptr,
     nullptr},
    {"enter battle", 5128, "battle_id: 8 report { }", {MsgID::FIGHT_START}, {"battle_id", "report", "fightType"}, "",
     nullptr,
     [](Fixture& t) {
       // The fight type tells the fight screen where a fight came from. It is 1 for a campaign
       // battle, 0 for the first battle, 7 for the emperor trip and 10 for a server report, so a
       // handler cannot borrow the value of another.
       EXPECT_EQ(T(t).bus.events.back().second->getValue<int32_t>("fightType"), 1);
       EXPECT_EQ(T(t).bus.events.back().second->getValue<int32_t>("battle_id"), 8);
     }},
    {"a fight report the rules refuse", 5128, "battle_id: 8 report { }", {}, {}, "",
     [](Fixture&) { RefuseFights(); }, CheckRefusedFight},
    {"a first battle the rules refuse", 1058, "is_show: 1 fight_report { }", {}, {}, "",
     [](Fixture&) { RefuseFights(); },
     [](Fixture& t) {
       // Refusing the fight must not hold up the login: the reply still counts as the server's
       // answer. Otherwise the player would see the alert and go on waiting for the login.
       CheckRefusedFight(t);
       EXPECT_TRUE(Has(T(t).loginBridge->calls, "loginHasRespond:1"));
     }},
    {"an emperor trip fight the rules refuse", 15252, "battle_id: 3 report { }", {}, {}, "",
     [](Fixture&) { RefuseFights(); }, CheckRefusedFight},
    {"battle drop", 5133, "battle_id: 5 star: 3", {}, {}, "popup panels/BattleWinPopup", nullptr,
     [](Fixture& t) { EXPECT_TRUE(T(t).screens->shown.back().bundle->contains("drop")); }},
    {"battle passed", 5134, "stages { stage_info { Id: 301 } battle_info { Id: 5 } } new_stage_list: 302",
     {MsgID::UPDATE_STAGE_INFO, MsgID::UPDATE_AREA_MAP}, {"new_stages"}, "", nullptr, nullptr},
    {"sweep", 5140, "battle_id: 5 battle_drop { } battle_info { Id: 5 }", {MsgID::UPDATE_GATE_INFO}, {"battle"},
     "popup panels/BattleSweepResultPopup", nullptr, nullptr},
    {"star award", 5138, "stage_id: 301 star: 3 star_award_list { award_list { star: 3 props_list { props_list { props_id: 1 } } } }",
     {MsgID::UPDATE_STAGE_STAR_AWARD}, {}, "queued popup panels/GainPropPopup", nullptr, nullptr},
    {"star award of no star", 5138, "star: 2 star_award_list { award_list { star: 3 } }",
     {MsgID::UPDATE_STAGE_STAR_AWARD}, {}, "", nullptr, nullptr},
    {"gate box", 5150, "stage_box { stage_box_id: 77 }", {}, {}, "queued popup panels/GainPropPopup", nullptr,
     [](Fixture& t) {
       // A gate box that brings no items still opens its popup, with an empty list. The rebirth
       // and easter-egg rows differ: there no popup opens without items.
       EXPECT_EQ(T(t).screens->shown.back().bundle->getValue<std::vector<module_props::PBPropsInfo>>("props").size(), 0u);
     }},
    {"elite attempts price", 5146, "battle_id: 12 left_reset_num: 2 reset_consume { props_list { props_id: 3 props_num: 40 } }",
     {}, {}, "", nullptr,
     [](Fixture& t) {
       // As with the bag price, the reply only asks. The purchase request 5147 is the sole frame,
       // and it leaves after the confirmation.
       ASSERT_EQ(T(t).screens->alerts.size(), 1u);
       T(t).screens->alerts[0]->okHandler->notify();
       EXPECT_EQ(SentIds(t), std::vector<uint16_t>{5147});
     }},
    {"elite attempts bought", 5148, "battle_info { Id: 12 left_num: 3 }", {MsgID::UPDATE_GATE_INFO}, {"battle"},
     "popup panels/GateInfoPopup", nullptr, nullptr},
    {"first drop", 5153, "", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).later->calls, (std::vector<std::string>{"FirstDrop", "QinpuUnlock"})); }},
    {"battle status", 5152, "battle_id: 4 battle_id: 9", {MsgID::WHEREGO_BATLLE_STATUS}, {"Ids"}, "", nullptr,
     [](Fixture& t) {
       // The battle ids keep the order of the message and are copied into a plain vector, which is
       // the type a listener has to ask for.
       EXPECT_EQ(T(t).bus.events.back().second->getValue<std::vector<int32_t>>("Ids"), (std::vector<int32_t>{4, 9}));
     }},
    // Fight starts and server reports.
    {"first battle", 1058, "is_show: 1 fight_report { }", {MsgID::FIGHT_START}, {"battle_id", "report", "fightType"},
     "", nullptr,
     [](Fixture& t) {
       // The first battle's message has no battle id, so the handler puts the fixed number 9999 in
       // the bundle. The fight with a computer opponent has none either and gets 0.
       const BundlePtr& b = T(t).bus.events.back().second;
       EXPECT_EQ(b->getValue<int32_t>("battle_id"), 9999);
       EXPECT_EQ(b->getValue<int32_t>("fightType"), 0);
       ASSERT_FALSE(T(t).world.bridge->statistics.empty());
       EXPECT_EQ(T(t).world.bridge->statistics.back().desc, "FIRSTBATTLE");
       // Both outcomes of 1058 count as the answer to the login: the fight here, and the hero
       // choice in the next row, where is_show is 0.
       EXPECT_TRUE(Has(T(t).loginBridge->calls, "loginHasRespond:1"));
     }},
    {"no first battle", 1058, "is_show: 0", {}, {}, "panel panels/ChooseDefaultHeroPanel", nullptr,
     [](Fixture& t) { EXPECT_TRUE(Has(T(t).loginBridge->calls, "loginHasRespond:1")); }},
    {"fight with a computer opponent", 1056, "", {MsgID::FIGHT_START}, {"battle_id", "report", "fightType"}, "",
     nullptr, [](Fixture& t) { EXPECT_EQ(T(t).bus.events.back().second->getValue<int32_t>("battle_id"), 0); }},
    {"server report", 1061, "report_id: 4", {MsgID::FIGHT_START}, {"isReplay", "report", "fightType"}, "", nullptr,
     [](Fixture& t) {
       // A server report starts the fight screen as a replay. The flag is needed besides the fight
       // type, because a replay and a real fight use the same FIGHT_START event.
       EXPECT_TRUE(T(t).bus.events.back().second->getValue<bool>("isReplay"));
       EXPECT_EQ(T(t).bus.events.back().second->getValue<int32_t>("fightType"), 10);
     }},
    {"emperor trip battle", 15252, "battle_id: 21 report { }", {MsgID::FIGHT_START}, {"battle_id", "report", "fightType"},
     "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).bus.events.back().second->getValue<int32_t>("fightType"), 7); }},
    {"emperor trip boss", 15256, "report { }", {MsgID::FIGHT_START}, {"report", "fightType"}, "", nullptr,
     [](Fixture& t) { EXPECT_FALSE(T(t).bus.events.back().second->contains("battle_id")); }},
    // Emperor trip.
    {"emperor trip entered", 15250,
     "frag_list { props_list { props_info_id: 1 props_num: 1 } } battle_list { battle_list { battle_status { id: 1 "
     "is_new: 1 } battle_status { id: 2 } } battle_list { difficulty: 1 } } remain_reset_num: 2 vip_alarm: 3 "
     "next_reset_cost: 40 remain_buy_reset_num: 1 boss_battle_id: 99",
     {MsgID::WHEREGO_BATTLE_REFRESH}, {"battlelist", "fraglist"}, "", nullptr,
     [](Fixture& t) {
       const WhereGoInfo& info = WhereGoInfo::Instance();
       // Entering fills the whole trip record. The checks go field by field because each number in
       // the message is different, which shows up any two that were swapped.
       ASSERT_NE(info.FragList, nullptr);
       EXPECT_EQ(info.FragList->props_list_size(), 1);
       EXPECT_EQ(info.BattleList.size(), 2u);
       // Both groups are kept, but this list shows the first alone; the second has a difficulty
       // and no battles.
       EXPECT_EQ(TripBattles(), (std::vector<std::string>{"1 new", "2"}));
       EXPECT_EQ(info.BaseData.remain_reset_num, 2);
       EXPECT_EQ(info.BaseData.vip_alarm, 3);
       EXPECT_EQ(info.BaseData.next_reset_cost, 40);
       EXPECT_EQ(info.BaseData.remain_buy_reset_num, 1);
       EXPECT_EQ(info.BaseData.boss_battle_id, 99);
       // The event brings copies of the lists as vectors, so the screen can draw from the bundle
       // without reading the stored record.
       const BundlePtr& b = T(t).bus.events.back().second;
       EXPECT_EQ(b->getValue<std::vector<module_find_emperor::PBEmperorBattle>>("battlelist").size(), 2u);
       EXPECT_EQ(b->getValue<std::vector<module_props::PBPropsInfo>>("fraglist").size(), 1u);
     }},
    {"emperor trip battle won", 15254,
     "cur_battle { id: 1 drop_list { props_list { props_id: 8 } } } next_battle_id: 2 "
     "drop_list { props_list { props_id: 5 props_num: 10 } } fight_result: 1 "
     "frag_list { props_list { props_info_id: 1 props_num: 2 } props_list { props_info_id: 3 props_num: 1 } }",
     {}, {}, "popup panels/BattleWinPopup",
     [](Fixture&) {
       // Fragment 1 is held once and fragment 3 not at all, so the reply can show both cases: a
       // piece whose count grows and a piece that is new. Battle 1 is the open one, 2 and 3 are
       // not.
       HoldTrip("props_list { props_info_id: 1 props_num: 1 }",
                "battle_status { id: 1 is_new: 1 } battle_status { id: 2 } battle_status { id: 3 }");
     },
     [](Fixture& t) {
       // The trip has no win screen of its own. Its result is repacked as the drop record of a
       // campaign battle, the type that BattleWinPopup reads.
       auto drop = WinDrop(t);
       ASSERT_NE(drop, nullptr);
       EXPECT_EQ(drop->battle_id(), 1);
       // The reply has no stars; a won trip battle is shown with three.
       EXPECT_EQ(drop->star(), 3);
       ASSERT_EQ(drop->battle_drop().drop_list().props_list_size(), 1);
       // Two drop lists come with the reply. The popup must show the outer one, item 5 with the
       // amount 10, and not the list inside cur_battle, which belongs to the map.
       EXPECT_EQ(drop->battle_drop().drop_list().props_list(0).props_num(), 10);
       const WhereGoInfo& info = WhereGoInfo::Instance();
       // Battle 1 loses its new mark and becomes passed, battle 2, named by next_battle_id,
       // becomes new, and battle 3 is left alone.
       EXPECT_EQ(TripBattles(), (std::vector<std::string>{"1 passed", "2 new", "3"}));
       // The drop inside cur_battle is stored with its node on the map.
       EXPECT_EQ(info.BattleList[0].battle_status(0).drop_list().props_list(0).props_id(), 8);
       // The new fragment list is compared with the held one. Fragment 1 went from 1 to 2, so it
       // is listed with false; fragment 3 was not held before, so it is listed with true. The
       // comparison must come before the held list is replaced, or no difference would be left.
       EXPECT_EQ(info.NewFragList, (std::vector<WhereGoNewFrag>{{1, false}, {3, true}}));
       EXPECT_EQ(info.FragList->props_list_size(), 2);
     }},
    {"emperor trip battle won where the next is the same", 15254,
     "cur_battle { id: 1 drop_list { props_list { props_id: 8 } } } next_battle_id: 1 fight_result: 1 "
     "frag_list { props_list { props_info_id: 1 props_num: 1 } }",
     {}, {}, "popup panels/BattleWinPopup",
     [](Fixture&) {
       HoldTrip("props_list { props_info_id: 1 props_num: 1 }", "battle_status { id: 1 is_new: 1 } battle_status { id: 2 }");
       // An entry that the message cannot produce. It is still there afterwards only if the
       // handler leaves the list alone when no fragment count has changed.
       WhereGoInfo::Instance().NewFragList = {{7, true}};
     },
     [](Fixture&) {
       // next_battle_id equals the battle just won, so there is no step forward: battle 1 stays
       // new and is not marked as passed. Its drop is stored all the same, so the two updates do
       // not depend on each other.
       const WhereGoInfo& info = WhereGoInfo::Instance();
       EXPECT_EQ(TripBattles(), (std::vector<std::string>{"1 new", "2"})) << "no battle changes its marks";
       EXPECT_EQ(info.BattleList[0].battle_status(0).drop_list().props_list(0).props_id(), 8);
       EXPECT_EQ(info.NewFragList, (std::vector<WhereGoNewFrag>{{7, true}})) << "nothing new: the marks stay";
     }},
    {"emperor trip battle lost", 15254, "fight_result: 2 frag_list { props_list { props_info_id: 4 } }", {}, {},
     "queued popup panels/BattleLosePopup", nullptr,
     [](Fixture& t) {
       // The lose popup waits for one second and gets no bundle. The reply's fragment 4 is not
       // taken over, since no trip data is read from a lost fight.
       EXPECT_FLOAT_EQ(T(t).screens->delays.back(), 1.0f);
       EXPECT_EQ(T(t).screens->shown.back().bundle, nullptr);
       EXPECT_EQ(WhereGoInfo::Instance().FragList, nullptr) << "a loss changes no trip data";
     }},
    {"emperor trip battle drawn", 15254, "fight_result: 0", {}, {}, "queued popup panels/BattleLosePopup", nullptr,
     nullptr},
    {"emperor trip boss won", 15258,
     "drop_list { props_list { props_id: 6 } } fight_result: 1 frag_list { props_list { props_info_id: 4 props_num: 1 } }",
     {}, {}, "popup panels/BattleWinPopup", [](Fixture&) { WhereGoInfo::Instance().NewFragList = {{2, false}}; },
     [](Fixture& t) {
       // The boss reply names no battle, so the id in the repacked drop stays 0. Stars and items
       // are filled as for any other trip battle.
       auto drop = WinDrop(t);
       ASSERT_NE(drop, nullptr);
       EXPECT_EQ(drop->battle_id(), 0);
       EXPECT_EQ(drop->star(), 3);
       EXPECT_EQ(drop->battle_drop().drop_list().props_list(0).props_id(), 6);
       const WhereGoInfo& info = WhereGoInfo::Instance();
       // The boss win does replace the fragments, even when no list was held before. Fragment 4 is
       // new here, but unlike after a normal battle NewFragList keeps the entry from the setup.
       ASSERT_NE(info.FragList, nullptr);
       EXPECT_EQ(info.FragList->props_list_size(), 1);
       EXPECT_EQ(info.NewFragList, (std::vector<WhereGoNewFrag>{{2, false}})) << "the boss marks nothing";
     }},
    {"emperor trip boss lost", 15258, "fight_result: 2", {}, {}, "queued popup panels/BattleLosePopup", nullptr,
     [](Fixture& t) { EXPECT_FLOAT_EQ(T(t).screens->delays.back(), 1.0f); }},
    {"emperor trip reset", 15260,
     "battle_list { battle_list { battle_status { id: 7 is_new: 1 } } } remain_reset_num: 1 next_reset_cost: 60 "
     "remain_buy_reset_num: 2",
     {MsgID::WHEREGO_RESETTIMES_REFRESH}, {"reset", "battlelist"}, "",
     [](Fixture&) { HoldTrip("", "battle_status { id: 1 }"); },
     [](Fixture& t) {
       // A reset changes a part of the base data. The reply has no vip_alarm and no boss id, so 3
       // and 99 must survive from HoldTrip, while the other three numbers come from the message.
       const WhereGoBaseData& base = WhereGoInfo::Instance().BaseData;
       EXPECT_EQ(base.remain_reset_num, 1);
       EXPECT_EQ(base.vip_alarm, 3) << "kept";
       EXPECT_EQ(base.next_reset_cost, 60);
       EXPECT_EQ(base.remain_buy_reset_num, 2);
       EXPECT_EQ(base.boss_battle_id, 99) << "kept";
       // The battle list is replaced and not merged: battle 1 from the setup is gone.
       EXPECT_EQ(TripBattles(), std::vector<std::string>{"7 new"});
       EXPECT_EQ(T(t).bus.events.back().second->getValue<int32_t>("reset"), 1);
     }},
    {"emperor trip reset bought", 15262,
     "remain_reset_num: 3 buy_reset_consume { props_list { props_num: 80 } props_list { props_num: 5 } }",
     {MsgID::WHEREGO_BUY_RESET_NUM}, {}, "", [](Fixture&) { HoldTrip("", ""); },
     [](Fixture& t) {
       const WhereGoBaseData& base = WhereGoInfo::Instance().BaseData;
       EXPECT_EQ(base.remain_reset_num, 3);
       EXPECT_EQ(base.vip_alarm, 3);
       // The cost is the amount of the first item in the consume list, 80; the second, 5, is
       // neither used nor added. Without a list, as in the next row, the held cost of 40 stays.
       EXPECT_EQ(base.next_reset_cost, 80);
       // The held value was 1 and the message has no such field. Unlike the cost, this number is
       // taken over even when it is missing, which gives 0.
       EXPECT_EQ(base.remain_buy_reset_num, 0);
       EXPECT_EQ(base.boss_battle_id, 99);
       // This event has no bundle, so a listener has to read the new numbers from WhereGoInfo,
       // which must be up to date before the post.
       EXPECT_EQ(T(t).bus.events.back().second, nullptr);
     }},
    {"emperor trip reset bought without a price", 15262, "remain_reset_num: 3", {MsgID::WHEREGO_BUY_RESET_NUM}, {}, "",
     [](Fixture&) { HoldTrip("", ""); },
     [](Fixture&) { EXPECT_EQ(WhereGoInfo::Instance().BaseData.next_reset_cost, 40) << "the held cost stays"; }},
    {"emperor trip entered with the whole picture", 15250,
     "frag_list { props_list { props_info_id: 25001 props_num: 3 } props_list { props_info_id: 25002 props_num: 1 } "
     "props_list { props_info_id: 25003 props_num: 5 } props_list { props_info_id: 25004 props_num: 2 } "
     "props_list { props_info_id: 25005 props_num: 2 } props_list { props_info_id: 25006 props_num: 4 } "
     "props_list { props_info_id: 25007 props_num: 2 } props_list { props_info_id: 25008 props_num: 6 } "
     "props_list { props_info_id: 25009 props_num: 2 } } battle_list { battle_list { battle_status { id: 1 is_pass: 1 } "
     "battle_status { id: 2 is_pass: 1 drop_list { props_list { props_info_id: 25002 props_num: 1 } } } } }",
     {MsgID::WHEREGO_BATTLE_REFRESH}, {"battlelist", "fraglist"}, "", nullptr,
     [](Fixture&) {
       const WhereGoInfo& info = WhereGoInfo::Instance();
       // The picture has the nine pieces 25001 to 25009, and one of each is enough for it to be
       // finished.
       EXPECT_TRUE(info.IsFinished());
       // The lowest count decides: 25002 is there once, so one fight is possible although 25008 is
       // there six times.
       EXPECT_EQ(info.FightBossNum(), 1) << "as many boss fights as the scarcest piece allows";
       const auto map = info.getBattleInfo(0);
       ASSERT_NE(map, nullptr);
       EXPECT_TRUE(map->isPassAllLevel());
       EXPECT_EQ(map->curIndex, 1) << "with every node passed the map shows the last";
       ASSERT_EQ(map->mapDataArray.size(), 2u);
       // A passed node shows three stars, and its drop is the item of its drop_list. The first
       // node has no list, so its drop is null and has to be tested before use.
       EXPECT_EQ(map->mapDataArray[1].star, 3);
       ASSERT_NE(map->mapDataArray[1].drop, nullptr);
       EXPECT_EQ(map->mapDataArray[1].drop->props_info_id(), 25002);
       EXPECT_EQ(map->mapDataArray[0].drop, nullptr);
       // The reply has one group, so index 1 is outside the list. The result is null and not an
       // error, and callers must test it.
       EXPECT_EQ(info.getBattleInfo(1), nullptr);
     }},
    {"emperor trip entered with eight pieces", 15250,
     "frag_list { props_list { props_info_id: 25001 props_num: 3 } props_list { props_info_id: 25002 props_num: 1 } "
     "props_list { props_info_id: 25003 props_num: 5 } props_list { props_info_id: 25004 props_num: 2 } "
     "props_list { props_info_id: 25005 props_num: 2 } props_list { props_info_id: 25006 props_num: 4 } "
     "props_list { props_info_id: 25007 props_num: 2 } props_list { props_info_id: 25008 props_num: 6 } } "
     "battle_list { battle_list { battle_status { id: 1 is_pass: 1 } battle_status { id: 2 is_new: 1 } "
     "battle_status { id: 3 is_new: 1 } battle_status { id: 4 } } }",
     {MsgID::WHEREGO_BATTLE_REFRESH}, {"battlelist", "fraglist"}, "", nullptr,
     [](Fixture&) {
       // The same counts as in the row before but without piece 25009. A missing piece counts as
       // zero, so the picture is not finished and no boss fight is possible.
       const WhereGoInfo& info = WhereGoInfo::Instance();
       EXPECT_FALSE(info.IsFinished());
       EXPECT_EQ(info.FightBossNum(), 0);
       const auto map = info.getBattleInfo(0);
       ASSERT_NE(map, nullptr);
       // Battles 2 and 3 are both open. curIndex is a position counted from 0, so 2 means battle
       // 3, while GetNewItem gives the entry of battle 2. The two answers differ as soon as more
       // than one node is open.
       EXPECT_EQ(map->curIndex, 2) << "the last open node";
       EXPECT_EQ(map->GetNewItem().battleId, 2) << "the first open node";
       EXPECT_FALSE(map->isPassAllLevel());
       EXPECT_EQ(map->mapDataArray[0].star, 3);
       EXPECT_EQ(map->mapDataArray[1].star, 0);
     }},
    // The guqin score and the government salary.
    {"guqin score entered", 15666,
     "guqin_info { poems { poem_id: 2 paragraphs { paragraph_id: 3 paragraph_level: 1 } } poems { poem_id: 1 } "
     "poems { poem_id: 2 } }",
     {}, {}, "panel panels/QinpuPanel", nullptr,
     [](Fixture& t) {
       // Poem 2 comes twice, first with a paragraph and then without. The first copy stays, the
       // second is reported in the error log, and the order of arrival, 2 before 1, is kept.
       const QinpuData& score = T(t).player().qinpuData;
       ASSERT_EQ(score.Poems().size(), 2u);
       EXPECT_EQ(score.Poems()[0].poem_id(), 2);
       EXPECT_EQ(score.Poems()[0].paragraphs_size(), 1) << "the first copy stays";
       EXPECT_EQ(T(t).errorsLogged("From server data has the same key : 2"), 1);
       EXPECT_EQ(T(t).screens->shown.front().bundle, nullptr);
     }},
    {"guqin score entered without poems", 15666, "", {}, {}, "panel panels/QinpuPanel",
     [](Fixture& t) {
       // Poem 4 is held before the message. The empty reply must clear it, which shows that
       // entering replaces the score even when nothing comes.
       module_guqin::PBGuqinData held;
       held.add_poems()->set_poem_id(4);
       T(t).player().qinpuData.SetGuqinData(&held);
     },
     [](Fixture& t) { EXPECT_TRUE(T(t).player().qinpuData.Poems().empty()); }},
    {"guqin paragraph upgraded", 15668, "poem { poem_id: 1 paragraphs { paragraph_id: 1 paragraph_level: 2 } }",
     {MsgID::QINPU_UPGRADE_RES}, {"res"}, "",
     [](Fixture& t) {
       // The held piece has two paragraphs and the reply one. The second paragraph is there to
       // show the difference between replacing the piece and merging into it.
       module_guqin::PBGuqinData held;
       auto* poem = held.add_poems();
       poem->set_poem_id(1);
       auto* p = poem->add_paragraphs();
       p->set_paragraph_id(1);
       p->set_paragraph_level(1);
       poem->add_paragraphs()->set_paragraph_id(2);
       T(t).player().qinpuData.SetGuqinData(&held);
     },
     [](Fixture& t) {
       // The piece is stored before the event is posted to the screen, and the event carries the
       // whole reply as well, so a listener can use either.
       const module_guqin::PBPoem* poem = T(t).player().qinpuData.Find(1);
       ASSERT_NE(poem, nullptr);
       ASSERT_EQ(poem->paragraphs_size(), 1) << "the piece is replaced whole";
       EXPECT_EQ(poem->paragraphs(0).paragraph_level(), 2);
       auto res = T(t).bus.events.back().second->getValue<std::shared_ptr<module_guqin::PBMsgGuqinUpgradeRes>>("res");
       ASSERT_NE(res, nullptr);
       EXPECT_EQ(res->poem().poem_id(), 1);
     }},
    {"guqin upgrade of a piece not held adds it", 15668, "poem { poem_id: 5 }", {MsgID::QINPU_UPGRADE_RES}, {"res"}, "",
     nullptr, [](Fixture& t) { EXPECT_TRUE(T(t).player().qinpuData.IsUnlocked(5)); }},
    {"guqin opened notice", 15669, "poem { poem_id: 3 }", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_FALSE(T(t).player().qinpuData.IsUnlocked(3)) << "the open reply is the one kept"; }},
    {"guqin piece opened", 15671, "poem { poem_id: 3 paragraphs { paragraph_id: 4 paragraph_level: 1 } }",
     {MsgID::QINPU_UNLOCK_RES}, {"res"}, "popup panels/QinpuContentPopup", nullptr,
     [](Fixture& t) {
       // This is the reply to the player's own opening, and it adds the piece. The notice 15669 in
       // the row before brings a poem too but changes nothing.
       EXPECT_TRUE(T(t).player().qinpuData.IsUnlocked(3));
       EXPECT_EQ(T(t).screens->shown.front().bundle->getValue<int>("qinquId"), 3);
     }},
    {"guqin refused", 1039, "err_code: -51131", {}, {}, "",
     [](Fixture& t) {
       // One poem is held so that a refusal, which comes as the general error message 1039, has
       // something it could damage.
       module_guqin::PBGuqinData held;
       held.add_poems()->set_poem_id(1);
       T(t).player().qinpuData.SetGuqinData(&held);
     },
     [](Fixture& t) {
       ASSERT_EQ(T(t).player().qinpuData.Poems().size(), 1u) << "a refusal leaves the score";
       EXPECT_TRUE(T(t).player().qinpuData.IsUnlocked(1));
     }},
    {"government salary paid", 13828,
     "goverment_salary_drop { props_list { props_info_id: 2 props_num: 3000 } props_list { props_info_id: 3 props_num: 20 } }",
     {}, {}, "popup panels/GainPropPopup", nullptr,
     [](Fixture& t) {
       // Both items of the drop go into one popup as a list, not into one popup for each.
       EXPECT_EQ(T(t).screens->shown.front().bundle->getValue<std::vector<module_props::PBPropsInfo>>("props").size(), 2u);
     }},
    {"government salary paid empty", 13828, "goverment_salary_drop { }", {}, {}, "popup panels/GainPropPopup", nullptr,
     [](Fixture& t) {
       // The drop is present but empty, and the popup still opens. It is the presence of
       // goverment_salary_drop that counts: in the next row the field is missing and nothing
       // opens.
       EXPECT_TRUE(T(t).screens->shown.front().bundle->getValue<std::vector<module_props::PBPropsInfo>>("props").empty());
     }},
    {"government salary without a drop", 13828, "", {}, {}, "", nullptr, nullptr},
    // Equipment, keepsakes and melting.
    {"equipment worn", 2085, "team_props_list { team_pos: 0 props_type: 1 hero_props { props_index: 0 props_pos: 4 } } "
     "team_props_list { team_pos: 0 props_type: 2 hero_props { props_index: 0 props_pos: 9 } }",
     {MsgID::EQUIP_CHANGE_REFRESH, MsgID::HEROTEAM_REDDOT}, {}, "",
     [](Fixture& t) { T(t).SetTeam({playertest::TeamEntry(0, 1, 0)}); },
     [](Fixture& t) {
       // The reply mixes equipment, props_type 1, with a keepsake, props_type 2. Only the first is
       // worn here: position 4 is found at team position 0, position 9 gives -1. The same keepsake
       // entry is accepted when it comes with 2121.
       EXPECT_EQ(T(t).player().equipTeam->getEquipTeamPosAtPackPos(4), 0);
       EXPECT_EQ(T(t).player().equipTeam->getTokenTeamPosAtPackPos(9), -1) << "a keepsake entry is not worn as equipment";
     }},
    {"equipment strengthened", 2071, "type: E_UPGRADE_EQUIP_COMMON crit { crit_num: 2 crit_num: 1 }",
     {MsgID::EQUIP_UPGRATE_FINISH}, {"type", "Crit", "change"}, "", nullptr,
     [](Fixture& t) {
       EXPECT_EQ(T(t).bus.events.back().second->getValue<int>("type"), 1);
       // The order of the crit numbers is kept, since each belongs to one step of the
       // strengthening; sorted, they would read 1, 2.
       EXPECT_EQ(T(t).bus.events.back().second->getValue<std::vector<int32_t>>("Crit"), (std::vector<int32_t>{2, 1}));
     }},
    {"all equipment strengthened", 2117, "team_pos: 2 equip_old_level: 3", {MsgID::EQUIP_UPGRATE_All},
     {"teamPos", "levels"}, "", nullptr, nullptr},
    {"equipment advanced", 2083, "", {MsgID::EQUIP_ADVANCED_FINISH}, {"res"}, "", nullptr, nullptr},
    {"equipment refined", 2115, "", {MsgID::EQUIP_JINGLIAN_ADDEXP}, {"change"}, "", nullptr, nullptr},
    {"keepsake worn", 2121, "team_props_list { team_pos: 0 props_type: 2 hero_props { props_index: 0 props_pos: 9 } }",
     {MsgID::TEAM_TOKEN_REFRESH}, {}, "", [](Fixture& t) { T(t).SetTeam({playertest::TeamEntry(0, 1, 0)}); },
     [](Fixture& t) { EXPECT_EQ(T(t).player().equipTeam->getTokenTeamPosAtPackPos(9), 0); }},
    {"keepsake upgraded", 2129, "", {MsgID::TOKEN_POPUP_UPGRADE}, {}, "", nullptr, nullptr},
    {"melted", 2095, "", {MsgID::SMITHY_MELT_PROPS}, {"res"}, "", nullptr, nullptr},
    {"melt preview", 2131, "", {MsgID::SMITHY_PREVIEW}, {"res"}, "", nullptr, nullptr},
    // Jewels.
    {"jewel inlaid", 15364,
     "jewel_notify { team_pos: 0 pack_props { type: E_NOTIFY_DELETE props { pos: 5 } } }", {MsgID::JEWEL_CHANGE_REFRESH},
     {}, "",
     [](Fixture& t) {
       // A jewel lies at position 5, so the delete notice has something to remove. The inlay reply
       // is the one that takes the jewel out of the pack.
       T(t).player().jewelPackage.Add(5, std::make_shared<module_props::PBPropsGrid2>(playertest::Grid(5, 6001)));
     },
     [](Fixture& t) { EXPECT_FALSE(T(t).player().jewelPackage.ContainsKey(5)); }},
    {"jewel removed", 15366, "jewel_notify { pack_props { type: E_NOTIFY_ADD props { pos: 5 props { props_info { props_num: 3 } } } } }",
     {MsgID::JEWEL_CHANGE_REFRESH}, {}, "",
     [](Fixture& t) {
       // The held jewel has the amount 1 and the notice brings 3 for the same position. The
       // different amounts show which of the two is left in the end.
       T(t).player().jewelPackage.Add(5, std::make_shared<module_props::PBPropsGrid2>(playertest::Grid(5, 6001)));
     },
     [](Fixture& t) {
       GridPtr* held = T(t).player().jewelPackage.Find(5);
       ASSERT_NE(held, nullptr);
       EXPECT_EQ((*held)->props().props_info().props_num(), 1) << "an add for a held position changes nothing";
     }},
    {"jewel composed", 15362, "jewel_props { props_id: 6002 }", {MsgID::JEWEL_COMPOSE_RES}, {"res"},
     "queued popup panels/GainPropPopup", nullptr,
     [](Fixture& t) { EXPECT_FLOAT_EQ(T(t).screens->delays.back(), 1.0f); }},
    {"jewel shop", 15368, "", {}, {}, "popup panels/JewelShopPopup", nullptr, nullptr},
    {"jewel bought", 15376, "", {MsgID::JEWEL_BUY_REFRESH}, {"res"}, "", nullptr, nullptr},
    // Tasks.
    {"task push", 4099, "login_day: 4 month_card { }",
     {MsgID::TASK_LIST_REFRESH, MsgID::MONTH_CARD_REFRESH, MsgID::TASK_ICON_REFRESH, MsgID::COLLECT_CARD_REFRESH}, {},
     "", nullptr, [](Fixture& t) { EXPECT_TRUE(Has(T(t).later->calls, "SevenDay:4,0,0,0")); }},
    {"task push without the seven-day values", 4099, "month_card { }",
     {MsgID::TASK_LIST_REFRESH, MsgID::MONTH_CARD_REFRESH, MsgID::TASK_ICON_REFRESH, MsgID::COLLECT_CARD_REFRESH}, {},
     "", nullptr,
     [](Fixture& t) {
       // rfind with the start 0 can match at the front of the text alone, so this is a test for
       // the prefix. The push has none of the seven-day fields, and the call must be left out
       // instead of being made with zeros. With login_day alone, as in the row before, the other
       // three are passed as 0.
       for (const auto& c : T(t).later->calls) EXPECT_EQ(c.rfind("SevenDay:", 0), std::string::npos) << c;
     }},
    {"task completed", 4098, "task_id: 3 active_num: 20", {MsgID::TASK_ACTIVE_AWARD_REFRESH}, {}, "",
     [](Fixture& t) {
       // The held activity is 10 and the message says 20. The result must be 20: active_num is the
       // new total and is not added, which would give 30.
       auto info = std::make_shared<module_task::PBMsgTaskActiveAwardInfoRes>();
       info->set_task_active_num(10);
       T(t).player().set_taskActiveAwardInfo(info);
     },
     [](Fixture& t) { EXPECT_EQ(T(t).player().taskActiveAwardInfo()->task_active_num(), 20u); }},
    {"seven-day task completed", 4098, "task_id: 77", {}, {}, "popup panels/GainPropPopup",
     [](Fixture& t) {
       // The message names just the task id. The items for the popup come from the seven-day task
       // held under this id, so without the held task there would be nothing to show.
       auto task = std::make_shared<module_task::PBTaskInfo>();
       task->set_task_id(77);
       task->mutable_reward()->add_props_list()->set_props_id(9);
       T(t).later->sevenDayTasks.push_back(task);
     },
     [](Fixture& t) {
       auto props = T(t).screens->shown.back().bundle->getValue<std::vector<module_props::PBPropsInfo>>("props");
       ASSERT_EQ(props.size(), 1u);
       EXPECT_EQ(props[0].props_id(), 9);
     }},
    {"role task completed before a seven-day one of the same id", 4098, "task_id: 77", {}, {}, "",
     [](Fixture& t) {
       // The id 77 stands in both lists, among the role's tasks and the seven-day ones. The role's
       // task is looked for first, so the seven-day reward with item 9 must not open a popup; the
       // row's empty screen field checks that.
       auto role = std::make_shared<module_task::PBMsgTaskInfoNotify>();
       ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
           "task_list { is_cover: 1 task_info { task_id: 77 } }", role.get()));
       // The notice is applied directly and not through Receive. What it posts falls before the
       // mark that the test takes after the setup, so it does not count against a row that expects
       // no event.
       PlayerMessages::OnTaskInfoNotify(*role);
       auto seven = std::make_shared<module_task::PBTaskInfo>();
       seven->set_task_id(77);
       seven->mutable_reward()->add_props_list()->set_props_id(9);
       T(t).later->sevenDayTasks.push_back(seven);
     },
     [](Fixture& t) { ASSERT_NE(T(t).player().GetTaskInfo(77), nullptr); }},
    {"activity boxes", 4103, "task_active_num: 5", {MsgID::TASK_ACTIVE_AWARD_REFRESH}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_NE(T(t).player().taskActiveAwardInfo(), nullptr); }},
    {"activity box obtained", 4101, "active_num: 40", {MsgID::TASK_ACTIVE_AWARD_REFRESH}, {},
     "popup panels/GainPropPopup",
     [](Fixture& t) {
       // Two boxes, at 20 and 40, so that the check can see that the right one is marked and the
       // other is left alone.
       auto info = std::make_shared<module_task::PBMsgTaskActiveAwardInfoRes>();
       info->add_awards()->set_active_num(20);
       info->add_awards()->set_active_num(40);
       T(t).player().set_taskActiveAwardInfo(info);
     },
     [](Fixture& t) {
       // The box is found by its active_num, not by its place in the list. Without a held list, as
       // in the next row, there is nothing to mark and neither the event nor the popup comes.
       EXPECT_FALSE(T(t).player().taskActiveAwardInfo()->awards(0).has_obtained());
       EXPECT_TRUE(T(t).player().taskActiveAwardInfo()->awards(1).has_obtained());
     }},
    {"activity box without the box list", 4101, "active_num: 40", {}, {}, "", nullptr, nullptr},
    // Imperial exam.
    {"exam entered", 14338, "", {}, {}, "panel panels/ImperialExaminationPanel", nullptr,
     [](Fixture& t) { EXPECT_TRUE(T(t).screens->shown.back().bundle->contains("ImperialExamPanelData")); }},
    {"exam started", 14348, "", {}, {}, "popup panels/ExamPopup", nullptr, nullptr},
    {"exam question", 14340, "", {MsgID::REFRESH_QUESTION}, {"RefreshQuestionData"}, "", nullptr, nullptr},
    {"exam finished", 14342, "", {}, {}, "popup panels/ExamResultPopup", nullptr, nullptr},
    {"exam retried", 14344, "exam_type: 3", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(SentIds(t), std::vector<uint16_t>{14347}); }},
    {"exam quit", 14350, "", {}, {}, "", nullptr, nullptr},
    {"exam ranks of the palace exam", 14346, "exam_type: 2", {}, {}, "panel panels/ExamRankListPanel", nullptr, nullptr},
    {"exam ranks of another exam", 14346, "exam_type: 1", {MsgID::CHANGE_RANK_PAGE}, {"RankListData"}, "", nullptr,
     nullptr},
    // Easter-egg codes.
    {"easter egg with items", 12564, "drop_list { props_list { props_id: 3 } }", {}, {}, "popup panels/GainPropPopup",
     nullptr, [](Fixture& t) { EXPECT_TRUE(T(t).screens->shown.front().bundle->contains("props")); }},
    {"easter egg without items", 12564, "drop_list { }", {}, {}, "", nullptr, nullptr},
    // Xinji and pets.
    {"xinji refined", 15140, "xilian_xinji_pos: 2 xilian_xinji_id: 80", {MsgID::XINJI_CHANGE_NOTIFY},
     {"index", "targetId"}, "", nullptr, nullptr},
    {"xinji replaced", 15142, "drop_list { props_list { props_id: 1 } }", {MsgID::XINJI_REPLACE_NOTIFY}, {}, "",
     nullptr, [](Fixture& t) { EXPECT_EQ(T(t).ui->popups.size(), 1u); }},
    {"pets", 15875, "", {MsgID::PET_CHANGE_NOTIFY}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_NE(T(t).player().pet, nullptr); }},
    {"pet fed", 15876, "exp: 30 client_show: 1", {MsgID::PET_ADDEXP_NOTIFY}, {"exp", "parm"}, "", nullptr, nullptr},
    // Charge and VIP.
    {"recharge screen", 12034, "", {}, {}, "popup panels/ChargePopup", nullptr, nullptr},
    {"recharge screen while closed", 12034, "", {}, {}, "", [](Fixture& t) { T(t).player().isChargeOpen = false; },
     [](Fixture& t) {
       // With charging closed the same reply opens no popup; the player gets a toast of 0.8
       // seconds instead.
       ASSERT_EQ(T(t).screens->toasts.size(), 1u);
       EXPECT_FLOAT_EQ(T(t).screens->toasts[0]->duration, 0.8f);
     }},
    {"month card", 12040, "", {MsgID::CHARGE_MONTH_CARD_ENTER}, {"Month"}, "", nullptr, nullptr},
    {"month card daily award", 12042, "drop_list { props_list { props_id: 3 } }", {}, {}, "popup panels/GainPropPopup",
     nullptr, nullptr},
    {"charge status of a payment", 12035, "charge_status: 1 charge_diamond: 250 bind_diamond: 25 refresh_info { }",
     {MsgID::CHARGE_STATUS_UPDATE, MsgID::CHARGE_MONTH_CARD_SUCCESS}, {"Month"}, "popup panels/GainPropPopup", nullptr,
     [](Fixture& t) {
       // The payment becomes two entries in one popup: 250 from charge_diamond first, then 25 from
       // bind_diamond. With charge_status 0, as in the next row, the status event goes out and no
       // popup opens.
       auto props = T(t).screens->shown[0].bundle->getValue<std::vector<module_props::PBPropsInfo>>("props");
       ASSERT_EQ(props.size(), 2u);
       EXPECT_EQ(props[0].props_num(), 250);
       EXPECT_EQ(props[1].props_num(), 25);
       EXPECT_EQ(props[0].props_id(), 3);
     }},
    {"charge status without a payment", 12035, "charge_status: 0 charge_diamond: 60 refresh_info { }",
     {MsgID::CHARGE_STATUS_UPDATE}, {"info", "MInfo", "Res"}, "", nullptr, nullptr},
    {"charge status without its record", 12035, "charge_status: 1 charge_diamond: 60", {}, {}, "", nullptr, nullptr},
    {"recharge activity award", 12037, "diamond_amount: 60 award_status: 1",
     {MsgID::CHARGE_ACTIVE_GET, MsgID::CHARGE_ACTIVEAWARD}, {"itemId", "drop", "status"}, "", nullptr, nullptr},
    {"recharge activities", 12048, "", {MsgID::CHARGE_ACTIVE_ENTER}, {"Res"}, "", nullptr, nullptr},
    {"first-charge gift", 12044, "", {MsgID::CHARGE_FIRSTCHARGE_ENTER}, {"Res"}, "", nullptr, nullptr},
    {"first-charge gift taken", 12046, "drop_list { }", {}, {}, "popup panels/GainPropPopup", nullptr, nullptr},
    {"VIP screen", 1047, "vip_selected: 3", {}, {}, "popup panels/VipPopup", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).screens->shown.back().bundle->getValue<int32_t>("selectVip"), 3); }},
    {"VIP award with heroes", 1060, "vip_lvl: 2 award_list { }", {MsgID::VIP_VAWARD}, {"level", "saturation"},
     "popup panels/partner/AwardHeroPopup", nullptr, nullptr},
    {"VIP award", 1060, "vip_lvl: 2", {MsgID::VIP_VAWARD}, {}, "popup panels/GainPropPopup", nullptr, nullptr},
    {"VIP awards waiting", 1062, "vip_award_count: 4", {MsgID::VIP_NOTIFY}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).player().VipAwardNum, 4); }},
    {"VIP purchase price", 1076, "", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).later->calls, std::vector<std::string>{"VipBuyInfo"}); }},
    // Chat and faces.
    {"own chat line", 11522,
     R"(chat_content { speaker_type: 1 speaker_name: "Mei" content { channel_type: 1 content_type: 1 content: "hello" } })",
     {MsgID::CHAT_INPUTLABEL_CLEAR, MsgID::CHAT_NOTIFY, MsgID::CHAT_PUSH, MsgID::CHAT_UNREAD_REFRESH}, {}, "",
     [](Fixture& t) { T(t).player().roleName = "Mei"; },
     [](Fixture& t) { EXPECT_EQ(T(t).player().mPublicChannelCacheData.size(), 1u); }},
    {"own emoticon line", 11522,
     R"(chat_content { speaker_name: "Mei" content { channel_type: 1 content_type: 1 content: "#01" } })",
     {MsgID::CHAT_NOTIFY}, {}, "", [](Fixture& t) { T(t).player().roleName = "Mei"; },
     [](Fixture& t) {
       // An own line normally clears the input field, as in the row before. A line that is just an
       // emoticon code does not, so that a text the player is still writing is kept. The line
       // itself is delivered like any other.
       for (const auto& e : T(t).bus.events) EXPECT_NE(e.first, MsgID::CHAT_INPUTLABEL_CLEAR);
     }},
    {"chat error", 11522, R"(err_code: 3 chat_content { content { content: "x" } })", {}, {}, "", nullptr,
     [](Fixture& t) {
       // The error code wins over the content: although the reply has a line in it, that line must
       // not be shown as sent.
       for (const auto& e : T(t).bus.events) EXPECT_NE(e.first, MsgID::CHAT_NOTIFY);
     }},
    {"chat card", 11525, R"(guild_name: "Lotus" role_display { role_id: 5 role_name: "Ann" role_lvl: 30 })", {}, {},
     "popup panels/friends/FriendDetailPopup", nullptr,
     [](Fixture& t) {
       // The role's fields are copied into the record that the friends' popup reads. OnlineFlag is
       // 1 although the message sets nothing of the kind, so the handler supplies it itself.
       auto card = T(t).screens->shown.back().bundle->getValue<std::shared_ptr<FriendsDetilData>>("friendDetil");
       ASSERT_NE(card, nullptr);
       EXPECT_EQ(card->FriendName, "Ann");
       EXPECT_EQ(card->FriendLevel, 30);
       EXPECT_EQ(card->OnlineFlag, 1);
     }},
    {"chat card without a role", 11525, "", {}, {}, "", nullptr, nullptr},
    {"contacts", 11528, "", {MsgID::OPEN_LINK_MAN}, {"LinkManData"}, "", nullptr, nullptr},
    {"emoticons", 11526, "expression_list: 999", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_TRUE(T(t).player().chatFaces.empty()); }},
    {"faces", 13314, "faces { face_id: 4 face_type: 1 } faces { face_id: 9 face_type: 3 }", {}, {},
     "popup panels/FaceChangePopup", nullptr,
     [](Fixture& t) {
       // The faces are sorted by face_type into separate lists: 1 goes to the common ones and 3 to
       // the VIP ones. A row below adds a face of type 2, which goes to the unlocked ones.
       EXPECT_EQ(T(t).player().mCommonFaces.size(), 1u);
       EXPECT_EQ(T(t).player().mVipFaces.size(), 1u);
     }},
    {"face changed", 13316, "face { face_id: 4 face_type: 1 }", {MsgID::LOCALPHOTO_CHANGE}, {}, "", nullptr,
     [](Fixture& t) {
       // This is the answer to a change the player asked for, so it is confirmed by a toast. 13319
       // sets the current face in the same way but without one, which its row checks.
       EXPECT_EQ(T(t).player().cur_face_id, 4);
       EXPECT_EQ(T(t).screens->toasts.size(), 1u);
     }},
    {"faces added", 13317, "face { face_id: 6 face_type: 2 }", {}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).player().mUnlockFaces.size(), 1u); }},
    {"VIP faces replaced", 13318, "", {}, {}, "",
     [](Fixture& t) { T(t).player().mVipFaces.resize(2); },
     [](Fixture& t) { EXPECT_TRUE(T(t).player().mVipFaces.empty()); }},
    {"current face", 13319, "face { face_id: 8 }", {MsgID::LOCALPHOTO_CHANGE}, {}, "", nullptr,
     [](Fixture& t) {
       EXPECT_EQ(T(t).player().cur_face_id, 8);
       EXPECT_TRUE(T(t).screens->toasts.empty());
     }},
    {"custom face version", 1082, "version: 6", {MsgID::LOCALPHOTO_CHANGE}, {}, "", nullptr,
     [](Fixture& t) { EXPECT_EQ(T(t).player().Face_Version, 6); }},
    // The guild: entries open its screens, every other reply goes to the open one.
    {"guild created", 14082, "", {MsgID::GUILD_SEEK_CREATE}, {}, "", nullptr, nullptr},
    {"guilds to join", 14084, "brief_list { }", {MsgID::GUILD_SEEK_JOIN_LIST}, {"res"}, "", nullptr, nullptr},
    {"guild joined", 14086, "join_type: 1", {MsgID::GUILD_SEEK_JOIN}, {"res"}, "", nullptr, nullptr},
    {"guild found", 14114, "brief_info { guild_id: 12 }", {MsgID::GUILD_SEEK_SEARCH}, {"res"}, "", nullptr, nullptr},
    {"guild entered", 14088, "", {}, {}, "panel panels/guild/GuildPanel", nullptr, nullptr},
    {"guild quit changes nothing", 14108, "", {}, {}, "", nullptr, nullptr},
    {"guild member managed", 14102, "manage_type: 5", {MsgID::GUILD_MEMBER_MANAGE_RES}, {"res"}, "", nullptr, nullptr},
    {"guild title given", 14126, "role_id: 3 guild_title: 5", {MsgID::GUILD_MEMBER_ITEM_RES}, {"roleid", "guildtitle"},
     "", nullptr, nullptr},
    {"guild log", 14112, "", {}, {}, "popup panels/guild/GuildLogPopup", nullptr, nullptr},
    {"guild study", 14090, "", {}, {}, "popup panels/guild/GuildStudyPopup", nullptr, nullptr},
    {"guild building", 14096, "", {}, {}, "popup panels/guild/GuildBuildPopup", nullptr, nullptr},
    {"guild boss", 14118, "", {}, {}, "popup panels/guild/GuildBossPopup", nullptr, nullptr},
    {"guild boss fight", 14124, "remain_num: 1", {MsgID::GUILD_BOSS_FIGHT_RESULT}, {"res"}, "", nullptr, nullptr},
    {"guild boss boxes", 14130, "", {}, {}, "popup panels/guild/GuildBossAwardPopup", nullptr, nullptr},
    {"guild damage rank", 14120, "rank_list { damage: 5 }", {}, {}, "popup panels/guild/GuildBossRankPopup", nullptr,
     [](Fixture& t) { EXPECT_TRUE(T(t).screens->shown.back().bundle->contains("list")); }},
    {"guild damage rank without rows", 14120, "", {}, {}, "", nullptr, nullptr},
    {"guild shop goods", 2597, "", {MsgID::GUILD_SHOP_INIT}, {"res"}, "", nullptr, nullptr},
};

// Drives one row from start to end: tables, recorder, setup, message, common checks, own check.
// The order matters, because the recorder has to be listening before anything is posted and the
// row's check relies on the results gathered before it.
TEST_P(ReceiveRowTest, AppliesItsMessage) {
  const Row& row = GetParam();
  Prepare();
  // Every event some row expects, and the tutorial's, so that a row sees what it must not post.
  std::vector<int> tracked = {MsgID::GUIDE_TRIGGER, MsgID::UPDATE_ELITE_CONSUME};
  // The ids come from the whole table and not from this row alone. A row without events could
  // otherwise prove nothing, since the recorder would listen for hardly any id.
  for (const Row& r : kRows) tracked.insert(tracked.end(), r.events.begin(), r.events.end());
  // unique removes equal neighbours only, so the ids must be sorted first. After both steps each
  // id is handed to the recorder once, however many rows expect it.
  std::sort(tracked.begin(), tracked.end());
  tracked.erase(std::unique(tracked.begin(), tracked.end()), tracked.end());
  net::BusRecorder recorder(tracked);
  if (row.setup) row.setup(*this);
  // The setup may post events of its own, for example when it puts a team in place. This count
  // marks where they end, so that the check for silence below looks at the message's events alone.
  const size_t bySetup = recorder.events.size();
  // The rows' checks compare all sent frames with what the message should cause. A frame already
  // sent by the setup would be counted among them, so the test stops here.
  ASSERT_TRUE(world.peer->frames().empty());
  Receive(row.id, row.body);

  // The expected events, in order, among what was posted.
  size_t next = 0;
  BundlePtr last;
  // Walks through the posts once and moves on in the expected list at each match; other events in
  // between are passed over. For the expected A, B the posts A, X, B give 2, while B, A gives 1
  // and fails. An id listed twice needs two posts. The setup's events are part of the walk.
  for (const auto& e : recorder.events) {
    if (next < row.events.size() && e.first == row.events[next]) {
      last = e.second;
      ++next;
    }
  }
  EXPECT_EQ(next, row.events.size()) << "posted in order: only " << next << " of the expected events";
  // last is the bundle of the latest event that matched, which is the row's final event if all
  // were found. It is null when that event has no bundle, so the ASSERT comes before the read.
  for (const std::string& key : row.keys) {
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->contains(key)) << key;
  }
  if (row.events.empty()) {
    // A row that expects no event posts none of those the rows watch.
    for (size_t i = bySetup; i < recorder.events.size(); ++i) ADD_FAILURE() << "posted event " << recorder.events[i].first;
  }
  if (row.screen.empty()) {
    // The streamed path is evaluated only when the check fails, that is, when a screen was shown.
    // front() is therefore not called on an empty list.
    EXPECT_TRUE(screens->shown.empty()) << screens->shown.front().path;
  } else {
    ASSERT_FALSE(screens->shown.empty());
    // Compares the first screen alone. A row that opens more than one has to look at the others in
    // its check, most simply with shown.back().
    EXPECT_EQ(screens->shown.front().kind + " " + screens->shown.front().path, row.screen);
  }
  // The row's check reads the posts through the fixture's bus. Handing over the recorded list lets
  // it see all the watched ids, those posted by the setup included.
  bus.events = recorder.events;
  if (row.check) row.check(*this);
}

// A box counts while visible (bit 1) and not opened (bit 2); other bits do not matter.
TEST(StageAwardTest, AStageWithAVisibleUnopenedBoxOrAnUntakenStarAwardIsFound) {
  // stage is a stage record in text form; expected is its id, 7, when something is waiting to be
  // taken, and -1 when nothing is.
  struct Row {
    const char* name;
    std::string stage;
    int32_t expected;
  } rows[] = {
      {"box hidden", "Id: 7 stage_box_info { status: 0 }", -1},
      {"box visible", "Id: 7 stage_box_info { status: 1 }", 7},
      {"box opened, not visible", "Id: 7 stage_box_info { status: 2 }", -1},
      {"box visible and opened", "Id: 7 stage_box_info { status: 3 }", -1},
      {"box visible with a higher bit", "Id: 7 stage_box_info { status: 5 }", 7},
      {"box opened with a higher bit", "Id: 7 stage_box_info { status: 7 }", -1},
      {"second box visible", "Id: 7 stage_box_info { status: 3 } stage_box_info { status: 1 }", 7},
      {"star award reached", "Id: 7 star: 3 star_award_list { award_list { star: 3 } }", 7},
      {"star award above the stars", "Id: 7 star: 2 star_award_list { award_list { star: 3 } }", -1},
      {"star award taken", "Id: 7 star: 3 star_award_list { award_list { star: 3 } rece_star_award: 3 }", -1},
  };
  // With status 5, binary 101, the box is visible and not opened, so 7 is expected; with 7, binary
  // 111, it is opened and the answer is -1. For the stars, 3 stars reach the award at 3, but not
  // if rece_star_award already lists 3.
  for (const Row& r : rows) {
    // The other stage has neither boxes nor awards and stands first in the list, so the search
    // must go past it. An answer of 6 would mean that a stage with nothing to take was accepted.
    module_battle::PBStageInfo other, stage;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString("Id: 6", &other));
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(r.stage, &stage)) << r.name;
    EXPECT_EQ(CampaignReceive::UnGetStageAwardId({&other, &stage}), r.expected) << r.name;
  }
  // With no stages at all the answer is also -1, the same as for stages without anything to take.
  EXPECT_EQ(CampaignReceive::UnGetStageAwardId({}), -1);
}

// Each row becomes a separate test with a newly built fixture, so rows do not depend on their
// order in the table.
INSTANTIATE_TEST_SUITE_P(Rows, ReceiveRowTest, ::testing::ValuesIn(kRows), protocol_test::CaseName<::testing::TestParamInfo<Row>>);

}  // namespace
}  // namespace handlertest
