#pragma once
// A widget showing a whole texture, or the part of it given by a UV rectangle.
// Without a material of its own it batches with widgets of the same texture
// and shader.
#include "uikit/ui_widget.h"

namespace uikit {

class UITexture : public UIWidget {
 public:
  UITexture() = default;
  UITexture(const UITexture&) = default;

  engine::Texture* mainTexture() const override;
  void set_mainTexture(engine::Texture* t);
  engine::Shader* shader() const override;
  void set_shader(engine::Shader* s);
  engine::Rect uvRect() const { return uv_rect_; }
  void set_uvRect(engine::Rect r);
  // Takes the size of the shown part of the texture.
  void MakePixelPerfect() override;

  void OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) override;
  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(texture_);
  }

 private:
  engine::Ref<engine::Texture> texture_;
  engine::Shader* shader_ = nullptr;  // shaders live for the whole process
  engine::Rect uv_rect_{0, 0, 1, 1};
};

}  // namespace uikit
