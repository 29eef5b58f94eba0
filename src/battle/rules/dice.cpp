/*
 * Turns a seed into a repeatable row of draws, maps each onto a half-open range, and gives the
 * draw sites their text names.
 */
#include "battle/rules/dice.h"

const char* DiceSiteName(DiceSite site) {
  switch (site) {
    case DiceSite::SkillChoice: return "skill-choice";
    case DiceSite::HitTest: return "hit";
    case DiceSite::CritTest: return "crit";
    case DiceSite::BlockTest: return "block";
    case DiceSite::PassiveRand: return "passive-rand";
    case DiceSite::InsertBuff: return "insert-buff";
    case DiceSite::DoubleAttack: return "double-attack";
    case DiceSite::CounterSkillChoice: return "counter-skill-choice";
    case DiceSite::TargetDraw: return "target-draw";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

SeededDice::SeededDice(uint64_t seed) : state_(seed) {}

// splitmix64: small, fast and the same on every platform.
uint64_t SeededDice::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int SeededDice::Range(DiceSite, int minInclusive, int maxExclusive) {
  // An empty range takes no draw, so state_ does not move.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, because the difference of two ints can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x = Next();
  while (x >= limit) x = Next();
  // Range 5 to 8 has span 3; an x with remainder 2 gives 7.
  return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}
