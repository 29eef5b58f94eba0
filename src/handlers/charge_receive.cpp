/*
 * Passes recharge and VIP replies on to popups, bus events and the display of gained items. The
 * recharge screen and the month card are shown only while the recharge module is open, a flag read
 * from PlayerData. A status notice first refreshes the screens and then, for a completed payment,
 * shows the diamonds gained. Handlers that post parts of a reply copy them into the bundle.
 */
#include "handlers/charge_receive.h"

#include <vector>

#include "charge/module_charge.pb.h"
#include "core/language_util.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"

using namespace handlers;

namespace {

// Whether the recharge module is open; a closed one says so in a short toast.
bool ChargeOpen() {
  if (PlayerData::Instance().isChargeOpen) return true;
  HandlerServices::ui().ShowToast(
      std::make_shared<ToastData>(LanguageUtil::Get("Common_Error_Charge"), ChargeReceive::kClosedToastSeconds));
  return false;
}

// The status notice carries bare amounts, so the item entry is built here for the gain display.
// Charged and bound diamonds get the same type and ids and differ only in their number.
module_props::PBPropsInfo Diamonds(int32_t amount) {
  module_props::PBPropsInfo info;
  info.set_props_type(1);
  info.set_props_id(3);
  info.set_props_info_id(3);
  info.set_props_num(amount);
  return info;
}

}  // namespace

void ChargeReceive::Register(NetManager& manager) {
  using namespace module_core;
  manager.Register<PBMsgRoleVipRes>(ID_S2C_ROLE_VIP_RES, onEnterVIP);
  manager.Register<PBMsgVipGetAwardRes>(ID_S2C_ROLE_VIP_GET_AWARD_RES, onGetVIPAward);
  manager.Register<PBMsgVipAwardCountNotify>(ID_S2C_ROLE_VIP_AWARD_NOTIFY, onVipAwardNotify);
  manager.Register<PBMsgVipBuyInfoRes>(ID_VIP_BUY_INFO_RES, OnVipBuyInfoRes);
  using namespace module_charge;
  // From here on both module namespaces are in scope, so a type or id name declared in both would
  // be ambiguous and fail to compile.
  manager.Register<PBChargeEnterRes>(ID_CHARGE_ENTER_RES, onEnterCharge);
  manager.Register<PBChargeStatusNotify>(ID_CHARGE_STATUS_NOTIFY, onChargeStatus);
  manager.Register<PBChargeGetActivityAwardsRes>(ID_CHARGE_GET_ACTIVITY_AWARDS_RES, onChargeActiveGet);
  manager.Register<PBEnterMonthCardRes>(ID_ENTER_MONTH_CARD_RES, onEnterMonthCard);
  manager.Register<PBMsgGetMothCardDailyAwardRes>(ID_GET_MONTH_CARD_DAILY_AWARD_RES, onGetMonthCard);
  manager.Register<PBEnterFirstChargeGiftRes>(ID_ENTER_FIRST_CHARGE_GIFT_RES, onFirstChargeEnter);
  manager.Register<PBGetFirstChargeGiftRes>(ID_GET_FIRST_CHARGE_GIFT_RES, onFirstChargeGetAward);
  manager.Register<PBMsgEnterChargeActiveRes>(ID_ENTER_CHARGE_ACTIVE_RES, onChargeActiveEnter);
}

void ChargeReceive::onEnterCharge(uint16_t, const std::shared_ptr<module_charge::PBChargeEnterRes>& res) {
  // With recharge closed the reply is dropped, and the toast from ChargeOpen is all the player
  // sees.
  if (ChargeOpen()) Popup("panels/ChargePopup", "Res", res);
}

void ChargeReceive::onEnterMonthCard(uint16_t, const std::shared_ptr<module_charge::PBEnterMonthCardRes>& res) {
  if (!ChargeOpen()) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("Month", std::make_shared<module_charge::PBMonthCard>(res->month_card()));
  Post(MsgID::CHARGE_MONTH_CARD_ENTER, bundle);
}

void ChargeReceive::onGetMonthCard(uint16_t, const std::shared_ptr<module_charge::PBMsgGetMothCardDailyAwardRes>& res) {
  // A reply without a drop list shows nothing at all.
  if (res->has_drop_list()) ShowGainProps(res->drop_list().props_list());
}

void ChargeReceive::onChargeStatus(uint16_t, const std::shared_ptr<module_charge::PBChargeStatusNotify>& notify) {
  // Everything below is built from refresh_info, so a notice without it is ignored as a whole,
  // including any diamond amounts it carries.
  if (!notify->has_refresh_info()) return;
  const module_charge::PBChargeEnterRes& info = notify->refresh_info();
  auto month = std::make_shared<module_charge::PBMonthCard>(info.month_card());
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("info", std::make_shared<module_charge::PBChargeInfo>(info.charge()));
  bundle->setValue("MInfo", month);
  bundle->setValue("Res", std::make_shared<module_charge::PBChargeEnterRes>(info));
  Post(MsgID::CHARGE_STATUS_UPDATE, bundle);
  // The refresh event above goes out for any status. The gain display and the month card event are
  // for status 1 alone.
  if (notify->charge_status() != 1) return;
  std::vector<module_props::PBPropsInfo> gained;
  // Amounts of zero are left out. A notice with 60 charged and 30 bound shows two entries in one
  // display, 60 and 0 shows one, and 0 and 0 opens no display.
  if (notify->charge_diamond() > 0) gained.push_back(Diamonds(notify->charge_diamond()));
  if (notify->bind_diamond() > 0) gained.push_back(Diamonds(notify->bind_diamond()));
  if (!gained.empty()) ShowGainProps(gained);
  // Only the charged amount is compared, and it must match exactly: 250 posts the success event
  // whatever the bound amount, 300 does not.
  if (notify->charge_diamond() == kMonthCardDiamonds) {
    auto card = std::make_shared<Bundle>();
    card->setValue("Month", month);
    Post(MsgID::CHARGE_MONTH_CARD_SUCCESS, card);
  }
}

void ChargeReceive::onChargeActiveGet(uint16_t, const std::shared_ptr<module_charge::PBChargeGetActivityAwardsRes>& res) {
  // One reply serves two screens, so it is posted twice: here as the whole message, and below as
  // separate values.
  Forward(MsgID::CHARGE_ACTIVE_GET, "Res", res);
  // The recharge-activity popup asks with the same request and waits for its own event.
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("itemId", res->diamond_amount());
  bundle->setValue("drop", std::make_shared<module_drop::PBDropList>(res->award_list()));
  bundle->setValue("status", res->award_status());
  Post(MsgID::CHARGE_ACTIVEAWARD, bundle);
}

void ChargeReceive::onChargeActiveEnter(uint16_t, const std::shared_ptr<module_charge::PBMsgEnterChargeActiveRes>& res) {
  Forward(MsgID::CHARGE_ACTIVE_ENTER, "Res", res);
}

void ChargeReceive::onFirstChargeEnter(uint16_t, const std::shared_ptr<module_charge::PBEnterFirstChargeGiftRes>& res) {
  Forward(MsgID::CHARGE_FIRSTCHARGE_ENTER, "Res", res);
}

void ChargeReceive::onFirstChargeGetAward(uint16_t, const std::shared_ptr<module_charge::PBGetFirstChargeGiftRes>& res) {
  // As with the month card, a missing drop list means there is nothing to show.
  if (res->has_drop_list()) ShowGainProps(res->drop_list().props_list());
}

void ChargeReceive::onEnterVIP(uint16_t, const std::shared_ptr<module_core::PBMsgRoleVipRes>& res) {
  auto bundle = BundleWith("vip", res);
  bundle->setValue("selectVip", res->vip_selected());
  HandlerServices::ui().ShowPopup("panels/VipPopup", bundle);
}

void ChargeReceive::onGetVIPAward(uint16_t, const std::shared_ptr<module_core::PBMsgVipGetAwardRes>& res) {
  auto event = std::make_shared<Bundle>();
  event->setValue("level", res->vip_lvl());
  event->setValue("saturation", res->award_flag());
  // Posted before the branch below, so the new level and flag go out whichever popup follows.
  Post(MsgID::VIP_VAWARD, event);
  // An award_list selects the hero popup, which is given the real awards as well. The return keeps
  // the plain gain display from opening for the same items.
  if (res->has_award_list()) {
    HandlerServices::ui().ShowPopup("panels/partner/AwardHeroPopup",
                                    HeroAwardBundle(res->award_list(), &res->real_award_list()));
    return;
  }
  ShowGainProps(res->real_award_list().props_list());
}

void ChargeReceive::onVipAwardNotify(uint16_t, const std::shared_ptr<module_core::PBMsgVipAwardCountNotify>& notify) {
  // The event carries no data, so the count has to be in place before it is posted.
  PlayerData::Instance().VipAwardNum = notify->vip_award_count();
  Post(MsgID::VIP_NOTIFY);
}

void ChargeReceive::OnVipBuyInfoRes(uint16_t, const std::shared_ptr<module_core::PBMsgVipBuyInfoRes>& res) {
  HandlerServices::features().ShowVipBuyInfo(*res);
}
