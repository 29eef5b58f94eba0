#pragma once
// Widgets drawn as their rectangle with any of the four corners cut off along
// a straight line (tags, plaques, chamfered frames). A corner is cut when both
// of its lengths are non-zero; the first word of a length's name is the edge it
// is measured along.
#include <vector>

#include "uikit/ui_widget.h"
#include "widgets/shapes/shaped_sprite_widget.h"

class UIWidgetCornerCut : public uikit::UIWidget {
 public:
  UIWidgetCornerCut() = default;
  UIWidgetCornerCut(const UIWidgetCornerCut&) = default;

  int cutTopLeft() const { return mTopLeft; }
  int cutLeftTop() const { return mLeftTop; }
  int cutTopRight() const { return mTopRight; }
  int cutRightTop() const { return mRightTop; }
  int cutBottomLeft() const { return mBottomLeft; }
  int cutLeftBottom() const { return mLeftBottom; }
  int cutBottomRight() const { return mBottomRight; }
  int cutRightBottom() const { return mRightBottom; }

  // x along the top and bottom edges, y along the left and right edges.
  void setCuts(int x, int y);
  void setCuts(int topLeft, int leftTop, int topRight, int rightTop, int bottomLeft, int leftBottom, int bottomRight,
               int rightBottom);
  // Keeps the lengths within the widget: 0..width along top and bottom, 0..height along the sides.
  void MarkAsChanged() override;

  // The outline as a fan of quads around its first point. l, r, b, t: the
  // local rectangle; ul, ur, vb, vt: its texture coordinates.
  static void draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                   std::vector<uikit::Color>& cols, float l, float r, float b, float t, float ul, float ur, float vb,
                   float vt, int tl, int lt, int tr, int rt, int bl, int lb, int br, int rb, uikit::Color color);

  int mTopLeft = 0;
  int mLeftTop = 0;
  int mTopRight = 0;
  int mRightTop = 0;
  int mBottomLeft = 0;
  int mLeftBottom = 0;
  int mBottomRight = 0;
  int mRightBottom = 0;

 protected:
  void DrawShape(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                 std::vector<uikit::Color>& cols, float l, float r, float b, float t, float ul, float ur, float vb,
                 float vt, uikit::Color color) const;
};

class UISpriteCornerCut : public ShapedSpriteWidget<UIWidgetCornerCut> {
 public:
  UISpriteCornerCut() = default;
  UISpriteCornerCut(const UISpriteCornerCut&) = default;
};

class UITextureCornerCut : public ShapedTextureSource<UIWidgetCornerCut> {
 public:
  UITextureCornerCut() = default;
  UITextureCornerCut(const UITextureCornerCut&) = default;
};
