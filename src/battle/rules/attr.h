#pragma once
// One layer of a hero's attributes: 60 signed 32-bit slots indexed by
// `EFightAttr`, held masked.
#include <array>
#include <cstdint>

#include <google/protobuf/repeated_field.h>

class CAttr {
 public:
  static constexpr int kSlots = 60;

  CAttr();
  // Copies element i of `array` into slot i while both last.
  int InitAttr(const google::protobuf::RepeatedField<int32_t>& array);
  int GetAttrValue(int key) const;
  // Writes the slot and returns the value now held.
  int SetAttrValue(int key, int value);
  int AttrAdd(int key, int value);
  // slot -= value, but not below 0.
  int AttrSub(int key, int value);
  int GetHeroAtkType() const { return GetAttrValue(58); }
  void Clear();

  // Whether `key` names a slot; any other key raises std::out_of_range in the operations above.
  static bool IsSlot(int key) { return key >= 0 && key < kSlots; }

 private:
  static void CheckKey(int key);
  std::array<int32_t, kSlots> arr;
};
