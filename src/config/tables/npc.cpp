/*
 * Converts NPC team and NPC hero rows into plain data objects on first request and keeps them by
 * id. A team needs only its own row, while a hero also takes a description from a second table,
 * which the constructor loads before any hero can be converted. Names and talk lines pass through
 * intern groups, so equal texts within one group share a single copy.
 */
#include "config/tables/npc.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "config_rows/npc_hero_desc_config.pb.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER_APART(NPCHeroConfig, 4);
REGISTER_CONFIG_WRAPPER(NPCConfig, 20);

// A function-local static is built on first use, so the member initialisers that call this find a
// ready group at any time.
HashStringGroup& NPCConfigData::hs_name() {
  static HashStringGroup group;
  return group;
}

HashStringGroup& NPCHeroConfigData::hs_name() {
  static HashStringGroup group;
  return group;
}

HashStringGroup& NPCHeroConfigData::hs_heroTalk() {
  static HashStringGroup group;
  return group;
}

const NPCConfigData* NPCConfig::getNPCConfigData(int npcId) {
  const NPCConfigData* npc =
      wrapper_support::ReadCached<config::npc_config>(mConfigs, ConfigFile::npc_config, npcId, &transitionClass);
  if (!npc)
    engine::Debug::LogError("can not find this npcId : " + std::to_string(npcId) + ", please check up npc_config.txt!!");
  return npc;
}

NPCConfigData NPCConfig::transitionClass(const config::npc_config& row) {
  NPCConfigData d;
  // The leader comes first and ids of zero or less are dropped: leader 12 with slots 0, 15, -1, 0,
  // 0 gives {12, 15}. A leader repeated in a slot would be listed twice.
  for (int32_t id : {row.leader(), row.npchero1(), row.npchero2(), row.npchero3(), row.npchero4(), row.npchero5()})
    if (id > 0) d.npcHeroIds.push_back(id);
  d.npcId = row.npcid();
  d.set_npcName(row.name());
  d.leader = row.leader();
  d.bigBoss = row.bigboss();
  return d;
}

NPCHeroConfig::NPCHeroConfig() {
  for (auto& row : wrapper_support::ReadWholeTable<config::npc_hero_desc_config>(ConfigFile::npc_hero_desc_config))
    mNpcDescConfig.try_emplace(row.descid(), std::move(*row.mutable_desc()));
}

const NPCHeroConfigData* NPCHeroConfig::getNPCHeroConfigData(int npcHeroId) {
  // The conversion is a lambda over this object because it needs the loaded descriptions, unlike
  // the static one for teams.
  return wrapper_support::ReadCached<config::npc_hero_config>(
      mConfigs, ConfigFile::npc_hero_config, npcHeroId,
      [this](const config::npc_hero_config& row) { return transitionClass(row); });
}

NPCHeroConfigData NPCHeroConfig::transitionClass(const config::npc_hero_config& row) const {
  NPCHeroConfigData d;
  d.npcHeroId = row.npcheroid();
  d.set_npcName(row.name());
  d.color = row.color();
  d.isBoss = row.boss() != 0;
  d.resId = row.resid();
  // A hero whose description row is missing keeps an empty description.
  auto desc = mNpcDescConfig.find(row.desc());
  if (desc != mNpcDescConfig.end()) d.desc = desc->second;
  d.level = row.level();
  d.orientationId = row.orientationid();
  d.gender = row.sex();
  d.set_heroTalk(row.herotalk());
  return d;
}
