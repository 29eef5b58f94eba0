#pragma once
// One slot of the team screen's strip: a battle position (its hero, an open
// place or a locked one with its level) or the support team's slot. A tap on
// a hero selects it, an open place leads to the hero choice (or to where
// heroes come from when the player has none to spare), the support slot opens
// the support team once the role's level allows it.
#include "engine/game_object.h"
#include "engine/math.h"
#include "hero/hero_widgets.h"
#include "uikit/ui_label.h"
#include "widgets/cards/hero_card.h"

class TpHeroItem : public TopHeroSlot {
 public:
  static constexpr int kSupportSlot = 6;
  static constexpr int kHeroSourceItem = 403;
  static constexpr float kCardScale = 0.85f;
  static constexpr int kCardDepth = 5;

  TpHeroItem() = default;
  TpHeroItem(const TpHeroItem& o);

  engine::Ref<engine::GameObject> mGoEmptyPos, mGoLockSupport, mGoUnlockSupport, mGoOnTeamIcon, mGoLockIcon,
      mGoSelectIcon, mGoDragObject, mGoRedDot;
  engine::Ref<uikit::UILabel> mLabelLevel, mLabelUnlockLevel, mLabelSupportLevel;

  void onRefreshData(int teamPos) override;
  void OnClick();
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  void set_StateSelect(bool value) override;
  void set_setDot(bool value) override;
  void onChangeState();

  bool stateSelect() const { return mStateSelect; }
  bool posEmpty() const { return mPosEmpty; }
  bool posLock() const { return mPosLock; }
  bool support() const { return mSupport; }
  int teamPos() const { return mTeamPos; }
  HeroCard* heroCard() const { return mHeroCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void RefreshSupport();

  engine::Ref<HeroCard> mHeroCard;
  bool mStateSelect = false;
  bool mPosEmpty = false;
  bool mPosLock = true;
  bool mSupport = false;
  int mTeamPos = -1;
};
