#pragma once
// A broadcast bar: the banner one text runs through. The bar plays in, the
// text scrolls across a clipped strip (a horn message moves to the centre,
// waits and leaves), the bar plays out and tells its manager it is done.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/box_collider.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

enum class BroadcastType { None = 0, Broadcast = 1, LoudSpeaker = 2, GMBroadcast = 3 };
using BroadcastTweenDelegate = std::function<void()>;
using BroadcastQueue = std::deque<std::string>;

class BroadcastBase : public PanelBase {
 public:
  static constexpr const char* kOffsetKey = "broadcast_offsety";

  BroadcastBase() = default;
  BroadcastBase(const BroadcastBase&) = default;

  engine::NotCopied<PanelBaseDelegate> onDie;
  engine::Ref<uikit::UIPanel> clippingPanel;
  engine::Ref<uikit::UILabel> textContent;
  float speed = 100;
  float loudWaitTime = 1.0f;
  float loudLastWaitTime = 60.0f;
  float textMovetoCenter = 0.5f;
  bool deleteState = false;
  BroadcastType nowBroadcastType = BroadcastType::None;

  // Set in the prefab: the object moved up and down, the distance from the
  // top of the screen, the drag area.
  engine::Ref<engine::Transform> offset;
  float margin = 120;
  engine::Ref<engine::BoxCollider> dragCollider;
  bool dragable = true;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override { return false; }
  void PreDestroy() override;
  void StartTimer(float lifeTime, std::function<void(BroadcastBase*)> callback);
  void scrollText(const std::string& content);
  void onBack();
  void Back() { onBack(); }
  virtual void playIn(BroadcastTweenDelegate callback) = 0;
  virtual void playOut(BroadcastTweenDelegate callback) = 0;

  bool timerRunning() const { return mStartTimer; }
  float lifeTimeLeft() const { return mLifeTime; }

  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(clippingPanel);
    v.Visit(textContent);
    v.Visit(offset);
    v.Visit(dragCollider);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  // The text's position tween, cleared of earlier finish callbacks.
  void MoveText(engine::Vector3 target, float duration, bool ignoreTimeScale, std::function<void()> finished);
  void TextWait(engine::Vector3 center, engine::Vector3 finalPos);
  void LastTextStayHere(engine::Vector3 center, engine::Vector3 finalPos);
  void TextSrollOver(engine::Vector3 finalPos);
  float TopY();

  float mLifeTime = 10;
  bool mStartTimer = false;
  engine::NotCopied<std::function<void(BroadcastBase*)>> mLifeTimeEndCallback;
  std::shared_ptr<BroadcastQueue> mLoudQueue;
};

// The transparent bars: the background slides in from the right and out to
// the left.
class BroadcastTransparent : public BroadcastBase {
 public:
  BroadcastTransparent() = default;
  BroadcastTransparent(const BroadcastTransparent&) = default;

  engine::Ref<engine::GameObject> background;

  void playIn(BroadcastTweenDelegate callback) override;
  void playOut(BroadcastTweenDelegate callback) override;
  std::string panelClassName() const override { return "BroadcastTransparent"; }
  void VisitRefs(engine::RefVisitor& v) override {
    BroadcastBase::VisitRefs(v);
    v.Visit(background);
  }

 protected:
  void Start() override;

 private:
  engine::Vector3 mCachedBackgroundPosition;
};

class GMBroadcastTransparent : public BroadcastTransparent {
 public:
  GMBroadcastTransparent() = default;
  GMBroadcastTransparent(const GMBroadcastTransparent&) = default;
  std::string panelClassName() const override { return "GMBroadcastTransparent"; }
};

class LoudSpeakerBroadcastTransparent : public BroadcastTransparent {
 public:
  LoudSpeakerBroadcastTransparent() = default;
  LoudSpeakerBroadcastTransparent(const LoudSpeakerBroadcastTransparent&) = default;
  std::string panelClassName() const override { return "LoudSpeakerBroadcastTransparent"; }
};

// The bar whose background grows from a small to a big size, then shrinks
// back after the text has run.
class BroadcastCommon : public BroadcastBase {
 public:
  static constexpr float kFadeTime = 0.2f;
  static constexpr float kGrowTime = 0.3f;
  static constexpr float kShrinkDelay = 0.5f;

  BroadcastCommon() = default;
  BroadcastCommon(const BroadcastCommon&) = default;

  engine::Ref<uikit::UIWidget> background;
  engine::Vector2 backgroundSizeSmall{40, 44};
  engine::Vector2 backgroundSizeBig{600, 44};

  void playIn(BroadcastTweenDelegate callback) override;
  void playOut(BroadcastTweenDelegate callback) override;
  std::string panelClassName() const override { return "BroadcastCommon"; }
  void VisitRefs(engine::RefVisitor& v) override {
    BroadcastBase::VisitRefs(v);
    v.Visit(background);
  }
};
