/*
 * Keeps the task objects by id and sorts each new one by its type into the list of its feature. A
 * list with is_cover above 0 rebuilds everything; any other is merged, changing known tasks in
 * place and routing new ones. Both paths end by bringing the level-award activity in ActiveData
 * into line, and the seven-day event gets the whole list after a rebuild but single new tasks
 * during a merge.
 */
#include "player/activity/cached_task_data.h"

#include <algorithm>
#include <string>

#include "engine/debug.h"
#include "player/activity/active_data.h"
#include "player/model/player_data.h"
#include "player/player_services.h"

void CachedTaskData::RefreshRoleTaskList(const module_task::PBRoleTaskList& tasks) {
  if (tasks.is_cover() > 0) {
    InitTaskList(tasks);
    return;
  }
  // Without any task the merge is empty, and so is its level-award step
  // (the generated list cannot tell a missing list from an empty one).
  if (tasks.task_info().empty()) return;
  for (const module_task::PBTaskInfo& info : tasks.task_info()) ModifyTaskInfo(info);
  // Runs after the merge so that it sees the new statuses. An empty level list also counts as
  // nothing open and clears the activity.
  const bool anyOpen = std::any_of(m_LevelAwards.begin(), m_LevelAwards.end(), [](const TaskPtr& task) {
    return task->task_statu() != module_task::TASK_END;
  });
  if (anyOpen) {
    ActiveData::Instance().setLevelTaskInfo(m_LevelAwards);
  } else {
    ActiveData::Instance().clearLevelTaskInfo();
  }
}

void CachedTaskData::InitTaskList(const module_task::PBRoleTaskList& tasks) {
  ClearAll();
  for (const module_task::PBTaskInfo& info : tasks.task_info()) {
    auto known = m_TaskDict.find(info.task_id());
    if (known != m_TaskDict.end()) {
      // A repeated id changes only the status of the first object; routing it again would list the
      // task twice.
      known->second->set_task_statu(info.task_statu());
      continue;
    }
    auto task = std::make_shared<module_task::PBTaskInfo>(info);
    m_TaskDict.emplace(info.task_id(), task);
    Route(task, Mode::kRebuild);
  }
  if (m_LevelAwards.empty()) {
    ActiveData::Instance().clearLevelTaskInfo();
  } else {
    ActiveData::Instance().InitLevelTaskActive(m_LevelAwards);
  }
  // Called for an empty list too, so that the event drops the tasks of the previous rebuild.
  PlayerServices::activityModels().SevenDayInitDataList(m_SevenDayAwards);
}

void CachedTaskData::ModifyTaskInfo(const module_task::PBTaskInfo& info) {
  auto known = m_TaskDict.find(info.task_id());
  if (known != m_TaskDict.end()) {
    // Only status and progress are taken over; type and needed value stay as first received, so
    // the task never has to change lists.
    known->second->set_task_statu(info.task_statu());
    known->second->set_cur_value(info.cur_value());
    return;
  }
  auto task = std::make_shared<module_task::PBTaskInfo>(info);
  m_TaskDict.emplace(info.task_id(), task);
  Route(task, Mode::kMerge);
}

void CachedTaskData::Route(const TaskPtr& task, Mode mode) {
  switch (task->task_type()) {
    case module_task::DAILY_TASK:
      m_RoleTasks.push_back(task);
      if (mode == Mode::kRebuild && PlayerData::isInstance()) ++PlayerData::Instance().hasDailyTask;
      break;
    case module_task::COMMON_TASK: m_RoleTasks.push_back(task); break;
    case module_task::ACTIEVEMENT_1_TASK:
      engine::Debug::LogWarning("Ignore current task type : " +
                                module_task::eTaskType_Name(module_task::ACTIEVEMENT_1_TASK));
      break;
    case module_task::ACTIEVEMENT_2_TASK:
      // A rebuild leaves finished level tasks out, while a merge adds them.
      if (mode == Mode::kMerge || task->task_statu() != module_task::TASK_END) m_LevelAwards.push_back(task);
      break;
    case module_task::TUJIAN_ARCHIVE_TASK: m_TujianTasks.push_back(task); break;
    case module_task::DAILY_CHARGE_TASK:
    case module_task::GUIDE_TASK:
      m_SevenDayAwards.push_back(task);
      if (mode == Mode::kMerge) PlayerServices::activityModels().SevenDayRefreshData(task);
      break;
    default: break;
  }
}

// Drops this object's references only: a task still held elsewhere lives on there. The
// activity-point boxes and the salary are not touched.
void CachedTaskData::ClearAll() {
  m_TaskDict.clear();
  m_RoleTasks.clear();
  m_LevelAwards.clear();
  m_SevenDayAwards.clear();
  m_TujianTasks.clear();
}

TaskPtr CachedTaskData::GetTaskInfo(int32_t taskId) const {
  auto it = m_TaskDict.find(taskId);
  if (it == m_TaskDict.end()) {
    engine::Debug::LogWarning("Can not find the task id : " + std::to_string(taskId));
    return nullptr;
  }
  return it->second;
}
