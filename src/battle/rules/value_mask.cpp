#include "battle/rules/value_mask.h"

#include <chrono>

uint32_t CValueMask::Key() {
  // Chosen once per process; the rules only ever see the plain values.
  static const uint32_t key = [] {
    auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint32_t k = static_cast<uint32_t>(ticks ^ (ticks >> 32)) * 2654435761u;
    return k == 0 ? 0x5A5A5A5Au : k;
  }();
  return key;
}
