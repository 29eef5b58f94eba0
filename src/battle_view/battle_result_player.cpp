/*
 * Turns drop details and the player's state into plain slot and bar values for a result screen. A
 * win's detail goes straight through WinSlots; several sweeps are first folded by MergeSweeps,
 * whose entries SweepSlots then lays out. Both paths end in BarOf, which subtracts the level
 * thresholds of the hero experience table. Nothing is cached here: player data and tables are read
 * at each call, so a result reflects that moment.
 */
#include "battle_view/battle_result_player.h"

#include <algorithm>

#include "config/tables/hero.h"
#include "config/tables/skill.h"
#include "config/tables/stage_battle.h"
#include "config_rows/fight_skip_config.pb.h"
#include "drop/module_drop.pb.h"
#include "hero/module_hero.pb.h"
#include "player/model/config_tables.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"

namespace result_player {

namespace {

// The experience at which level L begins; 0 without a row.
int64_t Threshold(int level, bool role) {
  HeroExpConfig* table = ConfigTable<HeroExpConfig>();
  const HeroExpConfigData* row = table ? table->getExpConfigData(level) : nullptr;
  if (!row) return 0;
  return role ? row->roleExp : row->exp;
}

// Threshold gives 0 for a missing row as well, so BarOf asks this first.
bool HasRow(int level) {
  HeroExpConfig* table = ConfigTable<HeroExpConfig>();
  return table && table->getExpConfigData(level) != nullptr;
}

int EmptySlotId(int index, int unlocked) {
  if (index >= unlocked) return -3;
  return PlayerData::Instance().level < 10 ? -1 : -2;
}

HeroSlot EmptySlot(int index, int unlocked) {
  HeroSlot s;
  s.heroId = EmptySlotId(index, unlocked);
  s.unlockLevel = PlayerData::Instance().UnlockLevelByPos(index);
  return s;
}

// The id a slot shows for the hero at a pack position: the role's own hero its face.
int ShownHeroId(const module_hero::PBHero& hero) {
  int id = hero.base_info().hero_id();
  if (hero.pack_pos() == 1) return PlayerData::getFaceId(id, PlayerData::Instance().cur_face_id, true);
  return id;
}

// When a position appears twice the later entry wins. The pointer leads into `detail` and lasts
// only as long as that message does.
const module_drop::PBDropHeroDetail* LastDetailOf(const module_drop::PBDropDetail& detail, int teamPos) {
  const module_drop::PBDropHeroDetail* found = nullptr;
  for (const auto& d : detail.hero_detail())
    if (d.team_pos() == teamPos) found = &d;
  return found;
}

int TeamPos(int index) {
  const auto& team = PlayerData::Instance().heroTeam;
  return team ? team->getHeroPosAtTeamIndex(index) : -1;
}

}  // namespace

// Experience counts on across levels. With levels 3 to 6 beginning at 200, 300, 600 and 1000, a
// hero going from 250 at level 3 to 700 at level 5 gets 50 of 100, then 100 of 400, with 2
// circles.
ExpBar BarOf(const HeroExp& e, bool role) {
  ExpBar bar;
  if (!HasRow(e.newLvl + 1)) {
    // The last level: a full bar.
    bar.val = bar.total = bar.toVal = bar.toTotal = e.newExp;
    // circles stays 0, so even a level-up into the last level shows no wrap.
    return bar;
  }
  bar.val = e.oldExp - Threshold(e.oldLvl, role);
  bar.total = Threshold(e.oldLvl + 1, role) - Threshold(e.oldLvl, role);
  bar.toVal = e.newExp - Threshold(e.newLvl, role);
  bar.toTotal = Threshold(e.newLvl + 1, role) - Threshold(e.newLvl, role);
  bar.circles = e.newLvl - e.oldLvl;
  return bar;
}

std::vector<HeroSlot> WinSlots(const module_drop::PBDropDetail& detail) {
  PlayerData& player = PlayerData::Instance();
  std::vector<HeroSlot> slots;
  const int heroes = TeamHeroCount();
  const int unlocked = player.UnlockArmCount();
  for (int i = 0; i < 6; ++i) {
    if (i >= heroes) {
      slots.push_back(EmptySlot(i, unlocked));
      continue;
    }
    const int pos = TeamPos(i);
    // Skipped positions are not padded: the row can come out shorter than six, and a slot's place
    // in it need not equal the team index.
    if (pos < 0) continue;
    // The detail is found by team index, the hero by pack position; mixing the two would pair a
    // hero with another's experience.
    const module_drop::PBDropHeroDetail* d = LastDetailOf(detail, i);
    const module_hero::PBHero* hero = d ? player.getHeroPkgInfoAt(pos) : nullptr;
    if (!hero) continue;
    HeroSlot s;
    s.hero = true;
    s.heroId = ShownHeroId(*hero);
    s.bar = BarOf(HeroExp{i, d->old_exp(), d->old_lvl(), d->new_exp(), d->new_lvl()}, i == 0);
    s.level = d->new_lvl();
    slots.push_back(s);
  }
  return slots;
}

std::vector<HeroExp> MergeSweeps(const std::vector<const module_drop::PBDropDetail*>& details) {
  std::vector<HeroExp> merged;
  for (const module_drop::PBDropDetail* detail : details) {
    if (!detail) continue;
    for (int j = 0; j < 6; ++j) {
      const int pos = TeamPos(j);
      if (pos < 0) continue;
      const module_drop::PBDropHeroDetail* d = LastDetailOf(*detail, j);
      if (!d) continue;
      auto it = std::find_if(merged.begin(), merged.end(), [pos](const HeroExp& e) { return e.key == pos; });
      if (it == merged.end()) {
        merged.push_back(HeroExp{pos, d->old_exp(), d->old_lvl(), d->new_exp(), d->new_lvl()});
      } else {
        // Only the new values move on, so sweeps of 100 to 150 and 150 to 230 merge to 100 to 230.
        it->newExp = d->new_exp();
        it->newLvl = d->new_lvl();
      }
    }
  }
  return merged;
}

std::vector<HeroSlot> SweepSlots(const std::vector<HeroExp>& merged) {
  PlayerData& player = PlayerData::Instance();
  const int unlocked = player.UnlockArmCount();
  std::vector<HeroSlot> slots;
  for (int a = 0; a < 6; ++a) {
    if (a >= static_cast<int>(merged.size())) {
      slots.push_back(EmptySlot(a, unlocked));
      continue;
    }
    HeroSlot s;
    const HeroExp& e = merged[static_cast<size_t>(a)];
    if (const module_hero::PBHero* hero = player.getHeroPkgInfoAt(e.key)) s.heroId = ShownHeroId(*hero);
    s.hero = true;
    // The first entry is read by the role's column, so the order of `merged` matters.
    s.bar = BarOf(e, a == 0);
    s.level = e.newLvl;
    slots.push_back(s);
  }
  return slots;
}

RoleBar RoleExpBar() {
  PlayerData& player = PlayerData::Instance();
  RoleBar bar;
  bar.level = player.level;
  // Both exp and upgradeExp are totals, so the level's start comes off each: start 1000, exp 1250
  // and upgradeExp 1600 give 250 of 600.
  const int64_t start = Threshold(player.level, true);
  bar.val = player.exp - start;
  bar.total = player.upgradeExp - start;
  return bar;
}

int Level() { return PlayerData::Instance().level; }
int VipLevel() { return PlayerData::Instance().vipLevel; }
int TeamHeroCount() {
  const auto& team = PlayerData::Instance().heroTeam;
  return team ? team->heros() : 0;
}
std::string GuildName() {
  const auto& guild = PlayerData::Instance().guildBase;
  return guild ? guild->guild_name() : std::string();
}
bool MonthCardActive() { return PlayerData::Instance().getMonthCardUsed(); }
int BattleStars(int battleId) {
  const auto* info = PlayerData::Instance().playerFbData.getBattleInfoByBattleId(battleId);
  return info ? info->star() : 0;
}
int OpenLevelOf(const std::string& key) { return PlayerData::Instance().OpenLevelOf(key); }
std::string BattleName(int battleId) {
  BattleConfig* table = ConfigTable<BattleConfig>();
  const BattleConfigData* row = table ? table->getBattleConfigData(battleId) : nullptr;
  return row ? row->battleName : std::string();
}

SkipRow SkipRowOf(int fightType) {
  SkipRow out;
  FightSkipConfig* table = ConfigTable<FightSkipConfig>();
  const config::fight_skip_config* row = table ? table->getFightSkipConfig(fightType) : nullptr;
  if (!row) return out;
  out.found = true;
  // Filled by position in the order of SkipCondition's fields; all are ints, so a swap would still
  // compile.
  out.visible = {row->visibleswitch(), row->visibleparam1(), row->visibleparam2(), row->visibleparam3(),
                 row->visibleparam4()};
  out.skip = {row->skipswitch(), row->skipparam1(), row->skipparam2(), row->skipparam3(), row->skipparam4()};
  out.tips = row->tips();
  return out;
}

bool Meets(const SkipCondition& c, int battleId) {
  // Also refuses the conditions of a SkipRow without a table row, whose switch stays 0.
  if (c.on <= 0) return false;
  PlayerData& p = PlayerData::Instance();
  // One match suffices: against 3 stars, level 40 and VIP 2, a level 12 player without VIP passes
  // with 3 stars on this battle.
  return BattleStars(battleId) >= c.stars || p.level >= c.level || p.vipLevel >= c.vip ||
         (c.monthCard > 0 && p.getMonthCardUsed());
}

int BattleIsShowName() { return PlayerData::Instance().BattleIsShowName(); }
void SetBattleIsShowName(int value) { PlayerData::Instance().set_BattleIsShowName(value); }

}  // namespace result_player
