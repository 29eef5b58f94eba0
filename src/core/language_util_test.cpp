/*
 * Checks the text table from its line rules to the finished texts: lookups, composite formats,
 * split parts, dates, durations, shortened numbers and numeral words. The table sits in a
 * singleton shared by the whole process, so the fixture drops the instance around each test and
 * Load gives it a fresh table through Init. Formatters that read no table are tested without the
 * fixture. Tests with many cases keep them as rows of a local array run through one loop, and
 * warnings are checked with a log capture.
 */
#include "core/language_util.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/language_read_ahead.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"

namespace {

class LanguageUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetEchoToStderr(false);
    // Init refuses a second table, so an instance left over from another test would make Load
    // fail.
    LanguageUtil::clearInstance();
  }
  void TearDown() override {
    LanguageUtil::clearInstance();
    engine::Debug::SetEchoToStderr(true);
  }
  // The assertion ends only this helper; after a failed Init the test body still goes on.
  void Load(std::string_view table) { ASSERT_TRUE(LanguageUtil::Instance().Init(table)); }
};

TEST_F(LanguageUtilTest, TableLineRules) {
  // The lines end in a line feed, both characters or, before "last", a lone carriage return.
  // "k==v" gives "v", while the later sign in "e=f=g" stays in the text. "spaces=   " is a present
  // key with an empty text, but "b=" is no entry at all. The ideographic spaces around the "cjk"
  // text are trimmed like plain ones.
  Load(
      "\r\n\n\ta = x\n"
      "a=y\r\n"
      "// a=z\n"
      "b=\n"
      "=c\n"
      "d\n"
      "e=f=g\n"
      "k==v\n"
      "h=Line1\\nLine2\n"
      "\t\tindented = yes \n"
      "spaces=   \n"
      "  = nokey\n"
      "cjk=\xE3\x80\x80中文\xE3\x80\x80\r"
      "last=end");
  struct Case {
    const char* key;
    bool present;
    std::string text;
  } cases[] = {
      {"a", true, "y"},       {"b", false, ""},          {"c", false, ""},       {"d", false, ""},
      {"e", true, "f=g"},     {"k", true, "v"},          {"h", true, "Line1\nLine2"},
      {"indented", true, "yes"}, {"spaces", true, ""},   {"", false, ""},        {"cjk", true, "中文"},
      {"last", true, "end"},  {"// a", false, ""},
  };
  auto& lang = LanguageUtil::Instance();
  for (const auto& c : cases) {
    EXPECT_EQ(lang.ContainsKey(c.key), c.present) << c.key;
    // Get answers a missing key with the key itself and a warning, so only the texts of present
    // rows can be compared.
    if (c.present) {
      EXPECT_EQ(LanguageUtil::Get(c.key), c.text) << c.key;
    }
  }
}

TEST_F(LanguageUtilTest, InitFromTheTextAsset) {
  // The asset starts with a UTF-8 byte order mark; "title" is found only when those three bytes
  // are not taken as part of the first key.
  engine::TextAsset asset("language", "\xEF\xBB\xBFtitle=Palace\n");
  EXPECT_THROW(LanguageUtil::Instance().Init(static_cast<const engine::TextAsset*>(nullptr)), std::invalid_argument);
  // The failed call must not mark the table as read, or the real Init below would be refused.
  EXPECT_FALSE(LanguageUtil::Instance().isInited());
  ASSERT_TRUE(LanguageUtil::Instance().Init(&asset));
  EXPECT_EQ(LanguageUtil::Get("title"), "Palace");
}

TEST_F(LanguageUtilTest, SecondInitKeepsTheFirstTable) {
  Load("a=1");
  EXPECT_FALSE(LanguageUtil::Instance().Init("a=2"));
  EXPECT_EQ(LanguageUtil::Get("a"), "1");
}

// A table parsed in the background may serve Init only when Init is given the same bytes. Rows
// that do not wait for the worker can go either way, so the test fixes the resulting text and not
// who parsed it.
TEST_F(LanguageUtilTest, ATableReadAheadIsTakenByTheInitOfItsBytesOnly) {
  const std::string table = "\xEF\xBB\xBFtitle=Palace\nh=a\\nb\n";
  struct Row {
    const char* name;
    bool finishFirst;   // the worker is done before Init
    std::string given;  // what Init reads
    std::string title;
  } rows[] = {
      {"read and taken", true, table, "Palace"},
      {"taken while under way or read here", false, table, "Palace"},
      {"other bytes read here", true, "title=Court\n", "Court"},
      {"other bytes before the worker", false, "title=Court\n", "Court"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LanguageUtil::clearInstance();
    ReadLanguageTableAhead(table);
    if (row.finishFirst) engine::BackgroundJobs::Finish();
    ASSERT_TRUE(LanguageUtil::Instance().Init(row.given));
    EXPECT_EQ(LanguageUtil::Get("title"), row.title);
    if (row.title == "Palace") {
      EXPECT_EQ(LanguageUtil::Get("h"), "a\nb");
    }
    // Rows that did not wait before Init do so here, so that no read is still under way when the
    // next one starts.
    engine::BackgroundJobs::Finish();
    // The read ahead is taken once: a second start reads its own table.
    LanguageUtil::clearInstance();
    ASSERT_TRUE(LanguageUtil::Instance().Init("title=Hall"));
    EXPECT_EQ(LanguageUtil::Get("title"), "Hall");
  }
}

TEST_F(LanguageUtilTest, BeforeInitLookupsGiveNoTextAndLogNothing) {
  engine::LogCapture capture;
  EXPECT_EQ(LanguageUtil::Get("x"), "");
  EXPECT_FALSE(LanguageUtil::Instance().ContainsKey("x"));
  EXPECT_EQ(LanguageUtil::Get("x", {"a"}), "");
  // The number is large enough to be shortened, but without a unit text its plain digits come
  // back.
  EXPECT_EQ(LanguageUtil::CompressNumber(int64_t{123456}), "123456");
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(LanguageUtilTest, MissingKeyReturnsTheKeyAndWarns) {
  Load("a=1");
  engine::LogCapture capture;
  EXPECT_EQ(LanguageUtil::Get("Missing_Key"), "Missing_Key");
  // The returned key holds no placeholder, so formatting it with arguments leaves it unchanged.
  EXPECT_EQ(LanguageUtil::Get("Other_Key", {"x"}), "Other_Key");
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "key not found : Missing_Key"));
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "key not found : Other_Key"));
}

TEST_F(LanguageUtilTest, FormattedAndSplitTexts) {
  // In "brace" the doubled braces stand for literal ones around {0}. "short" asks for argument 2
  // when only argument 0 is given, and the gap becomes empty text instead of an error.
  Load("greet={0} has {1} gold\nbrace={{{0}}}\nlist=a,b,c\nshort=only {0} and {2}");
  EXPECT_EQ(LanguageUtil::Get("greet", {"Li", "30"}), "Li has 30 gold");
  EXPECT_EQ(LanguageUtil::Get("greet", std::vector<std::string>{"Li", "30"}), "Li has 30 gold");
  EXPECT_EQ(LanguageUtil::Get("brace", {"x"}), "{x}");
  EXPECT_EQ(LanguageUtil::Get("short", {"x"}), "only x and ");
  EXPECT_EQ(LanguageUtil::Get("list", 1), "b");
  EXPECT_EQ(LanguageUtil::Get("list", 3), "");
  EXPECT_EQ(LanguageUtil::Get("list", -1), "");
}

// A braced number is the format's argument, never a position, with every compiler.
TEST_F(LanguageUtilTest, ABracedNumberIsFormattedNotTakenForAPart) {
  Load("level=Opens at level {0}\nlist=a,b,c");
  const int level = 1;
  // Needs more than 32 bits, so an argument narrowed on its way to the text would show other
  // digits.
  const int64_t wide = 5'000'000'123LL;
  EXPECT_EQ(LanguageUtil::Get("level", {level}), "Opens at level 1");
  EXPECT_EQ(LanguageUtil::Get("level", {wide}), "Opens at level 5000000123");
  // The same number in braces is an argument the text never uses, so the whole list comes back;
  // without braces it picks part 1.
  EXPECT_EQ(LanguageUtil::Get("list", {level}), "a,b,c");
  EXPECT_EQ(LanguageUtil::Get("list", level), "b");
  const int16_t shortIndex = 2;
  EXPECT_EQ(LanguageUtil::Get("list", shortIndex), "c");
}

TEST(LanguageFormatTime, DatePlaceholders) {
  DateTime t = DateTime::FromParts(2015, 3, 7, 9, 5, 2);
  struct Case {
    std::string format, expected;
  } cases[] = {
      {"{YYYY}-{MM}-{DD} {hh}:{mm}:{ss}", "2015-03-07 09:05:02"},
      {"{YY}/{M}/{D} {h}:{m}", "15/3/7 9:5"},
      {"{s}s", "2s"},
      {"{MM}{M}", "03{M}"},  // the two-letter form wins; the one-letter form is then left alone
      {"plain", "plain"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageUtil::FormatTime(t, c.format), c.expected) << c.format;
  // The two-digit year is padded: year 5 gives "05", as 2015 gives "15".
  EXPECT_EQ(LanguageUtil::FormatTime(DateTime::FromParts(5, 1, 1), "{YY}"), "05");
}

TEST(LanguageFormatTime, Durations) {
  // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second; without a day placeholder the day goes
  // into the hours, 24 + 1 = 25. With the flag set the value counts milliseconds: 61234 is 1
  // minute, 1 second and 234 ms, shown as 23 hundredths.
  struct Case {
    int value;
    std::string format;
    bool ms;
    std::string expected;
  } cases[] = {
      {3725, "{hh}:{mm}:{ss}", false, "01:02:05"},
      {90061, "{D}+{hh}:{mm}:{ss}", false, "1+01:01:01"},
      {90061, "{h}:{mm}", false, "25:01"},
      {61234, "{m}:{ss}.{ms}", true, "1:01.23"},
      {360000, "{hh}h", false, "100h"},
      {59, "{mm}:{ss}", false, "00:59"},
      {0, "{DD}:{hh}", false, "00:00"},
      {125, "{ss}", false, "125"},
      {-1, "{s}", false, ""},
      {5, "", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageUtil::FormatTime(c.value, c.format, c.ms), c.expected) << c.value << " " << c.format;
  }
}

TEST_F(LanguageUtilTest, CompressNumber) {
  Load("Common_NumUnit1={0}W\nCommon_NumUnit2={0}Y");
  // Shortening starts at 100000, not at 10000. 987654321 / 10000 = 98765 is below that and stops
  // at the first unit; 9876543210 / 10000 = 987654 is not, and is divided again to 98. Negative
  // numbers are shortened earlier, and division drops the fraction towards zero: -99999 gives -9.
  struct Case {
    int64_t num;
    std::string expected;
  } cases[] = {
      {99999, "99999"},        {100000, "10W"},          {123456, "12W"},         {-12345, "-1W"},
      {987654321, "98765W"},   {9876543210, "98Y"},      {0, "0"},                {-99999, "-9W"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageUtil::CompressNumber(c.num), c.expected) << c.num;
  EXPECT_EQ(LanguageUtil::CompressNumber(int32_t{100000}), "10W");
  EXPECT_EQ(LanguageUtil::CompressNumber(uint64_t{100000}), "10W");
}

TEST_F(LanguageUtilTest, CompressNumberWithoutUnitTexts) {
  Load("a=1");
  engine::LogCapture capture;
  EXPECT_EQ(LanguageUtil::CompressNumber(int64_t{123456}), "123456");
  // One warning only: the search ends at the first missing unit, and the undivided number is
  // returned.
  EXPECT_EQ(capture.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(capture.Contains("key not found : Common_NumUnit1"));
}

TEST_F(LanguageUtilTest, ChineseNumberFromTheTable) {
  Load("Gift_Day=一,二,三,四,五");
  // The list has five words, so 5 still gets one and 6 falls back to digits.
  struct Case {
    int number;
    std::string expected;
  } cases[] = {{-3, "一"}, {0, "一"}, {1, "一"}, {5, "五"}, {6, "6"}};
  for (const auto& c : cases) EXPECT_EQ(LanguageUtil::getChineseNumber(c.number), c.expected) << c.number;
}

TEST(LanguageFormatNewLine, ReplacesEscapedLineBreaks) {
  // The last backslash has no "n" after it and stays as it is.
  EXPECT_EQ(LanguageUtil::FormatNewLine("a\\nb\\n\\"), "a\nb\n\\");
}

}  // namespace
