/*
 * Builds small cards from unit quads, runs the merge on them and compares the resulting points,
 * UVs and index counts with values worked out by hand. The fixture makes parts as children of a
 * card's transform, and a test passes them to UpDateMesh with a slot array one longer than the
 * part list. The atlas callback is static state of MergeMeshManager, so a test that sets it must
 * have it cleared afterwards. The last test calls the copy and UV helpers directly, reusing one
 * target mesh through several copies so that leftovers of an earlier copy would show.
 */
#include "world/shading/merge_mesh_manager.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/texture.h"
#include "world/shading/mesh_test_support.h"

namespace {

using mesh_test::Quad;

class MergeMeshTest : public ::testing::Test {
 protected:
  // The atlas callback is static and the lambda set below captures locals of its test by
  // reference, so leaving it registered would let a later merge call into a dead stack frame.
  void TearDown() override { MergeMeshManager::SetTextureAtlas(nullptr); }
  // meshNew stays empty here, so the first merge takes the branch that creates the working copy
  // and later merges the one that refills it.
  MeshData Part(engine::Transform* root, const char* name, engine::Vector3 at, engine::Texture* tex) {
    auto* go = engine::GameObject::Create(name, root);
    go->transform()->set_localPosition(at);
    auto* f = go->AddComponent<engine::MeshFilter>();
    f->sharedMesh = Quad(name);
    MeshData d;
    d.meshFilter = f;
    d.tex = tex;
    return d;
  }
  engine::Player player;
};

TEST_F(MergeMeshTest, PartsAreMovedIntoTheCardsSpaceAndTexturedPartsIntoTheirAtlasPlace) {
  auto* cardGo = engine::GameObject::Create("card");
  // Far from the origin on purpose: a merge that forgot the card's worldToLocal matrix would leave
  // the parts near x = 100.
  cardGo->transform()->set_position({100, 0, 0});
  auto* root = cardGo->AddComponent<engine::MeshFilter>();
  auto* tex = engine::Texture2D::Create(64, 64);
  int asked = 0;
  // Stands in for the atlas: it counts the requests and gives a place at (0.5, 0.25), 0.25 wide
  // and 0.5 high.
  MergeMeshManager::SetTextureAtlas([&](engine::Texture* t) {
    ++asked;
    EXPECT_EQ(t, tex);
    return engine::Rect(0.5f, 0.25f, 0.25f, 0.5f);
  });
  std::vector<MeshData> parts = {Part(cardGo->transform(), "bar", {2, 0, 0}, tex),
                                 Part(cardGo->transform(), "frame", {0, 3, 0}, nullptr)};
  // Slot 0 is for the base and slot i + 1 for part i, so two parts need three slots; with fewer,
  // UpDateMesh logs an error and returns without a mesh.
  std::vector<engine::CombineInstance> combine(parts.size() + 1);
  engine::Mesh* base = Quad("base");
  engine::Mesh* result = nullptr;
  MergeMeshManager::UpDateMesh(result, combine, parts, base, root);
  ASSERT_NE(result, nullptr);
  // Three quads of 4 points and 6 indices each: 12 points and 18 indices.
  EXPECT_EQ(result->vertexCount(), 12);
  EXPECT_EQ(result->triangles().size(), 18u);
  // Just the bar has a texture; the base is never sent to the atlas.
  EXPECT_EQ(asked, 1);
  const auto& v = result->vertices();
  const auto& uv = result->uv();
  ASSERT_EQ(uv.size(), 12u);
  // Base first, as it is; then the bar moved by its place under the card; then the frame.
  EXPECT_EQ(v[0], engine::Vector3(0, 0, 0));
  // The base fills points 0 to 3, the bar 4 to 7 and the frame 8 to 11. Point 5 is the bar's
  // corner (1, 0, 0) moved by (2, 0, 0); point 10 is the frame's corner (1, 1, 0) moved by (0, 3,
  // 0).
  EXPECT_EQ(v[5], engine::Vector3(3, 0, 0));
  EXPECT_EQ(v[10], engine::Vector3(1, 4, 0));
  // The quad's UV corner (0, 0) lands on the origin of the atlas place, and (1, 1) on (0.5 + 0.25,
  // 0.25 + 0.5) = (0.75, 0.75).
  EXPECT_EQ(uv[4], engine::Vector2(0.5f, 0.25f));
  EXPECT_EQ(uv[6], engine::Vector2(0.75f, 0.75f));
  // The part without a texture keeps its own UVs.
  EXPECT_EQ(uv[10], engine::Vector2(1, 1));

  // A rebuild reuses the working copies kept with the parts.
  engine::Mesh* firstCopy = parts[0].meshNew.get();
  ASSERT_NE(firstCopy, nullptr);
  // A mesh that is passed in is cleared and refilled; a new one is created just when the pointer
  // is null.
  engine::Mesh* again = result;
  MergeMeshManager::UpDateMesh(again, combine, parts, base, root);
  EXPECT_EQ(again, result);
  EXPECT_EQ(parts[0].meshNew.get(), firstCopy);
  // Still 12 and not 24, because the old content is cleared before combining.
  EXPECT_EQ(result->vertexCount(), 12);
}

TEST_F(MergeMeshTest, NoPartsGiveACopyOfTheBaseAndAnEmptyArrayNothing) {
  auto* root = engine::GameObject::Create("card")->AddComponent<engine::MeshFilter>();
  std::vector<MeshData> none;
  // One slot and no parts is the smallest array that passes the size check.
  std::vector<engine::CombineInstance> one(1);
  engine::Mesh* base = Quad("base");
  engine::Mesh* result = nullptr;
  MergeMeshManager::UpDateMesh(result, one, none, base, root);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->vertices(), base->vertices());
  EXPECT_EQ(result->triangles(), base->triangles());

  // An empty array returns before the result mesh is created, so the null pointer stays null.
  std::vector<engine::CombineInstance> empty;
  engine::Mesh* untouched = nullptr;
  MergeMeshManager::UpDateMesh(untouched, empty, none, base, root);
  EXPECT_EQ(untouched, nullptr);
}

// A card whose base holds its frame and its picture as two sub-meshes keeps both in the merge.
TEST_F(MergeMeshTest, EverySubMeshOfTheBaseIsMerged) {
  auto* root = engine::GameObject::Create("card")->AddComponent<engine::MeshFilter>();
  engine::Mesh* base = Quad("base");
  // Copied out before the sub-mesh count changes, so that the quad's indices can be written back
  // below.
  const std::vector<int> frame = base->GetIndices(0);
  base->set_subMeshCount(2);
  base->SetIndices(frame, base->GetTopology(0), 0);
  base->SetIndices({0, 2, 1}, base->GetTopology(0), 1);
  std::vector<MeshData> none;
  std::vector<engine::CombineInstance> one(1);
  engine::Mesh* result = nullptr;
  MergeMeshManager::UpDateMesh(result, one, none, base, root);
  ASSERT_NE(result, nullptr);
  // 6 + 3 = 9 indices. The single slot names sub-mesh 0, and the merge adds an entry for sub-mesh
  // 1 itself.
  EXPECT_EQ(result->triangles().size(), frame.size() + 3) << "the frame's triangles and the picture's";
}

TEST_F(MergeMeshTest, CopiesAndUVHelpers) {
  auto* target = Quad("target");
  EXPECT_EQ(MergeMeshManager::MeshCopy(nullptr, target), nullptr);
  EXPECT_EQ(target->vertexCount(), 4);

  auto* source = engine::Mesh::Create("source");
  // Three points against the target's four: the target's old triangles use index 3, which would no
  // longer fit, so MeshCopy must empty the indices before it sets the points.
  source->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  source->set_colors({engine::Color::red(), engine::Color::green(), engine::Color::blue()});
  source->set_uv2({{1, 1}, {2, 2}, {3, 3}});
  source->set_subMeshCount(2);
  source->SetIndices({0, 1, 2}, engine::MeshTopology::Triangles, 0);
  source->SetIndices({0, 1}, engine::MeshTopology::Lines, 1);
  // What the target held before is gone, its normals too: a copy carries none.
  ASSERT_TRUE(target->set_normals(std::vector<engine::Vector3>(4, {0, 0, 1})));
  ASSERT_EQ(MergeMeshManager::MeshCopy(source, target), target);
  EXPECT_EQ(target->vertexCount(), 3);
  EXPECT_EQ(target->vertices(), source->vertices());
  EXPECT_TRUE(target->normals().empty());
  EXPECT_EQ(target->GetIndices(0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(target->subMeshCount(), 2);
  EXPECT_EQ(target->GetTopology(1), engine::MeshTopology::Lines);
  EXPECT_EQ(target->GetIndices(1), (std::vector<int>{0, 1}));
  EXPECT_EQ(target->colors(), source->colors());
  EXPECT_EQ(target->uv2(), source->uv2());
  EXPECT_TRUE(target->uv().empty());
  EXPECT_EQ(target->bounds().max(), engine::Vector3(1, 1, 0));
  // Copied back from a quad, the copy is the quad again, in the buffers it had.
  const engine::Vector3* buffer = target->vertices().data();
  auto* quad = Quad("quad");
  ASSERT_EQ(MergeMeshManager::MeshCopy(quad, target), target);
  EXPECT_EQ(target->vertices(), quad->vertices());
  EXPECT_EQ(target->uv(), quad->uv());
  EXPECT_TRUE(target->colors().empty());
  EXPECT_TRUE(target->uv2().empty());
  EXPECT_EQ(target->subMeshCount(), 1);
  EXPECT_EQ(target->triangles(), quad->triangles());
  // The target began with four points, so growing from three back to four is expected to need no
  // new storage.
  EXPECT_EQ(target->vertices().data(), buffer);
  EXPECT_EQ(MergeMeshManager::MeshCopy(quad, quad), quad) << "a copy onto itself leaves it as it is";
  EXPECT_EQ(quad->vertexCount(), 4);
  // Onto a mesh of as many vertices: the source's points, sub-meshes, indices and bounds, nothing of the old.
  auto* other = engine::Mesh::Create("other");
  // The fourth point is used by the line sub-mesh alone and lies far out, so bounds that missed
  // that sub-mesh would stop short of (5, 5, 5).
  other->set_vertices({{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {5, 5, 5}});
  other->set_colors(std::vector<engine::Color>(4, engine::Color::red()));
  other->set_subMeshCount(2);
  other->SetIndices({0, 1, 2}, engine::MeshTopology::Triangles, 0);
  other->SetIndices({3, 0}, engine::MeshTopology::Lines, 1);
  // Four points onto four: here MeshCopy does not empty the old indices first, so this covers the
  // other branch.
  ASSERT_EQ(MergeMeshManager::MeshCopy(other, target), target);
  EXPECT_EQ(target->vertices(), other->vertices());
  EXPECT_EQ(target->colors(), other->colors());
  EXPECT_TRUE(target->uv().empty());
  EXPECT_EQ(target->subMeshCount(), 2);
  EXPECT_EQ(target->GetIndices(0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(target->GetTopology(1), engine::MeshTopology::Lines);
  EXPECT_EQ(target->GetIndices(1), (std::vector<int>{3, 0}));
  EXPECT_EQ(target->bounds().max(), engine::Vector3(5, 5, 5));
  ASSERT_EQ(MergeMeshManager::MeshCopy(quad, target), target);
  EXPECT_EQ(target->subMeshCount(), 1);
  EXPECT_EQ(target->triangles(), quad->triangles());
  EXPECT_EQ(target->uv(), quad->uv());
  EXPECT_TRUE(target->colors().empty());
  // The bounds must shrink again from (5, 5, 5) to the quad's own corner.
  EXPECT_EQ(target->bounds().max(), engine::Vector3(1, 1, 0));

  std::vector<engine::Vector2> uv = {{0, 0}, {1, 1}, {0.5f, 0.5f}};
  engine::Rect r(0.1f, 0.2f, 0.5f, 0.25f);
  auto all = MergeMeshManager::convertUVs(uv, r);
  // x = 0.1 + 0.5 * 1 = 0.6 and y = 0.2 + 0.25 * 1 = 0.45.
  EXPECT_EQ(all[1], engine::Vector2(0.6f, 0.45f));
  // Longer than the three source points, so the call has to shrink it.
  std::vector<engine::Vector2> into(7);
  MergeMeshManager::convertUVs(uv, r, into);
  EXPECT_EQ(into, all) << "the buffer form gives the same, at the source's length";
  // Index 2 names the point (0.5, 0.5), which goes to (0.1 + 0.25, 0.2 + 0.125) = (0.35, 0.325).
  // Point 0 is not named and stays at (0, 0), where the mapping would have given (0.1, 0.2).
  auto some = MergeMeshManager::convertUVs(uv, {2}, r);
  EXPECT_EQ(some[0], engine::Vector2(0, 0));
  EXPECT_EQ(some[2], engine::Vector2(0.35f, 0.325f));
  EXPECT_EQ(MergeMeshManager::ConvertShadowUVs(uv)[1], engine::Vector2(0.25f, 0.25f));

  std::vector<int> dst = {9, 9, 9};
  // Equal lengths are copied in place, so the storage address must not change.
  const int* before = dst.data();
  MergeMeshManager::copyArray(dst, std::vector<int>{1, 2, 3});
  EXPECT_EQ(dst.data(), before);
  EXPECT_EQ(dst, (std::vector<int>{1, 2, 3}));
  MergeMeshManager::copyArray(dst, std::vector<int>{4});
  EXPECT_EQ(dst, (std::vector<int>{4}));
}

}  // namespace
