/*
 * Serves guild, guild boss and government rank rows as plain records, each kept in its wrapper's
 * own mConfigs. A lookup hands its key and a converter to ReadCached, which answers from that
 * cache or reads the row and converts it. The pointers returned point at the cached records, so
 * the wrapper stays their owner. Misses come back as null, and the boss and award lookups also log
 * them. The full boss listing fills the same cache that single lookups use.
 */
#include "config/tables/guild.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(GovernmentClassConfig, 5);
REGISTER_CONFIG_WRAPPER(GuildBossAwardConfig, 22);
REGISTER_CONFIG_WRAPPER(GuildBossConfig, 23);
REGISTER_CONFIG_WRAPPER(GuildConfig, 56);
REGISTER_CONFIG_WRAPPER(GuildLogConfig, 57);

GuildData GuildConfig::transitionClass(const config::guild_config& row) {
  GuildData data(row.guildlevel(), row.guildexp());
  // This is the member limit of the level, not a count of current members. The constructor takes
  // level and experience alone, so it has to be set separately.
  data.guildMember = row.memberlimit();
  return data;
}

const GuildData* GuildConfig::GetGuildData(int level) {
  return wrapper_support::ReadCached<config::guild_config>(
      mConfigs, ConfigFile::guild_config, level, &transitionClass,
      [](const config::guild_config& row) { return row.guildlevel(); });
}

const GuildLogData* GuildLogConfig::GetGuildLogData(int logType) {
  return wrapper_support::ReadCached<config::guild_log_config>(
      mConfigs, ConfigFile::guild_log_config, logType,
      [](const auto& row) { return GuildLogData(row.logtype(), row.contents()); },
      [](const auto& row) { return row.logtype(); });
}

const GovernmentClassConfigData* GovernmentClassConfig::getGovernmentConfigData(int level, bool /*isDefaultData*/) {
  auto convert = [](const config::government_class_config& row) {
    GovernmentClassConfigData data;
    data.ClassLevel = row.classlevel();
    data.Glamourm = row.glamour();
    data.Hp = row.hp();
    data.Att = row.att();
    data.Def = row.def();
    data.Salary = row.salary();
    data.ClassName = row.classname();
    data.MaleName = row.malename();
    data.FemaleName = row.femalename();
    return data;
  };
  return wrapper_support::ReadCached<config::government_class_config>(mConfigs, ConfigFile::government_class_config,
                                                                      level, convert);
}

GuildBossConfigData GuildBossConfig::transitionClass(const config::guild_boss_config& row) {
  // The values are matched to the fields by position. The first three are all ints, so reordering
  // them here or in the struct still compiles but swaps the ids.
  return {row.bossid(), row.faceid(), row.battleid(), row.name(), row.describe(), wrapper_support::ToVector(row.awardids())};
}

const GuildBossConfigData* GuildBossConfig::getGuildBossConfigData(int bossId) {
  const GuildBossConfigData* boss =
      wrapper_support::ReadCached<config::guild_boss_config>(mConfigs, ConfigFile::guild_boss_config, bossId, &transitionClass);
  // A miss is logged on every call, not once per id: asking for boss 9 twice gives two errors.
  if (!boss)
    engine::Debug::LogError("@Vezaz, can not find the boss : " + std::to_string(bossId) + " in guild_boss_config.txt");
  return boss;
}

std::vector<const GuildBossConfigData*> GuildBossConfig::getAllGuildBossConfigData() {
  // Only the first full read finds the table; later ones add nothing.
  if (auto rows = wrapper_support::TryReadWholeTable<config::guild_boss_config>(ConfigFile::guild_boss_config)) {
    // A boss already held is skipped, so pointers handed out earlier keep their record. With 5
    // looked up first and a table of 3, 5, 7, the cache ends up in the order 5, 3, 7.
    for (const auto& row : *rows)
      if (!mConfigs.contains(row.bossid())) mConfigs.emplace(row.bossid(), transitionClass(row));
  }
  return wrapper_support::Select(mConfigs);
}

GuildBossAwardConfigData GuildBossAwardConfig::transitionClass(const config::guild_boss_award_config& row) {
  // Five ints matched by position, so the order must follow the fields of
  // GuildBossAwardConfigData.
  return {row.awardid(), row.awardtype(), row.itemid(), row.itemnum(), row.heroid()};
}

const GuildBossAwardConfigData* GuildBossAwardConfig::getGuildBossConfigAwardData(int awardId) {
  const GuildBossAwardConfigData* award = wrapper_support::ReadCached<config::guild_boss_award_config>(
      mConfigs, ConfigFile::guild_boss_award_config, awardId, &transitionClass);
  if (!award)
    engine::Debug::LogError("@Vezaz, can not find the award : " + std::to_string(awardId) +
                            " in guild_boss_award_config.txt");
  return award;
}
