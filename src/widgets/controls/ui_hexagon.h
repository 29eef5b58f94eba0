#pragma once
// A six-value radar chart: a hexagon whose corners lie at the given
// distances from the centre (the first straight up, then turning left by 60
// degrees each), filled with one texture.
#include <vector>

#include "uikit/ui_widget.h"

class UIHexagon : public uikit::UIWidget {
 public:
  UIHexagon() = default;
  UIHexagon(const UIHexagon&) = default;

  engine::Material* material() const override { return rect.get(); }
  void set_material(engine::Material* m) override;
  // Taken only with exactly six values.
  void set_value6(const std::vector<float>& values);
  const std::vector<float>& value6() const { return mValue6; }

  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(rect);
  }

  engine::Ref<engine::Material> rect;

 private:
  std::vector<float> mValue6 = std::vector<float>(6, 20.0f);
};
