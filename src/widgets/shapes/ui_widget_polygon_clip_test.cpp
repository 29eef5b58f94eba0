/*
 * Checks the geometry of the polygon fan by calling the static draw directly, with no widget or
 * scene. DrawClip fixes the rectangle, the texture range and the colour, so a case varies just
 * sides, count and phase. Vertices come in fours, so index 4 * q is the centre in quad q.
 */
#include "widgets/shapes/ui_widget_polygon_clip.h"

#include <gtest/gtest.h>

#include "widgets/shapes/shape_geometry_test_support.h"

namespace {

using shapetest::Buffers;
using uikit::Vector2;
using uikit::Vector3;

// Corners of a 200 x 100 rectangle centred on the origin; texture 0..1.
Buffers DrawClip(int sides, int num, float phase) {
  Buffers b;
  UIWidgetPolygonClip::draw(b.verts, b.uvs, b.cols, -100, 100, -50, 50, 0, 1, 0, 1, sides, num, phase,
                            uikit::Color::white());
  return b;
}

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(PolygonClipGeometry, QuadCountsBySidesDrawn) {
  struct Row {
    int sides, num;
    size_t quads;
  };
  // The count drawn is capped at the number of sides, so {6, 9} gives the 3 quads of {6, 6}; {3,
  // 3} needs 2, the second folded onto the centre.
  const Row rows[] = {{6, 6, 3}, {6, 5, 3}, {6, 4, 2}, {6, 3, 2}, {6, 9, 3}, {8, 8, 4},
                      {2, 6, 0}, {6, 2, 0}, {3, 3, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.sides << " sides, " << r.num << " drawn");
    const Buffers b = DrawClip(r.sides, r.num, 0);
    EXPECT_TRUE(b.wellFormed());
    EXPECT_EQ(b.quads(), r.quads);
  }
}

TEST(PolygonClipGeometry, AHexagonIsClosedAndStartsAtTheTopCentre) {
  const Buffers b = DrawClip(6, 6, 0);
  ASSERT_EQ(b.verts.size(), 12u);
  EXPECT_EQ(b.verts[0], Vector3(0, 0, 0)) << "each quad starts at the centre";
  EXPECT_EQ(b.uvs[0], Vector2(0.5f, 0.5f));
  ExpectNear(b.verts[1], {0, 50, 0});
  EXPECT_GT(b.verts[2].x, 0) << "clockwise: the second corner lies to the right";
  ExpectNear(b.verts[11], b.verts[1]);  // the last rim point meets the first
  EXPECT_NEAR(b.uvs[1].x, 0.5f, 1e-6f);
  EXPECT_NEAR(b.uvs[1].y, 1, 1e-6f);
}

TEST(PolygonClipGeometry, AnOpenFanEndsInTheCentre) {
  const Buffers b = DrawClip(6, 5, 0);
  ASSERT_EQ(b.verts.size(), 12u);
  EXPECT_EQ(b.verts[11], Vector3(0, 0, 0));
  EXPECT_EQ(b.uvs[11], Vector2(0.5f, 0.5f));
}

TEST(PolygonClipGeometry, PhaseTurnsTheFirstCornerAndFourSidesMakeADiamond) {
  // At 90 degrees the sine is 1 and the cosine about 0, so the first corner moves to the right
  // edge, x = 100.
  ExpectNear(DrawClip(6, 6, 90).verts[1], {100, 0, 0});
  const Buffers d = DrawClip(4, 4, 0);
  ASSERT_EQ(d.verts.size(), 8u);
  ExpectNear(d.verts[1], {0, 50, 0});
  ExpectNear(d.verts[2], {100, 0, 0});
  ExpectNear(d.verts[3], {0, -50, 0});
  // Indices 4 and 5 are the second quad's centre and the bottom corner it shares with the first.
  ExpectNear(d.verts[6], {-100, 0, 0});
  ExpectNear(d.verts[7], {0, 50, 0});
}

}  // namespace
