#pragma once
// What the win and sweep screens and the battle controls read of the player:
// the hero slots of a result with their experience bars, the role's own bar,
// the skip rules' player values. Kept out of the screens' files because the
// player's headers bring the campaign map's stage kind, whose name the fight
// type shares.
#include <cstdint>
#include <string>
#include <vector>

namespace module_drop {
class PBDropDetail;
class PBDropHeroDetail;
}  // namespace module_drop

namespace result_player {

// The bar of one level's progress: set to (val, total), then scrolled to
// (toVal, toTotal) through `circles` wraps.
struct ExpBar {
  int64_t val = 0, total = 0;
  int64_t toVal = 0, toTotal = 0;
  int circles = 0;
};

// One slot of a result's hero row. Ids above 0 are heroes; -1 an open slot
// below level 10, -2 an open slot (tapping leads to the team), -3 a locked one.
struct HeroSlot {
  int heroId = -1;
  int unlockLevel = 1;
  bool hero = false;  // a hero slot: bar, level and experience label are set
  ExpBar bar;
  int level = 0;
};

// One hero's experience over a result: from the first old values to the last new ones.
struct HeroExp {
  int key = 0;  // the team index (win) or the pack position (sweep)
  int oldExp = 0, oldLvl = 0, newExp = 0, newLvl = 0;
};

// The bar of a hero from its old to its new experience; the role's column for the role.
ExpBar BarOf(const HeroExp& e, bool role);

// The win screen's slots: team index by team index; a team position without
// its hero or detail makes no slot.
std::vector<HeroSlot> WinSlots(const module_drop::PBDropDetail& detail);

// The sweeps' details merged by pack position in order of first appearance.
std::vector<HeroExp> MergeSweeps(const std::vector<const module_drop::PBDropDetail*>& details);
// The sweep screen's six slots: merged entries first, then empty slots.
std::vector<HeroSlot> SweepSlots(const std::vector<HeroExp>& merged);

// The role's bar within its level, by the role column.
struct RoleBar {
  int level = 0;
  int64_t val = 0, total = 0;
};
RoleBar RoleExpBar();

int Level();
int VipLevel();
int TeamHeroCount();
std::string GuildName();
bool MonthCardActive();
// The player's stars of a battle, 0 without a record.
int BattleStars(int battleId);
int OpenLevelOf(const std::string& key);
// The battle's name from the battle table, empty without a row.
std::string BattleName(int battleId);

// One rule of the skip table: parameter 1 a role level, 2 the stars of this
// battle, 3 a VIP level, 4 above 0 lets an active month card count.
struct SkipCondition {
  int on = 0;
  int level = 0, stars = 0, vip = 0, monthCard = 0;
};
struct SkipRow {
  bool found = false;
  SkipCondition visible, skip;
  std::string tips;
};
SkipRow SkipRowOf(int fightType);
// The switch is on and the player meets at least one of the condition's parameters.
bool Meets(const SkipCondition& c, int battleId);
int BattleIsShowName();
void SetBattleIsShowName(int value);

}  // namespace result_player
