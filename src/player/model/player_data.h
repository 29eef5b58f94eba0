#pragma once
// The client's mirror of the logged-in role's server state for one login:
// its numbers, switches, heroes, soul fragments and set gems, teams, pets,
// campaign progress, mail, chat channels, avatars and cached fight reports.
// The network handlers write it as replies and notices arrive (through
// PlayerMessages for the messages with more than a field to copy); screens
// read it. At logout ClearData runs and the singleton is dropped, so the next
// login starts from a fresh object.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "change_info/module_change_info.pb.h"
#include "chat/module_chat.pb.h"
#include "config/tables/pvp.h"
#include "core/cs_dictionary.h"
#include "core/module_core.pb.h"
#include "core/singleton.h"
#include "drop/module_drop.pb.h"
#include "hero/module_hero.pb.h"
#include "mail/module_mail.pb.h"
#include "player/activity/cached_task_data.h"
#include "player/model/player_fb_data.h"
#include "player/model/records.h"
#include "player/model/sorters.h"
#include "player/palace/qinpu_data.h"
#include "red_packet/module_red_packet.pb.h"

namespace module_fight {
class PBFightEndReport;
}
namespace module_active {
class PBMsgGrowUpAward;
}

class HeroTeam;
class HeroSupportTeam;
class EquipTeam;
class Pets;
class ModuleUnlockConfig;
class GovernmentClassConfigData;

enum class Gender : int32_t { None = 0, Male = 1, Female = 2 };
// A hero class; None stands for every class.
enum class HeroOrientationType : int32_t { None = -1 };

using HeroPtr = std::shared_ptr<module_hero::PBHero>;

class PlayerData : public Singleton<PlayerData> {
 public:
  static constexpr int VIP_LevelPerTeam = 6;
  static constexpr int CACHE_MAX = 10;

  PlayerData();
  ~PlayerData();
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  // ---- Role numbers and stored packages

  // Copies the numbers the record carries (the server leaves the others at -1).
  void setNumericalValue(const module_core::PBRoleNumericalValue& val);
  // The numbers held now, as the server's record.
  module_core::PBRoleNumericalValue NumericalValue() const;
  bool InGuild() const { return guildBase && guildBase->guild_id() != 0; }
  const module_hero::PBHero* getHeroPkgInfoAt(int32_t heroPos) const;
  int32_t getHeroNumByHeroId(int32_t heroId) const;
  // Sums the power of the heroes standing in the battle team and posts UPDATE_PLAYER_POWER.
  void calcRolePower();
  const module_props::PBPropsGrid2* getJewelPkgInfoAt(int32_t pos) const;
  GridRecords getJewelPkgInfo() const;
  int32_t getJewelNumBySoulId(int32_t id) const;
  const module_props::PBPropsGrid2* getSoulPkgInfoAt(int32_t soulPos) const;
  GridRecords getSoulPkgInfo() const;
  int32_t getSoulNumBySoulId(int32_t soulId) const;
  const AreaStatus* getAreaStatus(int32_t areaId) const;

  // ---- Tasks and activities

  CachedTaskData& TaskData() { return mTaskData; }
  const std::shared_ptr<module_task::PBMsgTaskActiveAwardInfoRes>& taskActiveAwardInfo() const {
    return mTaskData.taskActiveAwardInfo;
  }
  void set_taskActiveAwardInfo(std::shared_ptr<module_task::PBMsgTaskActiveAwardInfoRes> info) {
    mTaskData.taskActiveAwardInfo = std::move(info);
  }
  const std::shared_ptr<module_government::PBGovernmentClassSalary>& governmentClassSalary() const {
    return mTaskData.governmentClassSalary;
  }
  void set_governmentClassSalary(std::shared_ptr<module_government::PBGovernmentClassSalary> salary) {
    mTaskData.governmentClassSalary = std::move(salary);
  }
  std::shared_ptr<module_task::PBTaskInfo> GetTaskInfo(int32_t taskId) const { return mTaskData.GetTaskInfo(taskId); }
  void RefreshActiveData(const module_core::PBMsgActiveListNotify& notify);
  // Sets the claim flag of every grow-fund award with res's id in the grow
  // fund's module data; nothing without the activity or its data.
  void RefreshGrowUpData(const module_active::PBMsgGrowUpAward& res);

  // ---- Logout

  // Clears the per-login state of the other features and drops their singletons.
  void ClearData();

  // ---- Titles and state of the role

  static int32_t getVipLevel(int32_t vLevel);
  // The VIP tier's icon, or none without its row.
  static std::optional<std::string> getVipIconName(int32_t vLevel);
  static std::string getGovernmentClassName(Gender gender, int32_t classLevel);
  static std::string getGovernmentClassName(Gender gender, const GovernmentClassConfigData* data);
  void checkGovernmentLevelUp();
  bool getMonthCardUsed() const;
  // The hero award popup when `list` is given, else the gain popup with realList's items.
  void onShowGainProps(const module_drop::PBDropList* list, const module_drop::PBDropList* realList);

  // ---- Hero lists

  HeroList getHerosPkgInfo(HeroSortType sort, HeroSortOrder order) const;
  HeroList getHerosPkgByOrientation(HeroOrientationType orientation) const;
  HeroList getHerosPkgByOrientation(int32_t orientation) const;
  HeroSortType SortType() const { return mSortType; }
  void set_SortType(HeroSortType t) { mSortType = t; }
  HeroSortOrder SortOrder() const { return mSortOrder; }
  void set_SortOrder(HeroSortOrder o) { mSortOrder = o; }

  // ---- Module unlocks and switches

  ModuleUnlockConfig* unlockConfig();
  // The open level of a module key (200 when the unlock table is missing).
  int32_t OpenLevelOf(const std::string& key);
  int32_t UnlockArmCount();
  int32_t UnlockSupportCount();
  bool UnlockTeamPos(int32_t teamPos);
  int32_t UnlockLevelByPos(int32_t teamPos);
  bool getPvpOpenStatus(PvpType type, int32_t& openLevel);
  bool getActiveStatus(bool isActive, int32_t ActiveId) const;
  int32_t BattleIsShowName();
  void set_BattleIsShowName(int32_t value);

  // ---- Mail, chat and avatars

  const std::vector<module_mail::PBMailInfo>& MailList() const { return mails; }
  // Merges received mail headers: a known type and id is replaced in place, others appended.
  void set_MailList(const std::vector<module_mail::PBMailInfo>& received);
  void SetChatData(const module_chat::PBMsgChatSpeakRes* res);
  void LoudSpeaker(const module_chat::PBChatContent2& content);
  static int32_t getFaceId(int32_t heroId, int32_t faceId, bool justVip);

  // ---- Fight reports

  void SetFightReportIds(const std::vector<int64_t>& reportIds);
  void FilterFightEndReport(const std::vector<int64_t>& reportIds);
  std::shared_ptr<const module_fight::PBFightEndReport> GetFightEndReport(int64_t reportId) const;
  void AddFightEndReport(int64_t reportId, const module_fight::PBFightEndReport& report);

  // ---- Photos

  std::string getPathById() const;
  static std::string getPathById(int32_t ledraId, int32_t playerRoleID);
  std::string getPhotoCombineName() const;
  std::string getPhotoName() const;
  static std::string getPhotoName(int32_t ledraId, int32_t playerRoleID);
  bool checkSelfPhoto() const { return checkSelfPhoto(Face_Version); }
  bool checkSelfPhoto(int32_t faceVersion) const { return (faceVersion & 1) == 1 && isPhotoDataOpen; }

  // ---- Fields

  std::string roleName;
  int32_t roleId = 0;
  int32_t cur_face_id = 0;
  int32_t level = 0;
  int64_t exp = 0;
  int64_t upgradeExp = 0;
  int64_t silver = 0;
  int32_t gold = 0;
  int32_t goldVol = 0;
  int32_t energy = 0;
  int32_t energyMax = 0;
  int32_t friendship = 0;
  int64_t energyRefreshTime = 0;
  int64_t energyFullTime = 0;
  int32_t vipLevel = 0;
  int32_t vipExp = 0;
  int32_t vipUpgradeExp = 0;
  int32_t bagLimit = 0;
  int32_t heroPackageLimit = 0;
  int32_t reiki = 0;
  int32_t soulValue = 0;
  int32_t honour = 0;
  int32_t power = 0;
  int32_t endurance = 0;
  int32_t enduranceMax = 0;
  int64_t enduranceRefreshTime = 0;
  int64_t enduranceFullTime = 0;
  std::optional<module_core::PBRoleGuildBase> guildBase;
  int32_t actionEnergy = 0;
  int32_t actionMaxEnergy = 0;
  int64_t actionRefreshTime = 0;
  int64_t actionFullTime = 0;
  int32_t glamour = 0;
  int32_t governmentLevel = 0;
  int32_t xinjiExp = 0;
  int32_t weiwang = 0;
  int32_t maxPower = 0;
  module_drop::PBConsume sweepCost;
  int32_t mAttrPower = -1;
  int32_t hasDailyTask = 0;
  int32_t newUnlockStage = -1;
  std::vector<std::string> chatFaces;
  bool isVipOpen = false;
  bool isChargeOpen = true;
  bool isDebugOpen = false;
  bool isLevelUp = false;
  std::optional<module_core::PBMsgRoleLevelUpNotify> levelUpData;
  int32_t VipAwardNum = 0;
  bool isShowFirstChargeBtn = true;
  int32_t focusBattleID = 0;
  bool RankIsOpen = false;
  bool ChangeCatPanel = true;
  std::optional<module_core::PBRoleAdvert> AdvertData;
  int32_t FriendNum = 0;
  int32_t Face_Version = 0;
  bool isPhotoDataOpen = false;
  int32_t battleIsShowName = -1;
  HeroSortType mSortType = HeroSortType::Default;
  HeroSortOrder mSortOrder = HeroSortOrder::Decrease;
  CsDictionary<int32_t, GridPtr> jewelPackage;
  CsDictionary<int32_t, GridPtr> soulPackage;
  std::map<int32_t, AreaStatus> areaStatus;
  PlayerFbData playerFbData;
  module_core::PBRoleClientData clientData;
  int32_t maxHeroNum = 0;
  std::unique_ptr<HeroTeam> heroTeam;
  std::unique_ptr<Pets> pet;
  std::unique_ptr<HeroSupportTeam> heroSupportTeam;
  std::unique_ptr<EquipTeam> equipTeam;
  CsDictionary<int32_t, HeroPtr> heroPackage;
  std::vector<int32_t> newHeroPos;
  std::optional<std::vector<module_core::PBModuleStatus>> ActiveSwitch;
  CachedTaskData mTaskData;
  bool governmentUp = false;
  std::vector<module_mail::PBMailInfo> mails;
  std::shared_ptr<module_mail::PBMsgS2CQueryMailContentRes> curMail;
  std::vector<module_mail::PBMailInfo> delMail;
  uint32_t mUnreadMail = 0;
  std::vector<module_red_packet::PBRedPacketToGrab> GrabRedPacketData;
  // Counts the grab notifies: each one's list holds new entries, even for the same packets.
  uint64_t GrabRedPacketGeneration = 0;
  // The most lines a channel's history and its cache each keep.
  static constexpr size_t kChatHistoryMax = 30;
  std::vector<std::string> mShieldRoleNames;
  std::vector<module_chat::PBChatContent2> mPublicChannelData;
  std::vector<module_chat::PBChatContent2> mPublicChannelCacheData;
  std::vector<module_chat::PBChatContent2> mGuildChannelData;
  std::vector<module_chat::PBChatContent2> mGuildChannelCacheData;
  std::vector<module_chat::PBChatContent2> mPrivateChannelData;
  std::vector<module_chat::PBChatContent2> mPrivateChannelCacheData;
  std::vector<module_chat::PBChatContent2> mSystemChannelData;
  std::vector<module_chat::PBChatContent2> mSystemChannelCacheData;
  std::vector<module_change_info::PBFace> mCommonFaces;
  std::vector<module_change_info::PBFace> mUnlockFaces;
  std::vector<module_change_info::PBFace> mVipFaces;
  std::vector<module_change_info::PBFace> mComposedFaces;
  ModuleUnlockConfig* mConfig = nullptr;
  std::vector<int64_t> mFightReportIds;
  std::map<int64_t, std::shared_ptr<const module_fight::PBFightEndReport>> mFightEndReports;
  // The guqin score: the unlocked pieces, filled at login and by the guqin replies.
  QinpuData qinpuData;
};
