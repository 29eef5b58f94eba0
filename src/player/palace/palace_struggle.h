#pragma once
// The palaces: the record of one palace (its state, production and what
// others did to it), the own player ("host") and the visited player
// ("target") with their palaces, and the manager that holds both, carries the
// interaction requests, keeps the plunder cooldown and the log, and holds back
// screen refreshes and broadcasts about the player while a palace fight runs.
// The server decides everything; the client derives only display values.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "core/singleton.h"
#include "drop/module_drop.pb.h"
#include "palace/module_palace.pb.h"
#include "props/module_props.pb.h"

enum E_PALACE_STATE : int32_t {
  e_none = 0,
  e_Locked = 1,
  e_CouldBeOpen = 2,
  e_Opened = 3,
  e_InProduce = 4,
  e_ProduceCmp = 5,
};

struct C_IdentityAndProduceInfoOfPalace {
  bool m_bCouldBeOpen = false;
  bool m_bOpened = false;
  int32_t m_iPalaceID = 0;
  std::string m_sPalaceName;
  int32_t m_iHaremID = 0;
  std::string m_sHaremName;
  int32_t m_iTotalXinjiStoneNum = 0;
  int32_t m_iProduceMaxNum = 0;
  std::shared_ptr<module_drop::PBDropList> m_iProduceAward;
  bool m_bInProduceProcess = false;
  int64_t m_lProduceStartTime = 0;
  int32_t m_iCurrProduceTimeLength = 0;
  std::string m_sProduceTimeLengthFormat;
  int32_t m_iCurrProducePeriodNum = 0;
  int32_t m_iCurrentProducedXinjiValue = 0;
  int32_t m_iCurrStarNum = 0;
  int32_t m_iCurrBenStolenTimes = 0;
  int32_t m_iCurrCouldBeenRobXinjiValue = 0;
  int32_t m_iCurrBeenStolenXinjiValue = 0;
  std::shared_ptr<module_drop::PBDropList> m_goldPalaceDrop;
  E_PALACE_STATE m_ePalaceState = e_Locked;

  // Everything back to nothing but the gold drop list.
  void Clear();
};

// What other players did to a palace today (also the host's totals).
struct C_PSBeenInteractedInfo {
  int32_t m_iTodayBeenBlessTimes = 0;
  int32_t m_iTodayBeenCurseTimes = 0;
  int32_t m_iTodayBeenRobTimes = 0;
  void Clear() { *this = {}; }
};

// What the viewing player did to a palace.
struct C_PSPalaceInteractionWithMe {
  bool m_bIfBlessedByMe = false;
  int32_t m_bCursedId = 0;
  bool m_bIfRobedByMe = false;
  void Clear() { *this = {}; }
};

class CPalace {
 public:
  static constexpr int32_t m_iMaxXinjiCreatePeriodNum = 5;

  bool m_bUseShield = false;
  std::vector<module_palace::PBPalaceOperaLog> m_PalaceOperaLog;

  C_IdentityAndProduceInfoOfPalace& IdentityAndProduceInfo() { return mInfo; }
  const C_IdentityAndProduceInfoOfPalace& IdentityAndProduceInfo() const { return mInfo; }
  C_PSBeenInteractedInfo& PalaceInteractionInfo() { return mInteraction; }
  const C_PSBeenInteractedInfo& PalaceInteractionInfo() const { return mInteraction; }
  C_PSPalaceInteractionWithMe& PalaceIfTnteractedByme() { return mWithMe; }
  const C_PSPalaceInteractionWithMe& PalaceIfTnteractedByme() const { return mWithMe; }

  // Base plus extra award of period 1..5 of the resident's row; 0 otherwise.
  int32_t GetPeriodHarvest(int32_t PeriodIndex) const;
  int32_t GetPeriodExternHarvest(int32_t PeriodIndex) const;
  // Completed periods of `TimeLengthSec`: 0..5; no row, a period of 0 or a
  // time before the start give 0.
  int32_t GetPeriodNumFromConfigure(int32_t TimeLengthSec) const;
  // Seconds left of a production after `delta` elapsed seconds (never below 0).
  int32_t RegetDeltaTime(int32_t delta) const;
  // "hh:mm:ss" (hours not capped), "" for 0.
  static std::string GetTimeFormatFromSec(int32_t DeltaSec);
  // 5 x TimePeriod of the resident's row; 0 without a resident or a row.
  int32_t GetProduceTimeLengthFromConfigure() const;
  // The text key of a palace's unlock level ("" for other ids).
  static std::string GetUnlockCondition(int32_t iPalaceID);
  // The periods of `seconds` with the row of `heroId` (0 without a row or a period length).
  static int32_t PeriodsOf(int32_t seconds, int32_t heroId);

  // Requests: each sends one message and changes nothing here.
  void GetPalaceInfo(int32_t roleId) const;
  static void SeedXinjiStone(int32_t iPalaceID, bool bUseShield);
  static void HavestXinjiValue(int32_t iPalaceID);
  static void SpeedUpHavest(int32_t iPalaceID);

  void OnSeedXinjiStoneResp(const module_palace::PBMsgBeginProduceRes& res);
  void OnHavestXinjiValueResp(const module_palace::PBMsgImmediatelyObtainRes& res);
  void OnSpeedUpHavestResp(const module_palace::PBMsgImmediatelyFinishRes& res);
  void CB_AddShieldResp(const module_palace::PBMsgPalaceAvoidWarRes&) {}
  static void ShowDropAward(const module_drop::PBDropList* droplist);

  void FlushCurrPalaceInfo(const module_palace::PBPalace& DataSource);
  // Advances the elapsed time, its text and the period count to now; asks the
  // server for the palace once per period change.
  void UpdateProduceTime(int32_t roleId);
  void CalculatePalaceState();
  void Clear();

 private:
  void FlushInteraction(const module_palace::PBPalace& p);
  C_IdentityAndProduceInfoOfPalace mInfo;
  C_PSBeenInteractedInfo mInteraction;
  C_PSPalaceInteractionWithMe mWithMe;
};

struct C_PSPlayerInfo {
  int32_t m_iRoleID = 0;
  std::string m_sRoleName;
  int32_t m_iFaceID = 0;
  int32_t m_ledraId = 0;
  int32_t m_faceVersion = 0;
  int32_t m_mainHeroId = 0;
  int32_t m_TargetType = module_palace::E_TARGET_TYPE_PLAYER;
  int32_t m_iPlayerBattlePowerValue = 0;
  int32_t m_iPlayerLevel = 0;
  int32_t m_iPlayerVipLevel = 0;
  int32_t m_iTotalGotXinjiValue = 0;
  std::vector<C_IdentityAndProduceInfoOfPalace> m_lPalaceInfos;
  int32_t m_iPlayerTongqianValue = 0;
  int32_t m_iPlayerLanzuanValue = 0;
  int32_t m_iRobTimer = 0;
  bool m_iRobOverFlow = false;
  int32_t m_iCurseGain = 0;
  int32_t m_iBlessGain = 0;
  int32_t m_iPlunderedGain = 0;
  int32_t m_VipLevel = 0;
  bool m_IsMonth = false;
};

class C_PSPlayer {
 public:
  virtual ~C_PSPlayer() = default;
  C_PSPlayerInfo PlayerInfo;
  // Palaces by id, in id order; entries are never removed.
  std::map<int32_t, std::shared_ptr<CPalace>> m_dTotalPalaces;
  std::map<int32_t, std::shared_ptr<CPalace>> m_dCouldbeOpenPalaces;
  std::map<int32_t, std::shared_ptr<CPalace>> m_dOpenedPalaces;
  std::map<int32_t, std::shared_ptr<CPalace>>& DTotalPalaces() { return m_dTotalPalaces; }

  void FlushPalaceBaseInfo(const module_palace::PBPalace& DataSource);
  void CB_FlushPalace(const module_palace::PBPalace& PalaceInfo);
  // Null for an id the player does not have.
  CPalace* GetPalaceAccordingPalaceID(int32_t iPalaceID) const;
  static std::string GetTimeFormatFromSec(int32_t DeltaSec) { return CPalace::GetTimeFormatFromSec(DeltaSec); }
  static int32_t GetPeriodNumFromConfigure(int32_t TimeLengthSec, int32_t iHaremID) {
    return iHaremID == 0 ? 0 : CPalace::PeriodsOf(TimeLengthSec, iHaremID);
  }
  // The palace ids held, in order (the screens draw these, not 1..n).
  std::vector<int32_t> PalaceIds() const;
};

class C_PSHost : public C_PSPlayer {
 public:
  C_PSBeenInteractedInfo m_PlayerInteractionInfo;
  // Prices: a search, a bless, a shield. Null until the palace data arrived.
  std::shared_ptr<module_props::PBPropsInfo> SearchConsume;
  std::shared_ptr<module_palace::PBMsgOperaInfoRes> PlayerLog;
  std::shared_ptr<module_props::PBPropsInfo> BlessConsume;
  std::shared_ptr<module_props::PBPropsInfo> AvoidConsume;

  void CB_ReceivedPlayerInfo(const module_palace::PBMsgEnterPalaceRes& PlayerInfo);
  // The cooldown's end (server seconds) plus one, and whether it overflowed.
  void RefreshPlayerPlunderCd(int32_t cd, bool overFlow, bool refresh);
  void FlushInteractionInfo();
  int32_t FlushTotalBlessTimes() const;
  int32_t FlushTotalCurseTimes() const;
  int32_t FlushTotalRobTimes() const;
  static void OpenOnePalace(int32_t iPalaceID, int32_t iHeroID);
  static void RequireWhichHaremCouldBeAssign(int32_t iPalaceID);
  static void CB_RequireWhichHaremToAssignResp(const module_palace::PBMsgAssignPalaceHeroListRes& res);
  void GetLogListFromNet(const std::shared_ptr<module_palace::PBMsgOperaInfoRes>& res);
  void GetLogListFromNet(const module_palace::PBMsgBeOperaNotify& notify);
  // The log, newest first; entries of the same time keep their order.
  std::vector<module_palace::PBPalaceOperaLog> SortedLog() const;
};

class C_PSTarget : public C_PSPlayer {
 public:
  // False (and the old palaces kept) when the reply holds no palace list.
  bool CB_FillTargetPlayerInfo(const module_palace::PBMsgExploreRes& ExploreRlt, int32_t from);
  void ClearPalaceInfo();
  void GiveBless(int32_t iPalaceID, int32_t from) const;
  void GiveCurse(int32_t iPalaceID, int32_t from, int32_t naughtyId) const;
  void GiveCursePlayer(int32_t from, int32_t naughtyId) const;
  void GiveStruggle(int32_t iPalaceID, int32_t from) const;
  void GivePlunderPlayer(int32_t from) const;
  void CB_SendCurseRlt(const module_palace::PBMsgCurseRes& res);
  void CB_SendBlessRlt(const module_palace::PBMsgBlessRes& res);
  void CB_SendStruggleRlt(const module_palace::PBMsgPlunderRes& res);
  static void StartPalaceFight(const module_fight::PBFightEndReport& report, bool isNpc,
                               const module_drop::PBDropList& drop, bool isPlunderPlayer);
  bool OnePalaceHasBeenBlessed() const;
  bool OnePalaceHasBeenCursed() const;
  bool OnePalaceHasBeenRobed() const;
  bool CheckInProduce() const;
  bool CheckRobNum() const;
  bool CheckAvoid() const;
};

// The payload of a shared palace link ("LinkData").
struct PalaceLinkData {
  PalaceLinkData(int64_t linkGuid, int64_t linkId, int32_t ownerId) : LinkGuid(linkGuid), LinkId(linkId), OwnerId(ownerId) {}
  int64_t LinkGuid = 0;
  int64_t LinkId = 0;
  int32_t OwnerId = 0;
};

class CPalaceStruggleManager : public Singleton<CPalaceStruggleManager>, public IMsgHandler {
 public:
  static constexpr int32_t AUDIO_PALACE_SELF = 1001;
  static constexpr int32_t AUDIO_PALACE_GOTARGET = 1002;
  static constexpr int32_t AUDIO_PALACE_SEARCHNEXT = 1003;
  static constexpr int32_t AUDIO_PALACE_STARTPRODUCE = 1004;
  static constexpr int32_t AUDIO_PALACE_FINISHPRODUCE = 1005;
  static constexpr int32_t AUDIO_PALACE_CLICKHAREM = 1006;
  static constexpr int32_t AUDIO_PALACE_ZHAXIAOREN = 1007;
  static constexpr int32_t AUDIO_PALACE_XIADU = 1008;
  static constexpr int32_t AUDIO_PALACE_YIZHANGHONG = 1009;
  static constexpr int32_t AUDIO_PALACE_ZHANGGU = 1010;
  static constexpr int32_t AUDIO_PALACE_YELAIXIANG = 1011;
  static constexpr int32_t AUDIO_PALACE_QINGAN = 1012;
  static constexpr int32_t AUDIO_PALACE_WIN = 1013;
  static constexpr int32_t AUDIO_PALACE_LOSE = 1014;

  // Who plays a palace fight from its start bundle, and who shows a held-back
  // broadcast: the palace screens install both at start-up.
  static inline std::function<void(const BundlePtr&)> fightStarter;
  static inline std::function<void(const std::string&)> broadcastShower;

  ~CPalaceStruggleManager() override;

  bool C_DelayRefresh = false;
  bool C_DelayBroadcast = false;
  std::vector<std::string> m_BroadcastCache;

  C_PSHost& HostPlayer();
  C_PSTarget& TargetPlayer();
  void HandleMessage(int msgID, const BundlePtr& bundle) override;

  // Both delay flags down; the cached broadcasts are shown in order, then forgotten.
  void ReleaseDelays();
  // A rob or forced robbery was asked: a server error before its fight starts is its refusal.
  void FightAsked();
  // The asked fight's reply arrived: from here only the fight's end lets go.
  void FightBegins() { mFightAsked = false; }
  bool fightAsked() const { return mFightAsked; }

 private:
  std::unique_ptr<C_PSHost> m_HostPlayer;
  std::unique_ptr<C_PSTarget> m_TargetPlayer;
  bool mRegistered = false;
  bool mFightAsked = false;
};
