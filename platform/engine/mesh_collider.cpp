/*
 * Answers shape queries with a box built from the mesh's stored bounds, looked up afresh per call;
 * with no mesh, a default shape results.
 */
#include "engine/mesh_collider.h"

#include "engine/game_object.h"
#include "engine/mesh_filter.h"

namespace engine {

Mesh* MeshCollider::mesh() const {
  if (Mesh* m = sharedMesh.get()) return m;
  MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh.get() : nullptr;
}

WorldShape MeshCollider::worldShape() const {
  Mesh* m = mesh();
  if (!m) return {};
  Bounds b = m->bounds();
  return BoxShape(b.center, b.size);
}

}  // namespace engine
