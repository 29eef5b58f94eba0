/*
 * Sends the role's client data as one whole message, copied from the caller's, not as single
 * changed fields.
 */
#include "core/module_core.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"

void NetGameRequest::ChangeClientData(const module_core::PBRoleClientData& data) {
  module_core::PBMsgChangeRoleClientDataReq req;
  *req.mutable_client_data() = data;
  manager_.SendPbNetMessage(module_core::ID_C2S_CHANGE_CLIENT_DATA_REQ, req);
}
