#pragma once
// What the tweens need of the audio manager: a one-shot sound by path at the
// current sound-effect volume. The audio manager registers itself once it is
// set up; until then there is none and sounds are skipped.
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
