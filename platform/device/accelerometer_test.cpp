// The accelerometer's readings as the engine's input reads them.
#include "device/accelerometer.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "device/main_queue.h"

namespace {

using engine::Input;
using engine::Vector3;

// The readings and the queue are static, so both are reset on either side of a test; a shake's end
// left waiting would otherwise reach the next one.
class AccelerometerTest : public ::testing::Test {
 protected:
  AccelerometerTest() {
    device::MainQueue::Reset();
    device::Accelerometer::Reset();
  }
  ~AccelerometerTest() override {
    device::MainQueue::Reset();
    device::Accelerometer::Reset();
  }
};

TEST_F(AccelerometerTest, AReadingIsWhatTheGameReadsFromThenOn) {
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, -1));
  device::Accelerometer::Report({0, -1, 0});
  EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
  device::MainQueue::Run(10);
  EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
}

TEST_F(AccelerometerTest, AShakeIsAJoltThatEndsInTheRestingReading) {
  device::Accelerometer::Report({0, -1, 0});
  device::Accelerometer::Shake({1.8f, -1, 0}, 0.2);
  EXPECT_EQ(Input::acceleration(), Vector3(1.8f, -1, 0));
  device::MainQueue::Run(0.1);
  EXPECT_EQ(Input::acceleration(), Vector3(1.8f, -1, 0));
  // The shake ends at 0.2: at 0.1 the jolt still holds, at 0.25 the reported rest is back, not the
  // default one.
  device::MainQueue::Run(0.25);
  EXPECT_EQ(Input::acceleration(), Vector3(0, -1, 0));
}

TEST_F(AccelerometerTest, AReadingDuringAShakeOutlivesTheShakesEnd) {
  device::Accelerometer::Shake({2, 0, -1}, 0.2);
  device::Accelerometer::Report({0, 0, 1});
  device::MainQueue::Run(1);
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, 1));
  // A second shake during the first: the first one's end leaves the second's jolt.
  device::Accelerometer::Shake({2, 0, 1}, 0.2);
  device::MainQueue::Run(1.1);
  device::Accelerometer::Shake({0, 2, 1}, 0.5);
  // Run takes a point in loop time, not a step. The first shake, begun at 1, ends at 1.2 and finds
  // a newer number; the second, begun at 1.1, ends at 1.6, so 1.3 still reads its jolt and 1.7 the
  // rest.
  device::MainQueue::Run(1.3);
  EXPECT_EQ(Input::acceleration(), Vector3(0, 2, 1));
  device::MainQueue::Run(1.7);
  EXPECT_EQ(Input::acceleration(), Vector3(0, 0, 1));
}

}  // namespace
