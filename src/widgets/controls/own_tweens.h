#pragma once
// The game's tweens on the kit's tweener: a widget's saturation and size, a
// panel's clip rectangle, and positions on an ellipse (with scale and grey
// level for cards). Each Begin finds or restarts the tween on the object.
#include <memory>

#include "core/eclipse.h"
#include "engine/animation.h"
#include "engine/math.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_tweener.h"
#include "uikit/ui_widget.h"

// Greys or colours a widget (the blurred backdrop behind popups fades to grey).
class TweenSaturation : public uikit::UITweener {
 public:
  TweenSaturation() = default;
  TweenSaturation(const TweenSaturation&) = default;
  float from = 0, to = 0;
  uikit::UIWidget* widget();
  static TweenSaturation* Begin(engine::GameObject* go, float duration, float to);
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mWidget); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  engine::Ref<uikit::UIWidget> mWidget;
};

// The time of one clip of the object's animation, forwards or backwards.
class TweenAnimation : public uikit::UITweener {
 public:
  TweenAnimation() = default;
  TweenAnimation(const TweenAnimation&) = default;
  bool reverse() const { return mReverse; }
  // While the tween is off, shows the (new) end at once.
  void set_reverse(bool value);
  engine::AnimationState* state() const;
  static TweenAnimation* Begin(engine::GameObject* go, float duration, const std::string& anim);
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mAnimation); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  engine::Ref<engine::Animation> mAnimation;
  std::string mClip;
  bool mReverse = false;
};

// Width and height of a widget, rounded halves away from zero.
class TweenDimensions : public uikit::UITweener {
 public:
  TweenDimensions() = default;
  TweenDimensions(const TweenDimensions&) = default;
  engine::Vector2 from, to;
  uikit::UIWidget* widget();
  static TweenDimensions* Begin(engine::GameObject* go, float duration, engine::Vector2 to);
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mWidget); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  engine::Ref<uikit::UIWidget> mWidget;
};

// A panel's base clip rectangle (centre x, centre y, width, height).
class TweenPanelClip : public uikit::UITweener {
 public:
  TweenPanelClip() = default;
  TweenPanelClip(const TweenPanelClip&) = default;
  engine::Vector4 from, to;
  engine::Vector4 value() const;
  void set_value(engine::Vector4 v);
  static TweenPanelClip* Begin(engine::GameObject* go, float duration, engine::Vector4 pos);
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mPanel); }

 protected:
  void Awake() override;
  void OnUpdate(float factor, bool isFinished) override;

 private:
  engine::Ref<uikit::UIPanel> mPanel;
};

// The local x and y of the object on an ellipse, by angle in degrees.
class TweenEclipse : public uikit::UITweener {
 public:
  TweenEclipse() = default;
  TweenEclipse(const TweenEclipse&) = default;
  float from = 0, to = 360;
  std::shared_ptr<Eclipse> eclipse;
  float angle() const { return mCurrent; }
  static TweenEclipse* Begin(engine::GameObject* go, float duration, float angle);

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  float mCurrent = 0;
};

// A card circling an ellipse: angle, uniform scale and grey level together.
class TweenEclipseCard : public uikit::UITweener {
 public:
  TweenEclipseCard() = default;
  TweenEclipseCard(const TweenEclipseCard&) = default;
  float from = 0, to = 360;
  float fromScale = 0, endScale = 0.5f;
  float fromColor = 0, endColor = 0;
  std::shared_ptr<Eclipse> eclipse;
  float angle() const { return mCurrent; }
  uikit::UIWidget* Widget();
  static TweenEclipseCard* Begin(engine::GameObject* go, float duration, float angle, float scale, float color);
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mWidget); }

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  engine::Ref<uikit::UIWidget> mWidget;
  bool mWidgetLooked = false;
  float mCurrent = 0;
};
