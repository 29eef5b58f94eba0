#pragma once
// The one entry for loading assets by resource path from the built-in
// resources, and for handing them back. The callback runs before the call
// returns, with the asset or null. Res keeps nothing for the assets it
// serves, so Unload has nothing to release.
#include <functional>
#include <stdexcept>
#include <string_view>

#include "engine/object.h"
#include "engine/resources.h"

template <class T>
using ResourcesLoadedDelegate = std::function<void(T*)>;

class Res {
 public:
  // A null callback is the caller's error (std::bad_function_call after the load).
  template <class T>
  static void Load(std::string_view path, const ResourcesLoadedDelegate<T>& onLoaded) {
    T* asset = engine::Resources::Load<T>(path);
    onLoaded(asset);
  }
  template <class T>
  static void LoadProtect(std::string_view path, const ResourcesLoadedDelegate<T>& onLoaded) {
    Load<T>(path, onLoaded);
  }
  static bool Unload(const engine::Object* /*asset*/) { return false; }
  static void UnloadAll() {}
};
