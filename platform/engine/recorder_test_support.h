#pragma once
// Shared by the engine's tests: a behaviour that writes every life-cycle call
// it gets into one journal as "<label>.<call>" (FixedUpdate only when asked),
// with hooks that let a test act from inside a call (create, destroy,
// deactivate, throw), and a fresh player per test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/player.h"

namespace engine::test_util {

using Journal = std::vector<std::string>;

// The entries since the last Take, space-separated; the journal is emptied.
inline std::string Take(Journal& journal) {
  std::string out;
  for (const auto& e : journal) out += (out.empty() ? "" : " ") + e;
  journal.clear();
  return out;
}

class Recorder : public Behaviour {
 public:
  using Hook = std::function<void(Recorder&)>;

  Recorder() = default;
  // An empty label stands for the object's name. Awake runs inside
  // AddComponent, so its hook comes with the construction.
  explicit Recorder(Journal* journal, std::string label = {}, Hook awake_hook = nullptr)
      : on_awake(std::move(awake_hook)), journal_(journal), label_(std::move(label)) {}
  Recorder(const Recorder&) = default;

  void Awake() override { Record("Awake", on_awake); }
  void OnEnable() override { Record("OnEnable", on_enable); }
  void Start() override { Record("Start", on_start); }
  void FixedUpdate() override {
    if (record_fixed_update) Record("FixedUpdate", on_fixed_update);
  }
  void Update() override { Record("Update", on_update); }
  void LateUpdate() override { Record("LateUpdate", on_late_update); }
  void OnDisable() override { Record("OnDisable", nullptr); }
  void OnDestroy() override { Record("OnDestroy", on_destroy); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause(true)" : "Pause(false)", nullptr); }
  void OnApplicationQuit() override { Record("Quit", nullptr); }

  std::string label() const { return label_.empty() && gameObject() ? gameObject()->name() : label_; }

  Hook on_awake, on_enable, on_start, on_fixed_update, on_update, on_late_update, on_destroy;
  bool record_fixed_update = false;

 private:
  void Record(const char* call, const Hook& hook) {
    if (journal_) journal_->push_back(label() + "." + call);
    // A copy: the hook may replace or clear itself while it runs.
    if (Hook run = hook) run(*this);
  }

  Journal* journal_ = nullptr;
  std::string label_;
};

// A fresh player for each test, stepped at 0.1 s a frame unless told otherwise.
class PlayerTest : public ::testing::Test {
 protected:
  void Step(int frames = 1, float dt = 0.1f) { player_.RunFrames(frames, dt); }
  Journal journal_;  // before the player: its teardown still writes here
  Player player_;
};

}  // namespace engine::test_util
