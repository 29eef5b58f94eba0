/*
 * Checks what NetGameRequest puts on the wire, against a scripted peer instead of a real server. A
 * table pairs a call with the message id, decoded text and body size it must produce, and one loop
 * runs each row in a new world. Two further tests cover effects beyond the bytes: the hook that
 * runs before a money request, and the wait that a plunder raid leaves in NetManager until its
 * result arrives. The tests connect first, because a request made without a connection is queued
 * and not written.
 */
#include "net/net_game_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "active/module_active.pb.h"
#include "invitecode/module_invitecode.pb.h"
#include "arena/module_arena.pb.h"
#include "core/module_core.pb.h"
#include "define/module_define.pb.h"
#include "guild/module_guild.pb.h"
#include "hero/module_hero.pb.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "net/net_test_support.h"
#include "plunder/module_plunder.pb.h"
#include "rank/module_rank.pb.h"
#include "shop/module_shop.pb.h"

namespace {

// One row of the table below. The rows are aggregate-initialised, so the values must stay in
// member order, and a new member has to be added to the rows too.
struct RequestCase {
  const char* name;
  // Takes the request object as a parameter, so a row can be built before the world that it runs
  // in exists.
  std::function<void(NetGameRequest&)> send;
  // The rows give the number itself and not the generated constant, so a constant that changes its
  // value makes the test fail.
  uint16_t id;
  // The body as the server reads it, in protobuf text form.
  std::function<std::string(const std::string& body)> read;
  // Must match ShortDebugString exactly, in the field order of the message and not the argument
  // order of the call: JoinGuildReq(12, 1) reads "join_type: 1 guild_id: 12".
  std::string expected;
  // Whether the server sees fields on the wire (a value equal to its default is not written).
  size_t bodyBytes;
};

// Message must be the type that belongs to the row's id. The body carries no type name, so a wrong
// type may still parse and then print other field names.
template <class Message>
std::string Text(const std::string& body) {
  Message m;
  // The marker equals no expected text in the table, so a body that does not parse fails the
  // comparison and shows up in its message.
  if (!m.ParseFromString(body)) return "<undecodable>";
  // Gives the set fields on a single line. Enum values print by name, so target type 2 reads
  // EM_NPC.
  return m.ShortDebugString();
}

// Text and size are checked together since the text alone does not show how a value was encoded. A
// field here costs a one-byte tag plus its varint: pack_pos 17 takes 2 bytes, props_id 13002 takes
// 3 and 50012 takes 4, because 16384 is the first value that needs a third varint byte. The
// negative vip_selected -9999 is sign-extended to ten varint bytes and so takes 11.
TEST(NetGameRequestTest, EachRequestSendsItsMessageUnderItsId) {
  const std::vector<RequestCase> cases = {
      {"item use information", [](NetGameRequest& r) { r.ItemUseInfoReq(17); }, 2096,
       Text<module_hero::PBMsgUsePropsInfoReq>, "pack_pos: 17", 2},
      {"energy purchase information",
       [](NetGameRequest& r) { r.GetVipBuyInfo(module_define::PRIVILEGE_ENERGY_BUY, 0); }, 1075,
       Text<module_core::PBMsgVipBuyInfoReq>, "buy_type: 1", 2},
      {"purchase information with a parameter",
       [](NetGameRequest& r) { r.GetVipBuyInfo(module_define::PRIVILEGE_NEIWUFU_CHALLENGE_NUM_BUY, 3); }, 1075,
       Text<module_core::PBMsgVipBuyInfoReq>, "buy_type: 40 param: 3", 4},
      // The parameter's default is 1: showing the level puts no parameter on the wire.
      {"show the VIP level", [](NetGameRequest& r) { r.isShowVIPReq(true); }, 1079,
       Text<module_core::PBMsgPlayerSettingsReq>, "settings_type: 1", 2},
      {"hide the VIP level", [](NetGameRequest& r) { r.isShowVIPReq(false); }, 1079,
       Text<module_core::PBMsgPlayerSettingsReq>, "settings_type: 1 param: 0", 4},
      {"one activity", [](NetGameRequest& r) { r.RefreshActive(23); }, 1069,
       Text<module_core::PBMsgActiveOpenReq>, "active_id: 23", 2},
      {"every activity", [](NetGameRequest& r) { r.RefreshActive(0); }, 1069,
       Text<module_core::PBMsgActiveOpenReq>, "", 0},
      {"sign-in information", [](NetGameRequest& r) { r.ReqSignInInfo(); }, 11296,
       Text<module_active::PBMsgSigninAwardListReq>, "", 0},
      {"new-hand gifts", [](NetGameRequest& r) { r.GetNewHandGiftInfo(); }, 11265,
       Text<module_active::PBMsgLoginAwardListReq>, "", 0},
      {"new-hand gift of a choice", [](NetGameRequest& r) { r.TakeNewHandGift(2); }, 11267,
       Text<module_active::PBMsgLoginAwardObtainReq>, "drop_index: 2", 2},
      {"sign in", [](NetGameRequest& r) { r.ReqSignInGift(); }, 11298, Text<module_active::PBMsgSigninAwardSigninReq>,
       "", 0},
      {"sign-in VIP extra", [](NetGameRequest& r) { r.ReqSignInVipGift(); }, 11302,
       Text<module_active::PBMsgObtainVipSigninAwardReq>, "", 0},
      // The popup asks with 1 so that the reply only refreshes it.
      {"online gifts, refreshing", [](NetGameRequest& r) { r.ReqOnlineGiftInfo(1); }, 11273,
       Text<module_active::PBMsgOnlineAwardInfoReq>, "client_param: 1", 2},
      {"online gift claim", [](NetGameRequest& r) { r.TakeOnlineGift(3); }, 11275,
       Text<module_active::PBMsgOnlineAwardObtainReq>, "award_id: 3", 2},
      {"grow fund", [](NetGameRequest& r) { r.GrowUpEnterReq(); }, 11336, Text<module_active::PBMsgEnterGrowUpReq>,
       "", 0},
      {"grow fund purchase", [](NetGameRequest& r) { r.GrowBuyReq(); }, 11345,
       Text<module_active::PBMsgGrowUpAwardBuyReq>, "", 0},
      {"grow fund claim", [](NetGameRequest& r) { r.GrowObtainReq(4); }, 11347,
       Text<module_active::PBMsgGrowUpAwardObtainReq>, "award_id: 4", 2},
      {"easter-egg code", [](NetGameRequest& r) { r.ColourfulEggReq("ab"); }, 12563,
       Text<module_invitecode::PBMsgEasterEggReq>, "str_key: \"ab\"", 4},
      {"lucky-cat money information", [](NetGameRequest& r) { r.RequestBuyMoneyInfo(false); }, 2576,
       Text<module_shop::PBMsgMoneyGoodsConsumeGet>, "", 0},
      {"role-level ranking", [](NetGameRequest& r) { r.onEnterRank(1); }, 1281,
       Text<module_rank::PBMsgGetRankInfoReq>, "rank_type: 1", 2},
      {"plunder hub", [](NetGameRequest& r) { r.PlunderEnter(0); }, 11009, Text<module_plunder::PBPlunderEnterReq>,
       "", 0},
      {"plunder for a piece", [](NetGameRequest& r) { r.PlunderEnter(50012); }, 11009,
       Text<module_plunder::PBPlunderEnterReq>, "props_id: 50012", 4},
      {"arena", [](NetGameRequest& r) { r.EnterArena(); }, 10241, Text<module_arena::PBMsgEnterArenaReq>, "", 0},
      {"kungfu trial", [](NetGameRequest& r) { r.enterKungfu(); }, 13393,
       Text<module_kungfuexam::PBMsgEnterKungfuReq>, "", 0},
      {"common shop tab", [](NetGameRequest& r) { r.shopGetInfo(module_shop::SHOP_TYPE_COMMON, 8); }, 2561,
       Text<module_shop::PBMsgShopGoodsReq>, "shop_type: SHOP_TYPE_COMMON tags_flag: 8", 4},
      {"energy refresh time", [](NetGameRequest& r) { r.PlayerEnergyRefreshTime(); }, 1043,
       Text<module_core::PBMsgPlayerEnergyRefreshTimeReq>, "", 0},
      {"VIP page of the own level", [](NetGameRequest& r) { r.EnterVIPPage(-9999); }, 1048,
       Text<module_core::PBMsgGetRoleVipReq>, "vip_selected: -9999", 11},
      {"face version", [](NetGameRequest& r) { r.ChangeFaceVersion(7); }, 1081,
       Text<module_core::PBMsgChangeCustomFaceVersionReq>, "version: 7", 2},
      {"leave the guild", [](NetGameRequest& r) { r.GuildMemberManagerReq(5, 100234); }, 14101,
       Text<module_guild::PBMsgGuildMemberManageReq>, "manage_type: 5 role_id: 100234", 6},
      // The same list request under either id: a new target list or a refresh.
      {"plunder targets", [](NetGameRequest& r) { r.PlunderGetTarget(41001, 11013); }, 11013,
       Text<module_plunder::PBPlunderGetChallengeListReq>, "plunder_frag_id: 41001", 4},
      {"plunder targets refreshed", [](NetGameRequest& r) { r.PlunderGetTarget(41001, 11023); }, 11023,
       Text<module_plunder::PBPlunderGetChallengeListReq>, "plunder_frag_id: 41001", 4},
      {"plunder raid on an NPC team", [](NetGameRequest& r) { r.PlunderChallenge(2, 2, 41001); }, 11015,
       Text<module_plunder::PBPlunderChallengeResultReq>, "role_id: 2 target_type: EM_NPC plunder_frag_id: 41001", 8},
      {"plunder raid, forced", [](NetGameRequest& r) { r.PlunderChallenge(2, 2, 41001, true); }, 11015,
       Text<module_plunder::PBPlunderChallengeResultReq>, "role_id: 2 target_type: EM_NPC plunder_frag_id: 41001", 8},
      {"plunder five raids", [](NetGameRequest& r) { r.PlunderMultiChallenge(41001, 2, 2); }, 11034,
       Text<module_plunder::PBPlunderChallengeX5Req>, "role_id: 2 target_type: EM_NPC plunder_frag_id: 41001", 8},
      {"plunder card turned", [](NetGameRequest& r) { r.PlunderCardTurn(); }, 11019,
       Text<module_plunder::PBPlunderCardTurnOverReq>, "", 0},
      {"plunder compound", [](NetGameRequest& r) { r.PlunderCombine(13002); }, 11017,
       Text<module_plunder::PBPlunderCompoundReq>, "props_id: 13002", 3},
      {"plunder shield used", [](NetGameRequest& r) { r.PlunderAvoid(); }, 11011,
       Text<module_plunder::PBPlunderAvoidWarReq>, "", 0},
      {"plunder token offer", [](NetGameRequest& r) { r.PlunderTokenGetGoodsInfo(); }, 11036,
       Text<module_plunder::PBMsgPlunderTokenGoodsInfoReq>, "", 0},
      {"found a guild", [](NetGameRequest& r) { r.CreateGuildReq("Jade"); }, 14081,
       Text<module_guild::PBMsgCreateGuildReq>, "guild_name: \"Jade\"", 6},
      {"apply to a guild", [](NetGameRequest& r) { r.JoinGuildReq(12, 1); }, 14085,
       Text<module_guild::PBMsgJoinGuildReq>, "join_type: 1 guild_id: 12", 4},
      {"search a guild", [](NetGameRequest& r) { r.SearchGuildReq(12); }, 14113,
       Text<module_guild::PBMsgSearchGuildReq>, "guild_id: 12", 2},
      {"appoint an elder", [](NetGameRequest& r) { r.AppointGuildPositionReq(2, 77); }, 14115,
       Text<module_guild::PBMsgAppointGuildPositionReq>, "appoint_type: 2 role_id: 77", 4},
      {"give a title", [](NetGameRequest& r) { r.GuildMemberSetTitle(5, 3); }, 14125,
       Text<module_guild::PBMsgSetGuildTitleReq>, "role_id: 3 guild_title: 5", 4},
      {"choose the next boss", [](NetGameRequest& r) { r.GuildBossSetReq(2); }, 14127,
       Text<module_guild::PBMsgGuildBossSetReq>, "boss_id: 2", 2},
      {"damage rank", [](NetGameRequest& r) { r.GuildDamageRankReq(); }, 14119,
       Text<module_guild::PBMsgGuildDamageRankReq>, "", 0},
      {"damage rank, the other way", [](NetGameRequest& r) { r.GuildBossDamageRank(); }, 14119,
       Text<module_guild::PBMsgGuildDamageRankReq>, "", 0},
  };
  // A failed ASSERT ends the whole test, so later rows do not run; a failed EXPECT goes on to the
  // next row. The row's name in the message tells which request failed.
  for (const RequestCase& c : cases) {
    // A new world for each row keeps the frames, the queue and the awaited reply of one request
    // out of the next.
    net::NetTestWorld world;
    world.ConnectNow();
    c.send(world.manager().GameRequest());
    // The request is written during send, as the connection is up. The extra frame gives
    // NetManager a chance to write more, which the count below would show.
    world.Frame();
    const std::vector<net::ClientFrame> frames = world.peer->frames();
    // Has to be an ASSERT: the lines below read frames[0], which does not exist when nothing was
    // sent.
    ASSERT_EQ(frames.size(), 1u) << c.name;
    EXPECT_EQ(frames[0].id, c.id) << c.name;
    EXPECT_EQ(c.read(frames[0].body), c.expected) << c.name;
    // Tells an explicitly written value from an omitted one. Hiding the VIP level gives 4 bytes,
    // two for settings_type and two for param 0, while showing it gives 2.
    EXPECT_EQ(frames[0].body.size(), c.bodyBytes) << c.name;
  }
}

// No frame runs and no reply is delivered here, so the hook must have been called inside
// RequestBuyMoneyInfo itself.
TEST(NetGameRequestTest, TheMoneyInformationRequestFirstTellsWhetherItsReplyOpensTheScreen) {
  net::NetTestWorld world;
  world.ConnectNow();
  world.manager().GameRequest().RequestBuyMoneyInfo(true);
  // Exactly one call is allowed; it also guards the index in the next check.
  ASSERT_EQ(world.hooks->calls.size(), 1u);
  EXPECT_EQ(world.hooks->calls[0], "ChangeCatPanel:1");
}

// Follows the wait through NetManager: sending sets waitTranslator, and Update clears it when a
// message with the same ReceiveId is read.
TEST(NetGameRequestTest, APlunderRaidWaitsForItsResult) {
  net::NetTestWorld world;
  world.ConnectNow();
  world.manager().GameRequest().PlunderChallenge(10002, 1, 41001);
  // Three frames without any reply must leave the wait in place.
  world.Frames(3);
  ASSERT_TRUE(world.manager().waitTranslator());
  // The raid goes out under 11015 but is finished by 11026, not by the information reply 11016.
  EXPECT_EQ(world.manager().waitTranslator()->ReceiveId, 11026);
  // Delivering only hands the frame to the client's side; the wait can change when the next frame
  // reads it.
  world.peer->DeliverFrame(11016, "");  // the information reply does not end it
  world.Frame();
  EXPECT_TRUE(world.manager().waitTranslator());
  // This id equals ReceiveId, so the read loop in Update resets the wait.
  world.peer->DeliverFrame(11026, "");
  world.Frame();
  EXPECT_FALSE(world.manager().waitTranslator());
}

}  // namespace
