// The festivals' requests: the festive tree, the lantern festival, the temple
// fair and the lucky wheel. The entering and asking requests carry no body.
#include "active/module_active.pb.h"
#include "christmas_tree/module_christmas_tree.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"

using namespace module_active;
using namespace module_christmas_tree;

// The id is found through the using directives above. A name that existed in both namespaces would
// be ambiguous here and would need its module written out. Passing nullptr takes the place of a
// request message.
void NetGameRequest::onEnterChristmasTree() { manager_.SendPbNetMessage(ID_CHRISTMAS_TREE_ENTER_REQ, nullptr); }

void NetGameRequest::onShakeChristmasTree(int32_t treeId) {
  PBChristmasTreeShakeReq req;
  req.set_christmas_tree_id(treeId);
  manager_.SendPbNetMessage(ID_CHRISTMAS_TREE_SHAKE_REQ, req);
}

void NetGameRequest::onShakeTimeReq() { manager_.SendPbNetMessage(ID_CHRISTMAS_TREE_SHAKE_TIMES_REQ, nullptr); }

void NetGameRequest::onEnterYXLantern() { manager_.SendPbNetMessage(ID_C2S_OPEN_LANTERN_INFO_REQ, nullptr); }

// Asks what opening the lantern at this index costs. It opens nothing; onOpenLantern does that
// with the same index in another message.
void NetGameRequest::onOpenCostInfo(int32_t index) {
  PBMsgOpenLanternConsumeReq req;
  req.set_index(index);
  manager_.SendPbNetMessage(ID_C2S_OPEN_LANTERN_CONSUME_REQ, req);
}

void NetGameRequest::onOpenLantern(int32_t index) {
  PBMsgOpenLanternReq req;
  req.set_index(index);
  manager_.SendPbNetMessage(ID_C2S_OPEN_LANTERN_REQ, req);
}

// The id is that of a word collecting task, not a lantern index, although the exchange belongs to
// the same festival.
void NetGameRequest::onWordCollectAward(int32_t taskId) {
  PBMsgLanternExchangeAwardReq req;
  req.set_words_collect_task_id(taskId);
  manager_.SendPbNetMessage(ID_C2S_OPEN_LANTERN_EXCHANGE_REQ, req);
}

void NetGameRequest::onEnterFair() { manager_.SendPbNetMessage(ID_C2S_ENTER_TEMPLE_FAIR_REQ, nullptr); }

// The version comes from the caller and is passed on unchanged, so it must be the one that belongs
// to the fair being shown.
void NetGameRequest::onGoToNextArena(int32_t version) {
  PBMsgTempleFairGoReq req;
  req.set_version(version);
  manager_.SendPbNetMessage(ID_C2S_TEMPLE_FAIR_GO_REQ, req);
}

void NetGameRequest::onEnterLuckyWheel() { manager_.SendPbNetMessage(ID_C2S_LUCKY_WHEEL_ENTER_REQ, nullptr); }

void NetGameRequest::onStarLuckyWheel() { manager_.SendPbNetMessage(ID_C2S_LUCKY_WHEEL_START_PlAY_REQ, nullptr); }

// Builds no message of its own: the award is claimed as an ordinary task through CompleteTaskReq.
void NetGameRequest::onApplyCollectAward(int32_t taskId) { CompleteTaskReq(taskId); }
