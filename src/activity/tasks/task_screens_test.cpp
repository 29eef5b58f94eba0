/*
 * Drives the task list, the reward preview and the seven-day event through simulated server
 * messages and checks what they show, send and log. A test writes messages as protobuf text,
 * delivers them with Receive, steps frames and reads the popup's public fields. The seven-day data
 * lives in a singleton that the fixture clears before and after a test. An open task list builds
 * its pages when a task notify arrives, so many tests open the popup first and notify again after.
 * Messages sent by the client pile up until SentFrames or SentIdsOnly takes them, so a test drains
 * them before the action it checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity/activity_test_support.h"
#include "activity/tasks/seven_day_notice_popup.h"
#include "activity/tasks/seven_day_popup.h"
#include "activity/tasks/task_active_award.h"
#include "activity/tasks/task_item.h"
#include "activity/tasks/task_jump.h"
#include "activity/tasks/task_popup.h"
#include "active_battle/module_active_battle.pb.h"
#include "arena/module_arena.pb.h"
#include "battle/module_battle.pb.h"
#include "change_info/module_change_info.pb.h"
#include "charge/module_charge.pb.h"
#include "core/trigger_sender.h"
#include "config/tables/task.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "guide/tutorial/guide_keys.h"
#include "handlers/handler_services.h"
#include "kungfuexam/module_kungfuexam.pb.h"
#include "player/activity/active_data.h"
#include "player/activity/seven_day_info.h"
#include "player/player_services.h"
#include "plunder/module_plunder.pb.h"
#include "shop/module_shop.pb.h"
#include "task/module_task.pb.h"
#include "uikit/ui_test_driver.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_radio_button.h"

namespace {

using TabIndex = TaskPopup::TabIndex;

// The seven-day event as start-up wires it: fed by the task cache and the handlers.
class SevenDayModels final : public ActivityModels {
 public:
  // Gifts and sign-in play no part in these tests, so dropping them does nothing.
  void DropGiftInfo() override {}
  void DropSignInInfo() override {}
  // Removes the whole singleton; the next Instance() call starts from fresh data.
  void DropSevenDayInfo() override { SevenDayInfo::clearInstance(); }
  void SevenDayInitDataList(const std::vector<std::shared_ptr<module_task::PBTaskInfo>>& tasks) override {
    SevenDayInfo::Instance().InitDataList(tasks);
  }
  // A merge goes to the seven-day list one task at a time, while a rebuild goes through
  // InitDataList with the whole list.
  void SevenDayRefreshData(const std::shared_ptr<module_task::PBTaskInfo>& task) override {
    SevenDayInfo::Instance().RefreshData(task);
  }
};
// Links the message handlers to the same SevenDayInfo that the models above fill, so a handler and
// the screen see the same task objects.
class SevenDayFeatures final : public QuietHandlerFeatures {
 public:
  // Copies the four event values of a task notify. A test that sends leftTime 0 closes the event
  // through this path.
  void SetSevenDayInfo(int32_t curDay, int32_t leftTime, int32_t beginTime, int32_t endTime) override {
    SevenDayInfo& info = SevenDayInfo::Instance();
    info.set_CurDay(curDay);
    info.set_leftTime(leftTime);
    info.set_beginTime(beginTime);
    info.set_endTime(endTime);
  }
  std::shared_ptr<module_task::PBTaskInfo> SevenDayTaskInfo(int32_t taskId) override {
    return SevenDayInfo::Instance().getTaskInfoById(taskId);
  }
};

// A screen a jump opens, noting its path and the bundle values a jump gives.
class JumpTarget : public PanelBase {
 public:
  // The defaulted copy carries path along, so a panel copied from a registered root still reports
  // which path it was opened by.
  JumpTarget() = default;
  JumpTarget(const JumpTarget&) = default;
  static inline std::vector<std::string> opened;
  std::string path;
  void initialize(const BundlePtr& bundle) override {
    // Writes the path and then those of the listed keys that the bundle holds, in the fixed order
    // of the loop, for example "panels/HeroTeamPopup teamPos=0 type=1". A missing key is left out,
    // so an expected text without stage_id also proves that none was passed. A null bundle gives
    // the path alone.
    std::string seen = path;
    for (const char* key : {"battleType", "stage_id", "teamPos", "type", "ActiveId"})
      if (bundle && bundle->contains(key)) seen += std::string(" ") + key + "=" + std::to_string(bundle->getValue<int>(key));
    opened.push_back(seen);
  }
};

// The config rows the tests rely on, including their edge cases: ItemColor -1, 0 and 9, links with
// and without a target, and ids out of order. Ids 7777 and 4242 must stay absent, since tests use
// them as tasks without a config row.
constexpr const char* kTasks = R"(
  row { TaskId: 1001 TaskType: 1 ItemColor: 2 ItemRes: "item/a.png" TaskTitle: "First" Desc: "Win" LinkType: 1 Param: 101 }
  row { TaskId: 5 TaskType: 1 ItemColor: -1 ItemRes: "20001" TaskTitle: "Five" Desc: "Grow" LinkType: 0 }
  row { TaskId: 900 TaskType: 1 ItemColor: 9 TaskTitle: "Nine hundred" Desc: "Wait" LinkType: 4 }
  row { TaskId: 6 TaskType: 1 TaskTitle: "Six" Desc: "More" }
  row { TaskId: 7 TaskType: 1 TaskTitle: "Seven" Desc: "More" }
  row { TaskId: 8 TaskType: 1 TaskTitle: "Eight" Desc: "More" }
  row { TaskId: 30 TaskType: 3 ItemColor: 0 TaskTitle: "Daily A" Desc: "Fight" LinkType: 2 Param: 3 }
  row { TaskId: 31 TaskType: 3 TaskTitle: "Daily B" Desc: "Buy" LinkType: 2 Param: 7 }
  row { TaskId: 32 TaskType: 3 TaskTitle: "Daily C" Desc: "Chat" }
  row { TaskId: 9998 TaskType: 3 TaskTitle: "VIP" Desc: "VIP" }
  row { TaskId: 70 TaskType: 2 Desc: "Seven A" LinkType: 2 Param: 13 }
  row { TaskId: 71 TaskType: 2 Desc: "Seven B" }
  row { TaskId: 72 TaskType: 2 Desc: "Seven C" }
  row { TaskId: 73 TaskType: 2 Desc: "Seven D" }
  row { TaskId: 74 TaskType: 2 Desc: "Seven E" }
)";

class TaskScreenTest : public acttest::Scene {
 protected:
  // Old event data is cleared first, and the models and features are in place before any message
  // can arrive. The config rows are added before OpenWith is told which tables to use.
  TaskScreenTest() {
    SevenDayInfo::clearInstance();
    PlayerServices::SetActivityModels(std::make_shared<SevenDayModels>());
    HandlerServices::SetFeatures(std::make_shared<SevenDayFeatures>());
    AddRows(ConfigFile::task_config, kTasks);
    // Day 1 has three kinds and days 2 and 3 have one each. The tests need this unevenness to
    // check hidden kind tabs and a chosen kind that the next day lacks.
    AddRows(ConfigFile::task_day_config, R"(
      row { dayId: 1 taskIds1: [70] taskTitle1: "Login" taskIds2: [71] taskTitle2: "Fight" taskIds3: [72] taskTitle3: "Buy" }
      row { dayId: 2 taskIds1: [73] taskTitle1: "Two" }
      row { dayId: 3 taskIds1: [74] taskTitle1: "Three" }
    )");
    // The daily tab opens at level 11, so level 30 shows it and the test case with level 10 hides
    // it.
    AddRows(ConfigFile::module_unlock_config, "row { ModuleKey: \"ModuleTaskDaily\" OpenLevel: 11 }");
    OpenWith({"TaskConfig", "TaskDayConfig"});
    // Short texts with visible placeholders, so that an expected string such as "Points 40" shows
    // both which text was used and which value went in.
    Texts("Task_Activity=Points {0}\nTask_Reset=Resets daily\nTask_Award_Tips=Reach {0}\nTask_Unlock=Level {0}\n"
          "Task_Daily_Empty_P1=All done\nTask_Daily_Empty_P2=boxes remain\nCommon_Cn_Comma=,\nCommon_Cn_Period=.\n"
          "Common_Unlock=Opens at {0}: {1}\nModule_Name_Guild=Guild\nSevenDay_Day=Day {0}\nGift_Day=1,2,3\n"
          "SevenDay_BeginEndTime={0} to {1}\nCommon_Data_YM={YYYY}-{MM}-{DD}\nSevenDay_Notice=Seven days\n"
          "SevenDay_NoticeTitle=Rules\nSevenDay_NoticeContent=Claim while the event lasts.\n");
    // High enough for the daily tasks at 11 and the guild at 29, so a test that needs a lock has
    // to lower it.
    player().level = 30;
    JumpTarget::opened.clear();
    // Replaces the panels that jumps open with recorders. Each builder keeps its own copy of its
    // path, because the loop variable is gone by the time the builder runs.
    for (const char* path : {"panels/HeDengPanel", "panels/SmithyPanel", "panels/HeroTeamPopup",
                             "panels/ActiveBattlePopup", "panels/friends/FriendsPopup", "panels/guild/GuildSeekPopup",
                             "panels/GateInfoPopup"})
      engine::Resources::RegisterPrefab(path, [p = std::string(path)] {
        engine::GameObject* root = engine::GameObject::Create("JumpTarget", nullptr);
        root->AddComponent<JumpTarget>()->path = p;
        return root;
      });
    // Throws away what opening the scene has sent, so that a test starts with an empty list.
    SentFrames();
  }
  // The singleton and the features outlive the fixture, so they are reset here to keep one test's
  // event out of the next.
  ~TaskScreenTest() override {
    SevenDayInfo::clearInstance();
    HandlerServices::SetFeatures(nullptr);
  }

  // Writes one task in protobuf text form; type and status are enum names as the proto spells
  // them. The defaults give a progress of 1 out of 3, which the seven-day test expects to read as
  // "1/3".
  static std::string Task(int id, const char* type, const char* status, int cur = 1, int need = 3,
                          const std::string& reward = "") {
    return "task_info { task_id: " + std::to_string(id) + " task_type: " + type + " task_statu: " + status +
           " cur_value: " + std::to_string(cur) + " need_value: " + std::to_string(need) + " " + reward + " }";
  }
  // A task notify: a rebuild (cover 1) or a merge (cover 0), with the seven-day values.
  void Notify(const std::vector<std::string>& tasks, int cover, int loginDay = 1, int left = 1000) {
    // The two event times lie 604800 seconds apart, exactly seven days. The login day and the time
    // left go with every call, so a test that needs them absent has to write its own message.
    std::string text = "login_day: " + std::to_string(loginDay) + " seven_remain_time: " + std::to_string(left) +
                       " seven_begin_time: 1798761600 seven_end_time: 1799366400 task_list { is_cover: " +
                       std::to_string(cover);
    // The task_list block is written even for an empty vector, so Notify({}, 0) is a real merge of
    // nothing and not a message without a list.
    for (const auto& t : tasks) text += " " + t;
    Receive<module_task::PBMsgTaskInfoNotify>(module_task::ID_TASK_INFO_NOTIFY, text + " }");
  }
  // Delivers the answer with the activity points and boxes; the text holds the message's fields
  // directly.
  void AwardInfo(const std::string& text) {
    Receive<module_task::PBMsgTaskActiveAwardInfoRes>(module_task::ID_TASK_ACTIVE_AWARD_INFO_RES, text);
  }
  // Opens the event by its path and gives it three frames to come up before looking for it.
  SevenDayPopup* ShowSevenDay() {
    pm().ShowPopup(SevenDayPopup::kPath, nullptr);
    Frames(3);
    return Open<SevenDayPopup>(SevenDayPopup::kPath);
  }
  // With tabIndex 0 no bundle is passed at all, which leaves the choice of the first tab to the
  // popup; 1 and 2 ask for the main and the daily tab.
  TaskPopup* ShowTasks(int tabIndex = 0) {
    BundlePtr bundle;
    if (tabIndex) {
      bundle = std::make_shared<Bundle>();
      bundle->setValue("tabIndex", tabIndex);
    }
    TaskPopup::ShowPanel(bundle);
    Frames(3);
    return Open<TaskPopup>(TaskPopup::kPath);
  }
  // Reduces rows to task ids in display order, so one comparison checks both which tasks are
  // listed and their order.
  static std::vector<int32_t> Ids(const std::vector<TaskItem*>& rows) {
    std::vector<int32_t> out;
    for (TaskItem* r : rows) out.push_back(r->data().taskInfo->task_id());
    return out;
  }
  static std::vector<int32_t> Ids(const std::vector<TaskData>& list) {
    std::vector<int32_t> out;
    for (const TaskData& d : list) out.push_back(d.taskInfo->task_id());
    return out;
  }
};

// ---- One object seen by everyone

TEST_F(TaskScreenTest, ANotifyChangesTheObjectTheScreenTheLevelAwardsAndTheSevenDayEventHold) {
  // One task for each holder: 30 for the daily page, 27001 for the level awards and 70 for the
  // seven-day event.
  Notify({Task(30, "DAILY_TASK", "TASK_ING"), Task(27001, "ACTIEVEMENT_2_TASK", "TASK_ING"),
          Task(70, "GUIDE_TASK", "TASK_ING")},
         1);
  TaskPopup* popup = ShowTasks();
  ASSERT_NE(popup, nullptr);
  Notify({}, 0);  // no tasks: the pages are built from the cache as it is
  Notify({Task(30, "DAILY_TASK", "TASK_ING")}, 0);
  Frames(4);
  ASSERT_EQ(popup->dailyRows().size(), 1u);
  // These three pointers are taken before the merge. If the merge replaced the objects instead of
  // changing them, the pointers would keep the old status and the checks below would fail.
  const auto shown = popup->dailyRows()[0]->data().taskInfo;
  const auto level = ActiveData::Instance().getLevelTaskInfo();
  ASSERT_TRUE(level.has_value());
  ASSERT_EQ(level->size(), 1u);
  const auto seven = SevenDayInfo::Instance().getTaskInfoById(70);
  ASSERT_NE(seven, nullptr);
  // One merge updates all three in place.
  Notify({Task(30, "DAILY_TASK", "TASK_COMPLATE", 3, 3), Task(27001, "ACTIEVEMENT_2_TASK", "TASK_COMPLATE", 3, 3),
          Task(70, "GUIDE_TASK", "TASK_COMPLATE", 3, 3)},
         0);
  // Comparing addresses, and not just values, proves that the screen's object is the very one in
  // the player's cache.
  EXPECT_EQ(shown.get(), player().GetTaskInfo(30).get());
  EXPECT_EQ(shown->task_statu(), module_task::TASK_COMPLATE);
  EXPECT_EQ(shown->cur_value(), 3);
  EXPECT_EQ(level->front().get(), player().GetTaskInfo(27001).get());
  EXPECT_EQ(level->front()->task_statu(), module_task::TASK_COMPLATE);
  EXPECT_EQ(seven.get(), SevenDayInfo::Instance().getTaskInfoById(70).get());
  EXPECT_EQ(seven->task_statu(), module_task::TASK_COMPLATE);
  // A finished goal has to light the event's mark without the seven-day popup being open.
  EXPECT_TRUE(SevenDayInfo::Instance().isDot());
  // The screen rebuilt its visible page from the same object.
  Frames(4);
  ASSERT_EQ(popup->dailyRows().size(), 1u);
  EXPECT_EQ(popup->dailyRows()[0]->data().taskInfo.get(), shown.get());
  // The row now offers the claim, so the rebuild has read the new status.
  EXPECT_TRUE(popup->dailyRows()[0]->_btnComplete->activeSelf());
}

// Protobuf fields left out of a message read as 0. Copying them blindly would turn day 3 and 500
// seconds into zeros and close the event, so the handler has to tell absent from zero.
TEST_F(TaskScreenTest, ANotifyWithoutTheSevenDayValuesLeavesTheEventOpen) {
  Notify({Task(70, "GUIDE_TASK", "TASK_ING")}, 1, 3, 500);
  ASSERT_TRUE(SevenDayInfo::Instance().IsOpen());
  Receive<module_task::PBMsgTaskInfoNotify>(module_task::ID_TASK_INFO_NOTIFY,
                                            "task_list { task_info { task_id: 70 task_type: GUIDE_TASK task_statu: TASK_COMPLATE } }");
  EXPECT_TRUE(SevenDayInfo::Instance().IsOpen());
  EXPECT_EQ(SevenDayInfo::Instance().CurDay(), 3);
  EXPECT_EQ(SevenDayInfo::Instance().leftTime(), 500);
}

// ---- The list

TEST_F(TaskScreenTest, RowsListClaimableFirstThenByIdTwoFramesARow) {
  // A mixed list: 900 and 7777 can be claimed, 5 and 1001 are under way, and daily task 32 is
  // finished. Two of them must not turn up on the main page.
  Notify({Task(900, "COMMON_TASK", "TASK_COMPLATE"), Task(5, "COMMON_TASK", "TASK_ING"),
          Task(1001, "COMMON_TASK", "TASK_ING"), Task(7777, "COMMON_TASK", "TASK_COMPLATE"),
          Task(32, "DAILY_TASK", "TASK_END")},
         1);
  TaskPopup* popup = ShowTasks();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->mainRows().empty()) << "the pages wait for the task list";
  Notify({}, 0);
  Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 0);
  // The refresh arrives with this frame and builds the first row at once.
  ASSERT_EQ(popup->tabIndex(), TabIndex::MainTask);
  // The page is built over several frames. The first row comes with the refresh, then one more
  // after every second frame, and two frames after the last row the status becomes em_inited.
  EXPECT_EQ(popup->mainStatus(), TaskPopup::EPageInitStatus::em_initing);
  EXPECT_EQ(popup->mainRows().size(), 1u);
  Frame();
  EXPECT_EQ(popup->mainRows().size(), 1u);
  Frame();
  EXPECT_EQ(popup->mainRows().size(), 2u);
  Frames(2);
  EXPECT_EQ(popup->mainRows().size(), 3u);
  Frames(2);
  EXPECT_EQ(popup->mainStatus(), TaskPopup::EPageInitStatus::em_inited);
  // Task 7777 has no config row; 32 is finished.
  EXPECT_EQ(Ids(popup->mainRows()), std::vector<int32_t>({900, 5, 1001}));
  // Rows stand 158 apart downwards: 150 for the row and 8 between, so the third is at -316.
  for (size_t i = 0; i < popup->mainRows().size(); ++i)
    EXPECT_FLOAT_EQ(popup->mainRows()[i]->transform()->localPosition().y, -158.0f * static_cast<float>(i));
  // Two claimable tasks sort by id.
  std::vector<TaskData> two = {{player().GetTaskInfo(900), nullptr}, {player().GetTaskInfo(5), nullptr}};
  // The entry shares the cached task object, so this makes task 5 claimable for the comparisons
  // that follow.
  two[1].taskInfo->set_task_statu(module_task::TASK_COMPLATE);
  EXPECT_TRUE(TaskPopup::SortTaskNew(two[1], two[0]));
  EXPECT_FALSE(TaskPopup::SortTaskNew(two[0], two[1]));
  // A task must not sort before itself; std::sort needs a strict ordering and may misbehave
  // without one.
  EXPECT_FALSE(TaskPopup::SortTaskNew(two[0], two[0]));
}

// A refresh can arrive while rows are still being added. The running builder then has to stop and
// its rows go, or two builders would fill the same page.
TEST_F(TaskScreenTest, ARefreshWhileBuildingRestartsTheBuilderAndNeverLeavesTwo) {
  Notify({Task(5, "COMMON_TASK", "TASK_ING"), Task(900, "COMMON_TASK", "TASK_ING"),
          Task(1001, "COMMON_TASK", "TASK_ING")},
         1);
  TaskPopup* popup = ShowTasks();
  ASSERT_NE(popup, nullptr);
  Notify({}, 0);
  // Three refreshes without a frame between them, so each one meets a build that has just begun.
  for (int i = 0; i < 3; ++i) {
    Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 0);
    EXPECT_EQ(popup->mainStatus(), TaskPopup::EPageInitStatus::em_initing);
  }
  // Three rows need six frames, so ten are enough for the build to finish and for a leftover
  // builder to show itself.
  Frames(10);
  EXPECT_EQ(popup->mainStatus(), TaskPopup::EPageInitStatus::em_inited);
  EXPECT_EQ(Ids(popup->mainRows()), std::vector<int32_t>({5, 900, 1001}));
  Frames(2);
  int built = 0;
  // Counts from the popup down instead of trusting mainRows(), so that rows left by an earlier
  // builder would be found. The prototype also hangs under the popup and is skipped by its
  // address.
  for (auto* row : popup->GetComponentsInChildren<TaskItem>(false)) built += row != popup->m_taskProto.get();
  EXPECT_EQ(built, 3) << "one builder's rows only";
}

// A refresh builds the page in view and resets the hidden one to em_none, which saves building
// rows nobody sees. The hidden page is then built when its tab is chosen.
TEST_F(TaskScreenTest, ASecondRefreshRebuildsOnlyTheVisiblePage) {
  Notify({Task(5, "COMMON_TASK", "TASK_ING"), Task(30, "DAILY_TASK", "TASK_ING")}, 1);
  TaskPopup* popup = ShowTasks(1);
  ASSERT_NE(popup, nullptr);
  Notify({}, 0);
  Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 0);
  Frames(4);
  EXPECT_EQ(popup->mainStatus(), TaskPopup::EPageInitStatus::em_inited);
  EXPECT_EQ(popup->dailyStatus(), TaskPopup::EPageInitStatus::em_none);
  // Choosing the tab has to start the build by itself; no notify comes between this call and the
  // check.
  popup->SetTabIndex(TabIndex::DailyTask);
  Frames(3);
  EXPECT_EQ(popup->dailyStatus(), TaskPopup::EPageInitStatus::em_inited);
  EXPECT_TRUE(popup->m_pageDailyTask->activeSelf());
  EXPECT_FALSE(popup->m_pageMainTask->activeSelf());
  Notify({Task(30, "DAILY_TASK", "TASK_ING")}, 0);
  Frames(3);
  EXPECT_EQ(popup->dailyStatus(), TaskPopup::EPageInitStatus::em_inited);
  // The main page was complete before, but its rows are out of date after the refresh, so it has
  // to be built again when next shown.
  EXPECT_EQ(popup->mainStatus(), TaskPopup::EPageInitStatus::em_none);
}

TEST_F(TaskScreenTest, TheFirstTabFollowsTheBundleTheLockAndWhatIsClaimable) {
  // The cases run from the strongest rule to the weakest. The level lock beats the tab asked for,
  // which beats what is claimable. A claimable daily task then beats a claimable main one, and
  // with nothing to claim the daily tab wins if it has a task. The main tab is what remains.
  const struct {
    const char* name;
    int level;
    int tabIndex;
    std::vector<std::string> tasks;
    TabIndex want;
    bool dailyTabShown;
  } cases[] = {
      {"daily asked but locked", 10, 2, {Task(30, "DAILY_TASK", "TASK_COMPLATE")}, TabIndex::MainTask, false},
      {"daily asked", 30, 2, {Task(5, "COMMON_TASK", "TASK_COMPLATE")}, TabIndex::DailyTask, true},
      {"daily claimable", 30, 0,
       {Task(5, "COMMON_TASK", "TASK_COMPLATE"), Task(30, "DAILY_TASK", "TASK_COMPLATE")}, TabIndex::DailyTask, true},
      {"main claimable", 30, 0, {Task(5, "COMMON_TASK", "TASK_COMPLATE"), Task(30, "DAILY_TASK", "TASK_ING")},
       TabIndex::MainTask, true},
      {"daily exists", 30, 0, {Task(5, "COMMON_TASK", "TASK_ING"), Task(30, "DAILY_TASK", "TASK_ING")},
       TabIndex::DailyTask, true},
      {"nothing", 30, 0, {Task(5, "COMMON_TASK", "TASK_ING")}, TabIndex::MainTask, true},
  };
  for (const auto& c : cases) {
    // Set before the popup opens, since the lock on the daily tab depends on it; 10 is one below
    // the opening level.
    player().level = c.level;
    Notify(c.tasks, 1);
    TaskPopup* popup = ShowTasks(c.tabIndex);
    ASSERT_NE(popup, nullptr) << c.name;
    Notify({}, 0);
    // This merge puts task 5 back under way. The case "main claimable" still ends on the main tab,
    // although its tasks would now match "daily exists", so the choice is made earlier and a later
    // refresh does not repeat it.
    Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 0);
    EXPECT_EQ(popup->tabIndex(), c.want) << c.name;
    EXPECT_EQ(popup->m_tabDaily->activeSelf(), c.dailyTabShown) << c.name;
    // The tab index and the lit tab are separate states, so the radio button is checked as well.
    auto* radio = (c.want == TabIndex::MainTask ? popup->m_tabMain : popup->m_tabDaily)->GetComponent<UIRadioButton>();
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(radio->isChecked()) << c.name;
    // Closes the popup so that the next case opens a new one and its first tab is chosen afresh.
    popup->onBackKey();
    Frames(3);
    ASSERT_FALSE(IsOpen(TaskPopup::kPath)) << c.name;
  }
}

TEST_F(TaskScreenTest, TheVipDailyTaskIsHiddenAndUncountedUntilVipOpens) {
  // The VIP task can be claimed and the ordinary one is under way. If the hidden task were
  // counted, the icon would promise a reward the player cannot find.
  Notify({Task(9998, "DAILY_TASK", "TASK_COMPLATE"), Task(31, "DAILY_TASK", "TASK_ING")}, 1);
  player().isVipOpen = false;
  // With the VIP task ignored, just task 31 is left, so the icon reports an unfinished daily task.
  EXPECT_EQ(TaskIcon::State().state, TaskIconState::DailyUncomplete);
  TaskPopup* popup = ShowTasks(2);
  ASSERT_NE(popup, nullptr);
  Notify({}, 0);
  Notify({Task(31, "DAILY_TASK", "TASK_ING")}, 0);
  Frames(4);
  EXPECT_EQ(Ids(popup->dailyDatas()), std::vector<int32_t>({31}));
  EXPECT_EQ(popup->dailyCount(), 0);
  EXPECT_FALSE(popup->m_dailyTabRedDot->activeSelf());
  // Task 31 alone is enough to keep this at 1.
  EXPECT_EQ(player().hasDailyTask, 1);
  player().isVipOpen = true;
  // The icon's state follows the flag at once, while the page's lists are checked after the next
  // notify has refreshed them.
  EXPECT_EQ(TaskIcon::State().state, TaskIconState::RewardsGain);
  Notify({Task(31, "DAILY_TASK", "TASK_ING")}, 0);
  // The VIP task now comes first in spite of its higher id, because claimable tasks go before
  // those under way.
  EXPECT_EQ(Ids(popup->dailyDatas()), std::vector<int32_t>({9998, 31}));
  EXPECT_EQ(popup->dailyCount(), 1);
  EXPECT_TRUE(popup->m_dailyTabRedDot->activeSelf());
  // The daily tab is the open one, so its dot stands at the place for an active tab.
  EXPECT_EQ(popup->m_dailyTabRedDot->transform()->localPosition().x, popup->RedPosActivePos.x);
}

// Task 1001 is the one the tutorial waits for. A trigger sent with every row or every frame would
// start the guide step again and again.
TEST_F(TaskScreenTest, TheClaimableFirstTaskSendsTheTutorialTriggerOncePerBuild) {
  Notify({Task(1001, "COMMON_TASK", "TASK_COMPLATE")}, 1);
  TaskPopup* popup = ShowTasks();
  ASSERT_NE(popup, nullptr);
  Notify({}, 0);
  Notify({Task(1001, "COMMON_TASK", "TASK_COMPLATE")}, 0);
  Frames(5);
  // Five frames cover the whole build of a single row, so a second trigger from the same build
  // would be in this list.
  const std::vector<int> triggers = Triggers();
  EXPECT_EQ(std::count(triggers.begin(), triggers.end(), static_cast<int>(eGuideTrigger::task_pre_complete)), 1);
  // Its claim button carries the tutorial key and asks for the reward.
  ASSERT_EQ(popup->mainRows().size(), 1u);
  TaskItem* row = popup->mainRows()[0];
  EXPECT_NE(row->_btnComplete->GetComponent<ButtonBase>(), nullptr);
  // Drops the messages from opening the popup, so the claim below has to be the one message found.
  SentFrames();
  row->OnClickCompleteHandle();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_task::ID_TASK_COMPLETE_REQ);
  EXPECT_EQ(Body<module_task::PBMsgCompleteTaskReq>(sent[0]).task_id(), 1001);
}

// The daily tab is asked for while there is no daily task, so the empty view takes the place of
// the rows.
TEST_F(TaskScreenTest, AnEmptyDailyPageSaysWhetherBoxesRemain) {
  Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 1);
  TaskPopup* popup = ShowTasks(2);
  ASSERT_NE(popup, nullptr);
  // Both boxes are within reach at 100 points and just the first has been taken, so the text has
  // to add that boxes remain.
  AwardInfo("task_active_num: 100 awards { active_num: 20 has_obtained: true } awards { active_num: 50 }");
  Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 0);
  Frames(3);
  auto* view = popup->m_emptyView->GetComponent<TaskDailyEmptyView>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(popup->m_emptyView->activeSelf());
  EXPECT_EQ(view->m_labelIntro->text(), "All done,boxes remain");
  // With both boxes taken the sentence ends after its first part. The view follows the award
  // answer directly, without a new task notify or a frame between.
  AwardInfo("task_active_num: 100 awards { active_num: 20 has_obtained: true } awards { active_num: 50 has_obtained: true }");
  EXPECT_EQ(view->m_labelIntro->text(), "All done.");
  EXPECT_EQ(errorsLogged("Blank"), 0);
  // An answer without boxes cannot say whether some remain. The text stays as it was and one error
  // is logged; the check before this one shows that the earlier answers logged none.
  AwardInfo("task_active_num: 100");
  EXPECT_EQ(view->m_labelIntro->text(), "All done.");
  EXPECT_EQ(errorsLogged("Blank"), 1);
}

// ---- A row

TEST_F(TaskScreenTest, ARowShowsCappedProgressTheFirstTwoRewardsButHeroExperienceAndItsFrame) {
  // Rows are made here directly from the popup's prototype, so each case can set its own progress,
  // rewards and config row without a full page build.
  auto* tasks = ProtoManager::Instance().getProto<TaskConfig>();
  ASSERT_NE(tasks, nullptr);
  TaskPopup* popup = ShowTasks();
  ASSERT_NE(popup, nullptr);
  // Makes an active copy of the prototype and gives it a task. The config pointer comes from a
  // lookup by id, so an id without a row shows how TaskItem treats missing config.
  const auto make = [&](int id, int cur, int need, const std::string& reward) {
    auto info = std::make_shared<module_task::PBTaskInfo>();
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "task_id: " + std::to_string(id) + " task_statu: TASK_ING cur_value: " + std::to_string(cur) +
            " need_value: " + std::to_string(need) + " " + reward,
        info.get()));
    engine::GameObject* go = engine::Instantiate(popup->m_taskProto->gameObject(), popup->transform());
    // The prototype is inactive and so is its copy; without this the new row would stay hidden.
    go->SetActive(true);
    auto* row = go->GetComponent<TaskItem>();
    row->SetTaskData({info, tasks->getTaskConfigData(id)});
    return row;
  };
  // Progress 12 of 10 tests the cap. Of the three rewards the first is hero experience and is
  // skipped, the second lands in the first slot, and the third is not moved up into the free slot.
  TaskItem* row = make(5, 12, 10,
                       "reward { props_list { props_type: 1 props_id: 14 props_info_id: 14 props_num: 50 } "
                       "props_list { props_type: 1 props_id: 3 props_info_id: 3 props_num: 20 } "
                       "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } }");
  // The count is capped at the need, so 12 of 10 reads 10/10, and the colour code wraps the whole
  // text.
  EXPECT_EQ(row->_progress->text(), "[8b0101](10/10)[-]");
  EXPECT_EQ(row->_typeTxt->text(), "Five");
  EXPECT_TRUE(row->_rewardsItem[0]->gameObject()->activeSelf());
  EXPECT_EQ(row->_rewardsItem[0]->_labelText->text(), "×20");
  EXPECT_FALSE(row->_rewardsItem[1]->gameObject()->activeSelf()) << "the third reward is never looked at";
  EXPECT_TRUE(row->_btnLink->activeSelf());
  EXPECT_FALSE(row->_btnComplete->activeSelf());
  // Colour -1 is purple; 0 hides the frame; 9 is orange.
  EXPECT_EQ(row->_taskItemIcon->framePath(), "textures/icons/item/frame/card_frame_purple_s.png");
  EXPECT_TRUE(row->_taskItemIcon->frame->gameObject()->activeSelf());
  // Task 30 has ItemColor 0 in the config, so its frame is hidden.
  EXPECT_FALSE(make(30, 0, 1, "")->_taskItemIcon->frame->gameObject()->activeSelf());
  EXPECT_EQ(make(900, 0, 1, "")->_taskItemIcon->framePath(), "textures/icons/item/frame/card_frame_orange_s.png");
  // A finished task shows no button; data without a config row stays as the prefab left it.
  row->set_Status(module_task::TASK_END);
  // A finished task has to lose the Go button that was showing a moment ago, not just keep Claim
  // hidden.
  EXPECT_FALSE(row->_btnLink->activeSelf());
  EXPECT_FALSE(row->_btnComplete->activeSelf());
  EXPECT_EQ(errorsLogged("Task end."), 1);
  // Task 4242 has no config row, so SetTaskData logs the error and fills in no title.
  TaskItem* bare = make(4242, 0, 1, "");
  EXPECT_EQ(errorsLogged("Current task data is error."), 1);
  EXPECT_EQ(bare->_typeTxt->text(), "");
}

// ---- The jump table

TEST_F(TaskScreenTest, TheJumpTableForTheTaskListAndTheSevenDayEvent) {
  using task_jump::Screen;
  // Reused in the expected text for the active-battle list request, since the message id is a
  // number known from the proto.
  const std::string list = std::to_string(module_active_battle::ID_C2S_ACTIVEBATTLE_LIST_REQ);
  // One line for each link, parameter and screen, with the effect it must have; an empty text
  // means the jump does nothing visible. The same link can differ by screen: 2 with 13 does
  // nothing from the task list but asks for the charge page from the seven-day event.
  const struct {
    int link, param;
    Screen screen;
    int level;
    std::string want;
  } cases[] = {
      {0, 0, Screen::TaskPopup, 30, ""},
      {1, 101, Screen::SevenDay, 30, "sent " + std::to_string(module_battle::ID_C2S_BATTLE_INFO_REQ)},
      {3, 1001, Screen::TaskPopup, 30, "open panels/HeDengPanel stage_id=1001"},
      {3, 1001, Screen::SevenDay, 30, "open panels/HeDengPanel"},
      {4, 0, Screen::SevenDay, 30, "open panels/HeDengPanel"},
      {5, 24, Screen::TaskPopup, 30, "sent " + list},
      {2, 1, Screen::TaskPopup, 30, "open panels/HeDengPanel battleType=0"},
      {2, 2, Screen::SevenDay, 30, "open panels/HeDengPanel battleType=1"},
      {2, 3, Screen::TaskPopup, 30, "sent " + std::to_string(module_arena::ID_ENTER_ARENA_REQ)},
      {2, 4, Screen::TaskPopup, 30, "open panels/SmithyPanel"},
      {2, 6, Screen::SevenDay, 30, "sent " + std::to_string(module_shop::ID_GET_MONEY_GOODS_CONSUME)},
      {2, 7, Screen::TaskPopup, 30, "sent " + std::to_string(module_shop::ID_SHOP_GOODS_REQ)},
      {2, 8, Screen::SevenDay, 30, "sent " + std::to_string(module_plunder::ID_PLUNDER_ENTER_REQ)},
      {2, 9, Screen::TaskPopup, 30, "sent " + std::to_string(module_kungfuexam::ID_ENTER_KUNGFU_REQ)},
      {2, 12, Screen::SevenDay, 30, "sent " + std::to_string(module_change_info::ID_C2S_FACE_INFO_REQ)},
      {2, 5, Screen::SevenDay, 30, "open panels/HeroTeamPopup teamPos=0 type=1"},
      {2, 13, Screen::TaskPopup, 30, ""},
      {2, 13, Screen::SevenDay, 30, "sent " + std::to_string(module_charge::ID_CHARGE_ENTER_REQ)},
      {2, 14, Screen::TaskPopup, 30, ""},
      {2, 14, Screen::SevenDay, 30, "open panels/HeroTeamPopup teamPos=0 type=4"},
      {2, 15, Screen::SevenDay, 30, "open panels/HeroTeamPopup type=3"},
      {2, 20, Screen::SevenDay, 30, "hud EnterPalace:0"},
      {2, 21, Screen::TaskPopup, 30, "open panels/SmithyPanel"},
      {2, 21, Screen::SevenDay, 30, ""},
      {2, 30, Screen::TaskPopup, 30, "open panels/ActiveBattlePopup ActiveId=3"},
      {2, 31, Screen::SevenDay, 30, "open panels/ActiveBattlePopup ActiveId=4"},
      {2, 32, Screen::TaskPopup, 30, "open panels/ActiveBattlePopup ActiveId=24"},
      {2, 33, Screen::TaskPopup, 30, "open panels/friends/FriendsPopup"},
      {2, 33, Screen::SevenDay, 30, ""},
      {2, 34, Screen::TaskPopup, 28, "toast Opens at 29: Guild"},
      {2, 34, Screen::TaskPopup, 30, "open panels/guild/GuildSeekPopup"},
      {2, 34, Screen::SevenDay, 30, ""},
      {2, 10, Screen::TaskPopup, 30, ""},
      {2, 11, Screen::SevenDay, 30, ""},
      {6, 1, Screen::TaskPopup, 30, ""},
  };
  for (const auto& c : cases) {
    const std::string name = "link " + std::to_string(c.link) + " param " + std::to_string(c.param) +
                             (c.screen == Screen::SevenDay ? " seven-day" : " task list");
    // The task list is opened for the seven-day cases too, so that its closing can be checked in
    // all of them.
    TaskPopup::ShowPanel(nullptr);
    Frames(2);
    ASSERT_TRUE(IsOpen(TaskPopup::kPath)) << name;
    // Opening the popup can send requests of its own, so the messages, recorded panels and HUD
    // calls are emptied just before the jump.
    SentFrames();
    JumpTarget::opened.clear();
    hudFeatures->calls.clear();
    // Toasts are compared with the count from before, because older ones are not cleared.
    const size_t toasts = Toasts();
    // The guild link is tried at 28 and at 30. The first is one below its opening level of 29 and
    // has to give a toast instead of the panel.
    player().level = c.level;
    // A bare config row is enough, as the cases set no more than the link type and the parameter.
    TaskConfigData row;
    row.linkType = c.link;
    row.param = c.param;
    task_jump::Go(row, c.screen);
    // Leaves time for the popup to close and for the panel to open before the effects are
    // collected.
    Frames(12);
    // Gathers every kind of effect into one text in a fixed order: sent, open, hud, toast.
    // Comparing the whole text means that an extra message or panel fails the case as surely as a
    // missing one.
    std::vector<std::string> seen;
    for (uint16_t id : SentIdsOnly()) seen.push_back("sent " + std::to_string(id));
    for (const auto& o : JumpTarget::opened) seen.push_back("open " + o);
    for (const auto& h : hudFeatures->calls) seen.push_back("hud " + h);
    if (Toasts() > toasts) seen.push_back("toast " + LastToast());
    std::string got;
    for (const auto& s : seen) got += (got.empty() ? "" : "; ") + s;
    EXPECT_EQ(got, c.want) << name;
    EXPECT_FALSE(IsOpen(TaskPopup::kPath)) << name << ": the task list closes in every case";
    // Removes what the jump has opened, so the next case starts with no popup up.
    pm().CloseAllPopups();
    Frames(2);
  }
}

// Task 5 has LinkType 0 in the config, which leads nowhere. The button is shown at first and goes
// away when it is tapped.
TEST_F(TaskScreenTest, TheGoButtonOfALinklessTaskHidesItself) {
  Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 1);
  TaskPopup* popup = ShowTasks(1);
  ASSERT_NE(popup, nullptr);
  Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 0);
  Frames(3);
  ASSERT_EQ(popup->mainRows().size(), 1u);
  TaskItem* row = popup->mainRows()[0];
  ASSERT_TRUE(row->_btnLink->activeSelf());
  row->OnClickHandle();
  EXPECT_FALSE(row->_btnLink->activeSelf());
}

// ---- The activity-point boxes

TEST_F(TaskScreenTest, BoxesAreTakenClaimableOrLockedByThePointsReached) {
  Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 1);
  TaskPopup* popup = ShowTasks(2);
  ASSERT_NE(popup, nullptr);
  // Opening the daily tab asks for the point boxes and sends nothing else.
  EXPECT_EQ(SentIdsOnly(), std::vector<uint16_t>({module_task::ID_TASK_ACTIVE_AWARD_INFO_REQ}));
  Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 0);
  Frames(2);
  // At 40 points the first box is taken and the other three are out of reach. The fourth holds
  // three rewards for the preview at the end of the test.
  AwardInfo("task_active_num: 40 awards { active_num: 20 has_obtained: true } awards { active_num: 50 } "
            "awards { active_num: 80 } awards { active_num: 100 drop_list { "
            "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
            "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } "
            "props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 3 } } }");
  TaskActiveAward* strip = popup->m_activeAward.get();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->boxes().size(), 4u);
  EXPECT_EQ(strip->m_labelProgress->text(), "Points 40");
  EXPECT_EQ(strip->m_labelReset->text(), "Resets daily");
  // A box's x is its threshold's share of the bar's 538: 20 gives 107.6, 50 gives 269, 80 gives
  // 430.4 and 100 gives 538. None glows, because the one box reached has already been taken.
  const struct {
    const char* sprite;
    bool glow;
    float x;
  } want[] = {{"icon_baoxiang_copper_open", false, 107.6f},
              {"icon_baoxiang_silve", false, 269.0f},
              {"icon_baoxiang_goldGreen", false, 430.4f},
              {"icon_baoxiang_gold", false, 538.0f}};
  for (size_t i = 0; i < 4; ++i) {
    TaskBoxAward* box = strip->boxes()[i].get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_sptBox->spriteName(), want[i].sprite) << i;
    EXPECT_EQ(box->m_effect->activeSelf(), want[i].glow) << i;
    EXPECT_NEAR(box->transform()->localPosition().x, want[i].x, 0.01f) << i;
  }
  EXPECT_EQ(strip->boxes()[1]->m_numLable->text(), "50");
  // A taken box does nothing; one not reached opens its preview.
  strip->boxes()[0]->OnClickBox();
  // The box for 50 is ten points away, so a tap shows what it holds and sends no claim.
  strip->boxes()[1]->OnClickBox();
  Frames(3);
  EXPECT_TRUE(SentIdsOnly().empty());
  auto* preview = Open<TaskActiveAwardPopup>(TaskActiveAwardPopup::kPath);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->m_labelIntro->text(), "Reach 50");
  // The mark for a taken reward stays hidden, since this box has not been claimed.
  EXPECT_FALSE(preview->m_Gotten->activeSelf());
  preview->onBackKey();
  Frames(3);
  // A task's reward raises the points to 50: the second box glows and is claimed.
  Receive<module_task::PBMsgCompleteTaskRes>(module_task::ID_TASK_COMPLETE_RES, "task_id: 5 active_num: 50");
  // The answer to a finished task carries the new points, so the strip changes without asking for
  // the boxes again.
  EXPECT_EQ(strip->m_labelProgress->text(), "Points 50");
  EXPECT_TRUE(strip->boxes()[1]->m_effect->activeSelf());
  // The box for 80 stays dark, so the glow follows each box's own threshold.
  EXPECT_FALSE(strip->boxes()[2]->m_effect->activeSelf());
  strip->boxes()[1]->OnClickBox();
  auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, module_task::ID_TASK_ACTIVE_OBTAIN_AWARD_REQ);
  // A box is claimed by its threshold; there is no other id in the request.
  EXPECT_EQ(Body<module_task::PBMsgObtainActiveAwardReq>(sent[0]).active_num(), 50u);
  Receive<module_task::PBMsgObtainActiveAwardRes>(module_task::ID_TASK_ACTIVE_OBTAIN_AWARD_RES, "active_num: 50");
  // The box opens on the server's answer, not on the tap, and loses its glow at the same time.
  EXPECT_EQ(strip->boxes()[1]->m_sptBox->spriteName(), "icon_baoxiang_silve_open");
  EXPECT_FALSE(strip->boxes()[1]->m_effect->activeSelf());
  // The boxes are made once.
  EXPECT_EQ(strip->boxes().size(), 4u);
  // The fourth box's preview lays three rewards out 140 apart.
  auto bundle = std::make_shared<Bundle>();
  // The popup takes the award as a shared object, so the cached one is copied into a new one and
  // put in the bundle under "award".
  bundle->setValue("award", std::make_shared<module_task::PBTaskActiveAward>(player().taskActiveAwardInfo()->awards(3)));
  bundle->setValue("gotten", true);
  pm().ShowPopup(TaskActiveAwardPopup::kPath, bundle);
  Frames(3);
  preview = Open<TaskActiveAwardPopup>(TaskActiveAwardPopup::kPath);
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->m_Gotten->activeSelf());
  ASSERT_EQ(preview->icons().size(), 3u);
  // The icons are centred as a group, so three of them stand at -140, 0 and 140.
  EXPECT_FLOAT_EQ(preview->icons()[0]->transform()->localPosition().x, -140.0f);
  EXPECT_FLOAT_EQ(preview->icons()[1]->transform()->localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(preview->icons()[2]->transform()->localPosition().x, 140.0f);
}

// There are sprites for four boxes. A longer list is still built in full; the extra box keeps the
// sprite its prototype came with, and one error is logged.
TEST_F(TaskScreenTest, AFifthBoxKeepsThePrototypeSprite) {
  Notify({Task(5, "COMMON_TASK", "TASK_ING")}, 1);
  TaskPopup* popup = ShowTasks(2);
  ASSERT_NE(popup, nullptr);
  AwardInfo("task_active_num: 0 awards { active_num: 10 } awards { active_num: 20 } awards { active_num: 30 } "
            "awards { active_num: 40 } awards { active_num: 50 }");
  ASSERT_EQ(popup->m_activeAward->boxes().size(), 5u);
  EXPECT_EQ(popup->m_activeAward->boxes()[4]->m_sptBox->spriteName(), TaskBoxAward::BoxeSprites[0]);
  EXPECT_EQ(errorsLogged("task active awards count can not more than 4."), 1);
}

TEST_F(TaskScreenTest, ALongTaskListScrollsUnderAFingerAndAShortOneStays) {
  // Six rows take 6 times 158 less 8, which is 940, and overflow the main page's window of 685.
  // Two rows take 308 and fit, so a drag must not move them.
  const struct {
    std::vector<int> ids;
    bool scrolls;
  } cases[] = {{{1001, 5, 900, 6, 7, 8}, true}, {{1001, 5}, false}};
  for (const auto& c : cases) {
    std::vector<std::string> tasks;
    for (int id : c.ids) tasks.push_back(Task(id, "COMMON_TASK", "TASK_ING"));
    TaskPopup* popup = ShowTasks(static_cast<int>(TabIndex::MainTask));
    ASSERT_NE(popup, nullptr);
    Notify(tasks, 1);
    // Two frames for each row and two more to finish, so the row count below is final.
    Frames(2 * static_cast<int>(c.ids.size()) + 2);
    ASSERT_EQ(popup->mainRows().size(), c.ids.size());
    // The rows' parent stays put inside the list. The list above it carries the scroll view, so
    // that is the object whose position changes.
    engine::Transform* list = popup->m_mainItemsRoot->parent();
    ASSERT_NE(list, nullptr);
    const float before = list->localPosition().y;
    // A drag on a row reaches the list's scroll view.
    ASSERT_TRUE(uikit::UITestDriver::Drag(popup->mainRows()[1]->gameObject(), {0, 120}));
    if (c.scrolls) {
      // The finger moves 120; asking for a little over 50 leaves room for the part of the drag
      // used up before scrolling starts.
      EXPECT_GT(list->localPosition().y, before + 50) << c.ids.size() << " rows";
    } else {
      EXPECT_FLOAT_EQ(list->localPosition().y, before) << c.ids.size() << " rows";
    }
    popup->onBackKey();
    Frames(3);
  }
}

// ---- The seven-day event's screen

TEST_F(TaskScreenTest, TheSevenDayScreenOpensOnTheCurrentDayAndItsWaitingKind) {
  // The login day counts from 1 and the day index from 0, so day 2 opens index 1. Day 9 is past
  // the three days configured and stays on the last, and day 0 falls back to the first.
  const struct {
    int loginDay;
    int wantDay;
  } days[] = {{9, 2}, {0, 0}, {2, 1}};
  for (const auto& d : days) {
    Notify({Task(70, "GUIDE_TASK", "TASK_ING"), Task(71, "GUIDE_TASK", "TASK_END"),
            Task(72, "DAILY_CHARGE_TASK", "TASK_COMPLATE"), Task(73, "GUIDE_TASK", "TASK_ING")},
           1, d.loginDay);
    auto* popup = ShowSevenDay();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->dayIndex(), d.wantDay) << "login day " << d.loginDay;
    const auto& strip = popup->_activeTab->items();
    ASSERT_EQ(strip.size(), 3u);
    // A day can be opened once the login day has reached it, so the third is enabled for login day
    // 9 and not for 0 or 2.
    EXPECT_EQ(strip[2]->data().enable, d.loginDay >= 3);
    EXPECT_FLOAT_EQ(strip[2]->_icon->saturation, d.loginDay >= 3 ? 1.0f : 0.0f) << "a later day is grey";
    EXPECT_EQ(strip[0]->_labelName->text(), "Day 1");
    // Before the first day every day is grey and none is marked chosen.
    EXPECT_EQ(strip[static_cast<size_t>(d.wantDay)]->_select->activeSelf(), d.loginDay > 0);
    popup->onBackKey();
    Frames(3);
  }
  // Day 1: its third kind holds the waiting goal. The event ends at midnight of the device's zone.
  engine::WallClock::SetTimeZoneOffsetMinutes(0);
  // A rebuild leaves just two goals, one under way in the first kind and one to claim in the
  // third, so opening on the third kind cannot be a matter of order.
  Notify({Task(70, "GUIDE_TASK", "TASK_ING"), Task(72, "DAILY_CHARGE_TASK", "TASK_COMPLATE")}, 1, 1);
  auto* popup = ShowSevenDay();
  ASSERT_NE(popup, nullptr);
  // The end time is exactly seven days after the start, which is midnight on 8 January. Taking a
  // second off gives 7 January, the last day on which the event runs.
  EXPECT_EQ(popup->_talk->_labelTime->text(), "2027-01-01 to 2027-01-07") << "the end shown is a second before the end";
  EXPECT_EQ(popup->_talk->_labelTalk->text(), "Seven days");
  // Task 72 belongs to day 1's third kind and waits to be claimed, so index 2 is chosen over the
  // first kind.
  EXPECT_EQ(popup->tabIndex(), 2);
  ASSERT_EQ(popup->tabs().size(), 3u) << "the fourth kind tab is hidden";
  EXPECT_EQ(popup->tabs()[2]->_labelText->text(), "Buy");
  EXPECT_TRUE(popup->tabs()[2]->_dot->activeSelf());
  EXPECT_TRUE(popup->tabs()[2]->select());
  EXPECT_TRUE(popup->_activeTab->items()[0]->_redDot->activeSelf()) << "a reward waits on day 1";
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_EQ(popup->rows()[0]->data().useData, 72);
  EXPECT_EQ(popup->rows()[0]->_labelTitle->text(), "Seven C");
  EXPECT_EQ(popup->rows()[0]->_labelNotify->text(), "1/3");
  EXPECT_TRUE(popup->rows()[0]->_buttonTake->activeSelf());
  popup->rows()[0]->OnGetClick(popup->rows()[0]->_buttonTake.get());
  auto sent = SentFrames();
  ASSERT_FALSE(sent.empty());
  // The list also holds whatever opening the popup has sent, so the claim is looked for at its
  // end.
  EXPECT_EQ(sent.back().id, module_task::ID_TASK_COMPLETE_REQ);
  EXPECT_EQ(Body<module_task::PBMsgCompleteTaskReq>(sent.back()).task_id(), 72);
  // The first kind: a goal under way offers the way there; a refresh keeps day and kind.
  popup->_tab->onClickTab(popup->tabs()[0]->gameObject());
  // A kind chosen by hand has to win over the one with a waiting goal, even though that goal is
  // still unclaimed here.
  EXPECT_EQ(popup->tabIndex(), 0);
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_TRUE(popup->rows()[0]->_buttonGoto->activeSelf());
  Notify({Task(72, "DAILY_CHARGE_TASK", "TASK_END")}, 0, 1);
  EXPECT_EQ(popup->tabIndex(), 0);
  EXPECT_EQ(popup->dayIndex(), 0);
  // With task 72 finished nothing waits in the third kind, so its dot goes out.
  EXPECT_FALSE(popup->tabs()[2]->_dot->activeSelf());
  EXPECT_TRUE(popup->tabs()[0]->select());
  // A day after the current one cannot be chosen, by a tap or by the arrow.
  popup->_activeTab->items()[2]->OnClick();
  // The third day is refused by tap and the second by selectItem, as the login day is still 1.
  popup->_activeTab->selectItem(1);
  EXPECT_EQ(popup->dayIndex(), 0);
  // Once the time is over a goal under way has a grey way there.
  Notify({Task(70, "GUIDE_TASK", "TASK_ING")}, 0, 1, 0);
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_TRUE(popup->rows()[0]->_buttonGoto->activeSelf());
  // The button stays in view but is disabled, so the player sees that the way there exists and is
  // closed.
  EXPECT_FALSE(popup->rows()[0]->_buttonGoto->GetComponent<ButtonCommon>()->isEnabled());
  SentFrames();
  // Calls the popup's handler past the disabled button, to show that the handler checks the time
  // as well.
  popup->onClickListItem(popup->rows()[0]->data());
  EXPECT_TRUE(SentFrames().empty());
  EXPECT_FALSE(SevenDayInfo::Instance().IsOpen());
}

TEST_F(TaskScreenTest, AnotherDayShowsItsKindsAndKeepsTheKindChosenWhereItHasIt) {
  Notify({Task(70, "GUIDE_TASK", "TASK_ING"), Task(72, "DAILY_CHARGE_TASK", "TASK_COMPLATE"),
          Task(73, "GUIDE_TASK", "TASK_ING"), Task(74, "GUIDE_TASK", "TASK_COMPLATE")},
         1, 1);
  // Overwrites the login day 1 that the notify has just set, so all three days are open before the
  // popup appears.
  SevenDayInfo::Instance().set_CurDay(3);
  auto* popup = ShowSevenDay();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->dayIndex(), 2);
  ASSERT_EQ(popup->rows().size(), 1u);
  // Day 3 has one goal, task 74, in its first kind; index 0 is therefore the kind to keep when the
  // day changes.
  EXPECT_EQ(popup->rows()[0]->data().useData, 74);
  // Day 1 by its tab: three kinds; the first (the one chosen on day 3) stays chosen.
  popup->_activeTab->items()[0]->OnClick();
  EXPECT_EQ(popup->dayIndex(), 0);
  ASSERT_EQ(popup->tabs().size(), 3u);
  // Day 1 has a claimable goal in its third kind, yet the first stays chosen: changing the day
  // does not jump to a waiting goal as opening the popup does.
  EXPECT_EQ(popup->tabIndex(), 0);
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_EQ(popup->rows()[0]->data().useData, 70);
  // Its third kind, then day 2 with one kind: that kind, not an empty list.
  popup->_tab->ChangeTab(2);
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_EQ(popup->rows()[0]->data().useData, 72);
  // Day 2 has one kind, so index 2 does not exist there. The popup has to fall back to index 0, or
  // it would show an empty list.
  popup->_activeTab->selectItem(1);
  EXPECT_EQ(popup->dayIndex(), 1);
  ASSERT_EQ(popup->tabs().size(), 1u);
  EXPECT_EQ(popup->tabs()[0]->_labelText->text(), "Two");
  EXPECT_EQ(popup->tabIndex(), 0);
  ASSERT_EQ(popup->rows().size(), 1u);
  EXPECT_EQ(popup->rows()[0]->data().useData, 73);
  EXPECT_TRUE(popup->rows()[0]->_buttonGoto->activeSelf());
}

TEST_F(TaskScreenTest, TheSevenDayRulesOpenFromTheTalkAndCloseByTheirButton) {
  Notify({Task(70, "GUIDE_TASK", "TASK_ING")}, 1, 1);
  auto* popup = ShowSevenDay();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->_talk->_buttonExplain, nullptr);
  // Sends the message a tap would send, so the test covers the link from the button to the popup
  // and not just the handler.
  popup->_talk->_buttonExplain->SendMessage("OnClick");
  Frames(3);
  auto* notice = Open<SevenDayNoticePopup>(SevenDayNoticePopup::kPath);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->_labelNoticeText->text(), "Claim while the event lasts.");
  // The title lives in the scroll frame and not in the popup's own fields, so both links are
  // checked before the text is read.
  ASSERT_NE(notice->scrollFrame(), nullptr);
  ASSERT_NE(notice->scrollFrame()->m_textTitle, nullptr);
  EXPECT_EQ(notice->scrollFrame()->m_textTitle->text(), "Rules");
  notice->_buttonOk->SendMessage("OnClick");
  Frames(3);
  EXPECT_FALSE(IsOpen(SevenDayNoticePopup::kPath));
  // Only the rules close; the event under them has to stay open.
  EXPECT_TRUE(IsOpen(SevenDayPopup::kPath));
}

// Task 70 links to 2 with 13, which does nothing in the task list's column. The charge request
// below therefore shows that the seven-day column was used.
TEST_F(TaskScreenTest, TheSevenDayGoGoesThroughItsColumnAndLeavesTheEventOpen) {
  Notify({Task(70, "GUIDE_TASK", "TASK_ING")}, 1, 1);
  auto* popup = ShowSevenDay();
  ASSERT_NE(popup, nullptr);
  // Chooses the first kind explicitly, so the test does not depend on the kind the popup opens
  // with.
  popup->_tab->ChangeTab(0);
  ASSERT_EQ(popup->rows().size(), 1u);
  SentFrames();
  popup->rows()[0]->OnGetClick(popup->rows()[0]->_buttonGoto.get());
  EXPECT_EQ(SentIdsOnly(), std::vector<uint16_t>({module_charge::ID_CHARGE_ENTER_REQ}));
  Frames(3);
  // The jump closes the task list but not this popup, so the player comes back to the event.
  EXPECT_TRUE(IsOpen(SevenDayPopup::kPath));
  // A task without a config row goes nowhere.
  popup->handleTask(4242);
  EXPECT_TRUE(SentIdsOnly().empty());
}

}  // namespace
