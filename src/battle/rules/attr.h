#pragma once
// One layer of a hero's attributes: 60 signed 32-bit slots indexed by
// `EFightAttr`, held masked. A layer remembers whether anything was written
// since it was last emptied, so emptying an untouched layer costs nothing.
#include <array>
#include <cstdint>

#include <google/protobuf/repeated_field.h>

#include "battle/rules/value_mask.h"

class CAttr {
 public:
  static constexpr int kSlots = 60;

  CAttr() { Fill(); }
  // Copies element i of `array` into slot i while both last.
  int InitAttr(const google::protobuf::RepeatedField<int32_t>& array);
  int GetAttrValue(int key) const {
    if (!IsSlot(key)) OutOfRange(key);
    return CValueMask::Mask2IntValue(arr[static_cast<size_t>(key)]);
  }
  // Writes the slot and returns the value now held.
  int SetAttrValue(int key, int value) {
    if (!IsSlot(key)) OutOfRange(key);
    arr[static_cast<size_t>(key)] = CValueMask::IntValue2Mask(value);
    written_ = true;
    return value;
  }
  int AttrAdd(int key, int value);
  // slot -= value, but not below 0.
  int AttrSub(int key, int value);
  int GetHeroAtkType() const { return GetAttrValue(58); }
  void Clear() {
    if (written_) Fill();
  }

  // Whether `key` names a slot; any other key raises std::out_of_range in the operations above.
  static bool IsSlot(int key) { return key >= 0 && key < kSlots; }

 private:
  [[noreturn]] static void OutOfRange(int key);
  void Fill() {
    arr.fill(CValueMask::IntValue2Mask(0));
    written_ = false;
  }
  std::array<int32_t, kSlots> arr;
  bool written_ = false;
};
