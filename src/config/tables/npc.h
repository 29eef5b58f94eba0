#pragma once
// Computer-controlled opponents: NPC teams and the NPC heroes they are made of.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config_rows/npc_config.pb.h"
#include "config_rows/npc_hero_config.pb.h"
#include "core/hash_string.h"

class NPCConfigData {
 public:
  // One intern table for every NPC team name.
  static HashStringGroup& hs_name();

  const std::string& npcName() const { return hashNpcName.value(); }
  void set_npcName(std::string_view name) { hashNpcName = HashString(name, hs_name()); }

  HashString hashNpcName{"", hs_name()};
  int32_t npcId = 0;
  std::vector<int32_t> npcHeroIds;
  int32_t leader = 0;
  int32_t bigBoss = 0;
};

class NPCConfig : public BaseProtoData {
 public:
  // The team, or null (logged) when it has no row. No other team stands in
  // for a missing one: that would put a different opponent in front of the player.
  const NPCConfigData* getNPCConfigData(int npcId);
  static NPCConfigData transitionClass(const config::npc_config& row);

 private:
  std::unordered_map<int32_t, NPCConfigData> mConfigs;
};

class NPCHeroConfigData {
 public:
  static HashStringGroup& hs_name();
  static HashStringGroup& hs_heroTalk();

  const std::string& npcName() const { return hsName.value(); }
  void set_npcName(std::string_view name) { hsName = HashString(name, hs_name()); }
  const std::string& heroTalk() const { return hsHeroTalk.value(); }
  void set_heroTalk(std::string_view talk) { hsHeroTalk = HashString(talk, hs_heroTalk()); }

  int32_t npcHeroId = 0;
  int32_t color = 0;
  int32_t resId = 0;
  int32_t level = 0;
  int32_t orientationId = 0;
  std::string desc;
  HashString hsName{"", hs_name()};
  HashString hsHeroTalk{"", hs_heroTalk()};
  bool isBoss = false;
  int32_t gender = 0;
};

class NPCHeroConfig : public BaseProtoData {
 public:
  // Reads the description table whole.
  NPCHeroConfig();
  const NPCHeroConfigData* getNPCHeroConfigData(int npcHeroId);
  NPCHeroConfigData transitionClass(const config::npc_hero_config& row) const;

 private:
  std::unordered_map<int32_t, NPCHeroConfigData> mConfigs;
  std::unordered_map<int32_t, std::string> mNpcDescConfig;
};
