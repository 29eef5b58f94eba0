#include "codec/hex.h"

namespace codec {
namespace {

int Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Into the string's own buffer: a character appended at a time costs a call and a
// capacity check each, and the keychain's store is written as hexadecimal whole.
void AppendHex(std::string& out, std::span<const uint8_t> bytes, HexCase letters) {
  const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  const size_t at = out.size();
  out.resize(at + 2 * bytes.size());
  char* to = out.data() + at;
  for (uint8_t b : bytes) {
    *to++ = digits[b >> 4];
    *to++ = digits[b & 15];
  }
}

void AppendHex(std::string& out, std::string_view bytes, HexCase letters) {
  AppendHex(out, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), letters);
}

std::string ToHex(std::span<const uint8_t> bytes, HexCase letters) {
  std::string out;
  AppendHex(out, bytes, letters);
  return out;
}

std::string ToHex(std::string_view bytes, HexCase letters) {
  return ToHex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), letters);
}

std::optional<std::vector<uint8_t>> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = Digit(hex[i]), lo = Digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return out;
}

}  // namespace codec
