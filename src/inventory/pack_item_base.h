#pragma once
// The item cell that every item list shares (bag card, detail, sell and
// amount cells, and the item rows of other screens): a card under
// `_iconRoot`, its name and an amount badge, the press-and-hold tip, and
// drags passed on to the list that holds it.
#include <string>
#include <vector>

#include "engine/object.h"
#include "props/module_props.pb.h"
#include "uikit/ui_label.h"
#include "widgets/cards/card_base.h"

class PackItemBase : public engine::Behaviour {
 public:
  PackItemBase();
  PackItemBase(const PackItemBase& o);

  engine::Ref<engine::Transform> _iconRoot;
  engine::Ref<uikit::UILabel> _itemName;
  engine::Ref<uikit::UILabel> _itemNum;

  void setItem(const module_props::PBPropsGrid2& prop);
  void setItem(const module_props::PBPropsInfo& info, int propPos);
  void setItem(int id, int infoId, int type, int num, int pos);
  void setCardDepth(int baseDepth);

  int Pos() const { return mPos; }
  int ItemId() const { return mItemId; }
  int getItemId() const { return mItemId; }
  int Type() const { return mType; }
  int ItemNum() const { return mItemNum; }
  CardBase* card() const { return mItemCard.get(); }
  virtual engine::GameObject* dragRoot() { return gameObject(); }

  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_iconRoot);
    v.Visit(_itemName);
    v.Visit(_itemNum);
    v.Visit(mItemCard);
  }

 protected:
  void Start() override;
  engine::Ref<CardBase> mItemCard;
  int mPos = -1;
  int mItemId = 0;
  int mType = 0;
  int mItemNum = 0;
};

// The names that make the action texts "Pack_" + name; a value without a name gives its number.
namespace pack_names {
std::string ItemTypeName(int itemType);
std::string OtherTypeName(int otherType);
}  // namespace pack_names

class OtherConfigData;

// The action hints of one popup's cards, looked up once for each kind of item
// rather than once a card.
class PackHintTexts {
 public:
  // The hint for an item of `itemType`; `other` is the item's other-config row (items of
  // the plain item kind only).
  const std::string& Get(int itemType, const OtherConfigData* other);

 private:
  struct Entry {
    int itemType;
    int otherType;
    std::string text;
  };
  std::vector<Entry> mEntries;
};

// The bag card: the item's kind, its action hint under the card and a red dot.
class PackItem : public PackItemBase {
 public:
  PackItem();
  PackItem(const PackItem& o);

  engine::Ref<engine::GameObject> _redDot;
  engine::Ref<uikit::UILabel> _tip;

  // Fills the card from its grid: the item, its kind, its hint (from `hints` when given)
  // and its dot.
  void setData(const module_props::PBPropsGrid2& prop, PackHintTexts* hints = nullptr);
  void OnClick();
  int ItemType() const { return mItemType; }
  // The scroll body of the page: the cell's grandparent.
  engine::GameObject* dragRoot() override;
  // A box whose key is held (or that needs none) shows the dot.
  static bool checkItemDot(int id);
  // The hint's text key for an item of `itemType`; empty when an item has no other-config row.
  static std::string hintKey(int itemType, const OtherConfigData* other);

  void VisitRefs(engine::RefVisitor& v) override {
    PackItemBase::VisitRefs(v);
    v.Visit(_redDot);
    v.Visit(_tip);
  }

 private:
  int mItemType = 0;
  engine::Ref<engine::GameObject> mDragRoot;
};
