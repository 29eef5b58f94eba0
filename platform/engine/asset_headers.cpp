/*
 * Reads an image's size or a sound's channels, rate and length from the bytes of the file's
 * headers, without decoding any content. Each format has a reader that returns nothing when the
 * bytes aren't its own or are cut short, and the two public functions try their readers in turn.
 * The byte helpers check no bounds, so each reader tests the size before it calls them.
 */
#include "engine/asset_headers.h"

namespace engine {
namespace {

uint32_t Be32(std::string_view b, size_t at) {
  // Goes through unsigned char because a plain char may be signed, and a byte of 0x80 or more
  // would then spread ones over the higher bits.
  auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}
uint16_t Be16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
}
uint32_t Le32(std::string_view b, size_t at) {
  auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}
uint16_t Le16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
uint64_t Le64(std::string_view b, size_t at) {
  return static_cast<uint64_t>(Le32(b, at)) | static_cast<uint64_t>(Le32(b, at + 4)) << 32;
}

std::optional<ImageSize> PngSize(std::string_view b) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // Signature (8 bytes), chunk length (4) and "IHDR" (4) put the width at 16 and the height at 20,
  // so 24 bytes are enough.
  if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") return std::nullopt;
  uint32_t w = Be32(b, 16), h = Be32(b, 20);
  // Larger values would turn negative in the int fields.
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
  return ImageSize{static_cast<int>(w), static_cast<int>(h), ImageKind::Png};
}

bool IsStartOfFrame(unsigned char marker) {
  // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageSize> JpegSize(std::string_view b) {
  if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
    return std::nullopt;
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    unsigned char marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end or scan before any frame header
    // The length counts its own two bytes but not the marker's two, so less than 2 is malformed
    // and the next segment starts at at + 2 + len.
    uint16_t len = Be16(b, at + 2);
    if (len < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      // Marker, length and one precision byte come before the height at at + 5 and the width at at
      // + 7, so nine bytes must be there.
      if (at + 9 > b.size() || len < 7) return std::nullopt;
      uint16_t h = Be16(b, at + 5), w = Be16(b, at + 7);
      if (w == 0 || h == 0) return std::nullopt;
      return ImageSize{w, h, ImageKind::Jpeg};
    }
    at += 2 + len;
  }
  return std::nullopt;
}

std::optional<AudioInfo> WavInfo(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<AudioInfo> info;
  int block_align = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    // Held in 64 bits so that adding a size near 4 GB to the offset below can't wrap around.
    uint64_t size = Le32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) return std::nullopt;
      AudioInfo i;
      i.channels = Le16(b, body + 2);
      i.frequency = static_cast<int>(Le32(b, body + 4));
      block_align = Le16(b, body + 12);
      // A zero block size would be a division by zero further down, and a rate above the int range
      // shows up as negative.
      if (i.channels == 0 || i.frequency <= 0 || block_align == 0) return std::nullopt;
      info = i;
    } else if (id == "data") {
      // Without an earlier "fmt " chunk the block size is unknown and the bytes can't be turned
      // into samples.
      if (!info) return std::nullopt;
      // A streamed file may say more than it holds; count what is there.
      uint64_t available = b.size() - body;
      uint64_t bytes = size < available ? size : available;
      // One block holds a sample for every channel, so this counts samples per channel: 1000 bytes
      // in blocks of 4 give 250.
      info->samples = static_cast<int64_t>(bytes / static_cast<uint64_t>(block_align));
      return info;
    }
    // The loop stops once fewer than 8 bytes remain; a chunk of 5 bytes moves on by 6.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

std::optional<AudioInfo> OggVorbisInfo(std::string_view b) {
  // First page carries the identification header; the last page's granule
  // position is the stream's length in samples.
  if (b.size() < 28 || b.substr(0, 4) != "OggS") return std::nullopt;
  size_t segments = static_cast<unsigned char>(b[26]);
  // A page header is 27 bytes plus one length byte per segment; the first packet follows.
  size_t packet = 27 + segments;
  if (packet + 30 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis") return std::nullopt;
  AudioInfo info;
  info.channels = static_cast<unsigned char>(b[packet + 11]);
  info.frequency = static_cast<int>(Le32(b, packet + 12));
  if (info.channels == 0 || info.frequency <= 0) return std::nullopt;
  // Walk the pages; a truncated tail counts up to the last whole page.
  uint64_t granule = 0;
  size_t page = 0;
  while (page + 27 <= b.size() && b.substr(page, 4) == "OggS" && b[page + 4] == 0) {
    size_t nseg = static_cast<unsigned char>(b[page + 26]);
    if (page + 27 + nseg > b.size()) break;
    size_t body = 0;
    // The segment lengths add up to the page's body: two segments of 255 and 10 give 265, so the
    // page takes 27 + 2 + 265 = 294 bytes.
    for (size_t i = 0; i < nseg; ++i) body += static_cast<unsigned char>(b[page + 27 + i]);
    size_t end = page + 27 + nseg + body;
    if (end > b.size()) break;
    uint64_t g = Le64(b, page + 6);
    if (g != ~uint64_t{0}) granule = g;  // all ones: no packet ends on this page
    page = end;
  }
  info.samples = static_cast<int64_t>(granule);
  return info;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view bytes) {
  // The order doesn't matter for the result, as the two formats differ in their first byte.
  if (auto png = PngSize(bytes)) return png;
  return JpegSize(bytes);
}

std::optional<AudioInfo> ReadAudioInfo(std::string_view bytes) {
  if (auto wav = WavInfo(bytes)) return wav;
  return OggVorbisInfo(bytes);
}

}  // namespace engine
