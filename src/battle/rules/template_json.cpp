/*
 * Turns one JSON text into a flat array of nodes and answers lookups on it. The parser descends
 * recursively and appends a node for each value, parents before children, so the root is node 0;
 * siblings are chained by index through `next`. A `Value` is just a document pointer and a node
 * index, and its accessors read the array on demand. Strings are views into the parsed text, or
 * into `decoded_` when they held an escape, so a new parse invalidates what was taken from the
 * last one.
 */
#include "battle/rules/template_json.h"

#include <array>
#include <cstring>

namespace tpl_json {

// Needs a valid value, as it follows `doc_` unchecked; the `is...` tests call `valid()` first.
Kind Value::kind() const { return doc_->nodes_[node_].kind; }

bool Value::isInt32() const {
  return valid() && doc_->nodes_[node_].kind == Kind::Number && doc_->nodes_[node_].intFits;
}

// Gives 0 for whatever isn't a fitting integer, so a caller that must tell a real 0 from a wrong
// or missing value tests `isInt32()` first.
int32_t Value::asInt32() const { return isInt32() ? static_cast<int32_t>(doc_->nodes_[node_].number) : 0; }

std::string_view Value::str() const { return isString() ? doc_->nodes_[node_].text : std::string_view(); }

uint32_t Value::size() const {
  if (!valid()) return 0;
  const auto& n = doc_->nodes_[node_];
  return (n.kind == Kind::Array || n.kind == Kind::Object) ? n.count : 0;
}

namespace {
template <class Word>
Word Load(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Member names are short: compared a word at a time (the last word may overlap
// the one before it), which beats a call to memcmp.
bool SameName(std::string_view name, std::string_view key) {
  const size_t n = key.size();
  if (name.size() != n) return false;
  const char* a = name.data();
  const char* b = key.data();
  if (n >= 8) {
    for (size_t i = 0; i + 8 <= n; i += 8)
      if (Load<uint64_t>(a + i) != Load<uint64_t>(b + i)) return false;
    // This load ends exactly at the last byte: for 11 characters the loop covers bytes 0 to 7 and
    // this one bytes 3 to 10, so nothing past either string is read.
    return Load<uint64_t>(a + n - 8) == Load<uint64_t>(b + n - 8);
  }
  if (n >= 4) return Load<uint32_t>(a) == Load<uint32_t>(b) && Load<uint32_t>(a + n - 4) == Load<uint32_t>(b + n - 4);
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

Value Value::find(std::string_view key) const {
  if (!isObject()) return Value();
  const auto& nodes = doc_->nodes_;
  const Doc::Node& self = nodes[node_];
  // The last member of a name wins, so with a repeated name the whole chain is walked instead of
  // stopping at the first match.
  if (self.repeats) {
    uint32_t found = Doc::kNone;
    for (uint32_t c = self.first; c != Doc::kNone; c = nodes[c].next)
      if (SameName(nodes[c].key, key)) found = c;
    return found == Doc::kNone ? Value() : Value(doc_, found);
  }
  // Names are unique here: the first match is the member.
  for (uint32_t c = self.first; c != Doc::kNone; c = nodes[c].next)
    if (SameName(nodes[c].key, key)) return Value(doc_, c);
  return Value();
}

Value::Iterator& Value::Iterator::operator++() {
  node_ = doc_->nodes_[node_].next;
  return *this;
}

Value::Iterator Value::begin() const {
  if (!isArray()) return end();
  return Iterator(doc_, doc_->nodes_[node_].first);
}

Value::Iterator Value::end() const { return Iterator(doc_, Doc::kNone); }

namespace {
// The characters that end the plain run of a string: the quote, the escape and the controls.
constexpr std::array<bool, 256> kStops = [] {
  std::array<bool, 256> stops{};
  for (int c = 0; c < 0x20; ++c) stops[static_cast<size_t>(c)] = true;
  stops['"'] = stops['\\'] = true;
  return stops;
}();

}  // namespace

// A cursor over the text. Each parse method starts with `p_` on the first character of its item
// and leaves it just after the item on success; a false return abandons the whole parse, so
// nothing is rolled back.
class Doc::Parser {
 public:
  Parser(Doc& doc, std::string_view text) : doc_(doc), p_(text.data()), end_(text.data() + text.size()) {}

  bool Run(std::string* error) {
    SkipSpace();
    if (!ParseValue(0)) return Fail(error);
    SkipSpace();
    if (p_ != end_) {
      problem_ = "text after the value";
      return Fail(error);
    }
    return true;
  }

 private:
  static constexpr int kMaxDepth = 64;

  bool Fail(std::string* error) {
    if (error) *error = problem_.empty() ? "malformed JSON" : problem_;
    return false;
  }
  // Keeps the first message, which comes from the innermost failure: a bad hex digit in a low
  // surrogate is still reported as such, though the caller then names a lone surrogate.
  bool Problem(const char* what) {
    if (problem_.empty()) problem_ = what;
    return false;
  }
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  uint32_t NewNode(Kind kind) {
    doc_.nodes_.emplace_back();
    doc_.nodes_.back().kind = kind;
    return static_cast<uint32_t>(doc_.nodes_.size() - 1);
  }
  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return Problem("unknown literal");
    p_ += word.size();
    return true;
  }

  bool ParseValue(int depth) {
    if (p_ == end_) return Problem("unexpected end");
    switch (*p_) {
      case '{': return ParseContainer(depth, true);
      case '[': return ParseContainer(depth, false);
      case '"': {
        uint32_t n = NewNode(Kind::String);
        std::string_view s;
        if (!ParseString(s)) return false;
        doc_.nodes_[n].text = s;
        return true;
      }
      case 't': NewNode(Kind::Bool); doc_.nodes_.back().number = 1; return Literal("true");
      case 'f': NewNode(Kind::Bool); return Literal("false");
      case 'n': NewNode(Kind::Null); return Literal("null");
      default: return ParseNumber();
    }
  }

  bool ParseContainer(int depth, bool object) {
    // The outermost container has depth 0, so 64 nested ones pass and the 65th is refused. This
    // bounds the recursion through `ParseValue`, and with it the stack.
    if (depth >= kMaxDepth) return Problem("nested too deeply");
    const char close = object ? '}' : ']';
    // Held as an index, since parsing the children appends to `nodes_` and may move the array; a
    // reference taken here would dangle.
    uint32_t self = NewNode(object ? Kind::Object : Kind::Array);
    ++p_;
    SkipSpace();
    if (p_ != end_ && *p_ == close) {
      ++p_;
      return true;
    }
    uint32_t last = kNone;
    uint64_t seen = 0;  // a bit per name shape; a shape seen before is checked in full
    while (true) {
      std::string_view key;
      if (object) {
        if (p_ == end_ || *p_ != '"') return Problem("member name expected");
        if (!ParseString(key)) return false;
        SkipSpace();
        if (p_ == end_ || *p_ != ':') return Problem("':' expected");
        ++p_;
        SkipSpace();
      }
      // The child's own node lands at this index, because `ParseValue` creates it before any
      // nested one.
      uint32_t child = static_cast<uint32_t>(doc_.nodes_.size());
      if (!ParseValue(depth + 1)) return false;
      doc_.nodes_[child].key = key;
      if (object && !doc_.nodes_[self].repeats) {
        // The shape is the length times 7 plus the last byte, modulo 64: "id" gives 14 + 100 =
        // 114, so bit 50. Different names can share a bit ("bd" has the same one), hence the full
        // comparison; equal names always do, so a clear bit proves the name is new.
        const uint64_t bit = uint64_t{1} << ((key.size() * 7 + (key.empty() ? 0 : static_cast<unsigned char>(key.back()))) & 63);
        if ((seen & bit) != 0) {
          for (uint32_t c = doc_.nodes_[self].first; c != kNone && c != child; c = doc_.nodes_[c].next)
            if (doc_.nodes_[c].key == key) doc_.nodes_[self].repeats = true;
        }
        seen |= bit;
      }
      if (last == kNone)
        doc_.nodes_[self].first = child;
      else
        doc_.nodes_[last].next = child;
      last = child;
      ++doc_.nodes_[self].count;
      SkipSpace();
      if (p_ == end_) return Problem("unexpected end");
      if (*p_ == ',') {
        ++p_;
        // A comma must be followed by another item: in "[1,]" the next round meets the bracket and
        // fails with "value expected".
        SkipSpace();
        continue;
      }
      if (*p_ == close) {
        ++p_;
        return true;
      }
      return Problem(object ? "',' or '}' expected" : "',' or ']' expected");
    }
  }

  bool ParseNumber() {
    bool negative = false;
    if (p_ != end_ && *p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return Problem("value expected");
    bool overflow = false;
    int64_t magnitude = 0;
    // A leading zero stands alone: for "012" the number ends after the 0 and the caller rejects
    // the rest.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
        // Tested before the multiplication, so that neither it nor the added digit can overflow,
        // which is undefined for signed integers; the remaining digits are still consumed.
        if (magnitude > (INT64_MAX - 9) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + (*p_ - '0');
        ++p_;
      }
    }
    bool integer = true;
    if (p_ != end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return Problem("digit expected after '.'");
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return Problem("digit expected in exponent");
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    uint32_t n = NewNode(Kind::Number);
    int64_t value = negative ? -magnitude : magnitude;
    doc_.nodes_[n].number = value;
    // 2147483647 fits and 2147483648 doesn't; 1.0 and 1e3 don't either, as a fraction or exponent
    // is checked for syntax but not added to `number`.
    doc_.nodes_[n].intFits = integer && !overflow && value >= INT32_MIN && value <= INT32_MAX;
    return true;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool Hex4(uint32_t& out) {
    if (end_ - p_ < 4) return Problem("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      int d = HexDigit(p_[i]);
      if (d < 0) return Problem("bad \\u escape");
      out = out * 16 + static_cast<uint32_t>(d);
    }
    p_ += 4;
    return true;
  }
  // Splits the code point into six-bit groups behind a lead byte that tells the length: 0xE9
  // becomes C3 A9.
  static void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // At the opening quote; leaves `p_` after the closing one.
  bool ParseString(std::string_view& out) {
    ++p_;
    const char* start = p_;
    while (p_ != end_ && !kStops[static_cast<unsigned char>(*p_)]) ++p_;
    if (p_ == end_) return Problem("unterminated string");
    if (static_cast<unsigned char>(*p_) < 0x20) return Problem("control character in a string");
    if (*p_ == '"') {
      out = std::string_view(start, static_cast<size_t>(p_ - start));
      ++p_;
      return true;
    }
    // Starts with the plain run already scanned. `decoded_` is a deque, so later additions leave
    // this string in place and views of it stay valid; in a vector, growth could move short
    // strings along with their characters.
    std::string& s = doc_.decoded_.emplace_back(start, static_cast<size_t>(p_ - start));
    while (true) {
      if (p_ == end_) return Problem("unterminated string");
      char c = *p_;
      if (c == '"') {
        ++p_;
        out = s;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return Problem("control character in a string");
      if (c != '\\') {
        s += c;
        ++p_;
        continue;
      }
      ++p_;
      if (p_ == end_) return Problem("unterminated string");
      char e = *p_++;
      switch (e) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '/': s += '/'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'u': {
          uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Problem("lone surrogate");
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return Problem("lone surrogate");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return Problem("lone surrogate");
          }
          AppendUtf8(s, cp);
          break;
        }
        default: return Problem("unknown escape");
      }
    }
  }

  Doc& doc_;
  const char* p_;
  const char* end_;
  std::string problem_;
};

// Clearing keeps the node array's capacity, so one `Doc` can parse line after line without
// allocating it anew. After a failure the nodes are dropped again, so `root()` is invalid rather
// than a half-built tree.
bool Doc::Parse(std::string_view text, std::string* error) {
  nodes_.clear();
  decoded_.clear();
  Parser parser(*this, text);
  if (parser.Run(error)) return true;
  nodes_.clear();
  return false;
}

}  // namespace tpl_json
