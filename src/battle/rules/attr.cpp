/*
 * Reads and writes go through the checked accessors, so a bad key throws before a slot changes;
 * sums wrap, while differences stop at 0.
 */
#include "battle/rules/attr.h"

#include <stdexcept>
#include <string>

#include "battle/rules/battle_math.h"

void CAttr::OutOfRange(int key) {
  throw std::out_of_range("attribute key " + std::to_string(key) + " is not a slot");
}

int CAttr::InitAttr(const google::protobuf::RepeatedField<int32_t>& array) {
  const int n = array.size() < kSlots ? array.size() : kSlots;
  for (int i = 0; i < n; ++i) SetAttrValue(i, array.Get(i));
  return 0;
}

int CAttr::AttrAdd(int key, int value) { return SetAttrValue(key, battle_math::Add32(GetAttrValue(key), value)); }

int CAttr::AttrSub(int key, int value) {
  // Subtracting in 64 bits keeps the sign true: 5 - 8 gives -3, which is stored as 0.
  int64_t left = static_cast<int64_t>(GetAttrValue(key)) - value;
  return SetAttrValue(key, left < 0 ? 0 : battle_math::Low32(left));
}
