/*
 * Runs voice capture and voice playback through two process-wide singletons. A recording flows
 * from the audio input's callback through AQRecorder, which meters the buffer and hands it to an
 * Encapsulator. That writer later calls back, and the path and length go to the delegate. Playback
 * hands a file to a Decapsulator, whose end callback tells the player's delegate. Main-queue
 * timers carry a generation number and do nothing once it has moved on. In both managers a mutex
 * guards the state shared with writer or reader callbacks, and it is released before delegates are
 * called or threads are joined.
 */
#include "native/voice/voice_sessions.h"

#include <algorithm>
#include <cmath>

#include "device/audio_devices.h"
#include "device/main_queue.h"
#include "engine/debug.h"

namespace native {

// Reads the bytes as little-endian 16-bit samples; an odd last byte is ignored and fewer than two
// bytes give zeros. For samples 0, -16384, 0, 0 the mean square is 67108864, its root 8192, so the
// average is 0.25 and the peak 0.5.
LevelMeterState AQRecorder::Meter(const uint8_t* bytes, size_t size) {
  const size_t count = size / 2;
  if (count == 0) return {};
  double squares = 0;
  int peak = 0;
  for (size_t i = 0; i < count; ++i) {
    const int16_t sample = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    // Widened to int before negating, because 32768, the magnitude of -32768, does not fit in 16
    // bits.
    const int magnitude = sample < 0 ? -static_cast<int>(sample) : sample;
    squares += static_cast<double>(sample) * sample;
    if (magnitude > peak) peak = magnitude;
  }
  const double full = 32768.0;
  return {static_cast<float>(std::min(1.0, std::sqrt(squares / static_cast<double>(count)) / full)),
          static_cast<float>(std::min(1.0, peak / full))};
}

// The writer is prepared and the old readings are cleared before the input starts, since the
// callback may deliver a buffer at once. The encapsulator is borrowed and must outlive the
// capture.
bool AQRecorder::StartRecord(Encapsulator* encapsulator) {
  encapsulator_ = encapsulator;
  encapsulator->prepareForEncapsulating();
  packets_ = 0;
  average_ = 0;
  peak_ = 0;
  // Half a second is 4000 samples, so the buffer size asked for is 8000 bytes.
  running_ = device::AudioInput::Start(ComputeRecordBufferSize(0.5), [this](const uint8_t* bytes, size_t size) {
    if (size < 2) return;
    encapsulator_->inputPCMDataFromBuffer(bytes, size);
    const LevelMeterState level = Meter(bytes, size);
    average_ = level.averagePower;
    peak_ = level.peakPower;
    packets_ += size / 2;
  });
  // With no input coming, the writer is told to cancel so that it does not wait for data.
  if (!running_) encapsulator->stopEncapsulating(true);
  return running_;
}

// The input stops first, because its callback uses encapsulator_; only then is the writer told
// that input has ended and the pointer dropped.
void AQRecorder::StopRecord() {
  running_ = false;
  average_ = 0;
  peak_ = 0;
  device::AudioInput::Stop();
  if (encapsulator_) encapsulator_->stopEncapsulating(false);
  encapsulator_ = nullptr;
}

RecorderManager& RecorderManager::sharedManager() {
  static RecorderManager manager;
  return manager;
}

// Runs once until Reset clears the flag. The listeners only post the stop to the main queue, and
// check recording() again there because the capture may have ended in the meantime.
void RecorderManager::SetUpSession() {
  if (sessionReady_) return;
  sessionReady_ = true;
  device::AudioSession::SetInterruptionListener([this](bool begins) {
    if (begins && recording()) device::MainQueue::Post([this] { if (recording()) stopRecording(); });
  });
  device::AudioSession::SetRouteChangeListener([this](int reason) {
    // A route change with reason 3 leaves the recording running; other reasons stop it.
    if (reason != 3 && recording()) device::MainQueue::Post([this] { if (recording()) stopRecording(); });
  });
  device::AudioSession::SetCategory(device::AudioCategory::PlayAndRecord);
  device::AudioSession::SetActive(true);
}

void RecorderManager::startRecording(const std::string& path) {
  if (recording()) stopRecording();
  ReapFinished();
  if (!recorder_) recorder_ = std::make_unique<AQRecorder>();
  SetUpSession();
  auto recording = std::make_shared<Recording>();
  recording->path = path;
  recording->writer = std::make_unique<Encapsulator>(path);
  // Captures a raw pointer: the Recording owns the writer holding this callback, so a shared_ptr
  // here would keep both alive forever.
  recording->writer->SetOnOver([this, r = recording.get()] { encapsulatingOver(*r); });
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The previous recording is parked rather than destroyed, as its writer may still be
    // completing the file.
    if (current_) finishing_.push_back(std::move(current_));
    current_ = recording;
  }
  if (!recorder_->StartRecord(recording->writer.get())) {
    // Marked over so that a later start can reap it. Its start time stays -1, so its length reads
    // as 0, and no timer is armed.
    recording->over = true;
    if (delegate_) delegate_->recordingFailed("程序错误，无法继续录音，请重启程序试试");
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    recording->start = device::MainQueue::now();
  }
  ArmLevelMeter(++levelTimer_, device::MainQueue::now(), 1);
  // The timeout only informs the delegate; it does not stop the capture itself.
  const int generation = ++timeoutTimer_;
  device::MainQueue::After(kTimeoutSeconds, [this, generation] {
    if (generation == timeoutTimer_ && delegate_) delegate_->recordingTimeout();
  });
}

// Due times are computed from the start, not from the previous turn, so lateness does not add up.
// If tick 5 of a recording started at 0 runs at 0.75, ticks 6 and 7 are already past and tick 8 is
// armed for 0.8.
void RecorderManager::ArmLevelMeter(int generation, double start, long tick) {
  const double due = start + static_cast<double>(tick) * kLevelMeterSeconds;
  // A hair early, so that a turn at the tick's own time sees it due despite rounding.
  device::MainQueue::After(std::max(0.0, due - device::MainQueue::now() - 1e-9), [this, generation, start, tick] {
    if (generation != levelTimer_) return;
    if (delegate_ && recorder_) delegate_->levelMeterChanged(recorder_->currentLevel().averagePower);
    if (generation != levelTimer_) return;  // the delegate stopped the recording
    long next = tick + 1;
    const double now = device::MainQueue::now();
    while (start + static_cast<double>(next) * kLevelMeterSeconds <= now + 1e-9) ++next;
    ArmLevelMeter(generation, start, next);
  });
}

// A second call within the half second outdates the first timer, so the wait begins again.
void RecorderManager::stopRecordingDelay() {
  const int generation = ++stopTimer_;
  device::MainQueue::After(kDelayedStopSeconds, [this, generation] {
    if (generation == stopTimer_) stopRecording();
  });
}

// Tells the delegate first, even if nothing is recording, then outdates the pending timers so that
// a delayed stop cannot hit the next recording.
void RecorderManager::stopRecording(bool cancel) {
  if (delegate_) delegate_->recordingStopped();
  ++timeoutTimer_;
  ++stopTimer_;
  ++levelTimer_;
  std::shared_ptr<Recording> recording;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    recording = current_;
    // Only the first stop sets the time; a repeated call must not lengthen the recording.
    if (recording && recording->stop < 0) recording->stop = device::MainQueue::now();
  }
  // A cancel is told before the end of input, so the writer never completes the file.
  if (cancel && recording) {
    recording->writer->stopEncapsulating(true);
    recording->over = true;
  }
  // The stop time is set before the writer hears that input has ended.
  if (recorder_ && recorder_->running()) recorder_->StopRecord();
}

double RecorderManager::recordedTimeInterval() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!current_ || current_->start < 0) return 0;
  const double stop = current_->stop >= 0 ? current_->stop : device::MainQueue::now();
  return stop - current_->start;
}

// The length is read under the lock, but the delegate is called without it, so it may call
// recordedTimeInterval(), which takes the same mutex. The over flag comes last: once it is seen,
// the report has been made.
void RecorderManager::encapsulatingOver(Recording& recording) {
  double seconds = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (recording.start >= 0 && recording.stop >= 0) seconds = recording.stop - recording.start;
  }
  if (delegate_) delegate_->recordingFinishedWithFileName(recording.path, seconds);
  recording.over = true;
}

// Looks only at parked recordings; current_ becomes eligible when the next start parks it. The
// list is changed under the lock and the joins follow outside it.
void RecorderManager::ReapFinished() {
  std::vector<std::shared_ptr<Recording>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = finishing_.begin(); it != finishing_.end();) {
      if ((*it)->over) {
        done.push_back(std::move(*it));
        it = finishing_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (const auto& recording : done) recording->writer->Join();
}

// Joins copies without holding the lock, because encapsulatingOver needs the mutex on the writer's
// thread and would otherwise deadlock with this wait.
void RecorderManager::Join() {
  std::vector<std::shared_ptr<Recording>> all;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    all = finishing_;
    if (current_) all.push_back(current_);
  }
  for (const auto& recording : all) recording->writer->Join();
}

// Capture is cancelled and the writers joined before the recordings and recorder are freed. The
// delegate is cleared after the join, so a writer finishing meanwhile can still report.
void RecorderManager::Reset() {
  if (recorder_ && recorder_->running()) {
    if (current_) current_->writer->stopEncapsulating(true);
    recorder_->StopRecord();
  }
  Join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    current_.reset();
    finishing_.clear();
  }
  recorder_.reset();
  delegate_ = nullptr;
  // The generations are raised, not zeroed, so that callbacks still queued cannot match a later
  // timer.
  ++timeoutTimer_;
  ++stopTimer_;
  ++levelTimer_;
  sessionReady_ = false;
}

PlayerManager& PlayerManager::sharedManager() {
  static PlayerManager manager;
  return manager;
}

void PlayerManager::SetUp() {
  if (ready_) return;
  ready_ = true;
  device::AudioSession::SetCategory(device::AudioCategory::MediaPlayback);
  device::AudioSession::OverrideToSpeaker();
  device::AudioSession::SetActive(true);
  device::AudioSession::SetProximityListener([](bool near) {
    device::AudioSession::SetCategory(near ? device::AudioCategory::PlayAndRecord : device::AudioCategory::Playback);
  });
}

void PlayerManager::playAudioWithFileName(const std::string& path, PlayerDelegate* delegate) {
  if (path.empty()) return;
  SetUp();
  device::AudioSession::SetActive(true);
  // Stops the old playback before the delegate is replaced, so the previous delegate hears of it.
  // This may also leave the category at PlayAndRecord, which is why Playback is set further down.
  stopPlaying();
  std::unique_ptr<Decapsulator> old;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    delegate_ = delegate;
    old = std::move(decapsulator_);
    decapsulator_ = std::make_unique<Decapsulator>(path, [this] { decapsulatingAndPlayingOver(); });
  }
  old.reset();
  device::AudioSession::SetCategory(device::AudioCategory::Playback);
  decapsulator_->play();
  startProximityMonitering();
}

void PlayerManager::setDelegate(PlayerDelegate* delegate) {
  std::lock_guard<std::mutex> lock(mutex_);
  delegate_ = delegate;
}

// The reader is taken out under the lock but stopped and destroyed outside it, since its end
// callback takes the same mutex. The delegate is told even when nothing was playing.
void PlayerManager::stopPlaying() {
  stopProximityMonitering();
  std::unique_ptr<Decapsulator> old;
  PlayerDelegate* delegate;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    old = std::move(decapsulator_);
    delegate = delegate_;
  }
  if (old) old->stopPlaying();
  old.reset();
  if (delegate) delegate->playingStoped();
}

// Leaves the reader in decapsulator_, because this runs inside that reader's own callback; the
// next play, stop or Reset disposes of it.
void PlayerManager::decapsulatingAndPlayingOver() {
  PlayerDelegate* delegate;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    delegate = delegate_;
  }
  if (delegate) delegate->playingStoped();
  stopProximityMonitering();
}

void PlayerManager::startProximityMonitering() { device::AudioSession::SetProximityMonitoring(true); }

void PlayerManager::stopProximityMonitering() {
  // Without active monitoring the category is left as it is.
  if (!device::AudioSession::proximityMonitoring()) return;
  device::AudioSession::SetCategory(device::AudioCategory::PlayAndRecord);
  device::AudioSession::SetProximityMonitoring(false);
}

// The delegate is cleared together with the reader, so this stop is not reported.
void PlayerManager::Reset() {
  std::unique_ptr<Decapsulator> old;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    old = std::move(decapsulator_);
    delegate_ = nullptr;
  }
  if (old) old->stopPlaying();
  old.reset();
  ready_ = false;
}

}  // namespace native
