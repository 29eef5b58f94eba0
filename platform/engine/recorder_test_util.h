#pragma once
// Shared by the engine's tests: a behaviour that writes every life-cycle call
// to one journal ("name:Awake"), so a test can compare the order with a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/player.h"

namespace engine::test_util {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
 public:
  explicit Recorder(Journal* journal, std::string label = {}) : journal_(journal), label_(std::move(label)) {}
  Recorder(const Recorder&) = default;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { if (record_fixed) Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { if (record_late) Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  void Note(const std::string& what) {
    std::string who = label_.empty() && gameObject() ? gameObject()->name() : label_;
    journal_->push_back(who + ":" + what);
  }

  bool record_fixed = false;
  bool record_late = false;

 private:
  Journal* journal_;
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
