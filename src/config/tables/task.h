#pragma once
// Task descriptions, the seven-day event's days and the hero collection.
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config_rows/collect_config.pb.h"
#include "config_rows/collect_task_config.pb.h"
#include "config_rows/task_config.pb.h"
#include "config_rows/task_day_config.pb.h"

class TaskConfigData {
 public:
  static constexpr const char* kIconPrefix = "textures/icons/";

  int taskId = 0;
  int taskType = 0;  // 1 main task, 3 daily task; others pass through
  int taskLevel = 0;
  int iconColor = 0;
  std::string iconRes;  // an item id as it stands, or a path under textures/icons/
  std::string title;
  std::string desc;
  int linkType = 0;
  int param = 0;
};

class DayInfo {
 public:
  std::string titleName;
  std::vector<int> taskIds;
};

class TaskDayData {
 public:
  int dayId = 0;
  DayInfo dayInfo1;
  DayInfo dayInfo2;
  DayInfo dayInfo3;
  DayInfo dayInfo4;
};

class CollectConfigData {
 public:
  int heroId = 0;
  int heroType = 0;
  int SeriesId = 0;
  int heroColor = 0;
};

class CollectTaskConfigData {
 public:
  int taskId = 0;
  int taskType = 0;
  std::string tTitle;
  std::string tDesc;
  std::vector<int> heroIds;
  int sortNum = 0;  // position in the table, from 1
};

class TaskConfig : public BaseProtoData {
 public:
  // The task, or null (a warning for ids above 0; a later call reads again).
  const TaskConfigData* getTaskConfigData(int taskId);
  // Reads the whole table: afterwards only cached tasks can be found.
  std::vector<const TaskConfigData*> getAllTaskConfigDatas();

  static TaskConfigData Convert(const config::task_config& row);

 private:
  ConfigCache<int, TaskConfigData> mConfigs;
};

class TaskDayConfig : public BaseProtoData {
 public:
  const TaskDayData* getTaskDayData(int dayId);
  // Reads the whole table on the first successful call; the number of days held.
  int getTaskDayNum();
  // The list of `taskType` 0 to 3 of a day, or null.
  const std::vector<int>* getDayTaskIds(int dayId, int taskType);
  const DayInfo* getDayTaskTypeInfo(int dayId, int taskType);
  // How many of the day's four lists are not empty.
  int getDayTaskTypeNum(int dayId);
  // Every id of the day, list 1 first.
  std::vector<int> getDayTaskIds(int dayId);
  // The tasks of one list that have a task row.
  std::vector<const TaskConfigData*> getTaskData(int dayId, int taskType);

 private:
  static TaskDayData Convert(const config::task_day_config& row);
  std::unordered_map<int, TaskDayData> mConfigs;
  bool readAll = false;
};

class CollectConfig : public BaseProtoData {
 public:
  CollectConfig();

  // Hero ids in table order: all for 0, one hero type for 1 to 4, none otherwise.
  std::vector<int> getAllCollectConfigData(int type) const;
  // Heroes of colour above 3.
  const std::vector<int>& getHeroIds() const { return mHeroIDs; }
  const CollectConfigData* getCollectConfigData(int heroId) const { return mConfigs.find(heroId); }

 private:
  ConfigCache<int, CollectConfigData> mConfigs;
  ConfigCache<int, CollectConfigData> AtcConfigs;
  ConfigCache<int, CollectConfigData> DefConfigs;
  ConfigCache<int, CollectConfigData> BalConfigs;
  ConfigCache<int, CollectConfigData> DocConfigs;
  std::vector<int> mHeroIDs;
};

class CollectTaskConfig : public BaseProtoData {
 public:
  CollectTaskConfig();

  const CollectTaskConfigData* getCollectTaskConfigData(int taskId) const { return mConfigs.find(taskId); }
  std::vector<int> getCollectTaskIds() const;

 private:
  int sortNum = 0;
  ConfigCache<int, CollectTaskConfigData> mConfigs;
};
