#pragma once
// A texture quad whose four corners are pulled in along one axis, each by its
// own number of units: slanted or trapezoid edges. The texture coordinates move
// with the corners, so the picture is cut, not squeezed.
#include <vector>

#include "uikit/ui_texture.h"

class UITextureCut : public uikit::UITexture {
 public:
  enum class eCutDirection : int { Horizontal = 0, Vertical = 1 };

  UITextureCut() = default;
  UITextureCut(const UITextureCut&) = default;

  eCutDirection cutDirection() const { return mCutDirection; }
  void set_cutDirection(eCutDirection d);
  int cutTopLeft() const { return mCutTopLeft; }
  void set_cutTopLeft(int v);
  int cutTopRight() const { return mCutTopRight; }
  void set_cutTopRight(int v);
  int cutBottomLeft() const { return mCutBottomLeft; }
  void set_cutBottomLeft(int v);
  int cutBottomRight() const { return mCutBottomRight; }
  void set_cutBottomRight(int v);

  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  // One quad over d = (x0, y0, x1, y1) with texture rectangle uv, its corners moved inwards.
  static void draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                   std::vector<uikit::Color>& cols, uikit::Vector4 d, engine::Rect uv, eCutDirection direction,
                   int topLeft, int topRight, int bottomLeft, int bottomRight, uikit::Color color);

  // Written directly by the animation controller, which then marks the widget changed.
  eCutDirection mCutDirection = eCutDirection::Horizontal;
  int mCutTopLeft = 0;
  int mCutTopRight = 0;
  int mCutBottomLeft = 0;
  int mCutBottomRight = 0;
};
