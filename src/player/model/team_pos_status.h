#pragma once
// The flag records behind the dots of the battle-team positions.
#include <cstdint>
#include <map>
#include <string>

// What can be done on one equipment slot of a team position.
struct EquipPartData {
  int32_t mIndex = 0;
  bool canWear = false;
  bool canUp = false;
  bool canEvo = false;
  bool canJl = false;
};

// The four dot sets of one team position.
struct TeamPosStatus {
  bool mStatus = false;
  std::map<std::string, bool> mDicHeroInfos;
  std::map<int32_t, bool> mDicEquipAndTokens;
  std::map<int32_t, bool> mDicJewels;
  std::map<int32_t, bool> mDicXinjis;
};
