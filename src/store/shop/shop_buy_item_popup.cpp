/*
 * Lets the player choose how many of one shop item to buy and sends the order. The bundle given on
 * opening supplies the goods, the shop type and the largest quantity; initialize copies them,
 * fills the labels and then selects one through setNumLabel. The step buttons go through the same
 * method, which keeps the quantity in range and has setTotalLabel sum the price again. buyItem
 * picks the request by shop type, passes on the quantity and closes the popup without waiting for
 * a reply.
 */
#include "store/shop/shop_buy_item_popup.h"

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/shop_bag.h"
#include "core/language_util.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "store/vip/vip_sprites.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

int32_t UnitPrice(const module_shop::PBShopGoodsInfo& info) {
  return info.goods_consume().props_list_size() > 0 ? info.goods_consume().props_list(0).props_num() : 0;
}

// Which id is looked up depends on the props type: hero counts go by props_id, pack and soul
// counts by props_info_id. For type 6 the amount comes with the goods message itself, and unlisted
// types give 0.
int32_t Held(const module_shop::PBShopGoodsInfo& info) {
  const module_props::PBPropsInfo& p = info.goods_props();
  switch (p.props_type()) {
    case 1: return -1;
    case 2:
    case 3:
    case 14: return PackData::Instance().GetPropNumById(p.props_info_id());
    case 4: return PlayerData::Instance().getHeroNumByHeroId(p.props_id());
    case 5: return PlayerData::Instance().getSoulNumBySoulId(p.props_info_id());
    case 6: return info.goods_has_num();
    default: return 0;
  }
}

// The goods pages of the arena, the guild and the kungfu trial buy through one message.
void BuyArenaKind(module_shop::eShopType shop, int32_t goodsId, int32_t num) {
  module_shop::PBMsgArenaShopGoodsBuyReq req;
  req.set_shop_type(shop);
  req.set_goods_id(goodsId);
  req.set_goods_num(num);
  NetManager::Instance().SendPbNetMessage(module_shop::ID_ARENA_SHOP_GOODS_BUY_REQ, req);
}

}  // namespace

// Of this class's own members only the widget refs are copied; the goods, quantity, limit and shop
// type keep their defaults until initialize fills them in. A new Ref member has to be added here
// and in VisitRefs.
ShopBuyItemPopup::ShopBuyItemPopup(const ShopBuyItemPopup& o)
    : PanelBase(o),
      _selectMouleRoot(o._selectMouleRoot),
      _btnAdd(o._btnAdd),
      _btnAddTen(o._btnAddTen),
      _btnSub(o._btnSub),
      _btnSubTen(o._btnSubTen),
      _selectNum(o._selectNum),
      _maxNum(o._maxNum),
      _DetailMouleRoot(o._DetailMouleRoot),
      _itemDetail(o._itemDetail),
      _btnBack(o._btnBack),
      _btnOk(o._btnOk),
      _btnCancel(o._btnCancel),
      _itemName(o._itemName),
      _title(o._title),
      _itemPrice(o._itemPrice),
      _haveLabel(o._haveLabel),
      _totalPrice(o._totalPrice),
      _currencyType(o._currencyType),
      _totalCurrencyType(o._totalCurrencyType),
      _cardRoot(o._cardRoot),
      _itemNum(o._itemNum) {}

void ShopBuyItemPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_selectMouleRoot);
  v.Visit(_btnAdd);
  v.Visit(_btnAddTen);
  v.Visit(_btnSub);
  v.Visit(_btnSubTen);
  v.Visit(_selectNum);
  v.Visit(_maxNum);
  v.Visit(_DetailMouleRoot);
  v.Visit(_itemDetail);
  v.Visit(_btnBack);
  v.Visit(_btnOk);
  v.Visit(_btnCancel);
  v.Visit(_itemName);
  v.Visit(_title);
  v.Visit(_itemPrice);
  v.Visit(_haveLabel);
  v.Visit(_totalPrice);
  v.Visit(_currencyType);
  v.Visit(_totalCurrencyType);
  v.Visit(_cardRoot);
  v.Visit(_itemNum);
}

void ShopBuyItemPopup::Start() {
  uikit::OnClick(_btnBack.get(), this, &ShopBuyItemPopup::Close);
  uikit::OnClick(_btnCancel.get(), this, &ShopBuyItemPopup::Close);
  uikit::OnClick(_btnOk.get(), this, &ShopBuyItemPopup::buyItem);
  // Each button gets its own step, copied into the lambda because the loop variable is gone by the
  // time of a click.
  for (auto [button, n] : {std::pair{_btnAdd.get(), 1}, std::pair{_btnSub.get(), -1}, std::pair{_btnAddTen.get(), 10},
                           std::pair{_btnSubTen.get(), -10}})
    uikit::OnClick(button, this, [step = n](ShopBuyItemPopup* self) { self->setNumLabel(step); });
  PanelBase::Start();
}

void ShopBuyItemPopup::initialize(const BundlePtr& bundle) {
  // The Info entry is required; the other entries fall back to 0 or false when absent.
  if (!bundle || !bundle->contains("Info")) return;
  auto info = bundle->getValue<std::shared_ptr<module_shop::PBShopGoodsInfo>>("Info");
  if (!info) return;
  mInfo = *info;
  type = bundle->contains("type") ? bundle->getValue<int32_t>("type") : 0;
  mIsVip = bundle->contains("Vip") && bundle->getValue<bool>("Vip");
  mMaxNum = bundle->contains("MaxNum") ? bundle->getValue<int32_t>("MaxNum") : 0;
  const module_props::PBPropsInfo& props = mInfo.goods_props();
  if (_cardRoot) {
    if (auto* box = _cardRoot->gameObject()->GetComponent<engine::BoxCollider>()) box->enabled = true;
    if (CardBase* card = CardCreater::CreateCard(props.props_id(), props.props_info_id(), props.props_type())) {
      card->transform()->SetParent(_cardRoot.get(), false);
      card->transform()->set_localPosition({});
      card->transform()->set_localScale(engine::Vector3::one());
      // Over the popup's frame.
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 2);
      if (_itemName) {
        _itemName->set_text(card->CardName());
        _itemName->set_color(ConstDefine::GetColor(card->CardColor()));
      }
      if (_itemDetail) _itemDetail->set_text(card->CardDetail());
      if (_title) _title->set_text(card->CardName());
    }
  }
  if (_itemNum)
    _itemNum->set_text(LanguageUtil::Get("Common_Multiply", {LanguageUtil::CompressNumber(props.props_num())}));
  const int32_t currency =
      mInfo.goods_consume().props_list_size() > 0 ? mInfo.goods_consume().props_list(0).props_id() : 0;
  for (auto* sprite : {_currencyType.get(), _totalCurrencyType.get()})
    if (sprite) sprite->set_spriteName(ConsumeIcon::getIconName(currency));
  if (_itemPrice) _itemPrice->set_text(std::to_string(UnitPrice(mInfo)));
  if (_haveLabel) _haveLabel->set_text(LanguageUtil::Get("Shop_Have", {std::to_string(Held(mInfo))}));
  if (_maxNum) {
    // For VIP goods the text shows the purchases left and the full limit: a limit of 10 with 3
    // bought gives 7 and 10.
    _maxNum->set_text(mIsVip ? LanguageUtil::Get("Shop_VipInfo",
                                                 {getSpriteName(PlayerData::Instance().vipLevel),
                                                  std::to_string(mInfo.goods_num_limit() - mInfo.goods_buy_num()),
                                                  std::to_string(mInfo.goods_num_limit())})
                             : LanguageUtil::Get("Shop_Max", {std::to_string(mMaxNum)}));
    _maxNum->gameObject()->SetActive(type != ShopPopupTab::Jewel);
  }
  // mSelectNum starts at 0, so a step of 1 selects one. mInfo and mMaxNum must be set first, since
  // the range check and the total read them.
  setNumLabel(1);
  // The quantity controls and the detail block exclude each other: from a limit of 2 the controls
  // show, below that the detail.
  if (_selectMouleRoot) _selectMouleRoot->SetActive(mMaxNum > 1);
  if (_DetailMouleRoot) _DetailMouleRoot->SetActive(mMaxNum < 2);
}

std::string ShopBuyItemPopup::getSpriteName(int level) { return vip_sprites::Joined(level); }

void ShopBuyItemPopup::setNumLabel(int num) {
  int32_t n = mSelectNum + num;
  // This one item stops at 99 even when its limit is higher: 95 + 10 becomes 99. The limit check
  // comes after, so a lower mMaxNum still wins.
  if (n >= 100 && mInfo.goods_props().props_info_id() == kCappedItem) n = 99;
  mSelectNum = n;
  // Steps past the range land on its edge: with a limit of 25, 20 + 10 gives 25, and 5 - 10 gives
  // 1.
  if (n > mMaxNum) {
    mSelectNum = mMaxNum;
  } else if (n <= 0) {
    mSelectNum = 1;
  }
  if (_selectNum) _selectNum->set_text(std::to_string(mSelectNum));
  setTotalLabel();
}

int32_t ShopBuyItemPopup::PurchasePrice(const module_shop::PBShopGoodsInfo& info, int32_t k) {
  GoodsConfig* goods = ProtoManager::Instance().getProto<GoodsConfig>();
  // A missing table and a table price of 0 are treated alike: the price in the goods message is
  // used.
  const int32_t price = goods ? goods->getGoodsConsume(info.goods_id(), k) : 0;
  return price == 0 ? UnitPrice(info) : price;
}

void ShopBuyItemPopup::setTotalLabel() {
  mTotalPrice = 0;
  // Purchases are counted on from those already made: with 2 bought and 3 selected, the prices of
  // purchases 3, 4 and 5 are added.
  for (int32_t k = mInfo.goods_buy_num() + 1; k <= mInfo.goods_buy_num() + mSelectNum; ++k)
    mTotalPrice += PurchasePrice(mInfo, k);
  if (_totalPrice) _totalPrice->set_text(std::to_string(mTotalPrice));
}

void ShopBuyItemPopup::buyItem(engine::GameObject*) {
  NetGameRequest& request = NetManager::Instance().GameRequest();
  switch (type) {
    case ShopPopupTab::Arena: BuyArenaKind(module_shop::SHOP_TYPE_ARENA, mInfo.goods_id(), mSelectNum); break;
    case ShopPopupTab::Guild: BuyArenaKind(module_shop::SHOP_TYPE_GUILD, mInfo.goods_id(), mSelectNum); break;
    // Jewels are ordered by props_info_id, unlike the other cases, which send goods_id.
    case ShopPopupTab::Jewel: request.JewelBuyReq(mInfo.goods_props().props_info_id(), mSelectNum); break;
    case ShopPopupTab::Kungfu: BuyArenaKind(module_shop::SHOP_TYPE_KUNGFU, mInfo.goods_id(), mSelectNum); break;
    default: request.shopBuyItem(static_cast<ShopPopupTab::ShopType>(type), mInfo.goods_id(), mSelectNum); break;
  }
  Close();
}

void ShopBuyItemPopup::Close() { PanelManager::Instance().ClosePopup(gameObject()); }

// Leaves without sending a buy request, like _btnBack and _btnCancel.
bool ShopBuyItemPopup::onBackKey() {
  Close();
  return true;
}
