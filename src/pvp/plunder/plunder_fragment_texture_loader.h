#pragma once
// One texture and one material per picture path, shared by every widget that
// shows the picture: loaded once, handed to each asker, counted per holder and
// destroyed with the last release. A holder releases once for every material
// it received, never for a request still waiting.
//
//   PlunderFragmentTextureLoader::loadMaterial(path, [](engine::Material* mat) { ... });
//   ...
//   PlunderFragmentTextureLoader::unloadMaterial(path);
#include <functional>
#include <memory>
#include <string>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/texture.h"

class RefMaterial {
 public:
  int refCount = 0;
  engine::Ref<engine::Material> mat;
  std::string path;

  RefMaterial* load() {
    ++refCount;
    return this;
  }
  // False while holders remain; otherwise the texture and the material are destroyed.
  bool unload();
};

class PlunderFragmentTextureLoader {
 public:
  static constexpr const char* kShader = "Unlit/Transparent Colored";
  // The shared material; null when the picture could not be loaded (nothing is counted then).
  using LoadedCallback = std::function<void(engine::Material* mat)>;

  // Calls back at once when the path is cached, else once its texture arrives.
  static void loadMaterial(const std::string& path, LoadedCallback callback);
  static void unloadMaterial(const std::string& path);
  static int getDicNum();
  static void onFragmentLoaded(engine::Texture2D* tex, const std::shared_ptr<RefMaterial>& ref);

  // For tests and tools: the holders of a cached path (0 when absent), and whether it is loading.
  static int refCount(const std::string& path);
  static bool isPending(const std::string& path);
  // Forgets both tables without destroying anything (a new process; tests).
  static void ResetForTests();
};
