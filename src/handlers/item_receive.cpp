/*
 * Turns the server's item replies into popups, toasts, alerts and posted events, or hands them on
 * to the player code. Using an item and buying bag room each take two steps: an information reply
 * opens a dialog, and the callback stored in that dialog sends the actual request, whose result
 * arrives as a separate message. MultiSell is the one action here not bound to a message id; it
 * sends its request at once or from an alert. Nothing is kept between calls: item data is read
 * from PackData and the config tables, and whatever a dialog needs later is captured in its
 * callbacks.
 */
#include "handlers/item_receive.h"

#include "config/tables/item.h"
#include "config/tables/item_kind.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "hero/module_hero.pb.h"
#include "handlers/handler_shapes.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/player_messages.h"
#include "props/module_props.pb.h"
#include "shop/module_shop.pb.h"

using namespace handlers;

namespace {

// Wraps the two plain callbacks in handlers that take an int and ignore it. onOK is called without
// a check, so it must hold a function; onCancel may be null, and then no cancel handler is set.
AlertDataPtr Confirm(const std::string& content, std::function<void()> onOK, std::function<void()> onCancel) {
  auto alert = std::make_shared<AlertData>("", content, true);
  alert->setOKHandler<int>([ok = std::move(onOK)](int) { ok(); }, 0);
  if (onCancel) alert->setCancelHandler<int>([cancel = std::move(onCancel)](int) { cancel(); }, 0);
  return alert;
}

}  // namespace

// The message type in each row must be the one its handler takes. Only module_hero names are
// brought in by the using directive, so the shop and props rows spell out their namespace.
void ItemReceive::Register(NetManager& manager) {
  using namespace module_hero;
  manager.Register<PBMsgUsePropsRes>(ID_USE_PROPS_RES, onGetItemList);
  manager.Register<PBMsgSellPropsRes>(ID_SELL_PROPS_RES, onStuffsell);
  manager.Register<PBMsgUsePropsInfoRes>(ID_USE_PROPS_INFO_RES, onItemUseInfo);
  manager.Register<PBMsgBulkSellRes>(ID_BULK_SELL_RES, onMultiSell);
  manager.Register<module_shop::PBMsgBuyPackGoodsConsumeGetRes>(module_shop::ID_GET_PACK_GOODS_CONSUME_RES,
                                                                 onBuyBagInfo);
  manager.Register<module_shop::PBMsgBuyPackGoodsRes>(module_shop::ID_PACK_GOODS_BUY_RES, onBuyBagRes);
  manager.Register<module_props::PBMsgPropsNotify>(module_props::ID_PROPS_NOTIFY, onPropsNotify);
}

void ItemReceive::onPropsNotify(uint16_t, const std::shared_ptr<module_props::PBMsgPropsNotify>& notify) {
  PlayerMessages::OnPropsNotify(*notify);
}

// Joins three sources for the popup: the reply gives the usable amount, the grid at the replied
// position gives the item, and the config row gives the related item and the name in the tip. An
// empty position or a missing row ends the call with no popup.
void ItemReceive::onItemUseInfo(uint16_t, const std::shared_ptr<module_hero::PBMsgUsePropsInfoRes>& res) {
  const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(res->pack_pos());
  if (!grid) {
    engine::Debug::LogError("use item: no item at position " + std::to_string(res->pack_pos()));
    return;
  }
  const module_props::PBPropsInfo& info = grid->props().props_info();
  auto data = std::make_shared<AmountData>();
  data->realNum = res->real_use_num();
  data->propId = info.props_info_id();
  data->propType = info.props_type();
  data->propNum = info.props_num();
  OtherConfig* others = ConfigTable<OtherConfig>();
  OtherConfigData* row = others ? others->getOtherData(data->propId) : nullptr;
  if (!row) return;
  data->relatedId = row->related;
  data->relatedType = data->propType;
  data->relatedNum = PackData::Instance().GetPropNumById(row->related);
  data->btnTitle = LanguageUtil::Get("Select_Amount_Use");
  data->tip = LanguageUtil::Get("Select_Amount_Tip_Use", std::vector<std::string>{row->name()});
  // The position is copied out so that the callback, which runs after this handler has returned,
  // does not depend on the grid pointer.
  const int32_t pos = grid->pos();
  data->selected = [pos](int32_t amount) { NetManager::Instance().GameRequest().ItemUse(pos, amount); };
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("UseData", data);
  HandlerServices::ui().ShowPopup("panels/SelectAmountPopup", bundle);
}

void ItemReceive::onGetItemList(uint16_t, const std::shared_ptr<module_hero::PBMsgUsePropsRes>& res) {
  // A list the reply does not carry is passed as null, which keeps it distinct from a list that is
  // present but empty. The pointers refer into the reply and are good only while it lives.
  PlayerData::Instance().onShowGainProps(res->has_props_list() ? &res->props_list() : nullptr,
                                         res->has_real_props_list() ? &res->real_props_list() : nullptr);
}

void ItemReceive::onStuffsell(uint16_t, const std::shared_ptr<module_hero::PBMsgSellPropsRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // Only the first drop is reported. With no drops the event is still posted, but its bundle has
  // no "silver" entry.
  if (res->drop_list().props_list_size() > 0) bundle->setValue("silver", res->drop_list().props_list(0).props_num());
  Post(MsgID::EQUIP_SELL, bundle);
}

void ItemReceive::onMultiSell(uint16_t, const std::shared_ptr<module_hero::PBMsgBulkSellRes>& res) {
  HandlerServices::ui().ShowToast(std::make_shared<ToastData>(
      LanguageUtil::Get("Equip_SellComplete", std::vector<std::string>{std::to_string(res->get_silver())}), 1.0f));
  Post(MsgID::MULTI_SELL);
}

void ItemReceive::onBuyBagInfo(uint16_t, const std::shared_ptr<module_shop::PBMsgBuyPackGoodsConsumeGetRes>& res) {
  // Both lists are checked here because the text below, and later the OK callback, read their
  // first entries without checking again.
  if (res->drop_list().props_list_size() == 0 || res->consume().props_list_size() == 0) {
    engine::Debug::LogError("bag price: the reply has no room or no price; nothing offered");
    return;
  }
  const module_props::PBPropsInfo& first = res->drop_list().props_list(0);
  const bool itemBag = first.props_id() == module_define::E_PLAYER_PACK;
  const std::string text =
      LanguageUtil::Get(itemBag ? "Bag_BuyTip" : "Bag_Hero_BuyTip",
                        std::vector<std::string>{std::to_string(res->consume().props_list(0).props_num()),
                                                 std::to_string(first.props_num())});
  HandlerServices::ui().ShowAlert(Confirm(
      text,
      [res] {
        const bool bag = res->drop_list().props_list(0).props_id() == module_define::E_PLAYER_PACK;
        NetManager::Instance().GameRequest().BagBuy(bag ? module_define::E_PLAYER_PACK : module_define::E_HERO_PACK);
      },
      nullptr));
}

void ItemReceive::onBuyBagRes(uint16_t, const std::shared_ptr<module_shop::PBMsgBuyPackGoodsRes>& res) {
  // The reply carries a single item, so it is wrapped in a one-element list for ShowGainProps.
  ShowGainProps(std::vector<module_props::PBPropsInfo>{res->props_info()});
  Post(MsgID::REFRESH_PACK_LIMIT);
}

void ItemReceive::MultiSell(const std::vector<int32_t>& poses) {
  ItemConfig* items = ConfigTable<ItemConfig>();
  bool valuable = false;
  for (int32_t pos : poses) {
    const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(pos);
    // Positions without an item do not count towards the decision, but they stay in the list that
    // is sent.
    if (!grid) continue;
    const ItemConfigData* row = items ? items->getItemConfigData(grid->props().props_info().props_info_id()) : nullptr;
    // The comparison is strict: colour 3 is sold without asking, colour 4 brings up the alert. An
    // item without a config row does not count as valuable.
    if (row && row->ItemColor > kValuableColour) valuable = true;
  }
  if (!valuable) {
    NetManager::Instance().GameRequest().SendMultiSell(poses);
    return;
  }
  // The positions are captured by value, since the caller's vector may be gone when OK is pressed.
  // Cancelling sends no request and posts MULTI_SELL_CANCEL instead.
  HandlerServices::ui().ShowAlert(Confirm(
      LanguageUtil::Get("Struff_ColorAlert2"), [poses] { NetManager::Instance().GameRequest().SendMultiSell(poses); },
      [] { Post(MsgID::MULTI_SELL_CANCEL); }));
}
