/*
 * Provides task descriptions, the task lists of the event days and the hero collection. Tasks and
 * days are read by key when first asked for and can also be loaded whole, while the two collection
 * wrappers load their tables in their constructors. Day queries go through getTaskDayData, and
 * getTaskData then resolves a day's ids through the TaskConfig held by ProtoManager. Pointers
 * returned by the getters refer to entries of the wrappers' own caches.
 */
#include "config/tables/task.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "core/textutil/cs_number.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(TaskConfig, 37);
REGISTER_CONFIG_WRAPPER_APART(CollectConfig, 50);
REGISTER_CONFIG_WRAPPER_APART(CollectTaskConfig, 51);
REGISTER_CONFIG_WRAPPER(TaskDayConfig, 101);

TaskConfigData TaskConfig::Convert(const config::task_config& row) {
  TaskConfigData data;
  data.taskId = row.taskid();
  data.taskType = row.tasktype();
  data.taskLevel = row.tasklevel();
  data.iconColor = row.itemcolor();
  // A text that parses as an integer is an item id and stays as it is, such as "1001"; other text
  // is taken as a file name, so "gold" becomes "textures/icons/gold".
  data.iconRes = textutil::TryParseInt32(row.itemres()) ? row.itemres() : TaskConfigData::kIconPrefix + row.itemres();
  data.title = row.tasktitle();
  data.desc = row.desc();
  data.linkType = row.linktype();
  data.param = row.param();
  return data;
}

const TaskConfigData* TaskConfig::getTaskConfigData(int taskId) {
  const TaskConfigData* task = wrapper_support::ReadCached<config::task_config>(
      mConfigs, ConfigFile::task_config, taskId, &Convert, [](const config::task_config& row) { return row.taskid(); });
  // Ids of 0 and below also return null, but without a warning.
  if (!task && taskId > 0) engine::Debug::LogWarning("task_config has no task " + std::to_string(taskId));
  return task;
}

std::vector<const TaskConfigData*> TaskConfig::getAllTaskConfigDatas() {
  // If the whole table cannot be read, the result is just the tasks cached by earlier calls.
  if (auto rows = wrapper_support::TryReadWholeTable<config::task_config>(ConfigFile::task_config)) {
    for (const auto& row : *rows) mConfigs.emplace(row.taskid(), Convert(row));
  }
  return wrapper_support::Select(mConfigs);
}

TaskDayData TaskDayConfig::Convert(const config::task_day_config& row) {
  TaskDayData data;
  data.dayId = row.dayid();
  data.dayInfo1 = {row.tasktitle1(), wrapper_support::ToVector(row.taskids1())};
  data.dayInfo2 = {row.tasktitle2(), wrapper_support::ToVector(row.taskids2())};
  data.dayInfo3 = {row.tasktitle3(), wrapper_support::ToVector(row.taskids3())};
  data.dayInfo4 = {row.tasktitle4(), wrapper_support::ToVector(row.taskids4())};
  return data;
}

const TaskDayData* TaskDayConfig::getTaskDayData(int dayId) {
  return wrapper_support::ReadCached<config::task_day_config>(
      mConfigs, ConfigFile::task_day_config, dayId, &Convert,
      [](const config::task_day_config& row) { return row.dayid(); });
}

int TaskDayConfig::getTaskDayNum() {
  if (!readAll) {
    auto rows = wrapper_support::TryReadWholeTable<config::task_day_config>(ConfigFile::task_day_config);
    // readAll stays false here, so the next call tries again. The result is 0 even if single days
    // are already cached.
    if (!rows) return 0;
    readAll = true;
    engine::Debug::Log("read task_day_config");
    // With as many days cached as the table has rows, there is nothing to convert. Otherwise all
    // rows are converted, including days already held: insert_or_assign overwrites those in place,
    // so a pointer to a day stays valid while its titles and id lists are replaced.
    if (mConfigs.size() != rows->size()) {
      for (const auto& row : *rows) mConfigs.insert_or_assign(row.dayid(), Convert(row));
    }
  }
  return static_cast<int>(mConfigs.size());
}

const DayInfo* TaskDayConfig::getDayTaskTypeInfo(int dayId, int taskType) {
  // Checked first, because taskType indexes the four-element array below; a bad type also causes
  // no table read.
  if (taskType < 0 || taskType > 3) return nullptr;
  const TaskDayData* day = getTaskDayData(dayId);
  if (!day) return nullptr;
  const DayInfo* infos[] = {&day->dayInfo1, &day->dayInfo2, &day->dayInfo3, &day->dayInfo4};
  return infos[taskType];
}

// Null means an unknown day or a type outside 0 to 3. A list without tasks gives a pointer to an
// empty vector. The pointer refers to the cached day and must not be freed.
const std::vector<int>* TaskDayConfig::getDayTaskIds(int dayId, int taskType) {
  const DayInfo* info = getDayTaskTypeInfo(dayId, taskType);
  return info ? &info->taskIds : nullptr;
}

// Counts filled lists, wherever they stand: with only lists 1 and 3 filled the result is 2,
// although the types in use are 0 and 2.
int TaskDayConfig::getDayTaskTypeNum(int dayId) {
  const TaskDayData* day = getTaskDayData(dayId);
  if (!day) return 0;
  int count = 0;
  for (const DayInfo* info : {&day->dayInfo1, &day->dayInfo2, &day->dayInfo3, &day->dayInfo4})
    if (!info->taskIds.empty()) ++count;
  return count;
}

// The lists are joined without removing duplicates, so an id found in two of them appears twice.
// An unknown day gives an empty vector.
std::vector<int> TaskDayConfig::getDayTaskIds(int dayId) {
  std::vector<int> ids;
  const TaskDayData* day = getTaskDayData(dayId);
  if (!day) return ids;
  for (const DayInfo* info : {&day->dayInfo1, &day->dayInfo2, &day->dayInfo3, &day->dayInfo4})
    ids.insert(ids.end(), info->taskIds.begin(), info->taskIds.end());
  return ids;
}

std::vector<const TaskConfigData*> TaskDayConfig::getTaskData(int dayId, int taskType) {
  std::vector<const TaskConfigData*> tasks;
  const std::vector<int>* ids = getDayTaskIds(dayId, taskType);
  // Task rows belong to another wrapper; without it the result is empty, just as for an unknown
  // day or type.
  TaskConfig* taskConfig = ProtoManager::Instance().getProto<TaskConfig>();
  if (!ids || !taskConfig) return tasks;
  for (int id : *ids)
    if (const TaskConfigData* task = taskConfig->getTaskConfigData(id)) tasks.push_back(task);
  return tasks;
}

CollectConfig::CollectConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::collect_config>(ConfigFile::collect_config);
  if (!rows) return;
  for (const auto& row : *rows) {
    CollectConfigData data{row.heroid(), row.herotype(), row.seriesid(), row.herocolor()};
    mConfigs.emplace(data.heroId, data);
    // Each hero goes into mConfigs, and those of type 1 to 4 also into one map of their own. A
    // hero of another type is thus found only by id or in the list for type 0.
    switch (data.heroType) {
      case 1: AtcConfigs.emplace(data.heroId, data); break;
      case 2: DefConfigs.emplace(data.heroId, data); break;
      case 3: BalConfigs.emplace(data.heroId, data); break;
      case 4: DocConfigs.emplace(data.heroId, data); break;
      default: break;
    }
    // Colour 3 is left out and 4 is the first one taken, regardless of the hero's type.
    if (data.heroColor > 3) mHeroIDs.push_back(data.heroId);
  }
}

std::vector<int> CollectConfig::getAllCollectConfigData(int type) const {
  // The order is part of the contract: index 0 is the full collection, and 1 to 4 must match the
  // cases of the switch in the constructor.
  const ConfigCache<int, CollectConfigData>* maps[] = {&mConfigs, &AtcConfigs, &DefConfigs, &BalConfigs, &DocConfigs};
  if (type < 0 || type > 4) return {};
  return wrapper_support::SelectKeys(*maps[type]);
}

CollectTaskConfig::CollectTaskConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::collect_task_config>(ConfigFile::collect_task_config);
  if (!rows) return;
  for (const auto& row : *rows) {
    // Raised before use, so the first row gets 1. After loading, the member holds the number of
    // rows read.
    ++sortNum;
    CollectTaskConfigData data;
    data.taskId = row.taskid();
    data.taskType = row.tasktype();
    data.tTitle = row.tasktitle();
    data.tDesc = row.desc();
    data.heroIds = wrapper_support::ToVector(row.heroids());
    data.sortNum = sortNum;
    int taskId = data.taskId;
    mConfigs.emplace(taskId, std::move(data));
  }
}

std::vector<int> CollectTaskConfig::getCollectTaskIds() const {
  return wrapper_support::SelectKeys(mConfigs);
}
