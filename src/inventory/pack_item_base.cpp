/*
 * Fills a bag cell with an item's card, name and count, and lets the cell react to taps, drags and
 * presses. The setItem overloads end in the one with five arguments, which keeps or replaces the
 * card and then stores the item's values. Those stored values serve later events: the tip asks for
 * the id, and a tap passes id, position and count to the detail popup. PackItem adds the red dot
 * and the hint on top of this, from the config rows of the item. The functions in pack_names
 * supply parts of text keys, for the hints here and the popup's captions.
 */
#include "inventory/pack_item_base.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/item_kind.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "player/model/pack_data.h"
#include "widgets/colors/const_define.h"
#include "inventory/pack_detail_popup.h"
#include "ui/overlay/item_tips.h"
#include "widgets/cards/card_creater.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

// The first three are compared with the props type carried by the grid, not with the ItemType
// column of the config row.
constexpr int kPackHeroKind = 4;
constexpr int kFaceKind = 8;
constexpr int kFragmentKind = 6;
constexpr int kCardDepth = 5;

const ItemConfigData* ItemRow(int id) {
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  return items ? items->getItemConfigData(id) : nullptr;
}

OtherConfigData* OtherRow(int id) {
  auto* others = ProtoManager::Instance().getProto<OtherConfig>();
  return others ? others->getOtherData(id) : nullptr;
}

}  // namespace

namespace pack_names {

// The result is appended to "Pack_" to form a text key, so renaming one here also needs the
// language texts changed. A number without a case comes back as digits: 50 gives "50".
std::string ItemTypeName(int t) {
  switch (t) {
    case 0: return "None";
    case 2: return "Item";
    case 3: return "Equip";
    case 5: return "Soul";
    case 6: return "PlunderFragment";
    case 7: return "Glyph";
    case 13: return "Token";
    case 14: return "Gem";
    case 101: return "Blueprint";
    case 102: return "Stuff";
    default: return std::to_string(t);
  }
}

std::string OtherTypeName(int t) {
  static const char* const kNames[] = {"Default",      "Consume",       "Plunder",     "ShopRefresh", "Recruit",
                                       "EvolutionPill", "SweepPapaer",  "QingAnSpecil", "FaceTicket", "FaceTicketFrag",
                                       "TurnCardFlow",  "ExpPill",      "Box",         "Xinji",       "JingL",
                                       "ForbiddenCity", "KungfuShop",   "ArenaShop",   "GuildShop",   "LoudSpeaker",
                                       "Qinpu"};
  // The table is indexed by the number itself, so its order is fixed: 1 gives "Consume" and 19
  // "LoudSpeaker". An entry put in the middle would shift those after it, and one added at the end
  // needs the bound of 20 raised too.
  if (t >= 0 && t <= 20) return kNames[t];
  // The popup passes -1 when an item has no row in the other table.
  if (t == -1) return "None";
  if (t == 99) return "RedBag";
  return std::to_string(t);
}

}  // namespace pack_names

// ---- PackItemBase

PackItemBase::PackItemBase() {
  // The names given here must stay the same as the message names, since SendMessage addresses a
  // handler by its name.
  RegisterMethod("OnDrag", &PackItemBase::OnDrag);
  RegisterMethod("OnPress", &PackItemBase::OnPress);
}

// The fields are copied one by one, so a new one has to be added to this list or a copied cell
// starts with its default.
PackItemBase::PackItemBase(const PackItemBase& o)
    : engine::Behaviour(o),
      _iconRoot(o._iconRoot),
      _itemName(o._itemName),
      _itemNum(o._itemNum),
      mItemCard(o.mItemCard),
      mPos(o.mPos),
      mItemId(o.mItemId),
      mType(o.mType),
      mItemNum(o.mItemNum) {}

void PackItemBase::setItem(const module_props::PBPropsGrid2& prop) {
  const auto& info = prop.props().props_info();
  setItem(info.props_id(), info.props_info_id(), info.props_type(), info.props_num(), prop.pos());
}

void PackItemBase::setItem(const module_props::PBPropsInfo& info, int propPos) {
  setItem(info.props_id(), info.props_info_id(), info.props_type(), info.props_num(), propPos);
}

void PackItemBase::setItem(int id, int infoId, int type, int num, int pos) {
  auto* itemCard = dynamic_cast<ItemCard*>(mItemCard.get());
  // Keeping the card requires an ItemCard, so a cell that held another sort of card gets a new
  // one. Types 4 and 8 also force a new card.
  const bool reuse = itemCard && id == mItemId && type != kPackHeroKind && type != kFaceKind;
  if (!reuse && mItemCard) {
    engine::Object::Destroy(mItemCard->gameObject());
    // Cleared at once, because the next test makes the new card only when this reference is empty.
    mItemCard = nullptr;
  }
  if (!mItemCard) {
    // Made in place: a card made at the top and then moved under a hidden cell woke and slept
    // again, every widget joining and leaving a panel.
    CardBase* card = CardCreater::CreateCard(id, infoId, type, false, _iconRoot.get());
    // If no card could be made, the cell goes on without one: the name is left alone, but the
    // count and the stored values below are still updated.
    if (card) {
      if (_iconRoot) {
        card->transform()->set_localPosition(engine::Vector3::zero());
        card->transform()->set_localScale(engine::Vector3::one());
      }
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kCardDepth);
      mItemCard = card;
      if (_itemName) {
        _itemName->set_text(card->CardName());
        _itemName->set_color(ConstDefine::GetColor(card->CardColor()));
      }
    }
  } else if (itemCard) {
    // A kept card takes its new id through one of two setters, since a fragment is looked up
    // differently from a whole item.
    if (type == kFragmentKind) {
      itemCard->set_FragmentId(infoId);
    } else {
      itemCard->set_ItemId(infoId);
    }
  }
  if (_itemNum) {
    // A single one hides its count: the count's badge, or the count alone where it lies on the
    // item itself (hiding its parent then would hide the whole item).
    engine::Transform* badge = _itemNum->transform()->parent();
    if (badge == nullptr || badge == transform()) badge = _itemNum->transform();
    badge->gameObject()->SetActive(num > 1);
    _itemNum->set_text("\xC3\x97" + LanguageUtil::CompressNumber(num));
  }
  // Stored last, because the reuse test at the top still needs the value from the previous call.
  mPos = pos;
  mItemId = infoId;
  mType = type;
  mItemNum = num;
}

void PackItemBase::setCardDepth(int baseDepth) {
  if (mItemCard) UIWidgetDepthFixer::setBaseDepth(mItemCard->gameObject(), baseDepth);
}

void PackItemBase::Start() {
  // A cell that holds nothing yet (a box not opened) has no tip to look up.
  if (!_iconRoot || mItemId == 0) return;
  // The tip receives a bound getter instead of a number, so a cell filled again later can answer
  // with its new id.
  auto id = engine::Bind(this, &PackItemBase::getItemId);
  // The item table is asked first and the hero table only after it. An id found in neither gets no
  // tip. The choice between the two sorts of tip is made once, here.
  if (ItemRow(mItemId)) {
    TipManager::RegisterTipEvent(_iconRoot->gameObject(), id);
  } else if (auto* heroes = ProtoManager::Instance().getProto<HeroConfig>(); heroes && heroes->getHeroConfigData(mItemId)) {
    TipManager::RegisterTipEvent(_iconRoot->gameObject(), id, TipType::Hero);
  }
}

void PackItemBase::OnDrag(engine::Vector2 delta) {
  engine::GameObject* root = dragRoot();
  // Passes the drag on to the object that should move. Without the second test a cell that is its
  // own root would send the message to itself without end.
  if (root && root != gameObject()) root->SendMessage("OnDrag", delta);
}

void PackItemBase::OnPress(bool pressed) {
  engine::GameObject* root = dragRoot();
  if (root && root != gameObject()) root->SendMessage("OnPress", pressed);
}

// ---- PackItem

PackItem::PackItem() { RegisterMethod("OnClick", &PackItem::OnClick); }

// mDragRoot is left out, so a copy finds the root above its own place instead of using that of the
// original.
PackItem::PackItem(const PackItem& o) : PackItemBase(o), _redDot(o._redDot), _tip(o._tip), mItemType(o.mItemType) {}

// The root is two levels up, or the cell itself when there is no such ancestor. It is looked up on
// the first call and then kept, so moving the cell under another parent later does not change it.
engine::GameObject* PackItem::dragRoot() {
  if (!mDragRoot) {
    engine::Transform* p = transform()->parent();
    p = p ? p->parent() : nullptr;
    mDragRoot = p ? p->gameObject() : gameObject();
  }
  return mDragRoot.get();
}

namespace {

bool DotFor(const ItemConfigData* row, const OtherConfigData* other) {
  if (!row || row->ItemType != static_cast<int>(ItemType::Item) || !other) return false;
  // The dot means that the item can be used now: either it needs nothing else, or the pack holds
  // at least one of the related item. A box whose key is missing shows no dot and gets one with
  // the first key.
  return other->related == 0 || PackData::Instance().GetPropNumById(other->related) >= 1;
}

}  // namespace

// Builds a text key, not the text. Blueprints, stuff and plain items of use Default share the
// look-up hint; a consumable gives "Pack_Consume" and equipment "Pack_Equip".
std::string PackItem::hintKey(int itemType, const OtherConfigData* other) {
  if (itemType == static_cast<int>(ItemType::Blueprint) || itemType == static_cast<int>(ItemType::Stuff))
    return "Pack_Look_Up";
  if (itemType == static_cast<int>(ItemType::Item)) {
    if (!other) return {};
    if (other->otherType == OtherType::Default) return "Pack_Look_Up";
    return "Pack_" + pack_names::OtherTypeName(static_cast<int>(other->otherType));
  }
  return "Pack_" + pack_names::ItemTypeName(itemType);
}

// Keeps the translated hint for each pair of kind and use, so a bag with many consumables
// translates theirs once. A plain item must come with its other row, as a missing one would share
// the pair with use Default; setData returns before calling in that case.
const std::string& PackHintTexts::Get(int itemType, const OtherConfigData* other) {
  // Only a plain item's hint depends on its other-config row.
  const int otherType = itemType == static_cast<int>(ItemType::Item) && other ? static_cast<int>(other->otherType) : 0;
  for (const Entry& e : mEntries)
    if (e.itemType == itemType && e.otherType == otherType) return e.text;
  mEntries.push_back({itemType, otherType, LanguageUtil::Get(PackItem::hintKey(itemType, other))});
  return mEntries.back().text;
}

void PackItem::setData(const module_props::PBPropsGrid2& prop, PackHintTexts* hints) {
  setItem(prop);
  // One look-up of each row serves the kind, the dot and the hint.
  const int id = prop.props().props_info().props_info_id();
  const ItemConfigData* row = ItemRow(id);
  if (row) mItemType = row->ItemType;
  // The other table is read for plain items alone, since the dot and the hint ignore it for the
  // remaining kinds.
  const OtherConfigData* other = mItemType == static_cast<int>(ItemType::Item) ? OtherRow(id) : nullptr;
  if (_redDot) _redDot->SetActive(DotFor(row, other));
  transform()->set_localScale(engine::Vector3::one());
  gameObject()->SetActive(true);
  // The dot is set before this point, so a cell without a hint label still shows it.
  if (!_tip) return;
  if (mItemType == static_cast<int>(ItemType::Item) && !other) return;
  // The cache is optional, and the text is the same either way; passing one merely saves repeated
  // look-ups while many cells are filled.
  if (hints) {
    _tip->set_text(hints->Get(mItemType, other));
  } else {
    _tip->set_text(LanguageUtil::Get(hintKey(mItemType, other)));
  }
}

// The popup looks the position up again at the tap; id and count are its fallback when the grid is
// empty by then.
void PackItem::OnClick() { PackDetailPopup::showDetailPopup(ItemId(), Pos(), ItemNum()); }

// Applies the cells' dot rule to a bare id, for callers without a cell. An unknown id gives false.
bool PackItem::checkItemDot(int id) {
  const ItemConfigData* row = ItemRow(id);
  return DotFor(row, row && row->ItemType == static_cast<int>(ItemType::Item) ? OtherRow(id) : nullptr);
}
