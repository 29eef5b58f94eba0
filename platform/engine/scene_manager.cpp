/*
 * Keeps a registry of scene builders and a queue of load requests in one static state. A request
 * is checked against the registry when made, then waits until ProcessPending runs the queue in
 * order, replacing or adding to the scene and completing the operation of an async load.
 */
#include "engine/scene_manager.h"

#include <map>
#include <vector>

#include "engine/debug.h"
#include "engine/render_settings.h"
#include "engine/world.h"

namespace engine {
namespace {

struct Request {
  std::string name;
  LoadSceneMode mode;
  std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::vector<Request> pending;
  std::string active;
};

SceneState& SceneStore() {
  static SceneState state;
  return state;
}

bool QueueLoad(const std::string& name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
  auto& s = SceneStore();
  if (!s.builders.count(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  s.pending.push_back(Request{name, mode, std::move(op)});
  return true;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) { SceneStore().builders[std::move(name)] = std::move(builder); }

void SceneManager::Unregister(const std::string& name) { SceneStore().builders.erase(name); }

bool SceneManager::IsRegistered(const std::string& name) { return SceneStore().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { QueueLoad(name, mode, nullptr); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!QueueLoad(name, mode, op)) return nullptr;
  return op;
}

const std::string& SceneManager::activeSceneName() { return SceneStore().active; }

bool SceneManager::isLoading() { return !SceneStore().pending.empty(); }

void SceneManager::ProcessPending() {
  auto& s = SceneStore();
  // The queue is taken out first, so a builder that requests another load appends to the emptied
  // queue for the next call instead of growing the vector being looped over.
  auto requests = std::move(s.pending);
  s.pending.clear();
  World& world = World::Instance();
  for (auto& r : requests) {
    auto it = s.builders.find(r.name);
    if (it == s.builders.end()) {
      Debug::LogError("Scene '" + r.name + "' was removed before it could load");
    } else {
      // An additive load skips this block, so the existing roots, the render settings and the
      // active name all stay.
      if (r.mode == LoadSceneMode::Single) {
        world.DestroySceneRoots();
        // The new scene's look starts from the defaults; its builder sets its own.
        RenderSettings::Reset();
        LightmapSettings::Reset();
        s.active = r.name;
      }
      Builder build = it->second;  // the builder may register scenes
      try {
        build();
      } catch (const std::exception& e) {
        Debug::LogException(e);
      }
    }
    // Also reached when the scene was removed or its builder threw a std::exception, so a
    // coroutine waiting on the operation still resumes.
    if (r.op) r.op->Complete();
  }
}

// Registered builders stay; only the queue and the active name are forgotten.
void SceneManager::Reset() {
  auto& s = SceneStore();
  s.pending.clear();
  s.active.clear();
}

}  // namespace engine
