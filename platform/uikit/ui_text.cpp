#include "uikit/ui_text.h"

#include <cmath>
#include <cstdio>

namespace uikit {

namespace {
int Byte(float v) { return static_cast<int>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); }
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string UIText::EncodeColor(Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
  return buf;
}

std::string UIText::EncodeAlpha(Color c) {
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  return buf;
}

bool UIText::ParseColor(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  int v[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = Hex(hex[i]), lo = Hex(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    v[i / 2] = hi * 16 + lo;
  }
  out = Color::FromBytes(v[0], v[1], v[2], v[3]);
  return true;
}

std::string UIText::StripSymbols(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '[') {
      if (text.substr(i, 3) == "[-]") {
        i += 3;
        continue;
      }
      size_t end = text.find(']', i);
      Color c;
      if (end != std::string_view::npos && ParseColor(text.substr(i + 1, end - i - 1), c)) {
        i = end + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace uikit
