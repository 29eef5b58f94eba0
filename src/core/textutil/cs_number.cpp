/*
 * Reads and writes numbers as text. Parsing strips white space and checks the grammar by hand,
 * then range-checks an integer magnitude or gives a reduced text to from_chars. Formatting first
 * turns the value into Digits, a sign, a digit string and a decimal exponent, so that rounding
 * works on decimal digits and not on binary fractions. FormatIntegerDigits and FormatFloating then
 * read the specifier and pick a layout function. These round their own copy of the Digits, except
 * Hex, which prints raw bits.
 */
#include "core/textutil/cs_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace textutil {
namespace {

bool IsParseWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view StripParseWhite(std::string_view s) {
  while (!s.empty() && IsParseWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsParseWhite(s.back())) s.remove_suffix(1);
  return s;
}

// Sign and magnitude of an integer text; false when it is not one.
bool ParseIntegerParts(std::string_view text, bool& negative, uint64_t& magnitude) {
  std::string_view s = StripParseWhite(text);
  negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // A lone sign or blank text ends here; `magnitude` is set only past this point, so callers must
  // not read it after a false.
  if (s.empty()) return false;
  magnitude = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    uint64_t d = static_cast<uint64_t>(c - '0');
    // Tests before multiplying so that the sum cannot wrap: the largest value,
    // 18446744073709551615, passes with its last digit 5, while a last digit of 6 is refused.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - d) / 10) return false;
    magnitude = magnitude * 10 + d;
  }
  return true;
}

template <class T>
std::optional<T> ParseSigned(std::string_view text) {
  bool negative;
  uint64_t magnitude;
  if (!ParseIntegerParts(text, negative, magnitude)) return std::nullopt;
  const uint64_t max_pos = static_cast<uint64_t>(std::numeric_limits<T>::max());
  if (negative) {
    if (magnitude > max_pos + 1) return std::nullopt;
    // The minimum has no positive counterpart in T, so it is returned directly: for int16_t
    // "-32768" has magnitude 32768, one above the maximum. For int64_t, converting and negating
    // that magnitude would overflow.
    if (magnitude == max_pos + 1) return std::numeric_limits<T>::min();
    return static_cast<T>(-static_cast<int64_t>(magnitude));
  }
  if (magnitude > max_pos) return std::nullopt;
  return static_cast<T>(magnitude);
}

template <class T>
std::optional<T> ParseUnsigned(std::string_view text) {
  bool negative;
  uint64_t magnitude;
  if (!ParseIntegerParts(text, negative, magnitude)) return std::nullopt;
  if (negative && magnitude != 0) return std::nullopt;  // "-0" is zero
  if (magnitude > std::numeric_limits<T>::max()) return std::nullopt;
  return static_cast<T>(magnitude);
}

// The floating-point grammar, reduced to a plain text that from_chars reads.
std::optional<std::string> CleanFloatText(std::string_view text, bool& special, double& special_value) {
  std::string_view s = StripParseWhite(text);
  special = false;
  std::string out;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    // A leading plus is dropped because from_chars accepts only a minus there.
    if (s.front() == '-') out += '-';
    s.remove_prefix(1);
  }
  if (s == "Infinity" || s == "NaN") {
    special = true;
    special_value = s == "NaN" ? std::numeric_limits<double>::quiet_NaN()
                               : (out.empty() ? 1.0 : -1.0) * std::numeric_limits<double>::infinity();
    return out;
  }
  bool digits = false, point = false;
  size_t i = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      out += c;
    } else if (c == ',' && digits && !point) {
      // Commas are dropped anywhere after the first digit and before the point, without regard to
      // group sizes, so "1,234.5" becomes "1234.5" and "1,2" becomes "12".
      continue;  // thousands separator
    } else if (c == '.' && !point) {
      point = true;
      out += c;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    bool exp_digits = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      out += s[i];
      exp_digits = true;
    }
    if (!exp_digits) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  return out;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  bool special;
  double special_value = 0;
  auto clean = CleanFloatText(text, special, special_value);
  if (!clean) return std::nullopt;
  if (special) return static_cast<T>(special_value);
  T value{};
  auto [ptr, ec] = std::from_chars(clean->data(), clean->data() + clean->size(), value);
  // from_chars gives the same error at both ends of the range and leaves `value` unset, so the
  // text is read again with strtod to tell them apart: "1e-400" comes back as 0 and "1e400" as
  // infinity.
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is not a number of that type.
    double d = std::strtod(clean->c_str(), nullptr);
    if (std::isinf(d) || std::fabs(d) > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(0) * (clean->front() == '-' ? -1 : 1);
  }
  if (ec != std::errc() || ptr != clean->data() + clean->size()) return std::nullopt;
  return value;
}

// A decimal value 0.d1d2d3... x 10^exp; `d` has no leading zeros and is empty for zero.
struct Digits {
  bool negative = false;
  std::string d;
  // Where the point falls, counted from the start of `d`: 1234.5 is "12345" with exp 4, and 0.05
  // is "5" with exp -1.
  int exp = 0;
};

void StripTrailingZeros(Digits& v) {
  while (!v.d.empty() && v.d.back() == '0') v.d.pop_back();
  if (v.d.empty()) v.exp = 0;
}

Digits FromDouble(double value, int precision) {
  Digits v;
  v.negative = std::signbit(value);
  if (value == 0) return v;
  char buf[64];
  // One digit stands before the point, so precision - 1 decimals give `precision` significant
  // digits. A double 2.675 is slightly below that in binary, but at 15 digits it reads
  // 2.67500000000000, so "F2" gives "2.68".
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
  std::string_view s(buf);
  size_t e = s.find('e');
  for (size_t i = 0; i < e; ++i) {
    if (s[i] != '.') v.d += s[i];
  }
  // printf writes d.ddd while Digits means 0.dddd, hence one more: 0.125 prints as 1.25e-01 and
  // gets exp 0.
  v.exp = std::atoi(buf + e + 1) + 1;
  StripTrailingZeros(v);
  return v;
}

Digits FromInteger(bool negative, uint64_t magnitude) {
  Digits v;
  v.negative = negative;
  if (magnitude == 0) return v;
  v.d = std::to_string(magnitude);
  // Taken before the trailing zeros go, since it must count them: 1200 becomes "12" with exp 4.
  v.exp = static_cast<int>(v.d.size());
  StripTrailingZeros(v);
  return v;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundDigits(Digits& v, int keep) {
  // The cut lies at least one place left of the first digit, so the value is below a tenth of the
  // last kept unit and rounds to zero.
  if (keep < 0) {
    v.d.clear();
    v.exp = 0;
    return;
  }
  if (static_cast<int>(v.d.size()) <= keep) return;
  bool up = v.d[keep] >= '5';
  v.d.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && v.d[i] == '9') {
      v.d[i] = '0';
      --i;
    }
    if (i < 0) {
      // The carry ran past the first digit: 9.99 to one decimal has keep 2, turns "99" into "00",
      // then "100" with exp 2, which is 10.0. With keep 0 it also makes 0.5 into 1.
      v.d.insert(v.d.begin(), '1');
      ++v.exp;
    } else {
      ++v.d[i];
    }
  }
  StripTrailingZeros(v);
}

// Indexes outside the stored digits read as zero, which restores stripped trailing zeros and fills
// the places between the point and the first digit of a value such as 0.05.
char DigitAt(const Digits& v, int i) { return i >= 0 && i < static_cast<int>(v.d.size()) ? v.d[i] : '0'; }

std::string GroupThousands(const std::string& integer) {
  std::string out;
  int n = static_cast<int>(integer.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out;
}

std::string Fixed(Digits v, int decimals, bool group) {
  // Rounding comes first because a carry can raise v.exp, and with it the length of the integer
  // part: 999.95 to one decimal becomes 1000.0.
  RoundDigits(v, v.exp + decimals);
  std::string integer;
  if (v.exp <= 0) {
    integer = "0";
  } else {
    for (int i = 0; i < v.exp; ++i) integer += DigitAt(v, i);
  }
  if (group) integer = GroupThousands(integer);
  // Tested after rounding, so -0.004 to two decimals is "0.00".
  std::string out = (v.negative && !v.d.empty()) ? "-" : "";
  out += integer;
  if (decimals > 0) {
    out += '.';
    for (int i = 0; i < decimals; ++i) out += DigitAt(v, v.exp + i);
  }
  return out;
}

std::string ExponentText(int e, int min_digits) {
  std::string digits = std::to_string(e < 0 ? -e : e);
  while (static_cast<int>(digits.size()) < min_digits) digits.insert(digits.begin(), '0');
  return std::string(e < 0 ? "-" : "+") + digits;
}

std::string General(Digits v, int precision) {
  RoundDigits(v, precision);
  if (v.d.empty()) return "0";
  std::string sign = v.negative ? "-" : "";
  int sci = v.exp - 1;
  // Plain notation covers exponents from -4 to precision - 1: 0.0001 stays as it is, 0.00001
  // becomes "1E-05", and 123456 at precision 3 becomes "1.23E+05".
  if (sci > -5 && sci < precision) {
    int decimals = std::max(0, static_cast<int>(v.d.size()) - v.exp);
    return Fixed(v, decimals, false);
  }
  std::string out = sign + v.d.substr(0, 1);
  if (v.d.size() > 1) out += "." + v.d.substr(1);
  return out + "E" + ExponentText(sci, 2);
}

std::string Scientific(Digits v, int decimals, bool upper) {
  RoundDigits(v, decimals + 1);
  // Zero keeps exp 0, which would otherwise show as an exponent of -1.
  int sci = v.d.empty() ? 0 : v.exp - 1;
  std::string out = (v.negative && !v.d.empty()) ? "-" : "";
  out += DigitAt(v, 0);
  if (decimals > 0) {
    out += '.';
    for (int i = 1; i <= decimals; ++i) out += DigitAt(v, i);
  }
  return out + (upper ? "E" : "e") + ExponentText(sci, 3);
}

// A custom pattern such as "0.00", "#,##0", "00" or "0%" (times 100); nullopt
// when it holds no placeholder.
std::optional<std::string> Custom(Digits v, std::string_view pattern) {
  size_t first = pattern.find_first_of("0#");
  if (first == std::string_view::npos) return std::nullopt;
  size_t last = pattern.find_last_of("0#");
  std::string_view prefix = pattern.substr(0, first);
  std::string_view body = pattern.substr(first, last - first + 1);
  std::string_view suffix = pattern.substr(last + 1);
  size_t point = body.find('.');
  std::string_view int_part = body.substr(0, point);
  std::string_view frac_part = point == std::string_view::npos ? std::string_view{} : body.substr(point + 1);
  int min_int = 0;
  bool group = false;
  for (char c : int_part) {
    if (c == '0') ++min_int;
    if (c == ',') group = true;
  }
  int min_frac = 0, max_frac = 0;
  for (char c : frac_part) {
    if (c == '0') min_frac = ++max_frac;
    if (c == '#') ++max_frac;
  }
  // Moving the exponent multiplies without touching the digits, and has to precede rounding: 0.256
  // under "0%" becomes 25.6 and then "26%".
  if (pattern.find('%') != std::string_view::npos && !v.d.empty()) v.exp += 2;  // a percentage
  RoundDigits(v, v.exp + max_frac);
  std::string integer;
  for (int i = 0; i < v.exp; ++i) integer += DigitAt(v, i);
  while (static_cast<int>(integer.size()) < min_int) integer.insert(integer.begin(), '0');
  // Grouping follows the padding so that added zeros are grouped too: 12 under "0,000" gives
  // "0,012".
  if (group) integer = GroupThousands(integer);
  std::string frac;
  for (int i = 0; i < max_frac; ++i) frac += DigitAt(v, v.exp + i);
  while (static_cast<int>(frac.size()) > min_frac && frac.back() == '0') frac.pop_back();
  std::string out(prefix);
  if (v.negative && !v.d.empty()) out.insert(out.begin(), '-');
  out += integer;
  if (!frac.empty()) out += "." + frac;
  out += suffix;
  return out;
}

// The letter and precision of a standard format ("F2" -> 'F', 2), or false.
bool StandardFormat(std::string_view f, char& letter, int& precision) {
  if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z'))) return false;
  letter = f[0];
  precision = -1;
  if (f.size() == 1) return true;
  if (f.size() > 3) return false;
  int p = 0;
  for (size_t i = 1; i < f.size(); ++i) {
    if (f[i] < '0' || f[i] > '9') return false;
    p = p * 10 + (f[i] - '0');
  }
  precision = p;
  return true;
}

std::string Hex(uint64_t bits_value, int digits, bool upper) {
  const char* table = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), table[bits_value & 0xF]);
    bits_value >>= 4;
  } while (bits_value != 0);
  while (static_cast<int>(out.size()) < digits) out.insert(out.begin(), '0');
  return out;
}

std::string FormatIntegerDigits(const Digits& v, uint64_t raw_bits, std::string_view format, bool& ok) {
  ok = true;
  char letter;
  int p;
  if (format.empty()) return Fixed(v, 0, false);
  if (StandardFormat(format, letter, p)) {
    switch (letter) {
      case 'D':
      case 'd': {
        // Laid out without its sign so that the padding falls between sign and digits: -5 under
        // "D3" is "-005".
        std::string digits = v.d.empty() ? "0" : Fixed(Digits{false, v.d, v.exp}, 0, false);
        while (static_cast<int>(digits.size()) < p) digits.insert(digits.begin(), '0');
        return (v.negative && !v.d.empty() ? "-" : "") + digits;
      }
      case 'X':
      case 'x':
        return Hex(raw_bits, p, letter == 'X');
      case 'F':
      case 'f':
        return Fixed(v, p < 0 ? 2 : p, false);
      case 'N':
      case 'n':
        return Fixed(v, p < 0 ? 2 : p, true);
      case 'E':
      case 'e':
        return Scientific(v, p < 0 ? 6 : p, letter == 'E');
      case 'G':
      case 'g':
        return p <= 0 ? Fixed(v, 0, false) : General(v, p);
      default:
        break;
    }
  }
  if (auto custom = Custom(v, format)) return *custom;
  ok = false;
  return Fixed(v, 0, false);
}

std::string FormatFloating(double value, std::string_view format, bool single) {
  const int default_precision = single ? 7 : 15;
  // This check and the next must stay ahead of FromDouble, whose parsing expects an exponent that
  // printf does not write for NaN or infinity.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char letter;
  int p;
  if (format.empty()) return General(FromDouble(value, default_precision), default_precision);
  if (StandardFormat(format, letter, p)) {
    switch (letter) {
      case 'R':
      case 'r': {
        int precision = default_precision;
        Digits d = FromDouble(value, precision);
        std::string text = General(d, precision);
        double back = std::strtod(text.c_str(), nullptr);
        bool same = single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
        if (!same) {
          // Nine digits always identify a float and 17 a double; the shorter text is kept when it
          // reads back equal. 0.1 + 0.2 fails at 15 digits as "0.3" and gives
          // "0.30000000000000004".
          precision = single ? 9 : 17;
          text = General(FromDouble(value, precision), precision);
        }
        return text;
      }
      case 'F':
      case 'f':
        // Digits past the default precision are already gone here: a float of 123456792 under "F0"
        // gives "123456800".
        return Fixed(FromDouble(value, default_precision), p < 0 ? 2 : p, false);
      case 'N':
      case 'n':
        return Fixed(FromDouble(value, default_precision), p < 0 ? 2 : p, true);
      case 'E':
      case 'e':
        return Scientific(FromDouble(value, default_precision), p < 0 ? 6 : p, letter == 'E');
      case 'G':
      case 'g': {
        int precision = p <= 0 ? default_precision : p;
        return General(FromDouble(value, std::min(precision, 17)), precision);
      }
      default:
        break;
    }
  }
  if (auto custom = Custom(FromDouble(value, default_precision), format)) return *custom;
  return General(FromDouble(value, default_precision), default_precision);
}

}  // namespace

std::optional<int16_t> TryParseInt16(std::string_view text) { return ParseSigned<int16_t>(text); }
std::optional<int32_t> TryParseInt32(std::string_view text) { return ParseSigned<int32_t>(text); }
std::optional<int64_t> TryParseInt64(std::string_view text) { return ParseSigned<int64_t>(text); }
std::optional<uint32_t> TryParseUInt32(std::string_view text) { return ParseUnsigned<uint32_t>(text); }
std::optional<uint64_t> TryParseUInt64(std::string_view text) { return ParseUnsigned<uint64_t>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return ParseFloating<double>(text); }

int32_t ParseInt32Or(std::string_view text, int32_t fallback) { return TryParseInt32(text).value_or(fallback); }
int64_t ParseInt64Or(std::string_view text, int64_t fallback) { return TryParseInt64(text).value_or(fallback); }
float ParseFloatOr(std::string_view text, float fallback) { return TryParseFloat(text).value_or(fallback); }

std::string FormatInt(int64_t value, std::string_view format, int bits) {
  // Subtracting as unsigned gives the magnitude of the smallest int64_t too, which negation could
  // not represent.
  uint64_t magnitude = value < 0 ? static_cast<uint64_t>(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  uint64_t raw = static_cast<uint64_t>(value);
  // Cuts the sign extension down to the source width, so -1 at 32 bits is "FFFFFFFF" in
  // hexadecimal. A shift by 64 would be undefined, hence the test.
  if (bits < 64) raw &= (uint64_t{1} << bits) - 1;
  bool ok;
  return FormatIntegerDigits(FromInteger(value < 0, magnitude), raw, format, ok);
}

std::string FormatUInt(uint64_t value, std::string_view format) {
  bool ok;
  return FormatIntegerDigits(FromInteger(false, value), value, format, ok);
}

std::string FormatSingle(float value, std::string_view format) { return FormatFloating(value, format, true); }
std::string FormatDouble(double value, std::string_view format) { return FormatFloating(value, format, false); }

// The digit count goes through StandardFormat, which reads at most two digits, so it has to lie in
// 0 to 99.
std::string PadDigits(int64_t value, int digits) { return FormatInt(value, "D" + std::to_string(digits), 64); }

double RoundTo(double value, int decimals, bool away_from_zero) {
  if (decimals <= 0) return away_from_zero ? RoundHalfAwayFromZero(value) : RoundHalfToEven(value);
  double power = std::pow(10.0, decimals);
  // A tie is judged on the scaled value: 0.125 to two decimals scales to 12.5, giving 0.12 to even
  // and 0.13 away from zero.
  double scaled = value * power;
  double rounded = away_from_zero ? RoundHalfAwayFromZero(scaled) : RoundHalfToEven(scaled);
  return rounded / power;
}

}  // namespace textutil
