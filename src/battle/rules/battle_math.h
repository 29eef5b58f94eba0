#pragma once
// Integer arithmetic of the rules: 32-bit sums and 64-bit products wrap the
// way the original two's-complement arithmetic does (never undefined), and a
// 64-bit result is cut to its low 32 bits.
#include <cstdint>

namespace battle_math {

inline int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint64_t>(v)); }
inline int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int64_t Add64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t Sub64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t Mul64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
// Truncating division; the one quotient that overflows wraps like the product.
inline int64_t Div64(int64_t a, int64_t b) {
  if (b == -1) return Sub64(0, a);
  return a / b;
}
// |v| of a 32-bit value, the most negative value staying itself as it would wrap.
inline int32_t Abs32(int32_t v) { return v < 0 ? Sub32(0, v) : v; }

// Truncation toward zero of a floating value into 32 bits, saturating outside the range.
inline int32_t TruncToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace battle_math
