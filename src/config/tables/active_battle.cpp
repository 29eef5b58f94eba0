/*
 * Loads the activity tables into wrappers. Four of them read their whole table in the constructor
 * and answer from memory, while ActiveBattleListConfig converts single rows on request through a
 * cache. When a whole table cannot be read, the constructor returns early and the wrapper exists
 * with no entries. Tables held by activity id keep one row per id; the two award description
 * tables keep every row in table order.
 */
#include "config/tables/active_battle.h"

#include <algorithm>

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"

REGISTER_CONFIG_WRAPPER_APART(ActiveBattleConfig, 6);
// The number is the wrapper's position in the creation order, counted from 1.
REGISTER_CONFIG_WRAPPER(ActiveBattleListConfig, 76);
REGISTER_CONFIG_WRAPPER_APART(QltAwardDescriptionConfig, 89);
REGISTER_CONFIG_WRAPPER_APART(ActiveCoolpltaformBattleConfig, 90);
REGISTER_CONFIG_WRAPPER_APART(ActiveChallengeAwardDescriptionConfig, 91);

ActiveBattleConfig::ActiveBattleConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::active_battle_config>(ConfigFile::active_battle_config);
  if (!rows) return;
  // Of two rows with the same id the first is kept.
  for (const auto& row : *rows) {
    ActiveBattleData data;
    // The id doubles as the activity type, the value that getActiveTemplateName switches on.
    data.ActiveType = static_cast<ActiveType>(row.activebattleid());
    data.ActiveBattleId = row.activebattleid();
    data.ActiveMaxNum = row.activebattlemaxnum();
    data.ActiveSort = row.activesort();
    data.AudioKey = row.audiokey();
    data.AwardDesc = row.awarddesc();
    // The prefix is added whatever the column holds, so a row without a texture name ends up with
    // the prefix alone, as does the background below.
    data.ActiveBattlePanelTex = ActiveBattleData::kPanelPrefix + row.activebattlepaneltex();
    data.ActiveBattleName = row.activebattlename();
    data.ActiveBattleDetail = row.activebattledetail();
    data.ActiveBattleNameIcon = row.activebattlenameicon();
    data.ActiveBattleBg = ActiveBattleData::kBackgroundPrefix + row.activebattlebg();
    data.OpenTimeDetail = row.activebattleopentime();
    // Taken out before data is moved into the map, since the id is needed again afterwards.
    int id = data.ActiveBattleId;
    mConfigs.emplace(id, std::move(data));
    // Keeps ids in the order of their first row, without repeats: rows 3, 1, 3 give 3, 1.
    if (!CheckIsActive(id)) mActiveIds.push_back(id);
  }
}

// Tells whether the table listed the id, not whether the activity is open at the moment. It is a
// linear search, run once per row during loading as well.
bool ActiveBattleConfig::CheckIsActive(int activeId) const {
  return std::find(mActiveIds.begin(), mActiveIds.end(), activeId) != mActiveIds.end();
}

// Several activity types share one template. A type without a case falls out of the switch and
// gets an empty name, so callers must be ready for that.
std::string ActiveBattleConfig::getActiveTemplateName(ActiveType activeType) {
  switch (activeType) {
    case ActiveType::CoolPlatform:
    case ActiveType::ChallengeMoge: return "ActiveCoolPlatform";
    case ActiveType::NeiWuFu:
    case ActiveType::Kitchen:
    case ActiveType::JingHongWu: return "ActiveTemplateList";
    case ActiveType::WhereGo: return "ActiveWhereGoMap";
  }
  return "";
}

// The pointers refer to entries this wrapper owns and must not be used after it is replaced or
// destroyed.
std::vector<const ActiveBattleData*> ActiveBattleConfig::getAllActiveBattleData() const {
  return wrapper_support::Select(mConfigs);
}

const ActiveBattleListData* ActiveBattleListConfig::getActiveBattleData(int activeId) {
  // Folds the numbered columns into three Battle values. All three are built for every row, so a
  // slot the row leaves unset holds the column defaults.
  auto convert = [](const config::active_battle_list_config& row) {
    using Battle = ActiveBattleListData::Battle;
    ActiveBattleListData data;
    data.ActiveId = row.activebattlelistid();
    data.battle1 = Battle(row.battle1id(), static_cast<ReconmendType>(row.battle1recommendtype()),
                          row.battle1recommendvalue(), row.battle1tex());
    data.battle2 = Battle(row.battle2id(), static_cast<ReconmendType>(row.battle2recommendtype()),
                          row.battle2recommendvalue(), row.battle2tex());
    data.battle3 = Battle(row.battle3id(), static_cast<ReconmendType>(row.battle3recommendtype()),
                          row.battle3recommendvalue(), row.battle3tex());
    data.ResId = row.roleresid();
    return data;
  };
  // The helper gets the cache, the table, the wanted id and the conversion; the last lambda tells
  // it which column holds a row's own id.
  return wrapper_support::ReadCached<config::active_battle_list_config>(
      mConfigs, ConfigFile::active_battle_list_config, activeId, convert,
      [](const config::active_battle_list_config& row) { return row.activebattlelistid(); });
}

ActiveCoolpltaformBattleConfig::ActiveCoolpltaformBattleConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::active_coolpltaform_battle_config>(ConfigFile::active_coolpltaform_battle_config);
  if (!rows) return;
  // Of two rows with the same activity id the first is kept.
  for (const auto& row : *rows) {
    // The id is passed twice, as map key and as first field. The braced values are matched by
    // position, so their order must follow the struct's fields.
    mConfigs.emplace(row.activebattleid(), ActiveCoolpltaformBattleConfigData{row.activebattleid(), row.battleid(),
                                                                             row.roleresid(), row.startfightbtntex(),
                                                                             row.tipstex()});
  }
}

// Returns copies, so the caller may change or keep them independently of the wrapper.
std::vector<ActiveCoolpltaformBattleConfigData> ActiveCoolpltaformBattleConfig::getAllAwardData() const {
  return wrapper_support::SelectCopies(mConfigs);
}

QltAwardDescriptionConfig::QltAwardDescriptionConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::qlt_award_description_config>(ConfigFile::qlt_award_description_config);
  if (!rows) return;
  for (const auto& row : *rows) {
    // Rows go into a list, not a map, so several rows for the same round are all kept. The values
    // are matched to the fields by position.
    mConfigs.push_back({row.roundnum(), row.award1(), row.award1type(), row.award1count(), row.award2(),
                        row.award2type(), row.award2count()});
  }
}

ActiveChallengeAwardDescriptionConfig::ActiveChallengeAwardDescriptionConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::active_challenge_award_description_config>(
      ConfigFile::active_challenge_award_description_config);
  if (!rows) return;
  for (const auto& row : *rows) {
    // Here too nothing is merged: rows with equal damage or key each stay as a separate entry.
    mConfigs.push_back({row.damage(), row.key(), row.award1(), row.award1type(), row.award1count(), row.award2(),
                        row.award2type(), row.award2count()});
  }
}
