/*
 * Tests the circle strip and the ring segments first as plain functions, comparing vertices with
 * points computed here, and then the circle as a widget with an atlas. The widget tests cover the
 * stored count, the size taken from the radius and the empty fill for an unknown sprite.
 */
#include "widgets/shapes/ui_sprite_circle_ring.h"

#include <gtest/gtest.h>

#include <cmath>

#include "widgets/shapes/shape_geometry_test_support.h"
#include "widgets/widget_scene_test_support.h"

namespace {

using shapetest::Buffers;
using uikit::Vector3;

// Given as x, y, width, height, so the far corner is (0.4, 0.6).
const engine::Rect kRingUV(0.1f, 0.2f, 0.3f, 0.4f);

// Repeats the point formula in the test, so expected corners can be named by their index on the
// circle.
Vector3 OnCircle(int i, int n, float r) {
  const float a = 6.2831855f / static_cast<float>(n) * static_cast<float>(i);
  return {std::cos(a) * r, std::sin(a) * r, 0};
}

TEST(CircleGeometry, AStripOfQuadsAcrossThePolygon) {
  Buffers b;
  UISpriteCircle::draw(b.verts, b.uvs, b.cols, 6, 100, kRingUV, uikit::Color::white());
  ASSERT_EQ(b.verts.size(), 8u);
  // Two quads, 2-3-4-1 and 1-4-5-0: the strip starts at point 3, at 180 degrees, and ends at point
  // 0.
  const int order[] = {2, 3, 4, 1, 1, 4, 5, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b.verts[static_cast<size_t>(i)], OnCircle(order[i], 6, 100)) << i;
  // Every quad takes the whole inner rectangle.
  EXPECT_EQ(b.uvs[0], uikit::Vector2(0.1f, 0.2f));
  EXPECT_EQ(b.uvs[1], uikit::Vector2(0.1f, 0.6f));
  EXPECT_EQ(b.uvs[6], uikit::Vector2(0.4f, 0.6f));

  b.clear();
  UISpriteCircle::draw(b.verts, b.uvs, b.cols, 64, 100, kRingUV, uikit::Color::white());
  // (64 - 2) / 2 = 31.
  EXPECT_EQ(b.quads(), 31u);
  EXPECT_TRUE(b.wellFormed());
}

TEST(RingGeometry, ClosedSegmentsTurnedByTheStartPosition) {
  Buffers b;
  UISpriteRing::draw(b.verts, b.uvs, b.cols, 16, 80, 100, 0, kRingUV, uikit::Color::white());
  ASSERT_EQ(b.quads(), 16u);
  EXPECT_TRUE(b.wellFormed());
  // The last segment joins point 15 back to point 0: I15, I0, O0, O15.
  EXPECT_EQ(b.verts[60], OnCircle(15, 16, 80));
  // Segment 15 starts at vertex 15 * 4 = 60, so 61 and 62 are its end corners, which must wrap to
  // point 0.
  EXPECT_EQ(b.verts[61], OnCircle(0, 16, 80));
  EXPECT_EQ(b.verts[62], OnCircle(0, 16, 100));
  EXPECT_EQ(b.verts[63], OnCircle(15, 16, 100));

  Buffers two;
  UISpriteRing::draw(two.verts, two.uvs, two.cols, 16, 80, 100, 2, kRingUV, uikit::Color::white());
  ASSERT_EQ(two.verts.size(), b.verts.size());
  // Start position 2: the same corners, the first on the outer edge at the segment's end.
  EXPECT_EQ(two.verts[0], OnCircle(1, 16, 100));
  // Turned by two, the inner start corner moves from first place to third.
  EXPECT_EQ(two.verts[2], b.verts[0]);

  Buffers none;
  // 4 is the first value past the accepted range.
  UISpriteRing::draw(none.verts, none.uvs, none.cols, 16, 80, 100, 4, kRingUV, uikit::Color::white());
  EXPECT_TRUE(none.verts.empty()) << "a start position outside 0..3 draws nothing";
}

class CircleWidget : public widgettest::WidgetScene {};

TEST_F(CircleWidget, CountStaysEvenAndAtLeastSix) {
  auto* c = Child("circle")->AddComponent<UISpriteCircle>();
  // Each pair is given and stored: 5 is lifted to the minimum, 7 and 9 lose one, and even counts
  // stay.
  const std::pair<int, int> rows[] = {{5, 6}, {7, 6}, {9, 8}, {10, 10}, {64, 64}};
  for (auto [given, stored] : rows) {
    c->set_Count(given);
    EXPECT_EQ(c->Count(), stored) << given;
  }
}

TEST_F(CircleWidget, AFillSizesTheWidgetFromTheRadius) {
  auto* c = Child("circle")->AddComponent<UISpriteCircle>();
  c->set_atlas(atlas);
  EXPECT_EQ(c->spriteName(), "card") << "a new atlas gives its first sprite";
  Buffers b;
  c->OnFill(b.verts, b.uvs, b.cols);
  // The default count of 6 gives (6 - 2) / 2 = 2 quads.
  EXPECT_EQ(b.quads(), 2u);
  // Nothing set the size by hand: the fill made it twice the default radius of 100.
  EXPECT_EQ(c->width(), 200);
  EXPECT_EQ(c->height(), 200);
  // The horizontal pivot serves both axes, and the extent is the radius.
  EXPECT_EQ(c->drawingDimensions(), uikit::Vector4(-50, -50, 50, 50));

  // An unknown name finds no sprite, so the fill must stop before appending; the buffers are
  // cleared first so that old quads can't hide that.
  c->set_spriteName("missing");
  b.clear();
  c->OnFill(b.verts, b.uvs, b.cols);
  EXPECT_TRUE(b.verts.empty());
}

}  // namespace
