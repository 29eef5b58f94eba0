#pragma once
// Tiny media files built in memory for tests: just the headers the engine reads.
#include <cstdint>
#include <string>

namespace engine::media_fixtures {

inline void PutBe32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>(v >> shift & 0xFF));
}
inline void PutBe16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v >> 8));
  s.push_back(static_cast<char>(v & 0xFF));
}
inline void PutLe32(std::string& s, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) s.push_back(static_cast<char>(v >> shift & 0xFF));
}
inline void PutLe16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
inline void PutLe64(std::string& s, uint64_t v) {
  PutLe32(s, static_cast<uint32_t>(v));
  PutLe32(s, static_cast<uint32_t>(v >> 32));
}

// Signature and IHDR chunk (the CRC is not checked).
inline std::string Png(uint32_t width, uint32_t height) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  PutBe32(s, 13);
  s += "IHDR";
  PutBe32(s, width);
  PutBe32(s, height);
  s += std::string("\x08\x06\x00\x00\x00", 5);
  PutBe32(s, 0);
  return s;
}

// SOI, an APP0 segment, then a start-of-frame segment of the given kind (0xC0 baseline, 0xC2 progressive).
inline std::string Jpeg(uint16_t width, uint16_t height, unsigned char sof = 0xC0, bool fill_bytes = false) {
  std::string s("\xFF\xD8", 2);
  s += std::string("\xFF\xE0", 2);
  PutBe16(s, 16);
  s += std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
  if (fill_bytes) s += std::string("\xFF\xFF", 2);
  s.push_back(static_cast<char>(0xFF));
  s.push_back(static_cast<char>(sof));
  PutBe16(s, 17);
  s.push_back(8);
  PutBe16(s, height);
  PutBe16(s, width);
  s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  s += std::string("\xFF\xD9", 2);
  return s;
}

// PCM WAV with `frames` sample frames; `extra_chunk` puts a LIST chunk of odd size before the data.
inline std::string Wav(int channels, int frequency, int bits, uint32_t frames, bool extra_chunk = false) {
  uint16_t block = static_cast<uint16_t>(channels * bits / 8);
  std::string body;
  body += "WAVE";
  body += "fmt ";
  PutLe32(body, 16);
  PutLe16(body, 1);
  PutLe16(body, static_cast<uint16_t>(channels));
  PutLe32(body, static_cast<uint32_t>(frequency));
  PutLe32(body, static_cast<uint32_t>(frequency) * block);
  PutLe16(body, block);
  PutLe16(body, static_cast<uint16_t>(bits));
  if (extra_chunk) {
    body += "LIST";
    PutLe32(body, 3);
    body += std::string("abc\0", 4);  // odd size, padded
  }
  body += "data";
  PutLe32(body, frames * block);
  body += std::string(frames * block, '\0');
  std::string s = "RIFF";
  PutLe32(s, static_cast<uint32_t>(body.size()));
  return s + body;
}

// One Ogg page holding one packet.
inline std::string OggPage(uint64_t granule, const std::string& packet) {
  std::string s = "OggS";
  s.push_back(0);  // version
  s.push_back(0);  // flags
  PutLe64(s, granule);
  PutLe32(s, 1);  // serial
  PutLe32(s, 0);  // sequence
  PutLe32(s, 0);  // crc, not checked
  size_t n = packet.size() / 255 + 1;
  s.push_back(static_cast<char>(n));
  size_t left = packet.size();
  for (size_t i = 0; i < n; ++i) {
    size_t lace = left >= 255 ? 255 : left;
    s.push_back(static_cast<char>(lace));
    left -= lace;
  }
  return s + packet;
}

// An Ogg Vorbis stream whose last page ends at `samples`.
inline std::string OggVorbis(int channels, int frequency, uint64_t samples) {
  std::string id;
  id.push_back(1);
  id += "vorbis";
  PutLe32(id, 0);
  id.push_back(static_cast<char>(channels));
  PutLe32(id, static_cast<uint32_t>(frequency));
  id += std::string(13, '\0');
  return OggPage(0, id) + OggPage(~uint64_t{0}, std::string(300, 'x')) + OggPage(samples / 2, std::string(10, 'a')) +
         OggPage(samples, std::string(10, 'b'));
}

}  // namespace engine::media_fixtures
