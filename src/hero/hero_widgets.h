#pragma once
// The small widgets of the hero screens: the class icon and quality frame,
// the team position dots, the experience book and the strip of the team's
// heroes at the top of a hero screen.
#include <functional>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "engine/not_copied.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

#include "widgets/cards/card_base.h"
#include "widgets/cards/hero_card.h"

class HeroConfigData;

// The class icon and, when there is one, the quality frame of a hero.
class HeroOrientation : public MonoBase {
 public:
  HeroOrientation() = default;
  HeroOrientation(const HeroOrientation&) = default;

  engine::Ref<uikit::UISprite> m_spriteIcon;
  engine::Ref<uikit::UISprite> m_spriteSlot;

  // A null row hides the icon.
  void SetData(const HeroConfigData* data);
  static std::string SlotSprite(int color);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_spriteIcon);
    v.Visit(m_spriteSlot);
  }
};

// A centred row of dots, one per team position, one of them marked.
class HeroTeamPositionPoint : public MonoBase {
 public:
  static constexpr float mDis = 40;

  HeroTeamPositionPoint() = default;
  HeroTeamPositionPoint(const HeroTeamPositionPoint&) = default;

  // Each dot has the children "teampoint1" (marked) and "teampoint2" (plain).
  engine::Ref<engine::GameObject> mGoPosPoint;
  std::vector<engine::Ref<engine::GameObject>> mTeamPoses;

  void setPointPos(int value);
  void setTeamPoint(int count, int index) { UpgrateTeamPoint(count, index); }
  void UpgrateTeamPoint(int currentCount, int index);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mGoPosPoint);
    for (auto& p : mTeamPoses) v.Visit(p);
  }
};

// An experience book: its card, its count and its name. A tap raises the
// click; a finger held on it raises the repeat 0.2 s after the press and
// then every 0.5 s. The release that ends a hold is not a click.
class ItemExpBook : public MonoBase {
 public:
  using BookDelegate = std::function<void(ItemExpBook*)>;
  static constexpr float kFirstRepeat = 0.2f;
  static constexpr float kRepeat = 0.5f;

  ItemExpBook() = default;
  ItemExpBook(const ItemExpBook& o);

  engine::Ref<engine::Transform> mCardRoot;
  engine::Ref<uikit::UILabel> mLabelName;
  engine::Ref<uikit::UILabel> mLabelCount;
  engine::Ref<engine::GameObject> mCountBg;
  engine::Ref<engine::GameObject> mUseTip;

  engine::NotCopied<BookDelegate> mClick;
  engine::NotCopied<BookDelegate> mLongPress;
  engine::NotCopied<std::function<void(ItemExpBook*, bool)>> mPress;

  void InitData(int id, int useLevel, int index);
  int ItemId() const { return mItemId; }
  int CurrentCount() const { return mCount; }
  void set_CurrentCount(int count);
  int Index() const { return mIndex; }
  int UseLevel() const { return mUseLevel; }
  void refreshSat();
  void set_ItemSat(float saturation);
  CardBase* card() const { return mCard.get(); }

  // The kit's gestures (also called by tests).
  void OnPressed(bool pressed);
  void OnClicked();

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Usable(bool toast);

  engine::Ref<CardBase> mCard;
  int mItemId = 0;
  int mUseLevel = 0;
  int mIndex = 0;
  int mCount = -1;
  bool mHeld = false;
  bool mRepeated = false;
  float mHeldFor = 0;
  float mNextRepeat = 0;
};

// One slot of a strip built from a slot template: what the strip asks of it.
// The team screen's slots (a hero, an open or locked place, the support team)
// derive from it; the hero screens' strips make plain cards instead.
class TopHeroSlot : public MonoBase {
 public:
  TopHeroSlot() = default;
  TopHeroSlot(const TopHeroSlot& o) : MonoBase(o) {}

  // Set by the strip: a tap on a slot that holds a hero selects it.
  engine::NotCopied<std::function<void(int teamPos)>> OnClickState;

  virtual void onRefreshData(int teamPos) = 0;
  virtual void set_StateSelect(bool value) = 0;
  virtual void set_setDot(bool value) = 0;
};

// The team's heroes in a row at the top of a hero screen; a tap chooses a
// hero. Without a slot template (the hero screens) it shows the team's heroes
// as cards with the position dots under them. With one (the team screen) it
// holds seven slots: slot 0 apart under mTransRoleRoot, slots 1 to 6 in the
// scrolled part mTransRoot, 95 apart, the last one the support team's.
class TpTeamTopHeros : public MonoBase {
 public:
  TpTeamTopHeros() = default;
  static constexpr float mDistance = 95.0f;
  static constexpr float mStarPos = -116.0f;
  static constexpr int MAX_SLOT = 7;
  static constexpr int kSlotDepth = 5;

  TpTeamTopHeros(const TpTeamTopHeros& o);

  engine::Ref<engine::Transform> mItemRoot;
  engine::Ref<HeroTeamPositionPoint> mPoints;
  engine::NotCopied<std::function<void(int teamPos)>> SelectItem;
  // The slot mode's parts (set in the prefab).
  engine::Ref<engine::Transform> mTransRoleRoot;
  engine::Ref<engine::Transform> mTransRoot;
  engine::Ref<engine::GameObject> mGoHeroItem;
  float mDuration = 0.3f;

  // Builds the slots once (slot mode; nothing without a template).
  void onInitInfo();
  void onRefreshData();
  // Selects that team position and tells SelectItem, when selection is on and it differs.
  void OnChangeIndex(int teamPos);
  void onSelectIndex(int teamPos) { OnChangeIndex(teamPos); }
  // Marks the hero a screen shows, without telling SelectItem.
  void MarkShown(int teamPos);
  void BtnState(bool enabled) { mEnabled = enabled; }
  void set_BtnState(bool enabled) { mEnabled = enabled; }
  bool btnEnabled() const { return mEnabled; }
  int selected() const { return mSelected; }
  HeroCard* card(int teamPos) const;
  bool slotMode() const { return static_cast<bool>(mGoHeroItem); }
  TopHeroSlot* slot(int index) const;
  int slotCount() const { return static_cast<int>(mHeroItems.size()); }

  // The red dot of a position: its slot's, or over its card (the card's child
  // "RedDot", shown by scale); a card or slot made later takes the dot it was given.
  void onSetRedDot(int team, bool state);
  bool redDot(int team) const;
  // Scrolls the row so that a position is in view (the tutorial's team step);
  // 0 and below leave the row. Slot mode: the scrolled part's x becomes
  // TransX(position). Cards: position 1 stands where the row rests, the others
  // shifted as TransX shifts them.
  void onSetTransPosition(int teamPos);
  // The scrolled part's x for a position: -116 - (position - 1) x 95, -401 from 5 on.
  static float TransX(int teamPos);
  // Slot mode: tweens the scrolled part so that the selected slot is in view.
  void ReArrangePosition();
  // Where ReArrangePosition takes the scrolled part for a selected slot.
  static float ArrangeX(int index);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowDot(int team);
  void RefreshCards();
  void Select(int teamPos);
  engine::GameObject* TakeSlotCopy(size_t index, engine::Transform* parent);

  std::vector<engine::Ref<HeroCard>> mCards;
  std::vector<engine::Ref<TopHeroSlot>> mHeroItems;
  // The slots' copies made as the strip is made, under a hidden holder, until they are filled.
  engine::Ref<engine::GameObject> mSlotsAhead;
  std::vector<engine::Ref<engine::GameObject>> mSlotCopies;
  engine::Ref<engine::GameObject> mTopRootGo;
  std::vector<bool> mDots;
  float mRestX = 0;
  float mRootOffsetY = 0;
  bool mRestKnown = false;
  bool init = false;
  int mSelected = -1;
  bool mEnabled = true;
};
