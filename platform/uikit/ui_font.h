#pragma once
// Font records. Glyphs come from the deterministic metrics of TextLayout, so
// a font only says which material its text is drawn with (a bitmap font in
// an atlas batches with that atlas's sprites) and the sizes the game reads.
#include <string>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/material.h"

namespace uikit {

// A dynamic (true-type) font: a name and its default size.
class Font final : public engine::Asset {
 public:
  explicit Font(std::string name, int fontSize = 16) : Asset(std::move(name)), fontSize(fontSize) {}
  Font(const Font&) = default;
  // A run-time font owned by the asset store.
  static Font* Create(std::string name, int fontSize = 16) {
    return engine::Assets::Create<Font>(std::move(name), fontSize);
  }
  int fontSize;
};

// The kit's font component: a bitmap font drawn with a material (or a
// dynamic font it wraps).
class UIFont : public engine::Component {
 public:
  UIFont() = default;
  UIFont(const UIFont&) = default;

  engine::Material* material() const { return material_.get(); }
  void set_material(engine::Material* m) { material_ = m; }
  Font* dynamicFont() const { return dynamic_font_.get(); }
  void set_dynamicFont(Font* f) { dynamic_font_ = f; }
  bool isDynamic() const { return static_cast<bool>(dynamic_font_); }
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
