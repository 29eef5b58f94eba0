/*
 * Turns four red packet replies and notices from the server into popups, toasts, stored player
 * data and a chat line. Register ties each message id to one static handler, and the handlers
 * share no state of their own. The list of packets to grab is the one thing kept, in PlayerData,
 * with a generation counter and a bus message to announce each change.
 */
#include "handlers/red_packet_receive.h"

#include <vector>

#include "chat/module_chat.pb.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "handlers/handler_services.h"
#include "handlers/handler_shapes.h"
#include "props/module_props.pb.h"
#include "ui/overlay/toast_data.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/chat_kinds.h"
#include "player/model/player_data.h"
#include "red_packet/module_red_packet.pb.h"

using namespace handlers;

void RedPacketReceive::Register(NetManager& manager) {
  using namespace module_red_packet;
  manager.Register<PBRedPacketRemainRes>(ID_RED_PACKET_REMAIN_TO_SEND_RES, onGetRedPacketData);
  manager.Register<PBRedPacketSendRes>(ID_RED_PACKET_SEND_RES, onSendRedPacket);
  manager.Register<PBRedPacketToGrabNotify>(ID_RED_PACKET_REMAIN_TO_GRAB_NOTIFY, onGrabRedPacketData);
  manager.Register<PBRedPacketGrabRes>(ID_RED_PACKET_GRAB_RES, onGrabRedPacket);
}

void RedPacketReceive::onGetRedPacketData(uint16_t, const std::shared_ptr<module_red_packet::PBRedPacketRemainRes>& res) {
  // Closing comes before the check, so a null or empty reply still closes this popup and opens
  // nothing in its place.
  HandlerServices::ui().ClosePopup("panels/VipPopup");
  if (!res || res->red_packet_list_size() < 1) return;
  auto bundle = std::make_shared<Bundle>();
  // Only the first packet is shown. The bundle gets its own copy, so it does not depend on the
  // lifetime of res.
  bundle->setValue("redpacket", std::make_shared<module_red_packet::PBRedPacket>(res->red_packet_list(0)));
  HandlerServices::ui().ShowPopup("panels/RedPacketPopup", bundle);
}

void RedPacketReceive::onSendRedPacket(uint16_t, const std::shared_ptr<module_red_packet::PBRedPacketSendRes>& res) {
  if (!res || res->result_code() != 0) return;
  HandlerServices::ui().ShowToast(ToastData::ToastShort(LanguageUtil::Get("RedPacket_Send_Ok")));
  if (!res->has_drop_list() || res->drop_list().props_list_size() < 1) return;
  ShowGainProps(res->drop_list().props_list());
}

void RedPacketReceive::onGrabRedPacketData(uint16_t,
                                           const std::shared_ptr<module_red_packet::PBRedPacketToGrabNotify>& res) {
  PlayerData& player = PlayerData::Instance();
  // The new list replaces the old one instead of being merged, and a null message leaves it empty.
  player.GrabRedPacketData.clear();
  if (res) player.GrabRedPacketData.assign(res->red_packet_list().begin(), res->red_packet_list().end());
  // Counted up even if the list is unchanged, and before Post, so a listener that runs during Post
  // already sees the new number.
  ++player.GrabRedPacketGeneration;
  Post(MsgID::CHAT_REDPACKET_DOT);
}

void RedPacketReceive::onGrabRedPacket(uint16_t, const std::shared_ptr<module_red_packet::PBRedPacketGrabRes>& res) {
  if (!res) return;
  // Only code 0 goes on to the gains; 1 and 2 end in a toast, and other codes end silently.
  switch (res->return_code()) {
    case 0: break;
    case 1: HandlerServices::ui().ShowToast(ToastData::ToastLong(LanguageUtil::Get("GrabPacket_Over"))); return;
    case 2: HandlerServices::ui().ShowToast(ToastData::ToastLong(LanguageUtil::Get("GrabPacket_Astrict"))); return;
    default: return;
  }
  // A grab without props stops here, so it is not announced in chat either.
  if (!res->has_drop_list() || res->drop_list().props_list_size() < 1) return;
  GainPropsRequest gain = GainPropsRequest::Of(res->drop_list().props_list());
  gain.bottomLabel = LanguageUtil::Get("Grab_Notice", std::vector<std::string>{res->role_name()});
  gain.title = "txt_gongxiningqiangdao";
  ShowGainProps(gain);
  module_chat::PBChatContent line;
  line.set_channel_type(ChatKind(ChannelType::PublicChannel));
  line.set_content_type(ChatKind(ChatContentType::RedPack));
  line.set_content(LanguageUtil::Get("GrabPacket_Ok", std::vector<std::string>{res->role_name()}));
  if (NetManager::isInstance()) NetManager::Instance().GameRequest().ChatSend(line);
}
