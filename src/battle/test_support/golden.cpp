/*
 * Checks a text against its golden file, treating an empty expected text as a missing file.
 */
#include "battle/test_support/golden.h"

#include <gtest/gtest.h>

#include "uikit/golden_test_support.h"

namespace battle_test {

void ExpectGolden(const std::string& name, const std::string& text) {
  const std::string relative = "src/battle/testdata/" + name + ".golden";
  const std::string expected = golden::Text(relative, text);
  // Returns here on failure, so a missing file isn't reported again as a mismatch.
  ASSERT_FALSE(expected.empty()) << "no golden file " << relative << " (run with UPDATE_GOLDEN=1 to write it)\n"
                                 << text;
  EXPECT_EQ(expected, text) << "golden file " << relative;
}

}  // namespace battle_test
