#pragma once
// Animation clips animate plain fields; the kit's widget properties must go
// through setters that mark the widget changed. These controllers copy the
// animated fields into the widget on their object once per frame, after the
// animation step, calling a setter only when its value differs. While enabled
// they own the widget's size, saturation, brighten and colour.
#include "engine/behaviour.h"
#include "uikit/ui_widget.h"
#include "widgets/shapes/ui_texture_cut.h"

class UIAnimWidgetController : public engine::Behaviour {
 public:
  UIAnimWidgetController() = default;
  UIAnimWidgetController(const UIAnimWidgetController&) = default;

  float _width = 100;
  float _height = 100;
  float _saturation = 1;
  float _brighten = 0;
  engine::Color _color = engine::Color::white();

  // The widget on this object, found on first use.
  uikit::UIWidget* w();

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mw); }

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<uikit::UIWidget> mw;
};

template <class T>
class UIAnimController : public UIAnimWidgetController {
 public:
  UIAnimController() = default;
  UIAnimController(const UIAnimController&) = default;

  T* widget() {
    if (!mWidget) mWidget = GetComponent<T>();
    return mWidget.get();
  }

  void VisitRefs(engine::RefVisitor& v) override {
    UIAnimWidgetController::VisitRefs(v);
    v.Visit(mWidget);
  }

 protected:
  void LateUpdate() override {
    UIAnimWidgetController::LateUpdate();
    OnUpdate(widget());
  }
  // The type's own fields; the widget may be missing.
  virtual void OnUpdate(T* widget) = 0;

 private:
  engine::Ref<T> mWidget;
};

class UIAnimTextureCutController : public UIAnimController<UITextureCut> {
 public:
  using RequiredComponents = std::tuple<UITextureCut>;

  UIAnimTextureCutController() = default;
  UIAnimTextureCutController(const UIAnimTextureCutController&) = default;

  float _cutTopLeft = 0;
  float _cutTopRight = 0;
  float _cutBottomLeft = 0;
  float _cutBottomRight = 0;

 protected:
  void OnUpdate(UITextureCut* texture) override;
};
