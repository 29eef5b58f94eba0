/*
 * Stands in for a phone's audio hardware: a session that holds settings and passes events to
 * listeners, a microphone fed from a file or a tone, and a speaker that records what it plays.
 * Each has one static state with its own mutex. Input and output run a thread each between Start
 * and Stop, paced by a speed that divides real time. The input calls back with its lock held, the
 * session and the output with theirs released, and that decides what a callback may call.
 */
#include "device/audio_devices.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "engine/spare_signal_stack.h"

namespace device {
namespace {

// 8000 samples a second of two bytes each. A buffer of 1600 bytes lasts 0.1 seconds at speed 1 and
// 0.05 at speed 2.
constexpr double kBytesPerSecond = 16000;

// The mutex guards every field; the listeners are copied out under it and called after it is
// released.
struct Session {
  std::mutex mutex;
  AudioCategory category = AudioCategory::None;
  bool active = false;
  std::string route = "Speaker";
  int overrides = 0;
  std::function<void(bool)> interruption;
  std::function<void(int)> routeChange;
  bool proximity = false;
  std::function<void(bool)> proximityListener;
  std::vector<AudioCategory> changes;
};

Session& Audio() {
  static Session s;
  return s;
}

// Speed 2 halves the wait; zero or less means no wait at all. The sleep can't be cut short, so
// callers hold no lock here.
void Pace(double seconds, double speed) {
  if (speed <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds / speed));
}

// `running` is what callers see and turns false as soon as Stop begins; `stop` is what the thread
// looks at and what ends its wait on `wake`. The speed and the source are read afresh for each
// buffer, so a change takes effect while running.
struct Input {
  std::mutex mutex;
  std::vector<uint8_t> file;
  bool tone = true;
  double hertz = 440, amplitude = 8000;
  double speed = 1;
  bool failsToStart = false;
  std::thread thread;
  bool running = false;
  bool stop = false;
  std::condition_variable wake;
};

Input& In() {
  static Input i;
  return i;
}

// Each queued buffer is the caller's index with a copy of its bytes. `played` gathers the bytes of
// finished buffers over all runs until Reset.
struct Output {
  std::mutex mutex;
  std::condition_variable wake;
  double speed = 1;
  bool failsToStart = false;
  std::thread thread;
  bool running = false;
  bool stop = false;
  std::deque<std::pair<int, std::vector<uint8_t>>> queued;
  std::vector<uint8_t> played;
  AudioOutput::Returned returned;
};

Output& Out() {
  static Output o;
  return o;
}

}  // namespace

AudioCategory AudioSession::category() {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  return Audio().category;
}

// Every call is recorded, also one that sets the category already in force.
void AudioSession::SetCategory(AudioCategory category) {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  Audio().category = category;
  Audio().changes.push_back(category);
}

void AudioSession::SetActive(bool active) {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  Audio().active = active;
}

bool AudioSession::active() {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  return Audio().active;
}

std::string AudioSession::routeName() {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  return Audio().route;
}

void AudioSession::SetRouteName(std::string name) {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  Audio().route = std::move(name);
}

// Only counted: the route name stays as it was and no route change is told.
void AudioSession::OverrideToSpeaker() {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  ++Audio().overrides;
}

int AudioSession::speakerOverrides() {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  return Audio().overrides;
}

void AudioSession::SetInterruptionListener(std::function<void(bool begins)> listener) {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  Audio().interruption = std::move(listener);
}

void AudioSession::SetRouteChangeListener(std::function<void(int reason)> listener) {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  Audio().routeChange = std::move(listener);
}

// The listener is copied under the lock and called without it, so it may use the session itself;
// the mutex isn't recursive, and a call back into it would otherwise hang.
void AudioSession::Interrupt(bool begins) {
  std::function<void(bool)> listener;
  {
    std::lock_guard<std::mutex> lock(Audio().mutex);
    listener = Audio().interruption;
  }
  if (listener) listener(begins);
}

void AudioSession::ChangeRoute(int reason) {
  std::function<void(int)> listener;
  {
    std::lock_guard<std::mutex> lock(Audio().mutex);
    listener = Audio().routeChange;
  }
  if (listener) listener(reason);
}

void AudioSession::SetProximityMonitoring(bool on) {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  Audio().proximity = on;
}

bool AudioSession::proximityMonitoring() {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  return Audio().proximity;
}

void AudioSession::SetProximityListener(std::function<void(bool near)> listener) {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  Audio().proximityListener = std::move(listener);
}

void AudioSession::SetNear(bool near) {
  std::function<void(bool)> listener;
  {
    std::lock_guard<std::mutex> lock(Audio().mutex);
    // With monitoring off the report is dropped, not kept for when it is switched on.
    if (!Audio().proximity) return;
    listener = Audio().proximityListener;
  }
  if (listener) listener(near);
}

std::vector<AudioCategory> AudioSession::categoryChanges() {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  return Audio().changes;
}

void AudioSession::Reset() {
  std::lock_guard<std::mutex> lock(Audio().mutex);
  Audio().category = AudioCategory::None;
  Audio().active = false;
  Audio().route = "Speaker";
  Audio().overrides = 0;
  Audio().interruption = nullptr;
  Audio().routeChange = nullptr;
  Audio().proximity = false;
  Audio().proximityListener = nullptr;
  Audio().changes.clear();
}

// The bytes are taken as bare samples from the first one on, with no header skipped. A file that
// can't be opened leaves no bytes, which plays as silence.
void AudioInput::UseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::lock_guard<std::mutex> lock(In().mutex);
  In().file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  In().tone = false;
}

void AudioInput::UseTone(double hertz, double amplitude) {
  std::lock_guard<std::mutex> lock(In().mutex);
  In().tone = true;
  In().hertz = hertz;
  In().amplitude = amplitude;
}

void AudioInput::SetSpeed(double speed) {
  std::lock_guard<std::mutex> lock(In().mutex);
  In().speed = speed;
}

void AudioInput::SetFailsToStart(bool fails) {
  std::lock_guard<std::mutex> lock(In().mutex);
  In().failsToStart = fails;
}

// False, with nothing changed, when set to fail, already running, or given less than one sample of
// room. The callback runs on the input's thread with the mutex held, so it must not call
// AudioInput, whose methods take the same mutex.
bool AudioInput::Start(size_t bufferBytes, Buffer onBuffer) {
  Input& in = In();
  std::unique_lock<std::mutex> lock(in.mutex);
  if (in.failsToStart || in.running || bufferBytes < 2) return false;
  in.running = true;
  in.stop = false;
  in.thread = std::thread([bufferBytes, onBuffer = std::move(onBuffer)] {
    engine::EnsureSpareSignalStack();
    Input& in = In();
    // Both positions belong to this run: each Start begins the file and the tone anew, and they
    // carry on from one buffer to the next, so the sound has no jump between them.
    size_t at = 0;
    uint64_t sample = 0;
    // An odd size is rounded down to whole samples: 321 bytes become 320.
    std::vector<uint8_t> buffer(bufferBytes & ~size_t{1});
    for (;;) {
      double speed;
      {
        std::unique_lock<std::mutex> lock(in.mutex);
        speed = in.speed;
        for (size_t i = 0; i + 1 < buffer.size(); i += 2, ++sample) {
          int16_t value = 0;
          if (in.tone) {
            value = static_cast<int16_t>(in.amplitude * std::sin(2 * 3.14159265358979 * in.hertz * sample / 8000.0));
          } else if (at + 1 < in.file.size()) {
            // Low byte first: 0x34 0x12 gives 0x1234, and 0xFF 0xFF gives -1. Past the end of the
            // file, or at a single last byte, the value stays 0 and buffers of silence keep
            // coming.
            value = static_cast<int16_t>(in.file[at] | (in.file[at + 1] << 8));
            at += 2;
          }
          buffer[i] = static_cast<uint8_t>(value & 0xFF);
          buffer[i + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
        }
        // A buffer fills in real time before it is handed over.
        if (speed > 0)
          in.wake.wait_for(lock, std::chrono::duration<double>(buffer.size() / kBytesPerSecond / speed), [&] { return in.stop; });
        // The wait lets go of the lock, so Stop can set the flag in the middle of a buffer; that
        // buffer is dropped, not handed over.
        if (in.stop) return;
        // Delivered under the lock, so none arrives once Stop has returned.
        onBuffer(buffer.data(), buffer.size());
        if (speed <= 0) {
          // With no wait to free the lock it would be taken again almost at once; yielding while
          // it is free lets Stop and the setters in.
          lock.unlock();
          std::this_thread::yield();
        }
      }
    }
  });
  return true;
}

void AudioInput::Stop() {
  Input& in = In();
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(in.mutex);
    if (!in.running) return;
    in.stop = true;
    in.running = false;
    // Moved out under the lock but joined after it, since the input's thread needs the mutex to
    // see the flag. The move also leaves an empty handle, without which the next Start's
    // assignment would end the program.
    thread = std::move(in.thread);
  }
  in.wake.notify_all();
  if (thread.joinable()) thread.join();
}

bool AudioInput::running() {
  std::lock_guard<std::mutex> lock(In().mutex);
  return In().running;
}

void AudioInput::Reset() {
  // Before the lock is taken, because Stop takes it too.
  Stop();
  std::lock_guard<std::mutex> lock(In().mutex);
  In().file.clear();
  In().tone = true;
  In().hertz = 440;
  In().amplitude = 8000;
  In().speed = 1;
  In().failsToStart = false;
}

void AudioOutput::SetSpeed(double speed) {
  std::lock_guard<std::mutex> lock(Out().mutex);
  Out().speed = speed;
}

void AudioOutput::SetFailsToStart(bool fails) {
  std::lock_guard<std::mutex> lock(Out().mutex);
  Out().failsToStart = fails;
}

bool AudioOutput::Start(Returned onReturned) {
  Output& out = Out();
  std::lock_guard<std::mutex> lock(out.mutex);
  if (out.failsToStart || out.running) return false;
  out.running = true;
  out.stop = false;
  out.returned = std::move(onReturned);
  out.thread = std::thread([] {
    engine::EnsureSpareSignalStack();
    Output& out = Out();
    for (;;) {
      std::pair<int, std::vector<uint8_t>> buffer;
      double speed;
      Returned returned;
      {
        std::unique_lock<std::mutex> lock(out.mutex);
        // Sleeps until there is a buffer or a stop; a stop wins even when buffers are waiting.
        out.wake.wait(lock, [&] { return out.stop || !out.queued.empty(); });
        if (out.stop) return;
        buffer = std::move(out.queued.front());
        out.queued.pop_front();
        speed = out.speed;
        returned = out.returned;
      }
      // Without the lock, so further buffers can be queued while this one plays. Stop has to wait
      // for the rest of this sleep, unlike the input's.
      Pace(buffer.second.size() / kBytesPerSecond, speed);
      {
        std::lock_guard<std::mutex> lock(out.mutex);
        // A buffer cut off by a stop counts neither as played nor as returned.
        if (out.stop) return;
        out.played.insert(out.played.end(), buffer.second.begin(), buffer.second.end());
      }
      // Called without the lock, so the callback may queue the buffer again or stop the output.
      if (returned) returned(buffer.first);
    }
  });
  return true;
}

// The bytes are copied, so the caller may reuse its memory on return. While the output isn't
// running the buffer is dropped and its index is never returned.
void AudioOutput::Enqueue(int index, const uint8_t* bytes, size_t size) {
  {
    std::lock_guard<std::mutex> lock(Out().mutex);
    if (!Out().running) return;
    Out().queued.emplace_back(index, std::vector<uint8_t>(bytes, bytes + size));
  }
  Out().wake.notify_all();
}

void AudioOutput::Stop() {
  Output& out = Out();
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(out.mutex);
    if (!out.running) return;
    out.stop = true;
    out.running = false;
    // Buffers still waiting are let go without their return callback.
    out.queued.clear();
    thread = std::move(out.thread);
  }
  out.wake.notify_all();
  // Stopping from the queue's own thread (its return callback saw the end) cannot wait for itself.
  if (thread.joinable()) {
    if (thread.get_id() == std::this_thread::get_id())
      thread.detach();
    else
      thread.join();
  }
}

bool AudioOutput::running() {
  std::lock_guard<std::mutex> lock(Out().mutex);
  return Out().running;
}

std::vector<uint8_t> AudioOutput::played() {
  std::lock_guard<std::mutex> lock(Out().mutex);
  return Out().played;
}

// The record outlives Stop and is emptied only here, so a run can be examined after it has ended.
void AudioOutput::Reset() {
  Stop();
  std::lock_guard<std::mutex> lock(Out().mutex);
  Out().played.clear();
  Out().speed = 1;
  Out().failsToStart = false;
  Out().returned = nullptr;
}

}  // namespace device
