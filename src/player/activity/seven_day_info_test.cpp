/*
 * Exercises the seven-day event's rules against a small config of three days and ten tasks. The
 * fixture loads the tables and texts once per test, then each test puts its own tasks into the
 * singleton and reads back statuses, tabs, goals and the day strip. Tasks a test leaves out are as
 * important as those it adds, since several expectations rest on configured ids that have no task.
 */
#include "player/activity/seven_day_info.h"

#include <gtest/gtest.h>

#include "player/player_test_support.h"

namespace {

using module_task::eTaskStatu;
using seven_day::DayStatus;
using seven_day::GoalStatus;

class SevenDayInfoTest : public playertest::PlayerTest {
 protected:
  // The tables have to be filled before Open names them, and the singleton is cleared first so
  // that no tasks remain from an earlier test. Day 1 lists its ids out of order so that a sorted
  // result cannot come from the config's order.
  SevenDayInfoTest() {
    SevenDayInfo::clearInstance();
    AddRows(ConfigFile::task_day_config, R"(
      row { dayId: 1 taskIds1: [5, 9, 3, 2] taskTitle1: "Login" taskIds2: [6] taskTitle2: "Fight" }
      row { dayId: 2 taskIds1: [21] taskTitle1: "A" taskIds2: [22] taskTitle2: "B" taskIds3: [23] taskTitle3: "C" }
      row { dayId: 3 taskIds1: [31, 32] taskTitle1: "Done" }
    )");
    std::string rows;
    for (int id : {2, 3, 5, 6, 9, 21, 22, 23, 31, 32})
      rows += "row { TaskId: " + std::to_string(id) + " Desc: \"Goal " + std::to_string(id) + "\" }\n";
    AddRows(ConfigFile::task_config, rows);
    Open({"TaskConfig", "TaskDayConfig"});
    Texts("SevenDay_Day=Day {0}\nGift_Day=one,two,three\n");
    // Time left and current day start at values that keep the event open and day 3 still locked;
    // tests that need other values set them again.
    info().set_leftTime(100);
    info().set_CurDay(2);
  }
  ~SevenDayInfoTest() override { SevenDayInfo::clearInstance(); }
  static SevenDayInfo& info() { return SevenDayInfo::Instance(); }
  // Progress and reward are derived from the id, so a row can be traced to its task: id 9 shows
  // 9/10 and carries a reward of 900.
  static SevenDayInfo::TaskPtr Task(int32_t id, eTaskStatu status, module_task::eTaskType type = module_task::GUIDE_TASK) {
    auto t = std::make_shared<module_task::PBTaskInfo>();
    t->set_task_id(id);
    t->set_task_type(type);
    t->set_task_statu(status);
    t->set_cur_value(id);
    t->set_need_value(10);
    t->mutable_reward()->add_props_list()->set_props_num(id * 100);
    return t;
  }
  static std::vector<int32_t> Ids(const std::vector<seven_day::Goal>& goals) {
    std::vector<int32_t> out;
    for (const auto& g : goals) out.push_back(g.useData);
    return out;
  }
};

// Only the in-progress status is expected to change with the time left. The value 7 stands for a
// status outside the handled ones and has to land in the default case.
TEST_F(SevenDayInfoTest, StatusesFollowTheTaskAndTheTimeLeft) {
  const struct {
    eTaskStatu status;
    int32_t leftTime;
    GoalStatus want;
  } cases[] = {
      {module_task::TASK_ING, 100, GoalStatus::Goto},       {module_task::TASK_ING, 0, GoalStatus::NotTake},
      {module_task::TASK_COMPLATE, 100, GoalStatus::CanTake}, {module_task::TASK_COMPLATE, 0, GoalStatus::CanTake},
      {module_task::TASK_END, 0, GoalStatus::BeTaked},       {static_cast<eTaskStatu>(7), 100, GoalStatus::NotTake},
  };
  for (const auto& c : cases) {
    info().set_leftTime(c.leftTime);
    EXPECT_EQ(info().GetStatus(module_task::GUIDE_TASK, c.status, 1), c.want)
        << "status " << c.status << " left " << c.leftTime;
  }
}

// Being open needs both conditions, so the test starts without tasks, adds one, and finally takes
// the time away while the tasks are still held.
TEST_F(SevenDayInfoTest, OpenWhileItHoldsTasksAndTimeIsLeftMarkedWhileARewardWaits) {
  EXPECT_FALSE(info().IsOpen());
  info().InitDataList({Task(5, module_task::TASK_ING)});
  EXPECT_TRUE(info().IsOpen());
  EXPECT_FALSE(info().isDot());
  info().RefreshData(Task(9, module_task::TASK_COMPLATE));
  EXPECT_TRUE(info().isDot());
  info().set_leftTime(0);
  EXPECT_FALSE(info().IsOpen());
  EXPECT_TRUE(info().isTimeOver());
}

TEST_F(SevenDayInfoTest, OnlyTheEventsTwoTaskTypesEnterAndTheObjectsAreShared) {
  // This task's id is in the config, so it is kept out by its type alone.
  SevenDayInfo::TaskPtr daily = Task(5, module_task::TASK_ING, module_task::DAILY_TASK);
  info().RefreshData(daily);
  info().RefreshData(nullptr);
  EXPECT_EQ(info().taskCount(), 0u);
  SevenDayInfo::TaskPtr charge = Task(6, module_task::TASK_ING, module_task::DAILY_CHARGE_TASK);
  info().InitDataList({charge, Task(9, module_task::TASK_ING)});
  // Compares the pointers, not the contents: the map has to hold the very object passed in, or the
  // in-place update below would not show.
  ASSERT_EQ(info().getTaskInfoById(6), charge);
  // An update in place of the shared object shows at once.
  charge->set_task_statu(module_task::TASK_COMPLATE);
  EXPECT_TRUE(info().isDot());
  // A rebuild replaces the map; a later task of the same id replaces the entry.
  info().InitDataList({Task(9, module_task::TASK_END)});
  EXPECT_EQ(info().getTaskInfoById(6), nullptr);
  SevenDayInfo::TaskPtr again = Task(9, module_task::TASK_ING);
  info().RefreshData(again);
  // The entry now points to the new object; the count of one shows that the old task was replaced,
  // not joined.
  EXPECT_EQ(info().getTaskInfoById(9), again);
  EXPECT_EQ(info().taskCount(), 1u);
}

TEST_F(SevenDayInfoTest, GoalsSortByStatusThenIdAndSkipWhatIsMissing) {
  // The tasks cover three statuses, with two claimable ones so that the id has to break the tie.
  info().InitDataList({Task(5, module_task::TASK_END), Task(9, module_task::TASK_COMPLATE),
                       Task(3, module_task::TASK_ING), Task(2, module_task::TASK_COMPLATE)});
  std::vector<seven_day::Goal> goals = info().GetListItemData(0, 1);
  // Claimable 2 and 9 come first by id, then 3 in progress, then 5 already taken, although the
  // config lists 5, 9, 3, 2.
  EXPECT_EQ(Ids(goals), std::vector<int32_t>({2, 9, 3, 5}));
  for (size_t i = 0; i < goals.size(); ++i) EXPECT_EQ(goals[i].index, static_cast<int>(i));
  // The fixed positions read below are valid only for four goals, so a wrong size ends the test
  // here.
  ASSERT_EQ(goals.size(), 4u);
  EXPECT_EQ(goals[0].status, GoalStatus::CanTake);
  EXPECT_EQ(goals[2].status, GoalStatus::Goto);
  EXPECT_EQ(goals[3].status, GoalStatus::BeTaked);
  EXPECT_EQ(goals[0].titleName, "Goal 2");
  EXPECT_EQ(goals[1].itemNotify, "9/10");
  ASSERT_EQ(goals[1].itemList.size(), 1u);
  EXPECT_EQ(goals[1].itemList[0].props_num(), 900);
  // The second list's task is not held: the list is empty; a list that does not exist too.
  EXPECT_TRUE(info().GetListItemData(1, 1).empty());
  EXPECT_TRUE(info().GetListItemData(3, 1).empty());
}

TEST_F(SevenDayInfoTest, TheFirstTabOfADayIsItsFirstWithAWaitingReward) {
  // The waiting reward sits in the last of day 2's three lists, so the search has to pass an
  // unfinished and a taken task to reach tab 2.
  info().InitDataList({Task(21, module_task::TASK_ING), Task(22, module_task::TASK_END), Task(23, module_task::TASK_COMPLATE)});
  EXPECT_EQ(info().getActiveTabIndex(2), 2);
  EXPECT_TRUE(info().isDayTypeDot(2, 2));
  EXPECT_FALSE(info().isDayTypeDot(2, 0));
  // Day 2 has lists 0 to 2; asking for a fourth has to give no dot.
  EXPECT_FALSE(info().isDayTypeDot(2, 3));
  // Nothing waiting: the day's last list.
  EXPECT_EQ(info().getActiveTabIndex(1), 1);
  // Day 3 has a single list, so the last tab is also the first: 1 - 1 = 0.
  EXPECT_EQ(info().getActiveTabIndex(3), 0);
  const std::vector<seven_day::KindTab> tabs = info().getTabData(2);
  ASSERT_EQ(tabs.size(), 3u);
  EXPECT_EQ(tabs[0].title, "A");
  EXPECT_EQ(tabs[2].index, 2);
  EXPECT_TRUE(tabs[2].dot);
  EXPECT_FALSE(tabs[1].dot);
}

TEST_F(SevenDayInfoTest, DaysAfterTheCurrentOneAreDisabledAndNotFinished) {
  // Day 1 gets one of its five tasks, day 2 only a claimable one, and day 3 both of its tasks,
  // ended.
  info().InitDataList({Task(5, module_task::TASK_END), Task(23, module_task::TASK_COMPLATE),
                       Task(31, module_task::TASK_END), Task(32, module_task::TASK_END)});
  EXPECT_EQ(info().getMaxDayNum(), 3);
  EXPECT_EQ(info().getDayStatus(1), DayStatus::NotFinished) << "ids missing from the map count as not finished";
  // Task 23 is in the day's third list, and 21 and 22 have no task; the claimable one still
  // decides the day.
  EXPECT_EQ(info().getDayStatus(2), DayStatus::Dot);
  EXPECT_EQ(info().getDayStatus(3), DayStatus::Finished);
  const std::vector<seven_day::DayEntry> days = info().getTaskDayData();
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[0].name, "Day one");
  EXPECT_EQ(days[2].name, "Day three");
  EXPECT_TRUE(days[1].enable);
  EXPECT_EQ(days[1].status, DayStatus::Dot);
  EXPECT_FALSE(days[2].enable);
  // Asked directly, day 3 was Finished above; the strip reports NotFinished because the current
  // day is 2.
  EXPECT_EQ(days[2].status, DayStatus::NotFinished);
}

}  // namespace
