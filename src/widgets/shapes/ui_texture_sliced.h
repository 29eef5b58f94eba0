#pragma once
// A plain texture drawn as a nine-slice with pixel borders set on the widget
// itself, so it stretches without distorting its frame. A border below 1
// counts as none.
#include <vector>

#include "uikit/ui_texture.h"

class UITextureSliced : public uikit::UITexture {
 public:
  UITextureSliced() = default;
  UITextureSliced(const UITextureSliced&) = default;

  int top() const { return mTop; }
  void set_top(int v);
  int bottom() const { return mBottom; }
  void set_bottom(int v);
  int left() const { return mLeft; }
  void set_left(int v);
  int right() const { return mRight; }
  void set_right(int v);

  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  // Up to nine quads over d = (x0, y0, x1, y1) for a picture of W x H pixels
  // shown through texture rectangle R; borders are in pixels and local units.
  static void draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                   std::vector<uikit::Color>& cols, uikit::Vector4 d, engine::Rect R, float W, float H, int top,
                   int bottom, int left, int right, uikit::Color color);

 private:
  int mTop = 0;
  int mBottom = 0;
  int mLeft = 0;
  int mRight = 0;
};
