/*
 * Stores each distinct text once per group and hands out an integer key for it. GetHash starts
 * from getBaseHash and steps past keys held by other texts; GetString looks a key up again.
 */
#include "core/hash_string.h"

#include "utf16/utf16.h"

HashStringGroup& HashStringGroup::defaultGroup() {
  static HashStringGroup group;
  return group;
}

int32_t HashStringGroup::getBaseHash(std::string_view str) {
  std::u16string units = utf16::Widen(str);
  const uint32_t n = static_cast<uint32_t>(units.size());
  auto shift = [](uint32_t x) { return x << 7; };
  uint32_t h;
  if (n == 0) {
    h = 0;
  } else if (n == 1) {
    h = uint32_t{units[0]} ^ 1u;
  } else if (n == 2) {
    h = (shift(units[0]) ^ units[1]) ^ 2u;
  } else {
    // Middle units do not count, so "abcd" and "abxd" start from the same key.
    h = (shift(shift(units[0]) ^ units[1]) ^ units[n - 1]) ^ n;
  }
  return static_cast<int32_t>(h);
}

int32_t HashStringGroup::GetHash(std::string_view str) {
  int32_t k = getBaseHash(str);
  while (true) {
    auto it = mHash.find(k);
    // Stopping at the first free key is right only while no entry is erased: a gap would hide a
    // text stored beyond it, which would then get a second key.
    if (it == mHash.end()) break;
    if (it->second == str) return k;
    ++k;
  }
  mHash.emplace(k, std::string(str));
  return k;
}

const std::string* HashStringGroup::GetString(int32_t key) const {
  auto it = mHash.find(key);
  return it == mHash.end() ? nullptr : &it->second;
}
