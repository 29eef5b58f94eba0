/*
 * Scene changes pass through state shared by the whole class: Request puts a change on queue_, and
 * StartNext moves one at a time into loading_. For each it creates a loader object, itself a
 * SceneManager, whose coroutine steps a SceneLoadRoutine. The routine loads an empty level, places
 * the scene, runs the callbacks and calls Finish, which frees the slot and starts the next change.
 * Callbacks run while the slot is still taken, so a new change they ask for is queued, not started
 * on the spot.
 */
#include "world/scene_manager.h"

#include <exception>
#include <stdexcept>

#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "world/map_config.h"

const std::vector<std::string> SceneManager::SCENE_EMPTY = {"empty1", "empty2"};

namespace {

// The empty levels are the application's own: they exist whatever else is registered.
void EnsureEmptyLevel(const std::string& name) {
  if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::Register(name, [] {});
}

}  // namespace

bool SceneLoadRoutine::MoveNext() {
  const int step = step_;
  // Cleared before the work, so a step that throws, or a call after the end, falls to the default
  // branch and nothing runs twice.
  step_ = -1;
  switch (step) {
    case 0:
      changeSid_ = owner_->currentSceneIndex();
      EnsureEmptyLevel(changeSid_);
      asyn_ = engine::Application::LoadLevelAsync(changeSid_);
      current_ = asyn_;
      step_ = 1;
      return true;
    case 1:
      // A failure here must not leave the loader behind: the next change waits for it.
      try {
        owner_->LoadSceneResource(sid_);
      } catch (const std::exception& e) {
        engine::Debug::LogError("scene " + sid_ + " could not be placed: " + e.what());
      }
      if (onLoaded_) onLoaded_();
      owner_->Finish(sid_);
      return false;
    default:
      return false;
  }
}

void SceneLoadRoutine::Reset() { throw std::logic_error("a scene load cannot be restarted"); }

std::string SceneManager::currentSceneIndex() {
  // Advances before reading: a new loader starts at 0, so (0 + 1) % 2 = 1 and its first level is
  // "empty2".
  _currentSceneIndex = (_currentSceneIndex + 1) % static_cast<int>(SCENE_EMPTY.size());
  return SCENE_EMPTY[_currentSceneIndex];
}

// Prefab and settings are independent: a scene with no prefab still gets its settings, and one
// without a readable document keeps the render state already in force.
void SceneManager::LoadSceneResource(const std::string& sid) {
  if (const engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(SCENE_PERFAB_PATH + sid)) {
    engine::GameObject* scene = engine::Instantiate(prefab);
    engine::Transform* t = scene->transform();
    t->SetParent(nullptr);
    t->set_localPosition({0, 0, 0});
    t->set_localEulerAngles({0, 0, 0});
    t->set_localScale({1, 1, 1});
  }
  if (std::optional<MapConfig> config = MapConfigManager::ReadFile(sid)) {
    SetLightMapSetting(*config);
    SetRenderSetting(*config);
  }
}

void SceneManager::SetLightMapSetting(const MapConfig& sceneData) {
  const LightMapData& data = sceneData.lightMap;
  if (!data.hasLightMap) return;
  std::vector<std::optional<engine::LightmapData>> maps(data.lightmaps.size());
  for (size_t i = 0; i < data.lightmaps.size(); ++i) {
    // An entry with neither name still takes its slot, so the lightmaps after it keep their index.
    maps[i] = engine::LightmapData{data.lightmaps[i].GetLightMapFar(), data.lightmaps[i].GetLightMapNear()};
  }
  engine::LightmapSettings::lightmaps = std::move(maps);
  engine::LightmapSettings::bakedColorSpace = static_cast<engine::ColorSpace>(data.bakedColorSpace);
  engine::LightmapSettings::lightmapsMode = static_cast<engine::LightmapsMode>(data.lightmapsMode);
  engine::LightmapSettings::lightProbes = data.lightProbes;
}

void SceneManager::SetRenderSetting(const MapConfig& sceneData) {
  const MapRenderSettings& s = sceneData.mapRenderSet;
  if (!s.hasMapSetting) return;
  engine::RenderSettings::ambientLight = s.ambientLight;
  engine::RenderSettings::flareFadeSpeed = s.flareFadeSpeed;
  engine::RenderSettings::flareStrength = s.flareStrength;
  engine::RenderSettings::fog = s.fog;
  engine::RenderSettings::fogColor = s.fogColor;
  engine::RenderSettings::fogDensity = s.fogDensity;
  engine::RenderSettings::fogEndDistance = s.fogEndDistance;
  engine::RenderSettings::fogMode = static_cast<engine::FogMode>(s.fogMode);
  engine::RenderSettings::fogStartDistance = s.fogStartDistance;
  engine::RenderSettings::haloStrength = s.haloStrength;
  engine::RenderSettings::skybox = s.GetSkyBox();
}

void SceneManager::Request(const std::string& sid, std::function<void()> onLoaded, bool compareCurrent) {
  if (compareCurrent && sid == current_scene) {
    // The current scene may still be on its way: then the caller waits for its prefab.
    Pending* pending = nullptr;
    // With map_a loading and map_b waiting, a second request for map_b joins the entry at the back
    // of the queue, so one load serves both callbacks.
    if (!queue_.empty()) {
      if (queue_.back().sid == sid) pending = &queue_.back();
    } else if (loading_ && loading_->sid == sid && loader_) {
      pending = loading_.get();
    }
    if (pending) {
      if (onLoaded) pending->callbacks.push_back(std::move(onLoaded));
    } else if (onLoaded) {
      onLoaded();
    }
    return;
  }
  if (compareCurrent) current_scene = sid;
  Pending next{sid, {}};
  if (onLoaded) next.callbacks.push_back(std::move(onLoaded));
  queue_.push_back(std::move(next));
  // The push has just made isChanging() true, so the choice rests on loader_: a live loader starts
  // the next change itself from Finish.
  if (!isChanging() || !loader_) StartNext();
}

bool SceneManager::isChanging() { return (loading_ && loader_) || !queue_.empty(); }

void SceneManager::StartNext() {
  // The entry is dropped with its callbacks uncalled. If it stayed, the check below would return
  // every time and block the queue.
  if (loading_ && !loader_) {
    engine::Debug::LogWarning("scene loader of " + loading_->sid + " went away before its scene was placed");
    loading_.reset();
  }
  if (loading_ || queue_.empty()) return;
  loading_ = std::make_unique<Pending>(std::move(queue_.front()));
  queue_.pop_front();
  engine::GameObject* go = engine::GameObject::Create(kLoaderName);
  SceneManager* loader = go->AddComponent<SceneManager>();
  loader_ = engine::Ref<SceneManager>(loader);
  loader->StartLoad(loading_->sid, [] {
    // Callbacks may ask for more changes or for this same scene; both land on the list or the queue.
    for (size_t i = 0; loading_ && i < loading_->callbacks.size(); ++i) {
      // Copied because the callback may add to this list, and a growing vector would move the
      // function while it runs. The size is read again each turn so that additions are called too.
      std::function<void()> callback = loading_->callbacks[i];
      try {
        callback();
      } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("scene callback failed: ") + e.what());
      }
    }
  });
}

void SceneManager::StartLoad(const std::string& sid, std::function<void()> onLoaded) {
  // The loader must outlive the loading of the empty level, or its coroutine would go before the
  // scene is placed.
  engine::Object::DontDestroyOnLoad(gameObject());
  routine_ = std::make_shared<SceneLoadRoutine>(this, sid, std::move(onLoaded));
  StartCoroutine(Run(routine_));
}

engine::Coroutine SceneManager::Run(std::shared_ptr<SceneLoadRoutine> routine) {
  while (routine->MoveNext()) co_await routine->Current();
}

void SceneManager::Finish(const std::string& /*sid*/) {
  engine::Object::Destroy(gameObject());
  // A loader started outside the queue only destroys itself. For the queue's own loader the slot
  // is emptied first, since StartNext returns at once while loading_ is set.
  if (loader_.get() == this) {
    loading_.reset();
    loader_ = {};
    StartNext();
  }
}

void SceneManager::ResetForTests() {
  current_scene.clear();
  queue_.clear();
  loading_.reset();
  loader_ = {};
}
