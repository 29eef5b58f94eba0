#pragma once
// The running application as the game sees it: its folders, quit request,
// frame-rate setting, and the level-loading calls of the engine's older API.
#include <memory>
#include <string>
#include <vector>

#include "engine/coroutine.h"

namespace engine {

enum class RuntimePlatform { IPhonePlayer, LinuxPlayer };

class Application {
 public:
  // Shipped, read-only data ("Raw" under it holds the raw files).
  static const std::string& dataPath() { return data_path_; }
  static std::string streamingAssetsPath() { return data_path_ + "/Raw"; }
  // Where the game keeps what it writes (the documents folder).
  static const std::string& persistentDataPath() { return persistent_path_; }
  static const std::string& temporaryCachePath() { return cache_path_; }
  static void SetPaths(std::string data, std::string persistent, std::string cache);

  static bool isPlaying() { return playing_; }
  static void SetPlaying(bool playing) { playing_ = playing; }
  // Asks the player to quit once the current frame ends.
  static void Quit() { quit_requested_ = true; }
  static bool quitRequested() { return quit_requested_; }
  static void ClearQuitRequest() { quit_requested_ = false; }

  static int targetFrameRate() { return target_frame_rate_; }
  static void set_targetFrameRate(int fps) { target_frame_rate_ = fps; }
  static bool runInBackground() { return run_in_background_; }
  static void set_runInBackground(bool v) { run_in_background_ = v; }
  static RuntimePlatform platform() { return RuntimePlatform::IPhonePlayer; }
  // Opening a link leaves the game on a device; here it is only kept, in order.
  static void OpenURL(std::string url) { opened_urls_.push_back(std::move(url)); }
  static const std::vector<std::string>& openedURLs() { return opened_urls_; }
  static void ClearOpenedURLs() { opened_urls_.clear(); }
  static const std::string& version() { return version_; }
  static void set_version(std::string v) { version_ = std::move(v); }

  // Levels: a full load replaces every root not kept on load; it happens at the
  // start of the next frame. The async forms return null for an unknown level.
  static void LoadLevel(const std::string& name);
  static void LoadLevelAdditive(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadLevelAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadLevelAdditiveAsync(const std::string& name);
  static const std::string& loadedLevelName();
  static bool isLoadingLevel();

 private:
  static inline std::string data_path_ = ".";
  static inline std::string persistent_path_;
  static inline std::string cache_path_;
  static inline bool playing_ = false;
  static inline bool quit_requested_ = false;
  static inline int target_frame_rate_ = 30;
  static inline bool run_in_background_ = false;
  static inline std::string version_ = "1.0";
  static inline std::vector<std::string> opened_urls_;
};

}  // namespace engine
