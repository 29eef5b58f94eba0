#pragma once
// Which mesh an object draws. `sharedMesh` is the asset as given; reading
// `mesh()` gives the filter its own copy (made once, named "<name> Instance"),
// which it destroys when it goes, so that edits touch this object only.
#include "engine/component.h"
#include "engine/mesh.h"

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

}  // namespace engine
