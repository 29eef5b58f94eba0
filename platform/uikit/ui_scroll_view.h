#pragma once
// A clipped panel whose content is dragged: dragging moves the panel's
// transform and shifts its clip offset back by the same amount, so the window
// stays put and the content slides. On release the content keeps its momentum
// and springs back inside the window (or is clamped at once without spring).
#include <functional>
#include <tuple>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIProgressBar;

class UIScrollView : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<UIPanel>;
  enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
  enum class DragEffect { None, Momentum, MomentumAndSpring };
  enum class ShowCondition { Always, OnlyIfNeeded, WhenDragging };

  UIScrollView() = default;
  UIScrollView(const UIScrollView&) = default;

  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  bool smoothDragStart = true;
  // Half-speed dragging past the edges, as on phones.
  bool iOSDragEmulation = true;
  float momentumAmount = 35;
  float dampenStrength = 9;
  Vector2 customMovement{1, 0};
  // A wheel step moves the content by this share of the window along its axis.
  float scrollWheelFactor = 0.25f;
  Pivot contentPivot = Pivot::TopLeft;
  engine::Ref<UIProgressBar> horizontalScrollBar;
  engine::Ref<UIProgressBar> verticalScrollBar;
  ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;

  engine::NotCopied<std::function<void()>> onDragStarted;
  engine::NotCopied<std::function<void()>> onDragFinished;
  engine::NotCopied<std::function<void()>> onMomentumMove;
  engine::NotCopied<std::function<void()>> onStoppedMoving;

  UIPanel* panel() const { return GetComponent<UIPanel>(); }
  // Bounds of the content in the panel's space (cached until invalidated).
  Bounds bounds();
  void InvalidateBounds() { bounds_valid_ = false; }
  bool canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0);
  }
  bool canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0);
  }
  // Whether the content is larger than the window along an axis.
  bool shouldMoveHorizontally();
  bool shouldMoveVertically();
  bool shouldMove();
  bool isDragging() const { return pressed_ && drag_started_; }
  Vector3 currentMomentum() const { return momentum_; }
  void set_currentMomentum(Vector3 m) { momentum_ = m; }

  // Touch input (from a drag-scroll area or the object itself).
  void Press(bool pressed);
  // A drag of `delta` screen pixels.
  void Drag(Vector2 delta);
  // A wheel turn: positive shows what lies above (or to the left), at once,
  // kept inside the window.
  void Scroll(float delta);
  void MoveRelative(Vector3 relative);
  void MoveAbsolute(Vector3 absolute);
  // Brings the content back inside the window; by a spring unless `instant`
  // (or the drag effect has no spring). Returns whether it had to move.
  bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
  // Places the content by the relative drag amounts: 0 puts its left (top)
  // edge at the window's, 1 its right (bottom) edge.
  void SetDragAmount(float x, float y, bool updateScrollbars);
  // Back to the start of the content, by the content pivot.
  void ResetPosition();
  // Recomputes the drag amounts and hands them to the scroll bars.
  void UpdateScrollbars(bool recalculateBounds = true);
  Vector2 dragAmount() const { return drag_amount_; }
  void DisableSpring();

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(horizontalScrollBar);
    v.Visit(verticalScrollBar);
  }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Area {
    Vector2 min, max;
  };
  Area clipArea() const;
  // Where the clip centre stands at drag amount 0 and 1 on each axis.
  struct Travel {
    float left, right, top, bottom;
  };
  Travel travel();

  bool pressed_ = false;
  bool drag_started_ = false;
  bool moving_ = false;
  Vector3 momentum_;
  Bounds bounds_;
  bool bounds_valid_ = false;
  Vector2 drag_amount_;
};

// Moves a panel's transform towards a target, shifting its clip offset so the
// window stays put (the scroll view's spring back).
class SpringPanel : public engine::Behaviour {
 public:
  SpringPanel() = default;
  SpringPanel(const SpringPanel&) = default;

  static SpringPanel* Begin(engine::GameObject* go, Vector3 pos, float strength);
  Vector3 target;
  float strength = 10;
  engine::NotCopied<std::function<void()>> onFinished;

 protected:
  void Update() override;
};

// Passes presses, drags and wheel turns on its object (a list cell, a background) to a
// scroll view, the nearest one above unless set.
class UIDragScrollView : public engine::Behaviour {
 public:
  UIDragScrollView();
  UIDragScrollView(const UIDragScrollView&) = default;

  engine::Ref<UIScrollView> scrollView;
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(scrollView); }

  void OnPress(bool pressed);
  void OnDrag(Vector2 delta);
  void OnScroll(float delta);

 protected:
  void Start() override;

 private:
  void RegisterHandlers();
  UIScrollView* Find();
};

}  // namespace uikit
