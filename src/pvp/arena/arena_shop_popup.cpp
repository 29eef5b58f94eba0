/*
 * Builds and runs one shop panel that serves three shop types, with a small table supplying the
 * titles, currency texts, icons and renewal item for each. The server's goods response reaches
 * initialize, which stores the shop type, refresh price and goods, then has SetContent sort the
 * goods, clone a hidden prototype cell for each and update the balance texts. Taps on cells open a
 * buying panel, while the refresh button and the expired countdown send requests chosen by shop
 * type. Replies to purchases and refreshes come back through HandleMessage, which changes the
 * stored list and rebuilds the grid from it. Start registers the panel for those messages and the
 * destructor unregisters it.
 */
#include "pvp/arena/arena_shop_popup.h"

#include <algorithm>
#include <cmath>

#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/config_tables.h"
#include "player/model/gain_props_request.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/pvp_widgets.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_label_count_down.h"

namespace {

using engine::GameObject;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

using net_access::Request;

// One shop's fixed settings. The title, money and renewal fields are language keys, the two icon
// fields are sprite names, renewalItem is the id counted in the player's pack, and buyType is
// handed to the buying panel.
struct ShopRow {
  int type;
  const char* title;
  const char* money;
  const char* moneyIcon;
  int renewalItem;
  const char* renewal;
  const char* renewalIcon;
  int buyType;
};

// The table is static, so the returned pointer stays valid after the call. An unlisted type gives
// null, which callers must check before reading a field.
const ShopRow* RowOf(int type) {
  static const ShopRow rows[] = {
      {module_shop::SHOP_TYPE_ARENA, "Arena_Shop", "Arena_Shop_Honour", "icon_gongxun_40", 20813, "Arena_Shop_Ling",
       "icon_gongxunling_40", 3},
      {module_shop::SHOP_TYPE_GUILD, "Guild_Shop", "Guild_Shop_MyContribution", "icon_gongxianzhi", 20815,
       "Guild_Shop_Ling", "icon_sx", 4},
      {module_shop::SHOP_TYPE_KUNGFU, "Kungfu_Shop", "Kungfu_Shop_Prestige", "icon_weiwang_40", 20814,
       "Kungfu_Shop_Ling", "icon_weiwangling_40", 6},
  };
  for (const ShopRow& row : rows)
    if (row.type == type) return &row;
  return nullptr;
}

// A player without guild data counts as holding 0 contribution, and so does an unknown shop type.
int MoneyHeld(int type) {
  const PlayerData& player = PlayerData::Instance();
  switch (type) {
    case module_shop::SHOP_TYPE_ARENA: return player.honour;
    case module_shop::SHOP_TYPE_GUILD: return player.guildBase ? player.guildBase->guild_contribution() : 0;
    case module_shop::SHOP_TYPE_KUNGFU: return player.weiwang;
    default: return 0;
  }
}

// The quality of the goods: the hero's colour for a hero card, else the item's.
int ColorOf(const module_shop::PBShopGoodsInfo& goods) {
  const auto& props = goods.goods_props();
  // Type 4 is looked up in the hero table by props_id, whereas other goods use props_info_id in
  // the item table. A missing table or row yields 0, so such goods sort behind those with a
  // positive colour.
  if (props.props_type() == 4) {
    auto* heroes = ConfigTable<HeroConfig>();
    const HeroConfigData* row = heroes ? heroes->getHeroConfigData(props.props_id()) : nullptr;
    return row ? row->color : 0;
  }
  auto* items = ConfigTable<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(props.props_info_id()) : nullptr;
  return row ? row->ItemColor : 0;
}

// Falls back to the id in digits when the item has no row, so a cell for an unknown item 20813
// would read "20813" instead of being blank.
std::string NameOf(const module_props::PBPropsInfo& props) {
  auto* items = ConfigTable<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(props.props_info_id()) : nullptr;
  return row ? row->ItemName : std::to_string(props.props_info_id());
}

GameObject* BuildArenaShopPopup() {
  GameObject* root = GameObject::Create("ArenaShopPopup");
  auto* popup = root->AddComponent<ArenaShopPopup>();
  // It covers the screen below: its paper is the whole view.
  popup->mStyle = PopupStyle::FullScreen;
  prefab_kit::Mask("Mask", root, 0);
  GameObject* center = Child("Center", root);
  prefab_kit::Sprite("Paper", center, {0, 0, 0}, 580, 700, "frame_paper", 1);
  // The arena icons here are only starting values; RefreshText swaps in those of the shop that was
  // opened.
  popup->m_spriteIcon = prefab_kit::Sprite("MoneyIcon", center, {-240, 290, 0}, 36, 36, "icon_gongxun_40", 5);
  popup->m_textCurrentMoney = Label("Money", center, {-120, 290, 0}, OneLine(200, 6, 20));
  popup->m_spriteLingPai = prefab_kit::Sprite("RenewalIcon", center, {30, 290, 0}, 36, 36, "icon_gongxunling_40", 5);
  popup->m_textLingPai = Label("Renewal", center, {150, 290, 0}, OneLine(200, 6, 20));
  popup->_refreshTime = Label("RefreshTime", center, {-80, -300, 0}, OneLine(300, 6, 20));
  popup->_btnRefresh =
      prefab_kit::Button("BtnRefresh", center, {180, -300, 0}, 140, 50, "btn_common", 5, "Renew", OneLine(120, 6, 20));
  GameObject* grid = Child("Grid", center, {0, 90, 0});
  // The prototype sits inside Grid because SetContent gives clones the same parent, which makes
  // their positions relative to Grid.
  GameObject* cellGo = Child("ShopItem", grid);
  prefab_kit::Tappable(cellGo, 260, 120);
  auto* cell = cellGo->AddComponent<ArenaShopGoodsCell>();
  prefab_kit::Sprite("Bg", cellGo, {0, 0, 0}, 250, 110, "frame_goods", 3);
  cell->_name = Label("Name", cellGo, {0, 25, 0}, OneLine(220, 6, 20));
  cell->_price = Label("Price", cellGo, {0, -10, 0}, OneLine(220, 6, 18));
  cell->_left = Label("Left", cellGo, {0, -38, 0}, OneLine(220, 6, 16));
  cell->_soldOut = prefab_kit::Sprite("SoldOut", cellGo, {60, 0, 0}, 80, 40, "txt_sold_out", 7)->gameObject();
  // Hidden from the start so that the empty prototype never shows as an offer; clones must
  // therefore be activated one by one.
  cellGo->SetActive(false);
  popup->_itemProto = cell;
  return root;
}

}  // namespace

// ---- A cell

void ArenaShopGoodsCell::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_name);
  v.Visit(_price);
  v.Visit(_left);
  v.Visit(_soldOut);
}

void ArenaShopGoodsCell::Start() {
  uikit::OnClick(gameObject(), this, [](ArenaShopGoodsCell* self) {
    // The callback is empty until setData has supplied one, and calling an empty std::function
    // would throw.
    if (self->mOnClick) self->mOnClick(self);
  });
}

void ArenaShopGoodsCell::setData(const module_shop::PBShopGoodsInfo& goods,
                                 std::function<void(ArenaShopGoodsCell*)> onClick) {
  // The cell keeps its own goods message, so later changes to the panel's list reach it only
  // through another setData or a rebuild.
  mGoods = goods;
  mOnClick = std::move(onClick);
  if (_name) _name->set_text(NameOf(goods.goods_props()) + " x" + std::to_string(goods.goods_props().props_num()));
  if (_price) _price->set_text(std::to_string(ArenaShopPopup::GetConsumeNum(&goods.goods_consume())));
  // Shows what can still be bought against the limit: with MaxNum() at 3 and a limit of 5 the
  // label reads "3/5". At 0 or below the sold-out mark appears as well.
  if (_left) _left->set_text(std::to_string(MaxNum()) + "/" + std::to_string(goods.goods_num_limit()));
  pvp::Show(_soldOut, MaxNum() <= 0);
}

// ---- The popup

ArenaShopPopup::ArenaShopPopup(const ArenaShopPopup& o)
    : PanelBase(o), IMsgHandler(o), _refreshTime(o._refreshTime), _btnRefresh(o._btnRefresh), _itemProto(o._itemProto),
      m_textCurrentMoney(o.m_textCurrentMoney), m_textLingPai(o.m_textLingPai), m_spriteIcon(o.m_spriteIcon),
      m_spriteLingPai(o.m_spriteLingPai) {}

ArenaShopPopup::~ArenaShopPopup() {
  // The check keeps the destructor from calling Instance() when no manager exists, as may happen
  // during shutdown.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ArenaShopPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildArenaShopPopup); }

void ArenaShopPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_refreshTime);
  v.Visit(_btnRefresh);
  v.Visit(_itemProto);
  v.Visit(m_textCurrentMoney);
  v.Visit(m_textLingPai);
  v.Visit(m_spriteIcon);
  v.Visit(m_spriteLingPai);
  v.Visit(mScrollFrame);
  // Clones are created at run time and held in mItemList, so they are visited here in addition to
  // the references set by the prefab.
  for (auto& cell : mItemList) v.Visit(cell);
}

// Returns the props_info_id of the first cost entry, or 0 when there is no cost. Further entries
// are ignored apart from the warning, so a price made of several props is not summed.
int ArenaShopPopup::GetConsumeType(const module_drop::PBConsume* consume) {
  if (consume == nullptr || consume->props_list_size() == 0) return 0;
  if (consume->props_list_size() > 1) engine::Debug::LogWarning("Current consume props list count bigger than 1.");
  return consume->props_list(0).props_info_id();
}

int ArenaShopPopup::GetConsumeNum(const module_drop::PBConsume* consume) {
  if (consume == nullptr || consume->props_list_size() == 0) return 0;
  if (consume->props_list_size() > 1) engine::Debug::LogWarning("Current consume props list count bigger than 1.");
  return consume->props_list(0).props_num();
}

// Sorts by colour from high to low, then cost type from low to high, then cost amount from high to
// low, and finally goods id from high to low. With equal colour and cost type, an offer at 500
// comes before one at 300. Equal goods compare false both ways, as std::stable_sort requires.
bool ArenaShopPopup::GoodsBefore(const module_shop::PBShopGoodsInfo& a, const module_shop::PBShopGoodsInfo& b) {
  const int ca = ColorOf(a), cb = ColorOf(b);
  if (ca != cb) return ca > cb;
  auto first = [](const module_shop::PBShopGoodsInfo& g, bool kind) {
    // Goods without a cost count as type 0 and amount 0, which avoids reading entry 0 of an empty
    // list.
    if (g.goods_consume().props_list_size() == 0) return 0;
    const auto& p = g.goods_consume().props_list(0);
    return kind ? p.props_type() : p.props_num();
  };
  if (first(a, true) != first(b, true)) return first(a, true) < first(b, true);
  if (first(a, false) != first(b, false)) return first(a, false) > first(b, false);
  return a.goods_id() > b.goods_id();
}

void ArenaShopPopup::Start() {
  // The grid step comes from the prototype's collider, so changing the tappable area also changes
  // the spacing between cells.
  if (_itemProto)
    if (auto* box = _itemProto->gameObject()->GetComponent<engine::BoxCollider>()) mItemSize = {box->size.x, box->size.y, 0};
  MsgManager::Instance().AddMsgHandler(MsgID::ARENA_SHOP_BUY, this);
  MsgManager::Instance().AddMsgHandler(MsgID::ARENA_SHOP_REFRESH, this);
  uikit::OnClick(_btnRefresh, this, &ArenaShopPopup::OnClickRefresh);
  // The frame is created only if none is held yet, and its close button goes through onBackKey so
  // that both ways of closing behave alike.
  if (engine::Transform* center = transform()->Find("Center"); center && !mScrollFrame) {
    mScrollFrame = ScrollFrame::Create(center);
    if (mScrollFrame)
      mScrollFrame->OnButtonCloseClick(
          engine::Bind(this, [](ArenaShopPopup* self, GameObject*) { self->onBackKey(); }));
  }
  PanelBase::Start();
}

void ArenaShopPopup::initialize(const BundlePtr& bundle) {
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBMsgArenaShopGoodsRes>>("res") : nullptr;
  // Without a response the panel keeps its present state, and no countdown is started.
  if (!res) return;
  mRefreshConsume = res->refresh_consume();
  mShopType = res->shop_type();
  if (const ShopRow* row = RowOf(mShopType)) {
    // The title can only be set on a frame that already exists, and Start is where it is created.
    if (mScrollFrame) mScrollFrame->SetTitleKey(row->title);
  } else {
    // An unknown type is only logged: the goods are still listed, but the shop's own money text
    // and icon are left as they were.
    engine::Debug::LogError("Shop type error.");
  }
  // An offer without its goods shows an empty grid.
  mGoodsList.assign(res->arena_goods().shop_goods().begin(), res->arena_goods().shop_goods().end());
  // The refresh price and shop type must be stored before this call, because it ends in
  // RefreshText, which reads both.
  SetContent();
  checkRefreshTime(res->refresh_time());
}

// Rebuilds the whole grid from mGoodsList instead of patching cells, so it can be called after any
// change to the list. Old clones are destroyed before their references are dropped; clearing the
// list first would leave them on screen with nothing to find them by.
void ArenaShopPopup::SetContent() {
  for (auto& cell : mItemList)
    if (cell) engine::Object::Destroy(cell->gameObject());
  mItemList.clear();
  std::stable_sort(mGoodsList.begin(), mGoodsList.end(), GoodsBefore);
  // Without a prototype the list is still sorted, but no cells are made and the texts are not
  // refreshed.
  if (!_itemProto) return;
  for (size_t i = 0; i < mGoodsList.size(); ++i) {
    GameObject* go = engine::Instantiate(_itemProto->gameObject());
    go->set_name("ShopItem" + std::to_string(i));
    go->transform()->SetParent(_itemProto->transform()->parent());
    go->transform()->set_localScale(engine::Vector3::one());
    // Two columns centred on the parent's origin, with rows going down. For a 260 by 120 cell,
    // index 3 gives i % 2 = 1 and i / 2 = 1, hence x = 130 and y = -120.
    const float x = mItemSize.x * (static_cast<float>(i % 2) - 0.5f);
    const float y = -mItemSize.y * static_cast<float>(i / 2);
    go->transform()->set_localPosition({x, y, 0});
    go->SetActive(true);
    auto* cell = go->GetComponent<ArenaShopGoodsCell>();
    cell->setData(mGoodsList[i],
                  engine::Bind(this, [](ArenaShopPopup* self, ArenaShopGoodsCell* c) { self->itemClick(c); }));
    mItemList.emplace_back(cell);
  }
  _itemProto->gameObject()->SetActive(false);
  RefreshText();
}

int ArenaShopPopup::getPlayerLingPaiNum() const {
  const ShopRow* row = RowOf(mShopType);
  return row ? PackData::Instance().GetPropNumById(row->renewalItem) : 0;
}

void ArenaShopPopup::RefreshText() {
  const ShopRow* row = RowOf(mShopType);
  if (row) {
    if (m_textCurrentMoney) m_textCurrentMoney->set_text(LanguageUtil::Get(row->money, {MoneyHeld(mShopType)}));
    if (m_spriteIcon) m_spriteIcon->set_spriteName(row->moneyIcon);
  }
  // The refresh price decides what the second balance shows. Kinds 3 and 4 are compared with the
  // player's gold, whatever the shop; other kinds use the shop's renewal item and its count in the
  // pack.
  const int kind = GetConsumeType(&mRefreshConsume);
  const int price = GetConsumeNum(&mRefreshConsume);
  if (kind == 3 || kind == 4) {
    if (m_textLingPai)
      m_textLingPai->set_text(
          LanguageUtil::Get("Yuanbao_Shop_Ling", {LanguageUtil::CompressNumber(PlayerData::Instance().gold), price}));
    if (m_spriteLingPai) m_spriteLingPai->set_spriteName("icon_jinding");
  } else if (row) {
    if (m_textLingPai) m_textLingPai->set_text(LanguageUtil::Get(row->renewal, {getPlayerLingPaiNum(), price}));
    if (m_spriteLingPai) m_spriteLingPai->set_spriteName(row->renewalIcon);
  }
}

void ArenaShopPopup::checkRefreshTime(int time) {
  if (!_refreshTime) return;
  // The time is widened to 64 bits before it is multiplied, since a 32-bit int would overflow
  // beyond about 2.1 million seconds. The difference is in milliseconds and is rounded to the
  // nearest second, so 90400 becomes 90.
  const double ms = static_cast<double>(TimeUtil::getDateTime(static_cast<int64_t>(time) * 1000) - TimeUtil::getDateTimeNow());
  const int s = static_cast<int>(std::nearbyint(ms / 1000.0));
  UILabelCountDown* cd = UILabelCountDown::Set(_refreshTime->gameObject(), s, "{hh}:{mm}:{ss}");
  auto show = engine::Bind(this, [](ArenaShopPopup* self, UILabelCountDown* c) {
    if (self->_refreshTime)
      self->_refreshTime->set_text(
          LanguageUtil::Get("Shop_RefreshTime", {LanguageUtil::FormatTime(c->curSecs(), "{hh}:{mm}:{ss}")}));
  });
  cd->onCountDown = show;
  cd->onFinish = engine::Bind(this, [](ArenaShopPopup* self, UILabelCountDown*) { self->timeFinished(); });
  // Writes the label at once instead of waiting for the first tick, and clamps a time already past
  // to zero so that no negative clock is shown.
  _refreshTime->set_text(LanguageUtil::Get("Shop_RefreshTime", {LanguageUtil::FormatTime(s > 0 ? s : 0, "{hh}:{mm}:{ss}")}));
}

// Requests the goods list again for the open shop, unlike OnClickRefresh, which sends the separate
// refresh request.
void ArenaShopPopup::timeFinished() {
  switch (mShopType) {
    case module_shop::SHOP_TYPE_ARENA: Request().ArenaShopGoodsReq(); break;
    case module_shop::SHOP_TYPE_GUILD: Request().GuildShopReq(); break;
    case module_shop::SHOP_TYPE_KUNGFU: Request().KungfuShopGoodsReq(); break;
    default: break;
  }
}

// Only sends the request. The grid, price and countdown stay as they are until the
// ARENA_SHOP_REFRESH message arrives, and the price is not compared with the balance here.
void ArenaShopPopup::OnClickRefresh() {
  switch (mShopType) {
    case module_shop::SHOP_TYPE_ARENA: Request().ArenaShopRefresh(); break;
    case module_shop::SHOP_TYPE_GUILD: Request().GuildShopRefresh(); break;
    case module_shop::SHOP_TYPE_KUNGFU: Request().KungfuShopRefresh(); break;
    default: break;
  }
}

void ArenaShopPopup::itemClick(ArenaShopGoodsCell* cell) {
  if (cell == nullptr) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("MaxNum", cell->MaxNum());
  // Hands over a separate copy of the goods, because the cell may be destroyed by a rebuild while
  // the buying panel is still open.
  bundle->setValue("Info", std::make_shared<module_shop::PBShopGoodsInfo>(cell->goods()));
  bundle->setValue("Normal", false);
  // An unknown shop type leaves "type" out of the bundle altogether.
  if (const ShopRow* row = RowOf(mShopType)) bundle->setValue("type", row->buyType);
  PanelManager::Instance().ShowPopup("panels/ShopBuyItemPopup", bundle);
}

void ArenaShopPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (!bundle) return;
  if (msgID == MsgID::ARENA_SHOP_BUY) {
    auto res = bundle->getValue<std::shared_ptr<module_shop::PBMsgArenaShopGoodsBuyRes>>("res");
    if (!res) return;
    // Only the bought count is merged, matched by goods_id; ids not in the list are ignored. If
    // goods 7 comes back with a count of 2, entry 7 takes that count and keeps its price and
    // limit.
    if (res->has_goods_info()) {
      for (const auto& bought : res->goods_info().shop_goods())
        for (auto& goods : mGoodsList)
          if (goods.goods_id() == bought.goods_id()) {
            goods.set_goods_buy_num(bought.goods_buy_num());
            break;
          }
      // Cells hold their own goods, so the grid has to be rebuilt before the new counts show; this
      // also rereads the balances.
      SetContent();
    }
    // The gained props are shown only for a non-negative code, while the counts above are merged
    // whatever the code is.
    if (res->has_drop_list() && res->code() >= 0) {
      GainPropsRequest::Of(res->drop_list().props_list()).ShowOn(PanelManager::Instance());
    }
  } else if (msgID == MsgID::ARENA_SHOP_REFRESH) {
    auto res = bundle->getValue<std::shared_ptr<module_shop::PBMsgArenaShopRefreshRes>>("res");
    // A reply without goods is dropped whole, keeping the current list, price and countdown.
    if (!res || !res->has_arena_goods()) return;
    mGoodsList.assign(res->arena_goods().shop_goods().begin(), res->arena_goods().shop_goods().end());
    // Stored before SetContent, which would otherwise display the previous refresh price.
    mRefreshConsume = res->refresh_consume();
    SetContent();
    checkRefreshTime(res->refresh_time());
  }
}

bool ArenaShopPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
