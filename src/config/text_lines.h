#pragma once
// Line reading as the config files were written for: a leading UTF-8 byte-order
// mark is skipped, lines end in LF, CR LF or CR, and a final line end adds no
// empty line.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace config_text {

// Position after a leading byte-order mark (0 when there is none).
inline size_t SkipByteOrderMark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

// The next line from `cursor`, without its end; false at the end of the text.
inline bool NextLine(std::string_view text, size_t& cursor, std::string_view& line) {
  if (cursor >= text.size()) return false;
  size_t end = cursor;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  if (end == text.size()) {
    line = text.substr(cursor);
    cursor = text.size();
    return true;
  }
  line = text.substr(cursor, end - cursor);
  cursor = end + 1;
  if (text[end] == '\r' && cursor < text.size() && text[cursor] == '\n') ++cursor;
  return true;
}

inline std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t cursor = SkipByteOrderMark(text);
  std::string_view line;
  while (NextLine(text, cursor, line)) lines.emplace_back(line);
  return lines;
}

}  // namespace config_text
