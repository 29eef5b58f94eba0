// The dots computed and posted at once: bag, PvP, friends, energy gifts,
// guild boss award, activity battles, palace, shop, the equipment notice and
// soul combining, and the experience-book total.
#include "player/reddot/red_dot_manager.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "config/tables/equip.h"
#include "config/tables/hero.h"
#include "config/tables/item_kind.h"
#include "config/tables/active_battle.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "core/msg_manager.h"
#include "engine/debug.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/activity/active_data.h"
#include "player/model/config_tables.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/player_services.h"

namespace {

using namespace module_define;

// Uses the key "mainmenu", whereas sendMessage uses "active". A receiver looks the value up by
// key, so the two helpers are not interchangeable.
void PostMainMenu(int32_t msgId, bool value) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("mainmenu", value);
  MsgManager::Instance().SendMsg(msgId, bundle);
}

// The friend and energy-gift dots: nothing below the friends' open level.
void FriendDot(int32_t activeId, int32_t dotType) {
  // Below the open level nothing is posted, not even false, so receivers keep what they last
  // showed. Both dots share one message id, and DotType tells them apart: 0 for friend
  // applications, 1 for energy gifts.
  PlayerData& player = PlayerData::Instance();
  if (player.level < player.OpenLevelOf("FRIENDS_OPEN")) return;
  const ActiveCell* cell = ActiveData::Instance().getActive(activeId);
  // A missing activity or one without open data posts false.
  const bool value = cell && cell->ActiveOpenData && cell->ActiveOpenData->red_point() > 0;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("mainmenu", value);
  bundle->setValue("DotType", dotType);
  MsgManager::Instance().SendMsg(MsgID::MAINMENU_FRIEND_DOT, bundle);
}

// Null covers both a table that is not loaded and an item without a row, so callers need one
// check.
const EquipConfigData* EquipRow(int32_t itemId) {
  EquipConfig* equips = ConfigTable<EquipConfig>();
  return equips ? equips->getEquipConfigData(itemId) : nullptr;
}

}  // namespace

RedDotManager::RedDotManager() = default;

void RedDotManager::sendMessage(int32_t msgId, bool red) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("active", red);
  MsgManager::Instance().SendMsg(msgId, bundle);
}

// Lights the dot when the bag holds a box together with at least one of the item its row names as
// related. One such pair is enough, so the search stops there; otherwise false is posted, which
// clears an earlier dot.
void RedDotManager::calcBagDotStatus() {
  PackData& pack = PackData::Instance();
  OtherConfig* others = ConfigTable<OtherConfig>();
  if (others) {
    for (const ConstGridPtr& grid : pack.GetPropsByType(ItemType::Item, true)) {
      const OtherConfigData* row = others->getOtherData(GridItemId(*grid));
      if (!row || row->otherType != OtherType::Box) continue;
      if (pack.GetPropNumById(row->related) >= 1) {
        sendMessage(MsgID::BASE_UI_BAG_DOT, true);
        return;
      }
    }
  }
  sendMessage(MsgID::BASE_UI_BAG_DOT, false);
}

void RedDotManager::calcPvpDotStatus() {
  const bool active =
      pvpDotStatus(PvpType::Plunder) > 0 || pvpDotStatus(PvpType::Arena) > 0 || pvpDotStatus(PvpType::Military) > 0;
  sendMessage(MsgID::BASE_UI_PVP_DOT, active);
}

// The result is a count to compare with 0, and its source differs by type: arena and military use
// the activity's red point, while plunder uses the number of plunder tokens in the bag.
int32_t RedDotManager::pvpDotStatus(PvpType type) {
  switch (type) {
    case PvpType::Arena: return ActiveData::Instance().getActiveRedPoint(ACTIVE_ARENA);
    case PvpType::Military: return ActiveData::Instance().getActiveRedPoint(ACTIVE_KUNGFU);
    case PvpType::Plunder: {
      int32_t openLevel = 0;
      // openLevel is only there to receive the call's output. While plunder is locked, tokens
      // already in the bag do not light the dot.
      if (!Player().getPvpOpenStatus(PvpType::Plunder, openLevel)) return 0;
      return PackData::Instance().GetPropNumById(ItemConfig::Plunder_Token_Item);
    }
    default: return 0;
  }
}

void RedDotManager::calcFriendDotStatus() { FriendDot(ACTIVE_FRIENDS_APPLY_LIST, 0); }

void RedDotManager::calcGainEneryDotStatus() { FriendDot(ACTIVE_FRIENDS_OBTAIN_ENERGY, 1); }

void RedDotManager::calcGuildBossAwardDotStatus() {
  PlayerData& player = PlayerData::Instance();
  if (player.level < player.OpenLevelOf("GUILD_OPEN")) return;
  const ActiveCell* cell = ActiveData::Instance().getActive(ACTIVE_GUILD_BOX_AWARD);
  // The activity has to be open as well as have a red point. Below the guild's open level the
  // function returned earlier without posting.
  const bool value = cell && cell->ActiveOpenData && cell->ActiveOpenData->open() > 0 &&
                     cell->ActiveOpenData->red_point() > 0;
  PostMainMenu(MsgID::GUILD_BOSS_AWARD_DOT, value);
}

void RedDotManager::calcActiveBattleDotStatus() {
  ActiveData& actives = ActiveData::Instance();
  std::vector<ActiveCell*> cells = actives.getAllActiveBattle();
  // The local vector is a copy, so adding the lucky cat leaves the activity data unchanged. It
  // goes last, after the battle activities.
  if (ActiveCell* cat = actives.getActive(ACTIVE_LUCKY_CAT)) cells.push_back(cat);
  for (const ActiveCell* cell : cells) {
    const int32_t redPoint = cell->getRedPoint();
    // Activities without a red point are skipped before the switch, so the cases below add further
    // conditions to a red point of at least 1.
    if (redPoint < 1) continue;
    bool on = false;
    switch (cell->ActiveId) {
      case ACTIVE_BATTLE_NEI_WU_FU:
      case ACTIVE_BATTLE_YU_SHAN_FANG: on = checkAvtiveBattleListDotStatus(cell->ActiveId); break;
      case ACTIVE_LUCKY_CAT: {
        LuckyCat& cat = PlayerServices::luckyCat();
        // The comparison below uses the limit known now and does not wait for the reply. With a
        // limit of 10, a red point of 9 stays dark and 10 lights the dot.
        if (!cat.IsInit()) NetManager::Instance().GameRequest().RequestBuyMoneyInfo(false);
        on = redPoint >= cat.maxLuckyTimes();
        break;
      }
      default: on = true; break;
    }
    if (on) {
      sendMessage(MsgID::BASE_UI_ACTIVE_DOT, true);
      return;
    }
  }
  sendMessage(MsgID::BASE_UI_ACTIVE_DOT, false);
}

// Judges by the first battle of the list only. If its recommendation is level 30, a player at
// level 30 passes and one at 29 does not; the power type compares maxPower in the same way. A
// missing row or another type gives false.
bool RedDotManager::checkAvtiveBattleListDotStatus(int32_t activeId) {
  ActiveBattleListConfig* lists = ConfigTable<ActiveBattleListConfig>();
  const ActiveBattleListData* row = lists ? lists->getActiveBattleData(activeId) : nullptr;
  if (!row) return false;
  const PlayerData& player = PlayerData::Instance();
  switch (row->battle1.BattleRecommendType) {
    case ReconmendType::Power: return player.maxPower >= row->battle1.BattleRecommend;
    case ReconmendType::Level: return player.level >= row->battle1.BattleRecommend;
    default: return false;
  }
}

void RedDotManager::calcPalaceDotStatus() {
  const ActiveCell* cell = ActiveData::Instance().getActive(ACTIVE_PALACE);
  sendMessage(MsgID::PALACE_SHOW_RED_DOT, cell && cell->ActiveOpenData && cell->ActiveOpenData->red_point() > 0);
}

// Returns the state instead of posting it, unlike the other dot calculations here.
bool RedDotManager::calcShopDotStatus() {
  const ActiveData& actives = ActiveData::Instance();
  return actives.getActiveRedPoint(ACTIVE_COMMON_CARD_FREE_TIME) + actives.getActiveRedPoint(ACTIVE_DIAMOND_CARD_FREE_TIME) > 0;
}

// Rebuilds the cache of the best spare quality per equipment part. Entry i belongs to part i + 1,
// and 0 means there is nothing spare for that part.
void RedDotManager::onRefreshBag() {
  mBagEquipQuality.clear();
  const EquipTeam* team = Player().equipTeam.get();
  for (int32_t part = 1; part <= 4; ++part) {
    int32_t best = 0;
    for (const ConstGridPtr& grid : PackData::Instance().getEquippkgInfoByPos(static_cast<EquipPos>(part))) {
      // Equipment already worn by the team is not spare, so it is left out of the best quality.
      if (team && team->getEquipTeamPosAtPackPos(grid->pos()) >= 0) continue;
      if (const EquipConfigData* row = EquipRow(GridItemId(*grid))) best = std::max(best, row->equipQuality);
    }
    mBagEquipQuality.push_back(best);
  }
}

// Finds the one team position to notify about better equipment, taking the parts in order and
// stopping at the first that yields a target. A call with change set does nothing.
void RedDotManager::onEquipChangeRefresh(bool change) {
  if (change) return;
  if (mBagEquipQuality.empty()) onRefreshBag();
  PlayerData& player = Player();
  const int32_t openLevel = player.OpenLevelOf("EQUIP_UNLOCK");
  const EquipTeam* team = player.equipTeam.get();
  std::array<std::optional<bool>, kTeamPositions> closed;
  // Whether a position can take equipment does not depend on the part, so it is worked out once,
  // on first need, and reused. The empty optional means not worked out yet.
  auto isClosed = [&](int32_t j) {
    if (!closed[j]) closed[j] = HeroAt(j) == nullptr || player.level < openLevel;
    return *closed[j];
  };
  for (size_t i = 0; i < mBagEquipQuality.size(); ++i) {
    const int32_t spare = mBagEquipQuality[i];
    if (spare == 0) continue;
    int32_t best = 99;
    int32_t target = -1;
    // Every team position that holds a hero, wherever it stands.
    for (int32_t j = 0; j < kTeamPositions; ++j) {
      if (isClosed(j)) continue;
      // Cache index i stands for part i + 1. Without a team object the result is -1, which is
      // handled as an empty slot.
      const int32_t packPos = team ? team->getEquipPackPosAtTeamPos(j, static_cast<int32_t>(i) + 1) : -1;
      const module_props::PBPropsGrid2* worn = packPos >= 0 ? PackData::Instance().GetPropByPos(packPos) : nullptr;
      // An empty slot wins at once, even over a weaker item found at an earlier position. If
      // position 0 wears quality 2 and position 1 wears nothing, the notice names position 1.
      if (!worn) {
        onSendMessageStatude(j);
        return;
      }
      const EquipConfigData* row = EquipRow(GridItemId(*worn));
      // Returns without posting, so the last notice sent stays in force.
      if (!row) {
        engine::Debug::LogError("equipment notice: the equipment worn at bag position " + std::to_string(packPos) +
                                " has no equipment row; no notice");
        return;
      }
      // Picks the weakest worn item that the spare one beats. With a spare of quality 4 and worn
      // qualities 3, 2 and 5, the position wearing 2 is chosen; on a tie the earlier position
      // stays.
      if (row->equipQuality < spare && row->equipQuality < best) {
        best = row->equipQuality;
        target = j;
      }
    }
    if (target >= 0) {
      onSendMessageStatude(target);
      return;
    }
  }
  // A teamPos of -1 says that no position has anything to gain.
  onSendMessageStatude(-1);
}

void RedDotManager::onBagChangeRefresh() {
  // The cache has to be rebuilt first: onEquipChangeRefresh fills it only when it is empty and
  // would otherwise compare against the old bag.
  onRefreshBag();
  onEquipChangeRefresh(false);
}

void RedDotManager::onSendMessageStatude(int32_t teamPos) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", teamPos);
  MsgManager::Instance().SendMsg(MsgID::MAINMENU_EQUIPNOTIFY, bundle);
}

void RedDotManager::calExpBook() {
  int32_t sum = 0;
  // The two arrays are read in step, so the value at k must belong to the book id at k. Three
  // books worth 100 and two worth 500 give 1300.
  for (size_t k = 0; k < expBooKIds.size(); ++k) sum += PackData::Instance().GetPropNumById(expBooKIds[k]) * expCounts[k];
  mAllExps = sum;
}

void RedDotManager::setSoulCombine() {
  PlayerData& player = Player();
  HeroConfig* heroes = ConfigTable<HeroConfig>();
  SoulConfig* souls = ConfigTable<SoulConfig>();
  // Ownership is judged by series, so owning one hero of a series rules out combining souls for
  // another hero of that series.
  std::vector<int32_t> ownedSeries;
  for (const auto& [pos, hero] : player.heroPackage) {
    const HeroConfigData* row = heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
    if (row && std::find(ownedSeries.begin(), ownedSeries.end(), row->seriesId) == ownedSeries.end()) {
      ownedSeries.push_back(row->seriesId);
    }
  }
  for (const ConstGridPtr& soul : player.getSoulPkgInfo()) {
    const int32_t soulId = GridItemId(*soul);
    const SoulConfigData* soulRow = souls ? souls->getSoulConfigDataBySoulId(soulId) : nullptr;
    // A soul or hero without a row ends the whole pass: canSoulCombine keeps its value and no
    // message is posted.
    if (!soulRow) {
      engine::Debug::LogError(" the soulId is Errow : " + std::to_string(soulId));
      return;
    }
    const HeroConfigData* heroRow = heroes ? heroes->getHeroConfigData(soulRow->HeroId) : nullptr;
    if (!heroRow) {
      engine::Debug::LogError(" the heroId is Errow : " + std::to_string(soulRow->HeroId));
      return;
    }
    const bool owned = std::find(ownedSeries.begin(), ownedSeries.end(), heroRow->seriesId) != ownedSeries.end();
    // The amount is checked for each bag entry by itself. If a hero needs 20 souls, an entry of 19
    // does not qualify and one of 20 does. Series 3001 and 3002 never light the dot.
    if (!owned && heroRow->seriesId != 3001 && heroRow->seriesId != 3002 &&
        soul->props().props_info().props_num() >= soulRow->Count) {
      // Set before the message goes out, so a receiver that reads the flag sees the new value. The
      // guide trigger is sent on every pass that finds a soul to combine, not only the first.
      canSoulCombine = true;
      PostMainMenu(MsgID::MAINMENU_HEROS_DOT, true);
      SendTrigger(GuideTrigger::soul_combine_avaliable, nullptr);
      return;
    }
  }
  // Reached only when no soul qualified, so this clears a dot lit by an earlier pass.
  canSoulCombine = false;
  PostMainMenu(MsgID::MAINMENU_HEROS_DOT, false);
}

void RedDotManager::SendTrigger(GuideTrigger trigger, const BundlePtr& bundle) {
  // The guide service takes plain integers, so the enum is converted here and callers can keep
  // using the named triggers.
  PlayerServices::guide().SendTrigger(static_cast<int32_t>(trigger), bundle);
}
