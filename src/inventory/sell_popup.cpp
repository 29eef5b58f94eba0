/*
 * Sells bag items in bulk and lets the player choose how many of an item to use. CheckSellItem
 * filters the bag by CheckPrice, createData turns the result into cells, and a tap on a cell comes
 * back through onItemSelect, which keeps mSelectItem and the total in step. onSell sends the
 * positions of the ticked cells and clears btnStatus, which locks taps until HandleMessage gets
 * MULTI_SELL or MULTI_SELL_CANCEL. After a sale the ticked cells are destroyed; the list is not
 * rebuilt from the bag. SelectAmountPopup is separate: it clamps a count against mRealCount and
 * passes it to the callback from its bundle.
 */
#include "inventory/sell_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/item.h"
#include "config/tables/item_kind.h"
#include "config/tables/shop_bag.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "player/model/equip_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/async_instantiate.h"
#include "widgets/controls/frame_tpl.h"
#include "ui/overlay/toasts.h"

namespace {

void ShowNoneToSell() {
  ToastKey("Pack_Sell_None", 1.0f);
}

}  // namespace

// ---- SellItem

SellItem::SellItem() { RegisterMethod("OnClick", &SellItem::OnClick); }

SellItem::SellItem(const SellItem& o) : PackItemBase(o), _selectItem(o._selectItem) {}

// ItemNum() is read after setItem so that the price covers the count of the new grid: a unit price
// of 10 with 3 in the stack gives 30. The tick is cleared too, so a reused cell does not start out
// selected.
void SellItem::setData(const module_props::PBPropsGrid2& prop, int price, OnSellItemSelect onselect) {
  mOnSelect = std::move(onselect);
  setItem(prop);
  set_IsSelect(false);
  mItemPrice = price * ItemNum();
}

void SellItem::set_IsSelect(bool v) {
  mIsSelect = v;
  if (_selectItem) _selectItem->SetActive(v);
}

// Takes the object two levels up, or the cell's own object when the hierarchy is shallower. The
// answer is cached at the first call, so moving the cell to another parent later does not change
// it.
engine::GameObject* SellItem::dragRoot() {
  if (!mDragRoot) {
    engine::Transform* p = transform()->parent();
    p = p ? p->parent() : nullptr;
    mDragRoot = p ? p->gameObject() : gameObject();
  }
  return mDragRoot.get();
}

void SellItem::OnClick() {
  if (mOnSelect) mOnSelect(this);
}

// ---- UseItem

std::string UseItem::setData(int id, int infoId, int type, int num) {
  module_props::PBPropsGrid2 grid;
  grid.set_pos(-1);
  auto* info = grid.mutable_props()->mutable_props_info();
  info->set_props_id(id);
  info->set_props_info_id(infoId);
  info->set_props_type(type);
  info->set_props_num(num);
  return setData(grid);
}

std::string UseItem::setData(const module_props::PBPropsGrid2& prop) {
  setItem(prop);
  return card() ? card()->CardName() : std::string();
}

// ---- SellPopup rules

int SellPopup::CheckPrice(const module_props::PBPropsGrid2& prop) {
  const int id = prop.props().props_info().props_info_id();
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(id) : nullptr;
  if (!row) return 0;
  switch (static_cast<ItemType>(row->ItemType)) {
    case ItemType::Item: {
      auto* others = ProtoManager::Instance().getProto<OtherConfig>();
      OtherConfigData* other = others ? others->getOtherData(id) : nullptr;
      return other ? other->sellCoin : 0;
    }
    // The price travels with the item itself and not in a table, so two items of the same id can
    // differ: without melt info it is 0, with sell_get_silver 300 it is 300.
    case ItemType::Equip: {
      const auto& ext = prop.props().props_extend();
      return ext.has_equip() && ext.equip().has_melt_info() ? ext.equip().melt_info().sell_get_silver() : 0;
    }
    case ItemType::Blueprint:
    case ItemType::Stuff: {
      auto* materials = ProtoManager::Instance().getProto<MaterialConfig>();
      MaterialConfigData* material = materials ? materials->getMaterial(id) : nullptr;
      return material ? material->sellCoin : 0;
    }
    default: return 0;
  }
}

// Clears the list first, so old entries do not survive a false result. A tab without content types
// leaves grids empty and ends the same way as a bag with nothing to sell: toast, popup closed by
// path, false.
bool SellPopup::CheckSellItem(int tabIndex, std::vector<module_props::PBPropsGrid2>& list) {
  list.clear();
  GridRecords grids;
  if (tabIndex < 1) {
    grids = PackData::Instance().GetAllProps(true);
  } else if (auto* tabs = ProtoManager::Instance().getProto<PackTabConfig>()) {
    if (const auto* types = tabs->getTabContentTypes(tabIndex))
      grids = PackData::Instance().GetPropsByTypes(std::vector<int32_t>(types->begin(), types->end()), true);
  }
  const PlayerData& player = PlayerData::Instance();
  for (const auto& g : grids) {
    // A team position of 0 or more means the item is in use by an equipment or token team, so it
    // is not offered.
    if (player.equipTeam && (player.equipTeam->getEquipTeamPosAtPackPos(g->pos()) >= 0 ||
                             player.equipTeam->getTokenTeamPosAtPackPos(g->pos()) >= 0))
      continue;
    if (CheckPrice(*g) < 1) continue;
    list.push_back(*g);
  }
  if (!list.empty()) return true;
  ShowNoneToSell();
  PanelManager::Instance().ClosePopup(kPath);
  return false;
}

// ---- SellPopup

SellPopup::SellPopup(const SellPopup& o)
    : PanelBase(o), IMsgHandler(o),
      _btnSell(o._btnSell),
      _item(o._item),
      _itemRoot(o._itemRoot),
      _sellPrice(o._sellPrice),
      _frameRoot(o._frameRoot) {}

// Deregisters here as well as in OnDestroy, since the manager must not keep a pointer to a dead
// handler. isInstance() is asked first so that teardown does not go through Instance() when there
// is no manager.
SellPopup::~SellPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void SellPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_btnSell);
  v.Visit(_item);
  v.Visit(_itemRoot);
  v.Visit(_sellPrice);
  v.Visit(_frameRoot);
}

void SellPopup::Start() {
  if (_btnSell) {
    uikit::OnClick(_btnSell.get(), this, &SellPopup::onSell);
  }
  if (_item) {
    // createData and layout space the cells by this size, so both rely on it being set; without a
    // collider it keeps its default. The template is then hidden, and fillCell switches on each
    // copy.
    if (auto* box = _item->GetComponent<engine::BoxCollider>()) mItemSize = engine::Vector2(box->size.x, box->size.y);
    _item->SetActive(false);
  }
  if (_frameRoot) {
    if (RectFrame* frame = RectFrame::Create(_frameRoot.get())) {
      frame->ResizeWidth(kFrameWidth);
      frame->ResizeHeight(kFrameHeight);
      frame->SetTitleText(LanguageUtil::Get("Sell_Title"));
      frame->OnButtonCloseClick(engine::Bind(this, [](SellPopup* self) { self->onBackKey(); }));
    }
  }
  MsgManager::Instance().AddMsgHandler(MsgID::MULTI_SELL, this);
  MsgManager::Instance().AddMsgHandler(MsgID::MULTI_SELL_CANCEL, this);
  PanelBase::Start();
}

void SellPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

BundlePtr SellPopup::ListBundle(int packType, const std::vector<module_props::PBPropsGrid2>& list) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("PackType", packType);
  bundle->setValue("SellList", list);
  return bundle;
}

void SellPopup::initialize(const BundlePtr& bundle) {
  // A list handed over is used as it stands, without filtering again. Otherwise the whole bag is
  // checked, and CheckSellItem may already have asked for this popup to close; the steps below
  // then run on an empty list.
  if (bundle && bundle->contains("SellList")) {
    mList = bundle->getValue<std::vector<module_props::PBPropsGrid2>>("SellList");
  } else {
    CheckSellItem(0, mList);
  }
  createData();
  showTotal();
}

void SellPopup::fillCell(engine::GameObject* go, const module_props::PBPropsGrid2& grid) {
  go->SetActive(true);
  auto* cell = go->GetComponent<SellItem>();
  if (!cell) return;
  cell->setData(grid, CheckPrice(grid), engine::Bind(this, &SellPopup::onItemSelect));
}

// Cells arrive in two ways: the first batch is returned and filled at the end, the others reach
// the callback. Both pair an object with its data by the index in mList.
void SellPopup::createData() {
  if (!_item || !_itemRoot) return;
  const engine::Vector2 size = mItemSize;
  // a popup that is gone answers false, which stops the batches
  auto later = engine::Bind(this, [size](SellPopup* self, const AsyncInstantiate::GameObjects& gos, int start,
                                         const BundlePtr&) {
    const auto positions = PositionCalc::calcMutiLinePosByIndex(1, start, static_cast<int>(gos.size()), size);
    for (size_t i = 0; i < gos.size(); ++i) {
      // i counts within the batch and start places the batch in the list: with start 5, the third
      // object gets mList[7]. The check below stops a batch that reaches past the end of the list.
      const size_t at = static_cast<size_t>(start) + i;
      if (at >= self->mList.size()) break;
      self->fillCell(gos[i], self->mList[at]);
      if (i < positions.size()) gos[i]->transform()->set_localPosition(positions[i]);
      if (auto* cell = gos[i]->GetComponent<SellItem>()) self->mItems.emplace_back(cell);
    }
    return true;
  });
  const auto first =
      AsyncInstantiate::CreateGameObject(static_cast<int>(mList.size()), 5, 5, _item.get(), _itemRoot.get(), later);
  for (size_t i = 0; i < first.size() && i < mList.size(); ++i) {
    fillCell(first[i], mList[i]);
    if (auto* cell = first[i]->GetComponent<SellItem>()) mItems.emplace_back(cell);
  }
  layout();
}

void SellPopup::layout() {
  const auto positions = PositionCalc::calcMutiLinePos(1, static_cast<int>(mItems.size()), mItemSize);
  for (size_t i = 0; i < mItems.size() && i < positions.size(); ++i)
    if (mItems[i]) mItems[i]->transform()->set_localPosition(positions[i]);
}

void SellPopup::showTotal() {
  int total = 0;
  for (const auto& c : mSelectItem)
    if (c) total += c->ItemPrice();
  if (_sellPrice) _sellPrice->set_text(std::to_string(total));
}

// Taps are ignored while a sale is pending, because refreshData destroys whatever is in
// mSelectItem when the answer comes; a tick changed in between would remove the wrong cell.
void SellPopup::onItemSelect(SellItem* cell) {
  if (!btnStatus || !cell) return;
  cell->set_IsSelect(!cell->IsSelect());
  auto it = std::find_if(mSelectItem.begin(), mSelectItem.end(), [cell](const auto& c) { return c.get() == cell; });
  if (cell->IsSelect()) {
    if (it == mSelectItem.end()) mSelectItem.emplace_back(cell);
  } else if (it != mSelectItem.end()) {
    mSelectItem.erase(it);
  }
  showTotal();
}

void SellPopup::onSell(engine::GameObject*) {
  if (!btnStatus) return;
  std::vector<int32_t> poses;
  for (const auto& c : mSelectItem)
    if (c) poses.push_back(c->Pos());
  // Returning before the lock matters: with nothing sent, no answer would come to set btnStatus
  // again.
  if (poses.empty()) return;
  btnStatus = false;
  ItemReceive::MultiSell(poses);
}

void SellPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::MULTI_SELL_CANCEL) {
    // The ticks stay as they were, so the player can sell again at once.
    btnStatus = true;
  } else if (msgID == MsgID::MULTI_SELL) {
    btnStatus = true;
    refreshData();
  }
}

void SellPopup::refreshData() {
  for (const auto& c : mSelectItem) {
    if (!c) continue;
    std::erase_if(mItems, [&c](const auto& i) { return i.get() == c.get(); });
    engine::Object::Destroy(c->gameObject());
  }
  mSelectItem.clear();
  std::erase_if(mItems, [](const auto& i) { return !i; });
  if (mItems.empty()) {
    PanelManager::Instance().ClosePopup(gameObject());
    ShowNoneToSell();
    return;
  }
  showTotal();
  layout();
  // Once five cells or fewer remain, the root goes to a fixed place, whatever offset it had
  // before.
  if (mItems.size() <= 5 && _itemRoot) _itemRoot->set_localPosition(engine::Vector3(0, 250, 0));
}

bool SellPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- SelectAmountPopup

void SelectAmountPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_selectNum);
  v.Visit(_item1);
  v.Visit(_item2);
  v.Visit(_tip);
  v.Visit(_btnTitle);
  for (auto* r : {&_btnBack, &_btnUse, &_btnCancel, &_btnSub, &_btnSubTen, &_btnPlus, &_btnPlusTen}) v.Visit(*r);
}

void SelectAmountPopup::Start() {
  auto back = [](SelectAmountPopup* p) { p->onBackKey(); };
  for (engine::GameObject* b : {_btnBack.get(), _btnCancel.get()}) uikit::OnClick(b, this, back);
  uikit::OnClick(_btnUse.get(), this, &SelectAmountPopup::onUse);
  uikit::OnClick(_btnSub.get(), this, &SelectAmountPopup::onSub);
  uikit::OnClick(_btnPlus.get(), this, &SelectAmountPopup::onPlus);
  uikit::OnClick(_btnSubTen.get(), this, &SelectAmountPopup::onSubTen);
  uikit::OnClick(_btnPlusTen.get(), this, &SelectAmountPopup::onPlusTen);
  PanelBase::Start();
  countCtrl();
}

// Without AmountData the popup keeps the texts it has, and mRealCount stays 0, which countCtrl
// shows as a count of 1.
void SelectAmountPopup::initialize(const BundlePtr& bundle) {
  auto data = bundle ? bundle->getValue<std::shared_ptr<AmountData>>("UseData") : nullptr;
  if (!data) return;
  if (_btnTitle) _btnTitle->set_text(data->btnTitle);
  if (_tip) _tip->set_text(data->tip);
  mSelected = data->selected;
  if (_item1) _item1->setData(0, data->propId, data->propType, data->propNum);
  mRealCount = data->realNum;
  if (data->relatedNum != 0) {
    if (_item2) _item2->setData(0, data->relatedId, data->relatedType, data->relatedNum);
  } else {
    if (_item2) _item2->gameObject()->SetActive(false);
    if (_item1) {
      engine::Vector3 p = _item1->transform()->localPosition();
      _item1->transform()->set_localPosition(engine::Vector3(0, p.y, p.z));
    }
  }
  countCtrl();
}

// The lower bound is applied last and so wins: an mRealCount of 0 first pulls the count down to 0,
// then it becomes 1. The callback therefore gets at least 1.
void SelectAmountPopup::countCtrl() {
  if (mRealCount < mCurrentCount) mCurrentCount = mRealCount;
  if (mCurrentCount <= 0) mCurrentCount = 1;
  if (_selectNum) _selectNum->set_text(std::to_string(mCurrentCount));
}

void SelectAmountPopup::onPlus() {
  if (mCurrentCount < mRealCount) ++mCurrentCount;
  countCtrl();
}
// Jumps to mRealCount and does not count by ten: from 1 with a limit of 37 it gives 37. onSubTen
// likewise drops straight to 1.
void SelectAmountPopup::onPlusTen() {
  if (mCurrentCount < mRealCount) mCurrentCount = mRealCount;
  countCtrl();
}
void SelectAmountPopup::onSub() {
  if (mCurrentCount > 1) --mCurrentCount;
  countCtrl();
}
void SelectAmountPopup::onSubTen() {
  if (mCurrentCount > 1) mCurrentCount = 1;
  countCtrl();
}

// The callback runs before the popup is closed and gets the count on show. Without a callback the
// popup just closes.
void SelectAmountPopup::onUse() {
  if (mSelected) mSelected(mCurrentCount);
  PanelManager::Instance().ClosePopup(gameObject());
}

bool SelectAmountPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}
