// The questions many features ask of the player data, and its own caches:
// open team positions, titles, sorted hero lists, chat routing, mail merge,
// avatars, photo addresses and the fight-report cache.
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "config/tables/hero.h"
#include "config/tables/guild.h"
#include "config/tables/module_unlock.h"
#include "config/tables/vip.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "engine/debug.h"
#include "engine/player_prefs.h"
#include "fight/module_fight.pb.h"
#include "player/activity/active_data.h"
#include "player/model/config_tables.h"
#include "player/model/gain_props_request.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "player/model/chat_kinds.h"

// ---- Titles and state of the role

int32_t PlayerData::getVipLevel(int32_t vLevel) {
  // Zero means no VIP level and stays 0; without this line the remainder of 0 would be read as the
  // top of a tier.
  if (vLevel == 0) return 0;
  // The place within a tier of six, counted from 1 to 6 for positive levels: 5 gives 5, 6 gives 6,
  // 7 gives 1 and 12 gives 6.
  const int32_t within = vLevel % VIP_LevelPerTeam;
  return within == 0 ? VIP_LevelPerTeam : within;
}

std::optional<std::string> PlayerData::getVipIconName(int32_t vLevel) {
  int32_t tier = 0;
  // Levels of 0 and below share the first tier's icon, and levels from 60 on stay at tier 10.
  if (vLevel <= 0) {
    tier = 1;
  } else if (vLevel >= 60) {
    tier = 10;
  } else {
    // Division by six rounded up: level 6 gives 11 / 6 = 1, level 7 gives 12 / 6 = 2 and level 59
    // gives 64 / 6 = 10.
    tier = (vLevel + 5) / 6;
  }
  VIPRoleConfig* table = ConfigTable<VIPRoleConfig>();
  const VIPRoleConfigData* row = table ? table->getVIPRoleConfigData(tier) : nullptr;
  if (!row) return std::nullopt;
  return row->resName;
}

std::string PlayerData::getGovernmentClassName(Gender gender, int32_t classLevel) {
  GovernmentClassConfig* table = ConfigTable<GovernmentClassConfig>();
  // A missing table is passed on as a null row, which the other overload turns into an empty name.
  return getGovernmentClassName(gender, table ? table->getGovernmentConfigData(classLevel, false) : nullptr);
}

std::string PlayerData::getGovernmentClassName(Gender gender, const GovernmentClassConfigData* data) {
  if (!data) return "";
  // Only Female selects the female name; None gets the male one as well.
  return data->ClassName + (gender == Gender::Female ? data->FemaleName : data->MaleName);
}

void PlayerData::checkGovernmentLevelUp() {
  if (governmentUp) PlayerServices::ui().ShowPopup("panels/GovernmentUpPopup", nullptr);
  // Cleared after the check, so one promotion opens the popup once, however often this is called.
  governmentUp = false;
}

bool PlayerData::getMonthCardUsed() const {
  constexpr int kMonthCard = 36;
  // Asked first so that a plain query does not go through Instance() when there is no activity
  // data.
  if (!ActiveData::isInstance()) return false;
  const ActiveCell* cell = ActiveData::Instance().getActive(kMonthCard);
  if (!cell || !cell->ActiveOpenData || cell->ActiveOpenData->param_size() < 1) return false;
  const int32_t end = cell->ActiveOpenData->param(0);
  // The end time is in seconds and the clock in milliseconds. It is widened to 64 bits before the
  // multiplication, because an end of 1,700,000,000 times 1000 would overflow 32 bits. An end
  // below 1 counts as no card, and the VIP switch has to be on too.
  return end >= 1 && int64_t{end} * 1000 > TimeUtil::getUTCTimeNow() && isVipOpen;
}

void PlayerData::onShowGainProps(const module_drop::PBDropList* list, const module_drop::PBDropList* realList) {
  // When both lists are given, the hero popup gets both and the gain popup is not shown; realList
  // may be null here.
  if (list) {
    PlayerServices::ui().ShowPopup("panels/partner/AwardHeroPopup", HeroAwardBundle(*list, realList));
    return;
  }
  if (!realList) {
    engine::Debug::LogError("gain popup: no items to show");
    return;
  }
  GainPropsRequest::Of(realList->props_list()).ShowOn(PlayerServices::ui());
}

// ---- Hero lists

HeroList PlayerData::getHerosPkgInfo(HeroSortType sort, HeroSortOrder order) const {
  HeroList heroes;
  heroes.reserve(heroPackage.Count());
  for (const auto& [pos, hero] : heroPackage) heroes.push_back(hero);
  const int32_t type = static_cast<int32_t>(sort);
  // Only types 1 to 10 have a comparison of their own. Their result is reversed for Decrease,
  // which also turns round heroes that compare equal. Other types use the default comparison and
  // ignore the order.
  if (type >= 1 && type <= 10) {
    HeroSorter::Sort(heroes, HeroSorter::ComparisonOf(sort));
    if (order == HeroSortOrder::Decrease) std::reverse(heroes.begin(), heroes.end());
  } else {
    HeroSorter::Sort(heroes, &HeroSorter::heroSortByDefault);
  }
  return heroes;
}

HeroList PlayerData::getHerosPkgByOrientation(HeroOrientationType orientation) const {
  return getHerosPkgByOrientation(static_cast<int32_t>(orientation));
}

HeroList PlayerData::getHerosPkgByOrientation(int32_t orientation) const {
  HeroList heroes;
  HeroConfig* table = ConfigTable<HeroConfig>();
  for (const auto& [pos, hero] : heroPackage) {
    // None takes each hero without looking at the table, so it works even when the table is
    // missing. For a real class, a hero without a config row is left out.
    if (orientation == static_cast<int32_t>(HeroOrientationType::None)) {
      heroes.push_back(hero);
      continue;
    }
    const HeroConfigData* row = table ? table->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
    if (row && row->orientationId == orientation) heroes.push_back(hero);
  }
  return heroes;
}

// ---- Module unlocks and switches

ModuleUnlockConfig* PlayerData::unlockConfig() {
  // The table is looked up on first use and kept; if it was not available, the next call tries
  // again.
  if (!mConfig) mConfig = ConfigTable<ModuleUnlockConfig>();
  return mConfig;
}

int32_t PlayerData::OpenLevelOf(const std::string& key) {
  ModuleUnlockConfig* table = unlockConfig();
  return table ? table->GetModuleUnlock(key)->openlevel() : ModuleUnlockConfig::kFallbackOpenLevel;
}

int32_t PlayerData::UnlockArmCount() {
  // Position 1 counts as open without a lookup. The scan stops at the first closed position: at
  // level 20, with positions 2, 3 and 4 opening at 10, 15 and 30, the result is 3.
  for (int32_t pos = 2; pos <= 6; ++pos) {
    if (OpenLevelOf("TeamPos_Pos" + std::to_string(pos)) > level) return pos - 1;
  }
  return 6;
}

int32_t PlayerData::UnlockSupportCount() {
  // Support places use the keys 7 to 12, so a closed position 7 gives 0, and a closed position 9
  // after two open ones gives 2. A place behind a closed one is not counted, even if its own level
  // is reached.
  for (int32_t pos = 7; pos <= 12; ++pos) {
    if (OpenLevelOf("TeamPos_Pos" + std::to_string(pos)) > level) return pos - 7;
  }
  return 6;
}

bool PlayerData::UnlockTeamPos(int32_t teamPos) {
  if (teamPos < 0) return false;
  if (teamPos == 0) return true;
  // teamPos counts from 0 and the table keys from 1, so teamPos 1 asks for TeamPos_Pos2. The first
  // position needs no lookup and is open at any level.
  return level >= OpenLevelOf("TeamPos_Pos" + std::to_string(teamPos + 1));
}

int32_t PlayerData::UnlockLevelByPos(int32_t teamPos) {
  if (teamPos <= 0) return 1;
  return OpenLevelOf("TeamPos_Pos" + std::to_string(teamPos + 1));
}

bool PlayerData::getPvpOpenStatus(PvpType type, int32_t& openLevel) {
  std::string key;
  switch (type) {
    case PvpType::Arena: key = "ACTIVE_ARENA"; break;
    case PvpType::Military: key = "ACTIVE_KUNGFU"; break;
    case PvpType::Plunder: key = "Plunder"; break;
    default: break;
  }
  // Written whatever the answer is, so a caller that gets false also has the level that is
  // required.
  openLevel = OpenLevelOf(key);
  return level >= openLevel;
}

bool PlayerData::getActiveStatus(bool isActive, int32_t ActiveId) const {
  // ActiveId is translated to the server's module type: 4 stays 4 and 3 becomes 1. Other ids, and
  // calls with isActive false, are looked up as type 0.
  int32_t moduleType = 0;
  if (isActive && ActiveId == 4) {
    moduleType = 4;
  } else if (isActive && ActiveId == 3) {
    moduleType = 1;
  }
  // Until the switches have been received, everything counts as closed.
  if (!ActiveSwitch) return false;
  return std::any_of(ActiveSwitch->begin(), ActiveSwitch->end(), [moduleType](const module_core::PBModuleStatus& s) {
    return s.module_type() == moduleType && s.status() != 0;
  });
}

int32_t PlayerData::BattleIsShowName() {
  // -1 stands for not read yet. The stored preference is read once and then answered from memory;
  // without one, 0 is saved as the choice.
  if (battleIsShowName != -1) return battleIsShowName;
  if (engine::PlayerPrefs::HasKey("ShowName")) {
    battleIsShowName = engine::PlayerPrefs::GetInt("ShowName");
    return battleIsShowName;
  }
  battleIsShowName = 0;
  engine::PlayerPrefs::SetInt("ShowName", 0);
  return 0;
}

void PlayerData::set_BattleIsShowName(int32_t value) {
  battleIsShowName = value;
  engine::PlayerPrefs::SetInt("ShowName", value);
}

// ---- Mail, chat and avatars

void PlayerData::set_MailList(const std::vector<module_mail::PBMailInfo>& received) {
  // A mail is known by its type and id; a header already held is replaced where it stands
  // (the first one, should the list hold two), a new one goes at the end.
  auto key = [](const module_mail::PBMailInfo& m) { return (uint64_t{m.mailtype()} << 32) | m.mailid(); };
  // Holds indexes and not pointers, because push_back may move the mails in memory.
  std::unordered_map<uint64_t, size_t> at;
  at.reserve(mails.size() + received.size());
  for (size_t i = 0; i < mails.size(); ++i) at.emplace(key(mails[i]), i);
  for (const module_mail::PBMailInfo& mail : received) {
    // The size is the index a new mail is about to get. It is recorded at once, so a header that
    // occurs twice in the received list replaces its first copy instead of being appended again.
    auto [known, added] = at.emplace(key(mail), mails.size());
    if (added) {
      mails.push_back(mail);
    } else {
      mails[known->second] = mail;
    }
  }
}

void PlayerData::SetChatData(const module_chat::PBMsgChatSpeakRes* res) {
  if (!res || !res->has_chat_content() || !res->chat_content().has_content()) return;
  const module_chat::PBChatContent2& line = res->chat_content();
  // A shielded speaker is dropped before anything else happens: no broadcast, no notice and no
  // cached line.
  if (std::find(mShieldRoleNames.begin(), mShieldRoleNames.end(), line.speaker_name()) != mShieldRoleNames.end()) return;
  LoudSpeaker(line);
  auto bundle = std::make_shared<Bundle>();
  // The bundle gets its own copy, so listeners may hold on to it after res is gone.
  bundle->setValue("ChatNotify", std::make_shared<module_chat::PBMsgChatSpeakRes>(*res));
  MsgManager::Instance().SendMsg(MsgID::CHAT_NOTIFY, bundle);
  // A cache keeps only the newest lines: the history it goes into keeps no more.
  auto keep = [&line](std::vector<module_chat::PBChatContent2>& cache) {
    // Leaves the newest 29 lines before the new one is added, so the cache ends at 30. A full
    // cache of 30 loses one line, one of 35 would lose six.
    if (cache.size() >= kChatHistoryMax) cache.erase(cache.begin(), cache.end() - static_cast<std::ptrdiff_t>(kChatHistoryMax - 1));
    cache.push_back(line);
  };
  // Lines from speaker type 2 go to all four channel caches, whatever channel they name.
  if (line.speaker_type() == 2) {
    keep(mPublicChannelCacheData);
    keep(mGuildChannelCacheData);
    keep(mPrivateChannelCacheData);
    keep(mSystemChannelCacheData);
  } else {
    switch (static_cast<ChannelType>(line.content().channel_type())) {
      case ChannelType::PublicChannel:
      case ChannelType::LoudSpeakerChannel: keep(mPublicChannelCacheData); break;
      case ChannelType::GuildChannel: keep(mGuildChannelCacheData); break;
      case ChannelType::PrivateChannel: keep(mPrivateChannelCacheData); break;
      case ChannelType::SystemChannel: keep(mSystemChannelCacheData); break;
      // A line for another channel is not cached, yet the two messages below are still sent.
      default: break;
    }
  }
  // Sent after the line is cached, so that listeners reading the caches find it there.
  MsgManager::Instance().SendMsg(MsgID::CHAT_PUSH, nullptr);
  MsgManager::Instance().SendMsg(MsgID::CHAT_UNREAD_REFRESH, nullptr);
}

void PlayerData::LoudSpeaker(const module_chat::PBChatContent2& content) {
  if (content.content().content_type() != ChatKind(ChatContentType::LoudSpeaker)) return;
  PlayerServices::ui().ShowLoudSpeakerBroadcast(
      LanguageUtil::Get("Chat_Format", std::vector<std::string>{content.speaker_name()}) + content.content().content());
}

int32_t PlayerData::getFaceId(int32_t heroId, int32_t faceId, bool justVip) {
  // Only hero ids from 300000 to 300999 can show a different face; any other hero shows its own
  // id.
  if (heroId < 300000 || heroId > 300999) return heroId;
  // With justVip only faces from 390000 to 399999 are accepted: hero 300001 with face 410000 gives
  // 300001, but 410000 without justVip. Face 0 falls back to the hero in both cases.
  if (justVip) return faceId >= 390000 && faceId <= 399999 ? faceId : heroId;
  return faceId >= 1 ? faceId : heroId;
}

// ---- Fight reports

void PlayerData::SetFightReportIds(const std::vector<int64_t>& reportIds) {
  mFightReportIds = reportIds;
  // Reports whose id is no longer listed are dropped; listed ids without a report simply stay
  // without one.
  FilterFightEndReport(mFightReportIds);
}

void PlayerData::FilterFightEndReport(const std::vector<int64_t>& reportIds) {
  for (auto it = mFightEndReports.begin(); it != mFightEndReports.end();) {
    if (std::find(reportIds.begin(), reportIds.end(), it->first) == reportIds.end()) {
      // erase returns the next entry, so the iterator moves on only in the other branch;
      // incrementing an erased one would be invalid.
      it = mFightEndReports.erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<const module_fight::PBFightEndReport> PlayerData::GetFightEndReport(int64_t reportId) const {
  auto it = mFightEndReports.find(reportId);
  // The caller shares ownership, so a report being shown survives its removal from the cache.
  return it == mFightEndReports.end() ? nullptr : it->second;
}

void PlayerData::AddFightEndReport(int64_t reportId, const module_fight::PBFightEndReport& report) {
  if (std::find(mFightReportIds.begin(), mFightReportIds.end(), reportId) == mFightReportIds.end()) {
    // New ids go to the front, so that the cut below takes ids from the back. An id already listed
    // keeps its place.
    mFightReportIds.insert(mFightReportIds.begin(), reportId);
  }
  if (mFightEndReports.count(reportId)) {
    // The report stored first is kept and the new one is ignored.
    engine::Debug::LogError("PlayerDada->FightEndReport dictionary : Key already is exist.");
  } else {
    mFightEndReports.emplace(reportId, std::make_shared<const module_fight::PBFightEndReport>(report));
  }
  if (static_cast<int>(mFightReportIds.size()) > CACHE_MAX) {
    // An eleventh id pushes out the last one, and the filter then removes its report, which keeps
    // the id list and the reports in step.
    mFightReportIds.resize(CACHE_MAX);
    FilterFightEndReport(mFightReportIds);
  }
}

// ---- Photos

namespace {

std::string ServerId() { return PlayerServices::platform().getServerId(); }

}  // namespace

std::string PlayerData::getPathById() const {
  // The address carries the server id and the role id, because a role id alone need not be unique
  // across servers: server 7 and role 1234 end in fileId_7_1234.
  return PlayerServices::photoBaseAddress() + "fileId_" + ServerId() + "_" + std::to_string(roleId);
}

std::string PlayerData::getPathById(int32_t ledraId, int32_t playerRoleID) {
  // Same pattern for another role, with ledraId in the server id's place.
  return PlayerServices::photoBaseAddress() + "fileId_" + std::to_string(ledraId) + "_" + std::to_string(playerRoleID);
}

std::string PlayerData::getPhotoCombineName() const { return ServerId() + "_" + std::to_string(roleId); }

std::string PlayerData::getPhotoName() const { return "/photo/" + ServerId() + "_" + std::to_string(roleId) + ".png"; }

std::string PlayerData::getPhotoName(int32_t ledraId, int32_t playerRoleID) {
  // Has to follow the same pattern as the overload for the own role, or one photo would be stored
  // under two names.
  return "/photo/" + std::to_string(ledraId) + "_" + std::to_string(playerRoleID) + ".png";
}
