#pragma once
// Atlas sprites drawn into shapes of their own: a regular polygon of many
// sides (a circle) and an annulus of segments (badges, halos, ring gauges).
// Every quad takes the sprite's whole inner rectangle. Both size themselves
// from their radius at every fill.
#include <vector>

#include "uikit/ui_widget.h"
#include "widgets/shapes/atlas_sprite_widget.h"

class UISpriteCircle : public AtlasSpriteWidget<uikit::UIWidget, false> {
 public:
  UISpriteCircle() = default;
  UISpriteCircle(const UISpriteCircle&) = default;

  float mRadius = 100;
  int mCount = 6;

  int Count() const { return mCount; }
  // At least 6, and even (rounded down).
  void set_Count(int v);

  uikit::Vector4 drawingDimensions() const override;
  void MakePixelPerfect() override;
  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  // n points on a circle of radius r about the origin, joined as a strip of
  // quads from the point at 180 degrees towards the one at 0 degrees.
  static void draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                   std::vector<uikit::Color>& cols, int n, float r, engine::Rect uv, uikit::Color color);
};

class UISpriteRing : public AtlasSpriteWidget<uikit::UIWidget, false> {
 public:
  UISpriteRing() = default;
  UISpriteRing(const UISpriteRing&) = default;

  float mInnerRadius = 80;
  float mOuterRadius = 100;
  int mCount = 16;
  // Which corner of a segment takes the sprite's first corner (0..3).
  int mStartPos = 0;

  uikit::Vector4 drawingDimensions() const override;
  void MakePixelPerfect() override;
  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  // n closed segments between radii ri and ro. A start position outside 0..3
  // draws nothing.
  static void draw(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                   std::vector<uikit::Color>& cols, int n, float ri, float ro, int startPos, engine::Rect uv,
                   uikit::Color color);
};
