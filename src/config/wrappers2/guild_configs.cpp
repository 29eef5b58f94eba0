/*
 * Converts guild, guild log, government class and guild boss rows into plain records and caches
 * them by key. The first three hand a converter and a key function to Get on their mConfigs; the
 * boss and award wrappers do the steps themselves and log an error when a row is absent. A request
 * for all bosses also loads the whole boss table into the same cache that single requests use.
 */
#include "config/wrappers2/guild_configs.h"

#include "config/wrapper_registry.h"
#include "config/wrappers2/table_reads.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(GovernmentClassConfig, 5);
REGISTER_CONFIG_WRAPPER(GuildBossAwardConfig, 22);
REGISTER_CONFIG_WRAPPER(GuildBossConfig, 23);
REGISTER_CONFIG_WRAPPER(GuildConfig, 56);
REGISTER_CONFIG_WRAPPER(GuildLogConfig, 57);

GuildData GuildConfig::transitionClass(const config::guild_config& row) {
  GuildData data(row.guildlevel(), row.guildexp());
  data.guildMember = row.memberlimit();
  return data;
}

const GuildData* GuildConfig::GetGuildData(int level) {
  // The last argument takes the key from the converted record, here its guildLevel, rather than
  // from the level asked for.
  return mConfigs.Get<config::guild_config>(
      ConfigFile::guild_config, level, [](auto row) { return transitionClass(*row); },
      [](const GuildData& data) { return data.guildLevel; });
}

const GuildLogData* GuildLogConfig::GetGuildLogData(int logType) {
  return mConfigs.Get<config::guild_log_config>(
      ConfigFile::guild_log_config, logType, [](auto row) { return GuildLogData(row->logtype(), row->contents()); },
      [](const GuildLogData& data) { return data.logType; });
}

// The second argument is ignored: true and false give the same answer.
const GovernmentClassConfigData* GovernmentClassConfig::getGovernmentConfigData(int level, bool /*isDefaultData*/) {
  auto convert = [](std::unique_ptr<config::government_class_config> row) {
    GovernmentClassConfigData data;
    data.ClassLevel = row->classlevel();
    data.Glamourm = row->glamour();
    data.Hp = row->hp();
    data.Att = row->att();
    data.Def = row->def();
    data.Salary = row->salary();
    data.ClassName = row->classname();
    data.MaleName = row->malename();
    data.FemaleName = row->femalename();
    return data;
  };
  // Here the key function ignores the record and returns the level asked for, so a row with a
  // different classlevel does not change the key.
  return mConfigs.Get<config::government_class_config>(ConfigFile::government_class_config, level, convert,
                                                        [level](const GovernmentClassConfigData&) { return level; });
}

GuildBossConfigData GuildBossConfig::transitionClass(const config::guild_boss_config& row) {
  return {row.bossid(), row.faceid(), row.battleid(), row.name(), row.describe(), table_reads::ToList(row.awardids())};
}

const GuildBossConfigData* GuildBossConfig::getGuildBossConfigData(int bossId) {
  if (const GuildBossConfigData* cached = mConfigs.find(bossId)) return cached;
  auto row = table_reads::Row1<config::guild_boss_config>(ConfigFile::guild_boss_config, bossId);
  if (!row) {
    // Nothing is stored for an absent boss, so each such request reads and logs again.
    engine::Debug::LogError("@Vezaz, can not find the boss : " + std::to_string(bossId) + " in guild_boss_config.txt");
    return nullptr;
  }
  return &mConfigs.emplace(bossId, transitionClass(*row));
}

std::vector<const GuildBossConfigData*> GuildBossConfig::getAllGuildBossConfigData() {
  // Only the first full read finds the table; later ones add nothing.
  if (auto rows = table_reads::Whole<config::guild_boss_config>(ConfigFile::guild_boss_config)) {
    // A boss already cached by a single request keeps its record, so pointers given out earlier
    // still lead to the one in use.
    for (const auto& row : *rows)
      if (!mConfigs.contains(row.bossid())) mConfigs.emplace(row.bossid(), transitionClass(row));
  }
  std::vector<const GuildBossConfigData*> all;
  // Covers whatever is cached, so bosses read singly are listed even if the whole read gives
  // nothing.
  for (const auto& [id, data] : mConfigs) all.push_back(&data);
  return all;
}

GuildBossAwardConfigData GuildBossAwardConfig::transitionClass(const config::guild_boss_award_config& row) {
  return {row.awardid(), row.awardtype(), row.itemid(), row.itemnum(), row.heroid()};
}

const GuildBossAwardConfigData* GuildBossAwardConfig::getGuildBossConfigAwardData(int awardId) {
  if (const GuildBossAwardConfigData* cached = mConfigs.find(awardId)) return cached;
  auto row = table_reads::Row1<config::guild_boss_award_config>(ConfigFile::guild_boss_award_config, awardId);
  if (!row) {
    engine::Debug::LogError("@Vezaz, can not find the award : " + std::to_string(awardId) +
                            " in guild_boss_award_config.txt");
    return nullptr;
  }
  // Stored under the id asked for; the row's own awardid is only copied into the record.
  return &mConfigs.emplace(awardId, transitionClass(*row));
}
