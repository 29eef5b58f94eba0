#pragma once
// What each of the six battle-team positions wears: four pieces of equipment,
// two keepsakes and four gems, in both directions (slot -> item position,
// item position -> team position), and the equipment resonance: when all four
// equipment slots of a position are filled, the lowest strengthening level
// among them gives a resonance level, and each rise above the highest level
// seen is announced with EQUIP_RESONATE_NOTIFY.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hero/module_hero.pb.h"
#include "player/model/pack_data.h"

// The arguments of a broadcast text.
struct CommonData {
  std::string Info1;
  std::string Info2;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  int32_t Value3 = 0;
};

class EquipTeam {
 public:
  static constexpr int team_Equips = 6;
  static constexpr int team_Toekn = 2;
  static constexpr int team_Jewel = 4;
  static constexpr int changeLevel = 5;
  static constexpr const char* mSunIcon = "icon_sun1";
  static constexpr const char* mStarIcon = "icon_xin1";

  using Slots = module_hero::PBHeroPropsPosList;

  // Builds the three slot tables, then recomputes the team power. A null
  // list gives an empty team; entries outside team positions 0..5 are logged and skipped.
  explicit EquipTeam(const module_hero::PBHeroTeamList* team);

  void onSetEquip(int32_t teamPos, const module_hero::PBHeroPropsPos& props);
  void onSetToken(int32_t teamPos, const module_hero::PBHeroPropsPos& props);
  void onSetJewel(int32_t teamPos, const module_hero::PBHeroPropsPos& props);

  // Null when the position has no slots yet, or for an index outside 0..5.
  const Slots* getEquipPosAtTeamIndex(int32_t index) const;
  const Slots* getTokenPosAtTeamIndex(int32_t index) const;
  const Slots* getJewelPosAtTeamIndex(int32_t index) const;
  // The item position in that slot; -1 when the position has no list or no such slot entry.
  int32_t getEquipPackPosAtTeamPos(int32_t index, EquipPos pos) const;
  int32_t getEquipPackPosAtTeamPos(int32_t index, int32_t pos) const;
  int32_t getTokenPackPosAtTeamPos(int32_t index, int32_t tokenIndex) const;
  int32_t getJewelPackPosAtTeamPos(int32_t index, int32_t jewelIndex) const;
  // The team position wearing the item at that position, -1 when none.
  int32_t getEquipTeamPosAtPackPos(int32_t packPos) const;
  int32_t getTokenTeamPosAtPackPos(int32_t packPos) const;
  int32_t getJewelTeamPosAtPackPos(int32_t packPos) const;

  void onUpdateResonate() { onCheckResonate(); }
  void onCheckResonate();
  void onGetResonateInfo(int32_t teamPos, int32_t resonateLevel);
  const std::vector<int32_t>& TeamToResonateLevels() const { return mTeamToResonateLevels; }

  // "<name>+<value>" of one property bonus; none without the property's row.
  static std::optional<std::string> GetValueProper(int32_t propertyId, int32_t provalue);
  // h with 0, 1 or 2 decimals as `value` (in hundredths) is a multiple of 100, of 10, or neither.
  static std::string getProperity(float h, int32_t value);
  // Sun icons for each 5 refine levels, then star icons; none for level 0 or below.
  static std::optional<std::vector<std::string>> getEquipJlLevel(int32_t level);
  // The refine experience of the refine materials in the bag.
  static int32_t getExpJl();

 private:
  enum class Kind { kEquip, kToken, kJewel };
  void onSet(Kind kind, int32_t teamPos, const module_hero::PBHeroPropsPos& props);
  std::array<std::optional<Slots>, team_Equips>& slotsOf(Kind kind);
  const std::array<std::optional<Slots>, team_Equips>& slotsOf(Kind kind) const;
  std::map<int32_t, int32_t>& mapOf(Kind kind);
  const std::map<int32_t, int32_t>& mapOf(Kind kind) const;
  int32_t packPosAt(Kind kind, int32_t index, int32_t slot) const;
  int32_t teamPosAt(Kind kind, int32_t packPos) const;

  std::array<std::optional<Slots>, team_Equips> mEquipTeamPoses;
  std::map<int32_t, int32_t> mPackTeamPos;
  std::vector<int32_t> mTeamToResonateLevels;
  std::array<std::optional<Slots>, team_Equips> mTokenTeamPoses;
  std::map<int32_t, int32_t> mPackTokenPos;
  std::array<std::optional<Slots>, team_Equips> mJewelTeamPoses;
  std::map<int32_t, int32_t> mPackJewelPos;
};
