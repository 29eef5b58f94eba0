/*
 * Each report, shake and reset raises one shared counter, and a shake's delayed end puts the
 * resting reading back only while the counter still holds that shake's own number.
 */
#include "device/accelerometer.h"

#include "engine/input.h"
#include "device/main_queue.h"

namespace device {

void Accelerometer::Report(engine::Vector3 g) {
  ++generation_;
  resting_ = g;
  engine::Input::SetAcceleration(g);
}

void Accelerometer::Shake(engine::Vector3 peak, double seconds) {
  const unsigned mine = ++generation_;
  engine::Input::SetAcceleration(peak);
  MainQueue::After(seconds, [mine] {
    if (generation_ == mine) engine::Input::SetAcceleration(resting_);
  });
}

void Accelerometer::Reset() {
  ++generation_;
  resting_ = {0, 0, -1};
  engine::Input::SetAcceleration(resting_);
}

}  // namespace device
