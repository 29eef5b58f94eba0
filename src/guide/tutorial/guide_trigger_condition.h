#pragma once
// The condition of each trigger kind: a pure test of a guide row's parameter
// (written by the designers), the trigger's bundle and the player's state.
// Bad parameters or bundles log and fail; nothing is shown to the player.
#include <string>

#include "bundle/bundle.h"

class GuideTriggerCondition {
 public:
  // Dispatches on the bundle's "trigger".
  static bool Check(const BundlePtr& b, const std::string& p);

  static bool CommandCheck(const std::string& cmd, const std::string& param);

  static bool CheckLevelIsReach(const std::string& p);
  static bool CheckStageStarAward(const std::string& p, const BundlePtr& b);
  static bool CheckStageBoxAward(const std::string& p, const BundlePtr& b);
  static bool CheckStageBattleLose(const std::string& p, const BundlePtr& b);
  static bool CheckXinwuCombine(const std::string& p, const BundlePtr& b);
  static bool CheckDiamondChouka();
  static bool CheckNormalChouka(const std::string& p, const BundlePtr& b);
  static bool CheckGemInlay();
  static bool CheckEquipValid(const std::string& p);
  static bool CheckXinwuEquip(const std::string& p);
  static bool CheckSpecialEquip(const std::string& p, const BundlePtr& b);
  static bool CheckEquipEvolution(const std::string& p);
  static bool CheckEquipJL(const std::string& p, const BundlePtr& b);
  static bool CheckSoulCombine();
  static bool CheckHeroSoul(const std::string& p);
  static bool CheckQingPu(const std::string& p);
  static bool CheckHeroSupport();
  static bool CheckTaskPreComplete(const std::string& p, const BundlePtr& b);
  static bool CheckCardToTeam(const std::string& p, const BundlePtr& b);
  static bool CheckHeroEvolution(const std::string& p, const BundlePtr& b);
  static bool CheckHeroBuzhen(const std::string& p, const BundlePtr& b);
  static bool CheckSmithySuccess() { return true; }
  static bool CheckPlaceSelect() { return true; }
  static bool CheckArenaRansakUp() { return true; }
  static bool ChekcNormalChoukaSpecial();
};
