#pragma once
// The few facts the engine reads from media files without decoding them: an
// image's size from its PNG or JPEG header, a sound's format and length from
// its WAV header or its Ogg Vorbis pages.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class ImageKind { Png, Jpeg };

struct ImageSize {
  int width = 0;
  int height = 0;
  ImageKind kind = ImageKind::Png;
};

// Null for anything that is not a well-formed PNG or JPEG header.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

struct AudioInfo {
  int channels = 0;
  int frequency = 0;     // samples per second
  int64_t samples = 0;   // per channel
  float length() const { return frequency > 0 ? static_cast<float>(static_cast<double>(samples) / frequency) : 0.0f; }
};

// Null for anything that is not a readable WAV or Ogg Vorbis file.
std::optional<AudioInfo> ReadAudioInfo(std::string_view bytes);

}  // namespace engine
