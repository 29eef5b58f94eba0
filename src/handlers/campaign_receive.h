#pragma once
// The campaign: the world push that ends the login road in the town or on the
// campaign map, areas, stages and battles, entering and sweeping a battle, its
// drops, star awards and boxes, elite attempts and the first-drop push.
#include <cstdint>
#include <memory>
#include <vector>

class NetManager;
namespace module_battle {
class PBMsgWorldInfo;
class PBMsgAreaInfo;
class PBMsgStagesInfoRes;
class PBMsgBattleInfoRes;
class PBMsgBattleInfo;
class PBMsgPassBattleDrop;
class PBMsgBattlePassInfoNotify;
class PBMsgBattleSDRes;
class PBMsgGetAreaStarAwardRes;
class PBMsgOpenStageBoxRes;
class PBMsgJYBattleResetInfoRes;
class PBMsgJYBattleResetRes;
class PBMsgBattleFirstDropNotify;
class PBMsgBattleStatusRes;
class PBStageInfo;
}  // namespace module_battle

class CampaignReceive {
 public:
  // Seconds after which the delayed campaign events follow.
  static constexpr float kLateEventDelay = 1.0f;

  static void Register(NetManager& manager);

  // Opens a known stage without asking the server, or asks for the stages.
  static void GetStagesInfo(const std::vector<int32_t>& stageIds, bool isPopup);

  static void OnReceiveWorldInfo(uint16_t, const std::shared_ptr<module_battle::PBMsgWorldInfo>& msg);
  static void OnEnterArea(uint16_t, const std::shared_ptr<module_battle::PBMsgAreaInfo>& msg);
  static void OnHandleStages(uint16_t, const std::shared_ptr<module_battle::PBMsgStagesInfoRes>& msg);
  static void OnHandleBattles(uint16_t, const std::shared_ptr<module_battle::PBMsgBattleInfoRes>& msg);
  static void OnEnterBattle(uint16_t, const std::shared_ptr<module_battle::PBMsgBattleInfo>& msg);
  static void OnBattleDrop(uint16_t, const std::shared_ptr<module_battle::PBMsgPassBattleDrop>& msg);
  static void onBattlePassNofity(uint16_t, const std::shared_ptr<module_battle::PBMsgBattlePassInfoNotify>& msg);
  static void OnSweepDone(uint16_t, const std::shared_ptr<module_battle::PBMsgBattleSDRes>& msg);
  static void OnGetAreaStarAward(uint16_t, const std::shared_ptr<module_battle::PBMsgGetAreaStarAwardRes>& msg);
  static void OnGetGateBox(uint16_t, const std::shared_ptr<module_battle::PBMsgOpenStageBoxRes>& msg);
  static void OnOpenFbBuyPopup(uint16_t, const std::shared_ptr<module_battle::PBMsgJYBattleResetInfoRes>& msg);
  static void OnFbNumBuyRes(uint16_t, const std::shared_ptr<module_battle::PBMsgJYBattleResetRes>& msg);
  static void OnBattleFirstDropNotify(uint16_t, const std::shared_ptr<module_battle::PBMsgBattleFirstDropNotify>& msg);
  // Which of the asked battles are open: for the emperor trip's map and the item sources.
  static void onBattleStatus(uint16_t, const std::shared_ptr<module_battle::PBMsgBattleStatusRes>& msg);

  // Stores the first stage with an award waiting (normal stages first) and announces it.
  static void CheckUnGetStageAward();
  // The first stage of `list` with a visible unopened box or an untaken star award; -1 when none.
  static int32_t UnGetStageAwardId(const std::vector<const module_battle::PBStageInfo*>& list);
};
