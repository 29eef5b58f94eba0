/*
 * Steps four words of state through a repeatable sequence. The integer range, value() and the
 * float range all take their numbers from NextUInt(), so each draw moves the same sequence on.
 */
#include "engine/random.h"

namespace engine {

void RandomGenerator::InitState(uint32_t seed) {
  state_.x = seed;
  // The added 1 keeps the four words from all being zero, a state that would give 0 forever: seed
  // 0 still makes y = 1.
  state_.y = state_.x * 1812433253u + 1u;
  state_.z = state_.y * 1812433253u + 1u;
  state_.w = state_.z * 1812433253u + 1u;
}

uint32_t RandomGenerator::NextUInt() {
  uint32_t t = state_.x ^ (state_.x << 11);
  state_.x = state_.y;
  state_.y = state_.z;
  state_.z = state_.w;
  state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
  return state_.w;
}

int RandomGenerator::Range(int min, int max) {
  if (min == max) return min;
  if (max < min) {
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    // Range(5, 1) has span 4, so remainders 0 to 3 give 5 down to 2.
    return static_cast<int>(min - static_cast<int64_t>(NextUInt() % span));
  }
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

float RandomGenerator::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) * (1.0f / 8388607.0f); }

float RandomGenerator::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
