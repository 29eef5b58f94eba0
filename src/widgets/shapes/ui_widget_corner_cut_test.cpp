/*
 * Tests the corner cutting at two levels. The geometry tests call the static draw on a fixed
 * rectangle and look at quad counts, corner positions and texture coordinates. The scene tests use
 * the sprite and texture widgets to check clamping, the sprite's texture rectangle and the vertex
 * colour. Buffers are only ever appended to, so a test that fills twice clears them in between.
 */
#include "widgets/shapes/ui_widget_corner_cut.h"

#include <gtest/gtest.h>

#include "widgets/shapes/shape_geometry_test_support.h"
#include "widgets/widget_scene_test_support.h"

namespace {

using shapetest::Buffers;
using uikit::Vector2;
using uikit::Vector3;

const uikit::Color kCutWhite = uikit::Color::white();

// A 100 x 40 rectangle from (-50, -20) with texture u 0.2..0.7, v 0..1.
struct Cuts {
  // Declared in the order in which draw takes the lengths, along the top or bottom edge first and
  // then along the side; the unnamed initialiser for all four corners relies on it.
  int tl = 0, lt = 0, tr = 0, rt = 0, bl = 0, lb = 0, br = 0, rb = 0;
};
Buffers Draw(const Cuts& c) {
  Buffers b;
  UIWidgetCornerCut::draw(b.verts, b.uvs, b.cols, -50, 50, -20, 20, 0.2f, 0.7f, 0, 1, c.tl, c.lt, c.tr, c.rt, c.bl,
                          c.lb, c.br, c.rb, kCutWhite);
  return b;
}

TEST(CornerCutGeometry, QuadCountsByCornersCut) {
  struct Row {
    const char* name;
    Cuts cuts;
    size_t quads;
  };
  // The outline has four points plus one for each cut corner, rounded up to even, and p points
  // make p / 2 - 1 quads. Three cuts give 7, rounded to 8, hence 3 quads, the same as four cuts.
  const Row rows[] = {
      {"no cut", {}, 1},
      {"one length alone cuts nothing", {.tl = 10}, 1},
      {"top left", {.tl = 10, .lt = 5}, 2},
      {"two corners", {.tl = 10, .lt = 5, .br = 10, .rb = 5}, 2},
      {"three corners", {.tl = 10, .lt = 5, .tr = 10, .rt = 5, .bl = 10, .lb = 5}, 3},
      {"all four", {10, 5, 10, 5, 10, 5, 10, 5}, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Buffers b = Draw(r.cuts);
    EXPECT_TRUE(b.wellFormed());
    EXPECT_EQ(b.quads(), r.quads);
  }
}

TEST(CornerCutGeometry, WithoutCutsItIsThePlainQuad) {
  const Buffers b = Draw({});
  ASSERT_EQ(b.verts.size(), 4u);
  // The fan starts at the top-left corner and runs clockwise.
  EXPECT_EQ(b.verts[0], Vector3(-50, 20, 0));
  EXPECT_EQ(b.verts[1], Vector3(50, 20, 0));
  EXPECT_EQ(b.verts[2], Vector3(50, -20, 0));
  EXPECT_EQ(b.verts[3], Vector3(-50, -20, 0));
  EXPECT_EQ(b.uvs[0], Vector2(0.2f, 1));
  EXPECT_EQ(b.uvs[2], Vector2(0.7f, 0));
}

// Five outline points are padded to six, which makes two quads and eight vertices.
TEST(CornerCutGeometry, OneCutCornerEndsInATriangleAndKeepsTheTextureMap) {
  const Buffers b = Draw({.tl = 10, .lt = 5});
  ASSERT_EQ(b.verts.size(), 8u);
  // The cut's two points: on the left edge 5 below the top, on the top edge 10 from the left.
  EXPECT_EQ(b.verts[0], Vector3(-50, 15, 0));
  EXPECT_EQ(b.verts[1], Vector3(-40, 20, 0));
  // 100 units span u 0.2..0.7, so 10 units in is u 0.25; 5 of 40 units down is v 0.875.
  EXPECT_FLOAT_EQ(b.uvs[1].x, 0.25f);
  EXPECT_FLOAT_EQ(b.uvs[0].y, 0.875f);
  // The second quad repeats its first point at the end: a triangle.
  EXPECT_EQ(b.verts[4], b.verts[0]);
  EXPECT_EQ(b.verts[7], b.verts[0]);
}

class CornerCutWidget : public widgettest::WidgetScene {};

TEST_F(CornerCutWidget, CutsStayWithinTheWidget) {
  auto* w = Child("cut")->AddComponent<UISpriteCornerCut>();
  // The size has to be set first, because setCuts clamps against the size at the time of the call.
  w->SetDimensions(100, 15);
  w->setCuts(10, 20);
  EXPECT_EQ(w->cutTopLeft(), 10);
  EXPECT_EQ(w->cutBottomRight(), 10);
  EXPECT_EQ(w->cutLeftTop(), 15) << "along the sides no more than the height";
  EXPECT_EQ(w->cutRightBottom(), 15);
  // Here the clamp works at both ends: -3 rises to 0 and 200 falls to the width of 100.
  w->setCuts(-3, 5, 200, 5, 0, 0, 0, 0);
  EXPECT_EQ(w->cutTopLeft(), 0);
  EXPECT_EQ(w->cutTopRight(), 100);
}

TEST_F(CornerCutWidget, TheSpriteVariantDrawsTheSpritesWholeRectangle) {
  auto* w = Child("cut")->AddComponent<UISpriteCornerCut>();
  w->set_atlas(atlas);
  w->set_spriteName("card");
  w->SetDimensions(50, 80);
  Buffers b;
  w->OnFill(b.verts, b.uvs, b.cols);
  ASSERT_EQ(b.verts.size(), 4u);
  // "card" is 50 x 80 at the top left of a 256 x 256 atlas.
  EXPECT_EQ(b.uvs[0], Vector2(0, 1));
  EXPECT_EQ(b.uvs[1], Vector2(50.0f / 256, 1));
  EXPECT_EQ(b.uvs[2], Vector2(50.0f / 256, 1 - 80.0f / 256));

  w->set_spriteName("missing");
  // Without this the four vertices of the first fill would remain and the emptiness check would
  // fail.
  b.clear();
  w->OnFill(b.verts, b.uvs, b.cols);
  EXPECT_TRUE(b.verts.empty()) << "no sprite, nothing drawn";
}

TEST_F(CornerCutWidget, TheTextureVariantPremultipliesOnlyForAPremultipliedShader) {
  auto* w = Child("cut")->AddComponent<UITextureCornerCut>();
  w->set_mainTexture(engine::Texture2D::Create(8, 8));
  // Half alpha makes the two cases differ: straight colour keeps red at 1, while premultiplied
  // colour has red 1 * 0.5 = 0.5 and leaves alpha at 0.5.
  w->set_alpha(0.5f);
  Buffers b;
  w->OnFill(b.verts, b.uvs, b.cols);
  ASSERT_EQ(b.cols.size(), 4u);
  EXPECT_FLOAT_EQ(b.cols[0].r, 1);
  w->set_material(engine::Material::Create(engine::Shader::Find("Unlit/Premultiplied Colored")));
  b.clear();
  w->OnFill(b.verts, b.uvs, b.cols);
  ASSERT_EQ(b.cols.size(), 4u);
  EXPECT_FLOAT_EQ(b.cols[0].r, 0.5f);
  EXPECT_FLOAT_EQ(b.cols[0].a, 0.5f);
}

}  // namespace
