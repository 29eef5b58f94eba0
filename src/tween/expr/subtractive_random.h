#pragma once
// Knuth's subtractive generator in its published ran3 form (seed constant
// 161803398, modulus 2^31 - 1, 55 entries warmed up four times, second index
// 31 places ahead). The evaluators draw once from a fresh generator per use.
#include <cstdint>

namespace tween_expr {

constexpr int32_t kSubtractiveModulus = 2147483647;

// The first draw, a whole number in [0, 2147483647), of a generator built from `seed`.
int32_t SubtractiveFirstDraw(int32_t seed);

}  // namespace tween_expr
