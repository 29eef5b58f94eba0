#include "config/tables/task.h"

#include "config/config_test_support.h"

namespace {

class TaskTest : public WrapperTest {};

TEST_F(TaskTest, IconResourceIsAnItemIdOrAPath) {
  struct Case {
    const char* name;
    const char* itemRes;
    const char* expected;
  };
  const Case cases[] = {
      {"item id", "10023", "10023"},
      {"signed id", "-7", "-7"},
      {"picture name", "task_icon", "textures/icons/task_icon"},
      {"digits and letters", "12a", "textures/icons/12a"},
      {"empty", "", "textures/icons/"},
  };
  int id = 0;
  for (const Case& c : cases) {
    config::task_config row;
    row.set_taskid(++id);
    row.set_itemres(c.itemRes);
    AddRowAt(ConfigFile::task_config, std::to_string(id), row);
  }
  Open({"TaskConfig"});
  id = 0;
  for (const Case& c : cases) {
    const TaskConfigData* task = Proto<TaskConfig>().getTaskConfigData(++id);
    ASSERT_TRUE(task) << c.name;
    EXPECT_EQ(task->iconRes, c.expected) << c.name;
  }
}

TEST_F(TaskTest, TasksAreConvertedAndCached) {
  AddRows(ConfigFile::task_config, R"(
    row { TaskId: 5 TaskType: 3 TaskLevel: 12 ItemColor: 2 ItemRes: "1001" Desc: "Win" LinkType: 4 Param: 9 TaskTitle: "Daily" }
  )");
  Open({"TaskConfig"});
  auto& tasks = Proto<TaskConfig>();
  const TaskConfigData* task = tasks.getTaskConfigData(5);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->taskType, 3);
  EXPECT_EQ(task->taskLevel, 12);
  EXPECT_EQ(task->iconColor, 2);
  EXPECT_EQ(task->title, "Daily");
  EXPECT_EQ(task->desc, "Win");
  EXPECT_EQ(task->linkType, 4);
  EXPECT_EQ(task->param, 9);
  EXPECT_EQ(tasks.getTaskConfigData(5), task);
  EXPECT_EQ(reads(ConfigFile::task_config), 1);
}

TEST_F(TaskTest, MissingTasksWarnOnlyForPositiveIds) {
  Open({"TaskConfig"});
  auto& tasks = Proto<TaskConfig>();
  EXPECT_FALSE(tasks.getTaskConfigData(0));
  EXPECT_FALSE(tasks.getTaskConfigData(-5));
  EXPECT_EQ(warningsLogged("task_config"), 0);
  EXPECT_FALSE(tasks.getTaskConfigData(8));
  EXPECT_FALSE(tasks.getTaskConfigData(8));
  EXPECT_EQ(warningsLogged("task_config has no task 8"), 2);
  EXPECT_EQ(lookups(ConfigFile::task_config), 4);
}

TEST_F(TaskTest, AWholeTaskReadKeepsEveryTask) {
  AddRows(ConfigFile::task_config, R"(row { TaskId: 1 } row { TaskId: 2 })");
  Open({"TaskConfig"});
  auto& tasks = Proto<TaskConfig>();
  EXPECT_EQ(tasks.getAllTaskConfigDatas().size(), 2u);
  EXPECT_TRUE(tasks.getTaskConfigData(2));
  EXPECT_EQ(lookups(ConfigFile::task_config), 0);
}

class TaskDayTest : public WrapperTest {
 protected:
  void SetUp() override {
    AddRows(ConfigFile::task_day_config, R"(
      row { dayId: 1 taskIds1: [11, 12] taskTitle1: "Login" taskIds3: [31] taskTitle3: "Fight" taskTitle2: "Empty" }
      row { dayId: 2 taskIds1: [21] taskIds2: [22] taskIds3: [23] taskIds4: [24, 25] }
    )");
    AddRows(ConfigFile::task_config, R"(row { TaskId: 11 } row { TaskId: 31 })");
    Open({"TaskConfig", "TaskDayConfig"});
  }
  TaskDayConfig& days() { return Proto<TaskDayConfig>(); }
};

TEST_F(TaskDayTest, ListsOfADay) {
  EXPECT_EQ(days().getDayTaskTypeNum(1), 2);
  EXPECT_EQ(days().getDayTaskTypeNum(2), 4);
  EXPECT_EQ(days().getDayTaskTypeNum(9), 0);
  EXPECT_EQ(days().getDayTaskIds(1), (std::vector<int>{11, 12, 31}));
  EXPECT_TRUE(days().getDayTaskIds(9).empty());
  struct Case {
    int day, type;
    std::optional<std::vector<int>> ids;
  };
  const Case cases[] = {
      {1, 0, std::vector<int>{11, 12}}, {1, 1, std::vector<int>{}}, {1, 2, std::vector<int>{31}},
      {2, 3, std::vector<int>{24, 25}}, {1, 4, std::nullopt},       {1, -1, std::nullopt},
      {9, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::vector<int>* ids = days().getDayTaskIds(c.day, c.type);
    EXPECT_EQ(ids ? std::optional(*ids) : std::nullopt, c.ids) << c.day << "/" << c.type;
  }
  ASSERT_TRUE(days().getDayTaskTypeInfo(1, 1));
  EXPECT_EQ(days().getDayTaskTypeInfo(1, 1)->titleName, "Empty");
  EXPECT_FALSE(days().getDayTaskTypeInfo(1, 4));
}

TEST_F(TaskDayTest, TheDayCountReadsTheTableOnceAndLogsIt) {
  const TaskDayData* first = days().getTaskDayData(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(days().getTaskDayNum(), 2);
  EXPECT_EQ(days().getTaskDayNum(), 2);
  EXPECT_EQ(logged(engine::LogType::Log, "read task_day_config"), 1);
  EXPECT_EQ(wholeReads(ConfigFile::task_day_config), 1);
  EXPECT_EQ(days().getTaskDayData(1), first);
  EXPECT_EQ(first->dayInfo1.titleName, "Login");
  const TaskDayData* second = days().getTaskDayData(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->dayInfo4.taskIds, (std::vector<int>{24, 25}));
}

TEST_F(TaskDayTest, DaysCachedForEveryRowKeepTheirObjectsWhenCounted) {
  const TaskDayData* one = days().getTaskDayData(1);
  const TaskDayData* two = days().getTaskDayData(2);
  ASSERT_TRUE(one);
  ASSERT_TRUE(two);
  EXPECT_EQ(days().getTaskDayNum(), 2);  // as many cached days as the table has rows
  EXPECT_EQ(logged(engine::LogType::Log, "read task_day_config"), 1);
  EXPECT_EQ(wholeReads(ConfigFile::task_day_config), 1);
  EXPECT_EQ(days().getTaskDayData(1), one);
  EXPECT_EQ(days().getTaskDayData(2), two);
  EXPECT_EQ(one->dayInfo1.titleName, "Login");
  EXPECT_EQ(two->dayInfo4.taskIds, (std::vector<int>{24, 25}));
  EXPECT_EQ(lookups(ConfigFile::task_day_config), 2);
}

TEST_F(TaskDayTest, TaskDataSkipsIdsWithoutATask) {
  std::vector<const TaskConfigData*> tasks = days().getTaskData(1, 0);
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0]->taskId, 11);
  EXPECT_TRUE(days().getTaskData(1, 7).empty());
}

TEST_F(TaskTest, WithoutTheDayTableThereAreNoDays) {
  Open({"TaskDayConfig"});
  const char* missing = "DBProtoManager can not find the ConfigFile : task_day_config";
  EXPECT_EQ(Proto<TaskDayConfig>().getTaskDayNum(), 0);
  EXPECT_EQ(warningsLogged(missing), 1);
  // Not remembered as read: the next count asks the reader again.
  EXPECT_EQ(Proto<TaskDayConfig>().getTaskDayNum(), 0);
  EXPECT_EQ(warningsLogged(missing), 2);
  EXPECT_EQ(logged(engine::LogType::Log, "read task_day_config"), 0);
  EXPECT_FALSE(Proto<TaskDayConfig>().getTaskDayData(1));
}

TEST_F(TaskTest, CollectionsByHeroType) {
  AddRows(ConfigFile::collect_config, R"(
    row { heroId: 101 heroType: 1 SeriesId: 7 heroColor: 4 }
    row { heroId: 102 heroType: 2 heroColor: 2 }
    row { heroId: 103 heroType: 1 heroColor: 5 }
    row { heroId: 104 heroType: 9 heroColor: 1 }
    row { heroId: 105 heroType: 4 heroColor: 3 }
  )");
  AddRows(ConfigFile::collect_task_config, R"(
    row { taskId: 9 taskTitle: "Nine" taskType: 1 Desc: "Collect" heroIDs: [101, 103] }
    row { taskId: 4 taskTitle: "Four" }
  )");
  Open({"CollectConfig", "CollectTaskConfig"});
  auto& collect = Proto<CollectConfig>();
  struct Case {
    int type;
    std::vector<int> ids;
  };
  const Case cases[] = {{0, {101, 102, 103, 104, 105}}, {1, {101, 103}}, {2, {102}}, {3, {}}, {4, {105}}, {5, {}}, {-1, {}}};
  for (const Case& c : cases) EXPECT_EQ(collect.getAllCollectConfigData(c.type), c.ids) << c.type;
  EXPECT_EQ(collect.getHeroIds(), (std::vector<int>{101, 103}));
  ASSERT_TRUE(collect.getCollectConfigData(101));
  EXPECT_EQ(collect.getCollectConfigData(101)->SeriesId, 7);

  auto& collectTasks = Proto<CollectTaskConfig>();
  EXPECT_EQ(collectTasks.getCollectTaskIds(), (std::vector<int>{9, 4}));
  const CollectTaskConfigData* nine = collectTasks.getCollectTaskConfigData(9);
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->sortNum, 1);
  EXPECT_EQ(nine->tTitle, "Nine");
  EXPECT_EQ(nine->tDesc, "Collect");
  EXPECT_EQ(nine->heroIds, (std::vector<int>{101, 103}));
  const CollectTaskConfigData* four = collectTasks.getCollectTaskConfigData(4);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->sortNum, 2);
  EXPECT_FALSE(collectTasks.getCollectTaskConfigData(5));
}

TEST_F(TaskTest, CollectionsWithoutTablesAreEmpty) {
  Open({"CollectConfig", "CollectTaskConfig"});
  EXPECT_TRUE(Proto<CollectConfig>().getAllCollectConfigData(0).empty());
  EXPECT_TRUE(Proto<CollectTaskConfig>().getCollectTaskIds().empty());
}

}  // namespace
