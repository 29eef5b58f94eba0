#pragma once
// Percent-escaping of texts for URLs and forms: every byte outside the kept
// set becomes "%" and two hexadecimal digits.
#include <string>
#include <string_view>

#include "codec/hex.h"

namespace codec {

struct UrlEscapeRule {
  // The unreserved characters (A-Z, a-z, 0-9, "-", "_", ".", "~") stay as they are.
  bool keepUnreserved = true;
  // Further bytes that stay as they are (a path's "/", for one).
  std::string_view alsoKept = {};
  // A blank becomes "+" (form encoding) instead of "%20".
  bool blankAsPlus = false;
  HexCase letters = HexCase::Upper;
};

std::string UrlEscape(std::string_view text, const UrlEscapeRule& rule = {});

}  // namespace codec
