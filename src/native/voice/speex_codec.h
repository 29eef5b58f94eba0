#pragma once
// One Speex narrowband encoder and decoder (20 ms frames of 160 samples),
// opened and closed by count: the first open makes them, the last close
// frees them.
#include <cstdint>
#include <optional>
#include <string>

namespace native {

class SpeexCodec {
 public:
  static constexpr int kFrameSize = 160;
  static constexpr int kMaxPacket = 200;

  SpeexCodec() = default;
  ~SpeexCodec();
  SpeexCodec(const SpeexCodec&) = delete;
  SpeexCodec& operator=(const SpeexCodec&) = delete;

  // Quality 1 to 10; others are ignored.
  void open(int quality);
  void close();
  bool opened() const { return opened_times_ > 0; }
  // One frame of 160 samples; nothing when not open.
  std::optional<std::string> encode(const int16_t* samples);
  // One packet into 160 samples; 0 when not open, for a packet above 200 bytes
  // or for one the decoder refuses.
  int decode(const uint8_t* packet, int size, int16_t* output);

 private:
  int opened_times_ = 0;
  void* encoder_ = nullptr;
  void* decoder_ = nullptr;
  void* encode_bits_ = nullptr;
  void* decode_bits_ = nullptr;
};

}  // namespace native
