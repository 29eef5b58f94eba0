// The activity battles' requests: the battle list of an activity and the
// result of a fight, with the score of the two scored kinds.
#include <typeinfo>

#include "active_battle/module_active_battle.pb.h"
#include "bundle/bundle.h"
#include "engine/debug.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"

namespace {

constexpr int32_t kCoolPlatform = 31;   // scored by the rounds survived
constexpr int32_t kChallengeMoge = 32;  // scored by the damage dealt

// The score as the fight's end stored it; a narrower number is widened.
int64_t ScoreOf(const Bundle& bundle) {
  const std::type_info* type = bundle.getTypeOf("data");
  if (type && *type == typeid(int64_t)) return bundle.getValue<int64_t>("data");
  if (type && *type == typeid(int32_t)) return bundle.getValue<int32_t>("data");
  engine::Debug::LogError("activity battle result: the score is not a number");
  return 0;
}

}  // namespace

void NetGameRequest::ActiveEnterPanel(int32_t activeId) {
  module_active_battle::PBMsgActiveBattleListReq req;
  req.set_active_type(activeId);
  manager_.SendPbNetMessage(module_active_battle::ID_C2S_ACTIVEBATTLE_LIST_REQ, req);
}

void NetGameRequest::ActiveBattlePass(int32_t battleId, int32_t activeType, const BundlePtr& bundle) {
  module_active_battle::PBMsgActiveBattlePassReq req;
  req.set_active_battle_id(battleId);
  if (activeType != -1 && bundle && bundle->contains("data")) {
    const int64_t score = ScoreOf(*bundle);
    if (activeType == kChallengeMoge) req.mutable_tiao_zhan_moge_fight_req()->set_damage(score);
    if (activeType == kCoolPlatform)
      req.mutable_qing_liang_tai_fight_req()->set_survive_round(static_cast<int32_t>(score));
  }
  manager_.SendPbNetMessage(module_active_battle::ID_C2S_ACTIVEBATTLE_PASS_REQ, req);
}
