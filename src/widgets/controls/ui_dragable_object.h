#pragma once
// Finger-dragged content under a clipped panel: the target follows the touch
// on a plane, keeps moving with momentum after release, springs back when
// pulled beyond the panel's clip area and follows the scroll wheel. The
// correction that keeps the content inside acts only along the axes the
// target may be dragged on. `UIDragableObject` (the one the lists use) also
// holds content smaller than its panel at the place of the first press;
// `UICoreDragableObject` is the plain variant placed in prefabs.
#include "engine/behaviour.h"
#include "engine/ray.h"
#include "engine/transform.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_rect.h"
#include "uikit/ui_types.h"

class DragableObjectBase : public engine::Behaviour {
 public:
  enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };

  DragableObjectBase();
  DragableObjectBase(const DragableObjectBase&) = default;

  engine::Ref<engine::Transform> target;
  engine::Vector3 scrollMomentum;
  bool restrictWithinPanel = false;
  // Its corners bound the content; the first widget on the target when empty.
  engine::Ref<uikit::UIRect> contentRect;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  float momentumAmount = 35;
  // The drag axes and their factors.
  engine::Vector3 scale{1, 1, 0};
  // An older single wheel factor, turned into scrollMomentum when enabled.
  float scrollWheelFactor = 0;

  engine::Vector3 dragMovement() const { return scale; }
  void set_dragMovement(engine::Vector3 v) { scale = v; }

  void Restrict();
  void CancelMovement();
  void CancelSpring();
  // Brings `bounds` (in the panel's space) inside the clip area along the drag
  // axes: at once (moving the bounds too) or by a spring. True when it acted.
  virtual bool ConstrainTargetToBounds(engine::Transform* t, engine::Bounds& bounds, bool immediate);

  void OnPress(bool pressed);
  void OnDrag(engine::Vector2 delta);
  void OnScroll(float delta);

  engine::Vector3 momentum() const { return mMomentum; }
  bool pressed() const { return mPressed; }
  uikit::UIPanel* panel() const { return mPanel.get(); }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(target);
    v.Visit(contentRect);
    v.Visit(mPanel);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Runs on every press notification before anything else.
  virtual void OnPressNotified() {}

  void FindPanel();
  void UpdateBounds();
  void Move(engine::Vector3 worldDelta);

  engine::Plane mPlane;
  engine::Vector3 mTargetPos;
  engine::Vector3 mLastPos;
  engine::Ref<uikit::UIPanel> mPanel;
  engine::Vector3 mMomentum;
  engine::Vector3 mScroll;
  engine::Bounds mBounds;
  int mTouchID = 0;
  bool mStarted = false;
  bool mPressed = false;
};

class UICoreDragableObject final : public DragableObjectBase {
 public:
  UICoreDragableObject() = default;
  UICoreDragableObject(const UICoreDragableObject&) = default;
};

class UIDragableObject final : public DragableObjectBase {
 public:
  enum class ConstrainSide { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

  UIDragableObject() = default;
  UIDragableObject(const UIDragableObject&) = default;

  ConstrainSide constrainSide = ConstrainSide::Top;

  static engine::Vector3 SnapPos(engine::Vector3 pos);
  bool ConstrainTargetToBounds(engine::Transform* t, engine::Bounds& bounds, bool immediate) override;

  engine::Vector3 initialTargetPos() const { return mInitialTargetPos; }
  bool targetPosInited() const { return mTargetPosInited; }

 protected:
  void OnPressNotified() override;

 private:
  engine::Vector3 mInitialTargetPos;
  bool mTargetPosInited = false;
};
