// A role login over a real socket against the scripted game server: the
// role-base reply fills the player data field for field.
#include <memory>
#include <string>

#include "core/main_state.h"
#include "core/time_util.h"
#include "handlers/handler_test_support.h"
#include "tools/gameserver/loopback_test_support.h"

namespace handlertest {
namespace {

// A complete role-base reply in protobuf text form. The numbers differ wherever a mix-up between
// fields would matter, for example 18 for the first hero's level and 12 for the second's, so each
// expectation below can be traced back to one entry here.
const char* kRole = R"(
  RoleName: "Consort Mei" RoleID: 1207 server_time: 1700000123456 ledra_id: 31 mail_count: 4
  user_name: "acct-9" user_id: 9001 friend_num: 12 face_version: 3 is_show_vip_lvl: 1
  login_day: 3 seven_begin_time: 1000 seven_end_time: 9000 seven_remain_time: 800
  numerical { level: 18 exp: 950 silver: 123456 gold: 0 vip_lvl: 2 energy { energy: 44 energy_max: 80 } }
  all_hero_info {
    hero_list { pack_limit: 40
                hero { pack_pos: 1 base_info { hero_id: 10001 hero_level: 18 } fight_info { power: 900 } }
                hero { pack_pos: 2 base_info { hero_id: 10002 hero_level: 12 } } }
    hero_team_list { hero_team { team_pos: 0 pack_pos: 1 square_pos: 4 } hero_team { team_pos: 1 pack_pos: 2 square_pos: 1 } }
    soul_list { soul { pos: 3 props { props_info { props_id: 4001 props_num: 7 } } } }
    jewel_list { jewel { pos: 5 props { props_info { props_id: 6001 props_num: 1 } } } }
  }
  props_pack { player_pack_limit: 120
               player_pack_ { grid_list { pos: 1 props { props_info { props_type: 2 props_id: 2001 props_info_id: 2001 props_num: 6 } } } } }
  client_data { first_bat_state: 2 guide_trigger: 5 })";

class RoleLoginLoopbackTest : public HandlerTest {};

TEST_F(RoleLoginLoopbackTest, TheRoleBaseFillsThePlayerData) {
  // One config row for each hero id that kRole puts in the pack, 10001 and 10002, added before
  // OpenTables opens the tables.
  AddRows(ConfigFile::hero_config, R"(row { HeroId: 10001 HeroName: "Mei" Color: 3 }
                                       row { HeroId: 10002 HeroName: "Zhao" Color: 4 })");
  OpenTables();
  std::string body, error;
  // body is not read again. Encoding kRole up front makes a mistake in its text stop the test with
  // the encoder's own message, before a server is started.
  ASSERT_TRUE(gameserver::EncodeText(1032, kRole, &body, &error)) << error;
  gameserver::Script script = gameserver::DefaultScript();
  // Request 1025 gets two replies in this order: 1042 with the session id, then 1032 with the
  // role.
  script.answers[1025] = {gameserver::ReplyText(1042, "session_id: 77"), gameserver::ReplyText(1032, kRole)};
  std::unique_ptr<gameserver::GameServer> server;
  world.manager().DisConnect();
  net::UseLoopback(world.manager());
  ASSERT_TRUE(net::StartGameServer(server, script));

  world.manager().GameRequest().Login("", "", "acct-9", "tok", 0, 0);
  // OnReceiveRoleBase sets this status first and fills the player later in the same call, so the
  // data is complete once that call has returned.
  ASSERT_TRUE(net::FramesUntil(world, [] { return MainState::g_isLogin == EM_LOGINON; }));

  PlayerData& p = player();
  EXPECT_EQ(world.manager().sessionId, 77u);
  EXPECT_EQ(MainState::last_username, "acct-9");
  EXPECT_EQ(MainState::last_userId, 9001);
  EXPECT_FALSE(world.manager().isLoadingNet());
  EXPECT_FALSE(WQTime::IsRegistered("LoginTimeOut"));
  EXPECT_EQ(p.roleName, "Consort Mei");
  EXPECT_EQ(p.roleId, 1207);
  EXPECT_EQ(p.FriendNum, 12);
  EXPECT_EQ(p.Face_Version, 3);
  EXPECT_EQ(p.mUnreadMail, 4u);
  EXPECT_EQ(p.heroPackageLimit, 40);
  // No field of kRole carries a 10, so this limit is not copied from the reply.
  EXPECT_EQ(p.maxHeroNum, 10);
  EXPECT_EQ(p.level, 18);
  EXPECT_EQ(p.silver, 123456);
  EXPECT_EQ(p.gold, 0);
  EXPECT_EQ(p.energy, 44);
  EXPECT_EQ(p.energyMax, 80);
  EXPECT_EQ(p.heroPackage.Count(), 2u);
  ASSERT_NE(p.getHeroPkgInfoAt(2), nullptr);
  // Pack position 2 holds hero 10002, whose level is 12.
  EXPECT_EQ(p.getHeroPkgInfoAt(2)->base_info().hero_level(), 12);
  ASSERT_NE(p.heroTeam, nullptr);
  EXPECT_EQ(p.heroTeam->getTeamIndex(2), 1);
  ASSERT_NE(p.equipTeam, nullptr);
  ASSERT_NE(p.heroSupportTeam, nullptr);
  EXPECT_EQ(p.bagLimit, 120);
  ASSERT_NE(pack().GetPropByPos(1), nullptr);
  EXPECT_EQ(pack().GetPropByPos(1)->props().props_info().props_num(), 6);
  EXPECT_TRUE(p.soulPackage.ContainsKey(3));
  EXPECT_TRUE(p.jewelPackage.ContainsKey(5));
  EXPECT_EQ(p.clientData.first_bat_state(), 2);
  EXPECT_EQ(p.clientData.guide_trigger_size(), 1);
  EXPECT_NE(p.pet, nullptr);
  EXPECT_TRUE(SwitchMnager::Instance().IsShowVIP());
  EXPECT_EQ(PlayerServices::platform().getServerId(), "31");
  // A range rather than an equality, because the clock, set from server_time, may have moved on by
  // the time it is read.
  EXPECT_GE(TimeUtil::getUTCTimeNow(), 1700000123456);
  EXPECT_LT(TimeUtil::getUTCTimeNow(), 1700000123456 + 60'000);
  // The order counts as well as the content. SevenDay takes login day, remaining, begin and end
  // time, hence 3,800,1000,9000, although kRole lists the remaining time last.
  EXPECT_EQ(later->calls, (std::vector<std::string>{"InitRecords", "SevenDay:3,800,1000,9000", "ChatMini:chat_init"}));
}

}  // namespace
}  // namespace handlertest
