// The guild requests: none waits for its reply.
#include "guild/module_guild.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "shop/module_shop.pb.h"

namespace {

using namespace module_guild;

// Sends a default-built Req under the given id. The compiler can't check that the two belong
// together, so each call must pair the message type with its own id by hand.
template <class Req>
void SendEmptyGuild(NetManager& manager, uint16_t id) {
  manager.SendPbNetMessage(id, Req());
}

}  // namespace

// The name isn't checked here for length, content or emptiness, so a caller that wants to stop a
// bad name early must do so before the call.
void NetGameRequest::CreateGuildReq(const std::string& guildName) {
  PBMsgCreateGuildReq req;
  req.set_guild_name(guildName);
  manager_.SendPbNetMessage(ID_CREATE_GUILD_REQ, req);
}
void NetGameRequest::GetJoinGuildListReq() { SendEmptyGuild<PBMsgGetJoinGuildListReq>(manager_, ID_GET_JOIN_GUILD_LIST_REQ); }
// Guild ids are unsigned in the guild requests while role ids are signed. joinType goes out as a
// plain number, without a check against known kinds.
void NetGameRequest::JoinGuildReq(uint32_t guildId, int32_t joinType) {
  PBMsgJoinGuildReq req;
  req.set_guild_id(guildId);
  req.set_join_type(joinType);
  manager_.SendPbNetMessage(ID_JOIN_GUILD_REQ, req);
}
void NetGameRequest::SearchGuildReq(uint32_t guildId) {
  PBMsgSearchGuildReq req;
  req.set_guild_id(guildId);
  manager_.SendPbNetMessage(ID_SEARCH_GUILD_REQ, req);
}
void NetGameRequest::EnterGuildReq() { SendEmptyGuild<PBMsgEnterGuildReq>(manager_, ID_ENTER_GUILD_REQ); }
void NetGameRequest::QuitGuildReq() { SendEmptyGuild<PBMsgQuitGuildReq>(manager_, ID_QUIT_GUILD_REQ); }
void NetGameRequest::ModifyGuildBriefReq(const std::string& guildBrief) {
  PBMsgModifyGuildBriefReq req;
  req.set_guild_brief(guildBrief);
  manager_.SendPbNetMessage(ID_MODIFY_GUILD_BRIEF_REQ, req);
}
// Sets both the apply type and the power limit on each call, so a caller that changes one must
// pass the current value of the other as well.
void NetGameRequest::GuildApplyLevelLimitReq(int32_t applyType, int32_t powerlimit) {
  PBMsgGuildApplyLevelLimitReq req;
  req.set_apply_type(applyType);
  req.set_power_limit(powerlimit);
  manager_.SendPbNetMessage(ID_GUILD_APPLY_LEVEL_LIMIT_REQ, req);
}
void NetGameRequest::GetGuildApplicationReq() {
  SendEmptyGuild<PBMsgGetGuildApplicationReq>(manager_, ID_GET_GUILD_APPLICATION_REQ);
}
// The answer to an application is chosen by handleType alone; accepting and refusing share this
// one message.
void NetGameRequest::HandleGuildApplicationReq(int32_t roleId, int32_t handleType) {
  PBMsgHandleGuildApplicationReq req;
  req.set_role_id(roleId);
  req.set_handle_type(handleType);
  manager_.SendPbNetMessage(ID_HANDLE_GUILD_APPLICATION_REQ, req);
}
// role_id is a repeated field in this message, hence add_ where the title request uses set_. One
// call still names exactly one role. Note the order too: the kind of appointment comes first, then
// the role, the reverse of HandleGuildApplicationReq.
void NetGameRequest::AppointGuildPositionReq(int32_t appointType, int32_t roleId) {
  PBMsgAppointGuildPositionReq req;
  req.set_appoint_type(appointType);
  req.add_role_id(roleId);
  manager_.SendPbNetMessage(ID_APPOINT_GUILD_POSITION_REQ, req);
}
void NetGameRequest::GuildMemberSetTitle(int32_t guildtitle, int32_t roleid) {
  PBMsgSetGuildTitleReq req;
  req.set_guild_title(guildtitle);
  req.set_role_id(roleid);
  manager_.SendPbNetMessage(ID_SET_GUILD_TITLE_REQ, req);
}
void NetGameRequest::GetGuildLogReq() { SendEmptyGuild<PBMsgGetGuildLogReq>(manager_, ID_GET_GUILD_LOG_REQ); }
void NetGameRequest::EnterGuildStudyReq() { SendEmptyGuild<PBMsgEnterGuildStudyReq>(manager_, ID_ENTER_GUILD_STUDY_REQ); }
// Starts the study itself, while EnterGuildStudyReq above opens the page and GetStudyAwardReq
// below claims the award. All three are empty and differ just by type and id.
void NetGameRequest::GuildStudyReq() { SendEmptyGuild<PBMsgGuildStudyReq>(manager_, ID_GUILD_STUDY_REQ); }
void NetGameRequest::GetStudyAwardReq() { SendEmptyGuild<PBMsgGetStudyAwardReq>(manager_, ID_GET_STUDY_AWARD_REQ); }
void NetGameRequest::EnterGuildBuildReq() { SendEmptyGuild<PBMsgEnterGuildBuildReq>(manager_, ID_ENTER_GUILD_BUILD_REQ); }
void NetGameRequest::GuildBuildReq(int32_t buildType) {
  PBMsgGuildBuildReq req;
  req.set_build_type(buildType);
  manager_.SendPbNetMessage(ID_GUILD_BUILD_REQ, req);
}
// Uses the guild shop's own message. GuildShopBuy also buys for the guild, but through the arena
// shop message with a shop type, so the two are not interchangeable on the wire.
void NetGameRequest::GuildShopGoodsBuyReq(int32_t goodsId, int32_t goodsNum) {
  module_shop::PBMsgGuildShopGoodsBuyReq req;
  req.set_goods_id(goodsId);
  req.set_goods_num(goodsNum);
  manager_.SendPbNetMessage(module_shop::ID_GUILD_SHOP_GOODS_BUY_REQ, req);
}
// The helper takes any message type that can be default-built, so it serves the shop module as
// well; the names are written out because only module_guild is opened above.
void NetGameRequest::GuildShopRefreshReq() {
  SendEmptyGuild<module_shop::PBMsgGuildShopRefreshReq>(manager_, module_shop::ID_GUILD_SHOP_REFRESH_REQ);
}
void NetGameRequest::EnterGuildBossReq() { SendEmptyGuild<PBMsgEnterGuildBossReq>(manager_, ID_ENTER_GUILD_BOSS_REQ); }
// Chooses the boss by id. GuildFightReq below carries no id, so a fight can't name its boss in the
// request.
void NetGameRequest::GuildBossSetReq(int32_t id) {
  PBMsgGuildBossSetReq req;
  req.set_boss_id(id);
  manager_.SendPbNetMessage(ID_SET_GUILD_BOSS_REQ, req);
}
void NetGameRequest::GuildFightReq() { SendEmptyGuild<PBMsgGuildFightReq>(manager_, ID_GUILD_FIGHT_REQ); }
void NetGameRequest::GuildDamageRankReq() { SendEmptyGuild<PBMsgGuildDamageRankReq>(manager_, ID_GUILD_DAMAGE_RANK_REQ); }
// A second name for the same request: calling both sends the damage ranking request twice.
void NetGameRequest::GuildBossDamageRank() { GuildDamageRankReq(); }
void NetGameRequest::GuildBossAwardReq() { SendEmptyGuild<PBMsgGuildBossAwardReq>(manager_, ID_GUILD_BOSS_AWARD_REQ); }
void NetGameRequest::GuildBossAwardBoxListReq() {
  SendEmptyGuild<PBMsgGuildBossBoxListReq>(manager_, ID_GUILD_BOSS_BOX_LIST_REQ);
}
// Takes the id of a single box, whereas GuildBossAwardReq claims without naming one. The list of
// boxes comes from a request of its own, GuildBossAwardBoxListReq.
void NetGameRequest::GuildBossAwardBoxReq(int32_t id) {
  PBMsgGetBossBoxAwardReq req;
  req.set_box_id(id);
  manager_.SendPbNetMessage(ID_GET_GUILD_BOSS_BOX_AWARD_REQ, req);
}
