/*
 * Keeps the emperor trip's state in the WhereGoInfo singleton and reports changes through bus
 * events or the win and lose popups. The entry reply fills the whole state; the reset and purchase
 * replies renew parts of it and carry the rest over, so entry has to come first. Both fight
 * handlers ask ShowLoss before anything else, so only a win reaches the stored data.
 */
#include "handlers/where_go_receive.h"

#include <vector>

#include "battle/module_battle.pb.h"
#include "core/msg_id.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "player/palace/where_go_info.h"

using namespace handlers;
using namespace module_find_emperor;

namespace {

// Copies the groups out of the repeated field, so they outlive the reply.
std::vector<PBEmperorBattle> Groups(const PBEmperorBattleList& list) {
  return {list.battle_list().begin(), list.battle_list().end()};
}

// A lost (or drawn) result: the lose popup a second later, nothing else changes.
bool ShowLoss(int32_t fightResult) {
  // Only 1 counts as a win. For any other result the returned true makes the caller stop before it
  // touches the trip's data.
  if (fightResult == 1) return false;
  HandlerServices::ui().ShowPopupDelayed("panels/BattleLosePopup", nullptr, 1.0f);
  return true;
}

// The win popup with the award and three stars (battle id 0 for the boss).
void ShowWin(int32_t battleId, const module_drop::PBDropList& award) {
  auto drop = std::make_shared<module_battle::PBMsgPassBattleDrop>();
  drop->set_battle_id(battleId);
  *drop->mutable_battle_drop()->mutable_drop_list() = award;
  drop->set_star(3);
  HandlerServices::ui().ShowPopup("panels/BattleWinPopup", BundleWith("drop", drop));
}

}  // namespace

void WhereGoReceive::Register(NetManager& manager) {
  manager.Register<PBEnterEmperorRes>(ID_ENTER_EMPEROR_RES, onWhereGoEnter);
  manager.Register<PBEmperorFightBattleResultRes>(ID_EMPEROR_FIGHT_BATTLE_RESULT_RES, onWhereGoFightResult);
  manager.Register<PBEmperorFightBossResultRes>(ID_EMPEROR_FIGHT_BOSS_RESULT_RES, onWhereGoFightBossResult);
  manager.Register<PBEmperorResetRes>(ID_EMPEROR_RESET_RES, onWhereGoReset);
  manager.Register<PBMsgEmperorBuyResetNumRes>(ID_EMPEROR_BUY_RESET_NUM_RES, onWhereGoBuyResetNum);
}

void WhereGoReceive::onWhereGoEnter(uint16_t, const std::shared_ptr<PBEnterEmperorRes>& res) {
  WhereGoInfo& info = WhereGoInfo::Instance();
  info.FragList = std::make_shared<module_drop::PBDropList>(res->frag_list());
  info.BattleList = Groups(res->battle_list());
  // The values are matched to the fields by position, so they must follow the order in
  // WhereGoBaseData, here and in the two handlers that rebuild it below.
  info.BaseData = {res->remain_reset_num(), res->vip_alarm(), res->next_reset_cost(), res->remain_buy_reset_num(),
                   res->boss_battle_id()};
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("battlelist", info.BattleList);
  const auto& frags = res->frag_list().props_list();
  bundle->setValue("fraglist", std::vector<module_props::PBPropsInfo>(frags.begin(), frags.end()));
  Post(MsgID::WHEREGO_BATTLE_REFRESH, bundle);
}

void WhereGoReceive::onWhereGoFightResult(uint16_t, const std::shared_ptr<PBEmperorFightBattleResultRes>& res) {
  if (ShowLoss(res->fight_result())) return;
  WhereGoInfo& info = WhereGoInfo::Instance();
  // Must run while FragList still holds the former list; after the next line the old and new
  // fragments could no longer be told apart.
  info.FindNewFrag(res->frag_list());
  info.FragList = std::make_shared<module_drop::PBDropList>(res->frag_list());
  // A reply without its battle reads as battle 0, which no map holds.
  const PBEmperorBattleStatus& cur = res->cur_battle();
  // If battle 5 was won and 6 is next, 6 gets its new status first and then 5 is refreshed. If the
  // reply names 5 as next too, only the refresh runs.
  if (res->next_battle_id() != cur.id()) info.setNewStatus(res->next_battle_id(), 0);
  info.refreshNewStatus(cur, 0);
  ShowWin(cur.id(), res->drop_list());
}

void WhereGoReceive::onWhereGoFightBossResult(uint16_t, const std::shared_ptr<PBEmperorFightBossResultRes>& res) {
  if (ShowLoss(res->fight_result())) return;
  // The marks of the last won battle stay.
  WhereGoInfo::Instance().FragList = std::make_shared<module_drop::PBDropList>(res->frag_list());
  ShowWin(0, res->drop_list());
}

void WhereGoReceive::onWhereGoReset(uint16_t, const std::shared_ptr<PBEmperorResetRes>& res) {
  WhereGoInfo& info = WhereGoInfo::Instance();
  info.BattleList = Groups(res->battle_list());
  // The VIP alarm and the boss battle id are carried over from the held data; the three reset
  // values come from the reply.
  const WhereGoBaseData held = info.BaseData;
  info.BaseData = {res->remain_reset_num(), held.vip_alarm, res->next_reset_cost(), res->remain_buy_reset_num(),
                   held.boss_battle_id};
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("reset", res->remain_reset_num());
  bundle->setValue("battlelist", info.BattleList);
  Post(MsgID::WHEREGO_RESETTIMES_REFRESH, bundle);
}

void WhereGoReceive::onWhereGoBuyResetNum(uint16_t, const std::shared_ptr<PBMsgEmperorBuyResetNumRes>& res) {
  WhereGoInfo& info = WhereGoInfo::Instance();
  const WhereGoBaseData held = info.BaseData;
  const auto& costs = res->buy_reset_consume().props_list();
  // The first item's amount is the new price. With a held cost of 50, a list starting with 80
  // gives 80, and an empty list keeps 50.
  const int32_t cost = costs.empty() ? held.next_reset_cost : costs[0].props_num();
  info.BaseData = {res->remain_reset_num(), held.vip_alarm, cost, res->remain_buy_reset_num(), held.boss_battle_id};
  // No bundle goes along, so listeners read the values from WhereGoInfo, which is why they are
  // stored first.
  Post(MsgID::WHEREGO_BUY_RESET_NUM);
}
