/*
 * Converts colours to and from hexadecimal and reads label markup one tag at a time. ParseSymbol
 * is the single judge of what counts as a tag: it returns the tag's length and applies its effect
 * to the style and colour stack if the caller passes them. StripSymbols runs it without either,
 * just to skip tags.
 */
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
  // Six digits leave the fourth entry at 255, which is opaque.
  int v[4] = {255, 255, 255, 255};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = Hex(hex[i]), lo = Hex(hex[i + 1]);
    // A bad digit returns before `out` is written, so the caller's colour is kept.
    if (hi < 0 || lo < 0) return false;
    v[i / 2] = hi * 16 + lo;
  }
  out = Color::FromBytes(v[0], v[1], v[2], v[3]);
  return true;
}

float TextStyle::scale() const { return script == Script::None ? 1.0f : UIText::kScriptScale; }

size_t UIText::ParseSymbol(std::string_view text, size_t i, TextStyle* style, std::vector<Color>* colors) {
  if (i >= text.size() || text[i] != '[') return 0;
  size_t close = text.find(']', i + 1);
  // The longest tag has eight characters, as in [rrggbbaa], which puts the closing bracket 9 bytes
  // after the opening one.
  if (close == std::string_view::npos || close - i > 9) return 0;
  std::string_view tag = text.substr(i + 1, close - i - 1);
  size_t length = close - i + 1;
  if (tag == "-") {
    // The base colour is never popped, but a surplus [-] still counts as markup and is hidden.
    if (colors && colors->size() > 1) colors->pop_back();
    return length;
  }
  struct Flag {
    std::string_view on, off;
    bool TextStyle::*flag;
  };
  static constexpr Flag kFlags[] = {{"b", "/b", &TextStyle::bold},
                                    {"i", "/i", &TextStyle::italic},
                                    {"u", "/u", &TextStyle::underline},
                                    {"s", "/s", &TextStyle::strike}};
  for (const Flag& f : kFlags) {
    if (tag == f.on || tag == f.off) {
      if (style) style->*f.flag = tag == f.on;
      return length;
    }
  }
  if (tag == "sub" || tag == "sup" || tag == "/sub" || tag == "/sup") {
    if (style) {
      style->script = tag == "sub" ? TextStyle::Script::Sub
                      : tag == "sup" ? TextStyle::Script::Sup
                                     : TextStyle::Script::None;
    }
    return length;
  }
  Color c;
  if (!ParseColor(tag, c)) return 0;
  if (colors) {
    // With a base alpha of 0.5, [ff0000] pushes red at 0.5, while [ff0000ff] pushes opaque red.
    if (tag.size() == 6) c.a = colors->empty() ? 1.0f : colors->back().a;
    colors->push_back(c);
  }
  return length;
}

std::string UIText::StripSymbols(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (size_t n = ParseSymbol(text, i)) {
      i += n;
      continue;
    }
    // A bracket that opens no tag is copied alone and the scan resumes at the next byte, so
    // "[[b]x" becomes "[x".
    out += text[i++];
  }
  return out;
}

}  // namespace uikit
