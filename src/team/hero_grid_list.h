#pragma once
// A kit for choosing heroes by touch: a grid of hero cards that flies in and
// out page by page, the gestures of a grid card (held to drag, flicked to
// slide, released to drop), the dragged card and the selection slot that
// notices a dragged hero over it and gives its hero up to a downward pull.
// What the heroes mean is the owning screen's: it sets the callbacks.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "inventory/hero_drag_component.h"
#include "ui/motion/drag_component.h"
#include "ui/motion/hero_droped_component.h"
#include "ui/ui_config.h"
#include "widgets/cards/hero_card.h"

class HeroGridItem;
using HeroGridItemDelegate = std::function<void(HeroGridItem* item, engine::Vector2 vector)>;

struct ItemData {
  int heroId = 0;
  int heroPos = -1;
  bool isEnabled = true;
  HeroGridItemDelegate onStarted, onDrag, onDragOver, onSlide;
};

class HeroGridItem : public engine::Behaviour {
 public:
  static constexpr float action_delay = 0.2f;
  static constexpr float slide_min_px = 10.0f;

  HeroGridItem();
  HeroGridItem(const HeroGridItem& o);

  int row = 0;
  int column = 0;
  engine::Vector3 targetPos;
  engine::Ref<engine::GameObject> mask;

  void setData(const ItemData& data);
  void set_isEnabled(bool v);
  bool isEnabled() const { return mIsEnabled; }
  int heroId() const { return mCard ? mCard->heroId() : -1; }
  int heroPos() const { return mHeroPos; }
  HeroCard* card() const { return mCard.get(); }

  // The kit's touch events.
  void OnPress(bool isPress);
  void OnDrag(engine::Vector2 delta);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Update() override;

 private:
  engine::Vector2 TouchPosition();

  bool mIsEnabled = true;
  engine::Ref<HeroCard> mCard;
  int mHeroPos = -1;
  engine::NotCopied<HeroGridItemDelegate> mOnDrag, mOnDragOver, mOnSlide;
  engine::Ref<UIConfig> mUIConfig;
  float mPressedTime = -1;
  bool mActionJudging = false;
  bool mDragging = false;
  engine::Vector2 mPressedPos, mCurTouchPos;
};

// Not a behaviour: the owner keeps it as long as it shows pages.
class HeroGridList {
 public:
  static constexpr int kColumns = 5;
  static constexpr float kTravel = 640;
  static constexpr float kDuration = 0.3f;
  static constexpr float kStagger = 0.05f;

  HeroGridList(HeroGridItem* tpl, engine::Transform* parent, engine::Vector3 pos, float dx, float dy, int baseDepth);

  // The old page leaves first; the new one enters from the side it leaves toward.
  std::vector<HeroGridItem*> draw(const std::vector<ItemData>& datas, bool fromRight);
  // The seconds until the last old card is gone.
  float clear(bool fromRight);

  bool clearing() const { return *mClearing; }
  const std::vector<engine::Ref<HeroGridItem>>& items() const { return mCurItems; }

 private:
  engine::Ref<HeroGridItem> mTemplate;
  engine::Ref<engine::Transform> mParent;
  engine::Vector3 mPosition;
  float mDx, mDy;
  int mBaseDepth;
  // Shared with the last leaving tween's callback, which may outlive the list.
  std::shared_ptr<bool> mClearing = std::make_shared<bool>(false);
  std::vector<engine::Ref<HeroGridItem>> mCurItems;
};

// Put back at its start and moved to its end over and over while enabled.
class HeroRemoveTip : public engine::Behaviour {
 public:
  HeroRemoveTip() = default;
  HeroRemoveTip(const HeroRemoveTip&) = default;

  engine::Vector3 positionFrom, positionTo;
  float duration = 0.6f;

 protected:
  void OnEnable() override;
};

class HeroSelectedComponent : public HeroDropedComponent<HeroDragComponent> {
 public:
  using HeroSelectedComponentDelegate = std::function<void(HeroSelectedComponent* item)>;

  HeroSelectedComponent() = default;
  HeroSelectedComponent(const HeroSelectedComponent& o)
      : HeroDropedComponent<HeroDragComponent>(o), removeTip(o.removeTip), heroPos(o.heroPos) {}

  engine::Ref<HeroRemoveTip> removeTip;
  int heroPos = -1;
  engine::NotCopied<HeroSelectedComponentDelegate> onRemove;

  int heroId() const { return mCard ? mCard->heroId() : -1; }
  void set_heroId(int id);
  bool valid() const { return mValid; }
  int tobeReplacedByPos() const { return mToBeReplaceByPos; }
  void clearStatus() { mToBeReplaceByPos = -1; }
  void moveFrom(engine::Vector3 position);

  void VisitRefs(engine::RefVisitor& v) override {
    HeroDropedComponent<HeroDragComponent>::VisitRefs(v);
    v.Visit(removeTip);
    v.Visit(mCard);
  }

  // The base's steps (public for the owning screen's tests).
  void onDragEnter(HeroDragComponent* dragComponent) override;
  void onDragExit(HeroDragComponent* dragComponent) override;
  void enableRemoveTip(bool enable) override;
  void removeCard() override;

 private:
  engine::Ref<HeroCard> mCard;
  bool mValid = false;
  int mToBeReplaceByPos = -1;
};
