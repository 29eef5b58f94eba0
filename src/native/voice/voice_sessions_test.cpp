/*
 * Checks the level arithmetic on fixed samples, then the repeating meter timer against a
 * main-queue clock that the tests advance with Run. The fixture feeds a test tone into the shared
 * RecorderManager, and a recording delegate notes the time and value of its readings. Audio
 * arrives in real time while the timers follow the queue's clock, so a test first waits for a
 * metered buffer and then steps the clock.
 */
#include "native/voice/voice_sessions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "device/audio_devices.h"
#include "device/main_queue.h"
#include "engine/test_support.h"

namespace native {
namespace {

// Packs samples low byte first, the order Meter expects: -32768 becomes 0x00, 0x80. The cast to
// unsigned keeps the shift free of sign bits.
std::vector<uint8_t> Pcm(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes;
  for (int16_t s : samples) {
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xff));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return bytes;
}

TEST(LevelMeterTest, TheAverageIsTheRmsAndThePeakTheLargestMagnitude) {
  struct Row {
    const char* name;
    std::vector<int16_t> samples;
    float average, peak;
  };
  // The full-scale row mixes 32767 and -32768, so its RMS falls just short of 1 and needs the
  // tolerance below. In the last row one sample of four at half scale gives sqrt(0.25 / 4) = 0.25.
  const Row rows[] = {
      {"silence", {0, 0, 0, 0}, 0, 0},
      {"full scale", {32767, -32768, 32767, -32768}, 1.0f, 1.0f},
      {"half, steady", {16384, 16384}, 0.5f, 0.5f},
      {"a negative peak", {0, -16384, 0, 0}, 0.25f, 0.5f},
  };
  for (const Row& row : rows) {
    const std::vector<uint8_t> bytes = Pcm(row.samples);
    const LevelMeterState level = AQRecorder::Meter(bytes.data(), bytes.size());
    EXPECT_NEAR(level.averagePower, row.average, 1e-3) << row.name;
    EXPECT_NEAR(level.peakPower, row.peak, 1e-3) << row.name;
  }
  // A lone trailing byte is no sample; nothing at all is silence.
  std::vector<uint8_t> odd = Pcm({16384});
  // Three bytes hold one whole sample, so the peak must stay at 16384 / 32768 = 0.5.
  odd.push_back(0x7f);
  EXPECT_NEAR(AQRecorder::Meter(odd.data(), odd.size()).peakPower, 0.5f, 1e-3);
  EXPECT_EQ(AQRecorder::Meter(odd.data(), 1).averagePower, 0);
}

// Stamps a reading with the queue's clock, so tests can check when it came as well as its value.
class Levels : public RecorderDelegate {
 public:
  void recordingStopped() override {}
  void recordingFinishedWithFileName(const std::string&, double) override {}
  void recordingTimeout() override {}
  void recordingFailed(const std::string&) override { ++failures; }
  void levelMeterChanged(float averagePower) override { seen.push_back({device::MainQueue::now(), averagePower}); }
  std::vector<std::pair<double, float>> seen;
  int failures = 0;
};

// The manager and the devices are shared by the whole process, so they are reset around a test to
// keep one test's timers and settings out of the next.
class LevelMeterTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device::MainQueue::Reset();
    device::AudioSession::Reset();
    device::AudioInput::Reset();
    device::AudioInput::UseTone(440, 8000);
    device::AudioInput::SetSpeed(100);
    manager().setDelegate(&levels_);
  }
  void TearDown() override {
    // The manager goes first: its Reset joins the writers while the delegate and the temporary
    // folder still exist.
    manager().Reset();
    device::AudioInput::Reset();
    device::MainQueue::Reset();
  }
  static RecorderManager& manager() { return RecorderManager::sharedManager(); }
  // Starts a recording at the clock's time and waits (in real time) for its first buffer.
  bool StartAndHear() {
    // The counter gives a new file name to each recording within a test.
    manager().startRecording((folder_.path() / ("voice" + std::to_string(++count_) + ".spx")).string());
    // The deadline makes a silent input fail the test instead of hanging it. The queue's clock is
    // not run here, so no tick is used up by the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (manager().currentLevel().averagePower <= 0) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  std::vector<double> Times() const {
    std::vector<double> out;
    for (const auto& [at, level] : levels_.seen) out.push_back(at);
    return out;
  }

  engine::TempFolder folder_;
  Levels levels_;
  int count_ = 0;
};

// A tone of amplitude 8000 has an RMS of 8000 / sqrt(2) of full scale.
constexpr float kToneLevel = static_cast<float>(8000.0 / 1.4142135623730951 / 32768.0);

TEST_F(LevelMeterTimerTest, TheMeterReadsTheInputEveryTenthOfASecondWhileRecording) {
  ASSERT_TRUE(StartAndHear());
  // Half a period in, the first tick is not yet due.
  device::MainQueue::Run(0.05);
  EXPECT_TRUE(levels_.seen.empty());
  for (double at : {0.1, 0.2, 0.3, 0.4}) device::MainQueue::Run(at);
  ASSERT_EQ(Times().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(levels_.seen[i].first, 0.1 * static_cast<double>(i + 1), 1e-6);
    // The expected level is about 0.173; the tolerance allows for a buffer that does not hold a
    // whole number of tone periods.
    EXPECT_NEAR(levels_.seen[i].second, kToneLevel, 0.01);
  }
  // A late turn gives one reading, not one per missed tick, and the ticks keep their times.
  device::MainQueue::Run(0.75);
  EXPECT_EQ(Times().size(), 5u);
  device::MainQueue::Run(0.8);
  ASSERT_EQ(Times().size(), 6u);
  EXPECT_NEAR(Times().back(), 0.8, 1e-6);
  // Stopped, the meter says nothing more.
  manager().stopRecording();
  // Stopping raised the generation, so the tick already queued for 0.9 returns without a reading.
  for (double at : {0.9, 1.0, 2.0}) device::MainQueue::Run(at);
  EXPECT_EQ(Times().size(), 6u);
}

TEST_F(LevelMeterTimerTest, TheMeterRunsUntilTheDelayedStopAndAgainForTheNextRecording) {
  ASSERT_TRUE(StartAndHear());
  device::MainQueue::Run(0.1);
  device::MainQueue::Run(0.15);
  manager().stopRecordingDelay();  // stops at 0.65
  // The turn at 0.7 finds both the stop due at 0.65 and the tick due at 0.7. Six readings, 0.1 to
  // 0.6, are right only if the stop runs first.
  for (double at : {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}) device::MainQueue::Run(at);
  const std::vector<double> times = Times();
  ASSERT_EQ(times.size(), 6u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.1 * static_cast<double>(i + 1), 1e-6);
  levels_.seen.clear();
  // The next recording's meter counts from its own start.
  ASSERT_TRUE(StartAndHear());
  // This recording starts with the clock at 0.8, so 0.85 brings nothing and the ticks fall at 0.9
  // and 1.0.
  for (double at : {0.85, 0.9, 1.0}) device::MainQueue::Run(at);
  ASSERT_EQ(Times().size(), 2u);
  EXPECT_NEAR(Times()[0], 0.9, 1e-6);
  EXPECT_NEAR(Times()[1], 1.0, 1e-6);
}

// Covers a missing listener, the level after a stop, and a failed start.
TEST_F(LevelMeterTimerTest, NoDelegateOrNoRecorderMeansNoReadings) {
  ASSERT_TRUE(StartAndHear());
  manager().setDelegate(nullptr);
  for (double at : {0.1, 0.2}) device::MainQueue::Run(at);
  manager().setDelegate(&levels_);
  device::MainQueue::Run(0.3);
  EXPECT_EQ(Times().size(), 1u);  // the timer kept running without a listener
  manager().stopRecording();
  // currentLevel() gives zeros once recording() is false, whatever the last buffer held.
  EXPECT_EQ(manager().currentLevel().averagePower, 0);

  // A recorder that cannot start runs no timer.
  levels_.seen.clear();
  device::AudioInput::SetFailsToStart(true);
  manager().startRecording((folder_.path() / "failed.spx").string());
  EXPECT_EQ(levels_.failures, 1);
  // A timer armed by the failed start at 0.3 would have shown up in these turns.
  for (double at : {0.4, 0.5, 0.6}) device::MainQueue::Run(at);
  EXPECT_TRUE(levels_.seen.empty());
}

}  // namespace
}  // namespace native
