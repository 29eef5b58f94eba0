#pragma once
// The markup of label texts: colour codes.
#include <string>
#include <string_view>

#include "uikit/ui_types.h"

namespace uikit {

// Colour codes as the label reads them.
class UIText {
 public:
  // "RRGGBB" in upper case hexadecimal (alpha ignored).
  static std::string EncodeColor(Color c);
  // "RRGGBBAA".
  static std::string EncodeAlpha(Color c);
  // Parses 6 or 8 hexadecimal digits; false when malformed.
  static bool ParseColor(std::string_view hex, Color& out);
  // The colour with its channels multiplied by its alpha.
  static Color ApplyPMA(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }
  // The text without its colour codes.
  static std::string StripSymbols(std::string_view text);
};

}  // namespace uikit
