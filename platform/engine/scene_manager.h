#pragma once
// Scenes by name. A scene is a builder function that creates its root objects;
// loading one (in full or added to the current one) happens at the start of the
// next frame, and an async load completes in that frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/coroutine.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(std::string name, Builder builder);
  static void Unregister(const std::string& name);
  static bool IsRegistered(const std::string& name);

  // An unknown scene is logged and nothing is queued.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static const std::string& activeSceneName();
  static bool isLoading();

  // The player's part: runs queued loads (start of a frame) and forgets state.
  static void ProcessPending();
  static void Reset();
};

}  // namespace engine
