#include "uikit/text_layout.h"

#include <algorithm>
#include <cmath>

#include "uikit/ui_text.h"
#include "utf16/utf16.h"

namespace uikit {
namespace {

struct Token {
  std::string_view bytes;
  char32_t ch = 0;
  float width = 0;
  bool code = false;
  bool space = false;
  bool wide = false;
};

float Width(const std::vector<Token>& line, size_t begin, size_t end, float spacingX) {
  float w = 0;
  int chars = 0;
  for (size_t i = begin; i < end; ++i) {
    if (line[i].code) continue;
    w += line[i].width;
    ++chars;
  }
  return chars > 1 ? w + spacingX * (chars - 1) : w;
}

// Fills `out` in place: a line laid out again keeps its text's room.
void Finish(const std::vector<Token>& line, size_t end, float spacingX, TextLine& out) {
  // Trailing spaces at a break do not count.
  size_t last = end;
  while (last > 0 && line[last - 1].space) --last;
  out.text.clear();
  // Tokens that lie side by side in the text go in as one run.
  const char* run = nullptr;
  size_t runLength = 0;
  for (size_t i = 0; i < end; ++i) {
    if (i >= last && line[i].space) continue;
    const std::string_view bytes = line[i].bytes;
    if (run && run + runLength == bytes.data()) {
      runLength += bytes.size();
      continue;
    }
    if (run) out.text.append(run, runLength);
    run = bytes.data();
    runLength = bytes.size();
  }
  if (run) out.text.append(run, runLength);
  out.width = Width(line, 0, last, spacingX);
}

// Where the line may break, as the index the next line starts at; 0 when nowhere.
size_t BreakPoint(const std::vector<Token>& line) {
  for (size_t i = line.size(); i-- > 1;) {
    const Token& t = line[i];
    if (t.code) continue;
    size_t p = i;
    while (p > 0 && line[p - 1].code) --p;
    if (p == 0) return 0;
    const Token& before = line[p - 1];
    if (before.space && !t.space) return p;  // markup before a word goes with it
    if (t.wide || before.wide) return p;
  }
  return 0;
}

}  // namespace

int TextLayout::LinesThatFit(const TextSettings& s, float height) {
  if (height <= 0) return 0;
  float lh = LineHeight(s);
  if (lh <= 0) return 0;
  // n lines take n * fontSize + (n - 1) * spacingY.
  return static_cast<int>(std::floor((height + s.spacingY) / lh + 1e-4f));
}

char32_t TextLayout::Decode(std::string_view text, size_t& i) { return utf16::DecodeUtf8(text, i); }

size_t TextLayout::CodeLength(std::string_view text, size_t i) { return UIText::ParseSymbol(text, i); }

int TextLayout::Utf16Length(std::string_view text) { return utf16::Length(text); }

float TextLayout::MeasureLine(std::string_view text, const TextSettings& s) {
  TextSettings one = s;
  one.maxWidth = 0;
  one.maxHeight = 0;
  one.maxLines = 0;
  one.multiLine = false;
  auto r = Layout(text, one);
  return r.printedSize.x;
}

std::string TextLayoutResult::processedText() const {
  std::string out;
  writeProcessedText(out);
  return out;
}

void TextLayoutResult::writeProcessedText(std::string& out) const {
  out.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i].text;
  }
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& s) {
  TextLayoutResult result;
  Layout(text, s, result);
  return result;
}

void TextLayout::Layout(std::string_view text, const TextSettings& s, TextLayoutResult& result) {
  // The lines already in `result` are refilled and the characters go through a
  // kept list, so a label whose text changes every frame allocates nothing.
  size_t used = 0;
  auto lines_done = [&] {
    result.lines.resize(used);
    float w = 0;
    for (auto& l : result.lines) w = std::max(w, l.width);
    int n = static_cast<int>(result.lines.size());
    // Codes alone print nothing.
    bool any = n > 1 || (n == 1 && result.lines[0].width > 0);
    result.printedSize = any ? Vector2(w, n * static_cast<float>(s.fontSize) + (n - 1) * s.spacingY) : Vector2();
  };
  auto next_line = [&]() -> TextLine& {
    if (used == result.lines.size()) result.lines.emplace_back();
    return result.lines[used++];
  };
  int max_lines = s.maxLines > 0 ? s.maxLines : 1 << 30;
  if (!s.multiLine) max_lines = 1;
  if (s.maxHeight > 0) max_lines = std::min(max_lines, LinesThatFit(s, s.maxHeight));
  if (max_lines <= 0) {
    result.fits = text.empty();
    lines_done();
    return;
  }
  static thread_local std::vector<Token> kept_line;
  std::vector<Token>& line = kept_line;
  line.clear();
  bool full = false;
  // The open line's width as Width() sums it (the same additions in the same order), kept as
  // characters come so that a line costs its length, not its length squared.
  float line_width = 0;
  size_t line_chars = 0;
  auto add_to_width = [&](const Token& t) {
    if (t.code) return;
    line_width += t.width;
    ++line_chars;
  };
  auto push_line = [&](size_t end) {
    if (static_cast<int>(used) >= max_lines) {
      full = true;
      return false;
    }
    Finish(line, end, s.spacingX, next_line());
    line.erase(line.begin(), line.begin() + static_cast<long>(end));
    // A wrapped line does not start with the spaces it broke at.
    while (!line.empty() && line.front().space) line.erase(line.begin());
    line_width = 0;
    line_chars = 0;
    for (const Token& k : line) add_to_width(k);
    return true;
  };

  TextStyle style;  // subscript and superscript glyphs take less room
  for (size_t i = 0; i < text.size() && !full;) {
    Token t;
    size_t start = i;
    if (size_t n = s.encoding ? UIText::ParseSymbol(text, i, &style) : 0) {
      t.code = true;
      i += n;
      t.bytes = text.substr(start, n);
      line.push_back(t);
      continue;
    }
    t.ch = Decode(text, i);
    t.bytes = text.substr(start, i - start);
    if (t.ch == '\n') {
      if (!s.multiLine) continue;
      if (!push_line(line.size())) break;
      continue;
    }
    if (t.ch == '\r') continue;
    t.space = t.ch == ' ' || t.ch == '\t';
    t.wide = IsFullWidth(t.ch);
    t.width = CharWidth(t.ch, s.fontSize) * style.scale();
    line.push_back(t);
    add_to_width(t);
    if (s.maxWidth <= 0) continue;
    const float w = line_chars > 1 ? line_width + s.spacingX * static_cast<float>(line_chars - 1) : line_width;
    if (w <= s.maxWidth + 1e-3f) continue;
    if (t.space) {
      // Spaces may hang past the edge; the next character breaks the line.
      continue;
    }
    if (line_chars <= 1) continue;  // a single character wider than the line still goes on it
    size_t b = BreakPoint(line);
    if (b == 0) b = line.size() - 1;  // no break opportunity: cut the word
    if (!push_line(b)) break;
    // The carried-over part may still be too long (a long word): cut again.
    while (!line.empty() && Width(line, 0, line.size(), s.spacingX) > s.maxWidth + 1e-3f) {
      size_t c = 0;
      for (auto& k : line) c += k.code ? 0 : 1;
      if (c <= 1) break;
      size_t cut = BreakPoint(line);
      if (cut == 0) {
        // Fit as many characters as possible.
        cut = line.size() - 1;
        while (cut > 1 && Width(line, 0, cut, s.spacingX) > s.maxWidth + 1e-3f) --cut;
      }
      if (!push_line(cut)) break;
    }
  }
  if (!full) {
    bool trailing_newline = s.multiLine && !text.empty() && text.back() == '\n';
    if (!line.empty() || trailing_newline) {
      if (static_cast<int>(used) < max_lines) {
        Finish(line, line.size(), s.spacingX, next_line());
      } else {
        full = true;
      }
    }
  }
  line.clear();  // its tokens point into `text`
  result.fits = !full;
  if (text.empty()) used = 0;
  lines_done();
}

}  // namespace uikit
