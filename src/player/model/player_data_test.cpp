/*
 * Follows PlayerData from login to logout. Numeric records, hero notices and a full role reply are
 * fed in through setNumericalValue and PlayerMessages, and the tests check the merged state plus
 * the events posted on bus. Team power and equipment resonance are derived values: they depend on
 * the hero package, the bag and the team together, so those tests fill the package before the
 * team. The logout tests check what is torn down, in which order, and how little happens when the
 * tables were not read.
 */
#include "player/model/player_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/main_state.h"
#include "core/msg_id.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pets.h"
#include "player/player_messages.h"
#include "player/player_test_support.h"

namespace {

using module_core::PBRoleNumericalValue;
using playertest::Grid;
using playertest::Hero;
using playertest::TeamEntry;

class PlayerDataTest : public playertest::PlayerTest {};

// One row of the merge test: update fills an otherwise empty record that is applied on top of a
// common starting state, and check looks at the result. The name is printed when a check fails.
struct NumbersCase {
  const char* name;
  std::function<void(PBRoleNumericalValue&)> update;
  std::function<void(const PlayerData&)> check;
};

TEST_F(PlayerDataTest, ANumbersRecordCopiesOnlyTheNumbersItCarries) {
  const std::vector<NumbersCase> cases = {
      {"unsent level, power 0 and face 0 keep their values",
       [](PBRoleNumericalValue& v) {
         // For power and face id, 0 is treated as "not sent" even though it was set explicitly.
         // Experience differs: its 0 is copied, as the next case shows.
         v.set_power(0);
         v.set_cur_face_id(0);
       },
       [](const PlayerData& p) {
         EXPECT_EQ(p.level, 30);
         EXPECT_EQ(p.power, 5000);
         EXPECT_EQ(p.cur_face_id, 300004);
       }},
      {"an experience of 0 is copied", [](PBRoleNumericalValue& v) { v.set_exp(0); },
       [](const PlayerData& p) { EXPECT_EQ(p.exp, 0); }},
      {"power 1 and a face are copied",
       [](PBRoleNumericalValue& v) {
         // 1 is the smallest power that gets through, which fixes the boundary next to the ignored
         // 0.
         v.set_power(1);
         v.set_cur_face_id(300009);
       },
       [](const PlayerData& p) {
         EXPECT_EQ(p.power, 1);
         EXPECT_EQ(p.cur_face_id, 300009);
       }},
      {"an energy record with only its maximum changes the maximum alone",
       [](PBRoleNumericalValue& v) { v.mutable_energy()->set_energy_max(50); },
       [](const PlayerData& p) {
         // The nested record is present but its other fields are unset, so presence has to be
         // tested for each field and not just for the energy record as a whole.
         EXPECT_EQ(p.energy, 40);
         EXPECT_EQ(p.energyMax, 50);
         EXPECT_EQ(p.energyRefreshTime, 111);
         EXPECT_EQ(p.energyFullTime, 222);
       }},
      {"no energy record changes none of its four numbers", [](PBRoleNumericalValue&) {},
       [](const PlayerData& p) {
         EXPECT_EQ(p.energy, 40);
         EXPECT_EQ(p.energyMax, 60);
         EXPECT_EQ(p.energyRefreshTime, 111);
         EXPECT_EQ(p.energyFullTime, 222);
         // Silver is larger than 32 bits can hold, so this also catches a narrowing of the field.
         EXPECT_EQ(p.silver, 9000000000LL);
       }},
      {"a guild record replaces the membership",
       [](PBRoleNumericalValue& v) { v.mutable_guild()->set_guild_id(0); },
       [](const PlayerData& p) {
         // Unlike energy, the guild record is taken over as a whole. A guild id of 0 means no
         // membership, although guildBase still holds a value.
         ASSERT_TRUE(p.guildBase.has_value());
         EXPECT_FALSE(p.InGuild());
       }},
      {"an endurance record applies number by number",
       [](PBRoleNumericalValue& v) { v.mutable_endurance()->set_endurance(7); },
       [](const PlayerData& p) {
         EXPECT_EQ(p.endurance, 7);
         EXPECT_EQ(p.enduranceMax, 20);
       }},
  };
  for (const NumbersCase& c : cases) {
    // Each case starts from a new instance, so values from the case before cannot leak in.
    // References obtained from player() earlier must not be used past this call.
    PlayerData::clearInstance();
    PBRoleNumericalValue start;
    start.set_level(30);
    start.set_exp(1234);
    start.set_silver(9000000000LL);
    start.set_power(5000);
    start.set_cur_face_id(300004);
    start.mutable_energy()->set_energy(40);
    start.mutable_energy()->set_energy_max(60);
    start.mutable_energy()->set_refresh_time(111);
    start.mutable_energy()->set_refresh_max(222);
    start.mutable_endurance()->set_endurance(10);
    start.mutable_endurance()->set_endurance_max(20);
    start.mutable_guild()->set_guild_id(77);
    player().setNumericalValue(start);
    // Guards the guild case: without membership at the start, finding none afterwards would prove
    // nothing.
    ASSERT_TRUE(player().InGuild()) << c.name;
    PBRoleNumericalValue update;
    // A second, empty record is used instead of editing start, because fields left over from start
    // would count as sent.
    c.update(update);
    player().setNumericalValue(update);
    SCOPED_TRACE(c.name);
    c.check(player());
  }
}

TEST_F(PlayerDataTest, TeamPowerSumsTheHeroesStandingInTheTeamAndIsPostedOnce) {
  // The last argument is the hero's power. Using 100, 20 and 3 makes a wrong sum show which hero
  // was missed: 120 would mean hero 3. Hero 4 is in the package but not in the team, so its 9000
  // must not appear.
  AddHeroes({Hero(1, 0, 1, 100), Hero(2, 0, 1, 20), Hero(3, 0, 1, 3), Hero(4, 0, 1, 9000)});
  // Events from filling the package are dropped so that the count below covers the team change
  // alone.
  bus.events.clear();
  SetTeam({TeamEntry(0, 1, 0), TeamEntry(1, 2, 1), TeamEntry(2, 3, 2)});
  EXPECT_EQ(player().heroTeam->heros(), 3);
  EXPECT_EQ(player().mAttrPower, 123);
  EXPECT_EQ(BusCount(MsgID::UPDATE_PLAYER_POWER), 1);
  // A team with a gap: the hero after the gap counts too.
  SetTeam({TeamEntry(0, 1, 0), TeamEntry(1, 2, 1), TeamEntry(3, 4, 3)});
  // Hero 4 has replaced hero 3: 100 + 20 + 9000 = 9120. Team position 2 is empty, so a sum that
  // stopped at the first gap would give 120.
  EXPECT_EQ(player().mAttrPower, 9120);
}

TEST_F(PlayerDataTest, AHeroModifyWithOnlyFightNumbersKeepsTheRestAndRecomputesTheTeamPower) {
  OpenTables();
  module_hero::PBHero held = Hero(1, 300001, 12, 100);
  // This nested list is absent from the later notice, so it reveals whether a modify merges into
  // the held hero or overwrites it.
  module_xinji::PBClientXinji* xinji = held.mutable_xinji()->add_xinji();
  xinji->set_xinji_id(5);
  xinji->set_xinji_lvl(2);
  AddHeroes({held, Hero(2, 300002, 5, 50)});
  SetTeam({TeamEntry(0, 1, 0)});
  EXPECT_EQ(player().mAttrPower, 100);
  bus.events.clear();

  module_hero::PBMsgHeroNotify notify;
  module_hero::PBMsgHeroNotifyInfo* entry = notify.add_notify();
  entry->set_type(module_define::E_NOTIFY_MODIFY);
  // Just the position and the fight numbers are sent. Hero id and level stay unset, and the held
  // hero must keep its own.
  entry->mutable_hero()->set_pack_pos(1);
  entry->mutable_hero()->mutable_fight_info()->set_power(700);
  entry->mutable_hero()->mutable_fight_info()->set_atk(33);
  PlayerMessages::OnHeroNotify(notify);

  const module_hero::PBHero* hero = player().getHeroPkgInfoAt(1);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->base_info().hero_id(), 300001);
  EXPECT_EQ(hero->base_info().hero_level(), 12);
  ASSERT_EQ(hero->xinji().xinji_size(), 1);
  EXPECT_EQ(hero->xinji().xinji(0).xinji_lvl(), 2);
  EXPECT_EQ(hero->fight_info().atk(), 33);
  // Position 1 is the whole team, so team power equals the hero's new 700, posted once.
  EXPECT_EQ(player().mAttrPower, 700);
  EXPECT_EQ(BusCount(MsgID::UPDATE_PLAYER_POWER), 1);

  // A hero outside the team changes no team power.
  bus.events.clear();
  // entry still belongs to notify, so the same notice is reused with its target changed to the
  // hero that stands outside the team.
  entry->mutable_hero()->set_pack_pos(2);
  PlayerMessages::OnHeroNotify(notify);
  EXPECT_EQ(BusCount(MsgID::UPDATE_PLAYER_POWER), 0);
}

TEST_F(PlayerDataTest, HeroAddsTakeOnlyFreePositionsAndDeletesRemove) {
  OpenTables();
  AddHeroes({Hero(1, 300001)});
  module_hero::PBMsgHeroNotify notify;
  // The type is a plain number here: 1 adds, 2 modifies and 3 deletes.
  auto add = [&](int32_t type, module_hero::PBHero hero) {
    module_hero::PBMsgHeroNotifyInfo* e = notify.add_notify();
    e->set_type(static_cast<module_define::E_NOTIFY_TYPE>(type));
    *e->mutable_hero() = hero;
  };
  add(1, Hero(1, 300099));  // taken: dropped
  add(1, Hero(2, 300002));
  add(2, Hero(3, 300003));  // a modify of an unknown position adds
  // A delete is matched by position, so the hero id can be 0.
  add(3, Hero(1, 0));
  // Entries are applied in order: the add at position 1 is refused while the old hero is there,
  // then the delete empties it. With the delete first, the add would have found a free place.
  PlayerMessages::OnHeroNotify(notify);
  EXPECT_EQ(player().getHeroPkgInfoAt(1), nullptr);
  ASSERT_NE(player().getHeroPkgInfoAt(2), nullptr);
  ASSERT_NE(player().getHeroPkgInfoAt(3), nullptr);
  // Only the accepted add is recorded as new; neither the refused one nor the hero that came in
  // through a modify is listed.
  EXPECT_EQ(player().newHeroPos, std::vector<int32_t>{2});
  EXPECT_TRUE(errorsLogged("position 1 is taken"));
}

// Supplies the config rows and a complete login reply. The two belong together: item ids, hero ids
// and equipment levels in Reply() are chosen to match the rows in SetUp().
class LoginFillTest : public playertest::PlayerTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::item_config,
            "row { ItemId: 5001 ItemType: 3 ItemColor: 3 }"
            "row { ItemId: 5002 ItemType: 3 ItemColor: 3 }"
            "row { ItemId: 5003 ItemType: 3 ItemColor: 3 }"
            "row { ItemId: 5004 ItemType: 3 ItemColor: 3 }"
            "row { ItemId: 20001 ItemType: 2 ItemColor: 1 }");
    AddRows(ConfigFile::equip_config,
            "row { EquipId: 5001 Pos: 1 EquipQuality: 3 }"
            "row { EquipId: 5002 Pos: 2 EquipQuality: 3 }"
            "row { EquipId: 5003 Pos: 3 EquipQuality: 3 }"
            "row { EquipId: 5004 Pos: 4 EquipQuality: 3 }");
    // A resonance level is reached when the weakest worn piece meets EquipLevel. The steps are 5,
    // 10 and 20; the last, at 99, stays out of reach, since no test goes above 25.
    AddRows(ConfigFile::equip_resonate_config,
            "row { ResonateLevel: 1 EquipLevel: 5 Properity1: 1 value1: 100 }"
            "row { ResonateLevel: 2 EquipLevel: 10 Properity1: 1 value1: 200 }"
            "row { ResonateLevel: 3 EquipLevel: 20 Properity1: 1 value1: 300 }"
            "row { ResonateLevel: 4 EquipLevel: 99 Properity1: 1 value1: 400 }");
    AddRows(ConfigFile::properity_config, "row { ProperityId: 1 ProperityName: \"Atk\" }");
    // Face 7 is the sole row; the reply also sends 8, which must be logged and skipped.
    AddRows(ConfigFile::chat_face_config, "row { FaceItemID: 7 FacePrefabName: \"smile\" }");
    AddRows(ConfigFile::hero_config, "row { HeroId: 300001 SeriesId: 11 Color: 4 }");
    OpenTables();
    Texts("JoinAndResonate_ResoTip=Resonance {0}: {1}\n");
  }

  // Builds a new reply on each call. Hero 1 stands in the team at square 4 and wears the bag items
  // at positions 11 to 14, while hero 2 is merely in the package.
  module_core::PBMsgRoleBaseInfoRes Reply() {
    module_core::PBMsgRoleBaseInfoRes msg;
    msg.set_rolename("Lady Lan");
    msg.set_roleid(4321);
    msg.set_server_time(1'700'000'100'000ULL);
    msg.set_friend_num(3);
    msg.set_face_version(3);
    msg.set_mail_count(2);
    msg.set_ledra_id(12);
    msg.set_is_show_vip_lvl(1);
    msg.mutable_numerical()->set_level(25);
    msg.mutable_numerical()->set_silver(5000);
    msg.mutable_numerical()->set_power(888);
    module_hero::PBMsgAllHeroInfo* all = msg.mutable_all_hero_info();
    all->mutable_hero_list()->set_pack_limit(60);
    *all->mutable_hero_list()->add_hero() = Hero(1, 300001, 20, 400);
    *all->mutable_hero_list()->add_hero() = Hero(2, 300002, 10, 50);
    *all->mutable_hero_team_list()->add_hero_team() =
        TeamEntry(0, 1, 4, {{1, 11}, {2, 12}, {3, 13}, {4, 14}}, {{1, 0}}, {});
    *all->mutable_soul_list()->add_soul() = Grid(1, 6001, 12, 5);
    *all->mutable_jewel_list()->add_jewel() = Grid(3, 7001, 1, 14);
    module_props::PBRolePropsPack2* bag = msg.mutable_props_pack();
    bag->set_player_pack_limit(120);
    // Gives positions 11 to 14 the items 5001 to 5004 at levels 12 to 15. The positions must agree
    // with the pairs in the team entry above, because that is how the team refers to its
    // equipment.
    for (int i = 0; i < 4; ++i) *bag->mutable_player_pack_()->add_grid_list() = Grid(11 + i, 5001 + i, 1, 3, 12 + i);
    *bag->mutable_player_pack_()->add_grid_list() = Grid(20, 20001, 5);
    msg.mutable_chat_expression()->add_expression_list(7);
    msg.mutable_chat_expression()->add_expression_list(8);
    module_task::PBTaskInfo* task = msg.mutable_task_list()->add_task_info();
    task->set_task_id(1);
    task->set_task_type(module_task::DAILY_TASK);
    msg.mutable_government_salary()->mutable_government_class()->set_lvl(3);
    module_pet::PBPet* pet = msg.mutable_pet_list()->add_pet_list();
    *pet->mutable_hero() = Hero(9, 500001);
    msg.mutable_pet_list()->set_choose_pet_pos(9);
    msg.mutable_pet_list()->mutable_consume()->add_props_list()->set_props_num(15);
    return msg;
  }
};

TEST_F(LoginFillTest, TheRoleBaseReplyFillsAFreshPlayerData) {
  PlayerMessages::OnRoleBaseInfo(Reply());
  const PlayerData& p = player();
  EXPECT_EQ(p.roleName, "Lady Lan");
  EXPECT_EQ(p.roleId, 4321);
  EXPECT_EQ(p.FriendNum, 3);
  EXPECT_EQ(p.Face_Version, 3);
  EXPECT_EQ(p.heroPackageLimit, 60);
  EXPECT_EQ(p.mUnreadMail, 2u);
  EXPECT_EQ(p.level, 25);
  EXPECT_EQ(p.maxHeroNum, 10);
  EXPECT_EQ(p.bagLimit, 120);
  EXPECT_EQ(p.heroPackage.Count(), 2u);
  EXPECT_EQ(p.chatFaces, std::vector<std::string>{"smile"});
  EXPECT_TRUE(errorsLogged("can not find this chat_face_id : 8"));
  ASSERT_TRUE(p.heroTeam && p.heroSupportTeam && p.equipTeam && p.pet);
  EXPECT_EQ(p.heroTeam->getHeroPosAtSquareIndex(4), 1);
  // Hero 1's power alone. Hero 2's 50 is outside the team, and the 888 sent as the role's power
  // plays no part in this sum.
  EXPECT_EQ(p.mAttrPower, 400);
  EXPECT_EQ(p.getSoulNumBySoulId(6001), 12);
  EXPECT_EQ(p.getJewelNumBySoulId(7001), 1);
  EXPECT_EQ(p.pet->PerCostXinji(), 15);
  EXPECT_EQ(p.hasDailyTask, 1);
  ASSERT_TRUE(p.governmentClassSalary());
  EXPECT_EQ(p.governmentClassSalary()->government_class().lvl(), 3);
  // The reply also changes state outside the player: the platform's server id, the clock and the
  // VIP display switch.
  EXPECT_EQ(PlayerServices::platform().getServerId(), "12");
  EXPECT_EQ(TimeUtil::getUTCTimeNow(), 1'700'000'100'000LL);
  EXPECT_TRUE(SwitchMnager::Instance().IsShowVIP());
  // Worn equipment stays in the bag but takes no room.
  EXPECT_EQ(pack().GetAllProps(false).size(), 5u);
  // Five grids are held, but PropsNum leaves out the four worn pieces, and the stack of five of
  // item 20001 counts as one.
  EXPECT_EQ(pack().GridCount(), 5);
  EXPECT_EQ(pack().PropsNum(), 1);
  // The starting resonance (lowest level 12: level 2) is recorded, not announced.
  EXPECT_EQ(p.equipTeam->TeamToResonateLevels(),
            std::vector<int32_t>({2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(BusCount(MsgID::EQUIP_RESONATE_NOTIFY), 0);
  // The login's dots, in order: PvP, bag, then the team dots.
  std::vector<int> loginDots;
  // Login posts other events too, so the list is cut down to the three dots before their order is
  // compared.
  for (int id : bus.ids()) {
    if (id == MsgID::BASE_UI_PVP_DOT || id == MsgID::BASE_UI_BAG_DOT || id == MsgID::BASE_UI_TEAM_DOT) {
      loginDots.push_back(id);
    }
  }
  EXPECT_EQ(loginDots, std::vector<int>({MsgID::BASE_UI_PVP_DOT, MsgID::BASE_UI_BAG_DOT, MsgID::BASE_UI_TEAM_DOT}));
}

TEST_F(LoginFillTest, ResonanceIsAnnouncedOnlyWhenItRisesAboveTheHighestLevelSeen) {
  PlayerMessages::OnRoleBaseInfo(Reply());
  // Drops the login's events, so the counts below start from zero.
  bus.events.clear();
  // Weapon strengthened to 25: the lowest is now the hat's 13, still level 2.
  auto strengthen = [&](int32_t pos, int32_t itemId, int32_t level) {
    module_props::PBMsgPropsNotify notify;
    *notify.add_props_list() = playertest::Change(2, Grid(pos, itemId, 1, 3, level));
    PlayerMessages::OnPropsNotify(notify);
    // The comparison with the highest level seen is made in this call, so it has to follow the
    // change to the bag.
    player().equipTeam->onUpdateResonate();
  };
  strengthen(11, 5001, 25);
  EXPECT_EQ(BusCount(MsgID::EQUIP_RESONATE_NOTIFY), 0);
  // The weapon is already at 25, so the lowest level goes 14, 15, 22 as the other three are raised
  // in turn. Only the last step crosses 20, hence a single announcement.
  for (int i = 1; i < 4; ++i) strengthen(11 + i, 5001 + i, 22);
  ASSERT_EQ(BusCount(MsgID::EQUIP_RESONATE_NOTIFY), 1);
  // The text joins the level, the property name and value1 from the resonance row for level 3.
  EXPECT_EQ(BusLast(MsgID::EQUIP_RESONATE_NOTIFY)->getValue<std::string>("content"), "Resonance 3: Atk+300");
  // A fall to level 1 and a rise back to 3 announce nothing.
  strengthen(11, 5001, 6);
  strengthen(11, 5001, 25);
  EXPECT_EQ(BusCount(MsgID::EQUIP_RESONATE_NOTIFY), 1);
}

TEST_F(PlayerDataTest, LogoutClearsTheOtherFeaturesAndDropsTheirSingletonsInOrder) {
  features->chatMiniExists = true;
  // These singletons are created up front, since a drop can be observed only for one that exists.
  ActiveData::Instance();
  RedDotManager::Instance();
  PlayerEnergyData::Instance();
  PackData::Instance();
  WQTime::Register("x", 1000, [] {}, nullptr);
  player().hasDailyTask = 4;
  // What is already gone when each foreign singleton is dropped.
  std::vector<std::string> seen;
  // Records one letter per singleton still alive, or a dash: "Gift:--EP" means ActiveData and
  // RedDotManager were already gone when the gift data was dropped.
  auto snapshot = [&](const std::string& at) {
    seen.push_back(at + ":" + (ActiveData::isInstance() ? "A" : "-") + (RedDotManager::isInstance() ? "R" : "-") +
                   (PlayerEnergyData::isInstance() ? "E" : "-") + (PackData::isInstance() ? "P" : "-"));
  };
  // One object implements both interfaces, so drops from either side land in the same list and
  // their relative order can be compared. at must be assigned before logout, because calling an
  // empty std::function throws.
  struct Watch final : public ActivityModels, public PalaceHooks {
    std::function<void(const std::string&)> at;
    void DropGiftInfo() override { at("Gift"); }
    void DropSignInInfo() override { at("SignIn"); }
    void DropSevenDayInfo() override { at("SevenDay"); }
    void SevenDayInitDataList(const std::vector<std::shared_ptr<module_task::PBTaskInfo>>&) override {}
    void SevenDayRefreshData(const std::shared_ptr<module_task::PBTaskInfo>&) override {}
    void DropPalaceStruggleManager() override { at("Palace"); }
  };
  auto watch = std::make_shared<Watch>();
  watch->at = snapshot;
  PlayerServices::SetActivityModels(watch);
  PlayerServices::SetPalace(watch);
  world.manager().GameRequest().SendDebug("queued");

  player().ClearData();
  // The order read from the letters: ActiveData and RedDotManager go before the gift data,
  // PlayerEnergyData between sign-in and palace, and PackData after the seven-day data. Moving a
  // step in ClearData changes one of these strings.
  EXPECT_EQ(seen, std::vector<std::string>({"Gift:--EP", "SignIn:--EP", "Palace:---P", "SevenDay:---P"}));
  EXPECT_FALSE(PackData::isInstance());
  // ClearData resets the player's own fields as well: the 4 set above is back to 0.
  EXPECT_EQ(player().hasDailyTask, 0);
  EXPECT_EQ(WQTime::Count(), 0);
  // The whole list is compared, so an extra, missing or reordered call to another feature fails
  // here.
  EXPECT_EQ(calls.calls, std::vector<std::string>({"ChatMini.Clear", "ChatMini.Close:chat_init", "ClearGuide",
                                                    "DropStoryManager"}));
  EXPECT_NE(world.manager().SockState(), State_Connected);
}

TEST_F(PlayerDataTest, LogoutBeforeTheTablesWereReadOnlyClosesTheChatWindow) {
  // With this flag off, ClearData stops after the chat window. PackData surviving shows that the
  // later teardown was not run.
  MainState::g_isProtoInited = false;
  features->chatMiniExists = true;
  PackData::Instance();
  player().ClearData();
  EXPECT_TRUE(PackData::isInstance());
  EXPECT_EQ(calls.calls, std::vector<std::string>({"ChatMini.Clear", "ChatMini.Close:chat_init"}));
}

}  // namespace
