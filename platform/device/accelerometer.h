#pragma once
// The phone's accelerometer. Its readings, in units of gravity (x right, y up
// the screen, z out of it), reach the engine's input at once; the game polls
// them there each frame. A shake is one jolt held for a moment (loop time,
// see MainQueue) after which the phone rests again.
//
//   device::Accelerometer::Report({0, -1, 0});       // held upright from now on
//   device::Accelerometer::Shake({1.8f, 0, -1});     // a jolt, then rest
#include "engine/math.h"

namespace device {

class Accelerometer {
 public:
  static constexpr double kShakeSeconds = 0.2;

  // The reading from now on; it is also what the phone rests at after a shake.
  static void Report(engine::Vector3 g);
  // `peak` for `seconds` of loop time, then the resting reading again.
  static void Shake(engine::Vector3 peak, double seconds = kShakeSeconds);
  static engine::Vector3 resting() { return resting_; }
  // Lying face up, nothing pending (a new test or run).
  static void Reset();

 private:
  static inline engine::Vector3 resting_{0, 0, -1};
  static inline unsigned generation_ = 0;  // a later reading outlives an older shake's end
};

}  // namespace device
