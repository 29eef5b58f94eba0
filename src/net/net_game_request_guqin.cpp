/*
 * Sends the guqin requests, which ask for the state, upgrade a paragraph or open a poem, and the
 * salary request of the government module. None names a reply to wait for.
 */
#include "government/module_government.pb.h"
#include "guqin/module_guqin.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"

using namespace module_guqin;

void NetGameRequest::GuqinInfoReq() { manager_.SendPbNetMessage(ID_C2S_GUQIN_INFO_REQ, PBMsgGuqinInfoReq()); }

// A paragraph is addressed by its poem and its own id together.
void NetGameRequest::GuqinUpgradeReq(int32_t poemId, int32_t paragraphId) {
  PBMsgGuqinUpgradeReq req;
  req.set_poem_id(poemId);
  req.set_paragraph_id(paragraphId);
  manager_.SendPbNetMessage(ID_C2S_GUQIN_UPGRADE_REQ, req);
}

void NetGameRequest::GuqinOpenPoemReq(int32_t poemId) {
  PBMsgGuqinOpenPoemReq req;
  req.set_poem_id(poemId);
  manager_.SendPbNetMessage(ID_C2S_GUQIN_OPEN_POEM_REQ, req);
}

// Names its module in full, as only module_guqin is opened above.
void NetGameRequest::GetGovernmentClassSalary() {
  manager_.SendPbNetMessage(module_government::ID_MODULE_GOVERNMENT_CLASS_SALARY_GET_REQ,
                            module_government::PBMsgGetGovermentClassSalary());
}
