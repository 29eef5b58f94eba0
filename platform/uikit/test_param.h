#pragma once
// The scene's UI timing values (seconds unless noted). The panel manager,
// masks, loading screen and toasts read them through TestParam::Instance(),
// the last one to wake.
#include "engine/behaviour.h"

class TestParam : public engine::Behaviour {
 public:
  TestParam() = default;
  TestParam(const TestParam&) = default;
  ~TestParam() override;

  // None before one has woken, and again once that one is destroyed.
  static TestParam* Instance() { return instance_; }

  float enter_scene = 0.5f;
  float fade_in_scene = 0.5f;
  float exit_scene = 0.5f;
  float fade_out_scene = 0.5f;
  float toast_distance = 10.0f;  // units
  int toast_count = 3;
  float toast_fade_in = 0.5f;
  float toast_fade_out = 0.2f;
  float toast_stay_short = 1.5f;
  float toast_stay_m = 3.0f;
  float toast_stay_long = 4.5f;
  float mask_open_fade = 0.4f;
  float mask_close_fade = 0.1f;
  float loading_close_fade = 0.6f;

 protected:
  void Awake() override { instance_ = this; }
  void OnDestroy() override;

 private:
  static inline TestParam* instance_ = nullptr;
};
