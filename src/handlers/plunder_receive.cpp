/*
 * Routes the plunder replies to the screens. Register binds each reply id either to a small
 * lambda, which opens a popup or posts a bus event, or to one of the two handlers that have to
 * decide or assemble something. No plunder state is kept here: the reply itself, or a value taken
 * from it, travels in the bundle.
 */
#include "handlers/plunder_receive.h"

#include "battle/report/battle_type.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "handlers/handler_shapes.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "plunder/module_plunder.pb.h"

using namespace handlers;
using namespace module_plunder;

void PlunderReceive::onPlunderChallengeResult(uint16_t, const std::shared_ptr<PBPlunderChallengeResultRes>& res) {
  if (!res) return;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("FightData", res);
  bundle->setValue("isReplay", false);
  HandlerServices::fights().PutReplayReport(*bundle, res->end_report());
  // Written after PutReplayReport, so the plunder type is the one the fight starts with, whatever
  // that call has put into the bundle.
  bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::Plunder));
  // The target list is closed before the fight is announced, so it isn't left open over the fight.
  HandlerServices::ui().ClosePopup("panels/PlunderTargetSelectPopup");
  Post(MsgID::FIGHT_START, bundle);
}

void PlunderReceive::onPlunderTokenRes(uint16_t, const std::shared_ptr<PBMsgPlunderTokenGoodsInfoRes>& res) {
  if (!res || !res->has_shop_goods()) {
    engine::Debug::LogError("plunder token offer without its goods");
    return;
  }
  const auto& goods = res->shop_goods();
  // With a limit of 5 and 4 bought, one purchase is left and the popup opens. With 5 bought the
  // difference is 0, and the VIP offer for this goods id is requested instead. A count above the
  // limit gives a negative difference and takes the same road.
  if (goods.goods_num_limit() - goods.goods_buy_num() < 1) {
    NetManager::Instance().GameRequest().GetVipBuyInfo(module_define::PRIVILEGE_PLUNDER_TOKEN_BUY_NUM, goods.goods_id());
    return;
  }
  Popup("panels/PlunderBuyTokenPopup", "Res", res);
}

void PlunderReceive::Register(NetManager& manager) {
  manager.Register<PBPlunderEnterRes>(ID_PLUNDER_ENTER_RES, [](uint16_t, const auto& res) {
    Popup("panels/PlunderPopup", "Res", res);
  });
  // The same message type arrives under two ids. This one opens the target list and closes the
  // fragment detail it was reached from; the refresh id below just posts an event for a list that
  // is already open.
  manager.Register<PBPlunderGetChallengeListRes>(ID_PLUNDER_GET_CHALLENGE_LIST_RES, [](uint16_t, const auto& res) {
    HandlerServices::ui().ClosePopup("panels/PlunderFragmentDetailPopup");
    Popup("panels/PlunderTargetSelectPopup", "Res", res);
  });
  manager.Register<PBPlunderGetChallengeListRes>(ID_PLUNDER_REFRESH_CHALLENGE_LIST_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::PLUNDER_TARGET_REFRESH, "Res", res);
  });
  manager.Register<PBPlunderChallengeResultRes>(ID_PLUNDER_CHALLENG_RESULT_RES, onPlunderChallengeResult);
  manager.Register<PBPlunderChallengeX5Res>(ID_PLUNDER_CHALLENG_X_5_RES, [](uint16_t, const auto& res) {
    Popup("panels/PlunderMultiResultPopup", "Res", res);
  });
  manager.Register<PBPlunderCardTurnOverRes>(ID_PLUNDER_CARD_TURN_OVER_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::PLUNDER_RESULT_CARD, "Res", res);
  });
  manager.Register<PBPlunderGetAllAwardsRes>(ID_PLUNDER_GET_ALL_AWARDS_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::PLUNDER_CARD_GETALL, "Res", res);
  });
  manager.Register<PBPlunderCompoundRes>(ID_PLUNDER_COMPOUND_RES, [](uint16_t, const auto& res) {
    Forward(MsgID::PLUNDER_COMPOUND, "Res", res);
  });
  manager.Register<PBPlunderAvoidWarRes>(ID_PLUNDER_AVOID_WAR_RES, [](uint16_t, const auto& res) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("avoidTime", res->avoid_war_remain_time());
    Post(MsgID::PLUNDER_AVOIDWAR, bundle);
  });
  manager.Register<PBPlunderUpdateNotify>(ID_PLUNDER_UPDATE_NOTIFY, [](uint16_t, const auto& res) {
    Forward(MsgID::PLUNDER_GET_NOTIFY, "Res", res);
  });
  manager.Register<PBPlunderPropsCanPlunderRes>(ID_PLUNDER_PROPS_CAN_PLUNDER_RES, [](uint16_t, const auto& res) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("Result", res->result());
    Post(MsgID::PLUNDER_CHECK, bundle);
  });
  manager.Register<PBPlunderFragListRes>(ID_PLUNDER_FRAGS_LIST_RES, [](uint16_t, const auto& res) {
    // The pack is copied into a message of its own, because the listener expects a shared pointer
    // to the pack and not to the reply. An unset field yields an empty pack, not null.
    Forward(MsgID::PLUNDER_BAG, "info", std::make_shared<module_props::PBPropsPack2>(res->frags()));
  });
  manager.Register<PBMsgPlunderTokenGoodsInfoRes>(ID_PLUNDER_TOKEN_GOODS_INFO_RES, onPlunderTokenRes);
}
