#pragma once
// Lines every peer's script reader reads alike (script_lines.h): a lifetime's number, a comment
// after the words, a word too many. Each peer's test runs them through its own reader.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace peerkit {

struct SharedRuleRow {
  const char* line;
  bool good;
};

inline std::vector<SharedRuleRow> SharedRuleRows() {
  return {{"lifetime 5", true},         {"lifetime 0.5", true},           {"lifetime 010", true},
          {"lifetime 5 # the run's", true}, {"lifetime 5\t# the run's", true}, {"  # lifetime x", true},
          {"lifetime 5#c", false},      {"lifetime 5 6", false},          {"lifetime", false},
          {"lifetime # 5", false},      {"lifetime 0x10", false},         {"lifetime 1e3", false},
          {"lifetime inf", false},      {"lifetime .5", false},           {"lifetime 5.", false},
          {"lifetime +5", false},       {"lifetime 0", false}};
}

// Reads each shared row, then each of the peer's own, as one line of a script with
// `read(text, &error)`, and expects it read or refused as the row says.
template <class Read>
void ExpectRowsRead(Read read, std::initializer_list<SharedRuleRow> own = {}) {
  std::vector<SharedRuleRow> rows = SharedRuleRows();
  rows.insert(rows.end(), own.begin(), own.end());
  for (const SharedRuleRow& row : rows) {
    SCOPED_TRACE(row.line);
    std::string error;
    EXPECT_EQ(read(std::string(row.line) + "\n", &error), row.good) << error;
  }
}

}  // namespace peerkit
