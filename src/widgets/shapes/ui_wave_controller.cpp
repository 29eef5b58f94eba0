/*
 * Plays the listed bumps one after another by writing each frame's height into the wave's
 * currentOffset. mTimer counts down the time left in the current bump, and NaN in it means that
 * nothing has begun; begin() sets it from the first bump.
 */
#include "widgets/shapes/ui_wave_controller.h"

#include "engine/time.h"

bool UIWaveController::begin() {
  mCurIndex = 0;
  if (waves.empty()) return false;
  mTimer = waves.front().duration;
  return true;
}

void UIWaveController::Start() {
  mWave = GetComponent<UIWave>();
  begin();
}

void UIWaveController::Update() {
  // If Start found no bumps, ones added later play only after begin() is called.
  if (std::isnan(mTimer)) return;
  if (mCurIndex >= static_cast<int>(waves.size()) && !begin()) return;
  const WaveData& w = waves[static_cast<size_t>(mCurIndex)];
  // A bump of no length would divide by zero: it shows as flat.
  const float offset = w.duration > 0 ? std::sin((1 - mTimer / w.duration) * 3.1415927f) * w.amplitude : 0.0f;
  if (mWave) mWave->currentOffset = offset;
  mTimer -= engine::Time::deltaTime();
  if (mTimer < 0) {
    mCurIndex = mCurIndex + 1 < static_cast<int>(waves.size()) ? mCurIndex + 1 : 0;
    // Adding to the negative rest carries the overshoot into the next bump, which keeps the loop
    // in time.
    mTimer += waves[static_cast<size_t>(mCurIndex)].duration;
  }
}
