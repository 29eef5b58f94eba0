#include "battle/test_support/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace battle_test {

namespace {

std::string GoldenPath(const std::string& name) {
  const char* root = std::getenv("GAME_SOURCE_DIR");
  std::string base = root ? root : ".";
  return base + "/src/battle/testdata/" + name + ".golden";
}

}  // namespace

void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string path = GoldenPath(name);
  if (std::getenv("BATTLE_UPDATE_GOLDEN")) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "no golden file " << path << " (run with BATTLE_UPDATE_GOLDEN=1 to write it)\n" << text;
  std::stringstream buffer;
  buffer << in.rdbuf();
  EXPECT_EQ(buffer.str(), text) << "golden file " << path;
}

}  // namespace battle_test
