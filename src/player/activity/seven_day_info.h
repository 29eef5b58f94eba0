#pragma once
// The seven-day event of a new role: per day up to four goal kinds, each a
// list of server tasks (types 6 and 7) whose rewards are claimed on the
// event's screen. The task cache feeds it the same task objects it holds, so
// a later notify's update in place shows here at once. It turns the tasks and
// the day layout of the config into the records the event's screen draws:
// the day strip, the goal-kind tabs of a day and the goal rows of a kind.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "task/module_task.pb.h"

namespace seven_day {

// A goal's state on the screen, in its sort order.
enum class GoalStatus : int32_t { CanTake = 0, Goto = 1, BeTaked = 2, NotTake = 3 };
// A day's state in the strip.
enum class DayStatus : int32_t { Finished = 0, Dot = 1, NotFinished = 2 };

// One day of the strip (index from 0).
struct DayEntry {
  int index = 0;
  std::string name;
  DayStatus status = DayStatus::NotFinished;
  bool enable = false;
};

// One goal kind of a day.
struct KindTab {
  int index = 0;
  std::string title;
  bool dot = false;
};

// One goal row: its task id in useData, the reward, the progress text.
struct Goal {
  int index = 0;
  int32_t useData = 0;
  std::vector<module_props::PBPropsInfo> itemList;
  GoalStatus status = GoalStatus::NotTake;
  std::string titleName;
  std::string itemNotify;
};

}  // namespace seven_day

class SevenDayInfo : public Singleton<SevenDayInfo> {
 public:
  using TaskPtr = std::shared_ptr<module_task::PBTaskInfo>;

  int32_t CurDay() const { return _curday; }
  void set_CurDay(int32_t day) { _curday = day; }
  int32_t beginTime() const { return _beginTime; }
  void set_beginTime(int32_t t) { _beginTime = t; }
  int32_t endTime() const { return _endTime; }
  void set_endTime(int32_t t) { _endTime = t; }
  int32_t leftTime() const { return _leftTime; }
  void set_leftTime(int32_t t) { _leftTime = t; }

  // The map rebuilt from these tasks (the shared objects).
  void InitDataList(const std::vector<TaskPtr>& taskList);
  // Puts a task of type 6 or 7 under its id; anything else is ignored.
  void RefreshData(const TaskPtr& info);
  // The same as InitDataList for a whole role task list (copies).
  void InitData(const module_task::PBRoleTaskList& tasks);
  TaskPtr getTaskInfoById(int32_t taskId) const;
  size_t taskCount() const { return _taskDataMgr.size(); }

  seven_day::GoalStatus GetStatus(module_task::eTaskType type, module_task::eTaskStatu status, int dayId) const;
  bool isTimeOver() const { return _leftTime <= 0; }
  // Tasks held and time left on the server's clock.
  bool IsOpen() const;
  // Some reward waits.
  bool isDot() const;

  seven_day::DayStatus getDayStatus(int dayId) const;
  bool isDayTypeDot(int dayId, int tabType) const;
  std::vector<seven_day::DayEntry> getTaskDayData() const;
  int getMaxDayNum() const;
  std::vector<seven_day::KindTab> getTabData(int dayId) const;
  int getActiveTabIndex(int dayId) const;
  std::vector<seven_day::Goal> GetListItemData(int type, int dayId) const;
  // Status first, then task id.
  static bool compareUIMatrixListItemData(const seven_day::Goal& a, const seven_day::Goal& b);

 private:
  static bool Check(const module_task::PBTaskInfo& info);

  std::map<int32_t, TaskPtr> _taskDataMgr;
  int32_t _curday = 1;
  int32_t _beginTime = 0;
  int32_t _endTime = 0;
  int32_t _leftTime = 0;
};
