#pragma once
// Named timers ("meters") on the server clock: a meter fires its callback
// once, in the first frame in which TimeUtil's now has reached its due time,
// unless its owner object is gone first. Keys are exact; one key holds one
// meter. Examined once per frame by the behaviour on the "WQTime" object,
// which is created on the first registration and survives scene loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/callbacks.h"
#include "core/cs_dictionary.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"

struct TimeMeter {
  TimeMeter(int64_t target, CallFunc func, engine::GameObject* go, bool aways)
      : targetTime(target), callfunc(std::move(func)), moduleGameObject(go), aways(aways) {}
  int64_t targetTime;
  CallFunc callfunc;
  engine::Ref<engine::GameObject> moduleGameObject;
  bool aways;  // when set, fires again 10,000 ms after each time it fires
};

class WQTime : public engine::Behaviour {
 public:
  // Due `delta` ms after the server's now. A missing or destroyed owner
  // becomes the driver object, which never goes away.
  static void Register(const std::string& clockName, int64_t delta, CallFunc func, engine::GameObject* go,
                       bool aways = false);
  // Due at the server time `endtime`.
  static void RegisterEndTime(const std::string& clockName, int64_t endtime, CallFunc func, engine::GameObject* go,
                              bool always = false);
  static void Unregister(const std::string& key);
  // While stopped no meter fires or is dropped (around the time-verify request).
  static void Stop() { run = false; }
  static void Continue() { run = true; }
  // Removes every meter and resumes (logout, quit, player-data clear).
  static void Clear();

  static bool IsRegistered(const std::string& key) { return timeMeters.ContainsKey(key); }
  static const TimeMeter* Find(const std::string& key);
  static int Count() { return static_cast<int>(timeMeters.Count()); }
  static bool running() { return run; }
  static engine::GameObject* driver() { return gtime.get(); }

  // One examination: what the driver's Update does each frame.
  static void Examine();

  void Update() override { Examine(); }

 private:
  static engine::GameObject* EnsureDriver();

  static inline engine::Ref<engine::GameObject> gtime;
  static inline bool run = true;
  // Examined in table order: a key registered again keeps the place it had,
  // a new key takes the place freed last.
  static inline CsDictionary<std::string, std::shared_ptr<TimeMeter>> timeMeters;
};

// Gives the card-draw information its per-frame update, on the "TimeDriver"
// object that survives scene loads. The card-draw code registers its update
// with SetFrameUpdate and creates the driver through Instance()->Begin().
class TimeDriver : public engine::Behaviour {
 public:
  static TimeDriver* Instance();
  void Begin() {}
  static void SetFrameUpdate(std::function<void()> update) { frame_update_ = std::move(update); }

  void Update() override {
    if (frame_update_) frame_update_();
  }

 private:
  static inline engine::Ref<engine::GameObject> _go;
  static inline engine::Ref<TimeDriver> _timer;
  static inline std::function<void()> frame_update_;
};
