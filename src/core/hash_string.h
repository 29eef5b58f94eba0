#pragma once
// Interned texts: a text is held once per group and referred to by a 32-bit
// key. Config wrappers keep repeated texts (names, talk lines, descriptions)
// this way. Keys mean something only within one group and one run.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class HashStringGroup {
 public:
  static HashStringGroup& defaultGroup();

  // The key of `str`, adding it when new. Colliding texts take the next free key.
  int32_t GetHash(std::string_view str);
  // The text under `key`; null when there is none.
  const std::string* GetString(int32_t key) const;
  // The first key tried for `str`: from its length and its first, second and
  // last UTF-16 code units.
  static int32_t getBaseHash(std::string_view str);

  size_t size() const { return mHash.size(); }

 private:
  std::unordered_map<int32_t, std::string> mHash;
};

class HashString {
 public:
  explicit HashString(std::string_view str) : HashString(str, HashStringGroup::defaultGroup()) {}
  HashString(std::string_view str, HashStringGroup& group) : mIndex(group.GetHash(str)), mGroup(&group) {}

  const std::string& value() const { return *mGroup->GetString(mIndex); }
  int32_t index() const { return mIndex; }
  const std::string& ToString() const { return value(); }

 private:
  int32_t mIndex;
  HashStringGroup* mGroup;
};
