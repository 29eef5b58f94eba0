/*
 * Answers lookups by id in five config tables, reading a row when it is first asked for and
 * keeping the result for later calls. Palace and naughty rows are handed out as read, concubine
 * and event rows pass through transitionClass first, and the kitchen lookup manages its map
 * itself.
 */
#include "config/wrappers2/palace_configs.h"

#include "config/wrapper_registry.h"
#include "config/wrappers2/table_reads.h"

REGISTER_CONFIG_WRAPPER(ConcubineEventConfig, 54);
REGISTER_CONFIG_WRAPPER(ConcubineConfig, 55);
REGISTER_CONFIG_WRAPPER(PalaceNewConfig, 78);
REGISTER_CONFIG_WRAPPER(KitchenNotificationConfig, 111);
REGISTER_CONFIG_WRAPPER(NaughtyConfig, 112);

const config::DBPalaceItem* PalaceNewConfig::GetPalaceItem(int palaceID) {
  return mConfigs.Get(ConfigFile::palace_config, palaceID);
}

const config::naughty_config* NaughtyConfig::getNaughtyConfig(int naughtyId) {
  // The row is kept under its own naughtyid: if key 5 held a row with id 7, the entry would go
  // under 7 and the call for 5 would return null.
  return mConfigs.Get(ConfigFile::naughty_config, naughtyId, [](const config::naughty_config& r) { return r.naughtyid(); });
}

const config::kitchen_notification_config* KitchenNotificationConfig::getKitchenConfigByType(int type) {
  auto it = mConfigs.find(type);
  if (it != mConfigs.end()) return it->second.get();
  auto row = table_reads::Row1<config::kitchen_notification_config>(ConfigFile::kitchen_notification_config, type);
  // A missing row is stored as a null pointer too, so the next call for that type ends at the find
  // above instead of reading again.
  return mConfigs.emplace(type, std::move(row)).first->second.get();
}

ConcubineData ConcubineConfig::transitionClass(const config::concubine_config& row) {
  // Values follow the field order of ConcubineData; a concubinebg of bg3 becomes
  // textures/backgrounds/bg3.jpg.
  return {row.concubineid(), row.heroid(), row.concubinename(), "textures/backgrounds/" + row.concubinebg() + ".jpg"};
}

const ConcubineData* ConcubineConfig::getConbuneDataById(int id) {
  return mConfigs.Get<config::concubine_config>(
      ConfigFile::concubine_config, id, [](auto row) { return transitionClass(*row); },
      [](const ConcubineData& data) { return data.ConcubineId; });
}

ConcubineEventData ConcubineEventConfig::transitionClass(const config::concubine_event_config& row) {
  return {row.eventid(), row.eventcontent()};
}

const ConcubineEventData* ConcubineEventConfig::getConbuneEventDataById(int id) {
  return mConfigs.Get<config::concubine_event_config>(
      ConfigFile::concubine_event_config, id, [](auto row) { return transitionClass(*row); },
      [](const ConcubineEventData& data) { return data.EventId; });
}
