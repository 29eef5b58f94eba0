#pragma once
// Tip panels of an item (or an item's fragment) and of an NPC hero: a card,
// the name in the card's quality colour and a description; the background,
// separator and top part grow upward with the description. Screens own one in
// their prefab and show it when a fill succeeds.
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_widget.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"

class ChooseBattleInfoBase : public engine::Behaviour {
 public:
  static constexpr int kCardDepth = 5;

  ChooseBattleInfoBase() = default;
  ChooseBattleInfoBase(const ChooseBattleInfoBase& o)
      : engine::Behaviour(o), _background(o._background), _line(o._line), _tops(o._tops), _cardRoot(o._cardRoot),
        _textName(o._textName), _textDesc(o._textDesc) {}

  engine::Ref<uikit::UIWidget> _background;
  engine::Ref<uikit::UIWidget> _line;
  engine::Ref<engine::GameObject> _tops;
  engine::Ref<engine::Transform> _cardRoot;
  engine::Ref<uikit::UILabel> _textName;
  engine::Ref<uikit::UILabel> _textDesc;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_background);
    v.Visit(_line);
    v.Visit(_tops);
    v.Visit(_cardRoot);
    v.Visit(_textName);
    v.Visit(_textDesc);
  }

 protected:
  // Notes the prefab's sizes and places the new card under the card root.
  void FirstUse(CardBase* card);
  // Name, description and growth from a filled card; false (nothing changed) when it is not valid.
  bool Fill(const CardBase* card, const std::string& des);

  int mCachedBackgroundHeight = 0;
  engine::Vector3 mCachedLinePosition;
  float mCachedDescHeight = 0;
};

class ChooseBattleItemInfo : public ChooseBattleInfoBase {
 public:
  ChooseBattleItemInfo() = default;
  ChooseBattleItemInfo(const ChooseBattleItemInfo& o) : ChooseBattleInfoBase(o) {}

  bool setItem(int itemId) { return setItem(itemId, false, std::string()); }
  bool setItem(int itemId, bool isFrag) { return setItem(itemId, isFrag, std::string()); }
  bool setItem(int itemId, bool isFrag, const std::string& des);
  ItemCard* card() const { return mCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    ChooseBattleInfoBase::VisitRefs(v);
    v.Visit(mCard);
  }

 private:
  engine::Ref<ItemCard> mCard;
};

class ChooseBattleNpcInfo : public ChooseBattleInfoBase {
 public:
  ChooseBattleNpcInfo() = default;
  ChooseBattleNpcInfo(const ChooseBattleNpcInfo& o) : ChooseBattleInfoBase(o) {}

  bool setNpc(int npcId) { return setNpc(npcId, std::string()); }
  bool setNpc(int npcId, const std::string& des);
  HeroCard* card() const { return mCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    ChooseBattleInfoBase::VisitRefs(v);
    v.Visit(mCard);
  }

 private:
  engine::Ref<HeroCard> mCard;
};
