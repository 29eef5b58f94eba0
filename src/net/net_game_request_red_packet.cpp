// The red packet requests.
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "red_packet/module_red_packet.pb.h"

// The arguments are all int32_t, so a call that swaps two of them still compiles and fills the
// wrong fields.
void NetGameRequest::GetRedPacketData(int32_t from, int32_t props_info_id, int32_t vip_lvl) {
  module_red_packet::PBRedPacketRemainReq req;
  req.set_from(from);
  req.set_vip_lvl(vip_lvl);
  req.set_props_info_id(props_info_id);
  manager_.SendPbNetMessage(module_red_packet::ID_RED_PACKET_REMAIN_TO_SEND_REQ, req);
}

// The setters run in another order than the parameters, which does not change the encoded body;
// callers must match the parameter order.
void NetGameRequest::SendRedPacket(int32_t from, int32_t position, int32_t props_info_id, int32_t vip_lvl,
                                   int32_t role_id) {
  module_red_packet::PBRedPacketSendReq req;
  req.set_from(from);
  req.set_position(position);
  req.set_vip_lvl(vip_lvl);
  req.set_props_info_id(props_info_id);
  req.set_role_id(role_id);
  manager_.SendPbNetMessage(module_red_packet::ID_RED_PACKET_SEND_REQ, req);
}

// The id is 64 bits wide here; keeping it in an int32_t on the way would cut large values.
void NetGameRequest::GrabRedPacket(int64_t red_packet_id) {
  module_red_packet::PBRedPacketGrabReq req;
  req.set_red_packet_id(red_packet_id);
  manager_.SendPbNetMessage(module_red_packet::ID_RED_PACKET_GRAB_REQ, req);
}
