#pragma once
// A camera's own sky, drawn instead of the scene's skybox while enabled: a record.
#include "engine/behaviour.h"
#include "engine/material.h"

namespace engine {

class Skybox : public Behaviour {
 public:
  Skybox() = default;
  Skybox(const Skybox&) = default;

  Ref<Material> material;
  void VisitRefs(RefVisitor& v) override { v.Visit(material); }
};

}  // namespace engine
