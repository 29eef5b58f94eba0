/*
 * Passes the level calls on to SceneManager, where the choice between Single and Additive is the
 * only thing added, so no level state is kept here.
 */
#include "engine/application.h"

#include "engine/scene_manager.h"

namespace engine {

// Replaces all three folders together. streamingAssetsPath is built from the data path on each
// call, so it follows the change.
void Application::SetPaths(std::string data, std::string persistent, std::string cache) {
  data_path_ = std::move(data);
  persistent_path_ = std::move(persistent);
  cache_path_ = std::move(cache);
}

void Application::LoadLevel(const std::string& name) { SceneManager::LoadScene(name, LoadSceneMode::Single); }

void Application::LoadLevelAdditive(const std::string& name) { SceneManager::LoadScene(name, LoadSceneMode::Additive); }

std::shared_ptr<AsyncOperation> Application::LoadLevelAsync(const std::string& name) {
  return SceneManager::LoadSceneAsync(name, LoadSceneMode::Single);
}

std::shared_ptr<AsyncOperation> Application::LoadLevelAdditiveAsync(const std::string& name) {
  return SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
}

const std::string& Application::loadedLevelName() { return SceneManager::activeSceneName(); }

bool Application::isLoadingLevel() { return SceneManager::isLoading(); }

}  // namespace engine
