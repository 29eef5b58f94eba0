#pragma once
// One keepsake slot of a team position on the equipment tab (card, level,
// whether a spare keepsake could go in, the lock), and the forwarding of
// presses and drags on the pressable parts of the team tabs' lists to the
// list that scrolls them.
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "player/model/records.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/item_card.h"

class TpTokenShow : public engine::Behaviour {
 public:
  static constexpr const char* kUnlockKey = "Plunder_Token";

  TpTokenShow();
  TpTokenShow(const TpTokenShow& o);

  engine::Ref<uikit::UISprite> spriteBg;
  engine::Ref<uikit::UILabel> labelLevel, mLabelName, mLabelUnlockLevel;
  engine::Ref<engine::GameObject> mGoHave, mGoNone, mGoLock;

  void onInitToken(int teamPos, int index);
  void onRefresh();
  void OnClick();
  // Whether the bag holds a keepsake of slot kind `index` that no position wears.
  static bool onCheckPos(int index);
  static bool checkEquipPos(const GridRecords& list);

  bool stateNull() const { return mStateNull; }
  int unlockLevel() const { return limitLevel; }
  ItemCard* card() const { return mItemCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int mTeamPos = -1;
  int mIndex = -1;
  bool mStateNull = true;
  int limitLevel = 7;
  bool Init = false;
  engine::Ref<ItemCard> mItemCard;
};

// Passes "OnPress" and "OnDrag" on to the object four parents above it (the
// list's drag area), found on first use.
class TokenAddItem : public engine::Behaviour {
 public:
  static constexpr int kLevelsUp = 4;

  TokenAddItem();
  TokenAddItem(const TokenAddItem& o);

  void OnPress(bool isPressed);
  void OnDrag(engine::Vector2 delta);
  engine::GameObject* dragRoot();

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mDragRoot); }

 private:
  engine::Ref<engine::GameObject> mDragRoot;
};
