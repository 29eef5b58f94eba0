#pragma once
// For the engine's tests: a behaviour that writes every life-cycle call it
// gets into a shared log as "<label>.<call>", with hooks that let a test act
// from inside a call (create, destroy, deactivate, throw).
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {

class EventLog {
 public:
  void Add(std::string event) { events_.push_back(std::move(event)); }
  // The events since the last Take, space-separated, and forgets them.
  std::string Take() {
    std::string out;
    for (const auto& e : events_) out += (out.empty() ? "" : " ") + e;
    events_.clear();
    return out;
  }

 private:
  std::vector<std::string> events_;
};

class RecordingBehaviour : public Behaviour {
 public:
  using Hook = std::function<void(RecordingBehaviour&)>;

  RecordingBehaviour() = default;
  RecordingBehaviour(std::string label, EventLog* log) : label_(std::move(label)), log_(log) {}
  // Awake runs inside AddComponent, so its hook comes with the construction.
  RecordingBehaviour(std::string label, EventLog* log, Hook awake_hook)
      : on_awake(std::move(awake_hook)), label_(std::move(label)), log_(log) {}

  void Awake() override { Record("Awake", on_awake); }
  void OnEnable() override { Record("OnEnable", on_enable); }
  void Start() override { Record("Start", on_start); }
  void FixedUpdate() override {
    if (record_fixed_update) Record("FixedUpdate", on_fixed_update);
  }
  void Update() override { Record("Update", on_update); }
  void LateUpdate() override { Record("LateUpdate", on_late_update); }
  void OnDisable() override { Record("OnDisable", nullptr); }
  void OnDestroy() override { Record("OnDestroy", nullptr); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)", nullptr); }
  void OnApplicationQuit() override { Record("Quit", nullptr); }

  const std::string& label() const { return label_; }

  Hook on_awake, on_enable, on_start, on_fixed_update, on_update, on_late_update;
  bool record_fixed_update = false;

 private:
  void Record(const char* call, const Hook& hook) {
    if (log_) log_->Add(label_ + "." + call);
    // A copy: the hook may replace or clear itself while it runs.
    if (Hook run = hook) run(*this);
  }

  std::string label_;
  EventLog* log_ = nullptr;
};

}  // namespace engine
