#pragma once
// A unit quad with its own name, the part mesh the merge tests build cards from.
#include "engine/mesh.h"

namespace mesh_test {

inline engine::Mesh* Quad(const char* name) {
  auto* m = engine::Mesh::Create(name);
  m->set_vertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  m->set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m->set_triangles({0, 1, 2, 0, 2, 3});
  return m;
}

}  // namespace mesh_test
