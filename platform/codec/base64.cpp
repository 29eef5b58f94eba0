/*
 * Turns bytes into padded Base64 text and back. Both ways work through a 24-bit group: three bytes
 * in and four 6-bit digits out, or the reverse. The decoder checks length and padding before any
 * digit, and one bad character gives no result at all.
 */
#include "codec/base64.h"

#include <cstdint>

namespace codec {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The "=" is no digit and gives -1, so padding anywhere but at the end is refused as a bad
// character.
int Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve(4 * ((bytes.size() + 2) / 3));
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    // Going through unsigned char stops a byte above 127 from spreading its sign over the group.
    // "f" gives 0x660000, digits 25 and 32, so "Zg==".
    uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[group >> 18 & 63];
    out += kAlphabet[group >> 12 & 63];
    out += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
    out += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // Padding only closes the last group, one or two of it.
  size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  const size_t digits = text.size() - padding;
  uint32_t group = 0;
  for (size_t i = 0; i < digits; ++i) {
    const int v = Value(text[i]);
    if (v < 0) return std::nullopt;
    group = group << 6 | static_cast<uint32_t>(v);
    if (i % 4 == 3) {
      out += static_cast<char>(group >> 16 & 255);
      out += static_cast<char>(group >> 8 & 255);
      out += static_cast<char>(group & 255);
      group = 0;
    }
  }
  // Two digits hold 12 bits, the byte in the upper 8: "Zg" is 1632, and 1632 >> 4 is 102, "f".
  if (padding == 2) {
    out += static_cast<char>(group >> 4 & 255);
  } else if (padding == 1) {
    out += static_cast<char>(group >> 10 & 255);
    out += static_cast<char>(group >> 2 & 255);
  }
  return out;
}

}  // namespace codec
