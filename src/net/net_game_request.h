#pragma once
// One method per server request. This file holds the connection's own requests
// (login, clock, debug command) and the few that the error notices offer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/callbacks.h"

class NetManager;

namespace module_define {
enum eVipPrivilegeKinds : int;
}
namespace module_core {
class PBRoleClientData;
}
namespace module_fight {
class PBFightVerify;
}
namespace module_chat {
class PBChatContent;
}
namespace module_change_info {
class PBFace;
}
namespace module_hero {
class PBHeroPropsPos;
class PBHeroSoulMelt;
}  // namespace module_hero
namespace module_props {
class PBPropsInfo;
}
namespace module_drop {
class PBDropList;
}
namespace module_imperial_exam {
class PBMsgAnswerQuestionReq;
}
namespace module_mail {
class PBMailInfo;
}
namespace module_shop {
enum eShopType : int;
enum eCardShopType : int;
}

namespace module_arena {
class PBArenaRole;
}
namespace module_kungfuexam {
class PBKungfuSquareList;
class PBKungfuHpList;
}

// The tabs of the shop popup, as the shop requests and replies name them.
struct ShopPopupTab {
  enum ShopType : int32_t {
    None = 0,
    Normal = 1,
    Mystical = 2,
    Arena = 3,
    Guild = 4,
    Jewel = 5,
    Kungfu = 6,
    NormalDrawCard = 7,
    HardDrawCard = 8,
  };
};

class NetGameRequest {
 public:
  static constexpr int64_t kLoginTimeOutMs = 5000;

  explicit NetGameRequest(NetManager& manager);

  // name, password and unixtime are not sent.
  void Login(const std::string& name, const std::string& password, const std::string& uid, const std::string& token,
             int isGm, int unixtime);
  // The login frame's send callback: the login is under way from here on.
  void onLoginTimeOut();
  void VerifyTime();
  void SendDebug(const std::string& msg);

  void BagBuyInfo(int type);
  void RequestBuyMoneyInfo(bool changePanel);
  void EnterChargePage();
  // The platform reported a finished payment (no reply of its own).
  void ChargeFinish();

  // The use information of the item at a bag position (the amount to use comes back).
  void ItemUseInfoReq(int pos);
  // The price and limits of one VIP purchase of a kind (`param`: the stage or
  // activity it is for, 0 when the kind has none). A kind outside the
  // privileges is refused (logged) and nothing is sent.
  void GetVipBuyInfo(module_define::eVipPrivilegeKinds type, int param);
  // Whether others see the player's VIP level; the setting changes with the reply.
  void isShowVIPReq(bool isShow);
  // A fresh open record of one activity (0: the whole list).
  void RefreshActive(int activeId);
  void ReqSignInInfo();
  void GetNewHandGiftInfo();

  // The module entries that the main screen and the module jump send; the
  // replies open their screens.
  // One ranking list (1: role level).
  void onEnterRank(int type);
  // The plunder hub; `propsId` names a treasure piece to look for (0: none).
  void PlunderEnter(int propsId);
  void EnterArena();
  void enterKungfu();
  // The goods of a shop on one tab (`index`); `flag` asks for a refresh.
  void shopGetInfo(module_shop::eShopType type, int index, int flag = 0);
  // The energy and its next refill time (the numbers come back as a push).
  void PlayerEnergyRefreshTime();
  // The VIP page; `haveSelectVip` is the VIP level to show (-9999: the player's own).
  void EnterVIPPage(int haveSelectVip);

  // ---- Role, heroes, items and shops: the requests of the feature handlers.
  void CreateRole(const std::string& roleName, int32_t leader);
  void ReqFirstBattle();
  // The role's whole client data (tutorial and story records), sent whole; no reply.
  void ChangeClientData(const module_core::PBRoleClientData& clientData);
  // Another role's team; `type` is not sent.
  void onRoleInfo(int32_t type, int32_t roleId);

  void HeroSetTeam(int32_t heropos, int32_t teampos);
  // Nothing is sent when the two lists differ in length.
  void HeroSetSquare(const std::vector<int32_t>& heroposes, const std::vector<int32_t>& squareposes);
  void HeroSetSupportTeam(int32_t heropos, int32_t tempos);
  void HeroProtect(int32_t heropos, bool isProtect);
  void HeroUsePill(int32_t pos, int32_t pillId, bool useOne);
  void HeroUpgrateInfo(int32_t pos);
  void SoulCombine(int32_t pos);
  void HeroEvolutionInfo(int32_t pos);
  void HeroEvolution(int32_t pos);
  void HeroRebirth(int32_t heroPos);
  // The server has no message for these: they send nothing.
  void HeroUpgrade(int32_t mainPos, const std::vector<int32_t>& materialsPos);
  void HeroAscend(int32_t mainPos, const std::vector<int32_t>& materialsPos);
  void HeroSell(const std::vector<int32_t>& toSellPos);

  void ItemUse(int32_t Pos, int32_t count);
  // Sends the sale at once; the confirmation of a valuable sale is the caller's.
  void SendMultiSell(const std::vector<int32_t>& poses);
  void BagBuy(int type);

  void shopGetInfo(module_shop::eShopType type, ShopPopupTab::ShopType index);
  void shopGetInfo(module_shop::eShopType type, ShopPopupTab::ShopType index, int32_t flag);
  void shopBuyItem(ShopPopupTab::ShopType type, int32_t goodsId, int32_t num);
  void shopRefresh();
  void ShopGetGoodsInfoByInfoId(int32_t infoId);
  void ShopBuyGoodsInPack(int32_t goodsId, int32_t num);
  // The draw, then the draw screen's state; `refresh` is not used.
  void DrawCard(module_shop::eCardShopType drawCardType, bool refresh);
  void DrawCardInfoReq();

  // The campaign. Opening a stage that is already known goes through the
  // campaign handlers (CampaignReceive::GetStagesInfo), which send this when needed.
  void SendStagesInfo(const std::vector<int32_t>& stageIds, bool isPopup);
  void GetAreaInfo(int32_t areaId);
  void GetBattlesInfo(const std::vector<int32_t>& battleIds, bool isPopup);
  void EnterBattle(int32_t battleId);
  // `verify` is the fight's digest record, built by the fight manager.
  void PassBattle(int32_t ret, int32_t stars, bool isWin, const module_fight::PBFightVerify& verify);
  void SweepBattle(int32_t battleId, int32_t times);
  void GetStageStarAward(int32_t stageId, int32_t stars);
  void GetGateBoxAward(int32_t boxId);
  void GetEliteTimeCostInfo(int32_t eliteId);
  void BuyEliteTime(int32_t eliteId);
  void onReqBattleStatus(const std::vector<int32_t>& Ids);

  // The imperial exam.
  void EnterImperialExam();
  void StartImperialExam(int32_t imperialexamType);
  void GetImperialExamResult(int32_t imperialexamType);
  void RetryImperialExam(int32_t imperialexamType);
  void QuitImperialExam(int32_t imperialexamType);
  void OpenImperialExamRank(int32_t imperialexamType);

  // Chat and faces. The face popup asks through ChatReceive::GetFaceData, which sends GetFaceInfo when needed.
  void ChatSend(const module_chat::PBChatContent& content);
  void GetLinkManData();
  void ViewChatRoleInfo(int32_t roleId);
  // Red packets: those the player may still send, sending one, grabbing one.
  void GetRedPacketData(int32_t from, int32_t props_info_id, int32_t vip_lvl);
  void SendRedPacket(int32_t from, int32_t position, int32_t props_info_id, int32_t vip_lvl, int32_t role_id);
  void GrabRedPacket(int64_t red_packet_id);
  void GetFaceInfo();
  // Only the face's id and kind are sent.
  void FaceChange(const module_change_info::PBFace& face);
  void ChangeFaceVersion(int32_t version);
  // ---- end of the feature handlers' requests.

  // ---- Charge and VIP.
  void MonthCardDailyAward();
  void FirstChargeEnterPage();
  void FirstChargeGetAward();
  void ChargeActiveEnter();
  // The recharge-activity page of the hall asks with this one, the award grid
  // of the recharge-activity popup with getChargeAward: the same message.
  void ChargeActiveGet(const std::string& itemId, int32_t amount, int32_t activeType, int64_t chargeId);
  void getChargeAward(int64_t chargeID, int32_t chargeType, int32_t diamond, const std::string& ItemId);
  void getVIPAward(int32_t level, int32_t index);
  // A kind outside the privileges is refused (logged) and nothing is sent.
  void vipBuy(module_define::eVipPrivilegeKinds type, int32_t param);
  void BuyMoney(int32_t times);

  // ---- Equipment, keepsakes and melting. Equipment is addressed by team
  // position and slot, never by hero.
  void onWearEquip(int32_t teamPos, const std::vector<module_hero::PBHeroPropsPos>& list);
  // `type`: 1 one level, 2 automatic; another value is refused and nothing is sent.
  void EquipUpgrate(int32_t teamPos, int32_t type, int32_t equipIndex);
  void EquipUpAll(int32_t teamPos);
  void EquipAdvanced(int32_t teamPos, int32_t index);
  // `list`: the materials consumed.
  void EquipAddExp(int32_t teamPos, int32_t index, const module_drop::PBDropList& list);
  void TokenWear(int32_t teamPos, int32_t index, int32_t tokenPos);
  // `tokenPos`: the bag positions of the keepsakes fed to it.
  void TokenUpgrade(int32_t teamPos, int32_t tokenIndex, const std::vector<int32_t>& tokenPos);
  // Glyphs: upgrade one, or set one on an equipment slot.
  void UpgradeGlyphReq(int32_t glyphPos);
  void ChangeGlyphReq(int32_t equipPos, int32_t glyphIndex, int32_t glyphPos);
  // With nothing chosen the player is told so and nothing is sent.
  void MeltProps(const std::vector<int32_t>& herosPos, const std::vector<int32_t>& equipsPos,
                 const std::vector<module_hero::PBHeroSoulMelt>& soulPos);
  // Always sent, even with nothing chosen.
  void MeltPreviewProps(const std::vector<int32_t>& herosPos, const std::vector<module_hero::PBHeroSoulMelt>& soulPos);
  // The server has no use for these: they send nothing.
  void onTakeOffEquip(int32_t heroPos, int32_t index);
  void EquipForge(int32_t equipId);

  // ---- Jewels.
  void InlayJewel(int32_t index, int32_t team_pos, int32_t jewel_pos);
  void RemoveJewel(int32_t index, int32_t team_pos);
  void ComposeJewelReq(int32_t pos);
  // `type`: the jewel colour of the shop's tab; another value is refused and nothing is sent.
  void JewelShopReq(int32_t type);
  void JewelBuyReq(int32_t infoId, int32_t num);

  // ---- Tasks.
  // With awaitReply the request is waited for (its reply 4098), so that its refusal
  // is told apart from another request's error.
  void CompleteTaskReq(int32_t taskId, bool awaitReply = false);
  void TaskActiveAwardInfoReq();
  // `value`: the threshold of the box.
  void TaskObtainActiveAwardReq(uint32_t value);

  // ---- Imperial exam: the answer as the exam screen filled it; none sends nothing.
  void AnswerAndImperialExamQuestion(const module_imperial_exam::PBMsgAnswerQuestionReq* data);

  // ---- Xinji and pets.
  void XinjiUpgrade(int32_t heroPos, int32_t xinjiIndex);
  void XinjiChange(int32_t heroPos, int32_t xinjiIndex, int32_t type);
  void XinjiReplace(int32_t heroPos, int32_t xinjiIndex);
  void onChangePet(int32_t pos);
  // The server feeds the chosen pet: the frame has no body.
  void onPetEat();

  // ---- Emperor trip. The battle requests always send difficulty 0 and leave it off the wire.
  void WhereGoEnter();
  // Tells the trip's data whether the boss is fought before it asks.
  void WhereGoFight(int32_t battleId, bool boss, int32_t difficulty);
  // `fightRes`: 1 won, 2 lost. Waits for the result reply.
  void WhereGoFightResult(int32_t battleId, int32_t fightRes, bool boss);
  void WhereGoReset();
  // Inventory: the shops that an item's use leads to.
  void ArenaShopGoodsReq();
  void KungfuShopGoodsReq();
  void GuildShopGoodsReq();
  void GuildShopReq();
  // The online gift's information; the reply echoes `i` (0 opens the gift
  // popup, any other value refreshes an open one).
  void ReqOnlineGiftInfo(int i);

  // ---- Stage information: an activity battle started without the caller's own action.
  void ActiveEnterBattle(int32_t battleId);

  // ---- Player info: guild membership. `manageType` is an E_GUILD_MEMBER_MANAGE_TYPE (5 leaves the guild).
  void GuildMemberManagerReq(int32_t manageType, int32_t roleId);

  // ---- Friends and mail. A mail is named by its id and type; its sub-type travels with it.
  void FriendsReq();
  void GetEneryReq(int32_t id);
  void GiveEneryReq(int32_t id);
  void AddFriendReq(int32_t id);
  void DelFriendReq(int32_t id);
  void AgreeFriendReq(int32_t id);
  void RefuseFriendReq(int32_t id);
  void RefreshListReq();
  void FriendFightReq(int32_t friendId);
  void GetMailList();
  void GetMailContent(const module_mail::PBMailInfo& data);
  void GetMailAwards(const module_mail::PBMailInfo& data);
  // ---- Palaces: the own palaces, their production, shop and log; the visited
  // palaces and what is done to them. `from` is the visit kind (EPalaceTargetType).
  void GetHostPlayerInfo();
  void GetOnePlaceInfo(int32_t roleId, int32_t iPalaceID);
  void SendGetCouldAssignHaremList(int32_t palaceID);
  void SendAddPalaceReq(int32_t iPalaceID, int32_t iHeroID);
  void SendStartProduceReq(int32_t iPalaceID, bool bUseShield);
  void SendHarvestNowReq(int32_t iPalaceID);
  void SendAskSpeedupHarvestInfo(int32_t palaceID);
  void SendSpeedUpHarvestReq(int32_t iPalaceID);
  // The palace id stays off the wire; nothing calls it (a shield comes with the production).
  void SendAddArmisticeShieldReq();
  void SendGetGoodsConsume(int32_t infoId);
  void SendBuyPalaceGoods(int32_t infoId, int32_t iBuyNum);
  void SendPalaceGetLogReq();
  void PalaceRefreshPlunderCd();
  void PalaceGetClearCDConsume();
  void PalaceClearCD();
  // These two wait for their replies (the wait mask shows).
  void GetAttackTargetInfo();
  void SendCurrentTargetReq();
  void SendPalaceRevengeReq(int64_t linkId);
  void PalaceEnterLink(int64_t linkGuid, int32_t ownerId, int64_t linkId);
  void PalaceEnterFriend(int32_t roleId);
  void Palaceshare(int64_t linkId);
  void SendBlessTargetReq(int32_t iPalaceID, int32_t iRoleId, int32_t from);
  // Both parameters come back unchanged in the reply.
  void PalaceGetNaughtyMethod(int32_t palaceId, int32_t type);
  void SendCurseTargetReq(int32_t iPalaceID, int32_t iRoleId, int32_t from, int32_t naughtyId);
  void PalaceCursePlayer(int32_t roleId, int32_t from, int32_t naughtyId);
  void SendStruggleTargetReq(int32_t iPalaceID, int32_t iRoleId, int32_t from);
  void SendPlunderPlayer(int32_t roleId, int32_t from);
  // ---- The guqin score (none waits for its reply) and the government rank's salary.
  void GuqinInfoReq();
  void GuqinUpgradeReq(int32_t poemId, int32_t paragraphId);
  void GuqinOpenPoemReq(int32_t poemId);
  void GetGovernmentClassSalary();
  // ---- The auction house: listings searched by item ids and sort order (an ESEARCH_TYPE), the
  // player's own listings, a purchase, a withdrawal and a new listing. None waits for a reply.
  void GetAuctionList(const std::vector<int32_t>& IDs, int32_t type, int32_t page, bool up);
  void GetAuctionMySelfList();
  void AuctionBuyItem(uint64_t id);
  void AuctionCancelSell(uint64_t id);
  void SetAuctionSell(const module_props::PBPropsInfo& info, int32_t price, int32_t color);
  // ---- Arena, its token shops, and the kungfu trial.
  // EnterArena and enterKungfu go through the arena's and the trial's entry
  // (which send the request and wait for its reply) once those are installed.
  static std::function<void()>& EnterArenaHook();
  static std::function<void()>& EnterKungfuHook();
  void SendEnterArena();
  void SendEnterKungfu();
  void Get10RankInfo();
  void Get10HeroInfo(const module_arena::PBArenaRole& role, int32_t rank);
  // `fightType`: E_ARENA_FIGHT_TYPE (the client always sends 0, common).
  void ArenaFightReq(int32_t fightType, const module_arena::PBArenaRole& arenaRole, int32_t arenaRank);
  void ArenaFightLog();
  void ArenaReplayer(int64_t battleId);
  void ArenaRefresh();
  void BuyArenaTokenInfo(int32_t type);
  void BuyArenaToken(int32_t type);
  void ArenaCDConsume(int32_t time);
  void ArenaCDClear(int32_t consume);
  void ArenaShopBuy(int32_t goodsId, int32_t goodsNum);
  void GuildShopBuy(int32_t goodsId, int32_t goodsNum);
  void KungfuShopBuy(int32_t goodsId, int32_t goodsNum);
  void ArenaShopRefresh();
  void GuildShopRefresh();
  void KungfuShopRefresh();
  void militaryConfirmEnter();
  void militarySquareInfoReq();
  void ChangeMilitaryPosition(const module_kungfuexam::PBKungfuSquareList& list);
  void startFightReq();
  // `result`: 1 won, 2 lost; `vertify`: the opponent's owner id. Waits for 13407.
  void militaryFightResultReq(int32_t result, const module_kungfuexam::PBKungfuHpList& hero,
                              const module_kungfuexam::PBKungfuHpList& enemy, int32_t vertify);
  // `type`: 1 one hero, 2 the whole team.
  void getCureInfo(int32_t type, int32_t index);
  // The cure names its kind and hero, so that only that hero is healed.
  void getCure(int32_t type, int32_t index);
  void militaryBuyCureInfoReq();
  void militaryBuyCure();
  void resetMilitaryInfo();
  void militaryBuyReset();
  void militaryObtainBox(int32_t index);
  // ---- Plunder. `msgID` of PlunderGetTarget: 11013 for a new target list, 11023 for a refresh.
  // The single raid waits for its result (11026); `force` is not sent.
  void PlunderGetTarget(int32_t itemId, int32_t msgID);
  void PlunderChallenge(int32_t roleId, int32_t type, int32_t fragId, bool force = false);
  void PlunderMultiChallenge(int32_t fragId, int32_t roleId, int32_t type);
  void PlunderCardTurn();
  void PlunderCombine(int32_t itemId);
  void PlunderAvoid();
  void PlunderTokenGetGoodsInfo();

  // ---- Activity hall: login gifts, sign-in, online gifts, the grow fund and
  // the easter-egg code. None waits for its reply.
  void TakeNewHandGift(int32_t index);
  void ReqSignInGift();
  void ReqSignInVipGift();
  void TakeOnlineGift(int32_t ItemId);
  void GrowUpEnterReq();
  void GrowBuyReq();
  void GrowObtainReq(int32_t awardId);
  void ColourfulEggReq(const std::string& code);

  // ---- The hall's kitchen, spending and ranking pages. None waits for its reply.
  void GetKitchenInfo();
  void Kitchen();
  void CusumeActiveEnter(int32_t activeId);
  void ConsumeActiveGet(int32_t activeId, int32_t goalId);
  void RankActiveEnter();
  // ---- Activity battles: an activity's battle list, and the result of a fight
  // (`activeType` -1 for a plain win; the cool platform (31) sends the rounds
  // survived and the challenge (32) the damage dealt, both under the bundle's
  // "data"). Neither waits for its reply.
  void ActiveEnterPanel(int32_t activeId);
  void ActiveBattlePass(int32_t battleId, int32_t activeType, const BundlePtr& bundle);

  // ---- The guild: finding, joining, creating and entering, members, applications, titles,
  // the notice, the log, study, buildings, the guild's own shop and the guild boss.
  void CreateGuildReq(const std::string& guildName);
  void GetJoinGuildListReq();
  // `joinType`: 1 apply, 2 withdraw the application.
  void JoinGuildReq(uint32_t guildId, int32_t joinType);
  void SearchGuildReq(uint32_t guildId);
  void EnterGuildReq();
  void QuitGuildReq();
  void ModifyGuildBriefReq(const std::string& guildBrief);
  void GuildApplyLevelLimitReq(int32_t applyType, int32_t powerlimit);
  void GetGuildApplicationReq();
  // `handleType`: 1 accept, 2 refuse.
  void HandleGuildApplicationReq(int32_t roleId, int32_t handleType);
  // The role id travels as the one element of the request's list.
  void AppointGuildPositionReq(int32_t appointType, int32_t roleId);
  void GuildMemberSetTitle(int32_t guildtitle, int32_t roleid);
  void GetGuildLogReq();
  void EnterGuildStudyReq();
  void GuildStudyReq();
  void GetStudyAwardReq();
  void EnterGuildBuildReq();
  // `buildType`: 1 silver, 2 gold.
  void GuildBuildReq(int32_t buildType);
  void GuildShopGoodsBuyReq(int32_t goodsId, int32_t goodsNum);
  void GuildShopRefreshReq();
  void EnterGuildBossReq();
  void GuildBossSetReq(int32_t id);
  void GuildFightReq();
  void GuildDamageRankReq();
  // The same empty frame as GuildDamageRankReq.
  void GuildBossDamageRank();
  void GuildBossAwardReq();
  void GuildBossAwardBoxListReq();
  void GuildBossAwardBoxReq(int32_t id);

  // ---- Festivals of the activity hall: the festive tree, the lantern festival,
  // the temple fair and the lucky wheel. None waits for its reply.
  void onEnterChristmasTree();
  void onShakeChristmasTree(int32_t treeId);
  void onShakeTimeReq();
  void onEnterYXLantern();
  void onOpenCostInfo(int32_t index);
  void onOpenLantern(int32_t index);
  void onWordCollectAward(int32_t taskId);
  void onEnterFair();
  // `version`: the board version of the last enter reply.
  void onGoToNextArena(int32_t version);
  void onEnterLuckyWheel();
  void onStarLuckyWheel();
  // The same message as CompleteTaskReq.
  void onApplyCollectAward(int32_t taskId);

 private:
  void OnLoginTimerFired();

  NetManager& manager_;
  CallFunc loginTimeOutCallback_;
};
