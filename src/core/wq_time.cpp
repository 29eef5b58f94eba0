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
  // Only due meters and ones whose owner is gone have anything to do. Their
  // callbacks may register and unregister meters, under their own key too:
  // work from this list, in registration order, and act on a key only while
  // it still holds the very meter that was picked.
  std::vector<std::pair<const std::string*, std::shared_ptr<TimeMeter>>> picked;
  for (const auto& [key, meter] : timeMeters) {
    if (!meter->moduleGameObject || meter->targetTime <= now) picked.emplace_back(&key, meter);
  }
  if (picked.empty()) return;
  std::vector<std::pair<std::string, std::shared_ptr<TimeMeter>>> work;
  work.reserve(picked.size());
  for (auto& [key, meter] : picked) work.emplace_back(*key, std::move(meter));
  std::sort(work.begin(), work.end(), [](const auto& a, const auto& b) { return a.second->order < b.second->order; });

  auto holds = [](const std::string& key, const std::shared_ptr<TimeMeter>& meter) {
    auto it = timeMeters.find(key);
    return it != timeMeters.end() && it->second == meter;
  };
  std::vector<std::pair<std::string, std::shared_ptr<TimeMeter>>> readToRemove;
  for (auto& [key, meter] : work) {
    if (!holds(key, meter)) continue;  // changed earlier in this pass
    if (meter->moduleGameObject) {
      try {
        if (meter->callfunc) meter->callfunc();
      } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
      } catch (...) {
        engine::Debug::Log("unknown exception in timer callback");
      }
    }
    readToRemove.emplace_back(key, meter);
  }
  for (auto& [key, meter] : readToRemove) {
    if (!holds(key, meter)) continue;  // registered again meanwhile: keep the new one
    if (meter->aways) {
      RegisterEndTime(key, meter->targetTime + 10000, meter->callfunc, meter->moduleGameObject.get());
    } else {
      timeMeters.erase(key);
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
