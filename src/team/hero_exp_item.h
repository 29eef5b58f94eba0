#pragma once
// A cell of a list of things a hero can use: an item or a hero as a small
// card, its name shortened, and an owned amount (alone, or against the amount
// needed: red when short, green when enough). Taps, presses and a held press
// (repeating while held) go to the owner.
#include <functional>

#include "core/mono_base.h"
#include "engine/not_copied.h"
#include "uikit/ui_label.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"

class HeroItemExp : public MonoBase {
 public:
  using ItemExpHeroClick = std::function<void(HeroItemExp* it)>;
  using ItemExpHeroPress = std::function<void(HeroItemExp* it, bool state)>;
  using ITemExpHeroLongPress = std::function<void(HeroItemExp* it)>;
  // Only the owned amount is shown.
  static constexpr int kNoNeed = -1;

  HeroItemExp() = default;
  HeroItemExp(const HeroItemExp& o);

  engine::NotCopied<ItemExpHeroClick> mClick;
  engine::NotCopied<ItemExpHeroPress> mPress;
  engine::NotCopied<ITemExpHeroLongPress> mLongPress;
  engine::Ref<uikit::UILabel> mItemName, mCount;
  engine::Ref<engine::GameObject> mMask, countBg;

  void InitData(int id, int currentNum, int needNum);
  // Whether the owned amount reaches the need; false for a hero without a config row.
  bool InitDataHero(int id, int currentNum, int needNum);
  void setStuffNum(int count, int needCount);
  void onDestroyCard();

  int ItemId() const { return mItemId; }
  bool Enough() const { return isEnough; }
  int list() const { return mList; }
  void set_list(int v) { mList = v; }
  int CurrentCount() const { return mCurrentCount; }
  void set_CurrentCount(int v) { mCurrentCount = v; }
  void set_NeedCount(int v) { mNeedCount = v; }
  ItemCard* itemCard() const { return iCard.get(); }
  HeroCard* heroCard() const { return hCard.get(); }

  // A name of five characters or more shows its first three and "..".
  static std::string ShortName(const std::string& name);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void Listen();
  void DrawCount(int needNum);
  bool HasCard() const { return iCard || hCard; }
  template <class Card>
  void Place(Card* card);

  int mItemId = -1;
  int mCurrentCount = 0;
  int mNeedCount = 0;
  int mList = 0;
  engine::Ref<ItemCard> iCard;
  engine::Ref<HeroCard> hCard;
  bool isEnough = false;
  bool isInit = false;
};
