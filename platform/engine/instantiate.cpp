/*
 * Forwards to the World singleton, which does the copying and supplies the returned root.
 */
#include "engine/instantiate.h"

#include "engine/world.h"

namespace engine {

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiate_in_world_space) {
  return World::Instance().Instantiate(original, parent, instantiate_in_world_space);
}

}  // namespace engine
