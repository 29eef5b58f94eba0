// The dot sets of the six battle-team positions: the hero, its equipment and
// keepsakes, its gem sockets and its xinji, cached per position and rebuilt by
// the refresh operations the network handlers call.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "config/tables/equip.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/hero.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/token.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/debug.h"
#include "player/model/config_tables.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/player_services.h"
#include "player/reddot/red_dot_manager.h"

namespace {

// Works for the string-keyed and the int-keyed sets alike; an empty set counts as no dot.
template <class Map>
bool AnyTrue(const Map& set) {
  return std::any_of(set.begin(), set.end(), [](const auto& entry) { return entry.second; });
}

// Gives the hero's pack position as the team names it, or -1 while no team is loaded. It does not
// check that the package holds such a hero; HeroAt() does that lookup, and refreshHeroInfos()
// compares the two answers.
int32_t HeroPosAt(const PlayerData& player, int32_t teamPos) {
  return player.heroTeam ? player.heroTeam->getHeroPosAtTeamIndex(teamPos) : -1;
}

}  // namespace

const module_hero::PBHero* RedDotManager::HeroAt(int32_t teamPos) {
  const PlayerData& player = Player();
  return player.getHeroPkgInfoAt(HeroPosAt(player, teamPos));
}

// A hero stands at the position. Every position is looked at itself: a team
// need not be filled from position 0 on.
bool RedDotManager::HeroStandsAt(int32_t teamPos) { return HeroAt(teamPos) != nullptr; }

void RedDotManager::SendTriggerAt(GuideTrigger trigger, int32_t teamPos) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teampos", teamPos);
  SendTrigger(trigger, bundle);
}

// Fills the same three keys whether or not a hero stands here, so readers can rely on them.
// mDicHeroInfos keeps only the set of the position refreshed last; the lasting copy per position
// is what the callers store in mDicTeamStatu.
std::map<std::string, bool> RedDotManager::refreshHeroInfos(int32_t teamPos) {
  PlayerData& player = Player();
  std::map<std::string, bool> set;
  if (const module_hero::PBHero* hero = HeroAt(teamPos)) {
    set["canChange"] = false;
    const int32_t heroLevel = hero->base_info().hero_level();
    bool canUp = false;
    // Position 0 never shows canUp.
    if (teamPos != 0) {
      HeroExpConfig* exps = ConfigTable<HeroExpConfig>();
      if (const HeroExpConfigData* next = exps ? exps->getExpConfigData(heroLevel + 1) : nullptr) {
        // Compares with mAllExps as last summed, not with the bag itself, so the books must be
        // counted before this runs. If the next level needs 1000 and the hero has 400, books worth
        // 600 are enough. A hero at the player's level, or without a row for the next level,
        // cannot go up.
        canUp = mAllExps >= next->exp - hero->base_info().hero_exp() && heroLevel < player.level;
      }
    }
    set["canUp"] = canUp;
    bool canEvo = false;
    HeroConfig* heroes = ConfigTable<HeroConfig>();
    const HeroConfigData* row = heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
    if (!row) {
      engine::Debug::LogError(" the hero Id is Errow : " + std::to_string(hero->base_info().hero_id()));
    } else if (row->nextHeroId >= 1) {
      canEvo = player.getSoulNumBySoulId(row->SoulID) >= row->SoulNum && heroLevel >= row->evoLevel &&
               player.silver > row->Silver;
      if (canEvo) SendTriggerAt(GuideTrigger::hero_evolution_avaliable, teamPos);
    }
    set["canEvo"] = canEvo;
  } else {
    bool canChange = false;
    // A null hero has two causes. A pack position above 0 means that the team names a hero the
    // lookup did not find; otherwise the place is free and may be offered.
    if (HeroPosAt(player, teamPos) > 0) {
      // The server names a hero that the package does not hold: nothing can be done here.
      engine::Debug::LogError(" the teamPos is Errow : " + std::to_string(teamPos));
    } else {
      // The count must exceed the zero-based position: teamPos 2 needs three heroes in the package
      // and the level of TeamPos_Pos3.
      canChange = player.level >= player.OpenLevelOf("TeamPos_Pos" + std::to_string(teamPos + 1)) &&
                  static_cast<int32_t>(player.heroPackage.Count()) > teamPos;
    }
    set["canChange"] = canChange;
    set["canUp"] = false;
    set["canEvo"] = false;
  }
  // Sent on each refresh of a position, whatever the flags came out as.
  SendTrigger(GuideTrigger::hero_to_team_index, nullptr);
  mDicHeroInfos = set;
  return set;
}

// One set holds both kinds: keys 0 to 3 are equipment parts 1 to 4, and keys 4 and 5 are token
// slots 1 and 2. An empty slot lights when something spare can fill it, a filled one when the worn
// piece can be improved. The separate reasons per part go to mDicEquips, which is keyed by the
// part number itself.
std::map<int32_t, bool> RedDotManager::refresEquipAndTokens(int32_t teamPos) {
  PlayerData& player = Player();
  const EquipTeam* team = player.equipTeam.get();
  std::map<int32_t, bool> set;
  std::map<int32_t, EquipPartData> parts;
  // Frees the old flags, so a pointer obtained earlier from getEquipIndexData() for this position
  // must not be used after this call. Until the new parts are stored below, that method returns
  // null for it.
  mDicEquips.erase(teamPos);
  // The refining materials' worth is summed over the bag, needed only for a piece worn.
  std::optional<int32_t> jl;
  const bool heroHere = HeroStandsAt(teamPos);
  EquipConfig* equips = ConfigTable<EquipConfig>();
  EquipUpgradeCostConfig* costs = ConfigTable<EquipUpgradeCostConfig>();
  for (int32_t part = 1; part <= 4; ++part) {
    EquipPartData data;
    const int32_t packPos = team ? team->getEquipPackPosAtTeamPos(teamPos, part) : -1;
    if (packPos < 1) {
      data.canWear = heroHere && player.level >= player.OpenLevelOf("EQUIP_UNLOCK") &&
                     onCheckPos(static_cast<EquipPos>(part));
      set[part - 1] = data.canWear;
    } else {
      const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(packPos);
      const int32_t itemId = grid ? GridItemId(*grid) : 0;
      const EquipConfigData* row = grid && equips ? equips->getEquipConfigData(itemId) : nullptr;
      const int32_t itemLevel = grid ? grid->props().props_info().props_param1() : 0;
      const int32_t stars = grid ? grid->props().props_info().props_param2() : 0;
      // A step without a price cannot be offered: it counts as a price of 0, which never qualifies.
      int32_t cost = 0;
      if (costs) {
        if (std::optional<int> priced = costs->GetCostSilver(part, itemLevel, itemId)) cost = *priced;
      }
      // A missing config row makes the level cap 0, which rules the upgrade out. Price and purse
      // may be equal: a piece at level 12 with cap 20 and cost 300 qualifies for a level 13 player
      // with exactly 300 silver. At player level 12 it does not.
      data.canUp = itemLevel < (row ? row->qualityLevel : 0) && cost >= 1 && cost <= player.silver &&
                   itemLevel < player.level;
      data.canEvo = grid && PlayerServices::equipEvolution().GetEquipEvoStatus(itemId) == 2;
      if (row && grid) {
        const module_props::PBEquipObj2& equip = grid->props().props_extend().equip();
        // Summed for the first piece that needs it and reused for the remaining parts of this
        // call.
        if (!jl) jl = EquipTeam::getExpJl();
        // Only the missing degree counts: with a maximum of 500 and 320 already refined, materials
        // worth 180 are enough.
        data.canJl = stars < row->maxStars && equip.max_refine_degree() - equip.refine_degree() <= *jl;
      }
      if (data.canJl) {
        auto bundle = std::make_shared<Bundle>();
        bundle->setValue("teampos", teamPos);
        // The trigger carries the part number 1 to 4, not the set's key, which is one lower.
        bundle->setValue("equippos", part);
        SendTrigger(GuideTrigger::equip_jinglian, bundle);
      }
      set[part - 1] = data.canUp || data.canEvo || data.canJl;
    }
    parts[part] = data;
  }
  // Stored before the message goes out, so a handler that reads the slot flags finds the new ones.
  mDicEquips[teamPos] = parts;
  MsgManager::Instance().SendMsg(MsgID::ACTIVE_BATTLE_REFRESH, nullptr);
  for (int32_t slot = 1; slot <= 2; ++slot) {
    const int32_t packPos = team ? team->getTokenPackPosAtTeamPos(teamPos, slot) : -1;
    if (packPos <= 0) {
      // Slots 1 and 2 land on keys 4 and 5, after the four equipment keys.
      set[slot + 3] = heroHere && player.level >= player.OpenLevelOf("Plunder_Token") && onCheckTokenPos(slot);
    } else {
      set[slot + 3] = checkTokenUpgrade(teamPos, slot);
    }
  }
  mDicEquipAndTokens = set;
  return set;
}

// Whether a suitable gem exists is worked out once for the position, so all its empty, unlocked
// sockets light together. Keys 0 to 3 stand for sockets 1 to 4, and each socket has its own unlock
// level.
std::map<int32_t, bool> RedDotManager::refreshJewdls(int32_t teamPos) {
  PlayerData& player = Player();
  const EquipTeam* team = player.equipTeam.get();
  const bool canInlay = CalcJewelInlayByTeamPos(teamPos);
  std::map<int32_t, bool> set;
  for (int32_t socket = 1; socket <= 4; ++socket) {
    const bool empty = !team || team->getJewelPackPosAtTeamPos(teamPos, socket) < 0;
    set[socket - 1] =
        empty && canInlay && player.level >= player.OpenLevelOf("JEWEL_UNLOCK_POS" + std::to_string(socket));
  }
  mDicJewels = set;
  return set;
}

// Without a hero the set has four false entries. With one it has an entry per xinji in the hero's
// list, so callers should not count on exactly four. The unlock level goes by place in that list,
// not by the xinji's id.
std::map<int32_t, bool> RedDotManager::refreshXinjis(int32_t teamPos) {
  const PlayerData& player = Player();
  std::map<int32_t, bool> set;
  const module_hero::PBHero* hero = HeroAt(teamPos);
  if (!hero) {
    for (int32_t i = 0; i < 4; ++i) set[i] = false;
    mDicXinjis = set;
    return set;
  }
  XinjiUnlockConfig* unlocks = ConfigTable<XinjiUnlockConfig>();
  XinjiLevelConfig* levels = ConfigTable<XinjiLevelConfig>();
  const int32_t heroLevel = hero->base_info().hero_level();
  int32_t i = 0;
  for (const module_xinji::PBClientXinji& xinji : hero->xinji().xinji()) {
    bool value = false;
    if (unlocks && heroLevel >= unlocks->getXinjiUnlockLevel(i + 1) && levels) {
      const XinjiLevelData* now = levels->getXinjiLevelConfig(xinji.xinji_id(), xinji.xinji_lvl());
      const XinjiLevelData* next = levels->getXinjiLevelConfig(xinji.xinji_id(), xinji.xinji_lvl() + 1);
      // The table's experience is a running total, so a step costs the difference: from 300 to 450
      // takes 150. At the last level there is no next row and the dot stays off.
      value = now && next && next->XinjiExp - now->XinjiExp <= player.xinjiExp;
    }
    set[i++] = value;
  }
  mDicXinjis = set;
  return set;
}

// Building is not a silent read: the four refreshes log errors, send guide triggers and post
// ACTIVE_BATTLE_REFRESH. mStatus is true when at least one of the four sets holds a dot.
TeamPosStatus RedDotManager::BuildStatus(int32_t teamPos) {
  TeamPosStatus status;
  status.mDicHeroInfos = refreshHeroInfos(teamPos);
  status.mDicEquipAndTokens = refresEquipAndTokens(teamPos);
  status.mDicJewels = refreshJewdls(teamPos);
  status.mDicXinjis = refreshXinjis(teamPos);
  status.mStatus = AnyTrue(status.mDicHeroInfos) || AnyTrue(status.mDicEquipAndTokens) ||
                   AnyTrue(status.mDicJewels) || AnyTrue(status.mDicXinjis);
  return status;
}

// Positions that getStatusByTeam() already built are kept as they are; only the gaps are filled.
void RedDotManager::InitRedDot() {
  for (int32_t i = 0; i < kTeamPositions; ++i) {
    if (!mDicTeamStatu.count(i)) mDicTeamStatu[i] = BuildStatus(i);
  }
  mInitDot = true;
}

bool RedDotManager::InitEveryPosition() {
  if (mInitDot) return false;
  // Has to be read before InitRedDot() fills the map. If a screen had already asked for position
  // 2, that entry may predate the current change; the result is then false and the caller
  // refreshes everything once more.
  const bool none = mDicTeamStatu.empty();
  InitRedDot();
  return none;
}

// Rebuilds one kind of set for each cached position and leaves the other three kinds alone. The
// status is announced once after the loop, not per position, so the team dot is computed from a
// complete picture.
void RedDotManager::RefreshSets(SetKind kind) {
  // Positions built a moment ago read the state as it is now: a second pass would only repeat them.
  if (InitEveryPosition()) {
    onrefreshStatus();
    return;
  }
  // The refreshes post messages while this loop runs. Should a handler add a position through
  // getStatusByTeam(), the loop survives it, because inserting into a std::map leaves iterators
  // and references valid.
  for (auto& [teamPos, status] : mDicTeamStatu) {
    switch (kind) {
      case SetKind::kHero: status.mDicHeroInfos = refreshHeroInfos(teamPos); break;
      case SetKind::kEquip: status.mDicEquipAndTokens = refresEquipAndTokens(teamPos); break;
      case SetKind::kJewel: status.mDicJewels = refreshJewdls(teamPos); break;
      case SetKind::kXinji: status.mDicXinjis = refreshXinjis(teamPos); break;
    }
  }
  onrefreshStatus();
}

void RedDotManager::onRefreshInfo() { RefreshSets(SetKind::kHero); }
void RedDotManager::onRefreshEquip() { RefreshSets(SetKind::kEquip); }
void RedDotManager::onRefreshJewel() { RefreshSets(SetKind::kJewel); }
void RedDotManager::onRefreshXinji() { RefreshSets(SetKind::kXinji); }

// Each position posts ACTIVE_BATTLE_REFRESH once through its equipment refresh, but the team dot
// is posted a single time at the end. On the very first call the positions are built and not
// refreshed again.
void RedDotManager::onRefreshAll() {
  if (InitEveryPosition()) {
    onrefreshStatus();
    return;
  }
  for (auto& [teamPos, status] : mDicTeamStatu) {
    status.mDicHeroInfos = refreshHeroInfos(teamPos);
    status.mDicEquipAndTokens = refresEquipAndTokens(teamPos);
    status.mDicJewels = refreshJewdls(teamPos);
    status.mDicXinjis = refreshXinjis(teamPos);
  }
  onrefreshStatus();
}

void RedDotManager::onrefreshStatus() {
  // Only the hero sets feed the base bar's team dot; equipment, gem and xinji dots show on the
  // tabs through getTabRedDot(). HEROTEAM_REDDOT carries no data, so its listeners have to ask for
  // the sets, and the callers above update the cache first.
  const bool active = std::any_of(mDicTeamStatu.begin(), mDicTeamStatu.end(),
                                  [](const auto& entry) { return AnyTrue(entry.second.mDicHeroInfos); });
  MsgManager::Instance().SendMsg(MsgID::HEROTEAM_REDDOT, nullptr);
  sendMessage(MsgID::BASE_UI_TEAM_DOT, active);
}

// Answers from the cache, and a miss builds the position with all the messages that involves. It
// does not set mInitDot, so the first refresh still fills the remaining positions. The reference
// stays valid when other positions are added later.
const TeamPosStatus& RedDotManager::getStatusByTeam(int32_t team) {
  auto it = mDicTeamStatu.find(team);
  if (it != mDicTeamStatu.end()) return it->second;
  return mDicTeamStatu[team] = BuildStatus(team);
}

std::vector<bool> RedDotManager::getTabRedDot(HeroTeamType type) {
  std::vector<bool> out;
  // Checked before the loop, so asking for Advance returns empty without building a position. It
  // also means that the default case below is reached by Token alone.
  if (type != HeroTeamType::Infos && type != HeroTeamType::Equip && type != HeroTeamType::Jewel &&
      type != HeroTeamType::Token) {
    return out;
  }
  for (int32_t i = 0; i < kTeamPositions; ++i) {
    const TeamPosStatus& status = getStatusByTeam(i);
    switch (type) {
      case HeroTeamType::Infos: out.push_back(AnyTrue(status.mDicHeroInfos)); break;
      case HeroTeamType::Equip: out.push_back(AnyTrue(status.mDicEquipAndTokens)); break;
      case HeroTeamType::Jewel: out.push_back(AnyTrue(status.mDicJewels)); break;
      // The Token tab shows the xinji set. The dots of the two token slots are part of the Equip
      // tab's set.
      default: out.push_back(AnyTrue(status.mDicXinjis)); break;
    }
  }
  return out;
}

// The pointer leads into the cache and holds until the next equipment refresh of that position.
// The inner keys are the part numbers 1 to 4.
const std::map<int32_t, EquipPartData>* RedDotManager::getEquipIndexData(int32_t teamPos) const {
  auto it = mDicEquips.find(teamPos);
  return it == mDicEquips.end() ? nullptr : &it->second;
}

// True when the bag has a piece for this part that no team position wears. With no equipment team
// loaded, the first piece found counts as spare.
bool RedDotManager::onCheckPos(EquipPos pos) {
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  for (const ConstGridPtr& grid : PackData::Instance().getEquippkgInfoByPos(pos)) {
    if (!team || team->getEquipTeamPosAtPackPos(grid->pos()) < 0) return true;
  }
  return false;
}

bool RedDotManager::onCheckTokenPos(int32_t pos) {
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  for (const ConstGridPtr& grid : PackData::Instance().getTokenpkgInfoByPos(pos)) {
    if (!team || team->getTokenTeamPosAtPackPos(grid->pos()) < 0) return true;
  }
  return false;
}

// Asks whether the spare tokens together hold enough experience to lift the worn one by a level.
// Each missing link on the way (team, slot, worn token, next level's row) answers false.
bool RedDotManager::checkTokenUpgrade(int32_t teamPos, int32_t tokenIndex) {
  const EquipTeam* team = Player().equipTeam.get();
  const EquipTeam::Slots* slots = team ? team->getTokenPosAtTeamIndex(teamPos) : nullptr;
  if (!slots) return false;
  const module_hero::PBHeroPropsPos* entry = nullptr;
  for (const module_hero::PBHeroPropsPos& slot : slots->props_list()) {
    // There is no break, so the last entry with this index wins if the list holds several.
    if (slot.props_index() == tokenIndex) entry = &slot;
  }
  if (!entry) return false;
  PackData& pack = PackData::Instance();
  const module_props::PBPropsGrid2* worn = pack.GetPropByPos(entry->props_pos());
  if (!worn) return false;
  TokenConfig* tokens = ConfigTable<TokenConfig>();
  const module_props::PBPropsInfo& info = worn->props().props_info();
  const config::token_config* next = tokens ? tokens->getTokenConfig(info.props_info_id(), info.props_param1() + 1) : nullptr;
  if (!next) return false;
  // If the next level asks for 500 and the worn token has 120, the spare ones must bring 380. Both
  // sums are 64-bit, so adding up many tokens cannot overflow.
  const int64_t need = int64_t{next->upgradeexp()} - info.props_param2();
  int64_t sum = 0;
  for (const ConstGridPtr& grid : pack.GetPropsByType(ItemType::Token, false)) {
    // Tokens worn at any position are left out, not just the one being upgraded.
    if (team->getTokenTeamPosAtPackPos(grid->pos()) < 0) sum += grid->props().props_info().props_param2();
  }
  return sum >= need;
}

// True when the bag has a gem whose type is not yet inlaid at this position. It trusts the team's
// hero position and does not look the hero up in the package.
bool RedDotManager::CalcJewelInlayByTeamPos(int32_t teamPos) {
  const PlayerData& player = PlayerData::Instance();
  if (HeroPosAt(player, teamPos) < 1) return false;
  GemConfig* gems = ConfigTable<GemConfig>();
  if (!gems) return false;
  std::vector<int32_t> inlaid;
  if (const EquipTeam* team = player.equipTeam.get()) {
    for (int32_t socket = 1; socket <= 4; ++socket) {
      const module_props::PBPropsGrid2* gem = player.getJewelPkgInfoAt(team->getJewelPackPosAtTeamPos(teamPos, socket));
      if (!gem) continue;
      if (const config::DBGemItem* row = gems->GetGemItem(GridItemId(*gem))) inlaid.push_back(row->gemtype());
    }
  }
  // All four sockets hold a known gem, so there is no room for another.
  if (inlaid.size() > 3) return false;
  for (const ConstGridPtr& grid : PackData::Instance().GetPropsByType(ItemType::Gem, true)) {
    const config::DBGemItem* row = gems->GetGemItem(GridItemId(*grid));
    // With types 1 and 3 inlaid, a type 3 gem in the bag is passed over and a type 2 gem gives
    // true. Gems without a config row are ignored.
    if (row && std::find(inlaid.begin(), inlaid.end(), row->gemtype()) == inlaid.end()) return true;
  }
  return false;
}

bool RedDotManager::CalcJewelInlayByAllHero() {
  for (int32_t i = 0; i < kTeamPositions; ++i) {
    if (CalcJewelInlayByTeamPos(i)) return true;
  }
  return false;
}

bool RedDotManager::CalcJewelCompose() {
  GemConfig* gems = ConfigTable<GemConfig>();
  if (!gems) return false;
  for (const ConstGridPtr& grid : PackData::Instance().GetPropsByType(ItemType::Gem, true)) {
    // Composing takes three gems from one grid: a stack of two and another of one do not qualify.
    if (grid->props().props_info().props_num() < 3) continue;
    const config::DBGemItem* row = gems->GetGemItem(GridItemId(*grid));
    // A gem without a following gem is at the end of its line and never lights the dot, however
    // many there are.
    if (row && row->nextgemid() > 0) return true;
  }
  return false;
}
