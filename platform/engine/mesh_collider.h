#pragma once
// A collider shaped as its mesh's bounds (the mesh of the object's
// MeshFilter unless one is set): taps on 3D models and scene items.
#include "engine/collider.h"
#include "engine/mesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider&) = default;

  Ref<Mesh> sharedMesh;
  bool convex = false;

  // The mesh in use: the set one, else the object's filter's.
  Mesh* mesh() const;
  WorldShape worldShape() const override;
  void VisitRefs(RefVisitor& v) override { v.Visit(sharedMesh); }
};

}  // namespace engine
