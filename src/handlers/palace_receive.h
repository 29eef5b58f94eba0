/*
 * Declares a class made up of static functions only, so it is used without an object and holds no
 * data of its own. Register binds the handlers to a network manager, which then calls them with
 * the message id and a shared pointer to the decoded reply. The id parameter is unnamed, as the
 * handlers do not read it.
 */
#pragma once
// The palace messages: the own palaces, their production, the palace shop,
// the log and the plunder cooldown; the visited palaces with blessing,
// cursing and robbing. The replies go to the palace model (the host or the
// visited target) or open a palace popup with the reply in its bundle.
#include <cstdint>
#include <memory>

// Forward declarations are enough here, because the functions take only references and shared
// pointers. Code that includes this header does not pull in the generated protobuf headers; the
// source file, which reads the fields, includes them itself.
class NetManager;
namespace module_palace {
class PBMsgEnterPalaceRes;
class PBMsgPalaceRes;
class PBMsgAssignPalaceHeroListRes;
class PBMsgAssignPalaceHeroRes;
class PBMsgBeginProduceRes;
class PBMsgImmediatelyObtainRes;
class PBMsgImmediatelyFinishRes;
class PBMsgFinishNowInfoRes;
class PBMsgPalaceAvoidWarRes;
class PBMsgOperaInfoRes;
class PBMsgBeOperaNotify;
class PBMsgPlunderCDRes;
class PBMsgClearPlunderCDInfoRes;
class PBMsgClearPlunderCDRes;
// Shared by the four visit handlers for exploring, revenge, links and friends.
class PBMsgExploreRes;
class PBMsgPalaceShareLinkRes;
class PBMsgBlessRes;
class PBMsgCurseMethodRes;
class PBMsgCurseRes;
class PBMsgForceCurseRes;
class PBMsgPlunderRes;
class PBMsgForcePlunderRes;
}  // namespace module_palace
namespace module_shop {
// Used both for the shop offer and for the result of a purchase.
class PBMsgPalaceGoodsInfoNotify;
}

class PalaceReceive {
 public:
  // Has to run for each manager that should deliver palace messages; MessageHandlers::Install
  // arranges this.
  static void Register(NetManager& manager);

  static void OnGetHostPlayerInfo(uint16_t, const std::shared_ptr<module_palace::PBMsgEnterPalaceRes>& res);
  // Serves own and visited palaces alike and decides by the role id in the reply.
  static void OnGetOnePlaceInfo(uint16_t, const std::shared_ptr<module_palace::PBMsgPalaceRes>& res);
  static void OnSendRequireAssignHaremResp(uint16_t, const std::shared_ptr<module_palace::PBMsgAssignPalaceHeroListRes>& res);
  static void OnSendAddPalaceResp(uint16_t, const std::shared_ptr<module_palace::PBMsgAssignPalaceHeroRes>& res);
  // This handler and the next two change nothing when the host does not hold the palace named in
  // the reply.
  static void OnSendStartProduceResp(uint16_t, const std::shared_ptr<module_palace::PBMsgBeginProduceRes>& res);
  static void OnSendHarvestNowResp(uint16_t, const std::shared_ptr<module_palace::PBMsgImmediatelyObtainRes>& res);
  static void OnSendSpeedUpHarvestResp(uint16_t, const std::shared_ptr<module_palace::PBMsgImmediatelyFinishRes>& res);
  // Only asks for confirmation; the speed-up result itself comes to OnSendSpeedUpHarvestResp.
  static void OnSendRequireSpeedupHarvestResp(uint16_t, const std::shared_ptr<module_palace::PBMsgFinishNowInfoRes>& res);
  static void OnAddArmisticeShieldResp(uint16_t, const std::shared_ptr<module_palace::PBMsgPalaceAvoidWarRes>& res);
  static void OnAskPalaceShopGoodsResp(uint16_t, const std::shared_ptr<module_shop::PBMsgPalaceGoodsInfoNotify>& res);
  static void OnBuyPalaceShopGoodsResp(uint16_t, const std::shared_ptr<module_shop::PBMsgPalaceGoodsInfoNotify>& res);
  static void OnPalaceSendGetLogResp(uint16_t, const std::shared_ptr<module_palace::PBMsgOperaInfoRes>& res);
  static void OnPalaceLogNotify(uint16_t, const std::shared_ptr<module_palace::PBMsgBeOperaNotify>& notify);
  static void OnPalacePlunderCdRefresh(uint16_t, const std::shared_ptr<module_palace::PBMsgPlunderCDRes>& res);
  // Delivers the price of clearing the cooldown, whereas OnPalaceClearResult delivers the cooldown
  // after clearing.
  static void OnPalaceGetClearCDConsume(uint16_t, const std::shared_ptr<module_palace::PBMsgClearPlunderCDInfoRes>& res);
  static void OnPalaceClearResult(uint16_t, const std::shared_ptr<module_palace::PBMsgClearPlunderCDRes>& res);

  // From here on the handlers mostly concern the visited player, though the robbing replies also
  // update the host.
  static void OnGetExploreInfo(uint16_t, const std::shared_ptr<module_palace::PBMsgExploreRes>& res);
  static void OnPalaceSendRevengeResp(uint16_t, const std::shared_ptr<module_palace::PBMsgExploreRes>& res);
  static void OnLinkPalace(uint16_t, const std::shared_ptr<module_palace::PBMsgExploreRes>& res);
  static void OnFriendPalace(uint16_t, const std::shared_ptr<module_palace::PBMsgExploreRes>& res);
  static void OnPalaceShare(uint16_t, const std::shared_ptr<module_palace::PBMsgPalaceShareLinkRes>& res);
  static void OnSendBlessTargetResp(uint16_t, const std::shared_ptr<module_palace::PBMsgBlessRes>& res);
  static void OnPalaceNaughtyMethod(uint16_t, const std::shared_ptr<module_palace::PBMsgCurseMethodRes>& res);
  static void OnSendCurseTargetResp(uint16_t, const std::shared_ptr<module_palace::PBMsgCurseRes>& res);
  static void OnCursePlayer(uint16_t, const std::shared_ptr<module_palace::PBMsgForceCurseRes>& res);
  static void OnSendStruggleTargetResp(uint16_t, const std::shared_ptr<module_palace::PBMsgPlunderRes>& res);
  // The forced counterpart of OnSendStruggleTargetResp, with its own message type.
  static void OnPlunderPlayer(uint16_t, const std::shared_ptr<module_palace::PBMsgForcePlunderRes>& res);
};
