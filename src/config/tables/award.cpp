/*
 * Converts award rows into the structs that the award screens use and answers lookups on them.
 * AwardConfig and AwardConsumeActiveConfig read their tables in the constructor, while the fair
 * award and code error wrappers fetch a row when it is asked for. AwardConfig can do both, and its
 * two paths go through Convert, so a row looks the same either way.
 */
#include "config/tables/award.h"

#include <algorithm>

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "core/textutil/cs_number.h"

REGISTER_CONFIG_WRAPPER(ActiveCodeErrorConfig, 7);
REGISTER_CONFIG_WRAPPER(FairAwardConfigs, 18);
REGISTER_CONFIG_WRAPPER_APART(AwardConfig, 44);
REGISTER_CONFIG_WRAPPER_APART(AwardConsumeActiveConfig, 113);

AwardData AwardConfig::Convert(const config::award_config& row) {
  AwardData data;
  data.AwardId = row.awardid();
  data.AwardSort = row.awardsort();
  // The number is cast unchecked, so a type without an enumerator can occur; getAwardTemplateName
  // answers it with "".
  data.AwardType = static_cast<AwardType>(row.awardtype());
  data.AwardName = row.awardname();
  data.AwardIcon = row.awardicon();
  data.AwardDetail = row.awarddetail();
  data.AwardRequirement = row.awardrequirement();
  // An empty background stays empty and does not become a bare prefix, so callers can test for it.
  data.AwardBackground = row.awardbackground().empty() ? "" : AwardData::kBackgroundPrefix + row.awardbackground();
  // The column holds either a number or a texture name. A number is written back in plain form, so
  // "+7" becomes "7"; other text, even an empty one, gets the path prefix.
  std::optional<int32_t> number = textutil::TryParseInt32(row.awardmaintexture());
  data.AwardMainTexture = number ? std::to_string(*number) : AwardData::kMainTexturePrefix + row.awardmaintexture();
  data.AwardIconEffect = row.iconeffect();
  return data;
}

AwardConfig::AwardConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::award_config>(ConfigFile::award_config);
  // Without the table both the cache and the id list stay empty, and CheckIsAward is false for
  // every id.
  if (!rows) return;
  // Of two rows with the same id the first is kept.
  for (const auto& row : *rows) {
    mConfigs.emplace(row.awardid(), Convert(row));
    // Checked separately because a vector would take a repeated id twice: ids 4, 9, 4 give the
    // list 4, 9.
    if (std::find(mAwardIds.begin(), mAwardIds.end(), row.awardid()) == mAwardIds.end()) mAwardIds.push_back(row.awardid());
  }
}

// The argument is matched against the award id, despite its name. A row fetched here is not added
// to mAwardIds.
const AwardData* AwardConfig::getAwardData(int awardType) {
  return wrapper_support::ReadCached<config::award_config>(
      mConfigs, ConfigFile::award_config, awardType, &Convert,
      [](const config::award_config& row) { return row.awardid(); });
}

// Knows just the ids found when the table was read at construction.
bool AwardConfig::CheckIsAward(int activeId) const {
  return std::find(mAwardIds.begin(), mAwardIds.end(), activeId) != mAwardIds.end();
}

// Having no default case lets compilers warn when a new enumerator lacks a name here; values
// outside the enum drop through to the empty string.
std::string AwardConfig::getAwardTemplateName(AwardType awardType) {
  switch (awardType) {
    case AwardType::LevelUp: return "AwardTemplateLevel";
    case AwardType::GrowUp: return "AwardTemplateGrow";
    case AwardType::SignIn: return "AwardSignInGift";
    case AwardType::Exchange: return "AwardTemplateExchange";
    case AwardType::ChrismasTree: return "ActiveChrismasTree";
    case AwardType::List: return "AwardTemplateList";
    case AwardType::YXLantern: return "ActiveYXLantern";
    case AwardType::FairTemple: return "ActiveFairTemple";
    case AwardType::HalfSoul: return "AwardTemplateHalfSoulExchange";
    case AwardType::LuckyWheel: return "ActiveLuckyWheel";
    case AwardType::Kitchen: return "AwardTemplateKitchen";
    case AwardType::NewHand: return "ActiveNewHandGift";
    case AwardType::Month: return "AwardTemplateMonthCard";
    case AwardType::ChargeActive: return "AwardTemplateChargeActive";
    case AwardType::ZiJinBank: return "AwardTemplateBankActive";
    case AwardType::PlunderAward: return "AwardTemplateConsumeActive";
    case AwardType::RankActive: return "AwardTemplateRankActive";
  }
  return "";
}

AwardConsumeActiveConfig::AwardConsumeActiveConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::award_consume_active_config>(ConfigFile::award_consume_active_config);
  if (!rows) return;
  // Rows are appended without a check for repeated ids, because one award can have several rows
  // that differ in goal type.
  for (const auto& row : *rows) {
    AwardConsumeActiveConfigData data;
    data.ConsumeDesc = row.consumedesc();
    data.TaskConditions = row.taskconditions();
    data.BtnLabelGo = row.btnlabelgo();
    data.BtnLabelGet = row.btnlabelget();
    data.ExplainTitle = row.explaintitle();
    data.ExplainContent = row.explaincontent();
    data.AwardId = row.awardid();
    data.GoalType = row.goaltype();
    mConfigs.push_back(std::move(data));
  }
}

// Gives the first match in table order. The pointer refers to an element of the vector, so it
// holds only while the vector is not changed.
const AwardConsumeActiveConfigData* AwardConsumeActiveConfig::getAwardData(int awardId) const {
  for (const auto& data : mConfigs)
    if (data.AwardId == awardId) return &data;
  return nullptr;
}

// Both values must match. With rows (5, 1) and (5, 2), asking for 5 alone gives the first, and 5
// with 2 the second; 5 with 3 gives null and does not fall back to the award's first row.
const AwardConsumeActiveConfigData* AwardConsumeActiveConfig::getAwardData(int awardId, int goalType) const {
  for (const auto& data : mConfigs)
    if (data.AwardId == awardId && data.GoalType == goalType) return &data;
  return nullptr;
}

const FairAwardData* FairAwardConfigs::getAwardData(int awardType) {
  // The awardtype column ends up in GridType and is also the key of this table, so one row per
  // award type can be reached.
  auto convert = [](const config::fair_award_config& row) {
    FairAwardData data;
    data.GridType = row.awardtype();
    data.PropsType = row.propstype();
    data.PropsId = row.propsid();
    data.PropsNum = row.propsnum();
    data.resId = row.resid();
    data.effectTarget = row.effect();
    data.IconName = row.icon_name();
    data.ItemDes = row.awarddes();
    data.ItemTitle = row.title();
    data.talkDes = row.talkdes();
    return data;
  };
  return wrapper_support::ReadCached<config::fair_award_config>(
      mConfigs, ConfigFile::fair_award_config, awardType, convert,
      [](const config::fair_award_config& row) { return row.awardtype(); });
}

const ActiveCodeData* ActiveCodeErrorConfig::getErrorNotifyData(int error) {
  return wrapper_support::ReadCached<config::active_code_error_config>(
      mConfigs, ConfigFile::active_code_error_config, error,
      [](const auto& row) { return ActiveCodeData{row.errorcode(), row.notify()}; },
      [](const auto& row) { return row.errorcode(); });
}

// A code without a row gives "", the same as a row with an empty text; callers who need to tell
// them apart use getErrorNotifyData.
std::string ActiveCodeErrorConfig::getErrorNotify(int error) {
  const ActiveCodeData* data = getErrorNotifyData(error);
  return data ? data->notify : std::string();
}
