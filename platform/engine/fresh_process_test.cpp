#include "engine/fresh_process_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

int g_ranInThisProcess = 0;

// The body runs in a process of its own, and the program's death-test style is the one it had.
TEST(FreshProcessTest, TheBodyRunsApartAndTheDeathTestStyleIsPutBack) {
  const std::string before = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "fast");
  InAFreshProcess([] {
    ++g_ranInThisProcess;
    EXPECT_EQ(g_ranInThisProcess, 1);
  });
  EXPECT_EQ(g_ranInThisProcess, 0) << "the body ran in another process";
  EXPECT_EQ(std::string(GTEST_FLAG_GET(death_test_style)), "fast");
  GTEST_FLAG_SET(death_test_style, before);
}

}  // namespace
}  // namespace engine
