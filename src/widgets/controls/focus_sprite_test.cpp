/*
 * Checks the spotlight's fill first through the static draw with plain numbers, then through
 * OnFill on a widget with an atlas, and last while a tween moves the hole. The vertex lists are
 * read by position: quad q starts at index 4 * q, its vertex 0 is the lower left corner and its
 * vertex 2 the upper right. The hole is quad 16, so vertices 64 and 66 give its size.
 */
#include "widgets/controls/focus_sprite.h"

#include <gtest/gtest.h>

#include "widgets/shapes/shape_geometry_test_support.h"
#include "widgets/widget_scene_test_support.h"

namespace {

using shapetest::Buffers;
using uikit::Vector3;

TEST(FocusSpriteGeometry, AFrameTheDarkAroundTheHoleAndTheHole) {
  Buffers b;
  // A 400 x 300 widget from the origin; a hole of 100 x 60 centred at (200, 150).
  FocusSprite::draw(b.verts, b.uvs, b.cols, {0, 0, 400, 300}, engine::Rect(0, 0, 1, 1), 10, 10,
                    engine::Rect(200, 150, 100, 60), uikit::Color::black());
  // 17 quads of 4 vertices: 8 for the frame, 8 around the hole, 1 for the hole.
  ASSERT_EQ(b.verts.size(), 68u);
  EXPECT_TRUE(b.wellFormed());
  // Quad 0: the frame's top-left corner, 2 units square.
  EXPECT_EQ(b.verts[0], Vector3(0, 298, 0));
  EXPECT_EQ(b.verts[2], Vector3(2, 300, 0));
  // Quads 8..15: around the hole; the left side reaches from x 2 to the hole's left edge.
  EXPECT_EQ(b.verts[8 * 4 + 0], Vector3(2, 180, 0));
  // The hole's left edge is 200 - 50 = 150 and its top 150 + 30 = 180; the quad ends at 298, where
  // the 2 unit frame begins.
  EXPECT_EQ(b.verts[8 * 4 + 2], Vector3(150, 298, 0));
  // Quad 16: the hole, with the sprite's centre inset by 2 texels of 10.
  EXPECT_EQ(b.verts[64], Vector3(150, 120, 0));
  EXPECT_EQ(b.verts[66], Vector3(250, 180, 0));
  EXPECT_FLOAT_EQ(b.uvs[64].x, 0.2f);
  EXPECT_FLOAT_EQ(b.uvs[66].y, 0.8f);
}

class FocusWidget : public widgettest::WidgetScene {
 protected:
  FocusSprite* Focus() {
    auto* f = Child("focus")->AddComponent<FocusSprite>();
    f->mAtlas = atlas;
    f->mSpriteName = "card";
    f->SetDimensions(640, 960);
    return f;
  }
};

TEST_F(FocusWidget, TheHoleStaysWithinItsLimits) {
  FocusSprite* f = Focus();
  struct Row {
    engine::Rect given;
    float w, h;
  };
  const Row rows[] = {{{0, 0, 10, 10}, 50, 50}, {{0, 0, 3000, 3000}, 1000, 2000}, {{0, 0, 300, 200}, 300, 200}};
  for (const Row& r : rows) {
    // Too small, too large and within the limits: the size is read from the drawn hole, and a hole
    // larger than the 640 x 960 widget still gives 17 quads.
    f->set_FocusRect(r.given);
    Buffers b;
    f->OnFill(b.verts, b.uvs, b.cols);
    ASSERT_EQ(b.verts.size(), 68u);
    EXPECT_FLOAT_EQ(b.verts[66].x - b.verts[64].x, r.w);
    EXPECT_FLOAT_EQ(b.verts[66].y - b.verts[64].y, r.h);
  }
}

TEST_F(FocusWidget, AnAtlasWithoutTextureInsetsByATenTexelSize) {
  FocusSprite* f = Focus();
  auto* bare = Child("bare")->AddComponent<uikit::UIAtlas>();
  bare->AddSprite(uikit::UISpriteData("dark", 0, 0, 10, 10));
  f->mAtlas = bare;
  f->mSpriteName = "dark";
  Buffers b;
  f->OnFill(b.verts, b.uvs, b.cols);
  ASSERT_EQ(b.verts.size(), 68u);
  EXPECT_FLOAT_EQ(f->uvLeft, 0.2f);
  EXPECT_FLOAT_EQ(f->uvRight, 0.8f);
  // A name the atlas lacks adds no vertices; the buffers are emptied first because they still hold
  // the previous 68.
  f->mSpriteName = "missing";
  b.clear();
  f->OnFill(b.verts, b.uvs, b.cols);
  EXPECT_TRUE(b.verts.empty());
}

TEST_F(FocusWidget, TheHoleTweenShrinksAndRemovesItself) {
  FocusSprite* f = Focus();
  TweenFocusRect* t = TweenFocusRect::Begin(f, 0.5f);
  t->from = {0, 0, 480, 480};
  t->to = {0, 0, 240, 240};
  engine::Ref<TweenFocusRect> ref(t);
  // 5 frames of 0.05 s are half of the 0.5 s: 480 - 240 / 2 = 360. Six more pass the end.
  player.RunFrames(5, 0.05f);
  EXPECT_NEAR(f->focusRect.width, 360, 1e-3f);
  player.RunFrames(6, 0.05f);
  EXPECT_FLOAT_EQ(f->focusRect.width, 240);
  EXPECT_FALSE(ref) << "the tween removed itself";
}

}  // namespace
