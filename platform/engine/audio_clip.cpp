/*
 * Builds clip records and works out their length; the constructor raises samples to at least 0 and
 * channels and frequency to at least 1, so the division in length() cannot meet a zero.
 */
#include "engine/audio_clip.h"

#include <algorithm>

namespace engine {

AudioClip* AudioClip::Create(std::string name, int64_t lengthSamples, int channels, int frequency) {
  return Assets::Create<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

AudioClip::AudioClip(std::string name, int64_t lengthSamples, int channels, int frequency)
    : Asset(std::move(name)),
      samples_(std::max<int64_t>(lengthSamples, 0)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)) {}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(samples_) / frequency_); }

}  // namespace engine
