/*
 * Fills two boxes for a chosen target: a row of the held special gifts and a column of the gifts
 * listed for that target. A row fill regroups the held gifts, then reuses or instantiates one item
 * per gift and hides the surplus. A tapped item reports itself through a callback copied from the
 * box, while drags and presses go two levels up to the object that scrolls the row. Targets and
 * qualities come from config tables, and a missing row counts as 0.
 */
#include "palace/greeting_gift_boxes.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/greeting_gift.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

const QinganSpecialData* GiftRow(int32_t itemId) {
  QinganSpecialConfig* t = ProtoManager::Instance().getProto<QinganSpecialConfig>();
  return t ? t->getGiftData(itemId) : nullptr;
}

int32_t Quality(int32_t itemId) {
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(itemId) : nullptr;
  return row ? row->ItemColor : 0;
}

int32_t InfoId(const module_props::PBPropsGrid2& g) { return g.props().props_info().props_info_id(); }

// Position and scale are local to the parent. Without a parent the card is still returned, but
// unplaced and unscaled; a null return means no card was made.
ItemCard* Card(engine::GameObject* parent, engine::Vector3 pos, float scale) {
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
  if (!card || !parent) return card;
  card->transform()->SetParent(parent->transform(), false);
  card->transform()->set_localPosition(pos);
  card->transform()->set_localScale({scale, scale, scale});
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
  return card;
}

}  // namespace

// ---- One gift

QingAnSpecialGiftItem::QingAnSpecialGiftItem() {
  RegisterMethod("OnDrag", &QingAnSpecialGiftItem::OnDrag);
  RegisterMethod("OnPress", &QingAnSpecialGiftItem::OnPress);
  RegisterMethod("OnClick", &QingAnSpecialGiftItem::OnClick);
}

// Copies the widget references only. Card, id, count, selection and onQingan start empty, so a
// copy builds its own card on its first set_ItemId and needs its callback assigned.
QingAnSpecialGiftItem::QingAnSpecialGiftItem(const QingAnSpecialGiftItem& o)
    : engine::Behaviour(o), _giftName(o._giftName), _giftNum(o._giftNum), _background(o._background),
      _iconRoot(o._iconRoot), _select(o._select) {
  RegisterMethod("OnDrag", &QingAnSpecialGiftItem::OnDrag);
  RegisterMethod("OnPress", &QingAnSpecialGiftItem::OnPress);
  RegisterMethod("OnClick", &QingAnSpecialGiftItem::OnClick);
}

void QingAnSpecialGiftItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_giftName);
  v.Visit(_giftNum);
  v.Visit(_background);
  v.Visit(_iconRoot);
  v.Visit(_select);
  v.Visit(mCard);
}

void QingAnSpecialGiftItem::set_ItemId(int32_t id) {
  itemId = id;
  if (!mCard) mCard = Card(_iconRoot.get(), {0, 0, 0}, 1.0f);
  if (!mCard) return;
  mCard->set_ItemId(id);
  if (_giftName) _giftName->set_text(mCard->CardName());
}

// The badge is the label's parent and shows from a count of 2. For 3 it appears with the
// multiplied text; for 1 it is hidden and the label keeps its old text.
void QingAnSpecialGiftItem::set_ItmeNum(int32_t num) {
  itemNum = num;
  if (!_giftNum) return;
  if (engine::Transform* badge = _giftNum->transform()->parent()) badge->gameObject()->SetActive(num >= 2);
  if (num >= 2) _giftNum->set_text(LanguageUtil::Get("Common_Multiply", {std::to_string(num)}));
}

void QingAnSpecialGiftItem::set_IsSelect(bool select) {
  isSelect = select;
  if (_select) _select->SetActive(select);
}

namespace {
// Items hang directly under _specialGiftRoot, and setSpecialGiftData looks for the
// UIDragableObject on that root's parent, so two levels up is the object that scrolls. Another
// nesting would break dragging that starts on an item.
engine::GameObject* TwoUp(engine::Component* c) {
  engine::Transform* p = c->transform()->parent();
  p = p ? p->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}
}  // namespace

void QingAnSpecialGiftItem::OnDrag(engine::Vector2 delta) {
  if (engine::GameObject* up = TwoUp(this)) up->SendMessage("OnDrag", delta);
}

void QingAnSpecialGiftItem::OnPress(bool pressed) {
  if (engine::GameObject* up = TwoUp(this)) up->SendMessage("OnPress", pressed);
}

void QingAnSpecialGiftItem::OnClick() {
  if (onQingan) onQingan(this);
}

// ---- The box

void QingAnSpecialBox::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_specialGiftRoot);
  v.Visit(_giftSpecialItem);
  v.VisitAll(mSpecialGiftList);
}

// Example for target 2 with held gifts of targets 3, 2, 1, 3: own gets the 2, the first other gift
// fixes otherTarget at 3, so firstOther gets both 3s and rest gets the 1. Rest may mix several
// targets, ordered by quality alone.
void QingAnSpecialBox::specialGiftSortByTarget(int32_t targetId) {
  std::vector<module_props::PBPropsGrid2> own, firstOther, rest;
  int32_t otherTarget = 0;
  for (const auto& g : mSpecialGiftData) {
    const QinganSpecialData* row = GiftRow(InfoId(g));
    // A held gift the table does not know belongs to no target.
    const int32_t target = row ? row->targetId : 0;
    if (row && target == targetId) {
      own.push_back(g);
    } else if (firstOther.empty() || target == otherTarget) {
      if (firstOther.empty()) otherTarget = target;
      firstOther.push_back(g);
    } else {
      rest.push_back(g);
    }
  }
  auto byQuality = [](const auto& a, const auto& b) { return Quality(InfoId(a)) > Quality(InfoId(b)); };
  // The stable sort keeps gifts of equal quality in their present order, so filling again for the
  // same target does not shuffle the row.
  for (auto* group : {&own, &firstOther, &rest}) std::stable_sort(group->begin(), group->end(), byQuality);
  mSpecialGiftData = std::move(own);
  mSpecialGiftData.insert(mSpecialGiftData.end(), firstOther.begin(), firstOther.end());
  mSpecialGiftData.insert(mSpecialGiftData.end(), rest.begin(), rest.end());
}

void QingAnSpecialBox::setSpecialGiftData(int32_t targetId) {
  // Runs before the regrouping, so a listener still sees the earlier order and items.
  if (changeCallback) changeCallback();
  specialGiftSortByTarget(targetId);
  for (size_t i = 0; i < mSpecialGiftData.size(); ++i) {
    QingAnSpecialGiftItem* item = i < mSpecialGiftList.size() ? mSpecialGiftList[i].get() : nullptr;
    if (item) {
      item->gameObject()->SetActive(true);
    } else if (_giftSpecialItem && _specialGiftRoot) {
      engine::GameObject* go = engine::Instantiate(_giftSpecialItem.get(), _specialGiftRoot->transform());
      go->SetActive(true);
      // Places are 122 apart starting at -245: index 0 gives -245, index 4 gives 243. Reused items
      // keep the place they got here.
      go->transform()->set_localPosition({122.0f * static_cast<float>(i) - 245.0f, 0, 0});
      go->transform()->set_localScale(engine::Vector3::one());
      item = go->GetComponent<QingAnSpecialGiftItem>();
      if (!item) continue;
      // The callback is copied at creation, so clickCallback has to be set before the first fill;
      // a later change does not reach items already made.
      item->onQingan = clickCallback;
      mSpecialGiftList.emplace_back(item);
    } else {
      continue;
    }
    const module_props::PBPropsGrid2& g = mSpecialGiftData[i];
    item->set_ItemId(InfoId(g));
    item->set_ItmeNum(g.props().props_info().props_num());
    const QinganSpecialData* row = GiftRow(InfoId(g));
    item->set_IsSelect(row && row->targetId == targetId);
  }
  for (size_t i = mSpecialGiftData.size(); i < mSpecialGiftList.size(); ++i)
    if (mSpecialGiftList[i]) mSpecialGiftList[i]->gameObject()->SetActive(false);
  if (_specialGiftRoot && _specialGiftRoot->transform()->parent())
    if (auto* drag = _specialGiftRoot->transform()->parent()->gameObject()->GetComponent<UIDragableObject>())
      drag->set_enabled(mSpecialGiftData.size() > 5);
}

void QingAnSpecialBox::setButtonEffect(bool active) {
  for (auto& item : mSpecialGiftList)
    if (item)
      if (auto* box = item->gameObject()->GetComponent<engine::BoxCollider>()) box->enabled = active;
}

// ---- The hope box

void QingAnSpecialHopeBox::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_hopeRoot);
  v.VisitAll(mHopeList);
}

// Cards are made only while mHopeList is empty, 100 apart downwards from 85 (85, -15, -115). A
// call that finds no gifts leaves the list empty, so the next one still makes the cards.
void QingAnSpecialHopeBox::setSpecialHopeData(int32_t targetId) {
  QinganSpecialConfig* t = ProtoManager::Instance().getProto<QinganSpecialConfig>();
  std::vector<QinganSpecialData> gifts = t ? t->getGiftDatasById(targetId) : std::vector<QinganSpecialData>{};
  std::stable_sort(gifts.begin(), gifts.end(),
                   [](const auto& a, const auto& b) { return Quality(a.itemId) > Quality(b.itemId); });
  if (mHopeList.empty()) {
    for (size_t i = 0; i < gifts.size(); ++i)
      if (ItemCard* card = Card(_hopeRoot.get(), {0, 85.0f - 100.0f * static_cast<float>(i), 0}, 0.9f)) {
        card->set_ItemId(gifts[i].itemId);
        mHopeList.emplace_back(card);
      }
    return;
  }
  // Later fills reuse the cards made first; a target with fewer gifts leaves the rest as they were.
  for (size_t i = 0; i < mHopeList.size() && i < gifts.size(); ++i)
    if (mHopeList[i]) mHopeList[i]->set_ItemId(gifts[i].itemId);
}
