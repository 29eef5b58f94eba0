#pragma once
// Drives a wave's displacement as a looping sequence of half-sine bumps.
#include <cmath>
#include <limits>
#include <vector>

#include "engine/behaviour.h"
#include "widgets/shapes/ui_wave.h"

struct WaveData {
  float amplitude = 0;  // local units
  float duration = 0.1f;  // seconds
};

class UIWaveController : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<UIWave>;

  UIWaveController() = default;
  UIWaveController(const UIWaveController&) = default;

  std::vector<WaveData> waves;

  // Restarts at the first bump; false (and nothing changed but the index) without bumps.
  bool begin();
  bool running() const { return !std::isnan(mTimer); }
  int currentIndex() const { return mCurIndex; }

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mWave); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<UIWave> mWave;
  float mTimer = std::numeric_limits<float>::quiet_NaN();
  int mCurIndex = 0;
};
