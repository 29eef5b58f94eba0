/*
 * Looks up single rows of five tables by integer key, reading each row on first request and
 * keeping it in the wrapper's own map. Palace, mischief and reminder rows are kept as they are,
 * while concubines and their events are converted into plain structs first. They differ in what a
 * miss costs: a missing reminder type is remembered, the others are looked up again.
 */
#include "config/tables/palace.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"

REGISTER_CONFIG_WRAPPER(ConcubineEventConfig, 54);
REGISTER_CONFIG_WRAPPER(ConcubineConfig, 55);
REGISTER_CONFIG_WRAPPER(PalaceNewConfig, 78);
REGISTER_CONFIG_WRAPPER(KitchenNotificationConfig, 111);
REGISTER_CONFIG_WRAPPER(NaughtyConfig, 112);

const config::DBPalaceItem* PalaceNewConfig::GetPalaceItem(int palaceID) {
  return wrapper_support::ReadCached<config::DBPalaceItem>(mConfigs, ConfigFile::palace_config, palaceID,
                                                           &wrapper_support::MoveRow<config::DBPalaceItem>);
}

const config::naughty_config* NaughtyConfig::getNaughtyConfig(int naughtyId) {
  return wrapper_support::ReadCached<config::naughty_config>(
      mConfigs, ConfigFile::naughty_config, naughtyId, &wrapper_support::MoveRow<config::naughty_config>,
      [](const config::naughty_config& r) { return r.naughtyid(); });
}

const config::kitchen_notification_config* KitchenNotificationConfig::getKitchenConfigByType(int type) {
  // The map holds pointers, so it can record a type without a row as well as the rows found.
  return wrapper_support::ReadRemembered(mConfigs, ConfigFile::kitchen_notification_config, type);
}

ConcubineData ConcubineConfig::transitionClass(const config::concubine_config& row) {
  // The values follow the declaration order of the struct, and swapping the two ids would still
  // compile. The background "lan_bg" becomes "textures/backgrounds/lan_bg.jpg"; an empty one still
  // yields a non-empty path.
  return {row.concubineid(), row.heroid(), row.concubinename(), "textures/backgrounds/" + row.concubinebg() + ".jpg"};
}

const ConcubineData* ConcubineConfig::getConbuneDataById(int id) {
  // The id is taken from the raw row, not from the converted struct.
  return wrapper_support::ReadCached<config::concubine_config>(
      mConfigs, ConfigFile::concubine_config, id, &transitionClass,
      [](const config::concubine_config& row) { return row.concubineid(); });
}

ConcubineEventData ConcubineEventConfig::transitionClass(const config::concubine_event_config& row) {
  return {row.eventid(), row.eventcontent()};
}

const ConcubineEventData* ConcubineEventConfig::getConbuneEventDataById(int id) {
  return wrapper_support::ReadCached<config::concubine_event_config>(
      mConfigs, ConfigFile::concubine_event_config, id, &transitionClass,
      [](const config::concubine_event_config& row) { return row.eventid(); });
}
