/*
 * Checks the task cache together with the features it feeds: lists built by the fixture go in
 * through RefreshRoleTaskList, and the results are read from the cache, the level-award activity
 * 27, the call log and the fake features. The tests rely on object identity as well as values,
 * since an update in place must reach every holder of a task. The last test goes one level higher
 * and sends whole task notices through PlayerMessages.
 */
#include "player/activity/cached_task_data.h"

#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "player/activity/active_data.h"
#include "player/player_messages.h"
#include "player/player_test_support.h"

namespace {

using module_task::eTaskStatu;
using module_task::eTaskType;

class TaskCacheTest : public playertest::PlayerTest {
 protected:
  // By default a task is in progress with 0 of 10 reached, so a test names only the values it is
  // about.
  static module_task::PBTaskInfo Task(int32_t id, eTaskType type, eTaskStatu status = module_task::TASK_ING,
                                      int32_t cur = 0, int32_t need = 10) {
    module_task::PBTaskInfo t;
    t.set_task_id(id);
    t.set_task_type(type);
    t.set_task_statu(status);
    t.set_cur_value(cur);
    t.set_need_value(need);
    return t;
  }
  // A cover of 1 asks for a rebuild and 0 for a merge.
  static module_task::PBRoleTaskList List(std::vector<module_task::PBTaskInfo> tasks, int32_t cover) {
    module_task::PBRoleTaskList list;
    for (const auto& t : tasks) *list.add_task_info() = t;
    list.set_is_cover(cover);
    return list;
  }
  CachedTaskData& cache() { return player().TaskData(); }
  static std::vector<int32_t> Ids(const TaskList& list) {
    std::vector<int32_t> out;
    for (const auto& t : list) out.push_back(t->task_id());
    return out;
  }
};

TEST_F(TaskCacheTest, ARebuildRoutesEachTaskToItsFeature) {
  // Starts above zero to show that a rebuild adds to the count: the daily tasks 1, 9 and 11 take
  // it from 2 to 5.
  player().hasDailyTask = 2;
  cache().RefreshRoleTaskList(List({Task(1, module_task::DAILY_TASK), Task(2, module_task::COMMON_TASK),
                                    Task(3, module_task::ACTIEVEMENT_1_TASK), Task(4, module_task::ACTIEVEMENT_2_TASK),
                                    Task(5, module_task::ACTIEVEMENT_2_TASK, module_task::TASK_END),
                                    Task(6, module_task::TUJIAN_ARCHIVE_TASK), Task(7, module_task::DAILY_CHARGE_TASK),
                                    Task(8, module_task::GUIDE_TASK), Task(9, module_task::DAILY_TASK),
                                    Task(10, module_task::NONE_TASK), Task(11, module_task::DAILY_TASK)},
                                   1));
  EXPECT_EQ(Ids(cache().roleTaskList()), std::vector<int32_t>({1, 2, 9, 11}));
  // Task 5 has the same type but is already finished, so the rebuild leaves it out of the level
  // awards.
  EXPECT_EQ(Ids(cache().levelAwards()), std::vector<int32_t>({4}));
  EXPECT_EQ(Ids(cache().sevenDayAwards()), std::vector<int32_t>({7, 8}));
  EXPECT_EQ(Ids(cache().txCardTaskList()), std::vector<int32_t>({6}));
  // Every task is stored by id, including 3, 5 and 10, which enter no list.
  EXPECT_EQ(cache().taskCount(), 11u);
  EXPECT_EQ(player().hasDailyTask, 5);
  EXPECT_TRUE(warningsLogged("Ignore current task type : ACTIEVEMENT_1_TASK"));
  ASSERT_NE(ActiveData::Instance().getActive(27), nullptr);
  EXPECT_EQ(calls.calls, std::vector<std::string>({"SevenDay.Init:2"}));
  // The seven-day event shares the stored objects.
  ASSERT_EQ(features->sevenDayTasks.size(), 2u);
  EXPECT_EQ(features->sevenDayTasks[0].get(), cache().GetTaskInfo(7).get());
}

TEST_F(TaskCacheTest, AMergeUpdatesStoredTasksInPlace) {
  cache().RefreshRoleTaskList(List({Task(4, module_task::ACTIEVEMENT_2_TASK, module_task::TASK_ING, 1, 10),
                                    Task(7, module_task::GUIDE_TASK)},
                                   1));
  // Held across the merge, so the later checks can tell an update in place from a replaced object.
  const TaskPtr levelTask = cache().GetTaskInfo(4);
  ASSERT_TRUE(levelTask);
  std::optional<TaskList> shared = ActiveData::Instance().getLevelTaskInfo();
  ASSERT_TRUE(shared.has_value() && !shared->empty());
  calls.calls.clear();
  // Tasks 4 and 7 are known from the rebuild. This merge changes 4 and brings 12, 13 and 14 as
  // new, each of another type; the needed value of 99 for task 4 is there to be ignored.
  cache().RefreshRoleTaskList(
      List({Task(4, module_task::ACTIEVEMENT_2_TASK, module_task::TASK_COMPLATE, 10, 99),
            Task(12, module_task::DAILY_TASK), Task(13, module_task::DAILY_CHARGE_TASK),
            Task(14, module_task::ACTIEVEMENT_2_TASK, module_task::TASK_END)},
           0));
  EXPECT_EQ(levelTask->task_statu(), module_task::TASK_COMPLATE);
  EXPECT_EQ(levelTask->cur_value(), 10);
  EXPECT_EQ(levelTask->need_value(), 10);  // kept as first received
  // The level-award activity holds the same object and sees the change.
  EXPECT_EQ(ActiveData::Instance().getLevelTaskInfo()->front()->task_statu(), module_task::TASK_COMPLATE);
  // Task 4 is complete and counts; the finished task 14 does not.
  EXPECT_EQ(ActiveData::Instance().getActive(27)->ActiveOpenData->red_point(), 1);
  // A finished level task from a merge still enters the list; the merge does not count daily tasks.
  EXPECT_EQ(Ids(cache().levelAwards()), std::vector<int32_t>({4, 14}));
  EXPECT_EQ(player().hasDailyTask, 0);
  // Task 13 is the only new seven-day task in the merge, so the event is told exactly once.
  EXPECT_EQ(calls.calls, std::vector<std::string>({"SevenDay.Refresh"}));
  // When every level task is finished the level-award activity goes.
  bus.events.clear();
  // Task 14 was finished when it arrived, so finishing 4 leaves no level task open and the merge
  // clears the activity.
  cache().RefreshRoleTaskList(List({Task(4, module_task::ACTIEVEMENT_2_TASK, module_task::TASK_END)}, 0));
  EXPECT_EQ(ActiveData::Instance().getActive(27), nullptr);
  EXPECT_EQ(BusCount(MsgID::ACTIVE_DATA_REFRESH), 1);
}

TEST_F(TaskCacheTest, EdgeCasesOfRebuildsAndMerges) {
  cache().RefreshRoleTaskList(List({Task(1, module_task::DAILY_TASK), Task(4, module_task::ACTIEVEMENT_2_TASK),
                                    Task(7, module_task::GUIDE_TASK)},
                                   1));
  // A merge without tasks changes nothing, not even the level awards.
  bus.events.clear();
  cache().RefreshRoleTaskList(List({}, 0));
  EXPECT_TRUE(bus.events.empty());
  // With an open level task stored, this alone would not show the early return; the empty bus
  // above is checked as well.
  EXPECT_NE(ActiveData::Instance().getActive(27), nullptr);
  // A rebuild of nothing empties everything and clears the level awards.
  cache().RefreshRoleTaskList(List({}, 1));
  EXPECT_TRUE(cache().roleTaskList().empty());
  EXPECT_EQ(ActiveData::Instance().getActive(27), nullptr);
  // The event receives the empty list too, so it does not keep task 7 from the rebuild before.
  EXPECT_EQ(features->sevenDayTasks.size(), 0u);
  // The same id twice in a rebuild: the first object with the second status.
  cache().RefreshRoleTaskList(List({Task(1, module_task::DAILY_TASK, module_task::TASK_ING, 1),
                                    Task(1, module_task::COMMON_TASK, module_task::TASK_END, 5)},
                                   1));
  // The second entry is a COMMON_TASK with a value of 5, but just its status is used: the type
  // stays DAILY_TASK, the value stays 1, and the task is listed once.
  ASSERT_EQ(cache().roleTaskList().size(), 1u);
  EXPECT_EQ(cache().GetTaskInfo(1)->task_type(), module_task::DAILY_TASK);
  EXPECT_EQ(cache().GetTaskInfo(1)->task_statu(), module_task::TASK_END);
  EXPECT_EQ(cache().GetTaskInfo(1)->cur_value(), 1);
  EXPECT_EQ(cache().GetTaskInfo(99), nullptr);
  EXPECT_TRUE(warningsLogged("Can not find the task id : 99"));
}

TEST_F(TaskCacheTest, TheTaskNoticeSetsTheGovernmentFlagToWhetherTheClassChanged) {
  module_task::PBMsgTaskInfoNotify notify;
  notify.mutable_government_salary()->mutable_government_class()->set_lvl(2);
  PlayerMessages::OnTaskInfoNotify(notify);
  // The first salary has no earlier class to differ from, so it does not count as a rise.
  EXPECT_FALSE(player().governmentUp);
  PlayerMessages::OnTaskInfoNotify(notify);
  EXPECT_FALSE(player().governmentUp);
  notify.mutable_government_salary()->mutable_government_class()->set_lvl(3);
  PlayerMessages::OnTaskInfoNotify(notify);
  // The class goes from the held 2 to 3, which sets the flag; repeating 3 below sets it back to
  // false.
  EXPECT_TRUE(player().governmentUp);
  EXPECT_EQ(player().governmentClassSalary()->government_class().lvl(), 3);
  PlayerMessages::OnTaskInfoNotify(notify);
  EXPECT_FALSE(player().governmentUp) << "a salary of the held level is no rise";
  notify.mutable_government_salary()->mutable_government_class()->set_lvl(4);
  PlayerMessages::OnTaskInfoNotify(notify);
  // The notice with class 4 has just raised the flag, so a notice that touched it without a salary
  // would show here.
  notify.clear_government_salary();
  PlayerMessages::OnTaskInfoNotify(notify);
  EXPECT_TRUE(player().governmentUp) << "a notice without a salary leaves the flag";
  notify.mutable_government_salary()->mutable_government_class()->set_lvl(4);
  // A task list in the notice is followed by the level-award refresh.
  bus.events.clear();
  *notify.mutable_task_list() = List({Task(1, module_task::DAILY_TASK)}, 0);
  // The merge finds no level awards and clears an activity that does not exist; the whole notice
  // must still post just one event.
  PlayerMessages::OnTaskInfoNotify(notify);
  EXPECT_EQ(BusCount(MsgID::ACTIVE_DATA_REFRESH), 1);
}

}  // namespace
