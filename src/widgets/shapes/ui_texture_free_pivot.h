#pragma once
// A texture drawn around a free pivot point given as a fraction of the
// picture: the point at that fraction lies on the widget's local origin, so a
// hero's figure stands on a fixed spot whatever the picture's size.
#include <vector>

#include "engine/material.h"
#include "engine/shader.h"
#include "engine/texture.h"
#include "uikit/ui_widget.h"

class UITextureFreePivot : public uikit::UIWidget {
 public:
  UITextureFreePivot() = default;
  UITextureFreePivot(const UITextureFreePivot&) = default;

  uikit::Vector2 freePivotOffset() const { return mPivotOffset; }
  // Each component clamped to 0..1.
  void set_freePivotOffset(uikit::Vector2 v);

  engine::Texture* mainTexture() const override { return mTexture.get(); }
  void set_mainTexture(engine::Texture* t);
  engine::Material* material() const override { return mMat.get(); }
  void set_material(engine::Material* m) override;
  engine::Shader* shader() const override;
  void set_shader(engine::Shader* s);
  bool premultipliedAlpha() const;
  engine::Rect uvRect() const { return mRect; }
  void set_uvRect(engine::Rect r);
  // The part of the drawn rectangle that is drawn, as fractions (left, bottom, right, top).
  uikit::Vector4 drawRegion{0, 0, 1, 1};

  uikit::Vector4 drawingDimensions() const override;
  void MakePixelPerfect() override;
  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  // (x0, y0, x1, y1) of a w x h widget around pivot (px, py) for a picture of
  // picW x picH pixels: an odd picture side loses one picture pixel's share.
  static uikit::Vector4 Dimensions(int w, int h, uikit::Vector2 pivot, int picW, int picH, uikit::Vector4 region);

  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(mTexture);
    v.Visit(mMat);
  }

 private:
  void Rebatch();

  engine::Rect mRect{0, 0, 1, 1};
  engine::Ref<engine::Texture> mTexture;
  engine::Ref<engine::Material> mMat;
  mutable engine::Shader* mShader = nullptr;  // shaders live for the whole process
  uikit::Vector2 mPivotOffset{0.5f, 0.5f};
  mutable int mPMA = -1;
};
