/*
 * Unpacks the replies of four festive activities, the tree, the lanterns, the temple fair and the
 * lucky wheel, and posts them as events for their pages. Most handlers fill a Bundle under string
 * keys that the listening page has to know; the tree's enter reply is forwarded whole. Lists and
 * nested messages are copied into the bundle, so a page does not depend on the reply. No handler
 * keeps state, and Register is the way in.
 */
#include "handlers/festival_receive.h"

#include <memory>
#include <vector>

#include "active/module_active.pb.h"
#include "christmas_tree/module_christmas_tree.pb.h"
#include "core/msg_id.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"

using namespace handlers;
using namespace module_active;
using namespace module_christmas_tree;

namespace festival_receive {
namespace {

// Copies a repeated field into a vector of its element type, so a list of messages becomes a
// vector of message values. An empty field gives an empty vector.
template <class Repeated>
auto ListOf(const Repeated& list) {
  return std::vector<typename Repeated::value_type>(list.begin(), list.end());
}

// Gives the bundle its own object. For an unset nested field the accessor supplies a default
// message, so the result is an empty message and not null.
template <class T>
std::shared_ptr<T> Copy(const T& message) {
  return std::make_shared<T>(message);
}

// ---- The festive tree

void onEnterChristmasTreeRes(uint16_t, const std::shared_ptr<PBChristmasTreeEnterRes>& res) {
  Forward(MsgID::CHRISTMAS_TREE_REFRESH, "res", res);
}

// Only a gift that was given reaches the page as a gift; a refusal lets it shake again.
void onChristmasGift(uint16_t, const std::shared_ptr<PBChristmasTreeShakeRes>& res) {
  // Every result other than success is treated as a refusal, and its event carries a null bundle,
  // so a listener has no values to read from it.
  if (res->result() != EM_SHAKE_SUCCESS) {
    Post(festival_receive::kChristmasTreeShakeRefused, nullptr);
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("type", res->gift_type());
  bundle->setValue("list", Copy(res->drop_list()));
  Post(MsgID::CHRISTMAS_TREE_GETGIFT, bundle);
}

void onShakeTimeRes(uint16_t, const std::shared_ptr<PBShakeTimesRes>& res) {
  Post(MsgID::CHRISTMAS_SHAKETIME_REFRESH, BundleWith("notify", Copy(res->notify())));
}

// ---- The lantern festival

void onEnterYXLantern(uint16_t, const std::shared_ptr<PBMsgLanternInfoRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("lantern", ListOf(res->lanterns()));
  // The page finds the collecting tasks under "word", not under a key named after the field.
  bundle->setValue("word", ListOf(res->tasks()));
  Post(MsgID::YUANXIAO_LANTERN_ENTER, bundle);
}

void onOpenLanternCost(uint16_t, const std::shared_ptr<PBMsgOpenLanternConsumeRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("index", res->index());
  // Without a cost no event is posted at all. A cost that is present but lists no props still
  // posts, with an empty "infos".
  if (!res->has_consume()) return;
  bundle->setValue("infos", ListOf(res->consume().props_list()));
  Post(MsgID::YUANXIAO_LANTERN_COST, bundle);
}

void onOpenLantern(uint16_t, const std::shared_ptr<PBMsgOpenLanternRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("lantern", Copy(res->lantern()));
  bundle->setValue("index", res->index());
  bundle->setValue("poetry", res->poetry_id());
  Post(MsgID::YUANXIAO_LANTERN_OPEN, bundle);
}

void onWordExchange(uint16_t, const std::shared_ptr<PBMsgLanternExchangeAwardRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("taskId", res->words_collect_task_id());
  Post(MsgID::YUANXIAO_LANTERN_EXCHANGE, bundle);
}

// ---- The temple fair

void onFairTempleEnter(uint16_t, const std::shared_ptr<PBMsgEnterTempleFairRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("multiAward", res->multi_award());
  bundle->setValue("curPos", res->cur_grid_pos());
  bundle->setValue("free", res->remain_free_count());
  // The same reply field travels as "cost" here and as "nextCost" after a move, so a page handling
  // both events has to read both keys.
  bundle->setValue("cost", res->cur_buy_need_cost());
  bundle->setValue("version", res->version());
  bundle->setValue("list", ListOf(res->grid_info_list()));
  Post(MsgID::FAIRTEMPLE_ACTIVE_ENTER, bundle);
}

// The board version is handed to the page by the enter reply alone.
void onFairTempleNext(uint16_t, const std::shared_ptr<PBMsgTempleFairGoRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // Carries the rolled points and the drop but neither a position nor the grid list; those come
  // with the enter reply.
  bundle->setValue("dice", res->dice_point());
  bundle->setValue("multiAward", res->multi_award());
  bundle->setValue("nextCost", res->cur_buy_need_cost());
  bundle->setValue("free", res->remain_free_count());
  bundle->setValue("drop", Copy(res->drop_list()));
  Post(MsgID::FAIRTEMPLE_ACTIVE_NEXT, bundle);
}

// ---- The lucky wheel

void onEnterLuckyWheel(uint16_t, const std::shared_ptr<PBMsgLuckyWheelEnterRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // The key is spelt "nexttime" here and "nextTime" in the rotate event, though both hold
  // remain_time. Changing either means changing its listener too.
  bundle->setValue("nexttime", res->remain_time());
  bundle->setValue("times", res->times());
  // A reply without the wheel posts nothing, so the remaining time and the count do not reach the
  // page either.
  if (!res->has_lucky_wheel()) return;
  bundle->setValue("list", ListOf(res->lucky_wheel().item_list()));
  Post(MsgID::LUCKYWHEEL_ENTER, bundle);
}

void onStarLuckyWheel(uint16_t, const std::shared_ptr<PBMsgLuckyWheelStartPlayerRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // Only the id of the drawn item is sent, so the page has to look it up in the list from the
  // enter event.
  bundle->setValue("id", res->item_id());
  bundle->setValue("nextTime", res->remain_time());
  bundle->setValue("times", res->times());
  Post(MsgID::LUCKYWHEEL_ROTATE, bundle);
}

}  // namespace

// The one function here visible outside this source file; the handlers have internal linkage and
// are reached only through the ids bound below.
void Register(NetManager& manager) {
  manager.Register<PBChristmasTreeEnterRes>(ID_CHRISTMAS_TREE_ENTER_RES, onEnterChristmasTreeRes);
  manager.Register<PBChristmasTreeShakeRes>(ID_CHRISTMAS_TREE_SHAKE_RES, onChristmasGift);
  manager.Register<PBShakeTimesRes>(ID_CHRISTMAS_TREE_SHAKE_TIMES_RES, onShakeTimeRes);
  manager.Register<PBMsgLanternInfoRes>(ID_S2C_OPEN_LANTERN_INFO_RES, onEnterYXLantern);
  manager.Register<PBMsgOpenLanternConsumeRes>(ID_S2C_OPEN_LANTERN_CONSUME_RES, onOpenLanternCost);
  manager.Register<PBMsgOpenLanternRes>(ID_S2C_OPEN_LANTERN_RES, onOpenLantern);
  manager.Register<PBMsgLanternExchangeAwardRes>(ID_S2C_OPEN_LANTERN_EXCHANGE_RES, onWordExchange);
  manager.Register<PBMsgEnterTempleFairRes>(ID_S2C_ENTER_TEMPLE_FAIR_RES, onFairTempleEnter);
  manager.Register<PBMsgTempleFairGoRes>(ID_S2C_TEMPLE_FAIR_GO_RES, onFairTempleNext);
  manager.Register<PBMsgLuckyWheelEnterRes>(ID_S2C_LUCKY_WHEEL_ENTER_RES, onEnterLuckyWheel);
  manager.Register<PBMsgLuckyWheelStartPlayerRes>(ID_S2C_LUCKY_WHEEL_START_PLAY_RES, onStarLuckyWheel);
}

}  // namespace festival_receive
