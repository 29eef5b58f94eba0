/*
 * Converts between UTF-8 and UTF-16 and cuts UTF-8 text by UTF-16 positions. DecodeUtf8 is the one
 * reader: Length, Widen and Substring walk the text with it, so they agree on how many units a
 * malformed byte takes. EncodeUtf8 writes single code points, for Narrow and for the replacement
 * characters in Substring.
 */
#include "utf16/utf16.h"

namespace utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

int UnitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

}  // namespace

char32_t DecodeUtf8(std::string_view s, size_t& pos) {
  // The caller must keep pos below s.size(), since the first byte is read unchecked.
  unsigned char c = static_cast<unsigned char>(s[pos]);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  int extra;
  char32_t cp;
  char32_t min;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  // The last continuation byte sits at pos + extra and must lie inside the text. For the two bytes
  // E4 B8 that would be index 2, so only the lead byte is consumed.
  if (pos + extra >= s.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    unsigned char cc = static_cast<unsigned char>(s[pos + i]);
    if ((cc & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  // Overlong forms fail here too: C0 80 decodes to 0, below its minimum of 0x80.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += extra + 1;
  return cp;
}

std::string EncodeUtf8(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

int Length(std::string_view utf8) {
  int n = 0;
  size_t pos = 0;
  while (pos < utf8.size()) n += UnitsOf(DecodeUtf8(utf8, pos));
  return n;
}

std::u16string Widen(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, as no sequence yields more units than it has bytes.
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = DecodeUtf8(utf8, pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Narrow(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // D834 DD1E gives 0x10000 + 0xD000 + 0x11E = U+1D11E.
      out += EncodeUtf8(0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else {
      out += EncodeUtf8(u);  // a lone surrogate becomes U+FFFD
    }
  }
  return out;
}

std::string Substring(std::string_view utf8, int start, int length) {
  if (length <= 0) return {};
  if (start < 0) {
    // A start of -2 with length 3 leaves length 1 from position 0.
    length += start;
    start = 0;
    if (length <= 0) return {};
  }
  // Held in 64 bits because the overload without a length passes INT32_MAX, which any positive
  // start would push past int.
  const int64_t end = static_cast<int64_t>(start) + length;
  std::string out;
  int64_t unit = 0;
  size_t pos = 0;
  while (pos < utf8.size() && unit < end) {
    size_t begin = pos;
    char32_t cp = DecodeUtf8(utf8, pos);
    int64_t next = unit + UnitsOf(cp);
    // A character is kept only when both of its units lie inside the range.
    if (unit >= start && next <= end) {
      // Malformed bytes are replaced, not copied, so the result is valid UTF-8.
      if (cp == kReplacement) {
        out += EncodeUtf8(cp);
      } else {
        out.append(utf8.substr(begin, pos - begin));
      }
    }
    unit = next;
  }
  return out;
}

std::string Substring(std::string_view utf8, int start) {
  return Substring(utf8, start, INT32_MAX);
}

std::string Truncate(std::string_view utf8, int max_units) { return Substring(utf8, 0, max_units); }

}  // namespace utf16
