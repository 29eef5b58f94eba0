#pragma once
// Which mesh an object draws. `sharedMesh` is the asset as given; reading
// `mesh()` gives the filter its own copy (made once, named "<name> Instance"),
// which it destroys when it goes, so that edits touch this object only.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/mesh.h"
#include "engine/renderer.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  // A copy draws the same mesh but owns no copy of it.
  MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}
  ~MeshFilter() override;

  Ref<Mesh> sharedMesh;

  // The filter's own copy of the shared mesh (a new empty one when there is none).
  Mesh* mesh();
  void set_mesh(Mesh* m) { sharedMesh = m; }

  void VisitRefs(RefVisitor& v) override {
    v.Visit(sharedMesh);
    v.Visit(instance_);
  }

 private:
  Ref<Mesh> instance_;
};

// The mesh an object draws: its filter's, else its skinned renderer's (null for none).
inline Mesh* DrawnMesh(const GameObject& go) {
  if (const auto* filter = go.GetComponent<MeshFilter>(); filter && filter->sharedMesh) return filter->sharedMesh.get();
  if (const auto* skinned = go.GetComponent<SkinnedMeshRenderer>()) return skinned->sharedMesh.get();
  return nullptr;
}

}  // namespace engine
