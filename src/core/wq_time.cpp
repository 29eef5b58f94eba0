#include "core/wq_time.h"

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
  RegisterEndTime(clockName, TimeUtil::WrapAdd(TimeUtil::getUTCTimeNow(), delta), std::move(func), go, aways);
}

void WQTime::RegisterEndTime(const std::string& clockName, int64_t endtime, CallFunc func, engine::GameObject* go,
                             bool always) {
  engine::GameObject* driver = EnsureDriver();
  engine::Ref<engine::GameObject> owner(go);
  if (!owner) owner = driver;
  timeMeters.Remove(clockName);
  timeMeters.Add(clockName, std::make_shared<TimeMeter>(endtime, std::move(func), owner.get(), always));
}

void WQTime::Unregister(const std::string& key) { timeMeters.Remove(key); }

void WQTime::Clear() {
  timeMeters.Clear();
  run = true;
}

const TimeMeter* WQTime::Find(const std::string& key) {
  const auto* meter = timeMeters.Find(key);
  return meter == nullptr ? nullptr : meter->get();
}

void WQTime::Examine() {
  if (!run) return;
  const int64_t now = TimeUtil::getUTCTimeNow();
  // Only due meters and ones whose owner is gone have anything to do. Their
  // callbacks may register and unregister meters, under their own key too:
  // work from this list, in table order, and act on a key only while
  // it still holds the very meter that was picked.
  std::vector<std::pair<std::string, std::shared_ptr<TimeMeter>>> work;
  for (const auto& [key, meter] : timeMeters) {
    if (!meter->moduleGameObject || meter->targetTime <= now) work.emplace_back(key, meter);
  }
  if (work.empty()) return;

  auto holds = [](const std::string& key, const std::shared_ptr<TimeMeter>& meter) {
    const auto* held = timeMeters.Find(key);
    return held != nullptr && *held == meter;
  };
  std::vector<std::pair<std::string, std::shared_ptr<TimeMeter>>> readToRemove;
  for (auto& [key, meter] : work) {
    if (!holds(key, meter)) continue;  // changed earlier in this pass
    if (meter->moduleGameObject) {
      try {
        meter->callfunc();  // a missing callback fails like any other: logged, counts as fired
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
      RegisterEndTime(key, TimeUtil::WrapAdd(meter->targetTime, 10000), meter->callfunc, meter->moduleGameObject.get());
    } else {
      timeMeters.Remove(key);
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
