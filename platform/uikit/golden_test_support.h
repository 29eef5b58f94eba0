#pragma once
// The golden texts of the tests (a screen's DescribeUI, a fight's dump): files
// under the checkout, compared whole so that a change shows as a diff in review.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace golden {

// The checkout the test program was built from (every test program links it).
const char* BuiltSourceDir();

// `relative` under the checkout: GAME_SOURCE_DIR when set (ctest sets it),
// else the tree the test was built from.
inline std::filesystem::path SourcePath(const std::string& relative) {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return std::filesystem::path(source ? source : BuiltSourceDir()) / relative;
}

// The text of the golden file at `relative`, empty when there is none; with
// UPDATE_GOLDEN set the file is rewritten with `actual` first. Use as
// EXPECT_EQ(actual, golden::Text(path, actual)).
inline std::string Text(const std::string& relative, const std::string& actual) {
  const auto path = SourcePath(relative);
  if (std::getenv("UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace golden
