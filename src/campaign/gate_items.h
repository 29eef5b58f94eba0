#pragma once
// What stands on a gate map page: a gate (one battle; a boss gate shows the
// boss's card), a chest opened once, and the dotted path along a cubic curve
// that leads to an open gate, drawn dot by dot when the gate has just opened.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/module_battle.pb.h"
#include "drop/module_drop.pb.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "tween/tweener/bezier.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class CardBase;

// Effects of the gate map by id; shown through the battle presentation's
// effect manager when one is installed, inside a holder the caller owns.
namespace gate_effects {
constexpr int kNewGate = 3000003;
constexpr int kNewBossGate = 3000008;
constexpr int kBoxCanOpen = 3000009;
constexpr int kBoxOpening = 3000002;
engine::GameObject* Show(int effectId, engine::Transform* parent);
}  // namespace gate_effects

class GateItem : public engine::Behaviour {
 public:
  static constexpr float kBossScale = 0.9f;
  static constexpr float kMiniScale = 0.75f;

  GateItem() = default;
  GateItem(const GateItem& o);

  engine::Ref<uikit::UISprite> mSmallGateIcon;
  engine::Ref<engine::GameObject> mBigGateIconGo;
  engine::Ref<uikit::UISprite> mOrientationCircle;
  engine::Ref<uikit::UISprite> mOrientationIcon;
  engine::Ref<uikit::UILabel> _battleName;
  engine::Ref<uikit::UILabel> _battleLockLabel;
  int mBossId = -1;
  bool mIsUnLock = false;
  module_battle::PBBattleInfo battleData;
  bool hasBattle = false;
  engine::Ref<CardBase> mNpcCard;
  engine::Ref<engine::GameObject> mGateEffect;
  float boss_scale = kBossScale;
  float mini_scale = kMiniScale;

  float getScale() const { return mScale; }
  void Init();
  void SetData(const module_battle::PBBattleInfo& battle, int bossId);
  void RefreshData(const module_battle::PBBattleInfo& battle);
  void InitGate(int bossId);
  void SetStars(int index);
  void SetTimesView(bool visible);
  void PlayUnlockAni();
  void ClearEffect();
  void OnEnterBattle(engine::GameObject* go);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  float mScale = kMiniScale;
};

class GateBoxItem : public engine::Behaviour {
 public:
  GateBoxItem() = default;
  GateBoxItem(const GateBoxItem& o) : engine::Behaviour(o), mBox(o.mBox) {}

  engine::Ref<uikit::UISprite> mBox;
  std::shared_ptr<module_battle::PBStageBox> mBoxData;
  engine::Ref<engine::GameObject> _openEff;
  bool visible = false;
  bool opened = false;
  engine::Ref<engine::GameObject> boxEffect;

  void SetData(const module_battle::PBStageBox& boxData);
  void RefreshData(const module_battle::PBStageBox& boxData) { SetData(boxData); }
  void InitData();
  void OnGetGateBox(engine::GameObject* go);
  // The award preview of a chest or a star award.
  static void PreviewAward(const module_drop::PBDropList* data, bool isStar, bool isGotten);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mBox);
    v.Visit(_openEff);
    v.Visit(boxEffect);
  }

 protected:
  void Start() override;
};

class BigMapLineItem : public engine::Behaviour {
 public:
  BigMapLineItem() = default;
  BigMapLineItem(const BigMapLineItem&) = default;
  // The dot is turned along the path.
  bool direction = false;
};

class BigMapLine : public engine::Behaviour {
 public:
  enum class DrawMode { SpecifiedSteps = 0, SameDistance = 1, Undefined = 2 };
  using LineDrawnDelegate = std::function<void(BigMapLine* line)>;
  static constexpr int kMaxHalvings = 101;

  BigMapLine() = default;
  BigMapLine(const BigMapLine& o) : engine::Behaviour(o), LineItemPrefab(o.LineItemPrefab) {}

  engine::NotCopied<LineDrawnDelegate> onLineDrawn;
  engine::Ref<GateItem> mGateItem;
  engine::Ref<BigMapLineItem> LineItemPrefab;

  void SetLine(int steps, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);
  void SetLine(float distance, float offset, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
               engine::Vector3 p3);
  // False (logged) when no dot spacing could be found; the path then has no dots.
  bool Show(float delay) { return Show(delay, 0); }
  bool Show(float delay, float interval);
  bool onDraw();

  DrawMode drawMode() const { return mDrawMode; }
  const std::vector<engine::Vector3>& path() const { return mPath; }
  const std::vector<engine::Ref<engine::GameObject>>* objects() const { return mObjectsShown ? &mObjects : nullptr; }
  bool isTweening() const { return mIsTweening; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mGateItem);
    v.Visit(LineItemPrefab);
    v.VisitAll(mObjects);
  }

 protected:
  void Update() override;

 private:
  bool FindEqualSpacing();

  DrawMode mDrawMode = DrawMode::Undefined;
  Bezier mBezier;
  int mTotalSteps = 0;
  int mStep = 0;
  float mDistance = 0;
  float mOffset = 1.0f;
  float mTimeCount = 0;
  float mInterval = 0;
  engine::Vector3 b1, b2;
  bool mObjectsShown = false;
  std::vector<engine::Ref<engine::GameObject>> mObjects;
  std::vector<engine::Vector3> mPath;
  bool mIsTweening = false;
};
