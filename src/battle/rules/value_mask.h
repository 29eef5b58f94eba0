#pragma once
// Army, anger and attribute values are never held in plain form, so that a
// memory scanner looking for a known number finds nothing.
#include <cstdint>

class CValueMask {
 public:
  static int32_t IntValue2Mask(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) ^ kKey); }
  static int32_t Mask2IntValue(int32_t masked) { return static_cast<int32_t>(static_cast<uint32_t>(masked) ^ kKey); }

 private:
  // A constant, so that values masked during static set-up read back the same.
  static constexpr uint32_t kKey = 0x6D2B79F5u;
};

// One masked 32-bit value.
class MaskedInt {
 public:
  MaskedInt() : stored_(CValueMask::IntValue2Mask(0)) {}
  explicit MaskedInt(int32_t value) : stored_(CValueMask::IntValue2Mask(value)) {}
  int32_t get() const { return CValueMask::Mask2IntValue(stored_); }
  void set(int32_t value) { stored_ = CValueMask::IntValue2Mask(value); }

 private:
  int32_t stored_;
};
