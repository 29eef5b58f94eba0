#pragma once
// Changes the 3D scene behind the screens. Each change throws the previous
// scene away by loading an empty level, places the new scene's prefab,
// applies its render settings and calls the requester back.
//
// Changes run one at a time, in the order asked: a change asked while another
// is loading waits for it, so a stale loader can never place its prefab over
// a newer scene. A request for the scene that is still loading is called back
// once that scene's prefab is in place, not before.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/object.h"

class MapConfig;

template <class T>
using ScneneLoadedDelegate = std::function<void(const std::string& sid, const T& param)>;

class SceneManager;

// The load of one scene as the engine steps it: the empty level first, then
// the scene itself and the callback. MoveNext is true while there is an
// operation to wait for.
class SceneLoadRoutine {
 public:
  SceneLoadRoutine(SceneManager* owner, std::string sid, std::function<void()> onLoaded)
      : sid_(std::move(sid)), onLoaded_(std::move(onLoaded)), owner_(owner) {}

  bool MoveNext();
  const std::shared_ptr<engine::AsyncOperation>& Current() const { return current_; }
  void Dispose() { step_ = -1; }
  // Not supported: always throws std::logic_error.
  [[noreturn]] void Reset();

  const std::string& changeSid() const { return changeSid_; }

 private:
  std::string sid_;
  std::function<void()> onLoaded_;
  SceneManager* owner_;
  std::string changeSid_;
  std::shared_ptr<engine::AsyncOperation> asyn_;
  int step_ = 0;
  std::shared_ptr<engine::AsyncOperation> current_;
};

class SceneManager : public engine::Behaviour {
 public:
  static constexpr const char* SCENE_UI = "empty_scene";
  static constexpr const char* SCENE_CARD = "map_xr_02";
  static constexpr const char* SCENE_MAIN = "main";
  static constexpr const char* SCENE_MENU = "map_zy_01";
  static constexpr const char* SCENE_ZHENFU = "map_zf_01";
  static constexpr const char* SCENE_HUANGGONG = "map_hg_01";
  static constexpr const char* SCENE_CHANGLANG = "map_cl_01";
  static constexpr const char* SCENE_YIKUNGONG = "map_ykg_01";
  static constexpr const char* SCENE_WORLD_MAP = "map_zmd";
  static constexpr const char* SCENE_ZHULIN = "map_zl_01";
  static constexpr const char* SCENE_BATTLE = "map_common_battle";
  static constexpr const char* SCENE_YUHUAYUAN = "map_yhy_01";
  static constexpr const char* SCENE_HUANGGONG2 = "map_hg_02";
  static constexpr const char* SCENE_HETANG = "map_hetang_01";
  static constexpr const char* SCENE_ZHENFU02 = "map_zhenfu_02";
  static constexpr const char* SCENE_MAIN3D = "map_zhuye_01";
  static constexpr const char* SCENE_CLEAR = "scene_clear";
  static constexpr const char* SCENE_PERFAB_PATH = "Scenes/";
  static constexpr const char* kLoaderName = "scene laoder";
  static const std::vector<std::string> SCENE_EMPTY;

  static const std::string& currentScene() { return current_scene; }

  static void ChangeScene(const std::string& sid) { ChangeScene<std::string>(sid, nullptr, sid); }
  static void ChangeScene(const std::string& sid, std::function<void()> onLoaded) {
    Request(sid, std::move(onLoaded), true);
  }
  template <class T>
  static void ChangeScene(const std::string& sid, ScneneLoadedDelegate<T> onLoaded, T param) {
    Request(sid, Bind(sid, std::move(onLoaded), std::move(param)), true);
  }
  // Loads `sid` again even when it is the current scene; the current scene's name stays.
  template <class T>
  static void ReEnterScene(const std::string& sid, ScneneLoadedDelegate<T> onLoaded, T param) {
    Request(sid, Bind(sid, std::move(onLoaded), std::move(param)), false);
  }

  // Loader side.
  void StartLoad(const std::string& sid, std::function<void()> onLoaded);
  template <class T>
  void startLoad(const std::string& sid, ScneneLoadedDelegate<T> onLoaded, T param) {
    StartLoad(sid, Bind(sid, std::move(onLoaded), std::move(param)));
  }
  // Advances the loader's place in SCENE_EMPTY and names the empty level to load.
  std::string currentSceneIndex();
  // Places "Scenes/<sid>" at the origin and applies its settings document.
  void LoadSceneResource(const std::string& sid);
  static void SetLightMapSetting(const MapConfig& sceneData);
  static void SetRenderSetting(const MapConfig& sceneData);

  // Whether a change is loading or waiting.
  static bool isChanging();
  // Forgets the current scene and every waiting change (a new player, logout tests).
  static void ResetForTests();

  static inline std::string current_scene;
  int _currentSceneIndex = 0;

 private:
  struct Pending {
    std::string sid;
    std::vector<std::function<void()>> callbacks;
  };

  template <class T>
  static std::function<void()> Bind(const std::string& sid, ScneneLoadedDelegate<T> onLoaded, T param) {
    if (!onLoaded) return nullptr;
    return [onLoaded = std::move(onLoaded), sid, param = std::move(param)] { onLoaded(sid, param); };
  }
  static void Request(const std::string& sid, std::function<void()> onLoaded, bool compareCurrent);
  static void StartNext();
  static engine::Coroutine Run(std::shared_ptr<SceneLoadRoutine> routine);
  // Called by the routine once the scene is placed.
  void Finish(const std::string& sid);

  friend class SceneLoadRoutine;

  std::shared_ptr<SceneLoadRoutine> routine_;

  static inline std::deque<Pending> queue_;
  static inline std::unique_ptr<Pending> loading_;
  static inline engine::Ref<SceneManager> loader_;
};
