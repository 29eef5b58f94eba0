#pragma once
// Widgets drawn as a regular polygon inscribed in their rectangle, or only a
// run of its sides as a fan from the centre (hexagonal portraits, pie-like
// partial polygons), turned by a phase angle.
#include <vector>

#include "uikit/ui_widget.h"
#include "widgets/shapes/shaped_sprite_widget.h"

class UIWidgetPolygonClip : public uikit::UIWidget {
 public:
  UIWidgetPolygonClip() = default;
  UIWidgetPolygonClip(const UIWidgetPolygonClip&) = default;

  int sides() const { return mSides; }
  void set_sides(int v);
  int sidesToDraw() const { return mSidesToDraw; }
  void set_sidesToDraw(int v);
  // Degrees, clockwise from the top.
  float phase() const { return mPhase; }
  void set_phase(float v);

  // The first corner lies at the top centre for phase 0; corners run
  // clockwise on the ellipse inscribed in (l, r, b, t). Fewer than three
  // sides, or fewer than three to draw, draw nothing.
  static void draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                   std::vector<uikit::Color>& cols, float l, float r, float b, float t, float ul, float ur, float vb,
                   float vt, int sides, int num, float phase, uikit::Color color);

 protected:
  void DrawShape(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                 std::vector<uikit::Color>& cols, float l, float r, float b, float t, float ul, float ur, float vb,
                 float vt, uikit::Color color) const {
    draw(verts, uvs, cols, l, r, b, t, ul, ur, vb, vt, mSides, mSidesToDraw, mPhase, color);
  }

  int mSides = 6;
  int mSidesToDraw = 6;
  float mPhase = 0;
};

class UISpritePolygonClip : public ShapedSpriteWidget<UIWidgetPolygonClip> {
 public:
  UISpritePolygonClip() = default;
  UISpritePolygonClip(const UISpritePolygonClip&) = default;
};

class UITexturePolygonClip : public ShapedTextureSource<UIWidgetPolygonClip> {
 public:
  UITexturePolygonClip() = default;
  UITexturePolygonClip(const UITexturePolygonClip&) = default;
};
