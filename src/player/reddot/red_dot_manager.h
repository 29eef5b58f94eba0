#pragma once
// The notification dots of one login: whether something can be done on an
// entry of the main menu, the base bar and the hero-team screen. Each dot is
// recomputed when a network handler or a screen calls its operation (after
// the player state changed) and is announced with one bus event; the
// per-team-position dot sets are cached and also answer direct questions.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/tables/pvp.h"
#include "bundle/bundle.h"
#include "core/singleton.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/model/team_pos_status.h"

// The tabs of the hero-team screen.
enum class HeroTeamType : int32_t { Infos = 1, Equip = 2, Jewel = 3, Token = 4, Advance = 5 };

// The tutorial situations these dots report.
enum class GuideTrigger : int32_t {
  soul_combine_avaliable = 38,
  equip_jinglian = 48,
  hero_to_team_index = 100,
  hero_evolution_avaliable = 101,
};

class RedDotManager : public Singleton<RedDotManager> {
 public:
  static constexpr int kTeamPositions = 6;

  RedDotManager();

  // The player data of the current login (never a dropped one).
  static PlayerData& Player() { return PlayerData::Instance(); }

  // ---- Dots posted at once

  static void sendMessage(int32_t msgId, bool red);
  static void calcBagDotStatus();
  void calcPvpDotStatus();
  int32_t pvpDotStatus(PvpType type);
  static void calcFriendDotStatus();
  static void calcGainEneryDotStatus();
  static void calcGuildBossAwardDotStatus();
  static void calcActiveBattleDotStatus();
  static bool checkAvtiveBattleListDotStatus(int32_t activeId);
  static void calcPalaceDotStatus();
  static bool calcShopDotStatus();
  void onRefreshBag();
  void onEquipChangeRefresh(bool change);
  void onBagChangeRefresh();
  static void onSendMessageStatude(int32_t teamPos);
  void calExpBook();
  void setSoulCombine();
  bool getSoulCombineState() const { return canSoulCombine; }

  // ---- Team-position dot sets

  std::map<std::string, bool> refreshHeroInfos(int32_t teamPos);
  std::map<int32_t, bool> refresEquipAndTokens(int32_t teamPos);
  std::map<int32_t, bool> refreshJewdls(int32_t teamPos);
  std::map<int32_t, bool> refreshXinjis(int32_t teamPos);
  void InitRedDot();
  void onRefreshInfo();
  void onRefreshEquip();
  void onRefreshJewel();
  void onRefreshXinji();
  void onRefreshAll();
  void onrefreshStatus();
  const TeamPosStatus& getStatusByTeam(int32_t team);
  // One entry per team position: the tab's set holds a true value; empty for Advance.
  std::vector<bool> getTabRedDot(HeroTeamType type);
  // The slot flags of a team position, or null before its first build.
  const std::map<int32_t, EquipPartData>* getEquipIndexData(int32_t teamPos) const;
  static bool onCheckPos(EquipPos pos);
  static bool onCheckTokenPos(int32_t pos);
  bool checkTokenUpgrade(int32_t teamPos, int32_t tokenIndex);
  static bool CalcJewelInlayByTeamPos(int32_t teamPos);
  static bool CalcJewelInlayByAllHero();
  static bool CalcJewelCompose();

  // ---- State (read by tests and screens)

  const std::vector<int32_t>& BagEquipQuality() const { return mBagEquipQuality; }
  int32_t AllExps() const { return mAllExps; }
  bool InitDot() const { return mInitDot; }
  bool HasTeamStatus(int32_t team) const { return mDicTeamStatu.count(team) != 0; }

  std::array<int32_t, 4> expBooKIds{21401, 21402, 21403, 21404};
  std::array<int32_t, 4> expCounts{500, 2000, 10000, 50000};

 private:
  enum class SetKind { kHero, kEquip, kJewel, kXinji };
  // The hero standing at a team position, or null.
  const module_hero::PBHero* HeroAt(int32_t teamPos);
  bool HeroStandsAt(int32_t teamPos);
  TeamPosStatus BuildStatus(int32_t teamPos);
  // Builds the positions on the first refresh; true when it built every one of them just now.
  bool InitEveryPosition();
  void RefreshSets(SetKind kind);
  static void SendTrigger(GuideTrigger trigger, const BundlePtr& bundle);
  static void SendTriggerAt(GuideTrigger trigger, int32_t teamPos);

  std::map<int32_t, std::map<int32_t, EquipPartData>> mDicEquips;
  std::vector<int32_t> mBagEquipQuality;
  std::map<int32_t, TeamPosStatus> mDicTeamStatu;
  int32_t mAllExps = 0;
  bool mInitDot = false;
  std::map<std::string, bool> mDicHeroInfos;
  std::map<int32_t, bool> mDicEquipAndTokens;
  std::map<int32_t, bool> mDicJewels;
  std::map<int32_t, bool> mDicXinjis;
  bool canSoulCombine = false;
};
