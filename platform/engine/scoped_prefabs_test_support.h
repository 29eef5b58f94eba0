#pragma once
// ScopedPrefabs: a test's prefab registrations end with it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/registered_prefabs.h"
#include "engine/resources.h"

namespace engine {

// A registration left behind is a screen the tests after it find (the gallery opens each one
// registered under "panels/"). The paths registered since it was made are unregistered when it
// goes; those there before stay, even when the test registered them again.
class ScopedPrefabs {
 public:
  ScopedPrefabs() : before_(RegisteredPrefabPaths()) {}
  ~ScopedPrefabs() {
    for (const std::string& path : RegisteredPrefabPaths())
      if (!std::binary_search(before_.begin(), before_.end(), path)) Resources::UnregisterPrefab(path);
  }
  ScopedPrefabs(const ScopedPrefabs&) = delete;
  ScopedPrefabs& operator=(const ScopedPrefabs&) = delete;

 private:
  std::vector<std::string> before_;  // in path order
};

}  // namespace engine
