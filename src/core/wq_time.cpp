#include "core/wq_time.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/time_util.h"
#include "engine/debug.h"

engine::GameObject* WQTime::EnsureDriver() {
  if (!gtime) {
    engine::GameObject* go = engine::GameObject::Create("WQTime");
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<WQTime>();
    gtime = go;
  }
  return gtime.get();
}

void WQTime::Register(const std::string& clockName, int64_t delta, CallFunc func, engine::GameObject* go,
                      bool aways) {
  EnsureDriver();
  RegisterEndTime(clockName, TimeUtil::getUTCTimeNow() + delta, std::move(func), go, aways);
}

void WQTime::RegisterEndTime(const std::string& clockName, int64_t endtime, CallFunc func, engine::GameObject* go,
                             bool always) {
  engine::GameObject* driver = EnsureDriver();
  engine::Ref<engine::GameObject> owner(go);
  if (!owner) owner = driver;
  auto meter = std::make_shared<TimeMeter>(endtime, std::move(func), owner.get(), always);
  meter->order = next_order_++;
  timeMeters[clockName] = std::move(meter);
}

void WQTime::Unregister(const std::string& key) { timeMeters.erase(key); }

void WQTime::Clear() {
  timeMeters.clear();
  run = true;
}

const TimeMeter* WQTime::Find(const std::string& key) {
  auto it = timeMeters.find(key);
  return it == timeMeters.end() ? nullptr : it->second.get();
}

void WQTime::Examine() {
  if (!run) return;
  const int64_t now = TimeUtil::getUTCTimeNow();
  // Callbacks may register and unregister meters, under their own key too:
  // walk a snapshot in registration order, and later act only on a key that
  // still holds the very meter that was examined.
  std::vector<std::pair<std::string, std::shared_ptr<TimeMeter>>> snapshot(timeMeters.begin(), timeMeters.end());
  std::sort(snapshot.begin(), snapshot.end(), [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
  std::vector<std::pair<std::string, std::shared_ptr<TimeMeter>>> readToRemove;
  for (auto& [key, meter] : snapshot) {
    auto it = timeMeters.find(key);
    if (it == timeMeters.end() || it->second != meter) continue;  // changed earlier in this pass
    if (!meter->moduleGameObject) {
      readToRemove.emplace_back(key, meter);
      continue;
    }
    if (meter->targetTime > now) continue;
    try {
      if (meter->callfunc) meter->callfunc();
    } catch (const std::exception& e) {
      engine::Debug::Log(e.what());
    } catch (...) {
      engine::Debug::Log("unknown exception in timer callback");
    }
    readToRemove.emplace_back(key, meter);
  }
  for (auto& [key, meter] : readToRemove) {
    auto it = timeMeters.find(key);
    if (it == timeMeters.end() || it->second != meter) continue;  // re-registered meanwhile: keep the new one
    if (meter->aways) {
      RegisterEndTime(key, meter->targetTime + 10000, meter->callfunc, meter->moduleGameObject.get());
    } else {
      timeMeters.erase(it);
    }
  }
}

TimeDriver* TimeDriver::Instance() {
  if (!_go || !_timer) {
    engine::GameObject* go = engine::GameObject::Create("TimeDriver");
    engine::Object::DontDestroyOnLoad(go);
    _go = go;
    _timer = go->AddComponent<TimeDriver>();
  }
  return _timer.get();
}
