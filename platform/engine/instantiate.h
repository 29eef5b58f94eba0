#pragma once
// Copies of objects: the whole subtree with every component. References a copied
// component holds into the subtree point at the copies; others are kept.
#include "engine/game_object.h"

namespace engine {

// Without a parent the copy is a root at the original's world position; with one,
// it keeps the original's local values unless told to keep its world placement.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool instantiate_in_world_space = false);

// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr, bool instantiate_in_world_space = false) {
  if (!component || !component->gameObject()) return nullptr;
  const GameObject* source = component->gameObject();
  auto same = source->template GetComponents<T>();
  size_t index = 0;
  while (index < same.size() && same[index] != component) ++index;
  GameObject* copy = Instantiate(source, parent, instantiate_in_world_space);
  if (!copy) return nullptr;
  auto copies = copy->template GetComponents<T>();
  return index < copies.size() ? copies[index] : nullptr;
}

}  // namespace engine
