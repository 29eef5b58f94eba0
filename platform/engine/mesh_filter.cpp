/*
 * Tracks the filter's private mesh in instance_, apart from whatever sharedMesh points to.
 */
#include "engine/mesh_filter.h"

namespace engine {

MeshFilter::~MeshFilter() {
  if (Mesh* m = instance_.get()) Object::DestroyImmediate(m);
}

Mesh* MeshFilter::mesh() {
  Mesh* shared = sharedMesh.get();
  if (shared && shared == instance_.get()) return shared;
  Mesh* copy = shared ? Assets::Adopt(std::make_unique<Mesh>(*shared)) : Mesh::Create();
  if (shared) copy->set_name(shared->name() + " Instance");
  // Reached when sharedMesh was changed after an earlier copy: instance_ still holds that copy.
  if (Mesh* old = instance_.get()) Object::DestroyImmediate(old);
  instance_ = copy;
  sharedMesh = copy;
  return copy;
}

}  // namespace engine
