/*
 * Checks the cut, free pivot and sliced textures at two levels. The plain geometry functions are
 * called with fixed rectangles, and their positions and texture coordinates are compared with
 * values worked out by hand or with the kit's own quad. The fixture tests then build real widgets
 * and call OnFill directly, to show that setters, texture size and shader reach the same geometry.
 * Corners are indexed left bottom, left top, right top, right bottom within each group of four.
 */
#include <gtest/gtest.h>

#include "engine/texture.h"
#include "uikit/ui_sprite.h"
#include "widgets/shapes/shape_geometry_test_support.h"
#include "widgets/shapes/ui_texture_cut.h"
#include "widgets/shapes/ui_texture_free_pivot.h"
#include "widgets/shapes/ui_texture_sliced.h"
#include "widgets/widget_scene_test_support.h"

namespace {

using shapetest::Buffers;
using uikit::Vector2;
using uikit::Vector3;
using uikit::Vector4;
using Cut = UITextureCut::eCutDirection;

const uikit::Color kWhite = uikit::Color::white();
// Left, bottom, right, top: 200 wide and 100 high about the origin, so a cut of 20 across is a
// tenth of the width.
const Vector4 k200x100(-100, -50, 100, 50);
const engine::Rect kWhole(0, 0, 1, 1);

TEST(TextureCutGeometry, CornersMoveInwardWithTheirTextureCoordinates) {
  Buffers plain, kit;
  UITextureCut::draw(plain.verts, plain.uvs, plain.cols, k200x100, kWhole, Cut::Horizontal, 0, 0, 0, 0, kWhite);
  uikit::AddQuad(kit.verts, kit.uvs, kit.cols, k200x100, kWhole, kWhite);
  EXPECT_EQ(plain.verts, kit.verts) << "no cut is the kit's texture quad";
  EXPECT_EQ(plain.uvs, kit.uvs);

  Buffers h;
  // The first cut is the top left one: x goes from -100 to -80, and u moves by the same share, 20
  // / 200 = 0.1, so the picture is trimmed and not squeezed.
  UITextureCut::draw(h.verts, h.uvs, h.cols, k200x100, kWhole, Cut::Horizontal, 20, 0, 0, 0, kWhite);
  EXPECT_EQ(h.verts[1], Vector3(-80, 50, 0)) << "top left";
  EXPECT_FLOAT_EQ(h.uvs[1].x, 0.1f);
  EXPECT_EQ(h.verts[0], Vector3(-100, -50, 0)) << "the others stay";

  Buffers v;
  // The fourth cut is the bottom right one. Vertical cuts are measured against the height: y goes
  // from -50 to -40 and v to 10 / 100 = 0.1.
  UITextureCut::draw(v.verts, v.uvs, v.cols, k200x100, kWhole, Cut::Vertical, 0, 0, 0, 10, kWhite);
  EXPECT_EQ(v.verts[3], Vector3(100, -40, 0)) << "bottom right raised by 10";
  EXPECT_FLOAT_EQ(v.uvs[3].y, 0.1f);
}

TEST(FreePivotGeometry, ThePivotFractionLiesOnTheOrigin) {
  const Vector4 whole(0, 0, 1, 1);
  // Half of the width 100 lies left of the origin, hence -50 to 50; a vertical pivot of 0 puts the
  // bottom edge on it.
  EXPECT_EQ(UITextureFreePivot::Dimensions(100, 200, {0.5f, 0}, 100, 200, whole), Vector4(-50, 0, 50, 200));
  // An odd picture side loses one picture pixel's share.
  EXPECT_EQ(UITextureFreePivot::Dimensions(101, 100, {0, 0}, 101, 100, whole), Vector4(0, 0, 100, 100));
  // A draw region keeps that part of the rectangle.
  EXPECT_EQ(UITextureFreePivot::Dimensions(100, 100, {0, 0}, 100, 100, {0.5f, 0, 1, 0.5f}),
            Vector4(50, 0, 100, 50));
}

TEST(SlicedTextureGeometry, BordersKeepTheirSizeAndTheCentreStretches) {
  Buffers none;
  // With four zero borders the empty edge strips must be left out, leaving one quad equal to the
  // kit's.
  UITextureSliced::draw(none.verts, none.uvs, none.cols, k200x100, kWhole, 64, 64, 0, 0, 0, 0, kWhite);
  ASSERT_EQ(none.quads(), 1u);
  Buffers kit;
  uikit::AddQuad(kit.verts, kit.uvs, kit.cols, k200x100, kWhole, kWhite);
  EXPECT_EQ(none.verts, kit.verts);
  EXPECT_EQ(none.uvs, kit.uvs);

  Buffers nine;
  // Borders of 16 leave a centre of 200 - 32 = 168 by 100 - 32 = 68. On the 64 pixel picture they
  // end at 16 / 64 = 0.25 and 48 / 64 = 0.75.
  UITextureSliced::draw(nine.verts, nine.uvs, nine.cols, k200x100, kWhole, 64, 64, 16, 16, 16, 16, kWhite);
  ASSERT_EQ(nine.quads(), 9u);
  EXPECT_TRUE(nine.wellFormed());
  // Quad 0: the top-left corner, 16 x 16; quad 4: the centre, 168 x 68.
  EXPECT_EQ(nine.verts[0], Vector3(-100, 34, 0));
  EXPECT_EQ(nine.verts[2], Vector3(-84, 50, 0));
  // Quad 4 starts at vertex 4 * 4 = 16; its opposite corner is vertex 18.
  EXPECT_EQ(nine.verts[16], Vector3(-84, -34, 0));
  EXPECT_EQ(nine.verts[18], Vector3(84, 34, 0));
  EXPECT_EQ(nine.uvs[16], Vector2(0.25f, 0.25f));
  EXPECT_EQ(nine.uvs[18], Vector2(0.75f, 0.75f));

  Buffers top;
  // The first border is the top one. Alone it splits the height into two rows of one column each.
  UITextureSliced::draw(top.verts, top.uvs, top.cols, k200x100, kWhole, 64, 64, 10, 0, 0, 0, kWhite);
  EXPECT_EQ(top.quads(), 2u) << "the top edge and the centre";
}

class TextureShapes : public widgettest::WidgetScene {};

// Goes through the setters and the widget's own OnFill, where the geometry test above passes plain
// numbers.
TEST_F(TextureShapes, FreePivotClampsItsOffsetAndSizesFromItsTexture) {
  auto* t = Child("pivot")->AddComponent<UITextureFreePivot>();
  // Each axis is clamped to 0..1 by itself: 1.5 becomes 1 and -0.2 becomes 0.
  t->set_freePivotOffset({1.5f, -0.2f});
  EXPECT_EQ(t->freePivotOffset(), Vector2(1, 0));
  t->set_mainTexture(engine::Texture2D::Create(101, 55));
  t->MakePixelPerfect();
  EXPECT_EQ(t->width(), 102) << "rounded up to even";
  EXPECT_EQ(t->height(), 56);
  // Neither a material nor a shader was set, so the getter falls back to looking up the default by
  // name.
  EXPECT_EQ(t->shader(), engine::Shader::Find("Unlit/Transparent Colored"));
  Buffers b;
  t->OnFill(b.verts, b.uvs, b.cols);
  EXPECT_EQ(b.quads(), 1u);
}

TEST_F(TextureShapes, ASlicedWidgetMeasuresItsBordersOnThePicture) {
  auto* t = Child("sliced")->AddComponent<UITextureSliced>();
  t->set_mainTexture(engine::Texture2D::Create(64, 64));
  t->SetDimensions(200, 100);
  // The four setters share one signature, so a loop over member pointers gives every border the
  // same 16.
  for (auto set : {&UITextureSliced::set_top, &UITextureSliced::set_bottom, &UITextureSliced::set_left,
                   &UITextureSliced::set_right})
    (t->*set)(16);
  Buffers b;
  t->OnFill(b.verts, b.uvs, b.cols);
  ASSERT_EQ(b.quads(), 9u);
  // The border's coordinate is 16 / 64 = 0.25 of the picture, not 16 / 200 of the widget, so
  // resizing the widget leaves it alone.
  EXPECT_EQ(b.uvs[16], Vector2(0.25f, 0.25f));
}

}  // namespace
