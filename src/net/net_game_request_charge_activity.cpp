// The hall's kitchen, spending and ranking pages' requests.
#include "active/module_active.pb.h"
#include "active_yy/module_active_yy.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"

void NetGameRequest::GetKitchenInfo() {
  manager_.SendPbNetMessage(module_active::ID_S2C_EMPEROR_KITCHEN_REQ, module_active::PBMsgEmperorKitchenReq());
}
// The claim carries no meal or time, so the client has no say here in which one is obtained.
void NetGameRequest::Kitchen() {
  manager_.SendPbNetMessage(module_active::ID_C2S_EMPEROR_KITCHEN_OBTAIN_REQ,
                            module_active::PBMsgEmperorKitchenObtainReq());
}
// Asks for the state of one spending activity; activeId picks which, as several may share this
// message.
void NetGameRequest::CusumeActiveEnter(int32_t activeId) {
  module_active_yy::PBMsgXiaohaoActiveGetInfoReq req;
  req.set_active_id(activeId);
  manager_.SendPbNetMessage(module_active_yy::ID_C2S_XIAOHAO_ACTIVE_GET_INFO_REQ, req);
}
// A goal is named together with its activity. Both parameters are int32_t, so swapped arguments
// would compile and ask for the wrong reward.
void NetGameRequest::ConsumeActiveGet(int32_t activeId, int32_t goalId) {
  module_active_yy::PBMsgXiaohaoActiveGetRewardReq req;
  req.set_active_id(activeId);
  req.set_goal_id(goalId);
  manager_.SendPbNetMessage(module_active_yy::ID_C2S_XIAOHAO_ACTIVE_GET_REWARD_REQ, req);
}
void NetGameRequest::RankActiveEnter() {
  manager_.SendPbNetMessage(module_active_yy::ID_C2S_YY_ACTIVE_RANK_REQ, module_active_yy::PBMsgYYActiveRankReq());
}
