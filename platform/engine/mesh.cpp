#include "engine/mesh.h"

#include <algorithm>
#include <string>

#include "engine/debug.h"

namespace engine {
namespace {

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

float Determinant3x3(const Matrix4x4& m) {
  return m.get(0, 0) * (m.get(1, 1) * m.get(2, 2) - m.get(1, 2) * m.get(2, 1)) -
         m.get(0, 1) * (m.get(1, 0) * m.get(2, 2) - m.get(1, 2) * m.get(2, 0)) +
         m.get(0, 2) * (m.get(1, 0) * m.get(2, 1) - m.get(1, 1) * m.get(2, 0));
}

// Normals follow the inverse transpose, so that they stay perpendicular under non-uniform scale.
Matrix4x4 NormalMatrix(const Matrix4x4& m) {
  Matrix4x4 inv = m.inverse();
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.set(r, c, inv.get(c, r));
  return t;
}

}  // namespace

Mesh* Mesh::Create(std::string name) { return Assets::Create<Mesh>(std::move(name)); }

int Mesh::HighestIndex() const {
  int highest = -1;
  for (const SubMesh& s : submeshes_)
    for (int i : s.indices) highest = std::max(highest, i);
  return highest;
}

bool Mesh::set_vertices(std::vector<Vector3> v) {
  if (static_cast<int>(v.size()) > kMaxVertices) {
    Debug::LogError("Mesh.vertices is too large. A mesh may not have more than " + std::to_string(kMaxVertices) +
                    " vertices.");
    return false;
  }
  if (HighestIndex() >= static_cast<int>(v.size())) {
    Debug::LogError(
        "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by the "
        "triangles array.");
    return false;
  }
  // As the engine does: a new vertex count clears the per-vertex arrays of the old one.
  const size_t count = v.size();
  auto clearIfOtherLength = [count](auto& field) {
    if (field.size() != count) field.clear();
  };
  clearIfOtherLength(normals_);
  clearIfOtherLength(tangents_);
  clearIfOtherLength(uv_);
  clearIfOtherLength(uv2_);
  clearIfOtherLength(colors_);
  clearIfOtherLength(bone_weights_);
  vertices_ = std::move(v);
  return true;
}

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

bool Mesh::set_normals(std::vector<Vector3> v) { return SetPerVertex(normals_, std::move(v), "normals"); }
bool Mesh::set_tangents(std::vector<Vector4> v) { return SetPerVertex(tangents_, std::move(v), "tangents"); }
bool Mesh::set_uv(std::vector<Vector2> v) { return SetPerVertex(uv_, std::move(v), "uv"); }
bool Mesh::set_uv2(std::vector<Vector2> v) { return SetPerVertex(uv2_, std::move(v), "uv2"); }
bool Mesh::set_colors(std::vector<Color> v) { return SetPerVertex(colors_, std::move(v), "colors"); }
bool Mesh::set_boneWeights(std::vector<BoneWeight> v) {
  return SetPerVertex(bone_weights_, std::move(v), "boneWeights");
}

std::vector<Color32> Mesh::colors32() const {
  std::vector<Color32> out;
  out.reserve(colors_.size());
  for (Color c : colors_) out.push_back(Color32::FromColor(c));
  return out;
}

bool Mesh::set_colors32(const std::vector<Color32>& v) {
  std::vector<Color> c;
  c.reserve(v.size());
  for (Color32 x : v) c.push_back(x.ToColor());
  return SetPerVertex(colors_, std::move(c), "colors32");
}

void Mesh::set_subMeshCount(int count) { submeshes_.resize(static_cast<size_t>(std::max(count, 0))); }

std::vector<int> Mesh::triangles() const {
  std::vector<int> out;
  for (const SubMesh& s : submeshes_)
    if (s.topology == MeshTopology::Triangles) out.insert(out.end(), s.indices.begin(), s.indices.end());
  return out;
}

bool Mesh::set_triangles(std::vector<int> t) {
  std::vector<SubMesh> old = std::move(submeshes_);
  submeshes_.assign(1, SubMesh{});
  if (!SetIndices(std::move(t), MeshTopology::Triangles, 0)) {
    submeshes_ = std::move(old);
    return false;
  }
  return true;
}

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
  if (submesh < 0 || submesh >= subMeshCount()) return MeshTopology::Triangles;
  return submeshes_[static_cast<size_t>(submesh)].topology;
}

bool Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int submesh) {
  if (submesh < 0 || submesh >= subMeshCount()) {
    Debug::LogError("Failed setting triangles. Submesh index is out of bounds.");
    return false;
  }
  int per = IndicesPerPrimitive(topology);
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
  submeshes_[static_cast<size_t>(submesh)] = {std::move(indices), topology};
  RecalculateBounds();
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Bounds b(vertices_.front(), Vector3::zero());
  for (const Vector3& v : vertices_) b.Encapsulate(v);
  bounds_ = b;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (const SubMesh& s : submeshes_) {
    if (s.topology != MeshTopology::Triangles) continue;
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
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  bone_weights_.clear();
  submeshes_.assign(1, SubMesh{});
  bounds_ = Bounds();
}

bool Mesh::CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes, bool useMatrices) {
  struct Part {
    const Mesh* mesh;
    int submesh;
    Matrix4x4 matrix;
  };
  std::vector<Part> parts;
  size_t total = 0;
  bool any_normals = false, any_tangents = false, any_uv = false, any_uv2 = false, any_colors = false;
  for (size_t i = 0; i < combine.size(); ++i) {
    const CombineInstance& ci = combine[i];
    const Mesh* m = ci.mesh;
    if (!m || !m->alive()) {
      Debug::LogError("Combine mesh instance " + std::to_string(i) + " is null.");
      continue;
    }
    if (ci.subMeshIndex < 0 || ci.subMeshIndex >= m->subMeshCount()) {
      Debug::LogError("Combine mesh instance " + std::to_string(i) + " has an invalid sub-mesh index " +
                      std::to_string(ci.subMeshIndex) + ".");
      continue;
    }
    parts.push_back({m, ci.subMeshIndex, useMatrices ? ci.transform : Matrix4x4::identity()});
    total += m->vertices_.size();
    any_normals |= !m->normals_.empty();
    any_tangents |= !m->tangents_.empty();
    any_uv |= !m->uv_.empty();
    any_uv2 |= !m->uv2_.empty();
    any_colors |= !m->colors_.empty();
  }
  if (total > static_cast<size_t>(kMaxVertices)) {
    Debug::LogError("Mesh.CombineMeshes: the merge would have " + std::to_string(total) +
                    " vertices; a mesh may not have more than " + std::to_string(kMaxVertices) + ".");
    return false;
  }

  // Built aside first: this mesh may be one of the sources.
  std::vector<Vector3> vertices, normals;
  std::vector<Vector4> tangents;
  std::vector<Vector2> uv, uv2;
  std::vector<Color> colors;
  std::vector<SubMesh> submeshes;
  vertices.reserve(total);
  if (mergeSubMeshes) submeshes.emplace_back();
  for (const Part& p : parts) {
    const Mesh& m = *p.mesh;
    const int base = static_cast<int>(vertices.size());
    Matrix4x4 nm = NormalMatrix(p.matrix);
    size_t n = m.vertices_.size();
    for (size_t v = 0; v < n; ++v) {
      vertices.push_back(p.matrix.MultiplyPoint3x4(m.vertices_[v]));
      if (any_normals)
        normals.push_back(m.normals_.empty() ? Vector3::zero() : nm.MultiplyVector(m.normals_[v]).normalized());
      if (any_tangents) {
        Vector4 t = m.tangents_.empty() ? Vector4() : m.tangents_[v];
        Vector3 d = p.matrix.MultiplyVector({t.x, t.y, t.z}).normalized();
        tangents.push_back({d.x, d.y, d.z, t.w});
      }
      if (any_uv) uv.push_back(m.uv_.empty() ? Vector2::zero() : m.uv_[v]);
      if (any_uv2) uv2.push_back(m.uv2_.empty() ? Vector2::zero() : m.uv2_[v]);
      if (any_colors) colors.push_back(m.colors_.empty() ? Color::white() : m.colors_[v]);
    }
    const SubMesh& src = m.submeshes_[static_cast<size_t>(p.submesh)];
    bool flip = Determinant3x3(p.matrix) < 0 && src.topology == MeshTopology::Triangles;
    std::vector<int> moved;
    moved.reserve(src.indices.size());
    for (int i : src.indices) moved.push_back(i + base);
    if (flip)
      for (size_t i = 0; i + 2 < moved.size(); i += 3) std::swap(moved[i + 1], moved[i + 2]);
    if (mergeSubMeshes) {
      // Only triangles merge; other primitives keep a sub-mesh of their own.
      if (src.topology == MeshTopology::Triangles) {
        auto& into = submeshes.front().indices;
        into.insert(into.end(), moved.begin(), moved.end());
      } else {
        submeshes.push_back({std::move(moved), src.topology});
      }
    } else {
      submeshes.push_back({std::move(moved), src.topology});
    }
  }
  if (submeshes.empty()) submeshes.emplace_back();

  vertices_ = std::move(vertices);
  normals_ = std::move(normals);
  tangents_ = std::move(tangents);
  uv_ = std::move(uv);
  uv2_ = std::move(uv2);
  colors_ = std::move(colors);
  // Skinning data belongs to one skeleton: a merge drops it.
  bone_weights_.clear();
  bindposes_.clear();
  submeshes_ = std::move(submeshes);
  RecalculateBounds();
  return true;
}

}  // namespace engine
