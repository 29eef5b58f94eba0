#include "core/textutil/strings.h"

#include "utf16/utf16.h"

namespace textutil {

using utf16::DecodeUtf8;

bool IsWhiteSpace(char32_t cp) {
  if (cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0) return true;
  if (cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A)) return true;
  return cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

namespace {

bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

}  // namespace

std::string_view TrimStart(std::string_view s) {
  // Most texts start with a plain letter: nothing to decode.
  if (s.empty() || (static_cast<unsigned char>(s.front()) < 0x80 && !IsAsciiSpace(s.front()))) return s;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t next = pos;
    if (!IsWhiteSpace(DecodeUtf8(s, next))) break;
    pos = next;
  }
  return s.substr(pos);
}

std::string_view TrimEnd(std::string_view s) {
  // A plain last byte is a character of its own (no lead byte takes it), so a
  // text ending in a plain letter keeps its whole length.
  if (s.empty() || (static_cast<unsigned char>(s.back()) < 0x80 && !IsAsciiSpace(s.back()))) return s;
  // Walk forwards, remembering where the last non-space character ended.
  size_t keep = 0;
  size_t pos = 0;
  while (pos < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    if (c < 0x80) {
      ++pos;
      if (!IsAsciiSpace(c)) keep = pos;
      continue;
    }
    char32_t cp = DecodeUtf8(s, pos);
    if (!IsWhiteSpace(cp)) keep = pos;
  }
  return s.substr(0, keep);
}

std::string_view Trim(std::string_view s) { return TrimEnd(TrimStart(s)); }

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (true) {
    size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

}  // namespace textutil
