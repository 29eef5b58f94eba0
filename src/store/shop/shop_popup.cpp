/*
 * Runs the shop screen: it sorts the goods lists sent by the server, builds a tab's cells when
 * that tab is first shown, and turns taps into a purchase popup or a VIP purchase request. Start
 * has to run before initialize does anything, since it sets mReady. initialize stores the data
 * first and then forces SetTabIndex, which builds the page from it. Later changes arrive through
 * HandleMessage, which updates cells in place after a purchase and rebuilds the mystical list
 * after a refresh. Update counts down to the next mystical refresh and requests new data at zero.
 */
#include "store/shop/shop_popup.h"

#include <algorithm>
#include <cmath>

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/shop_bag.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/rounding.h"
#include "equip/jewel_compose_popup.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "net/net_manager.h"
#include "player/activity/active_data.h"
#include "player/model/gain_props_request.h"
#include "player/model/pack_data.h"
#include "store/draw/draw_card_info.h"
#include "store/draw/draw_card_result_panel.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_tools.h"
#include "widgets/controls/async_instantiate.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_radio_button.h"
#include "ui/overlay/toasts.h"

namespace {

// While the pack holds this item, changeRefreshConsume shows it and the number owned in place of
// the currency cost.
constexpr int32_t kRefreshItem = 20801;
constexpr const char* kShopMusic = "audio/music/shop";
// One path serves the banner of each tab, yet the loaded texture is kept per tab in mImages, so
// each load has its own entry to unload.
constexpr const char* kBanner = "textures/heros/battle/battle_qifei.png";
// The draw pages' ground in the background table.
constexpr int kDrawCardBackground = 18;

// Null means the goods carry no cost, so callers must test for it. The pointer leads into the
// message and is valid only while that message lives unchanged.
const module_props::PBPropsInfo* FirstCost(const module_drop::PBConsume& consume) {
  return consume.props_list_size() > 0 ? &consume.props_list(0) : nullptr;
}

// Type 4 is keyed by props_id and the other types by props_info_id, so both kinds can be looked up
// in the one sort table.
int32_t SortKey(const module_props::PBPropsInfo& p) { return p.props_type() == 4 ? p.props_id() : p.props_info_id(); }

// Type 4 takes its colour from the hero table, the other types from the item table. A missing
// table or row gives 0, which sortMysticalByColor places after the positive colours.
int32_t DataColor(const module_props::PBPropsInfo& p) {
  if (p.props_type() == 4) {
    HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
    const HeroConfigData* row = heroes ? heroes->getHeroConfigData(p.props_id()) : nullptr;
    return row ? row->color : 0;
  }
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(p.props_info_id()) : nullptr;
  return row ? row->ItemColor : 0;
}

// Serves as the last tie-break of the mystical order. Type 5 is told apart by props_info_id, the
// rest by props_id.
int32_t DataId(const module_shop::PBShopGoodsInfo& g) {
  const module_props::PBPropsInfo& p = g.goods_props();
  if (p.props_type() == 5) return p.props_info_id();
  return p.props_id();
}

// Comparing instead of subtracting cannot overflow. Swapping the arguments reverses the order:
// Compare(3, 5) is -1 and Compare(5, 3) is 1, which is how the callers sort downwards.
int Compare(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

void ToastNull() { ToastKey("Shop_Null", 1.0f); }

// Hides by scaling to zero and leaves the active flag alone, so a hidden page keeps its state and
// can still receive cells from a running batch.
void Scale(engine::Transform* t, bool shown) {
  if (t) t->set_localScale(shown ? engine::Vector3::one() : engine::Vector3::zero());
}

// Gives null when the hierarchy ends before the asked number of levels. Scale accepts that null,
// so the two calls can be chained without a check between them.
engine::Transform* Up(engine::Transform* t, int levels) {
  for (int i = 0; i < levels && t; ++i) t = t->parent();
  return t;
}

}  // namespace

// ---- ShopItem

ShopItem::ShopItem(const ShopItem& o)
    : PackItemBase(o), _priceIcon(o._priceIcon), _price(o._price), _count(o._count), _overMask(o._overMask) {}

// A new Ref field has to be added here and in the copy constructor, or the visitor and the copies
// will miss it.
void ShopItem::VisitRefs(engine::RefVisitor& v) {
  PackItemBase::VisitRefs(v);
  v.Visit(_priceIcon);
  v.Visit(_price);
  v.Visit(_count);
  v.Visit(_overMask);
}

// Fills a new cell and also refreshes an existing one, as refreshData does after a purchase. The
// goods are copied into mInfo, so the cell does not depend on the message they came from.
void ShopItem::setData(const module_shop::PBShopGoodsInfo& info, OnShopItemClick onClick, bool showCount) {
  mInfo = info;
  // An empty handler leaves the one set earlier in place.
  if (onClick) mClick = std::move(onClick);
  setItem(info.goods_props(), -1);
  if (const module_props::PBPropsInfo* cost = FirstCost(info.goods_consume())) {
    if (_priceIcon) _priceIcon->set_spriteName(ConsumeIcon::getIconName(cost->props_id()));
    if (_price) _price->set_text(LanguageUtil::CompressNumber(cost->props_num()));
  }
  // This is what the player may still buy: a limit of 5 with 3 bought leaves 2, and with 5 bought
  // it is 0 and the cell counts as sold out.
  set_MaxNum(info.goods_num_limit() - info.goods_buy_num());
  // This must follow set_MaxNum, which switches the same label by stock. Here showCount has the
  // last word, so mystical cells, which are filled with false, show no count.
  if (_count) _count->gameObject()->SetActive(showCount);
  ShopSortConfig* sorts = ProtoManager::Instance().getProto<ShopSortConfig>();
  if (const ShopSortData* row = sorts ? sorts->getSortData(info.goods_props().props_info_id()) : nullptr)
    mVipItemType = row->IsVipItem;
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &ShopItem::OnClick);
}

// Derives the sold-out state from the remaining count. With v = 2 the mask is off and the label
// shows 2; with 0 or less mHave turns false, the mask covers the cell and the label is hidden.
void ShopItem::set_MaxNum(int32_t v) {
  maxNum = v;
  mHave = v > 0;
  if (_overMask) _overMask->SetActive(v <= 0);
  if (_count) {
    _count->gameObject()->SetActive(mHave);
    _count->set_text(LanguageUtil::Get("Shop_Num", {LanguageUtil::CompressNumber(v)}));
  }
}

// Sold-out goods without a VIP type stop here with a toast. Sold-out goods with a type of 1 or
// more still reach the handler, because ShopPopup::itemClick turns that tap into a VIP purchase
// request.
void ShopItem::OnClick() {
  if (!mHave && mVipItemType < 1) {
    ToastNull();
    return;
  }
  if (mClick) mClick(this);
}

// ---- ShopPopup

ShopPopup::ShopPopup(const ShopPopup& o)
    : PanelBase(o), IMsgHandler(o),
      _refreshTime(o._refreshTime),
      _tip(o._tip),
      _refreshLimit(o._refreshLimit),
      _refreshConsumeCount(o._refreshConsumeCount),
      _refreshConsumeType(o._refreshConsumeType),
      _refreshConsumeIcon(o._refreshConsumeIcon),
      _tabNormal(o._tabNormal),
      _tabMystical(o._tabMystical),
      _tabDrawCard(o._tabDrawCard),
      _tabHardDrawCard(o._tabHardDrawCard),
      _tabJewel(o._tabJewel),
      _tabItem(o._tabItem),
      _jewelItem(o._jewelItem),
      _jewelItemRoot(o._jewelItemRoot),
      _image(o._image),
      _btnClose(o._btnClose),
      _btnRefresh(o._btnRefresh),
      _btnSmithy(o._btnSmithy),
      _shopItem(o._shopItem),
      _refreshRegion(o._refreshRegion),
      _TipRegion(o._TipRegion),
      _normalItemRoot(o._normalItemRoot),
      _mysticalItemRoot(o._mysticalItemRoot),
      _drawCardRoot(o._drawCardRoot),
      _soulX(o._soulX),
      _jinbi(o._jinbi),
      _gold(o._gold),
      _drawCardBg(o._drawCardBg) {}

// Undoes the registrations made in Start, so that the manager does not keep a pointer to a dead
// popup. The isInstance test skips this when there is no manager to remove it from.
ShopPopup::~ShopPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// The list matches the widget refs taken over by the copy constructor; a new widget belongs in
// both places.
void ShopPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_refreshTime);
  v.Visit(_tip);
  v.Visit(_refreshLimit);
  v.Visit(_refreshConsumeCount);
  v.Visit(_refreshConsumeType);
  v.Visit(_refreshConsumeIcon);
  v.Visit(_tabNormal);
  v.Visit(_tabMystical);
  v.Visit(_tabDrawCard);
  v.Visit(_tabHardDrawCard);
  v.Visit(_tabJewel);
  v.Visit(_tabItem);
  v.Visit(_jewelItem);
  v.Visit(_jewelItemRoot);
  v.Visit(_image);
  v.Visit(_btnClose);
  v.Visit(_btnRefresh);
  v.Visit(_btnSmithy);
  v.Visit(_shopItem);
  v.Visit(_refreshRegion);
  v.Visit(_TipRegion);
  v.Visit(_normalItemRoot);
  v.Visit(_mysticalItemRoot);
  v.Visit(_drawCardRoot);
  v.Visit(_soulX);
  v.Visit(_jinbi);
  v.Visit(_gold);
  v.Visit(_drawCardBg);
}

// Null means the tab has not been built yet. The jewel tab gives an empty list once built, since
// its cells are in mJewels. The pointer must not be kept across onRefreshShop, which erases the
// mystical entry.
const std::vector<engine::Ref<ShopItem>>* ShopPopup::cells(ShopType type) const {
  auto it = mShopItems.find(type);
  return it == mShopItems.end() ? nullptr : &it->second;
}

// Wires the widgets, messages and scrollers, then starts the base class, and last brings the radio
// buttons, music and dots into line with the current tab.
void ShopPopup::Start() {
  // Read before anything here starts the shop music, so it holds the track that was playing when
  // the popup started. onBackKey plays it again.
  if (AudioManager* audio = AudioManager::Instance()) startLastAudioId = audio->CurrentMusic();
  if (_shopItem) {
    // Cells are spaced by the size of the template's collider; without a collider the default in
    // mItemSize stays. The template itself is then hidden, and CreateItem switches each copy on.
    if (auto* box = _shopItem->GetComponent<engine::BoxCollider>()) mItemSize = {box->size.x, box->size.y, 0};
    _shopItem->SetActive(false);
  }
  if (_jinbi) _jinbi->InitValue(module_props::NUMERICAL_SILVER);
  if (_gold) _gold->InitValue(module_props::NUMERICAL_GOLD);
  if (_drawCardBg) _drawCardBg->loadImageById(kDrawCardBackground);
  // The tab type is copied into a named capture because a structured binding cannot be captured
  // directly before C++20. These taps pass force as false, so tapping the open tab does nothing.
  for (auto [tab, type] :
       {std::pair{_tabNormal.get(), ShopType::Normal}, std::pair{_tabMystical.get(), ShopType::Mystical},
        std::pair{_tabDrawCard.get(), ShopType::NormalDrawCard},
        std::pair{_tabHardDrawCard.get(), ShopType::HardDrawCard}})
    uikit::OnClick(tab, this, [shown = type](ShopPopup* self) { self->SetTabIndex(shown, false); });
  // Goods and jewels share one tab, so the index does not change when switching between them.
  // Without force, SetTabIndex would return early and the page would stay as it was.
  for (auto [tab, jewel] : {std::pair{_tabJewel.get(), true}, std::pair{_tabItem.get(), false}})
    uikit::OnClick(tab, this, [isJewel = jewel](ShopPopup* self) {
      self->mIsJewel = isJewel;
      self->SetTabIndex(self->mTabIndex, true);
    });
  if (_btnClose) uikit::UIEventListener::Get(_btnClose.get())->onClick = engine::Bind(this, &ShopPopup::onBackKey);
  if (_btnSmithy) uikit::UIEventListener::Get(_btnSmithy.get())->onClick = [](engine::GameObject*) {
    PanelManager::Instance().ChangePanel("panels/SmithyPanel", nullptr);
  };
  if (_btnRefresh)
    uikit::UIEventListener::Get(_btnRefresh.get())->onClick = engine::Bind(this, &ShopPopup::refreshShop);
  // HandleMessage has a case for each of these ids; an id added there must be registered here too.
  for (int id : {MsgID::SHOP_BUY_RES, MsgID::SHOP_REFRESH, MsgID::PACK_UPDATE, MsgID::UPDATE_ROLE_BASE_INFO,
                 MsgID::ACTIVE_DATA_REFRESH, MsgID::JEWEL_BUY_REFRESH})
    MsgManager::Instance().AddMsgHandler(id, this);
  // The scroller is expected on the direct parent of a tab's root. If it is not there the entry is
  // null, and checkDrag passes over it.
  auto scroller = [](engine::Transform* root) -> UIDragableObject* {
    engine::Transform* up = root ? root->parent() : nullptr;
    return up ? up->GetComponent<UIDragableObject>() : nullptr;
  };
  mDrags[ShopType::Normal] = scroller(_normalItemRoot.get());
  mDrags[ShopType::Mystical] = scroller(_mysticalItemRoot.get());
  // Set before the base class starts, so that an initialize call made from then on gets past its
  // first check.
  mReady = true;
  PanelBase::Start();
  auto radio = [](const engine::Ref<engine::GameObject>& tab, bool on) {
    if (auto* r = tab ? tab->GetComponent<UIRadioButton>() : nullptr) r->set_isChecked(on);
  };
  radio(_tabNormal, mTabIndex == ShopType::Normal);
  radio(_tabMystical, mTabIndex == ShopType::Mystical);
  radio(_tabDrawCard, mTabIndex == ShopType::NormalDrawCard);
  radio(_tabHardDrawCard, mTabIndex == ShopType::HardDrawCard);
  radio(_tabJewel, mIsJewel);
  radio(_tabItem, !mIsJewel);
  if (AudioManager* audio = AudioManager::Instance()) {
    current_music = audio->CurrentMusic();
    audio->PlayMusic(kShopMusic);
  }
  calcTabDotStatus();
  TabBase::Creat(gameObject(), kPath, mTabIndex);
}

// Takes in a full shop reply. Nothing happens before Start, or when the bundle or its Info is
// missing. The goods must be stored before SetTabIndex is called, because that call may build
// cells from them at once.
void ShopPopup::initialize(const BundlePtr& bundle) {
  if (!mReady || !bundle || !bundle->contains("Info")) return;
  auto res = bundle->getValue<std::shared_ptr<module_shop::PBMsgShopGoodsRes>>("Info");
  if (!res) return;
  // A flag of 1 makes onBackKey leave through the main menu panel instead of just closing the
  // popup.
  mOnExitNeedChangaPanel = res->refresh_flag() == 1;
  checkRefreshTime(res->refresh_time());
  mConsume = res->refresh_consume();
  mHasConsume = res->has_refresh_consume();
  // The sort is stable, so goods that compare as equal keep the order in which the server sent
  // them.
  auto sorted = [](const module_shop::PBShopGoodsList& list, int (*cmp)(const module_shop::PBShopGoodsInfo&,
                                                                      const module_shop::PBShopGoodsInfo&)) {
    std::vector<module_shop::PBShopGoodsInfo> goods(list.shop_goods().begin(), list.shop_goods().end());
    std::stable_sort(goods.begin(), goods.end(), [cmp](const auto& a, const auto& b) { return cmp(a, b) < 0; });
    return goods;
  };
  mShopItemInfo[ShopType::Normal] = sorted(res->common_goods(), &ShopPopup::sortNormalBySortConfig);
  mShopItemInfo[ShopType::Mystical] = sorted(res->mystical_goods(), &ShopPopup::sortMysticalByColor);
  // A reply without jewels keeps the list received earlier.
  if (res->has_jewel_goods()) {
    mJewelInfo = res->jewel_goods();
    std::stable_sort(mJewelInfo->mutable_shop_jewel()->begin(), mJewelInfo->mutable_shop_jewel()->end(),
                     [](const auto& a, const auto& b) {
                       return a.jewel_props().props_info_id() < b.jewel_props().props_info_id();
                     });
  }
  int tab = res->tags_flag();
  // The gem rows are a page of the normal shop.
  if (tab == ShopType::Jewel) mIsJewel = true;
  // Zero means that the server names no tab, and the normal one is opened. A jewel request also
  // lands there, with mIsJewel already choosing the page within it.
  if (tab == ShopType::Jewel || tab == 0) tab = ShopType::Normal;
  DrawCardInfo& draw = DrawCardInfo::Instance();
  // The draw data goes in before SetTabIndex, which sends the draw pages' refresh messages when it
  // opens one of those tabs.
  draw.ReflashData(res->has_shop_card_info() ? &res->shop_card_info() : nullptr);
  draw.refreshConfigHeros(res->has_show_hero_card() ? &res->show_hero_card() : nullptr);
  // Forced, so the page is set up even if the same tab is already current.
  SetTabIndex(static_cast<ShopType>(tab), true);
  changeRefreshConsume();
  setRefreshNum(res->refresh_num_limit());
}

// Shows one tab and hides the others, building its cells and loading its banner on first use.
// Returns false when the tab is already open and force is not set, otherwise true.
bool ShopPopup::SetTabIndex(ShopType index, bool force) {
  if (index == mTabIndex && !force) return false;
  mTabIndex = index;
  const bool normal = index == ShopType::Normal;
  const bool draw = index == ShopType::NormalDrawCard || index == ShopType::HardDrawCard;
  // Two levels above the goods root is the whole normal page, and one level above is the goods
  // scroller inside it. The jewel scroller takes turns with that one, depending on mIsJewel.
  Scale(Up(_normalItemRoot.get(), 2), normal);
  Scale(Up(_normalItemRoot.get(), 1), normal && !mIsJewel);
  Scale(Up(_jewelItemRoot.get(), 1), normal && mIsJewel);
  Scale(Up(_mysticalItemRoot.get(), 2), index == ShopType::Mystical);
  Scale(_drawCardRoot.get(), draw);
  if (AudioManager* audio = AudioManager::Instance()) {
    // Coming back from the draw result panel uses up the flag and skips the sound for that one
    // showing. This tab leaves the music as it is, whereas the others ask for the shop track.
    if (index == ShopType::HardDrawCard) {
      if (DrawCardResultPanel::isDrawcardBack) {
        DrawCardResultPanel::isDrawcardBack = false;
      } else {
        audio->PlayAudio(3004);
      }
    } else {
      audio->PlayMusic(kShopMusic);
    }
  }
  if (_refreshRegion) _refreshRegion->SetActive(index == ShopType::Mystical);
  if (_TipRegion) _TipRegion->SetActive(normal || index == ShopType::Mystical);
  if (normal || index == ShopType::Mystical) {
    const bool jewel = normal && mIsJewel;
    if (jewel) {
      // An entry in mShopItems, even an empty one, marks a tab as built, so its cells are not made
      // a second time on the next visit.
      if (!mShopItems.count(ShopType::Jewel)) CreateJewelItem();
    } else if (!mShopItems.count(index)) {
      // The entry appears only after CreateItems has returned the first cells, and the later
      // batches look it up to add theirs. checkDrag comes after the assignment because it counts
      // the cells in that entry.
      mShopItems[index] = CreateItems(index);
      checkDrag();
    }
    if (_tip)
      _tip->set_text(LanguageUtil::Get(jewel ? "Shop_Tip_Jewel" : (normal ? "Shop_Tip_Normal" : "Shop_Tip_Mystical")));
    auto banner = mImages.find(index);
    if (banner != mImages.end() && banner->second) {
      if (_image) _image->set_mainTexture(banner->second.get());
    } else {
      // The load may finish after another tab has been opened or the popup has gone. The callback
      // therefore receives the tab it was started for, and tests the Ref before using the popup.
      engine::Ref<ShopPopup> self(this);
      TextureLoader::Load<ShopType>(
          kBanner,
          [self](engine::Texture2D* tex, const ShopType& type) {
            if (self) {
              self->onloaded(tex, type);
            } else if (tex) {
              TextureLoader::Unload(tex);  // the screen is gone with its banners
            }
          },
          index);
    }
    // One money cell is shared by the pages: it shows the soul currency here and the matching draw
    // ticket on the draw pages, so it must be set again on each switch.
    if (_soulX) _soulX->InitValue(module_props::NUMERICAL_HERO_SOUL_X);
  } else if (draw) {
    const bool hard = index == ShopType::HardDrawCard;
    // Set before the two messages go out, so that a receiver reading curShowType finds the page
    // that is now open.
    DrawCardInfo::Instance().curShowType = hard ? ShowType::Diamond : ShowType::Gold;
    if (_soulX) _soulX->InitProps(hard ? DrawCardInfo::DIAMOND_TICKET_ITEM : DrawCardInfo::NORMAL_TICKET_ITEM);
    MsgManager::Instance().SendMsg(MsgID::DRAW_CARD_REFRESH_CONFIG_HEROS);
    MsgManager::Instance().SendMsg(MsgID::DRAW_CARD_INFO_REFALSH);
  }
  auto radio = [](const engine::Ref<engine::GameObject>& tab, bool on) {
    if (auto* r = tab ? tab->GetComponent<UIRadioButton>() : nullptr) r->set_isChecked(on);
  };
  // The tab can also change without a tap, as when initialize opens the one the server names, so
  // the buttons are set from the state here.
  radio(_tabNormal, normal);
  radio(_tabMystical, index == ShopType::Mystical);
  radio(_tabDrawCard, index == ShopType::NormalDrawCard);
  radio(_tabHardDrawCard, index == ShopType::HardDrawCard);
  radio(_tabJewel, mIsJewel);
  radio(_tabItem, !mIsJewel);
  if (TabBase* record = gameObject()->GetComponent<TabBase>())
    record->SetTabKey(kPath, mTabIndex);
  else
    TabBase::Creat(gameObject(), kPath, mTabIndex);
  return true;
}

// Keeps the banner for later visits and shows it if its tab is still open. A null texture leaves
// no entry, so the next showing of the tab tries the load again.
void ShopPopup::onloaded(engine::Texture2D* tex, ShopType param) {
  if (!tex) return;
  // OnDestroy has already emptied mImages by now, so a texture stored here would not be unloaded
  // by it.
  if (mDestroy) {
    TextureLoader::Unload(tex);
    return;
  }
  // A second load of a tab's banner (two quick showings) keeps the first.
  auto [it, added] = mImages.emplace(param, engine::Ref<engine::Texture2D>(tex));
  // When both loads deliver the same texture object, it is the one held in the map and must not be
  // unloaded here.
  if (!added && it->second.get() != tex) TextureLoader::Unload(tex);
  // The player may have changed tabs during the load, and the banner of a hidden tab must not
  // replace the visible one.
  if (_image && mTabIndex == param) _image->set_mainTexture(it->second.get());
}

// Releases the banners held for the tabs. mDestroy then tells onloaded to unload a texture that
// arrives afterwards.
void ShopPopup::OnDestroy() {
  for (auto& [type, tex] : mImages)
    if (tex) TextureLoader::Unload(tex.get());
  mImages.clear();
  mDestroy = true;
}

// Builds all the jewel cells in one go, two to a row, spaced by the goods cell size. If the data
// or the template is absent it returns without marking the tab as built, so the next showing tries
// again.
void ShopPopup::CreateJewelItem() {
  if (!mJewelInfo || !_jewelItem || !_jewelItemRoot) return;
  mJewels.clear();
  const int n = mJewelInfo->shop_jewel_size();
  const auto positions = PositionCalc::calcMutiLinePos(2, n, {mItemSize.x, mItemSize.y});
  engine::GameObject* scroll = _jewelItemRoot->parent() ? _jewelItemRoot->parent()->gameObject() : nullptr;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = engine::Instantiate(_jewelItem.get());
    go->SetActive(true);
    go->transform()->SetParent(_jewelItemRoot.get(), false);
    if (static_cast<size_t>(i) < positions.size()) go->transform()->set_localPosition(positions[static_cast<size_t>(i)]);
    go->transform()->set_localScale(engine::Vector3::one());
    auto* cell = go->GetComponent<JewelShopItem>();
    if (!cell) continue;
    cell->set_JewelInfo(mJewelInfo->shop_jewel(i));
    cell->SetClickCallback(engine::Bind(this, &ShopPopup::ClickJewelShopItemCallback));
    cell->SetDragEnable(true, scroll);
    mJewels.emplace_back(cell);
  }
  // The cells are of another class and are kept in mJewels. This empty entry is just the mark that
  // tells SetTabIndex the page exists.
  mShopItems[ShopType::Jewel] = {};
}

// A locked jewel leads to a VIP purchase request. An unlocked one is wrapped as ordinary goods,
// with its props and cost copied over, so that the same purchase popup can serve both.
void ShopPopup::ClickJewelShopItemCallback(JewelShopItem* item) {
  const module_jewel::PBJewelInfo* row = item ? item->JewelInfo() : nullptr;
  if (!row) return;
  if (row->jewel_unlock() != 1) {
    NetManager::Instance().GameRequest().GetVipBuyInfo(module_define::PRIVILEGE_DIAMOND_BUY, 0);
    return;
  }
  auto goods = std::make_shared<module_shop::PBShopGoodsInfo>();
  *goods->mutable_goods_props() = row->jewel_props();
  *goods->mutable_goods_consume() = row->jewel_consume();
  auto bundle = std::make_shared<Bundle>();
  // The wrapped goods have no limit filled in, so a fixed ceiling is passed where itemClick passes
  // the remaining count.
  bundle->setValue("MaxNum", 99999);
  bundle->setValue("Info", goods);
  // Jewels are bought while mTabIndex says Normal, so the type is named outright instead of being
  // taken from the tab.
  bundle->setValue("type", static_cast<int>(ShopType::Jewel));
  PanelManager::Instance().ShowPopup(kBuyPopup, bundle);
}

// Replaces the row of the bought jewel in the cell with the same props_info_id, stopping at the
// first match. The gained props are shown even if the page was never built.
void ShopPopup::OnJewelBought(const module_jewel::PBMsgJewelBuyRes& res) {
  if (res.has_jewel_info() && !mJewels.empty()) {
    const int32_t id = res.jewel_info().jewel_props().props_info_id();
    for (auto& cell : mJewels)
      if (cell && cell->JewelInfo() && cell->JewelInfo()->jewel_props().props_info_id() == id) {
        cell->set_JewelInfo(res.jewel_info());
        break;
      }
  }
  GainPropsRequest::Of(res.drop_list().props_list()).ShowOn(PanelManager::Instance());
}

void ShopPopup::checkDrag() {
  // Worked out once and then kept, since -1 marks it as not yet known. Without a UIConfig above
  // the popup, 960 is used, which gives 6 cells.
  if (mLimit < 0) {
    UIConfig* config = uikit::UITools::FindInParents<UIConfig>(gameObject());
    mLimit = VisibleCells(config ? config->FixedScreenHeight() : 960.0f);
  }
  for (auto& [type, drag] : mDrags) {
    auto cellsOf = mShopItems.find(type);
    // A tab that has not been built is left alone, as there are no cells to count yet.
    if (!drag || cellsOf == mShopItems.end()) continue;
    // With a limit of 6, a tab of 6 cells stays fixed and one of 7 can be dragged.
    drag->set_enabled(static_cast<int32_t>(cellsOf->second.size()) > mLimit);
  }
}

void ShopPopup::calcTabDotStatus() {
  auto dot = [](const engine::Ref<engine::GameObject>& tab, int active) {
    engine::Transform* t = tab ? tab->transform()->Find("Dot") : nullptr;
    if (t) t->gameObject()->SetActive(ActiveData::Instance().getActiveRedPoint(active) > 0);
  };
  dot(_tabDrawCard, 25);
  dot(_tabHardDrawCard, 26);
}

// The server sends seconds and the clock in Update counts milliseconds, hence the factor of 1000.
// Resetting the shown value to -1, which a countdown cannot reach, makes the next Update write the
// label.
void ShopPopup::checkRefreshTime(int32_t time) {
  mRefreshAt = static_cast<double>(time) * 1000.0;
  mShownSeconds = -1;
}

// Zero or less means no countdown is running. The label is rewritten only when the whole second
// changes, not on each frame.
void ShopPopup::Update() {
  if (mRefreshAt <= 0) return;
  const double left = (mRefreshAt - static_cast<double>(TimeUtil::getUTCTimeNow())) / 1000.0;
  // Rounding goes to the nearest second with halves to even, so 2.5 shows as 2 and 0.5 already
  // counts as 0. A time in the past is held at 0 and triggers the request at once.
  const int32_t seconds = std::max(0, engine::RoundHalfToEvenToInt(left));
  if (seconds == mShownSeconds) return;
  mShownSeconds = seconds;
  if (_refreshTime)
    _refreshTime->set_text(LanguageUtil::Get("Shop_RefreshTime", {LanguageUtil::FormatTime(seconds, "{hh}:{mm}:{ss}")}));
  if (seconds > 0) return;
  // Cleared before the request, so it is sent once and not again on the following frames. A new
  // time from the server starts the countdown anew through checkRefreshTime.
  mRefreshAt = 0;
  NetManager::Instance().GameRequest().shopGetInfo(module_shop::SHOP_TYPE_MYSTICAL, mTabIndex);
}

// Shows what a refresh will use. With 3 refresh items in the pack the label reads 3, the number
// owned; with none it shows the price from mConsume. It runs again on each pack update, since that
// number may have changed.
void ShopPopup::changeRefreshConsume() {
  if (!mHasConsume) return;
  const int32_t tokens = PackData::Instance().GetPropNumById(kRefreshItem);
  if (tokens > 0) {
    if (_refreshConsumeIcon) _refreshConsumeIcon->set_spriteName(ConsumeIcon::getIconNameByItem(kRefreshItem));
    if (_refreshConsumeCount) _refreshConsumeCount->set_text(std::to_string(tokens));
    if (_refreshConsumeType) _refreshConsumeType->set_text(LanguageUtil::Get("Shop_RefreshItem"));
    return;
  }
  const module_props::PBPropsInfo* cost = FirstCost(mConsume);
  if (_refreshConsumeIcon) _refreshConsumeIcon->set_spriteName(cost ? ConsumeIcon::getIconName(cost->props_id()) : "");
  if (_refreshConsumeCount) _refreshConsumeCount->set_text(cost ? std::to_string(cost->props_num()) : "");
  if (_refreshConsumeType) _refreshConsumeType->set_text(LanguageUtil::Get("Shop_Consume"));
}

// Besides the label, this sets mRefresh, which decides whether refreshShop refreshes or opens the
// VIP purchase request.
void ShopPopup::setRefreshNum(int32_t num) {
  mRefresh = num > 0;
  if (_refreshLimit) _refreshLimit->set_text(LanguageUtil::Get("Shop_Count", {std::to_string(num)}));
}

engine::Transform* ShopPopup::getParent(ShopType type) const {
  if (type == ShopType::Jewel) return _jewelItemRoot.get();
  return type == ShopType::Mystical ? _mysticalItemRoot.get() : _normalItemRoot.get();
}

// Creates the first cells of a tab and returns them; the rest come in later batches, which add to
// the same entry in mShopItems. The caller must store the result under the same type, or the
// batches find no entry and stop.
std::vector<engine::Ref<ShopItem>> ShopPopup::CreateItems(ShopType type) {
  std::vector<engine::Ref<ShopItem>> made;
  auto it = mShopItemInfo.find(type);
  if (it == mShopItemInfo.end() || !_shopItem) return made;
  const auto& info = it->second;
  engine::Transform* parent = getParent(type);
  const engine::Vector2 size{mItemSize.x, mItemSize.y};
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("Type", static_cast<int>(type));
  engine::Ref<ShopPopup> self(this);
  // Holds a Ref and a copy of the size, because it runs after this call has returned. The tab type
  // travels in the bundle, and both maps are searched afresh since their entries may have been
  // replaced meanwhile.
  auto later = [self, size](const AsyncInstantiate::GameObjects& gos, int startIndex, const BundlePtr& b) {
    // a popup that is gone stops the batches
    if (!self || !b) return false;
    const ShopType t = static_cast<ShopType>(b->getValue<int>("Type"));
    auto items = self->mShopItems.find(t);
    auto infos = self->mShopItemInfo.find(t);
    if (items == self->mShopItems.end() || infos == self->mShopItemInfo.end()) return false;
    const auto pos = PositionCalc::calcMutiLinePosByIndex(2, startIndex, static_cast<int>(gos.size()), size);
    for (size_t i = 0; i < gos.size(); ++i) {
      // The place in the batch is turned into a place in the whole list: with startIndex 2, the
      // object at i = 3 takes goods 5. The check below stops at the end of a list that has since
      // become shorter.
      const size_t at = static_cast<size_t>(startIndex) + i;
      if (at >= infos->second.size() || i >= pos.size()) break;
      if (ShopItem* cell = self->CreateItem(infos->second[at], nullptr, pos[i], t == ShopType::Normal, gos[i]))
        items->second.emplace_back(cell);
    }
    // The list scrolls once it holds more cells than the screen shows.
    self->checkDrag();
    return true;
  };
  const auto positions = PositionCalc::calcMutiLinePos(2, static_cast<int>(info.size()), size);
  const auto first = AsyncInstantiate::CreateGameObject(static_cast<int>(info.size()), 2, 10, _shopItem.get(), parent,
                                                        bundle, later);
  for (size_t i = 0; i < first.size() && i < info.size() && i < positions.size(); ++i)
    if (ShopItem* cell = CreateItem(info[i], parent, positions[i], type == ShopType::Normal, first[i]))
      made.emplace_back(cell);
  return made;
}

// Prepares one cell from a given object, or from a new copy of the template if go is null. A null
// parent leaves the object where it already hangs, and a zero position leaves its place unchanged.
// Returns null if the object has no ShopItem.
ShopItem* ShopPopup::CreateItem(const module_shop::PBShopGoodsInfo& info, engine::Transform* parent,
                                engine::Vector3 position, bool isNormal, engine::GameObject* go) {
  if (!go) go = engine::Instantiate(_shopItem.get());
  go->SetActive(true);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->set_localScale(engine::Vector3::one());
  if (position != engine::Vector3{}) go->transform()->set_localPosition(position);
  auto* cell = go->GetComponent<ShopItem>();
  if (!cell) return nullptr;
  cell->setData(info, engine::Bind(this, &ShopPopup::itemClick), isNormal);
  return cell;
}

// Goes evenly from 6 cells at a height of 960 to 8 at 1136, and stays at those ends outside that
// range. At 1048, t is 88 / 176 = 0.5 and the result is 7.
int32_t ShopPopup::VisibleCells(float fixedScreenHeight) {
  const float t = std::clamp((fixedScreenHeight - 960.0f) / 176.0f, 0.0f, 1.0f);
  return engine::Mathf::RoundToInt(6.0f + (8.0f - 6.0f) * t);
}

// Matches records to cells by goods_id and refills those cells in place, so the page keeps its
// layout. Records without a cell are passed over, as is a tab that has not been built.
void ShopPopup::refreshData(ShopType type, const module_shop::PBShopGoodsList& info) {
  auto it = mShopItems.find(type);
  if (it == mShopItems.end()) return;
  for (const auto& record : info.shop_goods())
    for (auto& cell : it->second)
      if (cell && cell->Info().goods_id() == record.goods_id())
        cell->setData(record, engine::Bind(this, &ShopPopup::itemClick), type == ShopType::Normal);
}

// Replaces the mystical goods altogether. If the tab has not been shown yet, storing the sorted
// list is enough and the cells are built from it on the first visit.
void ShopPopup::onRefreshShop(const std::vector<module_shop::PBShopGoodsInfo>& infos) {
  std::vector<module_shop::PBShopGoodsInfo> goods = infos;
  std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) { return sortMysticalByColor(a, b) < 0; });
  mShopItemInfo[ShopType::Mystical] = std::move(goods);
  auto it = mShopItems.find(ShopType::Mystical);
  if (it == mShopItems.end()) return;
  for (auto& cell : it->second)
    if (cell) engine::Object::Destroy(cell->gameObject());
  // The old entry goes before CreateItems runs, so the cells just destroyed are no longer held
  // when the new ones are stored.
  mShopItems.erase(it);
  mShopItems[ShopType::Mystical] = CreateItems(ShopType::Mystical);
  checkDrag();
}

void ShopPopup::refreshShop(engine::GameObject*) {
  if (mRefresh) {
    NetManager::Instance().GameRequest().shopRefresh();
  } else {
    NetManager::Instance().GameRequest().GetVipBuyInfo(module_define::PRIVILEGE_MYSTICAL_SHOP_REFRESH_NUM, 0);
  }
}

// Goods in stock open the purchase popup with the remaining count as its maximum. Sold-out goods
// with a VIP type lead to a VIP purchase request for that goods_id, and those without get a toast.
void ShopPopup::itemClick(ShopItem* item) {
  if (!item) return;
  if (item->Have()) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("MaxNum", item->MaxNum());
    // The popup receives a copy, so a later setData on the cell does not change the goods it is
    // showing.
    bundle->setValue("Info", std::make_shared<module_shop::PBShopGoodsInfo>(item->Info()));
    bundle->setValue("type", static_cast<int32_t>(mTabIndex));
    PanelManager::Instance().ShowPopup(kBuyPopup, bundle);
    return;
  }
  if (item->VipItemType() <= 0) {
    ToastNull();
    return;
  }
  NetManager::Instance().GameRequest().GetVipBuyInfo(static_cast<module_define::eVipPrivilegeKinds>(item->VipItemType()),
                                                     item->Info().goods_id());
}

void ShopPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::UPDATE_ROLE_BASE_INFO:
      for (auto* cell : {_soulX.get(), _jinbi.get(), _gold.get()})
        if (cell) cell->RefreshData();
      break;
    case MsgID::PACK_UPDATE: changeRefreshConsume(); break;
    case MsgID::ACTIVE_DATA_REFRESH: calcTabDotStatus(); break;
    case MsgID::SHOP_BUY_RES: {
      if (!bundle) return;
      auto list = bundle->getValue<std::shared_ptr<module_shop::PBShopGoodsList>>("Info");
      // The type comes from the message and not from the open tab, so the right cells are updated
      // even if the player has moved on.
      if (list) refreshData(static_cast<ShopType>(bundle->getValue<int32_t>("ShopType")), *list);
      break;
    }
    case MsgID::SHOP_REFRESH: {
      auto res = bundle ? bundle->getValue<std::shared_ptr<module_shop::PBMsgShopRefreshRes>>("Info") : nullptr;
      if (!res) return;
      checkRefreshTime(res->refresh_time());
      // The cost is stored before changeRefreshConsume reads it a few steps below.
      mConsume = res->refresh_consume();
      mHasConsume = res->has_refresh_consume();
      onRefreshShop({res->mystical_goods().shop_goods().begin(), res->mystical_goods().shop_goods().end()});
      changeRefreshConsume();
      setRefreshNum(res->refresh_num_limit());
      break;
    }
    case MsgID::JEWEL_BUY_REFRESH: {
      // The xinji replace notice posts this id with no bundle: only a gem purchase counts.
      if (!bundle || !bundle->contains("res")) return;
      auto res = bundle->getValue<std::shared_ptr<module_jewel::PBMsgJewelBuyRes>>("res");
      if (res) OnJewelBought(*res);
      break;
    }
    default: break;
  }
}

// Closes the shop and brings back the earlier music, either directly or through the main menu
// panel. A running guide is first told to move on. It returns true on both paths.
bool ShopPopup::onBackKey() {
  GuideManager* guide = GuideManager::Instance();
  if (guide && guide->IsGuiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  const std::string music = current_music;
  if (mOnExitNeedChangaPanel) {
    auto bundle = std::make_shared<Bundle>();
    // The callback may run when the popup is no longer there, so it captures a copy of the track
    // and closes by path instead of using this.
    bundle->setValue("callback", std::function<void()>([music] {
      PanelManager::Instance().ClosePopup(kPath);
      if (AudioManager* audio = AudioManager::Instance(); audio && !music.empty()) audio->PlayMusic(music);
    }));
    PanelManager::Instance().ChangePanel("panels/MainMenuPanel", bundle);
  } else {
    PanelManager::Instance().ClosePopup(gameObject());
    if (AudioManager* audio = AudioManager::Instance(); audio && !music.empty()) audio->PlayMusic(music);
  }
  if (AudioManager* audio = AudioManager::Instance(); audio && !startLastAudioId.empty())
    audio->PlayMusic(startLastAudioId);
  return true;
}

// Orders by itemPos from low to high, so position 3 comes before 7. The first position is copied
// before the second lookup, so the result does not rest on the first row pointer staying valid.
int ShopPopup::sortNormalBySortConfig(const module_shop::PBShopGoodsInfo& a, const module_shop::PBShopGoodsInfo& b) {
  ShopSortConfig* sorts = ProtoManager::Instance().getProto<ShopSortConfig>();
  if (!sorts) return 0;
  const ShopSortData* ra = sorts->getSortData(SortKey(a.goods_props()));
  const int32_t posA = ra ? ra->itemPos : 0;
  const bool hasA = ra != nullptr;
  const ShopSortData* rb = sorts->getSortData(SortKey(b.goods_props()));
  if (!hasA || !rb) return 0;
  return Compare(posA, rb->itemPos);
}

// Puts the higher colour first, then the lower cost type, then the higher price, then the higher
// id. For colours 5 and 3, Compare(3, 5) gives -1 and the goods of colour 5 lead. The cost steps
// are skipped unless both goods have a cost.
int ShopPopup::sortMysticalByColor(const module_shop::PBShopGoodsInfo& a, const module_shop::PBShopGoodsInfo& b) {
  if (int c = Compare(DataColor(b.goods_props()), DataColor(a.goods_props()))) return c;
  const module_props::PBPropsInfo* ca = FirstCost(a.goods_consume());
  const module_props::PBPropsInfo* cb = FirstCost(b.goods_consume());
  if (ca && cb) {
    if (int c = Compare(ca->props_type(), cb->props_type())) return c;
    if (int c = Compare(cb->props_num(), ca->props_num())) return c;
  }
  return Compare(DataId(b), DataId(a));
}
