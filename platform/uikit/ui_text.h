#pragma once
// The markup of label texts, as the kit reads it:
//   [rrggbb] [rrggbbaa]   a colour (six digits keep the alpha of the colour below)
//   [-]                   back to the colour below (the base colour stays)
//   [b] [i] [u] [s]       bold, italic, underline, strike-through on,
//   [/b] [/i] [/u] [/s]   and off (flags do not count: one [/b] ends any [b]s)
//   [sub] [sup]           subscript, superscript; [/sub] and [/sup] end either
// Tags are lower case; hexadecimal digits are not. Anything else in brackets
// is text. Markup takes no room; subscript and superscript glyphs are printed
// at kScriptScale of their size, and measured so.
#include <string>
#include <string_view>
#include <vector>

#include "uikit/ui_types.h"

namespace uikit {

struct TextStyle {
  enum class Script { None, Sub, Sup };
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  Script script = Script::None;

  float scale() const;
};

class UIText {
 public:
  static constexpr float kScriptScale = 0.75f;

  // "RRGGBB" in upper case hexadecimal (alpha ignored).
  static std::string EncodeColor(Color c);
  // "RRGGBBAA".
  static std::string EncodeAlpha(Color c);
  // Parses 6 or 8 hexadecimal digits; false when malformed.
  static bool ParseColor(std::string_view hex, Color& out);
  // The colour with its channels multiplied by its alpha.
  static Color ApplyPMA(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

  // Length of the markup at byte `i` of `text`, 0 when there is none. When
  // given, `style` and the colour stack `colors` (its first entry is the base
  // colour) take the markup's effect.
  static size_t ParseSymbol(std::string_view text, size_t i, TextStyle* style = nullptr,
                            std::vector<Color>* colors = nullptr);
  // The text without its markup.
  static std::string StripSymbols(std::string_view text);
};

}  // namespace uikit
