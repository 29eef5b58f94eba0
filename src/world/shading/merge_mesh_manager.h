#pragma once
// Merges the part meshes of a 3D battle card into one mesh so that the card
// draws in one call: each part's mesh is copied into a working mesh kept with
// the part, its texture packed into the shared run-time texture atlas and its
// UVs moved into that place, and all parts combined in the card's own space.
#include <functional>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "widgets/controls/mesh_data.h"


class MergeMeshManager {
 public:
  // Where a texture lies in the run-time atlas (the atlas places each texture once).
  using AtlasPlace = std::function<engine::Rect(engine::Texture*)>;
  // Registered at start-up with the render-texture atlas; without one, parts keep their UVs.
  static void SetTextureAtlas(AtlasPlace place) { atlas_ = std::move(place); }

  // `combineInstanceCollection` has one slot more than `meshes`; slot 0 takes `CombinedMesh`.
  static void UpDateMesh(engine::Mesh*& returnMesh, std::vector<engine::CombineInstance>& combineInstanceCollection,
                         std::vector<MeshData>& meshes, engine::Mesh* CombinedMesh, engine::MeshFilter* meshFilter);
  static engine::Mesh* MeshCopy(const engine::Mesh* oldMesh);
  // Null (and `newMesh` untouched) when `oldMesh` is null.
  static engine::Mesh* MeshCopy(const engine::Mesh* oldMesh, engine::Mesh* newMesh);
  static void InitializeMesh(engine::Mesh* NewMesh, const engine::Mesh* oldMesh);
  static std::vector<engine::Vector2> convertUVs(const std::vector<engine::Vector2>& vec, engine::Rect rect);
  // Into `out` (resized to fit), so a caller's buffer is reused; `vec` must not be `out`.
  static void convertUVs(std::span<const engine::Vector2> vec, engine::Rect rect, std::vector<engine::Vector2>& out);
  // Only the points named by `indices` (each inside `vec`) are mapped.
  static std::vector<engine::Vector2> convertUVs(const std::vector<engine::Vector2>& vec, const std::vector<int>& indices,
                                                 engine::Rect rect);
  static std::vector<engine::Vector2> ConvertShadowUVs(const std::vector<engine::Vector2>& uv);
  // `dst` filled with `src`, resized only when the lengths differ.
  template <class T>
  static std::vector<T>& copyArray(std::vector<T>& dst, const std::vector<T>& src) {
    if (dst.size() != src.size()) dst.resize(src.size());
    std::copy(src.begin(), src.end(), dst.begin());
    return dst;
  }

 private:
  static inline AtlasPlace atlas_;
};
