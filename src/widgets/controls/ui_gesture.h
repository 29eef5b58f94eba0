#pragma once
// Classifies one press on a collider as a click (few drag events), a drag (a
// stream of deltas, in design units) or a slide (a quick flick in one of four
// directions), measuring direction, distance and a smoothed speed. A root
// gesture made by GetWithChildren also hears the colliders below it.
#include <functional>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "uikit/ui_types.h"

class IUIFitting;

class UIGesture : public engine::Behaviour {
 public:
  enum class Directions : int32_t { Unsure = 0, Up = 1, Down = 2, Left = 4, Right = 8 };
  using OnDragDelegate = std::function<void(engine::GameObject* go, engine::Vector2 delta)>;
  using OnSlideDelegate = std::function<void(engine::GameObject* go, Directions direction, engine::Vector2 speed)>;
  using OnClickDelegate = std::function<void(engine::GameObject* go, bool isClick)>;

  UIGesture();
  UIGesture(const UIGesture&) = default;

  // The gesture of `go`, added (with a collider when it has none) when missing.
  static UIGesture* Get(engine::GameObject* go);
  // Get(go) after giving every other active object below it that has a
  // collider a gesture of its own that reports to this one.
  static UIGesture* GetWithChildren(engine::GameObject* go);

  int index = 0;
  engine::NotCopied<OnDragDelegate> onDrag;
  engine::NotCopied<OnSlideDelegate> onSlide;
  engine::NotCopied<OnClickDelegate> onClick;
  engine::NotCopied<OnClickDelegate> onPress;
  int maxMoves = 0;
  int directionCheckMoves = 1;
  bool keepStillWhenChecking = false;
  float speedFactorLast = 0.4f;
  float slideMinSpeed = 10;
  engine::Ref<UIGesture> mParent;

  engine::Vector2 distance() const;
  Directions direction() const { return mDirection; }
  engine::Vector2 speed() const { return mCurSpeed; }

  void OnPress(bool isPressed);
  void OnDrag(engine::Vector2 delta);

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mParent); }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  static Directions DirectionOf(engine::Vector2 delta);
  bool hasSlideHandler() const;

  engine::Vector2 mDistance;
  Directions mDirection = Directions::Unsure;
  int mCurMoves = 0;
  Directions mCurDirection = Directions::Unsure;
  int mCurDirectionMoves = 0;
  engine::Vector2 mCurSpeed;
  float mTime = 0;
  float mSleepTimer = 0;
  IUIFitting* mUIConfig = nullptr;
  engine::Ref<engine::Behaviour> mUIConfigOwner;  // tells when the fitting went away
};
