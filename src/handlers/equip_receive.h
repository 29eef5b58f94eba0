/*
 * Declares the handlers that NetManager calls for equipment, keepsake, melting and jewel replies.
 * Register must run before any of these replies can arrive here. The inlay and remove handlers
 * share ResolveJewelData, while the other handlers work independently of one another.
 */
#pragma once
// Equipment, keepsakes, melting and jewels: wear and strengthen replies, the
// melting results, and the jewel deltas that inlaying and removing bring.
#include <cstdint>
#include <memory>

class NetManager;
namespace module_hero {
// Forward declarations are enough because the handlers take references to shared pointers and
// ResolveJewelData takes a plain pointer. Code that reads a message's fields has to include the
// generated header itself.
class PBMsgWearEquipRes;
class PBMsgUpgradeEquipRes;
class PBMsgUpgradeEquipAllRes;
class PBMsgEquipAdvancedRes;
class PBMsgEquipRefineRes;
class PBMsgWearKeepsakeRes;
class PBMsgKeepsakeUpgradeRes;
class PBMsgMeltPropsRes;
class PBMsgMeltPropsPreviewRes;
}  // namespace module_hero
namespace module_jewel {
class PBMsgInlayJewelRes;
class PBMsgDemountJewelRes;
class PBMsgComposeJewelRes;
class PBMsgJewelShopRes;
class PBMsgJewelBuyRes;
class PBJewelPackNotify;
}  // namespace module_jewel

// Has static members only, so no instance is needed and there is no lifetime to manage. Every
// handler leaves its first uint16_t parameter unnamed and unused, and dereferences the reply
// without a null check wherever it reads it.
class EquipReceive {
 public:
  // The gain popup follows a composition after this many seconds.
  static constexpr float kComposeGainDelay = 1.0f;

  static void Register(NetManager& manager);

  static void onWearEquip(uint16_t, const std::shared_ptr<module_hero::PBMsgWearEquipRes>& res);
  static void onEquipUpgrate(uint16_t, const std::shared_ptr<module_hero::PBMsgUpgradeEquipRes>& res);
  static void onUpgradeAll(uint16_t, const std::shared_ptr<module_hero::PBMsgUpgradeEquipAllRes>& res);
  static void onEquipAdvance(uint16_t, const std::shared_ptr<module_hero::PBMsgEquipAdvancedRes>& res);
  static void onJLAddExp(uint16_t, const std::shared_ptr<module_hero::PBMsgEquipRefineRes>& res);
  static void onTokenWear(uint16_t, const std::shared_ptr<module_hero::PBMsgWearKeepsakeRes>& res);
  static void onTokenUpgrade(uint16_t, const std::shared_ptr<module_hero::PBMsgKeepsakeUpgradeRes>& res);
  static void OnMeltProps(uint16_t, const std::shared_ptr<module_hero::PBMsgMeltPropsRes>& res);
  static void OnMeltPreviewProps(uint16_t, const std::shared_ptr<module_hero::PBMsgMeltPropsPreviewRes>& res);

  static void onInlayJewel(uint16_t, const std::shared_ptr<module_jewel::PBMsgInlayJewelRes>& res);
  static void onRemoveJewel(uint16_t, const std::shared_ptr<module_jewel::PBMsgDemountJewelRes>& res);
  static void OnComposeJewelRes(uint16_t, const std::shared_ptr<module_jewel::PBMsgComposeJewelRes>& res);
  static void OnJewelShopRes(uint16_t, const std::shared_ptr<module_jewel::PBMsgJewelShopRes>& res);
  static void OnJewelBuyRes(uint16_t, const std::shared_ptr<module_jewel::PBMsgJewelBuyRes>& res);

  // Takes a pointer so that null can stand for a reply without a delta; the caller keeps
  // ownership.
  static void ResolveJewelData(const module_jewel::PBJewelPackNotify* notify);
};
