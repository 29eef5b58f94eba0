/*
 * Keeps the event's tasks in a map by id and derives the screen's records from that map, two
 * config tables, and the current day and time left set through the setters. Derived records are
 * not stored: each query looks the tasks up again, so a status changed through a shared task
 * counts at the next call. The config supplies the ids and the map supplies the progress; a
 * configured id without a task gets no goal row and keeps its day from being finished. Day ids
 * start at 1, tab types at 0.
 */
#include "player/activity/seven_day_info.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/task.h"
#include "core/language_util.h"

using seven_day::DayStatus;
using seven_day::GoalStatus;

namespace {

// The callers test for a null table and answer with an empty list, zero days or an unfinished day.
TaskDayConfig* Days() { return ProtoManager::Instance().getProto<TaskDayConfig>(); }
TaskConfig* Tasks() { return ProtoManager::Instance().getProto<TaskConfig>(); }

}  // namespace

bool SevenDayInfo::Check(const module_task::PBTaskInfo& info) {
  return info.task_type() == module_task::DAILY_CHARGE_TASK || info.task_type() == module_task::GUIDE_TASK;
}

void SevenDayInfo::InitDataList(const std::vector<TaskPtr>& taskList) {
  _taskDataMgr.clear();
  for (const TaskPtr& task : taskList) RefreshData(task);
}

// Refusing null here is what lets isDot dereference the map's entries without a test of its own.
void SevenDayInfo::RefreshData(const TaskPtr& info) {
  if (!info || !Check(*info)) return;
  _taskDataMgr[info->task_id()] = info;
}

// Each entry is copied out of the message, so later changes to the message do not reach the map.
void SevenDayInfo::InitData(const module_task::PBRoleTaskList& tasks) {
  _taskDataMgr.clear();
  for (const module_task::PBTaskInfo& info : tasks.task_info())
    RefreshData(std::make_shared<module_task::PBTaskInfo>(info));
}

SevenDayInfo::TaskPtr SevenDayInfo::getTaskInfoById(int32_t taskId) const {
  auto it = _taskDataMgr.find(taskId);
  return it == _taskDataMgr.end() ? nullptr : it->second;
}

// The time left matters only to a task in progress, which drops from Goto to NotTake when none
// remains. A completed task stays claimable after that.
GoalStatus SevenDayInfo::GetStatus(module_task::eTaskType, module_task::eTaskStatu status, int) const {
  switch (status) {
    case module_task::TASK_ING: return isTimeOver() ? GoalStatus::NotTake : GoalStatus::Goto;
    case module_task::TASK_COMPLATE: return GoalStatus::CanTake;
    case module_task::TASK_END: return GoalStatus::BeTaked;
    default: return GoalStatus::NotTake;
  }
}

bool SevenDayInfo::IsOpen() const { return !_taskDataMgr.empty() && _leftTime > 0; }

bool SevenDayInfo::isDot() const {
  return std::any_of(_taskDataMgr.begin(), _taskDataMgr.end(),
                     [](const auto& e) { return e.second->task_statu() == module_task::TASK_COMPLATE; });
}

// One claimable task marks the day at once, however many others are ended or missing.
DayStatus SevenDayInfo::getDayStatus(int dayId) const {
  TaskDayConfig* days = Days();
  if (!days) return DayStatus::NotFinished;
  const std::vector<int> ids = days->getDayTaskIds(dayId);
  size_t ended = 0;
  for (int id : ids) {
    const TaskPtr task = getTaskInfoById(id);
    if (!task) continue;
    if (task->task_statu() == module_task::TASK_COMPLATE) return DayStatus::Dot;
    if (task->task_statu() == module_task::TASK_END) ++ended;
  }
  // Ids without a task were skipped above but still count in ids.size(): five ids with one ended
  // compare 1 with 5 and give NotFinished. Requiring more than zero keeps a day without ids, where
  // 0 equals 0, from passing as Finished.
  return ended > 0 && ended == ids.size() ? DayStatus::Finished : DayStatus::NotFinished;
}

bool SevenDayInfo::isDayTypeDot(int dayId, int tabType) const {
  TaskDayConfig* days = Days();
  const std::vector<int>* ids = days ? days->getDayTaskIds(dayId, tabType) : nullptr;
  if (!ids) return false;
  return std::any_of(ids->begin(), ids->end(), [this](int id) {
    const TaskPtr task = getTaskInfoById(id);
    return task && task->task_statu() == module_task::TASK_COMPLATE;
  });
}

int SevenDayInfo::getMaxDayNum() const {
  TaskDayConfig* days = Days();
  return days ? days->getTaskDayNum() : 0;
}

std::vector<seven_day::DayEntry> SevenDayInfo::getTaskDayData() const {
  std::vector<seven_day::DayEntry> out;
  const int n = getMaxDayNum();
  for (int d = 1; d <= n; ++d) {
    seven_day::DayEntry e;
    e.index = d - 1;
    e.name = LanguageUtil::Get("SevenDay_Day", std::vector<std::string>{LanguageUtil::getChineseNumber(d)});
    e.enable = d <= _curday;
    // A day after the current one is not looked up at all, so a reward already waiting there puts
    // no dot on the strip.
    e.status = e.enable ? getDayStatus(d) : DayStatus::NotFinished;
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<seven_day::KindTab> SevenDayInfo::getTabData(int dayId) const {
  std::vector<seven_day::KindTab> out;
  TaskDayConfig* days = Days();
  if (!days) return out;
  const int n = days->getDayTaskTypeNum(dayId);
  for (int t = 0; t < n; ++t) {
    const DayInfo* info = days->getDayTaskTypeInfo(dayId, t);
    if (!info) continue;
    out.push_back({static_cast<int>(out.size()), info->titleName, isDayTypeDot(dayId, t)});
  }
  return out;
}

// Picks the first tab with a waiting reward, otherwise the last one: three tabs with nothing
// waiting give 2. A day without tabs, or a missing table, gives -1.
int SevenDayInfo::getActiveTabIndex(int dayId) const {
  TaskDayConfig* days = Days();
  const int n = days ? days->getDayTaskTypeNum(dayId) : 0;
  for (int t = 0; t < n; ++t)
    if (isDayTypeDot(dayId, t)) return t;
  return n - 1;
}

// Compares the enum's numbers, so claimable goals come first and NotTake last. Two goals with
// equal status and id rank as equal, as the sort requires.
bool SevenDayInfo::compareUIMatrixListItemData(const seven_day::Goal& a, const seven_day::Goal& b) {
  if (a.status != b.status) return a.status < b.status;
  return a.useData < b.useData;
}

// A goal needs both a held task and a config row for its id; an id lacking either is passed over
// and the rest are still listed.
std::vector<seven_day::Goal> SevenDayInfo::GetListItemData(int type, int dayId) const {
  std::vector<seven_day::Goal> out;
  TaskDayConfig* days = Days();
  TaskConfig* tasks = Tasks();
  const std::vector<int>* ids = days ? days->getDayTaskIds(dayId, type) : nullptr;
  if (!ids || !tasks) return out;
  for (size_t i = 0; i < ids->size(); ++i) {
    const int id = (*ids)[i];
    const TaskPtr task = getTaskInfoById(id);
    if (!task) continue;
    const TaskConfigData* row = tasks->getTaskConfigData(id);
    if (!row) continue;
    seven_day::Goal goal;
    goal.index = static_cast<int>(i);
    goal.useData = id;
    // A task without a reward shows none.
    if (task->has_reward()) goal.itemList.assign(task->reward().props_list().begin(), task->reward().props_list().end());
    goal.status = GetStatus(task->task_type(), task->task_statu(), dayId);
    goal.titleName = row->desc;
    goal.itemNotify = std::to_string(task->cur_value()) + "/" + std::to_string(task->need_value());
    out.push_back(std::move(goal));
  }
  std::stable_sort(out.begin(), out.end(), compareUIMatrixListItemData);
  // The sort moves rows, so the positions stored before it no longer hold. A taken task 5 and a
  // claimable task 9, entered as 0 and 1, leave as 9 at 0 and 5 at 1.
  for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
  return out;
}
