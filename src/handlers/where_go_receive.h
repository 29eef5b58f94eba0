#pragma once
// The emperor trip's replies: the map on entry and after a reset, the results
// of its battles and of the boss, and a bought reset. They keep the trip's
// data and tell the map screens; the fights themselves start in FightReceive.
#include <cstdint>
#include <memory>

class NetManager;
namespace module_find_emperor {
class PBEnterEmperorRes;
class PBEmperorFightBattleResultRes;
class PBEmperorFightBossResultRes;
class PBEmperorResetRes;
class PBMsgEmperorBuyResetNumRes;
}  // namespace module_find_emperor

class WhereGoReceive {
 public:
  static void Register(NetManager& manager);

  static void onWhereGoEnter(uint16_t, const std::shared_ptr<module_find_emperor::PBEnterEmperorRes>& res);
  static void onWhereGoFightResult(uint16_t,
                                   const std::shared_ptr<module_find_emperor::PBEmperorFightBattleResultRes>& res);
  static void onWhereGoFightBossResult(uint16_t,
                                       const std::shared_ptr<module_find_emperor::PBEmperorFightBossResultRes>& res);
  static void onWhereGoReset(uint16_t, const std::shared_ptr<module_find_emperor::PBEmperorResetRes>& res);
  static void onWhereGoBuyResetNum(uint16_t,
                                   const std::shared_ptr<module_find_emperor::PBMsgEmperorBuyResetNumRes>& res);
};
