#pragma once
// Palace and harem tables: palaces, mischiefs, the daily meal reminders,
// concubines and concubine events. All read one row by key on first use.
#include <memory>
#include <string>
#include <unordered_map>

#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/concubine_config.pb.h"
#include "config_rows/concubine_event_config.pb.h"
#include "config_rows/kitchen_notification_config.pb.h"
#include "config_rows/naughty_config.pb.h"
#include "config_rows/palace_config.pb.h"

class ConcubineData {
 public:
  int ConcubineId = 0;
  int HeroId = 0;
  std::string ConcubineName;
  std::string ConcubineBg;  // "textures/backgrounds/<name>.jpg"
};

class ConcubineEventData {
 public:
  int EventId = 0;
  std::string Content;
};

class PalaceNewConfig : public BaseProtoData {
 public:
  const config::DBPalaceItem* GetPalaceItem(int palaceID);

 private:
  std::unordered_map<int, config::DBPalaceItem> mConfigs;
};

class NaughtyConfig : public BaseProtoData {
 public:
  const config::naughty_config* getNaughtyConfig(int naughtyId);

 private:
  std::unordered_map<int, config::naughty_config> mConfigs;
};

class KitchenNotificationConfig : public BaseProtoData {
 public:
  // A type without a row stays without one for the rest of the run.
  const config::kitchen_notification_config* getKitchenConfigByType(int type);

 private:
  std::unordered_map<int, std::unique_ptr<config::kitchen_notification_config>> mConfigs;
};

class ConcubineConfig : public BaseProtoData {
 public:
  const ConcubineData* getConbuneDataById(int id);
  static ConcubineData transitionClass(const config::concubine_config& row);

 private:
  std::unordered_map<int, ConcubineData> mConfigs;
};

class ConcubineEventConfig : public BaseProtoData {
 public:
  const ConcubineEventData* getConbuneEventDataById(int id);
  static ConcubineEventData transitionClass(const config::concubine_event_config& row);

 private:
  std::unordered_map<int, ConcubineEventData> mConfigs;
};
