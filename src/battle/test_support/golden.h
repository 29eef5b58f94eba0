#pragma once
// Compares a text with src/battle/testdata/<name>.golden. With the variable
// UPDATE_GOLDEN set the file is written first (review the diff).
#include <string>

namespace battle_test {

void ExpectGolden(const std::string& name, const std::string& text);

}  // namespace battle_test
