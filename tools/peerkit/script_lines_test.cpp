#include "tools/peerkit/script_lines.h"

#include "tools/peerkit/peer_program.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace peerkit {
namespace {

TEST(ScriptLines, SkipsBlankAndCommentLinesAndGivesEachCommandItsWords) {
  std::vector<std::string> seen;
  std::string error;
  ASSERT_TRUE(ParseLines("# a comment\n\n   \n\t\r\n  # an indented comment\nreply  login  {\"a\": 1}\r\n"
                         "  lifetime 5\n",
                         [&seen](ScriptLine& line) -> std::string {
                           std::string first;
                           line.words >> first;
                           seen.push_back(line.word + "|" + first + "|" + line.Rest());
                           return {};
                         },
                         &error));
  EXPECT_EQ(seen, (std::vector<std::string>{"reply|login|{\"a\": 1}", "lifetime|5|"}));
  EXPECT_TRUE(error.empty());
}

TEST(ScriptLines, TheFirstWrongLineStopsWithItsNumber) {
  int calls = 0;
  std::string error;
  EXPECT_FALSE(ParseLines("good\n# skipped\nbad\nnever\n",
                          [&calls](ScriptLine& line) -> std::string {
                            ++calls;
                            return line.word == "bad" ? "bad N" : "";
                          },
                          &error));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(error, "line 3: bad N");
  EXPECT_FALSE(ParseLines("bad\n", [](ScriptLine&) -> std::string { return "why"; }, nullptr));
}

TEST(ScriptLines, ReplyOptionsInFrontOfTheBody) {
  struct Row {
    const char* text;
    int status;
    int delayMs;
    const char* body;
  };
  const Row rows[] = {
      {"", 200, 0, ""},
      {" {\"ok\":1}", 200, 0, "{\"ok\":1}"},
      {" status=503 busy", 503, 0, "busy"},
      {" delay=40 status=404  not here ", 404, 40, "not here "},
      {" status=500", 500, 0, ""},
      {" busy status=503", 200, 0, "busy status=503"},
      {" statusx=1 a", 200, 0, "statusx=1 a"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    int status = 200, delayMs = 0;
    std::string body;
    EXPECT_EQ(TakeReply(row.text, &status, &delayMs, &body), "");
    EXPECT_EQ(body, row.body);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(delayMs, row.delayMs);
  }
}

TEST(ScriptLines, AReplysStatusIsAnHttpStatus) {
  struct Row {
    const char* text;
    bool good;
  };
  const Row rows[] = {{" status=100 a", true},   {" status=599 a", true},   {" a", true},
                      {" status=0 a", false},    {" status=99 a", false},   {" status=600 a", false},
                      {" status=x a", false},    {" status=200x a", false}, {" status= a", false},
                      {" delay=40 a", true},     {" delay=-1 a", false},    {" delay=4s a", false},
                      {" status=0x1f4 a", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    int status = 200, delayMs = 0;
    std::string body;
    EXPECT_EQ(TakeReply(row.text, &status, &delayMs, &body).empty(), row.good);
    if (row.good) {
      EXPECT_EQ(body, "a");
    }
  }
}

// A script's seconds are read as the --lifetime option reads them: the same
// values are good and wrong in both.
TEST(ScriptLines, ALinesSecondsAreTheLifetimeOptionsSeconds) {
  const struct {
    const char* value;
    bool good;
  } rows[] = {{"5", true},      {"0.5", true},  {"120", true}, {"010", true},  {"-5", false},  {"0", false},
              {"2abc", false},  {"", false},    {"nan", false}, {"5 6", false}, {"0x10", false}, {"1e3", false},
              {"inf", false},   {".5", false},  {"5.", false},  {"+5", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    std::string error;
    double line = 0;
    const bool read = ParseLines(std::string("lifetime ") + row.value + "\n",
                                 [&line](ScriptLine& l) { return TakeSeconds(l, &line); }, &error);
    EXPECT_EQ(read, row.good) << error;
    double option = 0;
    EXPECT_EQ(ParseSeconds(row.value, &option), row.good);
  }
}

// The peers' numbers are decimal digits and nothing else: no sign, no blank, no base, within
// the range asked for. A port is one from 0 to 65535, a reply's delay one of up to an hour.
TEST(ScriptLines, NumbersAreDecimalDigitsOnly) {
  constexpr long kNoNumber = -1, kPastEveryRange = std::numeric_limits<long>::max();
  const struct {
    const char* text;
    long value;
  } rows[] = {{"7", 7},           {"010", 10},        {"0", 0},          {"65535", 65535},
              {"65536", 65536},   {"3600000", 3600000}, {"3600001", 3600001},
              {"99999999999999999999999", kPastEveryRange},
              {"+7", kNoNumber},  {"-0", kNoNumber},  {"-1", kNoNumber}, {"+0", kNoNumber},
              {" 7", kNoNumber},  {"7 ", kNoNumber},  {"\t7", kNoNumber}, {"", kNoNumber},
              {"0x10", kNoNumber}, {"1e3", kNoNumber}, {"7.0", kNoNumber}, {"٣", kNoNumber}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.text + "\"");
    const bool number = row.value != kNoNumber;
    long whole = -1;
    EXPECT_EQ(ParseWhole(row.text, 0, 65535, &whole), number && row.value <= 65535);
    if (number && row.value <= 65535) {
      EXPECT_EQ(whole, row.value);
    }
    int port = -1;
    EXPECT_EQ(ParsePort(row.text, &port), number && row.value <= 65535);
    // A blank ends a reply's option: the rows with one are read above only.
    if (std::string(row.text).find_first_of(" \t") != std::string::npos) continue;
    int status = 0, delay = 0;
    std::string body;
    EXPECT_EQ(TakeReply(std::string("delay=") + row.text + " {}", &status, &delay, &body).empty(),
              number && row.value <= 3600000);
  }
  int status = 0, delay = 0;
  std::string body;
  EXPECT_FALSE(TakeReply("status=+200 {}", &status, &delay, &body).empty());
  EXPECT_FALSE(TakeReply("status=-200 {}", &status, &delay, &body).empty());
  EXPECT_TRUE(TakeReply("status=0200 {}", &status, &delay, &body).empty());
  EXPECT_EQ(status, 200);
}

// A command may take the lines after its own (a text over several lines): the reading goes on
// after them, and lines are still counted from the script's first.
TEST(ScriptLines, ACommandTakesTheLinesAfterItsOwn) {
  std::vector<std::string> seen;
  auto command = [&seen](ScriptLine& line) -> std::string {
    if (line.word == "text") {
      std::string text = line.Rest(), more;
      while (text.back() != '.') {
        if (!line.NextLine(&more)) return "a text ends with a point";
        text += "|" + more;
      }
      seen.push_back(text);
      return {};
    }
    seen.push_back(line.word);
    return line.word == "bad" ? "why" : "";
  };
  std::string error;
  EXPECT_FALSE(ParseLines("text a\r\n# not a comment\r\n\r\n b.\nnext\nbad\n", command, &error));
  EXPECT_EQ(seen, (std::vector<std::string>{"a|# not a comment|| b.", "next", "bad"}));
  EXPECT_EQ(error, "line 6: why");
  seen.clear();
  EXPECT_FALSE(ParseLines("one\n\ntext a\nb\n", command, &error));
  EXPECT_EQ(error, "line 3: a text ends with a point") << "told at the text's first line";
}

// A line's words end at a comment; a text runs to the line's end, '#' and all.
TEST(ScriptLines, WordsEndAtACommentAndATextRunsOn) {
  const struct {
    const char* rest;
    std::vector<std::string> words;
  } rows[] = {{"", {}},           {" a  b\t", {"a", "b"}}, {" a # b c", {"a"}},
              {" a #b", {"a"}},   {" a#b c", {"a#b", "c"}}, {" # a", {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rest);
    EXPECT_EQ(Words(row.rest), row.words);
    std::vector<std::string> taken;
    ASSERT_TRUE(ParseLines(std::string("w") + row.rest + "\n",
                           [&taken](ScriptLine& line) -> std::string {
                             return line.Take(0, 9, &taken) ? "" : "w WORDS";
                           },
                           nullptr));
    EXPECT_EQ(taken, row.words);
  }
  std::string text;
  ASSERT_TRUE(ParseLines("reply  {\"a\": \"#1\"} # kept\n", [&text](ScriptLine& line) -> std::string {
    text = line.Rest();
    return {};
  }, nullptr));
  EXPECT_EQ(text, "{\"a\": \"#1\"} # kept");
  EXPECT_EQ(Trim(" \t a b \r"), "a b");
}

}  // namespace
}  // namespace peerkit
