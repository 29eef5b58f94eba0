#pragma once
// Sound records: name, length and format. Sound files are not decoded; the
// length comes from a WAV header or Ogg Vorbis pages when the file is one.
#include <cstdint>
#include <string>

#include "engine/assets.h"

namespace engine {

class AudioClip final : public Asset {
 public:
  // A new run-time clip owned by the asset store (the engine's AudioClip.Create).
  static AudioClip* Create(std::string name, int64_t lengthSamples, int channels, int frequency);

  AudioClip(std::string name, int64_t lengthSamples, int channels, int frequency);
  AudioClip(const AudioClip&) = default;

  // Seconds: samples / frequency.
  float length() const;
  int64_t samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

 private:
  int64_t samples_;
  int channels_;
  int frequency_;
};

}  // namespace engine
