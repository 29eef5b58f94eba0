#pragma once
// The phone's audio for voice messages: the audio session (its category,
// route and speaker override, with interruptions and route changes raised by
// a test), the microphone's input queue and the speaker's output queue.
//
// The input queue plays PCM (8000 Hz, 16-bit, mono) from a file or a tone on
// a thread of its own, one buffer at a time; the output queue consumes the
// buffers it is given on its own thread and keeps what it played. Both run
// `speed` times faster than real time (0: as fast as they can), so tests and
// the headless client need not wait out a recording.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace device {

enum class AudioCategory { None, PlayAndRecord, MediaPlayback, Playback };

class AudioSession {
 public:
  static AudioCategory category();
  static void SetCategory(AudioCategory category);
  static void SetActive(bool active);
  static bool active();
  // The current route's name ("Speaker", "Headphones", ...), and the override.
  static std::string routeName();
  static void SetRouteName(std::string name);
  static void OverrideToSpeaker();
  static int speakerOverrides();
  // Listeners for interruptions (true: begins) and route changes (the reason; 3 a category change).
  static void SetInterruptionListener(std::function<void(bool begins)> listener);
  static void SetRouteChangeListener(std::function<void(int reason)> listener);
  static void Interrupt(bool begins);
  static void ChangeRoute(int reason);
  // The proximity sensor: monitored or not, and the user's ear.
  static void SetProximityMonitoring(bool on);
  static bool proximityMonitoring();
  static void SetProximityListener(std::function<void(bool near)> listener);
  static void SetNear(bool near);
  static std::vector<AudioCategory> categoryChanges();
  static void Reset();
};

class AudioInput {
 public:
  using Buffer = std::function<void(const uint8_t* bytes, size_t size)>;

  // What the microphone hears: the PCM of a file (then silence), or a tone.
  static void UseFile(const std::string& path);
  static void UseTone(double hertz, double amplitude = 8000);
  static void SetSpeed(double speed);
  static void SetFailsToStart(bool fails);
  // Starts delivering `bufferBytes` at a time on the queue's thread; false when it cannot start.
  static bool Start(size_t bufferBytes, Buffer onBuffer);
  // Stops at once: no buffer is delivered after it returns.
  static void Stop();
  static bool running();
  static void Reset();
};

class AudioOutput {
 public:
  // Called on the queue's thread when a buffer has been played.
  using Returned = std::function<void(int index)>;

  static void SetSpeed(double speed);
  static void SetFailsToStart(bool fails);
  static bool Start(Returned onReturned);
  static void Enqueue(int index, const uint8_t* bytes, size_t size);
  // Stops at once and disposes of the queue; buffers not played are not returned.
  static void Stop();
  static bool running();
  // Every byte played since the last reset.
  static std::vector<uint8_t> played();
  static void Reset();
};

}  // namespace device
