/*
 * Fills a 56-slot table from the seed, mixes it in four passes and returns one difference as the
 * draw.
 */
#include "tween/expr/subtractive_random.h"

#include <cstdlib>

namespace tween_expr {

int32_t SubtractiveFirstDraw(int32_t seed) {
  constexpr int32_t kSeed = 161803398;
  int32_t ma[56] = {};
  // INT32_MIN has no positive int32_t counterpart, so std::abs cannot take it.
  int32_t magnitude = seed == INT32_MIN ? kSubtractiveModulus : std::abs(seed);
  int32_t mj = (kSeed - magnitude) % kSubtractiveModulus;
  ma[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i <= 54; ++i) {
    // 21 and 55 share no factor, so slots 1 to 54 are each filled once.
    int ii = (21 * i) % 55;
    ma[ii] = mk;
    mk = mj - mk;
    if (mk < 0) mk += kSubtractiveModulus;
    mj = ma[ii];
  }
  for (int k = 1; k <= 4; ++k) {
    for (int i = 1; i <= 55; ++i) {
      ma[i] -= ma[1 + (i + 30) % 55];
      if (ma[i] < 0) ma[i] += kSubtractiveModulus;
    }
  }
  int inext = 0;
  int inextp = 31;
  if (++inext == 56) inext = 1;
  if (++inextp == 56) inextp = 1;
  int32_t draw = ma[inext] - ma[inextp];
  if (draw < 0) draw += kSubtractiveModulus;
  return draw;
}

}  // namespace tween_expr
