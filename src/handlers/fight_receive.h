#pragma once
// Fights the server sends on its own (a new player's first battle, a fight
// against a computer opponent pushed for testing, a server-computed fight sent
// for replay) and the emperor trip's fights. Each posts the fight start with its report.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bundle/bundle.h"

class NetManager;
namespace module_drop {
class PBDropList;
}
namespace module_fight {
class PBFightReport;
class PBMsgFirstFightRes;
class PBMsgRoleFightWithNPC;
class PBMsgS2CLoadFightReport;
}  // namespace module_fight
namespace module_find_emperor {
class PBEmperorFightBattleRes;
class PBEmperorFightBossRes;
}  // namespace module_find_emperor

class FightReceive {
 public:
  // The first battle's config id.
  static constexpr int32_t kFirstBattleId = 9999;

  static void Register(NetManager& manager);
  // Puts the provider of a fight the client computes; a report the rules
  // cannot play is logged and told to the player, and false: no fight starts,
  // so none is reported as won.
  static bool PutComputedFight(Bundle& bundle, const module_fight::PBFightReport& report,
                               std::optional<std::vector<module_drop::PBDropList>> boxes);

  static void onFirstBattle(uint16_t, const std::shared_ptr<module_fight::PBMsgFirstFightRes>& res);
  static void onNPCFight(uint16_t, const std::shared_ptr<module_fight::PBMsgRoleFightWithNPC>& msg);
  static void OnReceiveServerReport(uint16_t, const std::shared_ptr<module_fight::PBMsgS2CLoadFightReport>& msg);
  // The emperor trip's battles and its boss; their boxes are not passed on.
  static void onWhereGoFight(uint16_t, const std::shared_ptr<module_find_emperor::PBEmperorFightBattleRes>& res);
  static void onWhereGoFightBoss(uint16_t, const std::shared_ptr<module_find_emperor::PBEmperorFightBossRes>& res);
};
