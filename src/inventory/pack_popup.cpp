/*
 * Drives the bag popup from its making to its closing. Awake copies hidden cells, Start pairs
 * pages with tabs and registers for messages, and SetE_PACK_TYPE then builds a page's cards the
 * first time it is chosen. A page's PropsData marks it as built: patches and late batches skip a
 * page without it. Cards are matched to the pack by grid position, and every path that adds or
 * removes cards lays them out again afterwards. The pack data is the source of truth, so the cards
 * are refilled from it rather than from what a message carries.
 */
#include "inventory/pack_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/item.h"
#include "config/tables/shop_bag.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "inventory/sell_popup.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/async_instantiate.h"
#include "widgets/controls/ui_radio_button.h"

namespace {

// The tab table lists item kinds as plain integers, so the enum is converted once for comparing
// with them.
constexpr int kEquipKind = static_cast<int>(ItemType::Equip);
// A page's cards: this many at once, the rest this many a frame.
constexpr int kFirstCards = 12;
constexpr int kCardsPerFrame = 5;
constexpr int kTeamEquipTab = 2;  // the team screen's equipment tab

// Null when the table is not there; callers check before use.
PackTabConfig* Tabs() { return ProtoManager::Instance().getProto<PackTabConfig>(); }

// Whether the grid at this pack position is worn, as equipment or as a token. With no team data
// yet nothing counts as worn, so the gear page then lists everything.
bool Worn(int pos) {
  const PlayerData& p = PlayerData::Instance();
  if (!p.equipTeam) return false;
  return p.equipTeam->getEquipTeamPosAtPackPos(pos) >= 0 || p.equipTeam->getTokenTeamPosAtPackPos(pos) >= 0;
}

}  // namespace

// ---- PackPage

void PackPage::setData(const config::pack_tab_config& config, FCallBackInt callback) {
  // The page keeps its own copy of the row, as the rows in PackPopup::Start are a local list that
  // is gone once Start returns.
  mConfig = config;
  mOnClick = std::move(callback);
  if (_tab) {
    for (auto* label : _tab->GetComponentsInChildren<uikit::UILabel>(true)) label->set_text(config.packtabname());
    uikit::OnClick(_tab.get(), this, [](PackPage* self) {
      if (self->mOnClick) self->mOnClick(self->mConfig.packtabindex());
    });
  }
  // Back to "not shown yet", so the next time this tab is chosen its cards are built.
  PropsData.reset();
}

// Shows or hides the page by scale and leaves its object active, so the cards of a hidden page
// stay and can still be patched. The collider is switched along with the scale, so a hidden page's
// box takes no touches.
void PackPage::check(int index) {
  const bool selected = index == mConfig.packtabindex();
  engine::Transform* body = _contentRoot ? _contentRoot->parent() : nullptr;
  if (body) {
    body->set_localScale(selected ? engine::Vector3::one() : engine::Vector3::zero());
    if (auto* box = body->gameObject()->GetComponent<engine::BoxCollider>()) box->enabled = selected;
  }
  if (_tab)
    if (auto* radio = _tab->GetComponent<UIRadioButton>()) radio->set_isChecked(selected);
}

// ---- PackPopup

PackPopup::PackPopup(const PackPopup& o)
    : PanelBase(o), IMsgHandler(o),
      _pages(o._pages),
      _btnClose(o._btnClose),
      _btnSell(o._btnSell),
      _btnShop(o._btnShop),
      _btnHeroEquip(o._btnHeroEquip),
      _jinbi(o._jinbi),
      _gold(o._gold),
      _packItem(o._packItem),
      _itemNum(o._itemNum),
      _image(o._image),
      _tip(o._tip),
      mCellsAhead(o.mCellsAhead),
      mCellCopies(o.mCellCopies) {}

PackPopup::~PackPopup() {
  // The manager was given a plain pointer to this popup, so it has to go before the memory does.
  // The isInstance test keeps this from touching a manager that does not exist.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// mPages is left out: Start fills it with refs to the same pages that _pages holds.
void PackPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto& p : _pages) v.Visit(p);
  v.Visit(_btnClose);
  v.Visit(_btnSell);
  v.Visit(_btnShop);
  v.Visit(_btnHeroEquip);
  v.Visit(_jinbi);
  v.Visit(_gold);
  v.Visit(_packItem);
  v.Visit(_itemNum);
  v.Visit(_image);
  v.Visit(_tip);
  v.Visit(mCellsAhead);
  for (auto& c : mCellCopies) v.Visit(c);
}

// Null for a tab without a page, and for every tab until Start has wired them. It uses find
// because indexing the map would add an empty entry for an unknown tab.
PackPage* PackPopup::page(int tabIndex) const {
  auto it = mPages.find(tabIndex);
  return it == mPages.end() ? nullptr : it->second.get();
}

void PackPopup::Awake() {
  // The first page's cells are copied hidden as the popup is made, a frame before its start fills
  // them: the copies and their fill in one frame were the bag's heaviest. The bag's grid count
  // bounds what any page takes; the copies left over go at the start.
  if (!_packItem || mCellsAhead) return;
  // With 23 grids 12 cells are copied, with 4 grids 4. An empty bag copies none and leaves
  // mCellsAhead null, which sends createItems down its other branch.
  const int count = std::min(kFirstCards, PackData::Instance().GridCount());
  if (count <= 0) return;
  engine::GameObject* holder = engine::GameObject::Create("CellsAhead", transform());
  holder->SetActive(false);
  mCellsAhead = holder;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = engine::Instantiate(_packItem.get(), holder->transform());
    // As a copy of the template hidden at the start: the fill shows it.
    copy->SetActive(false);
    copy->transform()->set_localScale(engine::Vector3::one());
    mCellCopies.emplace_back(copy);
  }
}

// Takes cells from the hidden holder and makes new ones where no copy is left. With 12 copies and
// 3 wanted, 3 move to the page and 9 are destroyed with the holder.
std::vector<engine::GameObject*> PackPopup::firstCells(int count, engine::Transform* parent) {
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = static_cast<size_t>(i) < mCellCopies.size() ? mCellCopies[i].get() : nullptr;
    if (go) {
      // Moved out before dropCellsAhead destroys the holder; a cell still under it would be
      // destroyed too.
      go->transform()->SetParent(parent, false);
    } else {
      go = engine::Instantiate(_packItem.get(), parent);
      go->transform()->set_localScale(engine::Vector3::one());
    }
    out.push_back(go);
  }
  dropCellsAhead();
  return out;
}

void PackPopup::dropCellsAhead() {
  mCellCopies.clear();
  if (mCellsAhead) engine::Object::Destroy(mCellsAhead.get());
  // Cleared so that pages shown later no longer look for copies, and so that a second call does
  // nothing.
  mCellsAhead = nullptr;
}

void PackPopup::Start() {
  if (_packItem) {
    _packItem->SetActive(false);
    // The collider's size is the step between cards in setItemsPos, so it must be known before the
    // first page is built.
    if (auto* box = _packItem->GetComponent<engine::BoxCollider>()) mItemSize = box->size;
  }
  if (_jinbi) _jinbi->InitValue(module_props::NUMERICAL_SILVER);
  if (_gold) _gold->InitValue(module_props::NUMERICAL_GOLD);
  PackTabConfig* tabs = Tabs();
  std::vector<config::pack_tab_config> rows = tabs ? tabs->getTab() : std::vector<config::pack_tab_config>{};
  // Pages have no tab index of their own: the first page in the prefab gets the lowest index, the
  // second the next, and so on. The prefab's order must therefore follow the table's indices.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.packtabindex() < b.packtabindex(); });
  if (rows.size() != _pages.size()) {
    // The prefab and the tab table disagree: nothing is wired, as no page would match its tab.
    engine::Debug::LogError("PackPopup: " + std::to_string(rows.size()) + " tabs for " +
                            std::to_string(_pages.size()) + " pages");
    // mReady stays false on this path, so no page will ever take the copies and they are dropped
    // here.
    dropCellsAhead();
    PanelBase::Start();
    return;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    // An empty slot still uses up its tab, which keeps the pages after it matched to theirs.
    if (!_pages[i]) continue;
    mPages[rows[i].packtabindex()] = _pages[i];
    _pages[i]->setData(rows[i], engine::Bind(this, &PackPopup::SetE_PACK_TYPE));
  }
  if (_btnClose) uikit::OnClick(_btnClose.get(), this, [](PackPopup* self) { self->onBackKey(); });
  uikit::OnClick(_btnSell.get(), this, &PackPopup::onSell);
  uikit::OnClick(_btnShop.get(), this, &PackPopup::onShop);
  uikit::OnClick(_btnHeroEquip.get(), this, &PackPopup::onHeroEquip);
  for (int id : {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::EQUIP_CHANGE_REFRESH, MsgID::TEAM_TOKEN_REFRESH,
                 MsgID::PACK_UPDATE, MsgID::REFRESH_PACK_LIMIT})
    MsgManager::Instance().AddMsgHandler(id, this);
  // Set before the base start, since initialize does nothing until then and a call made from there
  // has to go through with the pages already wired.
  mReady = true;
  PanelBase::Start();
  // For a popup whose chosen tab has no page: createItems never ran, so the copies are still
  // waiting.
  dropCellsAhead();
  if (_jinbi) _jinbi->RefreshData();
  if (_gold) _gold->RefreshData();
}

// Opens on the tab the caller asked for under "Index", or on tab 1 without a bundle or without
// that key.
void PackPopup::initialize(const BundlePtr& bundle) {
  if (!mReady) return;
  SetE_PACK_TYPE(bundle && bundle->contains("Index") ? bundle->getValue<int>("Index") : 1);
}

void PackPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  // The popup takes this texture down with itself, so nothing that outlives the bag may share it.
  if (_image && _image->mainTexture()) engine::Object::Destroy(_image->mainTexture());
}

// Choosing the tab already shown does nothing. mIndex starts at 0, which also tells that no page
// has been chosen yet.
void PackPopup::SetE_PACK_TYPE(int index) {
  if (index == mIndex) return;
  mIndex = index;
  for (auto& [tab, p] : mPages)
    if (p) p->check(index);
  PackPage* shown = page(index);
  // Hidden too when the index has no page.
  if (_btnSell) _btnSell->SetActive(shown && shown->Config().containsell() > 0);
  if (!shown) return;
  if (shown->PropsData) {
    // The cards exist already, so only the texts change, with the number counted from those cards.
    setItemNum(-1);
  } else {
    createPageData();
  }
}

// The grids a page should show now, in sorted order. Worn ones are left out only on a page that
// lists equipment: with gear at positions 1 and 2 and 1 worn, the gear page gets just 2.
GridRecords PackPopup::unwornProps(PackPage* p) const {
  const std::vector<int32_t> types = p->getContentType();
  GridRecords props = PackData::Instance().GetPropsByTypes(types, true);
  if (std::find(types.begin(), types.end(), kEquipKind) != types.end())
    std::erase_if(props, [](const auto& g) { return Worn(g->pos()); });
  return props;
}

void PackPopup::createPageData() {
  PackPage* p = page(mIndex);
  if (!p) return;
  const GridRecords props = unwornProps(p);
  // Storing the list marks the page as built. A later batch that found no list would be destroyed,
  // so this has to happen before the first one arrives.
  p->PropsData = createItems(props, p);
  // The number of grids, not of cards: with 30 grids only 12 cards exist at this point, yet the
  // tip should say 30.
  setItemNum(static_cast<int>(props.size()));
}

// A null parent means the cell already hangs under its page, as the cells of later batches do.
void PackPopup::fillCopy(engine::GameObject* go, const module_props::PBPropsGrid2& prop, engine::Transform* parent) {
  if (parent) go->transform()->SetParent(parent, false);
  // The card sets its own scale.
  if (auto* item = go->GetComponent<PackItem>()) item->setData(prop, &mHints);
}

std::vector<engine::Ref<PackItem>> PackPopup::createItems(const GridRecords& props, PackPage* p) {
  std::vector<engine::Ref<PackItem>> cards;
  if (!_packItem || !p || !p->getCardRoot()) return cards;
  // The batches arrive in later frames, when the popup or the page may be gone. These refs then
  // test false, where a plain pointer would dangle.
  engine::Ref<PackPopup> self(this);
  engine::Ref<PackPage> pageRef(p);
  // Later batches go to the page that asked for them, even when another tab shows by then.
  auto later = [self, pageRef](const AsyncInstantiate::GameObjects& gos, int, const BundlePtr&) {
    // cells made for a popup or page that is gone are destroyed
    if (!self || !pageRef || !pageRef->PropsData) {
      for (engine::GameObject* go : gos) engine::Object::Destroy(go);
      return false;
    }
    return self->fillBatch(pageRef.get(), gos);
  };
  const int count = static_cast<int>(props.size());
  std::vector<engine::GameObject*> first;
  // True for the first page built in a bag that had grids. For 30 grids 12 cells come from the
  // copies and the other 18 are made five a frame; a later page gets all its cells from the call
  // below.
  if (mCellsAhead) {
    first = firstCells(std::min(count, kFirstCards), p->getCardRoot());
    AsyncInstantiate::CreateRest(count, static_cast<int>(first.size()), kCardsPerFrame, _packItem.get(),
                                 p->getCardRoot(), nullptr, later);
  } else {
    first = AsyncInstantiate::CreateGameObject(count, kFirstCards, kCardsPerFrame, _packItem.get(),
                                               p->getCardRoot(), later);
  }
  for (size_t i = 0; i < first.size() && i < props.size(); ++i) {
    fillCopy(first[i], *props[i], p->getCardRoot());
    if (auto* item = first[i]->GetComponent<PackItem>()) cards.emplace_back(item);
  }
  setItemsPos(cards);
  return cards;
}

bool PackPopup::fillBatch(PackPage* p, const AsyncInstantiate::GameObjects& gos) {
  // Filled from the pack as it is now, not as it was when the page was made: a grid changed since
  // has its card already, and a deleted one gets none.
  std::vector<engine::Ref<PackItem>>& cards = *p->PropsData;
  const GridRecords current = unwornProps(p);
  GridRecords missing;
  for (const auto& g : current) {
    // The position tells grids apart; an item id cannot, as two grids may hold the same item.
    auto hasCard = [&g](const engine::Ref<PackItem>& c) { return c && c->Pos() == g->pos(); };
    if (std::none_of(cards.begin(), cards.end(), hasCard)) missing.push_back(g);
  }
  size_t used = 0;
  for (engine::GameObject* go : gos) {
    if (used >= missing.size()) {
      // More cells can come than are needed. If a grid is deleted while 18 cells are due, 17 at
      // most are still missing, and the spare one goes here.
      engine::Object::Destroy(go);
      continue;
    }
    fillCopy(go, *missing[used++], nullptr);
    if (auto* item = go->GetComponent<PackItem>()) cards.emplace_back(item);
  }
  // Display order follows the sorted pack, whatever arrived between the batches.
  std::map<int, size_t> rank;
  for (size_t i = 0; i < current.size(); ++i) rank.emplace(current[i]->pos(), i);
  auto rankOf = [&rank](const engine::Ref<PackItem>& c) {
    auto it = c ? rank.find(c->Pos()) : rank.end();
    // A card whose grid is no longer listed ranks behind all others.
    return it == rank.end() ? rank.size() : it->second;
  };
  std::stable_sort(cards.begin(), cards.end(), [&](const auto& a, const auto& b) { return rankOf(a) < rankOf(b); });
  setItemsPos(cards);
  // With 18 missing and a batch of 5 this is true; when a last batch of 3 meets 3 missing it is
  // false and no more cells are asked for.
  const bool more = used < missing.size();
  // The pack may have changed since the tip was written, so it is counted again, but only while
  // this page is the one shown: the tip belongs to the shown tab.
  if (!more && page(mIndex) == p) setItemNum(-1);
  return more;
}

// Two cards a row, in list order: card 0 and card 1 share the first row, card 29 lies in the
// fifteenth. An empty ref keeps its place, so the others do not shift.
void PackPopup::setItemsPos(std::vector<engine::Ref<PackItem>>& cards) {
  const auto positions =
      PositionCalc::calcMutiLinePos(2, static_cast<int>(cards.size()), engine::Vector2(mItemSize.x, mItemSize.y));
  if (positions.size() != cards.size()) return;
  for (size_t i = 0; i < cards.size(); ++i)
    if (cards[i]) cards[i]->transform()->set_localPosition(positions[i]);
}

// Hidden pages are laid out as well, since changes patch their cards too.
void PackPopup::setItemsPos() {
  for (auto& [tab, p] : mPages)
    if (p && p->PropsData) setItemsPos(*p->PropsData);
}

// Writes the fill of the whole bag and the tip of the shown page. A negative `num` means "count
// the page's cards"; createPageData passes the number itself because its cards are not all made.
void PackPopup::setItemNum(int num) {
  // Each text is formatted only when what it shows has changed.
  const int total = PackData::Instance().PropsNum();
  const int limit = PlayerData::Instance().bagLimit;
  if (_itemNum && (total != mShownFill.first || limit != mShownFill.second)) {
    const std::string fill =
        LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(total), std::to_string(limit)});
    _itemNum->set_text(LanguageUtil::Get("Common_Number_1", std::vector<std::string>{fill}));
    mShownFill = {total, limit};
  }
  if (!_tip) return;
  // This is about the whole bag. A page without cards in a bag that holds something shows its own
  // tip with 0.
  if (total < 1) {
    const TipShown now{TipShown::Empty, 0, total};
    if (mShownTip != now) {
      _tip->set_text(LanguageUtil::Get("Pack_Empty_Count", std::vector<std::string>{std::to_string(total)}));
      mShownTip = now;
    }
    return;
  }
  PackPage* shown = page(mIndex);
  if (num < 0) num = shown && shown->PropsData ? static_cast<int>(shown->PropsData->size()) : 0;
  // The tab is part of what is compared: going from 4 items to 4 pieces changes the text though
  // the number is the same.
  const TipShown now = shown ? TipShown{TipShown::Page, mIndex, num} : TipShown{TipShown::NoPage, 0, 0};
  if (mShownTip == now) return;
  _tip->set_text(shown ? textutil::Format(shown->Config().tip(), {std::to_string(num)}) : std::string());
  mShownTip = now;
}

// Makes one card for a grid that the pack holds now. It does not place the card on screen, so
// callers run setItemsPos afterwards. A page not built yet is skipped, as it reads the pack when
// first shown.
void PackPopup::InsertOne(int pos, int tab) {
  PackPage* p = page(tab);
  if (!p || !p->PropsData || !_packItem) return;
  const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(pos);
  if (!grid) return;
  const GridRecords sorted = PackData::Instance().GetPropsByTypes(p->getContentType(), true);
  size_t index = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i]->pos() == pos) {
      index = i;
      break;
    }
  }
  engine::GameObject* go = engine::Instantiate(_packItem.get());
  go->SetActive(true);
  fillCopy(go, *grid, p->getCardRoot());
  auto* item = go->GetComponent<PackItem>();
  if (!item) return;
  auto& cards = *p->PropsData;
  // While batches are still due the sorted place can lie past the cards made so far; the card then
  // goes last and fillBatch sorts it in.
  if (index >= cards.size()) {
    cards.emplace_back(item);
  } else {
    cards.insert(cards.begin() + static_cast<std::ptrdiff_t>(index), engine::Ref<PackItem>(item));
  }
}

// A change is handled as a removal and a new card, so an altered amount needs no path of its own.
// The pack must hold the changes already, as InsertOne reads the grid from there.
void PackPopup::refreshData(const std::vector<ItemChangeData>& changes) {
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  PackTabConfig* tabs = Tabs();
  for (const ItemChangeData& change : changes) {
    // Every built page is searched, not just the tab of the new item, because the card is known by
    // its position alone.
    for (auto& [tab, p] : mPages) {
      if (!p || !p->PropsData) continue;
      auto& cards = *p->PropsData;
      auto it = std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c && c->Pos() == change.ItemPos; });
      if (it == cards.end()) continue;
      if (*it) engine::Object::Destroy((*it)->gameObject());
      cards.erase(it);
    }
    const ItemConfigData* row = items ? items->getItemConfigData(change.ItemId) : nullptr;
    if (!row || !tabs) continue;
    const int tab = tabs->checkItemPack(row->ItemType);
    PackPage* p = page(tab);
    if (!p || !p->PropsData) continue;
    const PlayerData& player = PlayerData::Instance();
    const bool worn = player.equipTeam && player.equipTeam->getEquipTeamPosAtPackPos(change.ItemPos) >= 0;
    if (!worn && change.NotifyType != module_define::E_NOTIFY_DELETE) InsertOne(change.ItemPos, tab);
  }
  // Once after all changes, not after each one.
  setItemsPos();
}

// Compares the gear cards with the grids not worn now. Cards without such a grid are destroyed,
// and grids left without a card get one. With cards 1 and 2, wearing 1 removes its card; taking it
// off leaves 1 unmatched, and it is inserted again.
void PackPopup::refreshEquip() {
  PackTabConfig* tabs = Tabs();
  PackPage* p = tabs ? page(tabs->checkItemPack(kEquipKind)) : nullptr;
  if (!p || !p->PropsData) return;
  GridRecords current = unwornProps(p);
  auto& cards = *p->PropsData;
  for (auto it = cards.begin(); it != cards.end();) {
    // An empty ref gets -1, matches no grid and is dropped from the list.
    const int pos = *it ? (*it)->Pos() : -1;
    auto there = std::find_if(current.begin(), current.end(), [pos](const auto& g) { return g->pos() == pos; });
    if (there == current.end()) {
      if (*it) engine::Object::Destroy((*it)->gameObject());
      it = cards.erase(it);
    } else {
      // Struck off once matched, so that what remains after the loop is what lacks a card.
      current.erase(there);
      ++it;
    }
  }
  for (const auto& g : current) InsertOne(g->pos(), p->Config().packtabindex());
  setItemsPos(cards);
}

void PackPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::UPDATE_ROLE_BASE_INFO:
      if (_jinbi) _jinbi->RefreshData();
      if (_gold) _gold->RefreshData();
      break;
    case MsgID::EQUIP_CHANGE_REFRESH:
    case MsgID::TEAM_TOKEN_REFRESH: refreshEquip(); break;
    case MsgID::PACK_UPDATE:
      refreshData(bundle ? bundle->getValue<std::vector<ItemChangeData>>("ChangeList") : std::vector<ItemChangeData>{});
      // After the patch, since it counts the cards the patch leaves.
      setItemNum(-1);
      break;
    case MsgID::REFRESH_PACK_LIMIT: setItemNum(-1); break;
    default: break;
  }
}

bool PackPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// CheckSellItem fills the list for the shown tab; when it returns false no sell popup opens.
void PackPopup::onSell(engine::GameObject*) {
  std::vector<module_props::PBPropsGrid2> list;
  if (!SellPopup::CheckSellItem(mIndex, list)) return;
  PanelManager::Instance().ShowPopup(SellPopup::kPath, SellPopup::ListBundle(mIndex, list));
}

void PackPopup::onShop(engine::GameObject*) {
  // Only asks the server for the shop's goods and closes the bag; the shop's screen is not opened
  // from here.
  NetManager::Instance().GameRequest().shopGetInfo(module_shop::SHOP_TYPE_COMMON, 1);
  PanelManager::Instance().ClosePopup(gameObject());
}

void PackPopup::onHeroEquip(engine::GameObject*) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", 0);
  PanelManager::Instance().ClosePopup(gameObject());
  // The team screen on its equipment tab.
  bundle->setValue("type", kTeamEquipTab);
  PanelManager::Instance().ShowPopup("panels/HeroTeamPopup", bundle);
}
