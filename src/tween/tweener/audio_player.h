#pragma once
// What the tweens need of the audio manager: a one-shot sound by path at the
// current sound-effect volume. The audio manager does not register itself: the
// start-up code (`Main`) sets an adapter over it; until one is set there is
// none and sound steps are skipped.
#include <string>

class IAudioPlayer {
 public:
  virtual ~IAudioPlayer() = default;
  virtual void PlayOneShortSound(const std::string& name) = 0;

  static IAudioPlayer* Instance() { return instance_; }
  static void SetInstance(IAudioPlayer* player) { instance_ = player; }

 private:
  static inline IAudioPlayer* instance_ = nullptr;
};
