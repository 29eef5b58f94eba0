/*
 * Exercises mesh building, merging and per-object copies through the public interface. Most cases
 * start from a four-vertex quad, change or merge it, and compare exact vertices and index lists,
 * so that a wrong offset or fill value shows. Where a call must be refused, the test looks at the
 * return value, at the logged error and at the mesh, which has to be as it was. The merge tests
 * rely on parts being laid out in the order given: vertex k of a second part that follows a quad
 * is vertex 4 + k of the result.
 */
#include "engine/mesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/mesh_filter.h"
#include "engine/player.h"
#include "engine/test_support.h"

namespace engine {
namespace {

class MeshTest : public ::testing::Test {
 protected:
  // A unit quad in the xy plane, UVs over the whole texture, one colour.
  static Mesh* Quad(const char* name, Color color = Color::white()) {
    Mesh* m = Mesh::Create(name);
    // Vertices go first: the per-vertex setters want one entry per vertex, a new count would clear
    // what they set, and indices may only name vertices that exist.
    m->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->set_colors(std::vector<Color>(4, color));
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way, so the
    // quad has one facing. Several tests below spell out this index order.
    m->set_triangles({0, 1, 2, 2, 3, 0});
    return m;
  }

  QuietLog quiet_;
  Player player_;
};

TEST_F(MeshTest, CombinedCardsKeepTheirUvsAndMoveByTheirMatrices) {
  Mesh* face = Quad("face", Color::red());
  Mesh* frame = Quad("frame");
  // Only the frame gets a second UV set, so the merge has to produce eight entries from four, with
  // the face's share filled in.
  frame->set_uv2({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}});
  Mesh* merged = Mesh::Create("card");
  CombineInstance parts[] = {
      {face, 0, Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), Vector3::one())},
      {frame, 0, Matrix4x4::TRS({0, 0, 5}, Quaternion::identity(), {2, 2, 2})},
  };
  ASSERT_TRUE(merged->CombineMeshes(parts));
  ASSERT_EQ(merged->vertexCount(), 8);
  // Corner 2 of a quad is (1, 1, 0). The face moves it by 10 in x to (11, 1, 0); the frame doubles
  // it to (2, 2, 0) and then shifts it to (2, 2, 5), as vertex 4 + 2 = 6.
  EXPECT_EQ(merged->vertices()[2], Vector3(11, 1, 0));
  EXPECT_EQ(merged->vertices()[6], Vector3(2, 2, 5));
  ASSERT_EQ(merged->uv().size(), 8u);
  EXPECT_EQ(merged->uv()[6], Vector2(1, 1));
  ASSERT_EQ(merged->uv2().size(), 8u);
  EXPECT_EQ(merged->uv2()[0], Vector2(0, 0)) << "the face had no second set";
  EXPECT_EQ(merged->uv2()[4], Vector2(0.5f, 0.5f));
  EXPECT_EQ(merged->colors()[0], Color::red());
  EXPECT_EQ(merged->colors()[4], Color::white());
  EXPECT_EQ(merged->subMeshCount(), 1);
  // The frame's indices are the quad's own plus 4, the number of vertices the face brought before
  // it.
  EXPECT_EQ(merged->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
  // The box encloses the moved parts: the face spans x 10 to 11 at z 0, the frame x and y 0 to 2
  // at z 5.
  EXPECT_EQ(merged->bounds().min(), Vector3(0, 0, 0));
  EXPECT_EQ(merged->bounds().max(), Vector3(11, 2, 5));
}

TEST_F(MeshTest, CombineOptions) {
  Mesh* a = Quad("a");
  Mesh* b = Quad("b");
  Matrix4x4 up = Matrix4x4::TRS({0, 3, 0}, Quaternion::identity(), Vector3::one());
  Matrix4x4 mirror = Matrix4x4::TRS({}, Quaternion::identity(), {-1, 1, 1});
  struct Row {
    const char* name;
    Matrix4x4 second;
    bool merge;
    bool useMatrices;
    int subMeshes;
    Vector3 secondVertex;          // vertex 6
    std::vector<int> secondTriangles;  // of the second part
  };
  // The first part stays in place, so only the second tells the rows apart. Its corner (1, 1, 0)
  // goes to y 4 under the shift, stays put when matrices are ignored, and goes to x -1 under the
  // mirror. Mirroring also swaps the last two indices of each triangle: 4, 5, 6 becomes 4, 6, 5
  // and 6, 7, 4 becomes 6, 4, 7.
  const Row rows[] = {
      {"merged", up, true, true, 1, {1, 4, 0}, {4, 5, 6, 6, 7, 4}},
      {"apart", up, false, true, 2, {1, 4, 0}, {4, 5, 6, 6, 7, 4}},
      {"matrices ignored", up, true, false, 1, {1, 1, 0}, {4, 5, 6, 6, 7, 4}},
      {"mirrored keeps facing out", mirror, false, true, 2, {-1, 1, 0}, {4, 6, 5, 6, 4, 7}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Mesh* out = Mesh::Create();
    CombineInstance parts[] = {{a, 0, Matrix4x4::identity()}, {b, 0, r.second}};
    ASSERT_TRUE(out->CombineMeshes(parts, r.merge, r.useMatrices));
    EXPECT_EQ(out->subMeshCount(), r.subMeshes);
    EXPECT_EQ(out->vertices()[6], r.secondVertex);
    std::vector<int> all = out->triangles();
    // Merged, the second part's triangles follow the six indices of the first; apart, they are
    // sub-mesh 1. The expected numbers start at 4 either way, because sub-meshes share one vertex
    // array.
    std::vector<int> second = r.merge ? std::vector<int>(all.begin() + 6, all.end()) : out->GetTriangles(1);
    EXPECT_EQ(second, r.secondTriangles);
  }
}

// Everything a merge writes, compared array by array.
void ExpectSameMesh(const Mesh& got, const Mesh& want) {
  EXPECT_EQ(got.vertices(), want.vertices());
  EXPECT_EQ(got.normals(), want.normals());
  EXPECT_EQ(got.tangents().size(), want.tangents().size());
  EXPECT_EQ(got.uv(), want.uv());
  EXPECT_EQ(got.uv2(), want.uv2());
  EXPECT_EQ(got.colors(), want.colors());
  // A failed ASSERT leaves only this helper, not the calling test. It keeps the loop from
  // comparing sub-meshes that one of the two lacks.
  ASSERT_EQ(got.subMeshCount(), want.subMeshCount());
  for (int s = 0; s < want.subMeshCount(); ++s) {
    EXPECT_EQ(got.GetIndices(s), want.GetIndices(s)) << "sub-mesh " << s;
    EXPECT_EQ(got.GetTopology(s), want.GetTopology(s)) << "sub-mesh " << s;
  }
  EXPECT_EQ(got.bounds().min(), want.bounds().min());
  EXPECT_EQ(got.bounds().max(), want.bounds().max());
}

// A mesh merged again and again keeps its buffers: what it shows is what a
// new mesh given the same merge shows, with nothing left of the last merge.
TEST_F(MeshTest, AMergeIntoAMeshThatHeldAnotherIsTheMergeIntoANewOne) {
  Mesh* red = Quad("red", Color::red());
  // The three sources differ in what they carry: this one has positions and triangles alone, the
  // red quad adds UVs and colours, and the rich one also has a second UV set, normals, tangents
  // and a line sub-mesh. Merging them in different mixes makes arrays appear and vanish between
  // merges.
  Mesh* plain = Mesh::Create("plain");
  plain->set_vertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
  plain->set_triangles({0, 1, 2});
  Mesh* rich = Quad("rich");
  rich->set_uv2(std::vector<Vector2>(4, {0.5f, 0.25f}));
  rich->set_normals(std::vector<Vector3>(4, {0, 0, -1}));
  rich->set_tangents(std::vector<Vector4>(4, {1, 0, 0, 1}));
  rich->set_subMeshCount(2);
  ASSERT_TRUE(rich->SetIndices({0, 1, 1, 2}, MeshTopology::Lines, 1));
  const Matrix4x4 mirror = Matrix4x4::TRS({5, 0, 0}, Quaternion::identity(), {-1, 1, 1});
  const Matrix4x4 up = Matrix4x4::TRS({0, 3, 0}, Quaternion::identity(), Vector3::one());
  // Each instance brings all the vertices of its mesh, so the rich quad counts twice: 4 + 4 + 4 +
  // 3 = 15 vertices.
  const std::vector<CombineInstance> big = {{rich, 0, up}, {rich, 1, mirror}, {red, 0, mirror}, {plain, 0, up}};
  struct Row {
    const char* name;
    std::vector<CombineInstance> parts;
    bool merge;
  };
  // No row needs more than the 15 vertices of the big merge; the others come to 3, 7, 12 and 0. A
  // row with more could force the vertex buffer to grow, and the pointer comparison below would no
  // longer hold.
  const Row rows[] = {
      {"the same parts again", big, true},
      {"fewer parts, fewer arrays", {{plain, 0, up}}, true},
      {"a mirrored part", {{red, 0, mirror}, {plain, 0, Matrix4x4::identity()}}, true},
      {"apart, with lines", {{red, 0, up}, {rich, 1, mirror}, {rich, 0, Matrix4x4::identity()}}, false},
      {"nothing", {}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Mesh* reused = Mesh::Create("reused");
    // The reused mesh first holds the big merge as four sub-meshes and then as a merged one, so
    // leftovers of either form would show up in the comparison with the fresh mesh.
    ASSERT_TRUE(reused->CombineMeshes(big, false));
    ASSERT_TRUE(reused->CombineMeshes(big, true));
    const Vector3* buffer = reused->vertices().data();
    ASSERT_TRUE(reused->CombineMeshes(r.parts, r.merge));
    Mesh* fresh = Mesh::Create("fresh");
    ASSERT_TRUE(fresh->CombineMeshes(r.parts, r.merge));
    ExpectSameMesh(*reused, *fresh);
    // An empty vector promises no particular data() pointer, so the row without parts skips this
    // check.
    if (!r.parts.empty()) {
      EXPECT_EQ(reused->vertices().data(), buffer) << "the vertices stay in their buffer";
    }
  }
  // The mirrored quad turns its triangles round; its colours and the plain part's white come along.
  Mesh* mirrored = Mesh::Create("mirrored");
  CombineInstance two[] = {{red, 0, mirror}, {plain, 0, Matrix4x4::identity()}};
  ASSERT_TRUE(mirrored->CombineMeshes(two));
  // The quad's 0, 1, 2, 2, 3, 0 turns into 0, 2, 1, 2, 0, 3, while the plain triangle, not
  // mirrored, keeps its order and is only shifted by 4. Corner 2 has x 1, which the mirror makes
  // -1 and the shift by 5 makes 4.
  EXPECT_EQ(mirrored->triangles(), (std::vector<int>{0, 2, 1, 2, 0, 3, 4, 5, 6}));
  EXPECT_EQ(mirrored->vertices()[2], Vector3(4, 1, 0));
  EXPECT_EQ(mirrored->colors(), (std::vector<Color>{Color::red(), Color::red(), Color::red(), Color::red(),
                                                    Color::white(), Color::white(), Color::white()}));
  EXPECT_EQ(mirrored->uv()[6], Vector2(0, 0)) << "the part without UVs brings zeros";
}

TEST_F(MeshTest, CombineTakesTheChosenSubMeshAndSkipsMissingParts) {
  Mesh* two = Quad("two");
  two->set_subMeshCount(2);
  ASSERT_TRUE(two->SetTriangles({1, 2, 3}, 1));
  Mesh* out = Mesh::Create();
  // The second entry has no mesh and the third names sub-mesh 5 of a mesh with two. Each costs one
  // logged error, yet the merge still succeeds with the part that is left.
  CombineInstance parts[] = {{two, 1, Matrix4x4::identity()}, {nullptr, 0, {}}, {two, 5, {}}};
  LogCapture log;
  ASSERT_TRUE(out->CombineMeshes(parts));
  EXPECT_EQ(out->vertexCount(), 4) << "every vertex of the mesh, only that sub-mesh's indices";
  EXPECT_EQ(out->triangles(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST_F(MeshTest, CombineIntoItselfAndBeyondTheVertexLimit) {
  Mesh* m = Quad("self");
  // Source and destination are the same mesh, so the merge must not overwrite vertices or indices
  // that the second instance has still to read. Corner (1, 1, 0) moved by 1 in x gives (2, 1, 0).
  CombineInstance twice[] = {{m, 0, Matrix4x4::identity()},
                             {m, 0, Matrix4x4::TRS({1, 0, 0}, Quaternion::identity(), Vector3::one())}};
  ASSERT_TRUE(m->CombineMeshes(twice));
  EXPECT_EQ(m->vertexCount(), 8);
  EXPECT_EQ(m->vertices()[6], Vector3(2, 1, 0)) << "the second copy is read from what the mesh had";
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
  EXPECT_EQ(m->uv()[5], Vector2(0, 1));
  Mesh* big = Mesh::Create("big");
  // One such mesh fits the limit of 65000, but two make 80000. It has no indices, yet its single
  // empty sub-mesh exists, so the parts count and are not skipped.
  ASSERT_TRUE(big->set_vertices(std::vector<Vector3>(40000)));
  Mesh* out = Quad("out");
  CombineInstance parts[] = {{big, 0, {}}, {big, 0, {}}};
  LogCapture log;
  EXPECT_FALSE(out->CombineMeshes(parts));
  EXPECT_EQ(out->vertexCount(), 4) << "left as it was";
  EXPECT_TRUE(log.Contains(LogType::Error, "may not have more than 65000"));
}

TEST_F(MeshTest, ArraysAreCheckedAsTheEngineChecksThem) {
  Mesh* m = Quad("q");
  LogCapture log;
  struct Row {
    const char* name;
    bool (*apply)(Mesh*);
    const char* error;
  };
  // The rows run one after another on the same quad, so a refused call that changed anything would
  // also upset the rows after it. With four vertices the highest valid index is 3, which is why 4
  // is refused, and why a single vertex is too few for the existing triangles.
  const Row rows[] = {
      {"uv of another length", [](Mesh* x) { return x->set_uv({{0, 0}}); }, "Mesh.uv is out of bounds"},
      {"colours of another length", [](Mesh* x) { return x->set_colors({Color::red()}); }, "Mesh.colors is out"},
      {"index beyond the vertices", [](Mesh* x) { return x->set_triangles({0, 1, 4}); }, "out of bounds vertices"},
      {"not whole triangles", [](Mesh* x) { return x->set_triangles({0, 1}); }, "multiple of 3"},
      {"fewer vertices than the indices reach", [](Mesh* x) { return x->set_vertices({{0, 0, 0}}); },
       "Mesh.vertices is too small"},
      {"sub-mesh out of range", [](Mesh* x) { return x->SetTriangles({0, 1, 2}, 3); }, "Submesh index"},
      // The copying setters check alike.
      {"copied uv of another length",
       [](Mesh* x) {
         // A span owns nothing, so the value sits in a local array that lives through the call.
         const Vector2 one[] = {{0, 0}};
         return x->SetUVs(0, one);
       },
       "Mesh.uv is out of bounds"},
      {"a UV channel not kept", [](Mesh* x) { return x->SetUVs(2, x->uv()); }, "channel 2"},
      {"copied colours of another length",
       [](Mesh* x) {
         const Color one[] = {Color::red()};
         return x->SetColors(one);
       },
       "Mesh.colors is out"},
      {"copied indices beyond the vertices",
       [](Mesh* x) {
         const int t[] = {0, 1, 4};
         return x->SetIndices(std::span<const int>(t), MeshTopology::Triangles, 0);
       },
       "out of bounds vertices"},
      {"copied vertices fewer than the indices reach",
       [](Mesh* x) {
         const Vector3 one[] = {{0, 0, 0}};
         return x->SetVertices(one);
       },
       "Mesh.vertices is too small"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Without this, a message logged by an earlier row could satisfy the check of a later one.
    log.Clear();
    EXPECT_FALSE(r.apply(m));
    EXPECT_TRUE(log.Contains(LogType::Error, r.error));
    EXPECT_EQ(m->vertexCount(), 4);
    EXPECT_EQ(m->uv().size(), 4u);
    EXPECT_EQ(m->triangles().size(), 6u);
  }
  EXPECT_TRUE(m->set_uv({})) << "an empty array removes the set";
  EXPECT_TRUE(m->uv().empty());

  // A copy of the mesh's own arrays leaves them as they are.
  const std::vector<Vector3> corners = m->vertices();
  // The span views the very buffer being written. std::vector::assign may not be given a range of
  // the vector itself, so the setter has to cope with this case, and SetIndices below likewise.
  EXPECT_TRUE(m->SetVertices(m->vertices()));
  EXPECT_EQ(m->vertices(), corners);
  EXPECT_TRUE(m->SetIndices(m->IndicesOf(0), MeshTopology::Triangles, 0));
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  EXPECT_TRUE(m->IndicesOf(7).empty());
}

TEST_F(MeshTest, ANewVertexCountClearsTheArraysOfTheOldOne) {
  Mesh* m = Quad("q");
  ASSERT_TRUE(m->set_uv2(std::vector<Vector2>(4)));
  ASSERT_TRUE(m->set_normals(std::vector<Vector3>(4, {0, 0, 1})));
  ASSERT_TRUE(m->set_tangents(std::vector<Vector4>(4)));
  ASSERT_TRUE(m->set_boneWeights(std::vector<BoneWeight>(4)));
  ASSERT_TRUE(m->set_vertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}})) << "the same count";
  EXPECT_EQ(m->uv().size(), 4u) << "arrays of the same count stay";
  EXPECT_EQ(m->normals().size(), 4u);

  // Going from 4 to 6 vertices clears the per-vertex arrays, but the triangles reach only index 3
  // and so remain valid.
  ASSERT_TRUE(m->set_vertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}));
  EXPECT_EQ(m->vertexCount(), 6);
  EXPECT_TRUE(m->uv().empty());
  EXPECT_TRUE(m->uv2().empty());
  EXPECT_TRUE(m->normals().empty());
  EXPECT_TRUE(m->tangents().empty());
  EXPECT_TRUE(m->colors().empty());
  EXPECT_TRUE(m->boneWeights().empty());
  EXPECT_EQ(m->triangles().size(), 6u) << "indices within the new count stay";

  // A merge of the grown mesh reads only arrays of its own length.
  Mesh* other = Quad("other");
  Mesh* merged = Mesh::Create("merged");
  // The grown mesh fills vertices 0 to 5 and the other quad 6 to 9. Entry 5 is thus the last one
  // without UVs, and entry 8 is the quad's corner 2 with UV (1, 1).
  CombineInstance parts[] = {{m, 0, Matrix4x4::identity()}, {other, 0, Matrix4x4::identity()}};
  ASSERT_TRUE(merged->CombineMeshes(parts));
  EXPECT_EQ(merged->vertexCount(), 10);
  ASSERT_EQ(merged->uv().size(), 10u);
  EXPECT_EQ(merged->uv()[5], Vector2(0, 0)) << "the grown mesh brings zero UVs";
  EXPECT_EQ(merged->uv()[8], Vector2(1, 1));
}

TEST_F(MeshTest, SubMeshesTopologiesAndColours) {
  Mesh* m = Quad("q");
  m->set_subMeshCount(2);
  ASSERT_TRUE(m->SetIndices({0, 1, 2, 3}, MeshTopology::Quads, 1));
  EXPECT_EQ(m->GetTopology(1), MeshTopology::Quads);
  EXPECT_EQ(m->GetIndices(1), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(m->GetTriangles(1).empty());
  EXPECT_EQ(m->triangles().size(), 6u) << "triangles of triangle sub-meshes only";
  ASSERT_TRUE(m->set_colors32(std::vector<Color32>(4, Color32(255, 128, 0, 255))));
  EXPECT_EQ(m->colors32()[3], Color32(255, 128, 0, 255));
  // Colours are kept as floats, so the byte 128 is stored as about 0.502 and has to round back to
  // 128 in colors32().
  EXPECT_NEAR(m->colors()[0].g, 128 / 255.0f, 1e-6f);
  m->RecalculateNormals();
  ASSERT_EQ(m->normals().size(), 4u);
  // From corner 0 the edges to corners 1 and 2 are (0, 1, 0) and (1, 1, 0); their cross product is
  // (0, 0, -1).
  EXPECT_EQ(m->normals()[0], Vector3(0, 0, -1)) << "clockwise seen from -z faces -z";
  m->Clear();
  EXPECT_EQ(m->vertexCount(), 0);
  EXPECT_EQ(m->subMeshCount(), 1);
  EXPECT_EQ(m->bounds().size, Vector3::zero());
}

TEST_F(MeshTest, FilterGivesItsOwnCopyOnceAndFreesIt) {
  Mesh* shared = Quad("hero");
  auto* go = GameObject::Create("model");
  auto* filter = go->AddComponent<MeshFilter>();
  filter->sharedMesh = shared;
  // Counted once the shared mesh exists, so the difference later on is the filter's copy alone.
  int before = Assets::LiveCount<Mesh>();
  Mesh* own = filter->mesh();
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->name(), "hero Instance");
  // After the first call sharedMesh points to the copy as well, which is how the second call knows
  // there is nothing to make.
  EXPECT_EQ(filter->mesh(), own) << "made once";
  EXPECT_EQ(filter->sharedMesh.get(), own);
  EXPECT_EQ(Assets::LiveCount<Mesh>(), before + 1);
  own->set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
  EXPECT_EQ(shared->vertices()[3], Vector3(1, 0, 0)) << "the asset is untouched";
  Object::Destroy(go);
  // Frames run before the count is read, so that the deferred destruction can reach the filter,
  // whose destructor frees the copy. The shared mesh stays, which brings the count back to its
  // starting value and no lower.
  player_.StepFrame(0.1f);
  player_.StepFrame(0.1f);
  EXPECT_EQ(Assets::LiveCount<Mesh>(), before);
}

}  // namespace
}  // namespace engine
