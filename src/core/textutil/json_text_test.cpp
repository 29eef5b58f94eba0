/*
 * Runs both converters over a table of JSON values, first as json and then as ordered_json, and
 * compares each result with the text or the nullopt written in the row.
 */
#include "core/textutil/json_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace textutil {
namespace {

TEST(JsonTextTest, EveryKindOfValue) {
  using nlohmann::json;
  struct Row {
    const char* what;
    json value;
    std::optional<std::string> scalar;
    std::optional<std::string> flag;
  };
  const Row rows[] = {
      {"null", json(nullptr), std::nullopt, std::nullopt},
      {"true", json(true), std::nullopt, "1"},
      {"false", json(false), std::nullopt, "0"},
      {"zero", json(0), "0", std::nullopt},
      {"negative", json(-42), "-42", std::nullopt},
      {"least", json(std::numeric_limits<int64_t>::min()), "-9223372036854775808", std::nullopt},
      {"unsigned", json(7u), "7", std::nullopt},
      {"unsigned above the signed range", json(std::numeric_limits<uint64_t>::max()), "18446744073709551615",
       std::nullopt},
      {"float", json(1.5), std::nullopt, std::nullopt},
      {"whole float", json(2.0), std::nullopt, std::nullopt},
      {"string", json("abc"), "abc", std::nullopt},
      {"empty string", json(""), "", std::nullopt},
      {"digits as a string", json("12"), "12", std::nullopt},
      {"array", json::array({1, 2}), std::nullopt, std::nullopt},
      {"object", json::object({{"a", 1}}), std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    // One test covers the whole table, so the row's name is added to the message of a failed
    // check.
    SCOPED_TRACE(row.what);
    EXPECT_EQ(JsonScalarText(row.value), row.scalar);
    EXPECT_EQ(JsonFlagText(row.value), row.flag);
    // The account records keep their keys' order; their values read the same.
    const auto ordered = nlohmann::ordered_json::parse(row.value.dump());
    // Reparsing can change the stored kind but not the text: json(0) is signed, while the parser
    // reads "0" as unsigned. 2.0 is dumped with its point and so stays a float.
    EXPECT_EQ(JsonScalarText(ordered), row.scalar);
    EXPECT_EQ(JsonFlagText(ordered), row.flag);
  }
}

}  // namespace
}  // namespace textutil
