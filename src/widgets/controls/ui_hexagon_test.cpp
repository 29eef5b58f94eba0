/*
 * Checks the vertices the chart produces after a panel refresh and which inputs mark it as
 * changed. The last test covers the offsets of another widget, UIIrregular, in the same scene.
 */
#include "widgets/controls/ui_hexagon.h"

#include <gtest/gtest.h>

#include "uikit/uikit_test_support.h"
#include "widgets/controls/ui_irregular.h"

namespace {

class HexagonTest : public uikit::UIScene {
 protected:
  HexagonTest() { hex = Child("chart")->AddComponent<UIHexagon>(); }
  const uikit::UIGeometry& Fill() {
    // The geometry is current only after this. It also clears the changed flag, which later checks
    // rely on.
    panel->Refresh();
    return hex->geometry();
  }
  UIHexagon* hex = nullptr;
};

TEST_F(HexagonTest, EqualValuesGiveARegularHexagon) {
  const uikit::UIGeometry& g = Fill();
  ASSERT_EQ(g.verts.size(), 12u);
  EXPECT_EQ(g.verts[0], engine::Vector3(0, 0, 0));
  EXPECT_EQ(g.verts[1], engine::Vector3(0, 20, 0)) << "the first corner straight up";
  EXPECT_EQ(g.uvs[1], engine::Vector2(0.5f, 1));
  EXPECT_NEAR(g.verts[2].x, -20 * std::sin(engine::Mathf::PI / 3), 1e-4) << "turning left";
  EXPECT_NEAR(g.verts[2].y, 10, 1e-4);
  // Vertices 0, 4 and 8 are the centre, and neighbouring quads repeat a corner. These indices pick
  // p0 to p5 once each.
  for (size_t i : {1u, 2u, 3u, 6u, 7u, 10u}) EXPECT_NEAR(g.verts[i].magnitude(), 20, 1e-4) << i;
  EXPECT_EQ(g.verts[11], g.verts[1]) << "the last quad closes on the first corner";
}

TEST_F(HexagonTest, OnlySixValuesAreTaken) {
  Fill();
  hex->set_value6({1, 2, 3, 4, 5});
  hex->set_value6({1, 2, 3, 4, 5, 6, 7});
  EXPECT_FALSE(hex->hasChanged());
  EXPECT_FLOAT_EQ(hex->value6()[0], 20);
  hex->set_value6({10, 20, 30, 40, 50, 60});
  EXPECT_TRUE(hex->hasChanged());
  const uikit::UIGeometry& g = Fill();
  // Corner p2 holds the third value, 30, and p3 the fourth, 40, at 180 degrees.
  EXPECT_NEAR(g.verts[5].magnitude(), 30, 1e-4) << "p2 in the second quad";
  EXPECT_NEAR(g.verts[6].y, -40, 1e-4) << "p3 straight down";
}

// The -1.5 is the telling case: adding a half and rounding down would give -1, not -2.
TEST_F(HexagonTest, IrregularOffsetsRoundHalvesAwayFromZero) {
  auto* w = Child("shape")->AddComponent<UIIrregular>();
  panel->Refresh();
  w->set_IrregularRegionOffsetV({1.5f, -1.5f, 2.4f, 0});
  EXPECT_TRUE(w->hasChanged());
  EXPECT_EQ(w->TopLeftOffsetV(), 2);
  EXPECT_EQ(w->TopRightOffsetV(), -2);
  EXPECT_EQ(w->BottomLeftOffsetV(), 2);
  EXPECT_EQ(w->BottomRightOffsetV(), 0);
  w->set_BottomRightOffsetH(7);
  EXPECT_EQ(w->IrregularRegionOffseth(), engine::Vector4(0, 0, 0, 7));
}

}  // namespace
