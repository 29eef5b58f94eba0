#pragma once
// Deterministic text metrics and line breaking for labels, on the metrics of
// engine::Font: a CJK (full-width) character is one font size wide, every
// other character half of it; the line height is the font size plus the line
// spacing. Markup (colour codes and style tags, see UIText) takes no width;
// subscript and superscript characters take three quarters of theirs. Latin
// text breaks at spaces (a word longer than a line breaks where it must); CJK
// text breaks between any two characters.
#include <string>
#include <string_view>
#include <vector>

#include "engine/font.h"
#include "uikit/ui_types.h"

namespace uikit {

struct TextSettings {
  int fontSize = 16;
  float spacingX = 0;
  float spacingY = 0;
  float maxWidth = 0;   // 0: no wrapping
  float maxHeight = 0;  // 0: no limit
  int maxLines = 0;     // 0: no limit
  bool encoding = true;  // markup is markup, not text
  bool multiLine = true;
};

struct TextLine {
  std::string text;  // with its colour codes
  float width = 0;
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  bool fits = true;  // every character found a place
  Vector2 printedSize;
  std::string processedText() const;
  // The same into `out`, which keeps its room.
  void writeProcessedText(std::string& out) const;
};

class TextLayout {
 public:
  static bool IsFullWidth(char32_t c) { return engine::Font::IsFullWidth(c); }
  static float CharWidth(char32_t c, int fontSize) { return engine::Font::Advance(c, static_cast<float>(fontSize)); }
  static float LineHeight(const TextSettings& s) { return s.fontSize + s.spacingY; }
  // Lines that fit in `height` (no limit for 0 or less).
  static int LinesThatFit(const TextSettings& s, float height);

  static TextLayoutResult Layout(std::string_view text, const TextSettings& s);
  // Lays out into `result`, reusing its lines' room.
  static void Layout(std::string_view text, const TextSettings& s, TextLayoutResult& result);
  // Width of one line of text without breaking.
  static float MeasureLine(std::string_view text, const TextSettings& s);

  // Reads one UTF-8 character at `i` and moves past it; a malformed byte reads
  // as U+FFFD. Decoding and UTF-16 counts are textutil's, so that a text
  // measures the same in the kit and in the game.
  static char32_t Decode(std::string_view text, size_t& i);
  // Length of the markup at `i` (a colour code or a style tag), 0 when none.
  static size_t CodeLength(std::string_view text, size_t i);
  // Code units of the text as UTF-16 counts them.
  static int Utf16Length(std::string_view text);
};

}  // namespace uikit
