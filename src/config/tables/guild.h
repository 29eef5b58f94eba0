#pragma once
// Guild levels and log texts, the guild boss with its awards, and the
// government ranks.
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/government_class_config.pb.h"
#include "config_rows/guild_boss_award_config.pb.h"
#include "config_rows/guild_boss_config.pb.h"
#include "config_rows/guild_config.pb.h"
#include "config_rows/guild_log_config.pb.h"

class GuildData {
 public:
  GuildData(int level, int exp) : guildLevel(level), guildExp(exp) {}

  int guildLevel = 0;
  int guildExp = 0;
  int guildMember = 0;
};

class GuildLogData {
 public:
  GuildLogData(int type, std::string text) : logType(type), contents(std::move(text)) {}

  int logType = 0;
  std::string contents;  // a template with numbered placeholders
};

class GuildBossConfigData {
 public:
  int bossId = 0;
  int faceId = 0;
  int battleId = 0;
  std::string name;
  std::string describe;
  std::vector<int> awardIds;
};

class GuildBossAwardConfigData {
 public:
  int awardId = 0;
  int awardType = 0;
  int itemId = 0;
  int itemNum = 0;
  int heroId = 0;
};

class GovernmentClassConfigData {
 public:
  int ClassLevel = 0;
  int Glamourm = 0;
  int Hp = 0;
  int Att = 0;
  int Def = 0;
  int Salary = 0;
  std::string ClassName;
  std::string MaleName;
  std::string FemaleName;
};

class GuildConfig : public BaseProtoData {
 public:
  const GuildData* GetGuildData(int level);
  static GuildData transitionClass(const config::guild_config& row);

 private:
  std::unordered_map<int, GuildData> mConfigs;
};

class GuildLogConfig : public BaseProtoData {
 public:
  const GuildLogData* GetGuildLogData(int logType);

 private:
  std::unordered_map<int, GuildLogData> mConfigs;
};

class GovernmentClassConfig : public BaseProtoData {
 public:
  // `isDefaultData` does not change the answer.
  const GovernmentClassConfigData* getGovernmentConfigData(int level, bool isDefaultData);

 private:
  std::unordered_map<int, GovernmentClassConfigData> mConfigs;
};

class GuildBossConfig : public BaseProtoData {
 public:
  // The boss, or null with a logged error; never some other boss.
  const GuildBossConfigData* getGuildBossConfigData(int bossId);
  // Every boss held: those looked up before the first full read first, then
  // the rest in table order.
  std::vector<const GuildBossConfigData*> getAllGuildBossConfigData();
  static GuildBossConfigData transitionClass(const config::guild_boss_config& row);

 private:
  ConfigCache<int, GuildBossConfigData> mConfigs;
};

class GuildBossAwardConfig : public BaseProtoData {
 public:
  // The award, or null with a logged error; never some other award.
  const GuildBossAwardConfigData* getGuildBossConfigAwardData(int awardId);
  static GuildBossAwardConfigData transitionClass(const config::guild_boss_award_config& row);

 private:
  ConfigCache<int, GuildBossAwardConfigData> mConfigs;
};
