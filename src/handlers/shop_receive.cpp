/*
 * Passes the shop's answers on to the screens. Register binds the message ids, and each handler
 * then either opens a popup, posts an event with a bundle, or hands the message to a feature.
 * Purchases that bring items show the gained items first and post their event afterwards. The keys
 * and value types put into a bundle are an agreement with the panel or listener that reads them.
 * The only player state read here is the flag that lets the lucky cat panel open.
 */
#include "handlers/shop_receive.h"

#include "core/msg_id.h"
#include "engine/debug.h"
#include "handlers/handler_shapes.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "shop/module_shop.pb.h"

using namespace handlers;

// Handlers are plain static functions, so nothing has to be kept alive for them; each template
// argument must be the message type its id stands for.
void ShopReceive::Register(NetManager& manager) {
  using namespace module_shop;
  manager.Register<PBMsgShopGoodsRes>(ID_SHOP_GOODS_RES, OnShopInfo);
  manager.Register<PBMsgShopBuyRes>(ID_SHOP_BUY_RES, OnShopBuy);
  manager.Register<PBMsgShopBuyCardRes>(ID_CARD_SHOP_BUY_RES, OnDrawCard);
  manager.Register<PBMsgShopRefreshRes>(ID_S2C_REFRESH_GOODS, OnShopRefresh);
  manager.Register<PBMsgEnergyGoodsInfoNotify>(ID_ENERGY_GOODS_NOTIFY, OnBuyEnergyInfo);
  manager.Register<PBMsgMoneyGoodsInfoNotify>(ID_MONEY_GOODS_NOTIFY, OnMoneyGoodsInfoNotify);
  manager.Register<PBMsgBuyMoneyGoodsRes>(ID_MONEY_GOODS_BUY_RES, OnBuyMoneyGoods);
  manager.Register<PBMsgShopCardsInfoRes>(ID_CARDS_SHOP_RES, OnDrawCardInfo);
  manager.Register<PBMsgPropsGoodsInfoRes>(ID_PROPS_GOODS_INFO_RES, onShopGoodsInfoByInfoId);
  manager.Register<PBMsgPropsGoodsBuyRes>(ID_PROPS_GOODS_BUY_RES, onShopBuyGoodsInPack);
  manager.Register<PBMsgBuyEneryGoodsRes>(ID_ENERGY_GOODS_BUY_RES, OnBuyEnergyRes);
}

void ShopReceive::OnShopInfo(uint16_t, const std::shared_ptr<module_shop::PBMsgShopGoodsRes>& res) {
  Popup("panels/ShopPopup", "Info", res);
}

void ShopReceive::OnShopBuy(uint16_t, const std::shared_ptr<module_shop::PBMsgShopBuyRes>& res) {
  // Without drops there is nothing to show; the screens still hear of the purchase.
  if (res->drop_list().props_list_size() > 0) ShowGainProps(res->drop_list().props_list());
  auto bundle = std::make_shared<Bundle>();
  // The result code travels with the event instead of being judged here, so listeners get the
  // event for every code.
  bundle->setValue("Code", res->code());
  // Goods and drops are copied out of the reply, so the bundle owns them independently of res.
  bundle->setValue("Info", std::make_shared<module_shop::PBShopGoodsList>(res->goods_info()));
  bundle->setValue("Drop", std::make_shared<module_drop::PBDropList>(res->drop_list()));
  // SHOP_TYPE_COMMON selects the Normal tab; every other shop type selects Mystical, including any
  // type added later.
  bundle->setValue("ShopType", static_cast<int32_t>(res->shop_type() == module_shop::SHOP_TYPE_COMMON
                                                        ? ShopPopupTab::Normal
                                                        : ShopPopupTab::Mystical));
  Post(MsgID::SHOP_BUY_RES, bundle);
}

void ShopReceive::OnShopRefresh(uint16_t, const std::shared_ptr<module_shop::PBMsgShopRefreshRes>& res) {
  Forward(MsgID::SHOP_REFRESH, "Info", res);
}

void ShopReceive::onShopGoodsInfoByInfoId(uint16_t, const std::shared_ptr<module_shop::PBMsgPropsGoodsInfoRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // Limit and bought count are given separately from "Info", though both come from the same
  // shop_goods.
  bundle->setValue("MaxNum", res->shop_goods().goods_num_limit());
  bundle->setValue("Info", std::make_shared<module_shop::PBShopGoodsInfo>(res->shop_goods()));
  bundle->setValue("BuyNum", res->shop_goods().goods_buy_num());
  // Fixed to the Normal tab, since this answer is not tested for a shop type.
  bundle->setValue("type", static_cast<int32_t>(ShopPopupTab::Normal));
  HandlerServices::ui().ShowPopup("panels/ShopBuyItemPopup", bundle);
}

void ShopReceive::onShopBuyGoodsInPack(uint16_t, const std::shared_ptr<module_shop::PBMsgPropsGoodsBuyRes>& res) {
  // An empty drop list skips the item display but not the event below, as in OnShopBuy.
  if (res->drop_list().props_list_size() > 0) ShowGainProps(res->drop_list().props_list());
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("GoodsInfo", std::make_shared<module_shop::PBShopGoodsInfo>(res->shop_goods()));
  Post(MsgID::SHOP_BUYGOODS_INPACK, bundle);
}

void ShopReceive::OnDrawCard(uint16_t, const std::shared_ptr<module_shop::PBMsgShopBuyCardRes>& res) {
  // A null reply is logged and dropped here, so listeners of DRAW_CARD_RES are not called for it.
  if (!res) {
    engine::Debug::LogError("draw card server data is null!!");
    return;
  }
  Forward(MsgID::DRAW_CARD_RES, "Info", res);
}

void ShopReceive::OnDrawCardInfo(uint16_t, const std::shared_ptr<module_shop::PBMsgShopCardsInfoRes>& res) {
  if (!res) return;
  HandlerServices::features().DrawCardInfoReflash(*res);
}

// Registered but deliberately without effect: the message is accepted and its content is not used.
// The energy data shown after a purchase comes with OnBuyEnergyRes.
void ShopReceive::OnBuyEnergyInfo(uint16_t, const std::shared_ptr<module_shop::PBMsgEnergyGoodsInfoNotify>&) {}

void ShopReceive::OnBuyEnergyRes(uint16_t, const std::shared_ptr<module_shop::PBMsgBuyEneryGoodsRes>& res) {
  // props is optional in this reply, so its presence is tested before its size.
  if (res->has_props() && res->props().props_list_size() > 0) ShowGainProps(res->props().props_list());
  auto bundle = std::make_shared<Bundle>();
  // The notify inside the reply is copied into an object of its own, so a listener receives the
  // same type as a separate energy notify would have.
  bundle->setValue("Notify", std::make_shared<module_shop::PBMsgEnergyGoodsInfoNotify>(res->energy_notify()));
  Post(MsgID::BUY_ENERGY, bundle);
}

void ShopReceive::OnBuyMoneyGoods(uint16_t, const std::shared_ptr<module_shop::PBMsgBuyMoneyGoodsRes>& res) {
  // The key is "info" in lower case here and in OnMoneyGoodsInfoNotify, while the other shop
  // events use "Info".
  Forward(MsgID::BUY_MONEY_GOODS, "info", res);
}

void ShopReceive::OnMoneyGoodsInfoNotify(uint16_t,
                                         const std::shared_ptr<module_shop::PBMsgMoneyGoodsInfoNotify>& notify) {
  // The feature takes the new data before the event and the panel, so both find it up to date.
  HandlerServices::features().LuckyCatRefresh(*notify);
  auto bundle = BundleWith("info", notify);
  Post(MsgID::BUY_MONEY_INFO, bundle);
  // The event above is posted in any case; only the panel change depends on the flag. Both are
  // given the same bundle.
  if (PlayerData::Instance().ChangeCatPanel) HandlerServices::ui().ChangePanel("panels/LuckyCatPanel", bundle);
  RedDotManager& dots = RedDotManager::Instance();
  // The dots are refreshed last, after the feature has taken the new data.
  dots.onRefreshEquip();
  RedDotManager::calcActiveBattleDotStatus();
}
