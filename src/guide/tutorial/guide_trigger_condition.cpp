/*
 * Decides whether a trigger that has just arrived meets the parameter text of a guide's row. Check
 * reads the kind from the bundle and hands the text, and where needed the bundle, to the check for
 * that kind; CommandCheck reaches three of the same checks by name, without a bundle. The checks
 * split the text at commas and compare its numbers with the bundle or with the player's present
 * state. A number that does not parse makes a check answer false. Team positions count from 1 in
 * the text but from 0 in the team, hence the steps of one in the code.
 */
#include "guide/tutorial/guide_trigger_condition.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/module_unlock.h"
#include "core/textutil/cs_number.h"
#include "engine/debug.h"
#include "guide/guide_services.h"
#include "guide/tutorial/guide_trigger.h"
#include "hero/module_hero.pb.h"
#include "player/activity/active_data.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "player/reddot/red_dot_manager.h"

namespace {

using guide_bundle::ReadInt;
using Kind = eGuideTrigger;

// Item ids, counted in the pack by the two draw checks.
constexpr int kNormalTicket = 20802;
constexpr int kDiamondTicket = 20803;
// A key into ActiveData's red points, not an item id like the two above.
constexpr int kActiveDiamondFree = 26;

void Log(const std::string& text) { engine::Debug::LogError(text); }

// There is always at least one part, so parts[0] may be read without a size check. Empty parts are
// kept: "" gives one empty part and "5," gives "5" and "".
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t comma = s.find(',', start);
    parts.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// A null bundle counts as lacking the key.
bool Has(const BundlePtr& b, const char* key) { return b && b->contains(key); }
// Gives 0 for a missing key or a value that is not an integer, so a check that must tell a real 0
// from a missing one asks Has first.
int Value(const BundlePtr& b, const char* key) {
  int32_t v = 0;
  ReadInt(b, key, v);
  return v;
}

PlayerData& Player() { return PlayerData::Instance(); }

// The open level of a module key; none without a row.
std::optional<int> OpenLevel(const std::string& key) {
  ModuleUnlockConfig* config = Player().unlockConfig();
  if (!config) return std::nullopt;
  const config::DBModuleUnlock* row = config->GetModuleUnlock(key);
  if (!row) return std::nullopt;
  return row->openlevel();
}

// The pack position of the hero at a team position counted from 0; -1 when empty.
int HeroPosAt(int teamIndex) {
  const HeroTeam* team = Player().heroTeam.get();
  return team ? team->getHeroPosAtTeamIndex(teamIndex) : -1;
}

// Goes from team position to pack position to hero. Null when the position is empty, the pack has
// no entry there or the entry holds no hero.
const module_hero::PBHero* HeroAt(int teamIndex) {
  const int pos = HeroPosAt(teamIndex);
  if (pos < 0) return nullptr;
  const auto* hero = Player().heroPackage.Find(pos);
  return hero && *hero ? hero->get() : nullptr;
}

// Compares the level of the hero at the first team position, not the player's level as
// CheckLevelIsReach does. An empty first position or a key without a row gives false.
bool LeaderLevelReaches(const std::string& key) {
  const std::optional<int> open = OpenLevel(key);
  const module_hero::PBHero* leader = HeroAt(0);
  return open && leader && leader->base_info().hero_level() >= *open;
}

// Different heroes can share a series, so the match goes through each hero's config row. Without
// the hero table the answer is false, which the callers, who negate it, take as not owned.
bool OwnsSeries(int seriesId) {
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  if (!heroes) return false;
  for (const auto& entry : Player().heroPackage) {
    if (!entry.second) continue;
    const HeroConfigData* row = heroes->getHeroConfigData(entry.second->base_info().hero_id());
    if (row && row->seriesId == seriesId) return true;
  }
  return false;
}

// -1 marks an empty slot, and a player without an equip team counts as having the slot empty. The
// bag must also hold a piece made for that slot, or there would be nothing to put on.
bool SlotEmptyWithEquipInBag(int teamIndex, int equipPos) {
  const EquipTeam* equips = Player().equipTeam.get();
  const int worn = equips ? equips->getEquipPackPosAtTeamPos(teamIndex, equipPos) : -1;
  return worn == -1 && !PackData::Instance().getEquippkgInfoByPos(static_cast<EquipPos>(equipPos)).empty();
}

int OwnedHeroes() { return static_cast<int>(Player().heroPackage.Count()); }

}  // namespace

// The kind is read through ReadInt, so a sender may store it as the enumeration or as a plain
// integer. A bundle without a kind, or a kind with no case below, passes nothing.
bool GuideTriggerCondition::Check(const BundlePtr& b, const std::string& p) {
  int32_t kind = -1;
  if (!ReadInt(b, "trigger", kind)) return false;
  switch (static_cast<Kind>(kind)) {
    // These kinds have no condition of their own: the trigger's arrival is enough and the row's
    // text is ignored.
    case Kind::ENTER_GAME:
    case Kind::FIRST_BATTLE:
    case Kind::smithy_avaliable:
    case Kind::arena_ransak_up:
    case Kind::place_select:
    case Kind::auto_fight:
    case Kind::arena_win:
      return true;
    case Kind::REACH_LEVEL:
      return CheckLevelIsReach(p);
    case Kind::COMPLETE_BATTLE: {
      const auto v = textutil::TryParseInt32(p);
      // Has comes before Value because a missing battleId would read as 0 and match a row whose
      // text is "0".
      return v && Has(b, "battleId") && Value(b, "battleId") == *v;
    }
    case Kind::stage_star_award_avaliable:
      return CheckStageStarAward(p, b);
    case Kind::COMPLETE_GUIDE: {
      const auto v = textutil::TryParseInt32(p);
      return v && Has(b, "guideId") && Value(b, "guideId") == *v;
    }
    case Kind::diamond_chouka_available:
      return CheckDiamondChouka();
    case Kind::stage_box_award_avaliable:
      return CheckStageBoxAward(p, b);
    case Kind::xinwu_combaine_enable:
      return CheckXinwuCombine(p, b);
    case Kind::STATE_BATTLE_LOSE:
      return CheckStageBattleLose(p, b);
    case Kind::JEWEL_ENABLE:
      return CheckGemInlay();
    case Kind::EQUIP_ENABLE:
      return CheckEquipValid(p);
    case Kind::XINGWU_ENABLE:
      return CheckXinwuEquip(p);
    case Kind::soul_combine_avaliable:
      return CheckSoulCombine();
    case Kind::equip_evolution_avaliable:
      return CheckEquipEvolution(p);
    case Kind::battle_lose_normal_chouka:
      return CheckNormalChouka(p, b);
    case Kind::hero_soul_drop:
      return CheckHeroSoul(p);
    case Kind::qingpu_avalible:
      return CheckQingPu(p);
    case Kind::equip_jinglian:
      return CheckEquipJL(p, b);
    case Kind::hero_support_avilabe:
      return CheckHeroSupport();
    case Kind::special_equip_enable:
      return CheckSpecialEquip(p, b);
    case Kind::hero_to_team_index:
      return CheckCardToTeam(p, b);
    case Kind::hero_evolution_avaliable:
      return CheckHeroEvolution(p, b);
    case Kind::task_pre_complete:
      return CheckTaskPreComplete(p, b);
    default:
      return false;
  }
}

bool GuideTriggerCondition::CommandCheck(const std::string& cmd, const std::string& param) {
  // Built on the first call and then kept. The commands come without a bundle, so the checks
  // listed are ones that need only the text and the player's state.
  static const std::map<std::string, std::function<bool(const std::string&)>> commands = {
      {"equip_check", [](const std::string& p) { return CheckEquipValid(p); }},
      {"gem_check", [](const std::string&) { return CheckGemInlay(); }},
      {"xinwu_check", [](const std::string& p) { return CheckXinwuEquip(p); }},
  };
  auto it = commands.find(cmd);
  if (it == commands.end()) {
    Log("CommandCheck unknow command : " + cmd);
    return false;
  }
  return it->second(param);
}

// The text is a module key with an optional offset to its open level. With a module that opens at
// 12, "QINPU_OPEN,-1" passes from player level 12 - 1 = 11 and "QINPU_OPEN" from 12.
bool GuideTriggerCondition::CheckLevelIsReach(const std::string& p) {
  if (p.empty()) {
    Log("CheckLevelIsReach : config param error.");
    return false;
  }
  const auto parts = Split(p);
  int extra = 0;
  // Only exactly two parts carry an offset; with any other count it stays 0 and just the key is
  // used.
  if (parts.size() == 2) {
    const auto v = textutil::TryParseInt32(parts[1]);
    if (!v) {
      Log("CheckLevelIsReach : config param error.");
      return false;
    }
    extra = *v;
  }
  const auto open = OpenLevel(parts[0]);
  // A key without a row has no open level and fails, instead of counting as open from level 0.
  return open && Player().level >= *open + extra;
}

bool GuideTriggerCondition::CheckStageStarAward(const std::string& p, const BundlePtr& b) {
  if (!b) {
    Log("StageStarAwardAvaliable param : bundle is null.");
    return false;
  }
  if (!b->contains("stageId") || !b->contains("stars")) {
    Log("StageStarAwardAvaliable param : bundle lack of element.");
    return false;
  }
  const auto parts = Split(p);
  if (parts.size() < 2) {
    Log("CheckStageStarAward : config param error.");
    return false;
  }
  const auto stage = textutil::TryParseInt32(parts[0]);
  const auto stars = textutil::TryParseInt32(parts[1]);
  // Both numbers must be equal, not merely reached: "101,2" passes for stage 101 with 2 stars but
  // not with 3.
  return stage && stars && Value(b, "stageId") == *stage && Value(b, "stars") == *stars;
}

bool GuideTriggerCondition::CheckStageBoxAward(const std::string& p, const BundlePtr& b) {
  // Has is false for a null bundle too, so this one test covers both cases.
  if (!Has(b, "stage_box")) {
    Log("StageBoxAwardAvaliable param : bundle lack of element.");
    return false;
  }
  if (p.empty()) {
    Log("StageBoxAwardAvaliable param : config error.");
    return false;
  }
  const auto v = textutil::TryParseInt32(p);
  return v && *v == Value(b, "stage_box");
}

bool GuideTriggerCondition::CheckStageBattleLose(const std::string& p, const BundlePtr& b) {
  if (!Has(b, "battleId")) {
    Log("StageBattleLose param : bundle lack of element.");
    return false;
  }
  const auto v = textutil::TryParseInt32(p);
  if (!v) {
    Log("StageBattleLose : config param error.");
    return false;
  }
  // -1 in the text accepts a loss in whatever battle; another number accepts only that battle.
  return *v == -1 || Value(b, "battleId") == *v;
}

bool GuideTriggerCondition::CheckXinwuCombine(const std::string& p, const BundlePtr& b) {
  const auto v = textutil::TryParseInt32(p);
  if (!v || !Has(b, "propId")) {
    Log("CheckXinwuCombine param :  leck of param");
    return false;
  }
  return Value(b, "propId") == *v;
}

// Either way to draw is enough: a ticket in the pack, or a red point on the free draw.
bool GuideTriggerCondition::CheckDiamondChouka() {
  if (PackData::Instance().GetPropNumById(kDiamondTicket) >= 1) return true;
  return ActiveData::Instance().getActiveRedPoint(kActiveDiamondFree) > 0;
}

// The text is "battle,series". It passes when that battle was lost, no owned hero belongs to the
// series and a draw can be made now, by ticket or for free.
bool GuideTriggerCondition::CheckNormalChouka(const std::string& p, const BundlePtr& b) {
  if (!Has(b, "battleId")) {
    Log("StageBattleLose param : bundle lack of element.");
    return false;
  }
  const auto parts = Split(p);
  if (parts.size() != 2) {
    Log("CheckNormalChouka :  config param has something wrong ！");
    return false;
  }
  const auto battle = textutil::TryParseInt32(parts[0]);
  const auto series = textutil::TryParseInt32(parts[1]);
  if (!battle || !series) return false;
  if (Value(b, "battleId") != *battle) return false;
  if (OwnsSeries(*series)) return false;
  if (PackData::Instance().GetPropNumById(kNormalTicket) > 0) return true;
  GuideOutside& outside = GuideServices::outside();
  // A ticket has already been ruled out here, so the free draw decides. A free time above 0 blocks
  // it even when free draws are left.
  if (outside.normalFreeTime() > 0) return false;
  return outside.normalFreeTimes() > 0;
}

// Meant for the first gem only: the bag must hold one, and a single gem set at one of the six team
// positions is enough to fail. The leader must also have reached the unlock level.
bool GuideTriggerCondition::CheckGemInlay() {
  if (PackData::Instance().GetPropsByType(ItemType::Gem, false).empty()) return false;
  // Without an equip team there is nothing to scan, and no gem counts as set.
  if (const EquipTeam* equips = Player().equipTeam.get()) {
    for (int i = 0; i < 6; ++i) {
      const EquipTeam::Slots* jewels = equips->getJewelPosAtTeamIndex(i);
      if (jewels && jewels->props_list_size() > 0) return false;
    }
  }
  return LeaderLevelReaches("JEWEL_UNLOCK_POS1");
}

// The text is "team position,slot", with -1 as the slot for whichever of the four is free. "1,-1"
// passes when the first position has a hero, equipment is unlocked and at least one empty slot has
// a matching piece in the bag.
bool GuideTriggerCondition::CheckEquipValid(const std::string& p) {
  const auto parts = Split(p);
  if (parts.size() != 2) {
    Log("CheckEquipValid: lack of elment");
    return false;
  }
  const auto teamPos = textutil::TryParseInt32(parts[0]);
  const auto equipPos = textutil::TryParseInt32(parts[1]);
  if (!teamPos || !equipPos) return false;
  if (*teamPos < 1 || *teamPos > 6) {
    Log("teampos must in 1-6");
    return false;
  }
  const int teamIndex = *teamPos - 1;
  // A position without a hero is refused before its slots are looked at, since empty slots there
  // would otherwise count as ready to fill.
  if (HeroPosAt(teamIndex) < 0) return false;
  const auto open = OpenLevel("EQUIP_UNLOCK");
  if (!open || Player().level < *open) return false;
  // This branch has to come before the range test below, which would refuse -1.
  if (*equipPos == -1) {
    for (int pos = 1; pos <= 4; ++pos) {
      if (SlotEmptyWithEquipInBag(teamIndex, pos)) return true;
    }
    return false;
  }
  if (*equipPos < 1 || *equipPos > 4) {
    Log("equippos must in 1-4");
    return false;
  }
  return SlotEmptyWithEquipInBag(teamIndex, *equipPos);
}

bool GuideTriggerCondition::CheckXinwuEquip(const std::string& p) {
  const auto pos = textutil::TryParseInt32(p);
  if (!pos) {
    Log("CheckXinwuEquip param : config leck of param");
    return false;
  }
  if (!LeaderLevelReaches("Plunder_Token")) return false;
  const GridRecords tokens = PackData::Instance().getTokenpkgInfoByPos(*pos);
  const EquipTeam* equips = Player().equipTeam.get();
  for (const auto& item : tokens) {
    if (!item) continue;
    // A token that has no team position is free to wear, and one free token is enough. Without an
    // equip team, the first token found counts as free.
    if (!equips || equips->getTokenTeamPosAtPackPos(item->pos()) < 0) return true;
  }
  return false;
}

bool GuideTriggerCondition::CheckSpecialEquip(const std::string& p, const BundlePtr& b) {
  const auto parts = Split(p);
  // The size is tested before indexing, so a text with one part never reads parts[1].
  const auto item = parts.size() == 2 ? textutil::TryParseInt32(parts[0]) : std::nullopt;
  const auto equipPos = parts.size() == 2 ? textutil::TryParseInt32(parts[1]) : std::nullopt;
  if (p.empty() || !item || !equipPos) {
    Log("CheckSpecialEquip param : config leck of param");
    return false;
  }
  if (*equipPos < 1 || *equipPos > 4) {
    Log("equippos must in 1-4");
    return false;
  }
  if (PackData::Instance().GetPropNumById(*item) <= 0) return false;
  const EquipTeam* equips = Player().equipTeam.get();
  // The slot must already be filled, the reverse of CheckEquipValid. teamPos is passed on as it
  // is, counted from 0, and a bundle without it reads as 0, the first position.
  return equips && equips->getEquipPackPosAtTeamPos(Value(b, "teamPos"), *equipPos) != -1;
}

bool GuideTriggerCondition::CheckEquipEvolution(const std::string& p) {
  if (p.empty()) {
    Log("CheckEquipEvolution : config param error.");
    return false;
  }
  const auto id = textutil::TryParseInt32(p);
  // Only status 2 passes; other values, higher ones included, do not.
  return id && PlayerServices::equipEvolution().GetEquipEvoStatus(*id) == 2;
}

bool GuideTriggerCondition::CheckEquipJL(const std::string& p, const BundlePtr& b) {
  if (p.empty() || !Has(b, "teampos") || !Has(b, "equippos")) {
    Log("CheckEquipJL  :  lack of element.");
    return false;
  }
  const auto parts = Split(p);
  if (parts.size() != 2) {
    Log("CheckEquipJL  : config  param lack of element.");
    return false;
  }
  const auto teamPos = textutil::TryParseInt32(parts[0]);
  const auto equipPos = textutil::TryParseInt32(parts[1]);
  if (!teamPos || !equipPos) {
    Log("CheckEquipJL  : config  param error.");
    return false;
  }
  // The bundle counts team positions from 0 and the text from 1, while slots count alike in both:
  // "2,3" passes for teampos 1 and equippos 3.
  return *teamPos == Value(b, "teampos") + 1 && *equipPos == Value(b, "equippos");
}

bool GuideTriggerCondition::CheckSoulCombine() { return RedDotManager::Instance().getSoulCombineState(); }

bool GuideTriggerCondition::CheckHeroSoul(const std::string& p) {
  const auto v = textutil::TryParseInt32(p);
  // The value must be exceeded: with the text "100", 100 souls fail and 101 pass.
  return v && Player().soulValue > *v;
}

bool GuideTriggerCondition::CheckQingPu(const std::string& p) {
  // The key is given without an offset, so the module's plain open level applies before the poem
  // in the text is looked at.
  if (!CheckLevelIsReach("QINPU_OPEN")) return false;
  const auto id = textutil::TryParseInt32(p);
  return id && GuideServices::outside().CanUnlockPoem(*id);
}

bool GuideTriggerCondition::CheckHeroSupport() { return HeroSupportTeam::canSupport(); }

bool GuideTriggerCondition::CheckTaskPreComplete(const std::string& p, const BundlePtr& b) {
  if (!b || !b->contains("list")) return false;
  const auto list = b->getValue<std::vector<int32_t>>("list");
  const auto id = textutil::TryParseInt32(p);
  // With an empty list or a text that is not a number there is nothing to look for.
  if (list.empty() || !id) return false;
  for (int32_t task : list) {
    if (task == *id) return true;
  }
  return false;
}

// The text is "hero,position", with -1 for whichever hero. "-1,3" passes when position 2 is
// filled, position 3 is empty and unlocked, and the player owns at least 3 heroes.
bool GuideTriggerCondition::CheckCardToTeam(const std::string& p, const BundlePtr& b) {
  const auto parts = Split(p);
  const auto hero = parts.size() >= 2 ? textutil::TryParseInt32(parts[0]) : std::nullopt;
  const auto n = parts.size() >= 2 ? textutil::TryParseInt32(parts[1]) : std::nullopt;
  if (!hero || !n) {
    Log("CheckCardToTeam : config param error.");
    return false;
  }
  // -2 marks a bundle without heroId. It differs from the 0 that Value would give, so a missing
  // hero cannot match a row that names hero 0.
  const int bundleHero = Has(b, "heroId") ? Value(b, "heroId") : -2;
  if (*hero != -1 && *hero != bundleHero) return false;
  // Position 1 is refused because the check looks at the position before it, which would be index
  // -1.
  if (*n < 2 || *n > 6) {
    Log("CardToTeamCheck para: teamIndex is wrong!");
    return false;
  }
  // Team positions here count from 1; the team counts from 0.
  if (HeroPosAt(*n - 2) < 0) return false;
  // There must be enough heroes to fill positions 1 to n, or the player would have none left to
  // put there.
  if (OwnedHeroes() < *n) return false;
  // The target itself must still be empty; a hero already standing there ends the need for the
  // guide.
  if (HeroPosAt(*n - 1) >= 0) return false;
  const auto open = OpenLevel("TeamPos_Pos" + std::to_string(*n));
  return open && *open <= Player().level;
}

bool GuideTriggerCondition::CheckHeroEvolution(const std::string& p, const BundlePtr& b) {
  if (p.empty()) {
    Log("CheckPlaceSelect : config param error.");
    return false;
  }
  if (!Has(b, "teampos")) {
    Log("CheckPlaceSelect param : bundle lack of element.");
    return false;
  }
  const auto parts = Split(p);
  if (parts.size() != 2) {
    Log("CheckPlaceSelect: config param lack of elment");
    // More than two parts are logged but still checked by their first two; fewer must stop here,
    // since parts[1] is read below.
    if (parts.size() < 2) return false;
  }
  const auto hero = textutil::TryParseInt32(parts[0]);
  if (!hero) {
    Log("CheckPlaceSelect : config param 1 error.");
    return false;
  }
  const auto n = textutil::TryParseInt32(parts[1]);
  if (!n) {
    Log("CheckPlaceSelect : config param 2 error.");
    return false;
  }
  if (*n < 1 || *n > 6) {
    Log("teampos must in 1-6");
    return false;
  }
  // With -1 the bundle decides, counting from 0: "-1,2" passes for teampos 1. With a named hero
  // teampos only has to be present, and the hero now standing at position n is compared.
  if (*hero == -1) return Value(b, "teampos") == *n - 1;
  const module_hero::PBHero* there = HeroAt(*n - 1);
  return there && there->base_info().hero_id() == *hero;
}

// Passes when the position in the text is the bundle's, has a hero and is unlocked. teamindex
// counts from 1 like the text, unlike teampos in the other checks: "3" needs teamindex 3, a hero
// at index 2 and TeamPos_Pos3 open.
bool GuideTriggerCondition::CheckHeroBuzhen(const std::string& p, const BundlePtr& b) {
  const auto n = textutil::TryParseInt32(p);
  if (!n) {
    Log("CheckPlaceSelect param : config param error.");
    return false;
  }
  if (!Has(b, "teamindex")) {
    Log("CheckHeroBuzhen  : bundle lack of element.");
    return false;
  }
  if (Value(b, "teamindex") != *n) return false;
  if (HeroPosAt(*n - 1) < 0) return false;
  const auto open = OpenLevel("TeamPos_Pos" + std::to_string(*n));
  return open && *open <= Player().level;
}

// The series is fixed here instead of coming from the row's text as in CheckNormalChouka, and
// neither tickets nor free draws are asked about.
bool GuideTriggerCondition::ChekcNormalChoukaSpecial() { return !OwnsSeries(3317); }
