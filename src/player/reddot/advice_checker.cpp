/*
 * Runs a fixed series of checks over the player's team, heroes and equipment flags and collects
 * the first advices that apply. The checks on equipment and hero evolution read flags held by
 * RedDotManager, so their answers are as fresh as those flags. The others look at the team and the
 * owned heroes directly or ask RedDotManager for a result per position.
 */
#include "player/reddot/advice_checker.h"

#include "config/tables/hero.h"
#include "player/model/config_tables.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"

namespace {

int32_t ColorOf(const module_hero::PBHero& hero) {
  HeroConfig* heroes = ConfigTable<HeroConfig>();
  const HeroConfigData* row = heroes ? heroes->getHeroConfigData(hero.base_info().hero_id()) : nullptr;
  // A missing table or row gives 0, so an unknown hero does not pass the "above 3" tests below.
  return row ? row->color : 0;
}

int32_t TeamCount() {
  const PlayerData& player = PlayerData::Instance();
  return player.heroTeam ? player.heroTeam->heros() : 0;
}

HeroList OwnedHeroes() {
  const PlayerData& player = PlayerData::Instance();
  return player.getHerosPkgInfo(player.SortType(), player.SortOrder());
}

// The first slot, over team positions 0 to 5, whose flag is set; positions
// without slot flags yet are passed over.
bool AnySlot(bool EquipPartData::*flag) {
  // The flag is chosen by a pointer to member, so the wear, upgrade and evolution checks share
  // this walk.
  RedDotManager& dots = RedDotManager::Instance();
  for (int32_t teamPos = 0; teamPos < RedDotManager::kTeamPositions; ++teamPos) {
    const std::map<int32_t, EquipPartData>* slots = dots.getEquipIndexData(teamPos);
    if (!slots) continue;
    for (const auto& [part, data] : *slots) {
      if (data.*flag) return true;
    }
  }
  return false;
}

}  // namespace

AdviceChecker::AdviceChecker() {
  // The order of this list is the priority of the advices. The lambdas capture this, so they are
  // tied to this one object.
  m_List = {
      [this] { return AdviceToChouka(); },     [this] { return AdviceToShangZhen(); },
      [this] { return AdviceToEquip(); },      [this] { return AdviceToUpgrade(); },
      [this] { return AdviceToHeroEvo(); },    [this] { return AdviceToEquipEvo(); },
      [this] { return AdviceToGemInlay(); },
  };
}

std::vector<EAdviceItem> AdviceChecker::GetAdvices() {
  std::vector<EAdviceItem> advices;
  for (const CheckFunc& check : m_List) {
    if (!check) continue;
    const EAdviceItem advice = check();
    if (advice != EAdviceItem::None) advices.push_back(advice);
    // Later checks are not run once two advices are found. If wearing and strengthening both apply
    // after two misses, the hero evolution check is not reached.
    if (static_cast<int>(advices.size()) >= MAX_ADVICE_ITEM_COUNT) break;
  }
  if (advices.empty()) advices.push_back(EAdviceItem::ChouKa);
  return advices;
}

// Applies only while the team has a free place and no owned hero has a colour above 3. With no
// heroes at all it applies too.
EAdviceItem AdviceChecker::AdviceToChouka() {
  if (TeamCount() >= PlayerData::Instance().UnlockArmCount()) return EAdviceItem::None;
  for (const auto& hero : OwnedHeroes()) {
    if (ColorOf(*hero) > 3) return EAdviceItem::None;
  }
  return EAdviceItem::ChouKa;
}

// Needs a hero above colour 3 outside the team, so it cannot apply together with AdviceToChouka.
// When the team count equals the package count, nobody is left to add.
EAdviceItem AdviceChecker::AdviceToShangZhen() {
  PlayerData& player = PlayerData::Instance();
  const int32_t inTeam = TeamCount();
  if (inTeam >= player.UnlockArmCount() || inTeam == static_cast<int32_t>(player.heroPackage.Count())) {
    return EAdviceItem::None;
  }
  for (const auto& hero : OwnedHeroes()) {
    const bool outside = !player.heroTeam || player.heroTeam->getTeamIndex(hero->pack_pos()) < 0;
    if (outside && ColorOf(*hero) > 3) return EAdviceItem::ShangZhen;
  }
  return EAdviceItem::None;
}

EAdviceItem AdviceChecker::AdviceToEquip() {
  return AnySlot(&EquipPartData::canWear) ? EAdviceItem::EquipWear : EAdviceItem::None;
}

EAdviceItem AdviceChecker::AdviceToUpgrade() {
  return AnySlot(&EquipPartData::canUp) ? EAdviceItem::EquipStrength : EAdviceItem::None;
}

EAdviceItem AdviceChecker::AdviceToHeroEvo() {
  RedDotManager& dots = RedDotManager::Instance();
  for (int32_t teamPos = 0; teamPos < RedDotManager::kTeamPositions; ++teamPos) {
    const TeamPosStatus& status = dots.getStatusByTeam(teamPos);
    // A position whose status has no "canEvo" entry counts as not ready.
    auto it = status.mDicHeroInfos.find("canEvo");
    if (it != status.mDicHeroInfos.end() && it->second) return EAdviceItem::HeroEvo;
  }
  return EAdviceItem::None;
}

EAdviceItem AdviceChecker::AdviceToEquipEvo() {
  return AnySlot(&EquipPartData::canEvo) ? EAdviceItem::EquipEvo : EAdviceItem::None;
}

// Stops at the first position that reports a jewel to inlay.
EAdviceItem AdviceChecker::AdviceToGemInlay() {
  for (int32_t teamPos = 0; teamPos < RedDotManager::kTeamPositions; ++teamPos) {
    if (RedDotManager::CalcJewelInlayByTeamPos(teamPos)) return EAdviceItem::GemInlay;
  }
  return EAdviceItem::None;
}
