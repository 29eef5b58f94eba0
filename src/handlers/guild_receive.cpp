/*
 * Connects the guild's and the guild shop's replies to the screens: most are posted unchanged
 * under "res" as a bus event, some open a panel or popup with the reply. The small templates at
 * the top write these two common cases in one line each, so Register reads as a table of message
 * type, event or path, and network id. Replies that need unpacking have a handler of their own. No
 * handler keeps anything between two replies, so a screen that is not listening when its event is
 * posted cannot fetch the reply from here later.
 */
#include "handlers/guild_receive.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "core/msg_id.h"
#include "engine/debug.h"
#include "guild/module_guild.pb.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "shop/module_shop.pb.h"

using namespace handlers;

namespace {

// A reply that only goes on to the open guild screen as a bus event under "res".
// The event is a template argument, so that the handler is a plain function.
template <class T, int32_t msgID>
void ForwardRes(uint16_t, const std::shared_ptr<T>& res) {
  Forward(msgID, "res", res);
}

// Message type and event are fixed at compile time, the network id at run time. Each pair makes a
// separate ForwardRes function, so nothing has to be captured. The type must be the one the server
// sends under that id, as the reply is decoded as T.
template <class T, int32_t msgID>
void ForwardAs(NetManager& manager, uint16_t id) {
  manager.Register<T>(id, ForwardRes<T, msgID>);
}

// The path is a run-time argument, so this handler is a lambda that captures it. Only the pointer
// is captured, not the text: pass a string literal or something else that lives as long as the
// registration.
template <class T>
void PopupAs(NetManager& manager, uint16_t id, const char* path) {
  manager.Register<T>(id, [path](uint16_t, const std::shared_ptr<T>& res) { Popup(path, "res", res); });
}

void OnGuildBossDamageRank(uint16_t, const std::shared_ptr<module_guild::PBMsgGuildDamageRankRes>& res) {
  if (!res) return;
  // An empty ranking is logged and opens no popup, so the popup can count on at least one entry.
  if (res->rank_list_size() < 1) {
    engine::Debug::LogError(" the Damage Show is Error");
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  // Copies the ranking out of the reply into a vector, in the reply's order. This popup reads
  // "list", unlike the others here, which read the reply under "res".
  bundle->setValue("list", std::vector<module_guild::PBGuildDamageRank>(res->rank_list().begin(), res->rank_list().end()));
  HandlerServices::ui().ShowPopup("panels/guild/GuildBossRankPopup", bundle);
}

}  // namespace

// Adding a plain reply takes one ForwardAs or PopupAs line; write a lambda only where the bundle
// differs from the reply under "res".
void GuildReceive::Register(NetManager& manager) {
  using namespace module_guild;
  // The event alone is the news: the reply is not read and no bundle goes with it, so the listener
  // must not expect one.
  manager.Register<PBMsgCreateGuildRes>(ID_CREATE_GUILD_RES, [](uint16_t, const std::shared_ptr<PBMsgCreateGuildRes>&) {
    Post(MsgID::GUILD_SEEK_CREATE);
  });
  ForwardAs<PBMsgGetJoinGuildListRes, MsgID::GUILD_SEEK_JOIN_LIST>(manager, ID_GET_JOIN_GUILD_LIST_RES);
  ForwardAs<PBMsgJoinGuildRes, MsgID::GUILD_SEEK_JOIN>(manager, ID_JOIN_GUILD_RES);
  ForwardAs<PBMsgSearchGuildRes, MsgID::GUILD_SEEK_SEARCH>(manager, ID_SEARCH_GUILD_RES);
  // Entering the guild changes the whole panel, while the study, build and boss replies further
  // down open popups.
  manager.Register<PBMsgEnterGuildRes>(ID_ENTER_GUILD_RES, [](uint16_t, const std::shared_ptr<PBMsgEnterGuildRes>& res) {
    Panel("panels/guild/GuildPanel", "res", res);
  });
  // A quit reply changes nothing on the client: the member manage reply and the role push do.
  manager.Register<PBMsgQuitGuildRes>(ID_QUIT_GUILD_RES, [](uint16_t, const std::shared_ptr<PBMsgQuitGuildRes>&) {});
  ForwardAs<PBMsgModifyGuildBriefRes, MsgID::GUILD_MODIFY_BRIEF_RES>(manager, ID_MODIFY_GUILD_BRIEF_RES);
  ForwardAs<PBMsgGuildApplyLevelLimitRes, MsgID::GUILD_APPLY_LIMIT_RES>(manager, ID_GUILD_APPLY_LEVEL_LIMIT_RES);
  ForwardAs<PBMsgGetGuildApplicationRes, MsgID::GUILD_APPLICANT_MANAGE_INIT>(manager, ID_GET_GUILD_APPLICATION_RES);
  ForwardAs<PBMsgHandleGuildApplicationRes, MsgID::GUILD_APPLICANT_MANAGE_RES>(manager,
                                                                             ID_HANDLE_GUILD_APPLICATION_RES);
  ForwardAs<PBMsgGuildMemberManageRes, MsgID::GUILD_MEMBER_MANAGE_RES>(manager, ID_GUILD_MEMBER_MANAGE_RES);
  ForwardAs<PBMsgAppointGuildPositionRes, MsgID::GUILD_APPOINT_RES>(manager, ID_APPOINT_GUILD_POSITION_RES);
  // Hands on two fields instead of the message, so a listener of this event looks for "roleid" and
  // "guildtitle", not for "res". A null reply posts nothing.
  manager.Register<PBMsgSetGuildTitleRes>(ID_SET_GUILD_TITLE_RES, [](uint16_t, const std::shared_ptr<PBMsgSetGuildTitleRes>& res) {
    if (!res) return;
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("roleid", res->role_id());
    bundle->setValue("guildtitle", res->guild_title());
    Post(MsgID::GUILD_MEMBER_ITEM_RES, bundle);
  });
  // The bundle comes from the public LogBundle, so other code can open the same popup with the
  // same contents without a network reply.
  manager.Register<PBMsgGetGuildLogRes>(ID_GET_GUILD_LOG_RES, [](uint16_t, const std::shared_ptr<PBMsgGetGuildLogRes>& res) {
    HandlerServices::ui().ShowPopup("panels/guild/GuildLogPopup", GuildReceive::LogBundle(res));
  });
  PopupAs<PBMsgEnterGuildStudyRes>(manager, ID_ENTER_GUILD_STUDY_RES, "panels/guild/GuildStudyPopup");
  ForwardAs<PBMsgGuildStudyRes, MsgID::GUILD_STUDY_RES>(manager, ID_GUILD_STUDY_RES);
  ForwardAs<PBMsgGetStudyAwardRes, MsgID::GUILD_GET_STUDY_AWARD_RES>(manager, ID_GET_STUDY_AWARD_RES);
  PopupAs<PBMsgEnterGuildBuildRes>(manager, ID_ENTER_GUILD_BUILD_RES, "panels/guild/GuildBuildPopup");
  ForwardAs<PBMsgGuildBuildRes, MsgID::GUILD_BUILD_RES>(manager, ID_GUILD_BUILD_RES);
  PopupAs<PBMsgEnterGuildBossRes>(manager, ID_ENTER_GUILD_BOSS_RES, "panels/guild/GuildBossPopup");
  ForwardAs<PBMsgGuildBossSetRes, MsgID::GUILD_BOSS_SET>(manager, ID_SET_GUILD_BOSS_RES);
  ForwardAs<PBMsgGuildFightRes, MsgID::GUILD_BOSS_FIGHT_RESULT>(manager, ID_GUILD_FIGHT_RES);
  ForwardAs<PBMsgBuyGuildBossFightNumRes, MsgID::GUILD_BOSS_BUY_NUM>(manager, ID_BUY_GUILD_BOSS_FIGHT_NUM_RES);
  manager.Register<PBMsgGuildDamageRankRes>(ID_GUILD_DAMAGE_RANK_RES, OnGuildBossDamageRank);
  ForwardAs<PBMsgGuildBossAwardRes, MsgID::GUILD_BOSS_AWARD>(manager, ID_GUILD_BOSS_AWARD_RES);
  // Built through BossBoxesBundle for the same reason as the log: one place decides which key the
  // chest popup reads.
  manager.Register<PBMsgGuildBossBoxListRes>(
      ID_GUILD_BOSS_BOX_LIST_RES, [](uint16_t, const std::shared_ptr<PBMsgGuildBossBoxListRes>& res) {
        HandlerServices::ui().ShowPopup("panels/guild/GuildBossAwardPopup", GuildReceive::BossBoxesBundle(res));
      });
  ForwardAs<PBMsgGetBossBoxAwardRes, MsgID::GUILD_BOSS_AWARD_BOX_OPEN>(manager, ID_GET_GUILD_BOSS_BOX_AWARD_RES);
  using namespace module_shop;
  // The shop's messages and ids come from a second proto module. Both namespaces are open from
  // here on, so a name that exists in both would have to be qualified.
  ForwardAs<PBMsgGuildShopGoodsRes, MsgID::GUILD_SHOP_INIT>(manager, ID_GUILD_SHOP_GOODS_RES);
  ForwardAs<PBMsgGuildShopGoodsBuyRes, MsgID::GUILD_SHOP_BUY>(manager, ID_GUILD_SHOP_GOODS_BUY_RES);
  ForwardAs<PBMsgGuildShopRefreshRes, MsgID::GUILD_SHOP_REFRESH>(manager, ID_GUILD_SHOP_REFRESH_RES);
}

BundlePtr GuildReceive::LogBundle(std::shared_ptr<module_guild::PBMsgGetGuildLogRes> res) { return BundleWith("res", res); }

// A change of the key "res" here must be matched in the chest popup, which reads the reply by it.
BundlePtr GuildReceive::BossBoxesBundle(std::shared_ptr<module_guild::PBMsgGuildBossBoxListRes> res) {
  return BundleWith("res", res);
}
