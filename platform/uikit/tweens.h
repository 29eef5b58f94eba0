/*
 * Declares one class per animated property, each holding a from and a to and overriding the hooks
 * of UITweener. SetStartToCurrentValue and SetEndToCurrentValue copy the live value into one end,
 * and OnUpdate writes a value between the ends back to the object. Width and height share a base
 * that does the mixing and leaves reading and writing to the two subclasses.
 */
#pragma once
// The concrete kit tweens: position, scale, rotation, alpha, colour, width
// and height. Each Begin starts from the current value towards the given one.
#include "engine/math.h"
#include "uikit/ui_tweener.h"
#include "uikit/ui_types.h"

namespace uikit {

// Used here only through pointers and engine::Ref, so the full definitions are included in
// tweens.cpp.
class UIRect;
class UITable;
class UIWidget;

// Moves the object in local or world space. Both ends are read in the space that worldSpace
// selects, so changing the flag later gives the stored ends another meaning.
class TweenPosition : public UITweener {
 public:
  TweenPosition() = default;
  TweenPosition(const TweenPosition&) = default;
  Vector3 from, to;
  bool worldSpace = false;
  Vector3 value() const;
  void set_value(Vector3 v);
  // Sets worldSpace on every call, so a tween started earlier in world space goes back to local
  // unless asked otherwise.
  static TweenPosition* Begin(engine::GameObject* go, float duration, Vector3 pos, bool worldSpace = false);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  // True when both ends are equal, whatever value the object has now.
  bool changesNothing() const override { return from == to; }

 protected:
  void OnUpdate(float f, bool finished) override;
};

// Scales the object in local space. With both ends at one by default, a tween that was given no
// ends sets the scale to one when it updates.
class TweenScale : public UITweener {
 public:
  TweenScale() = default;
  TweenScale(const TweenScale&) = default;
  Vector3 from = Vector3::one(), to = Vector3::one();
  // A table above to lay out again while the scale changes.
  engine::Ref<UITable> updateTable;
  Vector3 value() const;
  void set_value(Vector3 v);
  static TweenScale* Begin(engine::GameObject* go, float duration, Vector3 scale);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  bool changesNothing() const override { return from == to; }
  // Must report each engine::Ref the class adds; a new reference field needs its own visit.
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnUpdate(float f, bool finished) override;
};

// Rotates the object in local space. The ends are angles rather than quaternions, so that a tween
// can describe more than a full turn. It does not override changesNothing, so the answer of
// UITweener stands.
class TweenRotation : public UITweener {
 public:
  TweenRotation() = default;
  TweenRotation(const TweenRotation&) = default;
  Vector3 from, to;  // Euler angles
  // False mixes the three angles separately; true turns between the two orientations.
  bool quaternionLerp = false;
  engine::Quaternion value() const;
  void set_value(engine::Quaternion q);
  static TweenRotation* Begin(engine::GameObject* go, float duration, engine::Quaternion rot);
  // Reading back through a quaternion can give other angles than were set, though for the same
  // orientation.
  void SetStartToCurrentValue() override { from = value().eulerAngles(); }
  void SetEndToCurrentValue() override { to = value().eulerAngles(); }

 protected:
  void OnUpdate(float f, bool finished) override;
};

// The alpha of the widget or panel on the object (or the first below it).
class TweenAlpha : public UITweener {
 public:
  TweenAlpha() = default;
  TweenAlpha(const TweenAlpha&) = default;
  float from = 1, to = 1;
  float value() const;
  void set_value(float a);
  static TweenAlpha* Begin(engine::GameObject* go, float duration, float alpha);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  bool changesNothing() const override { return from == to; }

 protected:
  void OnUpdate(float f, bool finished) override;

 private:
  // Null when there is nothing to fade; callers check for it.
  UIRect* Target() const;
};

// Colours the widget on the object, or one below it when the object has none. Without a widget the
// value reads as white and writes are dropped.
class TweenColor : public UITweener {
 public:
  TweenColor() = default;
  TweenColor(const TweenColor&) = default;
  Color from = Color::white(), to = Color::white();
  Color value() const;
  void set_value(Color c);
  static TweenColor* Begin(engine::GameObject* go, float duration, Color color);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  bool changesNothing() const override { return from == to; }

 protected:
  void OnUpdate(float f, bool finished) override;

 private:
  UIWidget* Target() const;
};

// Width or height of the widget on the object, in whole units; a table
// above may be laid out again while it changes.
class TweenWidgetSize : public UITweener {
 public:
  int from = 100, to = 100;
  engine::Ref<UITable> updateTable;
  // The only parts a subclass supplies; the base calls them from OnUpdate and from the two capture
  // methods.
  virtual int value() const = 0;
  virtual void set_value(int v) = 0;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  bool changesNothing() const override { return from == to; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  // Protected, since only the concrete width and height tweens are made.
  TweenWidgetSize() = default;
  TweenWidgetSize(const TweenWidgetSize&) = default;
  void OnUpdate(float f, bool finished) override;
};

class TweenWidth : public TweenWidgetSize {
 public:
  TweenWidth() = default;
  TweenWidth(const TweenWidth&) = default;
  int value() const override;
  void set_value(int w) override;
  // Starts on the widget's own object, where value() and set_value() look for the widget again.
  static TweenWidth* Begin(UIWidget* widget, float duration, int width);
};

class TweenHeight : public TweenWidgetSize {
 public:
  TweenHeight() = default;
  TweenHeight(const TweenHeight&) = default;
  int value() const override;
  void set_value(int h) override;
  static TweenHeight* Begin(UIWidget* widget, float duration, int height);
};

}  // namespace uikit
