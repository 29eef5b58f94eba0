/*
 * Checks line breaking, printed size and UTF-8 decoding of TextLayout. A table of cases runs
 * through both forms of Layout, the one that returns a fresh result and the one that fills an
 * existing result, and both must give the same lines, size and fit. Separate tests cover character
 * spacing, the count of lines that fit a height, UTF-16 lengths and malformed bytes. Most expected
 * numbers follow from font size 20, where a Latin character is 10 wide and a CJK one 20.
 */
#include "uikit/text_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace uikit {
namespace {

// One row of the table: the input, the settings it changes, then the expected lines, size and fit.
// The fields are filled by position, so a new field must be added to every row in the same place.
struct LayoutCase {
  const char* name;
  const char* text;
  int fontSize;
  float spacingY;
  // 0 turns wrapping off, as in TextSettings.
  float maxWidth;
  int maxLines;
  std::vector<std::string> lines;
  // Width of the widest line, then the height of all lines with spacingY between them: three lines
  // of size 10 with spacing 2 give 3 * 10 + 2 * 2 = 34.
  Vector2 printed;
  // False when maxLines leaves text over, as when "aa bb cc" at width 20 may only fill two lines.
  bool fits;
};

class TextLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutTable, LinesAndPrintedSize) {
  const LayoutCase& c = GetParam();
  TextSettings s;
  s.fontSize = c.fontSize;
  s.spacingY = c.spacingY;
  s.maxWidth = c.maxWidth;
  s.maxLines = c.maxLines;
  // Shared by both runs; the trace names the run that failed.
  auto expect = [&](const TextLayoutResult& r, const char* how) {
    SCOPED_TRACE(how);
    std::vector<std::string> lines;
    for (auto& l : r.lines) lines.push_back(l.text);
    EXPECT_EQ(lines, c.lines);
    EXPECT_FLOAT_EQ(r.printedSize.x, c.printed.x);
    EXPECT_FLOAT_EQ(r.printedSize.y, c.printed.y);
    EXPECT_EQ(r.fits, c.fits);
  };
  expect(TextLayout::Layout(c.text, s), "fresh");
  // Laid out in place over a result that held more lines, longer ones, and did not fit.
  TextLayoutResult reused;
  // At size 20 and width 60 a line holds six Latin characters, so the long text overruns three
  // lines and leaves fits false.
  TextSettings cramped;
  cramped.fontSize = 20;
  cramped.maxWidth = 60;
  cramped.maxLines = 3;
  TextLayout::Layout("a line much longer than sixteen bytes and more lines than allowed here", cramped, reused);
  // Fatal checks: if the result were not full and marked as not fitting, the second run would
  // prove nothing about clearing old state.
  ASSERT_EQ(reused.lines.size(), 3u);
  ASSERT_FALSE(reused.fits);
  // Lines, printedSize and fits must all be reset here; the empty_text case expects no lines, a
  // zero size and fits true after the cramped run.
  TextLayout::Layout(c.text, s, reused);
  expect(reused, "in place");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutTable,
    ::testing::Values(
        LayoutCase{"latin_is_half_width", "Hello", 20, 0, 0, 0, {"Hello"}, {50, 20}, true},
        LayoutCase{"cjk_is_full_width", "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 20, 0, 0, 0,
                   {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C"}, {80, 20}, true},
        LayoutCase{"colour_codes_take_no_width", "[ff0000]ab[-]c", 20, 0, 0, 0, {"[ff0000]ab[-]c"}, {30, 20}, true},
        LayoutCase{"eight_digit_code", "[ff000080]ab", 20, 0, 0, 0, {"[ff000080]ab"}, {20, 20}, true},
        LayoutCase{"bad_code_is_text", "[zz]a", 20, 0, 0, 0, {"[zz]a"}, {50, 20}, true},
        LayoutCase{"latin_wraps_at_spaces", "aaaa bbbb", 20, 0, 60, 0, {"aaaa", "bbbb"}, {40, 40}, true},
        LayoutCase{"spacing_between_lines", "aaaa bbbb", 20, 4, 60, 0, {"aaaa", "bbbb"}, {40, 44}, true},
        LayoutCase{"cjk_breaks_anywhere", "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94", 20, 0, 50, 0,
                   {"\xE4\xB8\x80\xE4\xBA\x8C", "\xE4\xB8\x89\xE5\x9B\x9B", "\xE4\xBA\x94"}, {40, 60}, true},
        LayoutCase{"long_word_is_cut", "abcdefgh", 20, 0, 40, 0, {"abcd", "efgh"}, {40, 40}, true},
        LayoutCase{"latin_then_cjk", "ab\xE4\xB8\x80\xE4\xBA\x8C", 20, 0, 40, 0, {"ab\xE4\xB8\x80", "\xE4\xBA\x8C"},
                   {40, 40}, true},
        LayoutCase{"codes_follow_their_words", "[ff0000]aaaa bbbb[-]", 20, 0, 60, 0, {"[ff0000]aaaa", "bbbb[-]"},
                   {40, 40}, true},
        LayoutCase{"explicit_new_lines", "a\n\nbc", 10, 2, 0, 0, {"a", "", "bc"}, {10, 34}, true},
        LayoutCase{"max_lines_cut_the_rest", "aa bb cc", 20, 0, 20, 2, {"aa", "bb"}, {20, 40}, false},
        LayoutCase{"empty_text", "", 20, 0, 100, 0, {}, {0, 0}, true},
        LayoutCase{"style_tags_take_no_width", "[b]ab[/b] [i]c[/i]", 20, 0, 0, 0, {"[b]ab[/b] [i]c[/i]"}, {40, 20},
                   true},
        LayoutCase{"underline_and_strike_take_no_width", "[u]a[/u][s]b[/s]", 20, 0, 0, 0, {"[u]a[/u][s]b[/s]"},
                   {20, 20}, true},
        LayoutCase{"sub_and_sup_are_three_quarters_wide", "H[sub]2[/sub]O[sup]+[/sup]", 20, 0, 0, 0,
                   {"H[sub]2[/sub]O[sup]+[/sup]"}, {35, 20}, true},
        LayoutCase{"upper_case_tag_is_text", "[B]a", 20, 0, 0, 0, {"[B]a"}, {40, 20}, true},
        LayoutCase{"unclosed_tag_is_text", "[sub a", 20, 0, 0, 0, {"[sub a"}, {60, 20}, true},
        LayoutCase{"tags_follow_their_words", "[u]aaaa[/u] bbbb", 20, 0, 60, 0, {"[u]aaaa[/u]", "bbbb"},
                   {40, 40}, true}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Spacing counts between the characters of a line, not after the last: four Latin characters take
// 4 * 10 + 3 * 2 = 46 and fit in 52, five take 58 and do not.
TEST(TextLayout, SpacingBetweenCharactersCountsOnEveryWrappedLine) {
  struct Row {
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
  };
  // Font size 20 (a latin character 10 wide), 2 between characters.
  const Row rows[] = {
      {"aaaaa", 52, {"aaaa", "a"}},                   // 58 with the spacing, 50 without
      {"aaaaaaaaaa", 52, {"aaaa", "aaaa", "aa"}},      // each carried-over part measured again
      {"aa bb cc dd", 60, {"aa bb", "cc dd"}},         // a space counts as a character (58, then 70)
      {"[ff0000]aaaa[-] bbbbb", 52, {"[ff0000]aaaa[-]", "bbbb", "b"}},  // codes take no width nor spacing
      {"ab\ncdefgh", 52, {"ab", "cdef", "gh"}},      // a new line starts the sum again
  };
  TextSettings s;
  // The widths in the rows hold only for this size together with the spacing of 2.
  s.fontSize = 20;
  s.spacingX = 2;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    s.maxWidth = row.maxWidth;
    std::vector<std::string> lines;
    for (const auto& l : TextLayout::Layout(row.text, s).lines) lines.push_back(l.text);
    EXPECT_EQ(lines, row.lines);
  }
}

// n lines need n * fontSize + (n - 1) * spacingY: one line needs 20, not 24, and two need 44, so a
// height of 43 still holds one.
TEST(TextLayout, LinesThatFitCountSpacingOnlyBetweenLines) {
  TextSettings s;
  s.fontSize = 20;
  s.spacingY = 4;
  EXPECT_EQ(TextLayout::LinesThatFit(s, 19), 0);
  EXPECT_EQ(TextLayout::LinesThatFit(s, 20), 1);
  EXPECT_EQ(TextLayout::LinesThatFit(s, 43), 1);
  EXPECT_EQ(TextLayout::LinesThatFit(s, 44), 2);
}

// A character above U+FFFF, four bytes in UTF-8, counts as two units; a three-byte CJK character
// counts as one.
TEST(TextLayout, Utf16LengthCountsSurrogatePairs) {
  EXPECT_EQ(TextLayout::Utf16Length("ab"), 2);
  EXPECT_EQ(TextLayout::Utf16Length("\xE4\xB8\x80"), 1);
  EXPECT_EQ(TextLayout::Utf16Length("\xF0\x9F\x98\x80"), 2);
}

// A bad sequence moves the index by a single byte, so each of its bytes gives its own U+FFFD and
// the valid character after it is still read.
TEST(TextLayout, DecodeReplacesMalformedSequencesByteByByte) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<char32_t> expected;
  } rows[] = {
      {"two_bytes", "\xC3\xA9", {0xE9}},
      {"four_bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"truncated", "a\xE4\xB8", {'a', 0xFFFD, 0xFFFD}},
      {"overlong_slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"encoded_surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"stray_continuation", "\x80z", {0xFFFD, 'z'}},
  };
  for (const Row& r : rows) {
    std::vector<char32_t> got;
    // Decode advances i itself; the loop ends only because each call moves past at least one byte.
    for (size_t i = 0; i < r.text.size();) got.push_back(TextLayout::Decode(r.text, i));
    EXPECT_EQ(got, r.expected) << r.name;
  }
}

// The replacement character is half width: at size 10, "a" and the lone byte take 5 each.
TEST(TextLayout, MalformedBytesReadAsReplacement) {
  std::string bad = "a\xC3";
  TextSettings s;
  s.fontSize = 10;
  EXPECT_FLOAT_EQ(TextLayout::Layout(bad, s).printedSize.x, 10);
}

}  // namespace
}  // namespace uikit
