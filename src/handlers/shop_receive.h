/*
 * Declares a stateless group of static handlers that the network manager calls once Register has
 * bound them. They share one shape, a message id and a shared pointer to the decoded message,
 * which is what lets them be registered directly.
 */
#pragma once
// The shop messages: the common and mystical shops, goods bought straight
// from the bag, the card draw, and the answers about energy and money (the
// lucky cat).
#include <cstdint>
#include <memory>

// Forward declarations are enough because the messages appear only behind shared pointers; the
// generated protobuf header is needed only where they are read.
class NetManager;
namespace module_shop {
class PBMsgShopGoodsRes;
class PBMsgShopBuyRes;
class PBMsgShopRefreshRes;
class PBMsgPropsGoodsInfoRes;
class PBMsgPropsGoodsBuyRes;
class PBMsgShopBuyCardRes;
class PBMsgShopCardsInfoRes;
class PBMsgEnergyGoodsInfoNotify;
class PBMsgBuyEneryGoodsRes;
class PBMsgBuyMoneyGoodsRes;
class PBMsgMoneyGoodsInfoNotify;
}  // namespace module_shop

class ShopReceive {
 public:
  // Call this once the manager exists and before shop messages are expected.
  static void Register(NetManager& manager);

  // The first parameter is the message id. It stays in each signature, though unnamed, because
  // registration expects it.
  static void OnShopInfo(uint16_t, const std::shared_ptr<module_shop::PBMsgShopGoodsRes>& res);
  static void OnShopBuy(uint16_t, const std::shared_ptr<module_shop::PBMsgShopBuyRes>& res);
  static void OnShopRefresh(uint16_t, const std::shared_ptr<module_shop::PBMsgShopRefreshRes>& res);
  static void onShopGoodsInfoByInfoId(uint16_t, const std::shared_ptr<module_shop::PBMsgPropsGoodsInfoRes>& res);
  static void onShopBuyGoodsInPack(uint16_t, const std::shared_ptr<module_shop::PBMsgPropsGoodsBuyRes>& res);
  static void OnDrawCard(uint16_t, const std::shared_ptr<module_shop::PBMsgShopBuyCardRes>& res);
  static void OnDrawCardInfo(uint16_t, const std::shared_ptr<module_shop::PBMsgShopCardsInfoRes>& res);
  static void OnBuyEnergyInfo(uint16_t, const std::shared_ptr<module_shop::PBMsgEnergyGoodsInfoNotify>& notify);
  static void OnBuyEnergyRes(uint16_t, const std::shared_ptr<module_shop::PBMsgBuyEneryGoodsRes>& res);
  static void OnBuyMoneyGoods(uint16_t, const std::shared_ptr<module_shop::PBMsgBuyMoneyGoodsRes>& res);
  static void OnMoneyGoodsInfoNotify(uint16_t, const std::shared_ptr<module_shop::PBMsgMoneyGoodsInfoNotify>& notify);
};
