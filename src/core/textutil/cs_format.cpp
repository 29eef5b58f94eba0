/*
 * Expands composite format strings in one left-to-right pass. Format copies plain text, folds
 * doubled braces and hands each other opening brace to ParsePlaceholder; the argument found there
 * is turned into text by ToString, which passes the specifier to the number formatters, and is
 * then padded by Align. The other two overloads only build a vector of arguments and call the
 * first.
 */
#include "core/textutil/cs_format.h"

#include "core/textutil/cs_number.h"
#include "utf16/utf16.h"

namespace textutil {

std::string FormatArg::ToString(std::string_view specifier) const {
  switch (kind_) {
    case Kind::Text:
      return text_;
    case Kind::Bool:
      return int_ ? "True" : "False";
    case Kind::Int:
      // The source type's width goes along so that hexadecimal shows a negative value at that
      // width: an int8_t of -1 under "X" gives "FF".
      return FormatInt(int_, specifier, bits_);
    case Kind::UInt:
      return FormatUInt(uint_, specifier);
    case Kind::Single:
      return FormatSingle(static_cast<float>(double_), specifier);
    case Kind::Double:
      return FormatDouble(double_, specifier);
  }
  return {};
}

namespace {

struct Placeholder {
  size_t index = 0;
  int alignment = 0;
  std::string specifier;
  size_t end = 0;  // position after the closing brace
};

// Parses "{index[,alignment][:specifier]}" starting at the opening brace.
bool ParsePlaceholder(std::string_view f, size_t open, Placeholder& out) {
  size_t i = open + 1;
  auto skip_spaces = [&] {
    while (i < f.size() && f[i] == ' ') ++i;
  };
  skip_spaces();
  if (i >= f.size() || f[i] < '0' || f[i] > '9') return false;
  size_t index = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    index = index * 10 + static_cast<size_t>(f[i] - '0');
    // The cap is checked after each digit, so the index cannot overflow however many digits
    // follow.
    if (index > 1000000) return false;
    ++i;
  }
  skip_spaces();
  int alignment = 0;
  if (i < f.size() && f[i] == ',') {
    ++i;
    skip_spaces();
    bool left = false;
    if (i < f.size() && f[i] == '-') {
      left = true;
      ++i;
    }
    if (i >= f.size() || f[i] < '0' || f[i] > '9') return false;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
      alignment = alignment * 10 + (f[i] - '0');
      if (alignment > 100000) return false;
      ++i;
    }
    if (left) alignment = -alignment;
    skip_spaces();
  }
  std::string specifier;
  if (i < f.size() && f[i] == ':') {
    ++i;
    while (i < f.size() && f[i] != '}') {
      if (f[i] == '{') return false;
      specifier += f[i++];
    }
  }
  if (i >= f.size() || f[i] != '}') return false;
  // `out` is written only once the closing brace is found, so a failed parse leaves it untouched.
  out.index = index;
  out.alignment = alignment;
  out.specifier = std::move(specifier);
  out.end = i + 1;
  return true;
}

std::string Align(std::string text, int alignment) {
  int width = alignment < 0 ? -alignment : alignment;
  int length = utf16::Length(text);
  if (length >= width) return text;
  std::string pad(static_cast<size_t>(width - length), ' ');
  return alignment < 0 ? text + pad : pad + text;
}

}  // namespace

std::string Format(std::string_view f, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(f.size() + 16);
  size_t i = 0;
  while (i < f.size()) {
    char c = f[i];
    if (c == '{') {
      if (i + 1 < f.size() && f[i + 1] == '{') {
        out += '{';
        i += 2;
        continue;
      }
      Placeholder p;
      if (ParsePlaceholder(f, i, p)) {
        // A missing argument still goes through Align, so "{5,3}" with one argument yields three
        // spaces.
        std::string text = p.index < args.size() ? args[p.index].ToString(p.specifier) : std::string();
        out += Align(std::move(text), p.alignment);
        i = p.end;
        continue;
      }
      // Only the brace is copied and scanning goes on right behind it, so in "{x{0}" the inner
      // placeholder is still filled in.
      out += c;
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') {
      out += '}';
      i += 2;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  // Passing the list on as it is would call this same overload again; the explicit vector selects
  // the first one.
  return Format(format, std::vector<FormatArg>(args));
}

std::string Format(std::string_view format, const std::vector<std::string>& args) {
  std::vector<FormatArg> converted;
  converted.reserve(args.size());
  for (const auto& a : args) converted.emplace_back(a);
  return Format(format, converted);
}

}  // namespace textutil
