#pragma once
// Random numbers with the engine's ranges (xorshift128). Random is the one
// shared generator the game draws from; code that needs its own repeatable
// sequence (a replayed fight) makes its own RandomGenerator.
#include <cstdint>

namespace engine {

class RandomGenerator {
 public:
  struct State {
    uint32_t x, y, z, w;
    friend bool operator==(const State&, const State&) = default;
  };

  explicit RandomGenerator(uint32_t seed = 1) { InitState(seed); }
  void InitState(uint32_t seed);
  // min inclusive, max exclusive; min when the range is empty, and (max, min]
  // when the bounds are reversed.
  int Range(int min, int max);
  // Both ends inclusive.
  float Range(float min, float max);
  // In [0, 1].
  float value();
  uint32_t NextUInt();

  State state() const { return state_; }
  void set_state(State s) { state_ = s; }

 private:
  State state_{};
};

class Random {
 public:
  static void InitState(uint32_t seed) { shared_.InitState(seed); }
  static int Range(int min, int max) { return shared_.Range(min, max); }
  static float Range(float min, float max) { return shared_.Range(min, max); }
  static float value() { return shared_.value(); }
  static RandomGenerator::State state() { return shared_.state(); }
  static void set_state(RandomGenerator::State s) { shared_.set_state(s); }

 private:
  static inline RandomGenerator shared_{1};
};

}  // namespace engine
