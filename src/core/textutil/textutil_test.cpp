/*
 * Checks the text helpers against literal results: trimming, splitting, replacing, number parsing
 * and formatting, rounding and placeholder filling. Most tests hold a table of inputs and expected
 * values and walk it in one loop, attaching the row's name or input to a failure so that the
 * broken row can be told from the rest. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/textutil/cs_format.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"

namespace textutil {
namespace {

TEST(StringsTest, TrimUsesUnicodeWhiteSpace) {
  EXPECT_EQ(Trim("  \t a b \r\n"), "a b");
  EXPECT_EQ(Trim("\xE3\x80\x80" "x" "\xE3\x80\x80"), "x");  // ideographic space
  // With nothing but spaces TrimStart runs to the end and returns an empty view, which TrimEnd
  // hands straight back.
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(TrimStart("  a "), "a ");
  EXPECT_EQ(TrimEnd("  a "), "  a");
}

// Literals are split before "a" because a hex escape takes every hex digit that follows, and "a"
// is one. The cut sequences must survive: a malformed byte decodes to U+FFFD, which is not white
// space.
TEST(StringsTest, TrimKeepsWhatIsNotSpaceWhateverItsBytes) {
  struct Row {
    const char* name;
    std::string text;
    std::string trimmed;
    std::string start;
    std::string end;
  } rows[] = {
      {"plain letters at both ends", "ab c", "ab c", "ab c", "ab c"},
      {"wide spaces around a plain letter", "\xE2\x80\x83" "a" "\xE3\x80\x80", "a", "a\xE3\x80\x80",
       "\xE2\x80\x83" "a"},
      {"a wide letter at the end", " \xE4\xBD\xA0", "\xE4\xBD\xA0", "\xE4\xBD\xA0", " \xE4\xBD\xA0"},
      {"a cut sequence before a plain letter", "\xE3\x80" "a", "\xE3\x80" "a", "\xE3\x80" "a", "\xE3\x80" "a"},
      {"a cut sequence at the end", "a \xE3\x80", "a \xE3\x80", "a \xE3\x80", "a \xE3\x80"},
      {"a no-break space after a letter", "a\xC2\xA0\t", "a", "a\xC2\xA0\t", "a"},
      {"a lone continuation byte", "\x80 ", "\x80", "\x80 ", "\x80"},
      {"empty", "", "", "", ""},
      {"only wide spaces", "\xE3\x80\x80\xC2\x85", "", "", ""},
  };
  for (const Row& row : rows) {
    // The trace names the row for all three checks below, so a failure in any of them can be
    // placed.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Trim(row.text), row.trimmed);
    EXPECT_EQ(TrimStart(row.text), row.start);
    // For "a\xC2\xA0\t" the last byte is a tab, so TrimEnd walks the text: "a" sets keep to 1, the
    // two-byte no-break space and the tab leave it there, and one byte remains.
    EXPECT_EQ(TrimEnd(row.text), row.end);
  }
}

// The number of parts is the number of separators plus one, so an empty text gives one empty part
// and not an empty list.
TEST(StringsTest, SplitKeepsEmptyParts) {
  EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
  // After the comma the search starts at 2, the size of the text; substr accepts that position and
  // gives the empty last part.
  EXPECT_EQ(Split("a,", ','), (std::vector<std::string>{"a", ""}));
  // The searched text is two characters, a backslash and an n, and each pair becomes one real line
  // break.
  EXPECT_EQ(ReplaceAll("a\\nb\\n", "\\n", "\n"), "a\nb\n");
}

// Outer white space and one sign are accepted. Anything left over after the digits, or a value
// outside the type, gives no result instead of a clamped or partial number: 2147483648 is one past
// the int32 limit and is refused.
TEST(ParseTest, Integers) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  } cases[] = {
      {"42", 42},      {" -7 ", -7},     {"+3", 3},          {"\t12\n", 12},     {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},        {"2147483648", std::nullopt},           {"", std::nullopt},
      {"1.5", std::nullopt},             {"1 2", std::nullopt},                  {"--1", std::nullopt},
      {"0x10", std::nullopt},            {"-", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TryParseInt32(c.text), c.expected) << c.text;
  EXPECT_EQ(TryParseInt16("32767"), int16_t{32767});
  EXPECT_EQ(TryParseInt16("32768"), std::nullopt);
  EXPECT_EQ(TryParseInt64("-9223372036854775808"), INT64_MIN);
  // A negative text is refused for unsigned types; it does not wrap to 4294967295.
  EXPECT_EQ(TryParseUInt32("-1"), std::nullopt);
  EXPECT_EQ(TryParseUInt64("18446744073709551615"), UINT64_MAX);
  // The second argument comes back when the text cannot be parsed.
  EXPECT_EQ(ParseInt32Or("x", -1), -1);
}

// Commas may group digits, as in "1,234.5", but may not come first. "1e40" is above the largest
// float, about 3.4e38, and fails instead of becoming infinity.
TEST(ParseTest, Floats) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  } cases[] = {
      {"12.5", 12.5f}, {"-3", -3.0f}, {" 0.25 ", 0.25f}, {".5", 0.5f},  {"5.", 5.0f},
      {"1e3", 1000.0f}, {"1E-2", 0.01f}, {"1,234.5", 1234.5f}, {"", std::nullopt}, {"1e", std::nullopt},
      {",5", std::nullopt}, {"1.2.3", std::nullopt}, {"abc", std::nullopt}, {"1e40", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TryParseFloat(c.text), c.expected) << c.text;
  // NaN is unequal even to itself, so it cannot be a row of the table, which compares with
  // equality.
  EXPECT_TRUE(std::isnan(*TryParseFloat("NaN")));
  EXPECT_EQ(*TryParseDouble("-Infinity"), -INFINITY);
}

TEST(FormatNumberTest, StandardFormats) {
  struct Case {
    const char* name;
    std::string actual, expected;
  } cases[] = {
      {"int default", FormatInt(-42), "-42"},
      {"d2", FormatInt(5, "d2"), "05"},
      {"D2 keeps longer", FormatInt(123, "D2"), "123"},
      {"D3 negative", FormatInt(-5, "D3"), "-005"},
      {"X", FormatInt(255, "X"), "FF"},
      {"x4", FormatInt(255, "x4"), "00ff"},
      {"X negative int", FormatInt(-1, "X"), "FFFFFFFF"},
      {"N0 int", FormatInt(1234567, "N0"), "1,234,567"},
      {"F2 int", FormatInt(3, "F2"), "3.00"},
      {"F1", FormatSingle(2.25f, "F1"), "2.3"},
      {"F2 half away", FormatDouble(0.125, "F2"), "0.13"},
      {"F2 seven digits first", FormatSingle(1.005f, "F2"), "1.01"},
      {"F0", FormatDouble(2.5, "F0"), "3"},
      {"F2 negative zero", FormatSingle(-0.001f, "F2"), "0.00"},
      {"F2 default decimals", FormatDouble(1, "F"), "1.00"},
      {"N2", FormatDouble(1234.567, "N2"), "1,234.57"},
      {"float default", FormatSingle(0.1f), "0.1"},
      {"float seven digits", FormatSingle(1.0f / 3.0f), "0.3333333"},
      {"float large", FormatSingle(12345678.0f), "1.234568E+07"},
      {"float small", FormatSingle(0.00001f), "1E-05"},
      {"double default", FormatDouble(0.1 + 0.2), "0.3"},
      {"double R", FormatDouble(0.1 + 0.2, "R"), "0.30000000000000004"},
      {"E", FormatDouble(1234.5, "E2"), "1.23E+003"},
      {"custom 0.00", FormatDouble(3.14159, "0.00"), "3.14"},
      {"custom #.##", FormatDouble(0.5, "#.##"), ".5"},
      {"custom #,##0", FormatInt(1234567, "#,##0"), "1,234,567"},
      {"custom 00", FormatInt(7, "00"), "07"},
      {"custom percent", FormatDouble(0.1234, "0.0%"), "12.3%"},
      {"custom literal text", FormatInt(5, "x00 pts"), "x05 pts"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  EXPECT_EQ(PadDigits(7, 2), "07");
}

// The two rules differ only on exact halves: 2.5 goes to 2 or 3, while 1.5 goes to 2 under both
// and 2.4 is no half at all.
TEST(RoundingTest, HalvesToEvenOrAwayFromZero) {
  struct Case {
    double value, even, away;
  } cases[] = {{0.5, 0, 1}, {1.5, 2, 2}, {2.5, 2, 3}, {-2.5, -2, -3}, {2.4, 2, 2}, {-0.6, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfToEven(c.value), c.even) << c.value;
    EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.away) << c.value;
  }
  // The third argument selects away from zero. Without it the half goes to the even digit, so 1.25
  // becomes 1.2 on the next line.
  EXPECT_DOUBLE_EQ(RoundTo(2.345, 2, true), 2.35);
  EXPECT_DOUBLE_EQ(RoundTo(1.25, 1), 1.2);
}

// Bad input never fails here: an index without an argument renders as nothing, and a malformed
// placeholder stays in the text as written. A positive width pads on the left and a negative one
// on the right. Width counts UTF-16 units, so the three-byte "中" is one unit and gets two spaces
// to fill a width of 3.
TEST(CompositeFormatTest, Placeholders) {
  struct Case {
    const char* name;
    std::string actual, expected;
  } cases[] = {
      {"in order", Format("{0} and {1}", {"a", "b"}), "a and b"},
      {"reordered and repeated", Format("{1}{0}{1}", {"a", "b"}), "bab"},
      {"missing argument renders empty", Format("x{0}y{3}z", {"a"}), "xayz"},
      {"doubled braces", Format("{{{0}}}", {"v"}), "{v}"},
      {"lone closing brace kept", Format("a}b", {}), "a}b"},
      {"malformed kept", Format("{x} {0", {"a"}), "{x} {0"},
      {"numbers", FormatWith("{0}/{1}", 3, 10), "3/10"},
      {"format specifier", FormatWith("{0:F1}%", 12.345), "12.3%"},
      {"d2 specifier", FormatWith("{0:d2}:{1:d2}", 5, 7), "05:07"},
      {"right align", FormatWith("[{0,4}]", 7), "[   7]"},
      {"left align", FormatWith("[{0,-3}]", "a"), "[a  ]"},
      {"align counts utf16", FormatWith("[{0,3}]", "中"), "[  中]"},
      {"bool", FormatWith("{0}", true), "True"},
      {"string list", Format("{0}-{1}", std::vector<std::string>{"x", "y"}), "x-y"},
      {"spaces around index", Format("{ 0 }", {"a"}), "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

}  // namespace
}  // namespace textutil
