#include "platform_sdk/account/validator_rules.h"

#include <gtest/gtest.h>

namespace platform_sdk {
namespace {

using Text = std::optional<std::string>;

TEST(ValidatorRulesTest, EveryRuleOnItsCases) {
  struct Row {
    const char* rule;
    std::function<bool(const Text&)> check;
    Text text;
    bool passes;
  };
  const auto alpha = [](const Text& t) { return ValidatorRules::checkIfAlphabetical(t); };
  const auto alnum = [](const Text& t) { return ValidatorRules::checkIfAlphaNumeric(t); };
  const auto digits = [](const Text& t) { return ValidatorRules::checkNumeric(t); };
  const auto account = [](const Text& t) { return ValidatorRules::vxCheckIfAlphaNumericWithoutEmailId(t); };
  const auto email = [](const Text& t) { return ValidatorRules::checkIfEmailId(t); };
  const auto post = [](const Text& t) { return ValidatorRules::checkPostCodeUK(t); };
  const auto range = [](const Text& t) { return ValidatorRules::checkIfInRange(t, 6, 31); };
  const auto any = [](const Text& t) { return ValidatorRules::checkIfInRange(t, 0, 0); };
  const auto upTo10 = [](const Text& t) { return ValidatorRules::checkIfInRange(t, 0, 10); };
  const auto url = [](const Text& t) { return ValidatorRules::checkIfURL(t); };
  const auto shortUrl = [](const Text& t) { return ValidatorRules::checkIfShorthandURL(t); };
  const auto mobile = [](const Text& t) { return ValidatorRules::validateMobile(t); };
  const Row rows[] = {
      {"alpha", alpha, "abcXYZ", true},
      {"alpha", alpha, "abc1", false},
      {"alnum", alnum, "", true},
      {"alnum", alnum, std::nullopt, false},
      {"alnum", alnum, "a1B2", true},
      {"alnum", alnum, "a1 B2", false},
      {"alnum", alnum, "a\xF0\x9F\x98\x80", false},
      {"digits", digits, "0123", true},
      {"digits", digits, "12a", false},
      {"account", account, "user_01-x@mail.cn", true},
      {"account", account, "user 01", false},
      {"account", account, "用户", false},
      {"email", email, "Ann.O'Neil+tag@mail.co.uk", true},
      {"email", email, "ann@mail.c", false},
      {"email", email, "ann@@mail.com", false},
      {"email", email, std::nullopt, false},
      {"postcode", post, "SW1A 1AA", true},
      {"postcode", post, "GIR 0AA", true},
      {"postcode", post, "12345", false},
      {"range", range, "abcdef", true},
      {"range", range, std::string(31, 'x'), true},
      {"range", range, "abcde", false},
      {"range", range, std::string(32, 'x'), false},
      {"range", range, "abc\ndef", false},
      {"range 0,0", any, std::nullopt, true},
      {"url", url, "see www.example.com today", true},
      {"url", url, "go to https://a.example.org/x", true},
      {"url", url, "mailto:ann@mail.com", false},
      {"url", url, "write to ann@mail.com", false},
      {"url", url, "ftp://files.example.com", false},
      {"url", url, "no link here", false},
      {"short url", shortUrl, "example.com/path", true},
      {"short url", shortUrl, "HTTPS://Example.com?q=1", true},
      {"short url", shortUrl, "example", false},
      {"mobile", mobile, "13800000000", true},
      {"mobile", mobile, "14712345678", true},
      {"mobile", mobile, "16612345678", true},
      {"mobile", mobile, "17712345678", true},
      {"mobile", mobile, "19912345678", true},
      {"mobile", mobile, "12812345678", false},
      {"mobile", mobile, "1881234567", false},
      {"mobile", mobile, "188123456789", false},
      {"mobile", mobile, "18,12345678", false},
      // A final line feed is a line break, which no rule takes.
      {"email + LF", email, "a@b.cc\n", false},
      {"email", email, "a@b.cc", true},
      {"postcode + LF", post, "GIR 0AA\n", false},
      {"range 0,10 of LF", upTo10, "\n", false},
      {"range 0,10 + LF", upTo10, "abc\n", false},
      {"range 0,10", upTo10, "abc", true},
      {"range + LF", range, "abcdef\n", false},
      {"short url + LF", shortUrl, "example.com\n", false},
      {"mobile + LF", mobile, "13800000000\n", false},
  };
  for (const Row& r : rows) EXPECT_EQ(r.check(r.text), r.passes) << r.rule << ": " << r.text.value_or("(none)");
}

TEST(ValidatorRulesTest, StringHelpers) {
  EXPECT_EQ(ValidatorRules::stringBetweenString("a[b]c", "[", "]"), std::optional<std::string>("b"));
  EXPECT_EQ(ValidatorRules::stringBetweenString("a[b]c", "]", "["), std::nullopt);
  EXPECT_EQ(ValidatorRules::stringBetweenString("a[]c", "[", "]"), std::optional<std::string>(""));
  EXPECT_TRUE(ValidatorRules::containsString("abc", "bc"));
  EXPECT_TRUE(ValidatorRules::isNotEqualToString("a", "b"));
}

// A pattern-restricted field takes a typed change while the text can still become a full match.
TEST(ValidatorRulesTest, PartialMatchesOfATypedText) {
  const std::string mobile = "1[3-9]\\d{9}";
  EXPECT_TRUE(ValidatorRules::CanStillMatch(mobile, ""));
  EXPECT_TRUE(ValidatorRules::CanStillMatch(mobile, "1"));
  EXPECT_TRUE(ValidatorRules::CanStillMatch(mobile, "138"));
  EXPECT_TRUE(ValidatorRules::CanStillMatch(mobile, "13800000000"));
  EXPECT_FALSE(ValidatorRules::CanStillMatch(mobile, "12"));
  EXPECT_FALSE(ValidatorRules::CanStillMatch(mobile, "138000000000"));
  EXPECT_FALSE(ValidatorRules::CanStillMatch(mobile, "13a"));
  EXPECT_FALSE(ValidatorRules::CanStillMatch(mobile, "138\n"));
  EXPECT_FALSE(ValidatorRules::CanStillMatch(mobile, "13800000000\n"));
  EXPECT_FALSE(ValidatorRules::CanStillMatch("^.{0,5}$", "ab\n"));
}

// A full match covers the whole text: a match of its start only is none.
TEST(ValidatorRulesTest, AFullMatchEndsAtTheTextsEnd) {
  struct Row {
    const char* pattern;
    std::string text;
    bool whole;
  };
  const Row rows[] = {
      {"\\d{6}", "123456", true},   {"\\d{6}", "1234567", false}, {"\\d{6}", "123456\n", false},
      {"^\\d{6}$", "123456\n", false}, {"[a-z]+", "abc1", false},  {"[a-z]+", "abc", true},
  };
  for (const Row& r : rows) EXPECT_EQ(ValidatorRules::FullMatch(r.pattern, r.text), r.whole) << r.pattern << " " << r.text;
}

}  // namespace
}  // namespace platform_sdk
