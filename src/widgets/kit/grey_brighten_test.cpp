#include "widgets/kit/grey_brighten.h"

#include <gtest/gtest.h>

#include "uikit/ui_label.h"
#include "widgets/widgets_test_scene.h"

namespace {

using uikit::Vector2;

class GreyBrightenTest : public widgettest::WidgetScene {};

TEST_F(GreyBrightenTest, GreyingOneSpriteKeepsTheBatchAndMarksOnlyItsVertices) {
  Sprite("a", 1);
  auto* b = Sprite("b", 2);
  Sprite("c", 3);
  player.StepFrame(0.1f);
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  const int rebuilds = panel->rebuildCount();
  GreyBrighten::SetSaturation(b, 0);
  player.StepFrame(0.1f);
  EXPECT_GT(panel->rebuildCount(), rebuilds);
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  const uikit::UIDrawCall& dc = *panel->drawCalls()[0];
  auto uv2 = GreyBrighten::DrawCallUv2(dc);
  ASSERT_EQ(uv2.size(), dc.verts.size());
  int grey = 0;
  for (const Vector2& p : uv2) {
    if (p == Vector2(1, 0)) ++grey;
    else EXPECT_EQ(p, Vector2(0, 0));
  }
  EXPECT_EQ(grey, 4);
  EXPECT_EQ(GreyBrighten::CheckMeshBuffers(dc.verts.size(), dc.uvs.size(), uv2.size(), dc.cols.size()), "");
}

TEST_F(GreyBrightenTest, SettersClampAndAlwaysRebuild) {
  auto* s = Sprite("s", 1);
  player.StepFrame(0.1f);
  struct Case {
    const char* name;
    float saturation, brighten;
    Vector2 pair;
  };
  const Case cases[] = {
      {"default", 1, 0, {0, 0}},
      {"grey", 0, 0, {1, 0}},
      {"mixed", 0.25f, 0.5f, {0.75f, 0.5f}},
      {"clamped low", -0.5f, -1, {1, 0}},
      {"clamped high", 2, 2, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GreyBrighten::SetSaturation(s, c.saturation);
    GreyBrighten::SetBrighten(s, c.brighten);
    EXPECT_TRUE(s->hasChanged());
    player.StepFrame(0.1f);
    EXPECT_EQ(GreyBrighten::Pair(*s), c.pair);
    for (const Vector2& p : GreyBrighten::WidgetUv2(*s)) EXPECT_EQ(p, c.pair);
  }
  GreyBrighten::SetSaturation(s, s->saturation);
  EXPECT_TRUE(s->hasChanged()) << "the same value still asks for a rebuild";
}

TEST_F(GreyBrightenTest, ALabelCarriesOnePairPerVertex) {
  auto* label = Child("label")->AddComponent<uikit::UILabel>();
  label->set_overflowMethod(uikit::UILabel::Overflow::ResizeFreely);
  label->set_text("abcdefghijkl");
  GreyBrighten::SetSaturation(label, 0);
  player.StepFrame(0.1f);
  auto uv2 = GreyBrighten::WidgetUv2(*label);
  EXPECT_EQ(uv2.size(), label->geometry().uvs.size());
  EXPECT_EQ(uv2.size() % 4, 0u);
  for (const Vector2& p : uv2) EXPECT_EQ(p, Vector2(1, 0));
}

TEST_F(GreyBrightenTest, TheMeshCheckRefusesBrokenBuffers) {
  struct Case {
    const char* name;
    size_t v, u, u2, c;
    std::string error;
  };
  const Case cases[] = {
      {"accepted", 8, 8, 8, 8, ""},
      {"empty", 0, 0, 0, 0, "UIWidgets must fill the buffer with 4 vertices per quad. Found 0"},
      {"not whole quads", 6, 6, 6, 6, "UIWidgets must fill the buffer with 4 vertices per quad. Found 6"},
      {"uv2 short", 8, 8, 4, 8, "UIWidgets must fill the buffer with 4 vertices per quad. Found 8"},
      {"too many", 65000, 65000, 65000, 65000, "Too many vertices on one panel: 65000"},
  };
  for (const Case& c : cases) EXPECT_EQ(GreyBrighten::CheckMeshBuffers(c.v, c.u, c.u2, c.c), c.error) << c.name;
}

}  // namespace
