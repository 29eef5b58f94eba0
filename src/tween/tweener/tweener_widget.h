#pragma once
// Tweens of the UI kit: a widget's width or height and a panel's base clip
// region. Started on an object without that UI component they yield nothing
// and their tweener is removed at the end of the frame.
#include <cstdint>

#include "tween/tweener/tweener_base.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

// What the width and height tweens share: whole units from `from` to `to`
// on the object's widget.
class TweenerWidgetSize : public TweenerBase {
 public:
  int32_t from = 0;
  int32_t to = 0;
  engine::Ref<uikit::UIWidget> widget;
  void VisitRefs(engine::RefVisitor& v) override {
    TweenerBase::VisitRefs(v);
    v.Visit(widget);
  }

 protected:
  // The size at eased progress p, halves rounded away from zero.
  int32_t sizeAt(float p) const;
};

class TweenerWightHeight final : public TweenerWidgetSize {
 public:
  static TweenerWightHeight* To(engine::GameObject* go, float duration, int32_t to);
  static TweenerWightHeight* By(engine::GameObject* go, float duration, int32_t by);
  void onProgress(float p) override;
};

class TweenerWightWidth final : public TweenerWidgetSize {
 public:
  static TweenerWightWidth* To(engine::GameObject* go, float duration, int32_t to);
  static TweenerWightWidth* By(engine::GameObject* go, float duration, int32_t by);
  void onProgress(float p) override;
};

// Centre x, centre y, width and height.
class TweenerPanelClip final : public TweenerBase {
 public:
  engine::Vector4 from;
  engine::Vector4 to;
  engine::Ref<uikit::UIPanel> panel;
  void VisitRefs(engine::RefVisitor& v) override {
    TweenerBase::VisitRefs(v);
    v.Visit(panel);
  }

  static TweenerPanelClip* To(engine::GameObject* go, float duration, engine::Vector4 to);
  static TweenerPanelClip* By(engine::GameObject* go, float duration, engine::Vector4 by);
  void onProgress(float p) override;
};
