/*
 * Follows the grey and brighten pair from the setters through a widget's geometry into the panel's
 * draw call. Each test sets values, steps a frame so that the panel rebuilds, and then reads the
 * second texture coordinates.
 */
#include "widgets/kit/grey_brighten.h"

#include <gtest/gtest.h>

#include "uikit/ui_label.h"
#include "widgets/widget_scene_test_support.h"

namespace {

using uikit::Vector2;

class GreyBrightenTest : public widgettest::WidgetScene {};

TEST_F(GreyBrightenTest, GreyingOneSpriteKeepsTheBatchAndMarksOnlyItsVertices) {
  Sprite("a", 1);
  auto* b = Sprite("b", 2);
  Sprite("c", 3);
  player.StepFrame(0.1f);
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  // Taken after the first frame, so a higher count later comes from the greying and not from the
  // first build.
  const int rebuilds = panel->rebuildCount();
  GreyBrighten::SetSaturation(b, 0);
  player.StepFrame(0.1f);
  EXPECT_GT(panel->rebuildCount(), rebuilds);
  ASSERT_EQ(panel->drawCalls().size(), 1u);
  const uikit::UIDrawCall& dc = *panel->drawCalls()[0];
  // Three sprites of four vertices each; b comes second and so owns vertices 4 to 7.
  ASSERT_EQ(dc.verts.size(), 12u);
  ASSERT_EQ(dc.uvs2.size(), dc.verts.size());
  // The batch holds a, b, c in depth order: only b's four vertices are grey.
  for (size_t i = 0; i < dc.uvs2.size(); ++i)
    EXPECT_EQ(dc.uvs2[i], (i >= 4 && i < 8) ? Vector2(1, 0) : Vector2(0, 0)) << "vertex " << i;
}

TEST_F(GreyBrightenTest, SettersClampAndAlwaysRebuild) {
  auto* s = Sprite("s", 1);
  player.StepFrame(0.1f);
  struct Case {
    const char* name;
    float saturation, brighten;
    Vector2 pair;
  };
  // In "clamped low", -0.5 becomes saturation 0 and so grey 1, while brighten -1 becomes 0; in
  // "clamped high", both 2s become 1, giving grey 0 and brighten 1.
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
    ASSERT_EQ(s->geometry().uvs2.size(), 4u);
    for (const Vector2& p : s->geometry().uvs2) EXPECT_EQ(p, c.pair);
    // The whole draw call can be compared because this sprite is the only one the test puts in the
    // panel.
    for (const Vector2& p : panel->FindDrawCall(s)->uvs2) EXPECT_EQ(p, c.pair);
  }
  GreyBrighten::SetSaturation(s, s->saturation);
  EXPECT_TRUE(s->hasChanged()) << "the same value still asks for a rebuild";
}

TEST_F(GreyBrightenTest, ALabelCarriesOnePairPerVertex) {
  auto* label = Child("label")->AddComponent<uikit::UILabel>();
  // The label grows with its text, so no letter is cut off and twelve letters give 12 * 4 = 48
  // vertices.
  label->set_overflowMethod(uikit::UILabel::Overflow::ResizeFreely);
  label->set_text("abcdefghijkl");
  GreyBrighten::SetSaturation(label, 0);
  player.StepFrame(0.1f);
  const auto& uv2 = label->geometry().uvs2;
  EXPECT_EQ(uv2.size(), 48u) << "12 quads";
  EXPECT_EQ(uv2.size(), label->geometry().uvs.size());
  for (const Vector2& p : uv2) EXPECT_EQ(p, Vector2(1, 0));
  EXPECT_EQ(panel->FindDrawCall(label)->uvs2, uv2);
}

}  // namespace
