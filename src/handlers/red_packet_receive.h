#pragma once
// Red packets: the packets the player may still send (the send popup), the
// send result, the list of packets to grab, and a grab's result, which the
// grabber announces in public chat.
#include <cstdint>
#include <memory>

class NetManager;
namespace module_red_packet {
class PBRedPacketRemainRes;
class PBRedPacketSendRes;
class PBRedPacketToGrabNotify;
class PBRedPacketGrabRes;
}  // namespace module_red_packet

class RedPacketReceive {
 public:
  static void Register(NetManager& manager);

  static void onGetRedPacketData(uint16_t, const std::shared_ptr<module_red_packet::PBRedPacketRemainRes>& res);
  static void onSendRedPacket(uint16_t, const std::shared_ptr<module_red_packet::PBRedPacketSendRes>& res);
  static void onGrabRedPacketData(uint16_t, const std::shared_ptr<module_red_packet::PBRedPacketToGrabNotify>& res);
  static void onGrabRedPacket(uint16_t, const std::shared_ptr<module_red_packet::PBRedPacketGrabRes>& res);
};
