#pragma once
// The record of the fight in progress and the end of a fight by fight type:
// the stars from the dead counts, then the type's result request, result
// screen or fight-end event.
#include <memory>
#include <vector>

#include "battle/report/battle_type.h"
#include "bundle/bundle.h"

namespace module_fight {
class PBFightEndReportList;
}

// The module to open after a fight.
enum class BattleFinishJumpTo : int {
  None = 0, ChouKa = 1, Army = 2, Equip = 3, Plunder = 4, WorldMap = 5, Military = 6,
  ChooseDefaultHero = 7, WhereGo = 8, Team = 9, GemInlay = 10,
};

class PassRefusalWatch;

class FightData {
 public:
  using BattleType = fight::BattleType;

  FightData();
  ~FightData();

  static FightData& Instance();
  static void ResetInstance();

  int decId = -1;
  int loop = 0;
  int Star = 0;
  int mAudioId = 101;
  int battleId = -1;
  BundlePtr fightData;
  bool isBattleReplay = false;
  BattleType fightType = fight::BattleType::Normal;
  const std::vector<BattleType> autoFightTypes = {fight::BattleType::Plunder,   fight::BattleType::Arena,
                                                  fight::BattleType::GuildBoss, fight::BattleType::PalaceFight,
                                                  fight::BattleType::ServerFight, fight::BattleType::Friend};
  const std::vector<BattleType> nonautoFightTypes = {fight::BattleType::FirstBattle, fight::BattleType::Normal,
                                                     fight::BattleType::Active,      fight::BattleType::Military,
                                                     fight::BattleType::WhereGo,     fight::BattleType::ActiveQingliang};

  void SetFightData(BundlePtr bundle, int battleId, fight::BattleType type, bool isReplay);
  void ClearCurrentData();
  // The stars of a won fight grade the own losses; of a lost one, the enemy's.
  void SetStar(bool isWin, int srcDie, int decDie);
  // `report` may be null when an automatic fight is left early.
  void FightEnd(bool isWin, const module_fight::PBFightEndReportList* report, int srcDie, int decDie);

  // The drops of a won campaign fight came: the server took the result.
  void PassResultArrived();

  static constexpr const char* kLosePopup = "panels/BattleLosePopup";
  static constexpr int kGuideLoseNormalChouka = 45;
  static constexpr int kGuideBattleLose = 34;

 private:
  // Armed while a won campaign fight waits for its drops.
  std::unique_ptr<PassRefusalWatch> passWatch_;
};
