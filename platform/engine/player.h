#pragma once
// The frame loop. Each frame, in this order:
//   queued scene loads, native messages, the pause, resume or quit requested
//   for this frame, FixedUpdate steps, Start of new behaviours, Update, due
//   coroutines, due Invokes, animation, LateUpdate, end-of-frame coroutines,
//   deferred destruction.
// Tests drive it with StepFrame(dt); the client executable drives it from the
// real clock (FrameClock). One player exists at a time; making one gives a
// fresh scene, fresh time and the key-value store of its documents folder.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PlayerSettings {
  std::string data_path = ".";   // shipped data
  std::string documents_path;    // persistent data; "" keeps the key-value store in memory
  std::string cache_path;
  int target_frame_rate = 30;
  std::optional<uint32_t> random_seed = 1;  // unset: seeded from the clock
  // Each frame first waits for the background jobs given before it, so a
  // test's frames see their results at the same frame on every run; a real
  // run delivers what is done and never waits.
  bool wait_for_background_jobs = true;
};

class Player {
 public:
  explicit Player(PlayerSettings settings = {});
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  static Player* Current() { return current_; }
  const PlayerSettings& settings() const { return settings_; }

  // One frame of `dt` seconds of real time (scaled by Time::timeScale for the
  // game's clock). Nothing runs after quit.
  void StepFrame(float dt);
  void RunFrames(int frames, float dt);
  // Steps until `done` holds after a frame; returns the frames run, or -1 when
  // it still does not hold after max_frames.
  int RunUntil(const std::function<bool()>& done, float dt, int max_frames);

  // The application going to the background and back, delivered at the next
  // frame before its Update: OnApplicationPause to every awake behaviour on an
  // active object (once per change); the key-value store is saved on pause.
  // Pause and focus requests made between two frames are delivered in the
  // order made, so a pause and resume before the next frame are both seen.
  void RequestPause(bool paused);
  // The same, delivered now (between frames).
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void RequestFocus(bool focused);
  // Delivers the pause, resume and focus requests made so far now, between
  // frames: the app entering the background, which the phone may end before
  // the next frame. Inside a frame they wait for the next one, as requested.
  void DeliverRequestsNow();
  // Quits at the next frame, before its Update.
  void RequestQuit() { quit_requested_ = true; }
  // Quits now: OnApplicationQuit, then every object is destroyed and the store
  // saved. Called from inside a frame, it waits for that frame's end.
  void Quit();
  bool hasQuit() const { return quit_; }

 private:
  void DeliverRequests();

  static inline Player* current_ = nullptr;
  PlayerSettings settings_;
  bool paused_ = false;
  enum class AppRequest { Pause, Resume, Focus, Blur };
  std::vector<AppRequest> app_requests_;
  bool quit_requested_ = false;
  bool quit_ = false;
};

// Paces the client's frames on the real clock at a fixed rate.
class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;
  // Where the pacer reads the time and how it waits; tests give a fake clock.
  struct TimeSource {
    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;
  };

  explicit FrameClock(int frames_per_second);
  FrameClock(int frames_per_second, TimeSource source);
  // Sleeps until the next frame is due; returns the real seconds since the last one.
  float WaitNextFrame();

 private:
  TimeSource source_;
  Clock::duration period_;
  Clock::time_point next_;
  Clock::time_point last_;
};

}  // namespace engine
