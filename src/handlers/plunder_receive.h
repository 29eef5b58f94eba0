#pragma once
// The replies of plunder: the screens open with the reply under "Res" or hear
// it as a bus event; a raid's result is the server's finished fight, replayed
// as a plunder fight with the reply under "FightData".
#include <cstdint>
#include <memory>

class NetManager;
namespace module_plunder {
class PBPlunderChallengeResultRes;
class PBMsgPlunderTokenGoodsInfoRes;
}  // namespace module_plunder

class PlunderReceive {
 public:
  static void Register(NetManager& manager);

  static void onPlunderChallengeResult(uint16_t, const std::shared_ptr<module_plunder::PBPlunderChallengeResultRes>& res);
  // Opens the token purchase while the offer has purchases left, else asks for the VIP purchase of more.
  static void onPlunderTokenRes(uint16_t, const std::shared_ptr<module_plunder::PBMsgPlunderTokenGoodsInfoRes>& res);
};
