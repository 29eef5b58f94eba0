/*
 * Keeps a mesh's per-vertex arrays and the index lists of its sub-meshes in step, and merges
 * meshes into one. Vertices go in first: the other per-vertex arrays must then be empty or of the
 * same length, and indices are checked against the vertex count. The checking setters log an error
 * and return false on bad input, leaving the mesh as it was. Setting indices recomputes the bounds
 * but setting vertices does not, so code that only moves vertices calls RecalculateBounds itself.
 */
#include "engine/mesh.h"

#include <algorithm>
#include <string>

#include "engine/debug.h"
#include "engine/drawn_changes.h"

namespace engine {
namespace {

// IndicesFit requires an index count to be a multiple of this. Strips and points give 1, so a list
// of any length passes for them.
int IndicesPerPrimitive(MeshTopology t) {
  switch (t) {
    case MeshTopology::Triangles: return 3;
    case MeshTopology::Quads: return 4;
    case MeshTopology::Lines: return 2;
    case MeshTopology::LineStrip:
    case MeshTopology::Points: return 1;
  }
  return 1;
}

// Determinant of the upper-left 3x3 part, which leaves out the translation. Its sign tells whether
// the matrix mirrors: a scale of (-1, 1, 1) gives -1. CombineMeshes uses this to turn triangles
// round.
float Determinant3x3(const Matrix4x4& m) {
  return m.get(0, 0) * (m.get(1, 1) * m.get(2, 2) - m.get(1, 2) * m.get(2, 1)) -
         m.get(0, 1) * (m.get(1, 0) * m.get(2, 2) - m.get(1, 2) * m.get(2, 0)) +
         m.get(0, 2) * (m.get(1, 0) * m.get(2, 1) - m.get(1, 1) * m.get(2, 0));
}

// Normals follow the inverse transpose, so that they stay perpendicular under non-uniform scale.
Matrix4x4 NormalMatrix(const Matrix4x4& m) {
  // With a scale of (2, 1, 1) a normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the
  // edge (1, -1, 0), which becomes (2, -1, 0). A singular matrix has an all-zero inverse, so its
  // normals end up as zero.
  Matrix4x4 inv = m.inverse();
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.set(r, c, inv.get(c, r));
  return t;
}

// Empties arrays and keeps their buffers.
template <class... Arrays>
void ClearAll(Arrays&... arrays) {
  (arrays.clear(), ...);
}

}  // namespace

Mesh* Mesh::Create(std::string name) { return Assets::Create<Mesh>(std::move(name)); }

// Gives -1 when there are no indices, so VerticesFit then accepts any count up to the limit, zero
// included.
int Mesh::HighestIndex() const {
  int highest = -1;
  for (const SubMesh& s : submeshes_)
    for (int i : s.indices) highest = std::max(highest, i);
  return highest;
}

bool Mesh::VerticesFit(size_t count) const {
  // The limit is tested first, so the cast of count to int below cannot overflow.
  if (count > static_cast<size_t>(kMaxVertices)) {
    Debug::LogError("Mesh.vertices is too large. A mesh may not have more than " + std::to_string(kMaxVertices) +
                    " vertices.");
    return false;
  }
  // If the highest index is 3, four vertices are enough and three are refused. To shrink a mesh,
  // replace or clear its indices first.
  if (HighestIndex() >= static_cast<int>(count)) {
    Debug::LogError(
        "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the "
        "triangles array.");
    return false;
  }
  return true;
}

// As the engine does: a new vertex count clears the per-vertex arrays of the old one.
void Mesh::KeepArraysOfLength(size_t count) {
  auto clearIfOtherLength = [count](auto& field) {
    if (field.size() != count) field.clear();
  };
  clearIfOtherLength(normals_);
  clearIfOtherLength(tangents_);
  clearIfOtherLength(uv_);
  clearIfOtherLength(uv2_);
  clearIfOtherLength(colors_);
  clearIfOtherLength(bone_weights_);
}

bool Mesh::set_vertices(std::vector<Vector3> v) {
  // The check comes before any change, so a refused array costs the mesh nothing.
  if (!VerticesFit(v.size())) return false;
  KeepArraysOfLength(v.size());
  vertices_ = std::move(v);
  NoteDrawnChange();
  return true;
}

// Copies into the buffer the mesh already has, where set_vertices takes over the caller's vector.
bool Mesh::SetVertices(std::span<const Vector3> v) {
  if (!VerticesFit(v.size())) return false;
  KeepArraysOfLength(v.size());
  // The span may view this mesh's own array. Assigning a vector from its own elements is
  // undefined, and the data is already in place.
  if (v.data() != vertices_.data()) vertices_.assign(v.begin(), v.end());
  NoteDrawnChange();
  return true;
}

// An empty array is accepted whatever the vertex count and removes the attribute; otherwise the
// length must match the vertices already set. The name in what only serves the error message.
template <class T>
bool Mesh::SetPerVertex(std::vector<T>& field, std::vector<T> v, const char* what) {
  if (!v.empty() && v.size() != vertices_.size()) {
    Debug::LogError(std::string("Mesh.") + what +
                    " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return false;
  }
  field = std::move(v);
  return true;
}

// The same rule as SetPerVertex, but the elements are copied into the field's own buffer, which
// repeated updates can reuse.
template <class T>
bool Mesh::CopyPerVertex(std::vector<T>& field, std::span<const T> v, const char* what) {
  if (!v.empty() && v.size() != vertices_.size()) {
    Debug::LogError(std::string("Mesh.") + what +
                    " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.");
    return false;
  }
  if (v.data() != field.data()) field.assign(v.begin(), v.end());
  return true;
}

bool Mesh::SetNormals(std::span<const Vector3> v) { return CopyPerVertex(normals_, v, "normals"); }
bool Mesh::SetTangents(std::span<const Vector4> v) { return CopyPerVertex(tangents_, v, "tangents"); }
bool Mesh::SetUVs(int channel, std::span<const Vector2> v) {
  switch (channel) {
    case 0: return CopyPerVertex(uv_, v, "uv");
    case 1: return CopyPerVertex(uv2_, v, "uv2");
    default:
      Debug::LogError("Mesh.SetUVs: channel " + std::to_string(channel) + " is not kept (0 and 1 are).");
      return false;
  }
}
bool Mesh::SetColors(std::span<const Color> v) { return CopyPerVertex(colors_, v, "colors"); }
bool Mesh::SetBoneWeights(std::span<const BoneWeight> v) { return CopyPerVertex(bone_weights_, v, "boneWeights"); }

bool Mesh::set_normals(std::vector<Vector3> v) { return SetPerVertex(normals_, std::move(v), "normals"); }
bool Mesh::set_tangents(std::vector<Vector4> v) { return SetPerVertex(tangents_, std::move(v), "tangents"); }
bool Mesh::set_uv(std::vector<Vector2> v) { return SetPerVertex(uv_, std::move(v), "uv"); }
bool Mesh::set_uv2(std::vector<Vector2> v) { return SetPerVertex(uv2_, std::move(v), "uv2"); }
bool Mesh::set_colors(std::vector<Color> v) { return SetPerVertex(colors_, std::move(v), "colors"); }
bool Mesh::set_boneWeights(std::vector<BoneWeight> v) {
  return SetPerVertex(bone_weights_, std::move(v), "boneWeights");
}

// Builds a new array on each call. Precision is lost, as a channel of 0.5 becomes byte 128.
std::vector<Color32> Mesh::colors32() const {
  std::vector<Color32> out;
  out.reserve(colors_.size());
  for (Color c : colors_) out.push_back(Color32::FromColor(c));
  return out;
}

// Colours are kept as floats, so the bytes are converted first and the length is checked after
// that.
bool Mesh::set_colors32(const std::vector<Color32>& v) {
  std::vector<Color> c;
  c.reserve(v.size());
  for (Color32 x : v) c.push_back(x.ToColor());
  return SetPerVertex(colors_, std::move(c), "colors32");
}

// A negative count is taken as 0. Sub-meshes below the new count keep their indices, and those
// above it are dropped.
void Mesh::set_subMeshCount(int count) { submeshes_.resize(static_cast<size_t>(std::max(count, 0))); }

// Joins the triangle sub-meshes in order and leaves out other topologies, so the borders between
// sub-meshes are lost.
std::vector<int> Mesh::triangles() const {
  std::vector<int> out;
  for (const SubMesh& s : submeshes_)
    if (s.topology == MeshTopology::Triangles) out.insert(out.end(), s.indices.begin(), s.indices.end());
  return out;
}

bool Mesh::set_triangles(std::vector<int> t) {
  // SetIndices needs a sub-mesh 0 to write to, so the old list is set aside and a single fresh one
  // put in its place. If the indices are refused, the old list is moved back.
  std::vector<SubMesh> old = std::move(submeshes_);
  submeshes_.assign(1, SubMesh{});
  if (!SetIndices(std::move(t), MeshTopology::Triangles, 0)) {
    submeshes_ = std::move(old);
    return false;
  }
  return true;
}

// Empty for a sub-mesh out of range and also for one of another topology; GetIndices returns the
// indices whatever the topology.
std::vector<int> Mesh::GetTriangles(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) return {};
  const SubMesh& s = submeshes_[static_cast<size_t>(submesh)];
  return s.topology == MeshTopology::Triangles ? s.indices : std::vector<int>{};
}

std::vector<int> Mesh::GetIndices(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) return {};
  return submeshes_[static_cast<size_t>(submesh)].indices;
}

MeshTopology Mesh::GetTopology(int submesh) const {
  // An index out of range reads as Triangles, so the result alone does not show that a sub-mesh
  // exists.
  if (submesh < 0 || submesh >= subMeshCount()) return MeshTopology::Triangles;
  return submeshes_[static_cast<size_t>(submesh)].topology;
}

// A view, not a copy: it stops being valid once the sub-mesh's indices are replaced or the list of
// sub-meshes changes.
std::span<const int> Mesh::IndicesOf(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) return {};
  return submeshes_[static_cast<size_t>(submesh)].indices;
}

bool Mesh::IndicesFit(std::span<const int> indices, MeshTopology topology, int submesh) const {
  // Both SetIndices forms use submesh as a subscript without a further check, so it has to be
  // refused here.
  if (submesh < 0 || submesh >= subMeshCount()) {
    Debug::LogError("Failed setting triangles. Submesh index is out of bounds.");
    return false;
  }
  int per = IndicesPerPrimitive(topology);
  // Seven indices as triangles leave a remainder of 1 and are refused; an empty list passes.
  if (indices.size() % static_cast<size_t>(per) != 0) {
    Debug::LogError("Failed setting triangles. The number of supplied indices must be a multiple of " +
                    std::to_string(per) + ".");
    return false;
  }
  for (int i : indices) {
    if (i < 0 || i >= vertexCount()) {
      Debug::LogError("Failed setting triangles. Some indices are referencing out of bounds vertices.");
      return false;
    }
  }
  return true;
}

bool Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int submesh) {
  if (!IndicesFit(indices, topology, submesh)) return false;
  // Indices and topology are replaced together, so a list is never read with the topology of the
  // previous one.
  submeshes_[static_cast<size_t>(submesh)] = {std::move(indices), topology};
  RecalculateBounds();
  return true;
}

bool Mesh::SetIndices(std::span<const int> indices, MeshTopology topology, int submesh) {
  if (!IndicesFit(indices, topology, submesh)) return false;
  SubMesh& s = submeshes_[static_cast<size_t>(submesh)];
  // As in SetVertices, a span over the sub-mesh's own indices is left alone.
  if (indices.data() != s.indices.data()) s.indices.assign(indices.begin(), indices.end());
  s.topology = topology;
  RecalculateBounds();
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // The box starts at the first vertex with no size. Starting at the origin would stretch it:
  // vertices at x 5 and 7 would give 0..7 instead of 5..7.
  Bounds b(vertices_.front(), Vector3::zero());
  for (const Vector3& v : vertices_) b.Encapsulate(v);
  bounds_ = b;
}

// Sums the face normals at each vertex and normalises at the end, replacing the normals there
// were. Only triangle sub-meshes count; a vertex that none of them uses gets a zero normal.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (const SubMesh& s : submeshes_) {
    if (s.topology != MeshTopology::Triangles) continue;
    // Written as i + 2 < size because size - 2 would wrap round for an empty list.
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
      int a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
      // The engine's triangles turn clockwise seen from the front.
      Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  }
  for (Vector3& v : n) v = v.normalized();
  normals_ = std::move(n);
}

void Mesh::Clear(bool keepVertexLayout) {
  (void)keepVertexLayout;  // the layout is not kept apart from the data here
  ClearAll(vertices_, normals_, tangents_, uv_, uv2_, colors_, bone_weights_);
  // One empty sub-mesh stays, so index 0 can be filled straight after a clear.
  submeshes_.assign(1, SubMesh{});
  bounds_ = Bounds();
  NoteDrawnChange();
}

// Works in two passes: the first checks the instances, counts vertices and sub-meshes and notes
// which attributes occur; the second writes. An instance brings all the vertices of its mesh,
// whichever sub-mesh it names, so two instances of a 100-vertex mesh add 200.
bool Mesh::CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes, bool useMatrices) {
  // Both passes ask this same question, so the instances written are the ones that were counted.
  auto usable = [](const CombineInstance& ci) {
    return ci.mesh != nullptr && ci.mesh->alive() && ci.subMeshIndex >= 0 && ci.subMeshIndex < ci.mesh->subMeshCount();
  };
  size_t total = 0;
  // When merging, slot 0 is set aside for triangles even if none turn up. Three triangle instances
  // and one of lines give two sub-meshes.
  size_t outSubMeshes = mergeSubMeshes ? 1 : 0;
  bool any_normals = false, any_tangents = false, any_uv = false, any_uv2 = false, any_colors = false;
  bool intoItself = false;
  for (size_t i = 0; i < combine.size(); ++i) {
    const CombineInstance& ci = combine[i];
    const Mesh* m = ci.mesh;
    if (!m || !m->alive()) {
      // A bad instance is reported and skipped; the merge goes on with the others.
      Debug::LogError("Combine mesh instance " + std::to_string(i) + " is null.");
      continue;
    }
    if (!usable(ci)) {
      Debug::LogError("Combine mesh instance " + std::to_string(i) + " has an invalid sub-mesh index " +
                      std::to_string(ci.subMeshIndex) + ".");
      continue;
    }
    total += m->vertices_.size();
    // Only triangles merge; other primitives keep a sub-mesh of their own.
    if (!mergeSubMeshes || m->submeshes_[static_cast<size_t>(ci.subMeshIndex)].topology != MeshTopology::Triangles)
      ++outSubMeshes;
    // One source with an attribute is enough for the result to have it; sources without it are
    // filled in below.
    any_normals |= !m->normals_.empty();
    any_tangents |= !m->tangents_.empty();
    any_uv |= !m->uv_.empty();
    any_uv2 |= !m->uv2_.empty();
    any_colors |= !m->colors_.empty();
    intoItself |= m == this;
  }
  // Refused before anything is cleared, so the mesh keeps its contents. The limit also keeps the
  // int vertex offsets below in range.
  if (total > static_cast<size_t>(kMaxVertices)) {
    Debug::LogError("Mesh.CombineMeshes: the merge would have " + std::to_string(total) +
                    " vertices; a mesh may not have more than " + std::to_string(kMaxVertices) + ".");
    return false;
  }

  // A mesh merged into itself is read from a snapshot of what it had, kept
  // between merges; any other merge writes straight into this mesh's buffers.
  struct Snapshot {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv, uv2;
    std::vector<Color> colors;
    std::vector<SubMesh> submeshes;
  };
  // One snapshot per thread, so merges on different threads do not overwrite each other's copy.
  static thread_local Snapshot before;
  if (intoItself) {
    before.vertices = vertices_;
    before.normals = normals_;
    before.tangents = tangents_;
    before.uv = uv_;
    before.uv2 = uv2_;
    before.colors = colors_;
    before.submeshes = submeshes_;
  }

  // Skinning data belongs to one skeleton: a merge drops it.
  ClearAll(vertices_, normals_, tangents_, uv_, uv2_, colors_, bone_weights_, bindposes_);
  NoteDrawnChange();
  vertices_.reserve(total);
  if (any_normals) normals_.reserve(total);
  if (any_tangents) tangents_.reserve(total);
  if (any_uv) uv_.reserve(total);
  if (any_uv2) uv2_.reserve(total);
  if (any_colors) colors_.reserve(total);
  // Sub-meshes that stay keep their index buffers.
  submeshes_.resize(std::max<size_t>(outSubMeshes, 1));
  // The resize keeps surviving sub-meshes as they were, so their old indices and topology have to
  // be reset before appending.
  for (SubMesh& s : submeshes_) {
    s.indices.clear();
    s.topology = MeshTopology::Triangles;
  }
  size_t nextSubMesh = mergeSubMeshes ? 1 : 0;

  for (const CombineInstance& ci : combine) {
    if (!usable(ci)) continue;
    const Mesh& m = *ci.mesh;
    const bool self = &m == this;
    // This mesh's own arrays have been cleared by now, so an instance of itself must read the
    // snapshot.
    const std::vector<Vector3>& srcVertices = self ? before.vertices : m.vertices_;
    const std::vector<Vector3>& srcNormals = self ? before.normals : m.normals_;
    const std::vector<Vector4>& srcTangents = self ? before.tangents : m.tangents_;
    const std::vector<Vector2>& srcUv = self ? before.uv : m.uv_;
    const std::vector<Vector2>& srcUv2 = self ? before.uv2 : m.uv2_;
    const std::vector<Color>& srcColors = self ? before.colors : m.colors_;
    const SubMesh& src = (self ? before.submeshes : m.submeshes_)[static_cast<size_t>(ci.subMeshIndex)];
    const Matrix4x4 matrix = useMatrices ? ci.transform : Matrix4x4::identity();
    // Taken before this instance's vertices are added. After a mesh of 4 vertices the base is 4,
    // and index 2 of the next mesh becomes 6.
    const int base = static_cast<int>(vertices_.size());
    const Matrix4x4 nm = any_normals ? NormalMatrix(matrix) : Matrix4x4::identity();
    const size_t n = srcVertices.size();
    for (size_t v = 0; v < n; ++v) {
      vertices_.push_back(matrix.MultiplyPoint3x4(srcVertices[v]));
      // A source without normals adds zeros, so the array stays as long as the vertices.
      if (any_normals)
        normals_.push_back(srcNormals.empty() ? Vector3::zero() : nm.MultiplyVector(srcNormals[v]).normalized());
      if (any_tangents) {
        Vector4 t = srcTangents.empty() ? Vector4() : srcTangents[v];
        // Tangents lie along the surface, so they follow the matrix itself and not the normal
        // matrix; w is carried over unchanged.
        Vector3 d = matrix.MultiplyVector({t.x, t.y, t.z}).normalized();
        tangents_.push_back({d.x, d.y, d.z, t.w});
      }
      if (any_uv) uv_.push_back(srcUv.empty() ? Vector2::zero() : srcUv[v]);
      if (any_uv2) uv2_.push_back(srcUv2.empty() ? Vector2::zero() : srcUv2[v]);
      // White is the filler because multiplying by it changes nothing.
      if (any_colors) colors_.push_back(srcColors.empty() ? Color::white() : srcColors[v]);
    }
    SubMesh* into;
    if (mergeSubMeshes && src.topology == MeshTopology::Triangles) {
      into = &submeshes_.front();
    } else {
      // Slots are handed out in the order of the instances and match the count of the first pass,
      // so this stays within the list. The list is not resized during the loop, which keeps the
      // pointer valid.
      into = &submeshes_[nextSubMesh++];
      into->topology = src.topology;
    }
    const bool flip = Determinant3x3(matrix) < 0 && src.topology == MeshTopology::Triangles;
    const std::vector<int>& from = src.indices;
    // A mirrored triangle is turned round so that it keeps facing out.
    for (size_t i = 0; i < from.size(); ++i) {
      // When flipping, positions 0, 1, 2 read 0, 2, 1: a triangle 4, 5, 6 with base 10 is written
      // as 14, 16, 15. Reading i + 1 stays in range because triangle lists are set in multiples of
      // 3.
      const size_t k = flip && i % 3 != 0 ? (i % 3 == 1 ? i + 1 : i - 1) : i;
      into->indices.push_back(from[k] + base);
    }
  }

  // Comes last, as it needs the transformed vertices; with no vertices the bounds return to their
  // default.
  RecalculateBounds();
  return true;
}

}  // namespace engine
