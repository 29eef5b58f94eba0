#pragma once
// Mesh data as the game builds and merges it: vertices with their normals,
// tangents, two UV sets and colours, index lists per sub-mesh, bounds, bone
// data. Arrays are checked as the engine checks them: a per-vertex array of
// the wrong length, or indices out of range, are refused with an error and
// the mesh keeps what it had.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/bounds.h"
#include "engine/color32.h"
#include "engine/math.h"

namespace engine {

// The engine's numbering.
enum class MeshTopology { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };

struct BoneWeight {
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
};

class Mesh;

// One part of a merge: a sub-mesh of a mesh, placed by a matrix.
struct CombineInstance {
  Mesh* mesh = nullptr;
  int subMeshIndex = 0;
  Matrix4x4 transform = Matrix4x4::identity();
};

class Mesh final : public Asset {
 public:
  // More vertices than this do not fit the 16-bit indices of the devices.
  static constexpr int kMaxVertices = 65000;

  // A new run-time mesh owned by the asset store.
  static Mesh* Create(std::string name = "");

  Mesh() = default;
  explicit Mesh(std::string name) : Asset(std::move(name)) {}
  Mesh(const Mesh&) = default;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  // Refused when too many, or fewer than the indices reach. A new count clears
  // the per-vertex arrays (normals, tangents, UVs, colours, bone weights).
  bool set_vertices(std::vector<Vector3> v);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  // Per-vertex arrays: empty, or one entry per vertex.
  const std::vector<Vector3>& normals() const { return normals_; }
  bool set_normals(std::vector<Vector3> v);
  const std::vector<Vector4>& tangents() const { return tangents_; }
  bool set_tangents(std::vector<Vector4> v);
  const std::vector<Vector2>& uv() const { return uv_; }
  bool set_uv(std::vector<Vector2> v);
  const std::vector<Vector2>& uv2() const { return uv2_; }
  bool set_uv2(std::vector<Vector2> v);
  const std::vector<Color>& colors() const { return colors_; }
  bool set_colors(std::vector<Color> v);
  std::vector<Color32> colors32() const;
  bool set_colors32(const std::vector<Color32>& v);
  const std::vector<BoneWeight>& boneWeights() const { return bone_weights_; }
  bool set_boneWeights(std::vector<BoneWeight> v);
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void set_bindposes(std::vector<Matrix4x4> v) { bindposes_ = std::move(v); }

  // Copying forms of the setters, checked alike: the mesh keeps its buffers,
  // so a mesh rebuilt every frame allocates only when it grows.
  bool SetVertices(std::span<const Vector3> v);
  bool SetNormals(std::span<const Vector3> v);
  bool SetTangents(std::span<const Vector4> v);
  // Channel 0 is `uv`, 1 is `uv2`.
  bool SetUVs(int channel, std::span<const Vector2> v);
  bool SetColors(std::span<const Color> v);
  bool SetBoneWeights(std::span<const BoneWeight> v);
  void SetBindposes(std::span<const Matrix4x4> v) { bindposes_.assign(v.begin(), v.end()); }

  int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
  // New sub-meshes start empty; dropped ones lose their indices.
  void set_subMeshCount(int count);
  // The triangles of every triangle sub-mesh, in sub-mesh order.
  std::vector<int> triangles() const;
  // Makes the mesh one sub-mesh of these triangles.
  bool set_triangles(std::vector<int> t);
  // Empty for a sub-mesh out of range or not made of triangles.
  std::vector<int> GetTriangles(int submesh) const;
  bool SetTriangles(std::vector<int> t, int submesh) { return SetIndices(std::move(t), MeshTopology::Triangles, submesh); }
  std::vector<int> GetIndices(int submesh) const;
  // The indices of a sub-mesh without a copy (empty out of range); valid until the mesh changes.
  std::span<const int> IndicesOf(int submesh) const;
  // Setting indices recomputes the bounds.
  bool SetIndices(std::vector<int> indices, MeshTopology topology, int submesh);
  // The copying form: the sub-mesh keeps its buffer.
  bool SetIndices(std::span<const int> indices, MeshTopology topology, int submesh);
  MeshTopology GetTopology(int submesh) const;

  Bounds bounds() const { return bounds_; }
  void set_bounds(const Bounds& b) { bounds_ = b; }
  void RecalculateBounds();
  // Smooth normals: the area-weighted average of the faces around each vertex.
  void RecalculateNormals();
  // Removes vertex data and indices (one empty sub-mesh stays).
  void Clear(bool keepVertexLayout = true);
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }

  // Replaces this mesh by the merge of the instances: each brings all its
  // vertices (moved by its matrix when useMatrices) and the indices of its
  // sub-mesh. Merged, every triangle goes into one sub-mesh; otherwise each
  // instance becomes a sub-mesh. Attributes some sources lack are filled
  // (zero UVs and normals, white colours); bone data is dropped. A matrix that mirrors reverses the
  // triangles' winding so that they keep facing out. Missing meshes and
  // sub-meshes are skipped with an error; a merge beyond kMaxVertices is
  // refused and leaves the mesh as it was. The mesh's buffers are reused, so
  // merging the same parts again allocates nothing.
  bool CombineMeshes(std::span<const CombineInstance> combine, bool mergeSubMeshes = true, bool useMatrices = true);

 private:
  struct SubMesh {
    std::vector<int> indices;
    MeshTopology topology = MeshTopology::Triangles;
  };
  template <class T>
  bool SetPerVertex(std::vector<T>& field, std::vector<T> v, const char* what);
  template <class T>
  bool CopyPerVertex(std::vector<T>& field, std::span<const T> v, const char* what);
  bool VerticesFit(size_t count) const;
  bool IndicesFit(std::span<const int> indices, MeshTopology topology, int submesh) const;
  void KeepArraysOfLength(size_t count);
  int HighestIndex() const;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Color> colors_;
  std::vector<BoneWeight> bone_weights_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<SubMesh> submeshes_ = std::vector<SubMesh>(1);
  Bounds bounds_;
  bool dynamic_ = false;
};

}  // namespace engine
