#pragma once
// The kit's fonts: a bitmap font drawn with an atlas material (so it batches
// with that atlas's sprites), or one that wraps the engine's dynamic font.
// Either way text is measured on the fixed metrics of engine::Font.
#include <string>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/font.h"
#include "engine/material.h"
#include "uikit/widget_changes.h"

namespace uikit {

// The engine's dynamic font (glyphs on the label metrics).
using engine::Font;
using engine::FontStyle;

// The kit's font component: a bitmap font drawn with a material (or a
// dynamic font it wraps).
class UIFont : public engine::Component {
 public:
  UIFont() = default;
  UIFont(const UIFont&) = default;

  engine::Material* material() const { return material_.get(); }
  void set_material(engine::Material* m) {
    if (material_.get() == m) return;
    material_ = m;
    // Its labels are not told: their panels look at every widget's material.
    NoteMaterialChange();
  }
  Font* dynamicFont() const { return dynamic_font_.get(); }
  void set_dynamicFont(Font* f) { dynamic_font_ = f; }
  bool isDynamic() const { return static_cast<bool>(dynamic_font_); }
  // The style its dynamic font is asked for.
  FontStyle dynamicFontStyle = FontStyle::Normal;
  int defaultSize = 16;
  float pixelSize = 1;
  bool premultipliedAlphaShader = false;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(material_);
    v.Visit(dynamic_font_);
  }

 private:
  engine::Ref<engine::Material> material_;
  engine::Ref<Font> dynamic_font_;
};

}  // namespace uikit
