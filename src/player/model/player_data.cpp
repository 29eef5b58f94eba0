/*
 * Keeps the role's numbers, sums the team's power, answers package lookups and empties the session
 * at logout. A number update makes a round trip: the held values are packed into a server record,
 * the received record is merged with it, and the result is written back field by field. Package
 * lookups and totals for jewels and souls run through the same helpers. Activity updates are
 * passed to the ActiveData singleton, which ClearData later drops with other session state.
 */
#include "player/model/player_data.h"

#include "active/module_active.pb.h"
#include "core/main_state.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/wq_time.h"
#include "fight/module_fight.pb.h"
#include "guqin/module_guqin.pb.h"
#include "net/net_manager.h"
#include "player/activity/active_data.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/palace/where_go_info.h"
#include "player/model/pets.h"
#include "player/model/player_energy_data.h"
#include "player/player_services.h"
#include "player/reddot/red_dot_manager.h"
#include "protocol/role_numbers.h"

// Both are defined here because the header only forward-declares the types behind its unique_ptr
// members; destroying those members needs the complete types.
PlayerData::PlayerData() = default;
PlayerData::~PlayerData() = default;

module_core::PBRoleNumericalValue PlayerData::NumericalValue() const {
  module_core::PBRoleNumericalValue v;
  v.set_level(level);
  v.set_exp(exp);
  v.set_upgrade_exp(upgradeExp);
  v.set_silver(silver);
  v.set_gold(gold);
  v.set_gold_vol(goldVol);
  v.set_friendship(friendship);
  v.set_vip_lvl(vipLevel);
  v.set_vip_exp(vipExp);
  v.set_vip_upgrade(vipUpgradeExp);
  v.set_reiki(reiki);
  v.set_hero_soul_x(soulValue);
  v.set_honour(honour);
  v.set_power(power);
  v.set_cur_face_id(static_cast<uint32_t>(cur_face_id));
  v.set_government_class_id(governmentLevel);
  v.set_attractive(glamour);
  v.set_xinji_exp(xinjiExp);
  v.set_wei_wang(weiwang);
  v.set_max_power(maxPower);
  // The guild is set only when one is held, so has_guild stays false for a role that never
  // received one.
  if (guildBase) *v.mutable_guild() = *guildBase;
  module_core::PBEnergy* e = v.mutable_energy();
  e->set_energy(energy);
  e->set_energy_max(energyMax);
  e->set_refresh_time(energyRefreshTime);
  e->set_refresh_max(energyFullTime);
  module_core::PBEndurance* d = v.mutable_endurance();
  d->set_endurance(endurance);
  d->set_endurance_max(enduranceMax);
  d->set_refresh_time(enduranceRefreshTime);
  d->set_refresh_max(enduranceFullTime);
  module_core::PBActionEnergy* a = v.mutable_action_energy();
  a->set_action_energy(actionEnergy);
  a->set_action_energy_max(actionMaxEnergy);
  a->set_refresh_time(actionRefreshTime);
  a->set_refresh_max(actionFullTime);
  return v;
}

void PlayerData::setNumericalValue(const module_core::PBRoleNumericalValue& val) {
  // The merge starts from the numbers held now, so that a partial record does not wipe the rest. A
  // new number needs a line in both functions: if NumericalValue left it out, the merge would
  // start from the field's default instead of the held value.
  const module_core::PBRoleNumericalValue v = protocol::ApplyRoleNumbers(NumericalValue(), val);
  level = v.level();
  exp = v.exp();
  upgradeExp = v.upgrade_exp();
  silver = v.silver();
  gold = v.gold();
  goldVol = v.gold_vol();
  friendship = v.friendship();
  vipLevel = v.vip_lvl();
  vipExp = v.vip_exp();
  vipUpgradeExp = v.vip_upgrade();
  reiki = v.reiki();
  soulValue = v.hero_soul_x();
  honour = v.honour();
  power = v.power();
  cur_face_id = static_cast<int32_t>(v.cur_face_id());
  governmentLevel = v.government_class_id();
  glamour = v.attractive();
  xinjiExp = v.xinji_exp();
  weiwang = v.wei_wang();
  maxPower = v.max_power();
  // A merged record without a guild leaves guildBase as it is. Leaving a guild therefore shows as
  // a guild record with id 0, which InGuild tests for.
  if (v.has_guild()) guildBase = v.guild();
  energy = v.energy().energy();
  energyMax = v.energy().energy_max();
  energyRefreshTime = v.energy().refresh_time();
  energyFullTime = v.energy().refresh_max();
  endurance = v.endurance().endurance();
  enduranceMax = v.endurance().endurance_max();
  enduranceRefreshTime = v.endurance().refresh_time();
  enduranceFullTime = v.endurance().refresh_max();
  actionEnergy = v.action_energy().action_energy();
  actionMaxEnergy = v.action_energy().action_energy_max();
  actionRefreshTime = v.action_energy().refresh_time();
  actionFullTime = v.action_energy().refresh_max();
}

const module_hero::PBHero* PlayerData::getHeroPkgInfoAt(int32_t heroPos) const {
  const HeroPtr* hero = heroPackage.Find(heroPos);
  // The pointer belongs to the package, so callers should not keep it across package changes; an
  // empty position gives null.
  return hero ? hero->get() : nullptr;
}

int32_t PlayerData::getHeroNumByHeroId(int32_t heroId) const {
  int32_t count = 0;
  for (const auto& [pos, hero] : heroPackage) {
    if (hero->base_info().hero_id() == heroId) ++count;
  }
  return count;
}

void PlayerData::calcRolePower() {
  // Every team position that holds a hero counts, wherever it stands: a team
  // need not be filled from position 0 on.
  mAttrPower = 0;
  // Without a team the sum stays 0, which differs from the initial -1 of a power not yet
  // calculated.
  if (heroTeam) {
    for (int32_t i = 0; i < HeroTeam::team_heros; ++i) {
      if (const module_hero::PBHero* hero = getHeroPkgInfoAt(heroTeam->getHeroPosAtTeamIndex(i))) {
        mAttrPower += hero->fight_info().power();
      }
    }
  }
  // Posted after the sum is complete and without a payload, so listeners have to read mAttrPower
  // themselves. It goes out on each call, even when the sum is unchanged.
  MsgManager::Instance().SendMsg(MsgID::UPDATE_PLAYER_POWER, nullptr);
}

namespace {

const module_props::PBPropsGrid2* GridAt(const CsDictionary<int32_t, GridPtr>& package, int32_t pos) {
  const GridPtr* grid = package.Find(pos);
  return grid ? grid->get() : nullptr;
}

GridRecords GridsOf(const CsDictionary<int32_t, GridPtr>& package) {
  GridRecords out;
  out.reserve(package.Count());
  for (const auto& [pos, grid] : package) out.push_back(grid);
  return out;
}

int32_t CountOf(const CsDictionary<int32_t, GridPtr>& package, int32_t itemId) {
  int32_t sum = 0;
  for (const auto& [pos, grid] : package) {
    // Adds up the stack sizes and not the grids: two grids of the same item with 5 and 3 pieces
    // give 8.
    if (GridItemId(*grid) == itemId) sum += grid->props().props_info().props_num();
  }
  return sum;
}

}  // namespace

const module_props::PBPropsGrid2* PlayerData::getJewelPkgInfoAt(int32_t pos) const { return GridAt(jewelPackage, pos); }
GridRecords PlayerData::getJewelPkgInfo() const { return GridsOf(jewelPackage); }
int32_t PlayerData::getJewelNumBySoulId(int32_t id) const { return CountOf(jewelPackage, id); }
const module_props::PBPropsGrid2* PlayerData::getSoulPkgInfoAt(int32_t soulPos) const {
  return GridAt(soulPackage, soulPos);
}
GridRecords PlayerData::getSoulPkgInfo() const { return GridsOf(soulPackage); }
int32_t PlayerData::getSoulNumBySoulId(int32_t soulId) const { return CountOf(soulPackage, soulId); }

const AreaStatus* PlayerData::getAreaStatus(int32_t areaId) const {
  auto it = areaStatus.find(areaId);
  // Null means that no status is held for the area, which callers have to tell apart from a stored
  // status.
  return it == areaStatus.end() ? nullptr : &it->second;
}

void PlayerData::RefreshActiveData(const module_core::PBMsgActiveListNotify& notify) {
  ActiveData::Instance().RefreshData(notify);
}

void PlayerData::RefreshGrowUpData(const module_active::PBMsgGrowUpAward& res) {
  constexpr int kGrowUp = 10;
  ActiveCell* cell = ActiveData::Instance().getActive(kGrowUp);
  if (!cell) return;
  std::shared_ptr<module_active::PBMsgGrowUpAwardNotify> data = cell->getModuleData<module_active::PBMsgGrowUpAwardNotify>();
  if (!data) return;
  for (module_active::PBMsgGrowUpAward& award : *data->mutable_grow_up_award()) {
    // The loop does not stop at the first match, since the same award id may occur more than once.
    if (award.award_id() == res.award_id()) award.set_obtain_flag(res.obtain_flag());
  }
  // Handed back only after the loop, so the setter receives the data with all matching flags
  // already updated.
  ActiveData::Instance().setActiveModuleData(kGrowUp, data);
}

void PlayerData::ClearData() {
  // The chat window is handled before the protocol check, so it is cleared and closed even when
  // the rest is skipped.
  ChatMiniWindow& chat = PlayerServices::chatMini();
  if (chat.Exists()) {
    chat.Clear();
    chat.CloseChatMini("chat_init");
  }
  if (!MainState::g_isProtoInited) return;
  // Of this object's own fields only this one is reset; the others go when the singleton itself is
  // dropped after this call.
  hasDailyTask = 0;
  WQTime::Clear();
  // The check keeps a logout without a network manager from asking for an instance just to clear
  // it.
  if (NetManager::isInstance()) NetManager::Instance().Clear();
  ActiveData::clearInstance();
  RedDotManager::clearInstance();
  PlayerServices::activityModels().DropGiftInfo();
  PlayerServices::activityModels().DropSignInInfo();
  PlayerEnergyData::clearInstance();
  PlayerServices::palace().DropPalaceStruggleManager();
  PlayerServices::activityModels().DropSevenDayInfo();
  PackData::clearInstance();
  WhereGoInfo::clearInstance();
  PlayerServices::guide().ClearGuide();
  PlayerServices::guide().DropStoryManager();
}
