#pragma once
// A texture drawn around a free pivot point given as a fraction of the
// picture: the point at that fraction lies on the widget's local origin, so a
// hero's figure stands on a fixed spot whatever the picture's size.
#include <vector>

#include "uikit/ui_widget.h"
#include "widgets/shapes/shaped_texture_widget.h"

class UITextureFreePivot : public ShapedTextureWidget<uikit::UIWidget, false> {
 public:
  UITextureFreePivot() = default;
  UITextureFreePivot(const UITextureFreePivot&) = default;

  uikit::Vector2 freePivotOffset() const { return mPivotOffset; }
  // Each component clamped to 0..1.
  void set_freePivotOffset(uikit::Vector2 v);
  // The part of the drawn rectangle that is drawn, as fractions (left, bottom, right, top).
  uikit::Vector4 drawRegion{0, 0, 1, 1};

  uikit::Vector4 drawingDimensions() const override;
  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  // (x0, y0, x1, y1) of a w x h widget around pivot (px, py) for a picture of
  // picW x picH pixels: an odd picture side loses one picture pixel's share.
  static uikit::Vector4 Dimensions(int w, int h, uikit::Vector2 pivot, int picW, int picH, uikit::Vector4 region);

 private:
  uikit::Vector2 mPivotOffset{0.5f, 0.5f};
};
