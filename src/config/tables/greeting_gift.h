#pragma once
// Greeting gifts: per greeting level the gift for each of the three targets,
// and the special gift items with the target each belongs to.
#include <map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config_rows/qingan_gift_config.pb.h"
#include "config_rows/qingan_item_gifts.pb.h"

class QingAnGiftData {
 public:
  int Level = 0;
  int ItemId = 0;
  int ItemNum = 0;
  int ItemType = 0;
  int exp = 0;
};

class QinganSpecialData {
 public:
  int itemId = 0;
  int targetId = 0;
};

class QingAnGiftConfig : public BaseProtoData {
 public:
  // Reads the whole table. A gift list shorter than three numbers gives 0 for
  // the missing ones, with a warning.
  QingAnGiftConfig();

  // The gifts of target 1, 2 or 3 in table order; null for another target.
  const std::vector<QingAnGiftData>* getQingAnConfigData(int targetId) const;
  // Experience of a level (0 when none), and the sum up to a level; both
  // from target 1's entries.
  int getQingAnExp(int level) const;
  int getQingAnMaxExp(int level) const;

 private:
  std::map<int, std::vector<QingAnGiftData>> mConfigs;
};

class QinganSpecialConfig : public BaseProtoData {
 public:
  // Reads the whole table; of two rows of one item the first is kept.
  QinganSpecialConfig();

  const QinganSpecialData* getGiftData(int itemId) const { return mConfigs.find(itemId); }
  std::vector<QinganSpecialData> getGiftDatasById(int targeId) const;

 private:
  ConfigCache<int, QinganSpecialData> mConfigs;
};
