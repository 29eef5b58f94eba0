#include "world/shading/merge_mesh_manager.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace {
engine::Vector2 Map(engine::Vector2 p, engine::Rect r) { return {r.x + r.width * p.x, r.y + r.height * p.y}; }
}  // namespace

void MergeMeshManager::UpDateMesh(engine::Mesh*& returnMesh, std::vector<engine::CombineInstance>& combine,
                                  std::vector<MeshData>& meshes, engine::Mesh* CombinedMesh,
                                  engine::MeshFilter* meshFilter) {
  if (combine.empty()) return;
  if (combine.size() < meshes.size() + 1) {
    engine::Debug::LogError("MergeMeshManager: the combine array has no slot for every part");
    return;
  }
  combine[0].mesh = CombinedMesh;
  combine[0].subMeshIndex = 0;
  combine[0].transform = engine::Matrix4x4::identity();
  engine::Matrix4x4 rootToLocal =
      meshFilter ? meshFilter->transform()->worldToLocalMatrix() : engine::Matrix4x4::identity();
  for (size_t i = 0; i < meshes.size(); ++i) {
    MeshData& e = meshes[i];
    engine::CombineInstance& slot = combine[i + 1];
    slot.mesh = nullptr;
    engine::MeshFilter* part = e.meshFilter.get();
    if (part == nullptr) continue;
    // Read as shared: taking the filter's own copy would make a new mesh at every merge.
    engine::Mesh* source = part->sharedMesh.get();
    if (source == nullptr) continue;
    if (!e.meshNew)
      e.meshNew = MeshCopy(source);
    else
      MeshCopy(source, e.meshNew.get());
    if (engine::Texture* tex = e.tex.get()) {
      if (atlas_) {
        // Mapped through a buffer kept between merges (main thread only).
        static std::vector<engine::Vector2> placed;
        convertUVs(source->uv(), atlas_(tex), placed);
        e.meshNew->SetUVs(0, placed);
      } else {
        engine::Debug::LogWarning("MergeMeshManager: no texture atlas; the part keeps its UVs");
      }
    }
    slot.mesh = e.meshNew.get();
    slot.subMeshIndex = 0;
    slot.transform = rootToLocal * part->transform()->localToWorldMatrix();
  }
  if (returnMesh == nullptr) returnMesh = engine::Mesh::Create("combined");
  returnMesh->Clear();
  // Parts whose filter went are left out rather than failing the whole card.
  // Kept between merges (main thread only): a card merges at every bar step.
  static std::vector<engine::CombineInstance> present;
  present.clear();
  for (const auto& c : combine)
    if (c.mesh != nullptr) present.push_back(c);
  // Every sub-mesh of the base (a card's frame and its picture), not only the first.
  if (CombinedMesh != nullptr)
    for (int s = 1; s < CombinedMesh->subMeshCount(); ++s) {
      engine::CombineInstance extra = combine[0];
      extra.subMeshIndex = s;
      present.insert(present.begin() + s, extra);
    }
  returnMesh->CombineMeshes(present, true, true);
}

engine::Mesh* MergeMeshManager::MeshCopy(const engine::Mesh* oldMesh) {
  if (oldMesh == nullptr) return nullptr;
  return MeshCopy(oldMesh, engine::Mesh::Create(oldMesh->name()));
}

engine::Mesh* MergeMeshManager::MeshCopy(const engine::Mesh* oldMesh, engine::Mesh* newMesh) {
  if (oldMesh == nullptr || newMesh == nullptr) return nullptr;
  if (oldMesh == newMesh) return newMesh;
  // Copied into the buffers the copy already has: a part copied at every merge allocates nothing.
  // Indices first gone, so vertices of any count are accepted (with as many vertices as it
  // had, the indices it holds fit them already).
  const int subMeshes = oldMesh->subMeshCount();
  newMesh->set_subMeshCount(subMeshes);
  if (newMesh->vertexCount() != oldMesh->vertexCount())
    for (int s = 0; s < subMeshes; ++s) newMesh->SetIndices(std::span<const int>(), oldMesh->GetTopology(s), s);
  newMesh->SetVertices(oldMesh->vertices());
  // A copy has no normals of its own.
  newMesh->SetNormals({});
  for (int s = 0; s < subMeshes; ++s) newMesh->SetIndices(oldMesh->IndicesOf(s), oldMesh->GetTopology(s), s);
  if (subMeshes == 0) newMesh->set_bounds(engine::Bounds());
  newMesh->SetColors(oldMesh->colors());
  newMesh->SetUVs(0, oldMesh->uv());
  newMesh->SetUVs(1, oldMesh->uv2());
  newMesh->SetBindposes(oldMesh->bindposes());
  newMesh->SetBoneWeights(oldMesh->boneWeights());
  newMesh->SetTangents(oldMesh->tangents());
  return newMesh;
}

void MergeMeshManager::InitializeMesh(engine::Mesh* NewMesh, const engine::Mesh* oldMesh) {
  if (NewMesh == nullptr || oldMesh == nullptr) return;
  NewMesh->Clear();
  NewMesh->set_vertices(oldMesh->vertices());
  NewMesh->set_triangles(oldMesh->triangles());
  NewMesh->set_boneWeights(oldMesh->boneWeights());
}

std::vector<engine::Vector2> MergeMeshManager::convertUVs(const std::vector<engine::Vector2>& vec, engine::Rect rect) {
  std::vector<engine::Vector2> out;
  convertUVs(vec, rect, out);
  return out;
}

void MergeMeshManager::convertUVs(std::span<const engine::Vector2> vec, engine::Rect rect,
                                  std::vector<engine::Vector2>& out) {
  out.resize(vec.size());
  for (size_t i = 0; i < vec.size(); ++i) out[i] = Map(vec[i], rect);
}

std::vector<engine::Vector2> MergeMeshManager::convertUVs(const std::vector<engine::Vector2>& vec,
                                                          const std::vector<int>& indices, engine::Rect rect) {
  std::vector<engine::Vector2> out = vec;
  for (int i : indices)
    if (i >= 0 && static_cast<size_t>(i) < out.size()) out[static_cast<size_t>(i)] = Map(vec[static_cast<size_t>(i)], rect);
  return out;
}

std::vector<engine::Vector2> MergeMeshManager::ConvertShadowUVs(const std::vector<engine::Vector2>& uv) {
  std::vector<engine::Vector2> out;
  out.reserve(uv.size());
  for (engine::Vector2 p : uv) out.push_back({0.25f * p.x, 0.25f * p.y});
  return out;
}
