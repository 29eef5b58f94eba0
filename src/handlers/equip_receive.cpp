/*
 * Turns the server's replies about equipment, keepsakes, melting and jewels into changes of the
 * player's data and into events for the panels. Register ties each message id to its handler. Worn
 * items and jewel deltas are handed to the equip team or to PlayerMessages, with the red dots
 * refreshed afterwards, while other replies are passed on whole or as a few values in a Bundle.
 * The handlers keep no state of their own, so what they change is reached through the PlayerData
 * and RedDotManager singletons.
 */
#include "handlers/equip_receive.h"

#include <vector>

#include "core/msg_id.h"
#include "hero/module_hero.pb.h"
#include "jewel/module_jewel.pb.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"
#include "player/player_messages.h"
#include "player/reddot/red_dot_manager.h"

using namespace handlers;

namespace {

// The reply with only the entries of one kind (1 equipment, 2 keepsakes).
template <class Res>
Res OfKind(const Res& res, int32_t propsType) {
  // Starts from an empty reply, so the list is all that is carried over and any other field stays
  // at its default. For entries of kinds 1, 2, 1 and propsType 1, the first and third are kept, in
  // that order.
  Res kept;
  for (const module_hero::PBTeamProps& entry : res.team_props_list()) {
    if (entry.props_type() == propsType) *kept.add_team_props_list() = entry;
  }
  return kept;
}

// Does nothing while there is no equip team. Both strengthen handlers call it after posting their
// event.
void UpdateResonate() {
  if (EquipTeam* team = PlayerData::Instance().equipTeam.get()) team->onUpdateResonate();
}

}  // namespace

void EquipReceive::Register(NetManager& manager) {
  using namespace module_hero;
  // An id must stand beside the type its body decodes to. The handler's signature follows the
  // type, but nothing in these lines ties the id to either.
  manager.Register<PBMsgUpgradeEquipRes>(ID_UPGRADE_EQUIP_RES, onEquipUpgrate);
  manager.Register<PBMsgEquipAdvancedRes>(ID_EQUIP_ADVANCED_RES, onEquipAdvance);
  manager.Register<PBMsgWearEquipRes>(ID_WEAR_EQUIP_RES, onWearEquip);
  manager.Register<PBMsgMeltPropsRes>(ID_MELT_PROPS_RES, OnMeltProps);
  manager.Register<PBMsgEquipRefineRes>(ID_EQUIP_REFINE_RES, onJLAddExp);
  manager.Register<PBMsgUpgradeEquipAllRes>(ID_UPGRADE_EQUIP_ALL_RES, onUpgradeAll);
  manager.Register<PBMsgWearKeepsakeRes>(ID_WEAR_KEEPSAKE_RES, onTokenWear);
  manager.Register<PBMsgKeepsakeUpgradeRes>(ID_UPGRADE_KEEPSAKE_RES, onTokenUpgrade);
  manager.Register<PBMsgMeltPropsPreviewRes>(ID_MELT_PROPS_INFO_RES, OnMeltPreviewProps);
  using namespace module_jewel;
  manager.Register<PBMsgComposeJewelRes>(ID_COMPOSE_JEWEL_RES, OnComposeJewelRes);
  manager.Register<PBMsgInlayJewelRes>(ID_INLAY_JEWEL_RES, onInlayJewel);
  manager.Register<PBMsgDemountJewelRes>(ID_DEMOUNT_JEWEL_RES, onRemoveJewel);
  manager.Register<PBMsgJewelShopRes>(ID_JEWEL_SHOP_LIST_RES, OnJewelShopRes);
  manager.Register<PBMsgJewelBuyRes>(ID_JEWEL_SHOP_BUY_RES, OnJewelBuyRes);
}

void EquipReceive::onWearEquip(uint16_t, const std::shared_ptr<module_hero::PBMsgWearEquipRes>& res) {
  // Slots and the bag count, this event, then the dots and the resonance.
  PlayerMessages::OnWearEquip(OfKind(*res, 1), [] { Post(MsgID::EQUIP_CHANGE_REFRESH); });
}

void EquipReceive::onEquipUpgrate(uint16_t, const std::shared_ptr<module_hero::PBMsgUpgradeEquipRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // Listeners get 1 for a common strengthening and 2 for every other type the reply may carry.
  bundle->setValue("type", res->type() == module_hero::E_UPGRADE_EQUIP_COMMON ? 1 : 2);
  bundle->setValue("Crit", std::vector<int32_t>(res->crit().crit_num().begin(), res->crit().crit_num().end()));
  // The attribute change is copied into its own object, so the bundle does not depend on the
  // reply's lifetime. A reply without the field yields a default message, not a null pointer.
  bundle->setValue("change", std::make_shared<module_hero::PBHeroAttrChange>(res->change_value()));
  Post(MsgID::EQUIP_UPGRATE_FINISH, bundle);
  UpdateResonate();
}

void EquipReceive::onUpgradeAll(uint16_t, const std::shared_ptr<module_hero::PBMsgUpgradeEquipAllRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", res->team_pos());
  // These are the levels from before the strengthening, as the reply reports them.
  bundle->setValue("levels", std::vector<int32_t>(res->equip_old_level().begin(), res->equip_old_level().end()));
  Post(MsgID::EQUIP_UPGRATE_All, bundle);
  UpdateResonate();
}

void EquipReceive::onEquipAdvance(uint16_t, const std::shared_ptr<module_hero::PBMsgEquipAdvancedRes>& res) {
  Forward(MsgID::EQUIP_ADVANCED_FINISH, "res", res);
}

void EquipReceive::onJLAddExp(uint16_t, const std::shared_ptr<module_hero::PBMsgEquipRefineRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("change", std::make_shared<module_hero::PBHeroAttrChange>(res->change_value()));
  Post(MsgID::EQUIP_JINGLIAN_ADDEXP, bundle);
}

void EquipReceive::onTokenWear(uint16_t, const std::shared_ptr<module_hero::PBMsgWearKeepsakeRes>& res) {
  // Drops entries of other kinds, which would otherwise be set as tokens below.
  const module_hero::PBMsgWearKeepsakeRes tokens = OfKind(*res, 2);
  // The tokens are stored before the event is posted, so a listener that reads the team finds the
  // new ones. Without a team the storing is skipped, but the event and the red dots still follow.
  if (EquipTeam* team = PlayerData::Instance().equipTeam.get()) {
    for (const module_hero::PBTeamProps& entry : tokens.team_props_list()) {
      team->onSetToken(entry.team_pos(), entry.hero_props());
    }
  }
  Post(MsgID::TEAM_TOKEN_REFRESH);
  RedDotManager::Instance().onRefreshEquip();
}

// The reply's content is not used; its arrival alone triggers the event.
void EquipReceive::onTokenUpgrade(uint16_t, const std::shared_ptr<module_hero::PBMsgKeepsakeUpgradeRes>&) {
  Post(MsgID::TOKEN_POPUP_UPGRADE);
}

void EquipReceive::OnMeltProps(uint16_t, const std::shared_ptr<module_hero::PBMsgMeltPropsRes>& res) {
  Forward(MsgID::SMITHY_MELT_PROPS, "res", res);
}

void EquipReceive::OnMeltPreviewProps(uint16_t, const std::shared_ptr<module_hero::PBMsgMeltPropsPreviewRes>& res) {
  Forward(MsgID::SMITHY_PREVIEW, "res", res);
}

// Applies a jewel delta before announcing it, so listeners see the updated jewels. Null means the
// reply brought no delta, and then no event is posted either.
void EquipReceive::ResolveJewelData(const module_jewel::PBJewelPackNotify* notify) {
  if (!notify) return;
  PlayerMessages::OnJewelPackNotify(*notify);
  Post(MsgID::JEWEL_CHANGE_REFRESH);
}

void EquipReceive::onInlayJewel(uint16_t, const std::shared_ptr<module_jewel::PBMsgInlayJewelRes>& res) {
  // The presence check matters because a protobuf accessor returns a default message for an unset
  // field, so its address is never null and an empty delta would be applied.
  ResolveJewelData(res->has_jewel_notify() ? &res->jewel_notify() : nullptr);
  RedDotManager::Instance().onRefreshJewel();
}

void EquipReceive::onRemoveJewel(uint16_t, const std::shared_ptr<module_jewel::PBMsgDemountJewelRes>& res) {
  ResolveJewelData(res->has_jewel_notify() ? &res->jewel_notify() : nullptr);
  // Runs even when the reply carried no delta.
  RedDotManager::Instance().onRefreshJewel();
}

void EquipReceive::OnComposeJewelRes(uint16_t, const std::shared_ptr<module_jewel::PBMsgComposeJewelRes>& res) {
  Forward(MsgID::JEWEL_COMPOSE_RES, "res", res);
  // The event above goes out in either case; only the gain popup depends on the reply naming a
  // jewel.
  if (!res->has_jewel_props()) return;
  GainPropsRequest{.props = {res->jewel_props()}}.ShowOn(HandlerServices::ui(), kComposeGainDelay);
}

void EquipReceive::OnJewelShopRes(uint16_t, const std::shared_ptr<module_jewel::PBMsgJewelShopRes>& res) {
  Popup("panels/JewelShopPopup", "res", res);
}

void EquipReceive::OnJewelBuyRes(uint16_t, const std::shared_ptr<module_jewel::PBMsgJewelBuyRes>& res) {
  Forward(MsgID::JEWEL_BUY_REFRESH, "res", res);
}
