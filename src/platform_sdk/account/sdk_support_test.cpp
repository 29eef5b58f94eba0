#include "platform_sdk/account/sdk_support.h"

#include <gtest/gtest.h>

#include "engine/test_support.h"
#include "platform_sdk/account/user_api.h"

namespace platform_sdk {
namespace {

TEST(SdkSupportTest, OnlyWellFormedUtf8IsText) {
  struct Row {
    const char* name;
    std::string bytes;
    bool text;
  };
  const Row rows[] = {
      {"ascii", "abc", true},
      {"two bytes", "\xc3\xa9", true},
      {"three bytes", "\xe7\x8e\xa9", true},
      {"four bytes", "\xf0\x9f\x98\x80", true},
      {"last code point", "\xf4\x8f\xbf\xbf", true},
      {"last before the surrogates", "\xed\x9f\xbf", true},
      {"first after the surrogates", "\xee\x80\x80", true},
      {"overlong two", "\xc0\x80", false},
      {"overlong C1", "\xc1\xbf", false},
      {"overlong three", "\xe0\x80\xaf", false},
      {"overlong four", "\xf0\x8f\xbf\xbf", false},
      {"high surrogate", "\xed\xa0\x80", false},
      {"low surrogate", "\xed\xbf\xbf", false},
      {"past U+10FFFF", "\xf4\x90\x80\x80", false},
      {"lead F5", "\xf5\x80\x80\x80", false},
      {"lead F7", "\xf7\xbf\xbf\xbf", false},
      {"lead FF", "\xff", false},
      {"cut", "a\xe1", false},
      {"lone continuation", "\x80", false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(IsValidUtf8(r.bytes), r.text) << r.name;
    const std::string body = "{\"n\":\"" + r.bytes + "\"}";
    EXPECT_EQ(VXQuillmoorUser::vxUrlDecodeToNSStringForUserWithJSONData(body).has_value(), r.text) << r.name;
    EXPECT_TRUE(IsValidUtf8(ValidUtf8(r.bytes))) << r.name;
    if (r.text) {
      EXPECT_EQ(ValidUtf8(r.bytes), r.bytes) << r.name;
    }
  }
}

TEST(SdkSupportTest, ANumberPastTheIntegerRangeReadsAsZero) {
  engine::QuietLog quiet;
  struct Row {
    const char* reply;
    int64_t value;
  };
  const Row rows[] = {
      {R"({"n":1e30})", 0},
      {R"({"n":-1e30})", 0},
      {R"({"n":1e300})", 0},
      {R"({"n":9223372036854775808.0})", 0},
      {R"({"n":18446744073709551615})", 0},
      {R"({"n":9223372036854775807})", INT64_MAX},
      {R"({"n":-9223372036854775808})", INT64_MIN},
      {R"({"n":12.9})", 12},
      {R"({"n":-3})", -3},
      {R"({"n":"42"})", 42},
  };
  for (const Row& r : rows) EXPECT_EQ(IntOf(nlohmann::json::parse(r.reply), "n"), r.value) << r.reply;
}

TEST(SdkSupportTest, JsonOfDamagedTextNeverThrows) {
  const nlohmann::json object = {{"a", "x\xe1"}};
  std::string pretty, line;
  ASSERT_NO_THROW(pretty = PrettyJson(object));
  ASSERT_NO_THROW(line = JsonText(object));
  EXPECT_EQ(line, "{\"a\":\"x\xef\xbf\xbd\"}");
  EXPECT_EQ(nlohmann::json::parse(pretty), nlohmann::json::parse(line));
}

}  // namespace
}  // namespace platform_sdk
