#pragma once
// The capture and playback sessions of voice messages: the microphone into a
// voice file (30 s at most, stopped by interruptions and route changes), and
// a voice file played back with the proximity sensor choosing earpiece or
// speaker. Both report to a delegate (the voice facade).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "native/voice/voice_file.h"

namespace native {

class RecorderDelegate {
 public:
  virtual ~RecorderDelegate() = default;
  virtual void recordingStopped() = 0;
  virtual void recordingFinishedWithFileName(const std::string& path, double seconds) = 0;
  virtual void recordingTimeout() = 0;
  virtual void recordingFailed(const std::string& message) = 0;
  // The input's average power (0 silence .. 1 full scale) every 0.1 s while recording.
  virtual void levelMeterChanged(float /*averagePower*/) {}
};

class PlayerDelegate {
 public:
  virtual ~PlayerDelegate() = default;
  virtual void playingStoped() = 0;
};

// The input queue's level of its one channel, from its last buffer: the RMS
// and the peak of the samples, 0 (silence) to 1 (full scale).
struct LevelMeterState {
  float averagePower = 0;
  float peakPower = 0;
};

// The input queue feeding the writer: 8000 Hz 16-bit mono in 0.5 s buffers.
class AQRecorder {
 public:
  static size_t ComputeRecordBufferSize(double seconds) { return static_cast<size_t>(seconds * 8000 + 0.999999) * 2; }
  bool StartRecord(Encapsulator* encapsulator);
  void StopRecord();
  bool running() const { return running_; }
  uint64_t packets() const { return packets_; }
  // Any thread: the level metered on the last buffer (zeros before the first).
  LevelMeterState currentLevel() const { return {average_.load(), peak_.load()}; }
  static LevelMeterState Meter(const uint8_t* bytes, size_t size);

 private:
  Encapsulator* encapsulator_ = nullptr;
  bool running_ = false;
  std::atomic<uint64_t> packets_{0};
  std::atomic<float> average_{0}, peak_{0};
};

// One recording at a time captures; a stopped one finishes its own file and
// reports its own path and length, while the next may already be capturing.
class RecorderManager {
 public:
  static constexpr double kTimeoutSeconds = 30.0;
  static constexpr double kDelayedStopSeconds = 0.5;
  static constexpr double kLevelMeterSeconds = 0.1;
  static RecorderManager& sharedManager();

  void setDelegate(RecorderDelegate* delegate) { delegate_ = delegate; }
  // A recording still waiting for its delayed stop is stopped first, keeping its file.
  void startRecording(const std::string& path);
  void stopRecordingDelay();
  void stopRecording() { stopRecording(false); }
  void cancelRecording() { stopRecording(true); }
  void stopRecording(bool cancel);
  // The length of the recording in progress, or of the last one stopped.
  double recordedTimeInterval() const;
  bool recording() const { return recorder_ && recorder_->running(); }
  // The input's level now; zeros while nothing records.
  LevelMeterState currentLevel() const { return recording() ? recorder_->currentLevel() : LevelMeterState{}; }
  // Waits for the writer (tests and quit).
  void Join();
  void Reset();

 private:
  struct Recording {
    std::string path;
    double start = -1, stop = -1;  // guarded by the manager's mutex
    std::unique_ptr<Encapsulator> writer;
    std::atomic<bool> over{false};  // its writer has nothing left to do
  };
  void SetUpSession();
  // The writer's completion (on its thread).
  void encapsulatingOver(Recording& recording);
  // Joins the writers that are done (their threads end at once).
  void ReapFinished();
  // The level meter's repeating timer: fires at start + n * 0.1 s, a late turn skipping the ticks it missed.
  void ArmLevelMeter(int generation, double start, long tick);
  mutable std::mutex mutex_;
  std::shared_ptr<Recording> current_;           // capturing, or the last one stopped
  std::vector<std::shared_ptr<Recording>> finishing_;  // stopped, their files still being written
  std::unique_ptr<AQRecorder> recorder_;
  RecorderDelegate* delegate_ = nullptr;
  int timeoutTimer_ = 0, stopTimer_ = 0, levelTimer_ = 0;  // generations: a timer fires only while its generation holds
  bool sessionReady_ = false;
};

class PlayerManager {
 public:
  static PlayerManager& sharedManager();
  void playAudioWithFileName(const std::string& path, PlayerDelegate* delegate);
  // None: the stop of the playback in progress is told to nobody.
  void setDelegate(PlayerDelegate* delegate);
  void stopPlaying();
  // The reader played the file to its end (any thread).
  void decapsulatingAndPlayingOver();
  void startProximityMonitering();
  void stopProximityMonitering();
  void Reset();

 private:
  void SetUp();
  std::mutex mutex_;
  std::unique_ptr<Decapsulator> decapsulator_;
  PlayerDelegate* delegate_ = nullptr;
  bool ready_ = false;
};

}  // namespace native
