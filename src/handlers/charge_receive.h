#pragma once
// Recharge and VIP: the recharge screen, the charge status after a payment,
// the month card, the first-charge gift, the recharge activities, the VIP
// screen and its level awards, and the price of a VIP purchase.
#include <cstdint>
#include <memory>

class NetManager;
namespace module_charge {
class PBChargeEnterRes;
class PBEnterMonthCardRes;
class PBMsgGetMothCardDailyAwardRes;
class PBChargeStatusNotify;
class PBChargeGetActivityAwardsRes;
class PBMsgEnterChargeActiveRes;
class PBEnterFirstChargeGiftRes;
class PBGetFirstChargeGiftRes;
}  // namespace module_charge
namespace module_core {
class PBMsgRoleVipRes;
class PBMsgVipGetAwardRes;
class PBMsgVipAwardCountNotify;
class PBMsgVipBuyInfoRes;
}  // namespace module_core

class ChargeReceive {
 public:
  // The month card's price: a payment of exactly this many diamonds is one.
  static constexpr int32_t kMonthCardDiamonds = 250;
  static constexpr float kClosedToastSeconds = 0.8f;

  static void Register(NetManager& manager);

  static void onEnterCharge(uint16_t, const std::shared_ptr<module_charge::PBChargeEnterRes>& res);
  static void onEnterMonthCard(uint16_t, const std::shared_ptr<module_charge::PBEnterMonthCardRes>& res);
  static void onGetMonthCard(uint16_t, const std::shared_ptr<module_charge::PBMsgGetMothCardDailyAwardRes>& res);
  static void onChargeStatus(uint16_t, const std::shared_ptr<module_charge::PBChargeStatusNotify>& notify);
  static void onChargeActiveGet(uint16_t, const std::shared_ptr<module_charge::PBChargeGetActivityAwardsRes>& res);
  static void onChargeActiveEnter(uint16_t, const std::shared_ptr<module_charge::PBMsgEnterChargeActiveRes>& res);
  static void onFirstChargeEnter(uint16_t, const std::shared_ptr<module_charge::PBEnterFirstChargeGiftRes>& res);
  static void onFirstChargeGetAward(uint16_t, const std::shared_ptr<module_charge::PBGetFirstChargeGiftRes>& res);
  static void onEnterVIP(uint16_t, const std::shared_ptr<module_core::PBMsgRoleVipRes>& res);
  static void onGetVIPAward(uint16_t, const std::shared_ptr<module_core::PBMsgVipGetAwardRes>& res);
  static void onVipAwardNotify(uint16_t, const std::shared_ptr<module_core::PBMsgVipAwardCountNotify>& notify);
  static void OnVipBuyInfoRes(uint16_t, const std::shared_ptr<module_core::PBMsgVipBuyInfoRes>& res);
};
