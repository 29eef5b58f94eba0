/*
 * Supplies a widget's texture, shader and UV rectangle, falling back to UIWidget's texture and
 * shader when its own are unset. Setters ignore an unchanged value; otherwise they mark the widget
 * changed so that OnFill's quad is built again.
 */
#include "uikit/ui_texture.h"

#include <cmath>

#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

namespace uikit {

engine::Texture* UITexture::mainTexture() const {
  if (texture_) return texture_.get();
  return UIWidget::mainTexture();
}

void UITexture::set_mainTexture(engine::Texture* t) {
  if (texture_.get() == t) return;
  texture_ = t;
  // Texture and shader decide which widgets batch together, so the panel must sort again. A new UV
  // rectangle only alters vertices and skips this.
  if (UIPanel* p = panel()) p->SortWidgets(this);
  MarkAsChanged();
}

engine::Shader* UITexture::shader() const {
  if (shader_) return shader_;
  return UIWidget::shader();
}

void UITexture::set_shader(engine::Shader* s) {
  if (shader_ == s) return;
  shader_ = s;
  if (UIPanel* p = panel()) p->SortWidgets(this);
  MarkAsChanged();
}

void UITexture::set_uvRect(engine::Rect r) {
  if (r == uv_rect_) return;
  uv_rect_ = r;
  MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
  UIWidget::MakePixelPerfect();
  engine::Texture* t = mainTexture();
  if (!t) return;
  // A negative UV size still gives a positive dimension: a 256 wide texture with a UV width of
  // -0.5 becomes 128 wide.
  SetDimensions(static_cast<int>(std::lround(t->width() * std::fabs(uv_rect_.width))),
                static_cast<int>(std::lround(t->height() * std::fabs(uv_rect_.height))));
}

void UITexture::OnFill(std::vector<Vector3>& verts, std::vector<Vector2>& uvs, std::vector<Color>& cols) {
  if (!mainTexture() && !material()) return;
  AddQuad(verts, uvs, cols, drawingDimensions(), uv_rect_, drawColor());
}

}  // namespace uikit
