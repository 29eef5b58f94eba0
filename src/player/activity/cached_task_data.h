#pragma once
// The mirror of the server's task state for one login: every task by id,
// sorted into the list of the feature that shows it (the task screen, the
// level-up awards, the seven-day event, the collection), and the day's
// activity-point boxes and the government salary. Each task is stored once
// and shared with those lists, the level-award activity and the seven-day
// event, so an update in place is seen by all of them.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "government/module_government.pb.h"
#include "task/module_task.pb.h"

using TaskPtr = std::shared_ptr<module_task::PBTaskInfo>;
using TaskList = std::vector<TaskPtr>;

class CachedTaskData {
 public:
  // The role's task list of the login reply or of a task notice: a rebuild
  // when `is_cover` is above 0, else a merge.
  void RefreshRoleTaskList(const module_task::PBRoleTaskList& tasks);
  void InitTaskList(const module_task::PBRoleTaskList& tasks);
  void ModifyTaskInfo(const module_task::PBTaskInfo& info);
  void ClearAll();
  // Null, with a warning, for an unknown id.
  TaskPtr GetTaskInfo(int32_t taskId) const;

  const TaskList& roleTaskList() const { return m_RoleTasks; }
  const TaskList& txCardTaskList() const { return m_TujianTasks; }
  const TaskList& levelAwards() const { return m_LevelAwards; }
  const TaskList& sevenDayAwards() const { return m_SevenDayAwards; }
  size_t taskCount() const { return m_TaskDict.size(); }

  std::shared_ptr<module_task::PBMsgTaskActiveAwardInfoRes> taskActiveAwardInfo;
  std::shared_ptr<module_government::PBGovernmentClassSalary> governmentClassSalary;

 private:
  enum class Mode { kRebuild, kMerge };
  void Route(const TaskPtr& task, Mode mode);

  std::map<int32_t, TaskPtr> m_TaskDict;
  TaskList m_RoleTasks;
  TaskList m_LevelAwards;
  TaskList m_SevenDayAwards;
  TaskList m_TujianTasks;
};
