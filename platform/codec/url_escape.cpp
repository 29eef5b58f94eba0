#include "codec/url_escape.h"

namespace codec {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

}  // namespace

// Into a buffer sized for the worst case and cut to what was written: a form's
// values are escaped at each request, a character appended at a time cost a call each.
std::string UrlEscape(std::string_view text, const UrlEscapeRule& rule) {
  const char* digits = rule.letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  const bool othersKept = !rule.alsoKept.empty();
  std::string out(3 * text.size(), '\0');
  char* to = out.data();
  for (unsigned char c : text) {
    if ((rule.keepUnreserved && Unreserved(c)) ||
        (othersKept && rule.alsoKept.find(static_cast<char>(c)) != std::string_view::npos)) {
      *to++ = static_cast<char>(c);
    } else if (rule.blankAsPlus && c == ' ') {
      *to++ = '+';
    } else {
      *to++ = '%';
      *to++ = digits[c >> 4];
      *to++ = digits[c & 15];
    }
  }
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

}  // namespace codec
