#include "uikit/ui_geometry.h"

#include <cstring>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace uikit {
namespace {

// Moving a widget's quads into its panel's space must place each vertex exactly where the
// matrix's own point transform does: a drawn picture compares bit for bit.
struct MoveCase {
  const char* name;
  engine::Vector3 position;
  engine::Vector3 euler;
  engine::Vector3 scale;
};

class GeometryMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GeometryMove, VerticesMatchThePointTransform) {
  const MoveCase& c = GetParam();
  const engine::Matrix4x4 m = engine::Matrix4x4::TRS(c.position, engine::Quaternion::Euler(c.euler), c.scale);
  UIGeometry g;
  g.verts = {{0, 0, 0}, {-37.25f, 12.5f, 0}, {0.1f, -0.3f, 2}, {1e4f, 3.3333f, -1}, {-0.0f, 7, 0.5f}};
  g.panelVerts = {{9, 9, 9}};  // stale room from an earlier fill is written over
  g.ApplyTransform(m);
  ASSERT_EQ(g.panelVerts.size(), g.verts.size());
  for (size_t i = 0; i < g.verts.size(); ++i) {
    const engine::Vector3 want = m.MultiplyPoint3x4(g.verts[i]);
    EXPECT_EQ(std::memcmp(&want, &g.panelVerts[i], sizeof want), 0)
        << c.name << " vertex " << i << ": " << g.panelVerts[i].x << "," << g.panelVerts[i].y << ","
        << g.panelVerts[i].z << " against " << want.x << "," << want.y << "," << want.z;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Matrices, GeometryMove,
    ::testing::Values(MoveCase{"identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                      MoveCase{"slid", {-412.75f, 3.5f, 0}, {0, 0, 0}, {1, 1, 1}},
                      MoveCase{"scaled", {10, -20, 0}, {0, 0, 0}, {1.05f, 0.9731f, 1}},
                      MoveCase{"turned", {1.5f, 2.5f, -3}, {0, 0, 33.3f}, {0.5f, 2, 1}},
                      MoveCase{"tilted", {0, 0, 0}, {25, -40, 10}, {1, 1, 1}},
                      MoveCase{"flat", {5, 5, 0}, {0, 0, 0}, {0, 1, 1}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(GeometryMove, NoVerticesLeavesNone) {
  UIGeometry g;
  g.panelVerts = {{1, 2, 3}};
  g.ApplyTransform(engine::Matrix4x4::identity());
  EXPECT_TRUE(g.panelVerts.empty());
}

}  // namespace
}  // namespace uikit
