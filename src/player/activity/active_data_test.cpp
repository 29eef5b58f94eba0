/*
 * Drives ActiveData with lists like those the server sends: the tests build PBActiveOpen records,
 * apply them in one list, then read the cells, the posted ids, the armed timers, the call log or
 * the frames sent. The fixture fills the unlock, battle and award tables first, because the open
 * status and the filtered lists depend on them. Record times are whole seconds while timers are
 * due in milliseconds, hence the factors of 1000. The cells and timers stay between the lists of
 * one test, so a later list works on what the earlier ones left.
 */
#include "player/activity/active_data.h"

#include <gtest/gtest.h>

#include "active/module_active.pb.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "core/wq_time.h"
#include "engine/time.h"
#include "player/player_test_support.h"

namespace {

class ActiveDataTest : public playertest::PlayerTest {
 protected:
  // The player's level equals the ACTIVE_ARENA open level of 10, so activity 23 just passes the
  // level check and one level less closes it. The rows are added before OpenTables so that the
  // opened tables hold them.
  void SetUp() override {
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"ACTIVE_ARENA\" OpenLevel: 10 } row { ModuleKey: \"ACTIVE_PALACE\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_LUCKY_CAT\" OpenLevel: 1 }");
    AddRows(ConfigFile::active_battle_config, "row { ActiveBattleId: 3 } row { ActiveBattleId: 29 }");
    AddRows(ConfigFile::award_config, "row { AwardId: 23 }");
    OpenTables();
    player().level = 10;
  }
  // The division drops the milliseconds, so a time built from this value can lie up to 999 ms
  // before the clock's own now.
  static int32_t NowSeconds() { return static_cast<int32_t>(TimeUtil::getUTCTimeNow() / 1000); }
  // With the defaults the record has no window: a start or an end of 0 is enough to keep an
  // activity from being closed by time.
  static module_core::PBActiveOpen Record(int32_t id, int32_t open, int32_t start = 0, int32_t end = 0,
                                          std::vector<int32_t> params = {}, int32_t red = 0) {
    module_core::PBActiveOpen p;
    p.set_active_id(id);
    p.set_open(open);
    p.set_start_time(start);
    p.set_end_time(end);
    p.set_red_point(red);
    for (int32_t v : params) p.add_param(v);
    return p;
  }
  // The records keep the order given, so one call can open an activity and withdraw it again.
  void Apply(std::vector<module_core::PBActiveOpen> records) {
    module_core::PBMsgActiveListNotify list;
    for (const auto& r : records) *list.add_active_list() = r;
    ActiveData::Instance().RefreshData(list);
  }
  // Gives an empty vector both when nothing was posted and when an empty list was announced; a
  // test that must tell these apart counts the events.
  std::vector<int32_t> LastRefreshIds() {
    BundlePtr b = BusLast(MsgID::ACTIVE_DATA_REFRESH);
    return b ? b->getValue<std::vector<int32_t>>("RefreshIds") : std::vector<int32_t>{};
  }
  // Gives milliseconds, or -1 when no timer has the key, which no due time expected here can
  // equal.
  static int64_t DueOf(const std::string& key) {
    const TimeMeter* meter = WQTime::Find(key);
    return meter ? meter->targetTime : -1;
  }
  ActiveData& actives() { return ActiveData::Instance(); }
};

TEST_F(ActiveDataTest, AListIsAppliedAndAnnouncedWithItsIds) {
  Apply({Record(23, 1), Record(28, 1)});
  EXPECT_EQ(LastRefreshIds(), std::vector<int32_t>({23, 28}));
  ASSERT_NE(actives().getActive(23), nullptr);
  // A withdrawn activity leaves, and is still listed.
  bus.events.clear();
  // Activity 40 was never held, yet its withdrawal is announced: the posted ids follow the list
  // received, not the cells that were removed.
  Apply({Record(23, -1), Record(40, -1)});
  EXPECT_EQ(actives().getActive(23), nullptr);
  EXPECT_EQ(LastRefreshIds(), std::vector<int32_t>({23, 40}));
  EXPECT_EQ(actives().CheckActiveOpen(23), UnLockStatus::NONE);
  EXPECT_EQ(actives().getActiveRedPoint(23), 0);
  // The list in store review leaves the invite code out entirely.
  GameStatus::IsAppStoreShielding = true;
  Apply({Record(12, 1), Record(28, 1)});
  EXPECT_EQ(actives().getActive(12), nullptr);
  EXPECT_EQ(LastRefreshIds(), std::vector<int32_t>({28}));
  GameStatus::IsAppStoreShielding = false;
  // The same record is taken once the flag is off, which ties its absence above to the flag and
  // not to the id.
  Apply({Record(12, 1)});
  EXPECT_NE(actives().getActive(12), nullptr);
  // An empty list is announced too.
  bus.events.clear();
  Apply({});
  EXPECT_EQ(BusCount(MsgID::ACTIVE_DATA_REFRESH), 1);
}

TEST_F(ActiveDataTest, TheOpenStatusFollowsTheLevelAndTheWindow) {
  const int32_t now = NowSeconds();
  struct Row {
    int32_t start, end;
    UnLockStatus expected;
  };
  // The first five rows step over both edges of the window: the start second is already open, the
  // second before the end is still open, and the end second itself gives NONE. The last two show
  // that one bound of 0 switches the whole window off, even with an end that has passed or a start
  // still to come. The rows lie a single second from an edge, so the clock must still show the
  // second read above.
  const std::vector<Row> rows = {
      {now + 1, now + 1001, UnLockStatus::NotUntilTime}, {now, now + 1000, UnLockStatus::OPEN},
      {now - 999, now + 1, UnLockStatus::OPEN},          {now - 1000, now, UnLockStatus::NONE},
      {now - 1001, now - 1, UnLockStatus::OverTime},     {0, now - 1, UnLockStatus::OPEN},
      {now + 50, 0, UnLockStatus::OPEN},
  };
  for (const Row& row : rows) {
    Apply({Record(23, 1, row.start, row.end, {}, 4)});
    EXPECT_EQ(actives().CheckActiveOpen(23), row.expected) << row.start - now << " " << row.end - now;
    EXPECT_EQ(actives().getActiveRedPoint(23), row.expected == UnLockStatus::OPEN ? 4 : 0);
  }
  // The record applied last is open by its times, so the level alone changes the result here, and
  // the red point of 4 is hidden with it.
  player().level = 9;
  EXPECT_EQ(actives().CheckActiveOpen(23), UnLockStatus::LEVEL);
  EXPECT_EQ(actives().getActiveRedPoint(23), 0);
  // An activity without an unlock row needs level 200.
  Apply({Record(30, 1)});
  EXPECT_EQ(actives().CheckActiveOpen(30), UnLockStatus::LEVEL);
}

TEST_F(ActiveDataTest, EachRecordArmsOrRemovesItsTimers) {
  const int64_t nowMs = TimeUtil::getUTCTimeNow();
  const int32_t now = NowSeconds();
  // While the activity is not open, its own timer is due at the start time, and "ArenaNextTime"
  // takes the second parameter as a point in time in seconds.
  Apply({Record(23, 0, now + 60, now + 600, {now, now + 30})});
  EXPECT_EQ(DueOf("ACTIVE_ARENA"), int64_t{now + 60} * 1000);
  EXPECT_EQ(DueOf("ArenaNextTime"), int64_t{now + 30} * 1000);
  // Now open, the same key moves to the end time. A list with only one parameter has no next time,
  // so the fixed timer is removed.
  Apply({Record(23, 1, now - 60, now + 600, {now})});
  EXPECT_EQ(DueOf("ACTIVE_ARENA"), int64_t{now + 600} * 1000);
  EXPECT_FALSE(WQTime::IsRegistered("ArenaNextTime"));
  Apply({Record(23, 1, 0, 0)});
  EXPECT_FALSE(WQTime::IsRegistered("ACTIVE_ARENA"));

  // The 120 in the list is a delay in seconds, so the timer is due 120'000 ms from now.
  Apply({Record(28, 1, 0, 0, {300, 120, 600})});
  EXPECT_EQ(DueOf("Palace"), nowMs + 120'000);
  // The parameter's meaning differs by activity: 36 and 11 carry a point in time, 25 a delay, so 5
  // becomes 5000 ms from now.
  Apply({Record(36, 1, 0, 0, {now + 10}), Record(25, 1, 0, 0, {5}), Record(11, 1, 0, 0, {now + 7})});
  EXPECT_EQ(DueOf("MonthCardDeadTime"), int64_t{now + 10} * 1000);
  EXPECT_EQ(DueOf("CommonDrawCard"), nowMs + 5000);
  EXPECT_EQ(DueOf("Kitchen"), int64_t{now + 7} * 1000);
  Apply({Record(36, 1, 0, 0, {now - 1})});
  EXPECT_FALSE(WQTime::IsRegistered("MonthCardDeadTime"));
  // The timer is armed again first; otherwise the check after the -5 would pass merely because the
  // past time had already removed it.
  Apply({Record(36, 1, 0, 0, {now + 10})});
  Apply({Record(36, 1, 0, 0, {-5})});
  EXPECT_FALSE(WQTime::IsRegistered("MonthCardDeadTime"));
  // An id without a member is keyed by its digits.
  Apply({Record(52, 0, now + 5)});
  EXPECT_TRUE(WQTime::IsRegistered("52"));

  // Withdrawing removes the member timer and the fixed one of 11, 23, 25 and 26, not "Palace".
  Apply({Record(23, 1, 0, 0, {1, now + 30}), Record(23, -1), Record(28, -1), Record(25, -1), Record(11, -1)});
  EXPECT_FALSE(WQTime::IsRegistered("ArenaNextTime"));
  EXPECT_FALSE(WQTime::IsRegistered("CommonDrawCard"));
  EXPECT_FALSE(WQTime::IsRegistered("Kitchen"));
  EXPECT_TRUE(WQTime::IsRegistered("Palace"));
  // The log is not cleared in this test, so these checks cover the calls made by all the lists
  // above.
  EXPECT_EQ(calls.calls.front(), "Notify.Refresh");
  EXPECT_NE(std::find(calls.calls.begin(), calls.calls.end(), "Notify.Palace"), calls.calls.end());
  EXPECT_NE(std::find(calls.calls.begin(), calls.calls.end(), "Notify.Kitchen"), calls.calls.end());
}

TEST_F(ActiveDataTest, AnActivityWithoutParametersKeepsItsFixedTimer) {
  const int32_t now = NowSeconds();
  Apply({Record(23, 1, 0, 0, {1, now + 30})});
  // No parameters at all differs from one parameter: the timer armed by the first list is left
  // alone instead of removed.
  Apply({Record(23, 1, 0, 0, {})});
  EXPECT_TRUE(WQTime::IsRegistered("ArenaNextTime"));
}

TEST_F(ActiveDataTest, TheDailyRefreshPointsFollowTheLocalClock) {
  engine::WallClock::SetTimeZoneOffsetMinutes(0);
  struct Row {
    int hour;
    bool tenClock;
  };
  // At 23 o'clock the 22:00:05 point has passed and only "NewDay" is armed; at 21 both are. The
  // late hour goes first, so its missing "TenClock" does not depend on an earlier timer being
  // removed.
  for (const Row& row : {Row{23, false}, Row{21, true}}) {
    const int64_t midnight = DateTime::FromParts(2024, 3, 1).UnixMs();
    TimeUtil::init(midnight + int64_t{row.hour} * 3'600'000);
    Apply({});
    // The due time is 24 hours and 5 seconds after midnight, 86'400'000 + 5000 ms; "TenClock"
    // below is 22 hours and 5 seconds, 79'200'000 + 5000 ms. The offset of 0 minutes makes local
    // midnight the same instant as UTC midnight.
    EXPECT_EQ(DueOf("NewDay"), midnight + 86'405'000) << row.hour;
    EXPECT_EQ(WQTime::IsRegistered("TenClock"), row.tenClock) << row.hour;
    if (row.tenClock) {
      EXPECT_EQ(DueOf("TenClock"), midnight + 79'205'000);
    }
  }
}

TEST_F(ActiveDataTest, TheNewDayAsksForEverythingAndDropsTheDaysActivities) {
  engine::WallClock::SetTimeZoneOffsetMinutes(0);
  const int64_t midnight = DateTime::FromParts(2024, 3, 1).UnixMs();
  // Both clocks start at 23:59:59, so the frames run below have to cover the six seconds up to the
  // "NewDay" timer at 00:00:05.
  engine::WallClock::SetFixedUtcMs(midnight + 86'400'000 - 1000);
  TimeUtil::init(midnight + 86'400'000 - 1000);
  Apply({Record(8, 1), Record(23, 1), Record(28, 1)});
  // Even an empty task list creates activity 27, which the test needs in order to see it outlive
  // the day change.
  actives().InitLevelTaskActive({});
  const size_t before = Sent().size();
  bus.events.clear();
  calls.calls.clear();
  for (int i = 0; i < 30; ++i) world.Frame();
  std::vector<net::ClientFrame> frames = Sent();
  ASSERT_GE(frames.size(), before + 1);
  bool askedForAll = false;
  for (size_t i = before; i < frames.size(); ++i) {
    module_core::PBMsgActiveOpenReq req;
    // An active_id of 0 asks for all activities. Other frames may be sent meanwhile, so the loop
    // searches for this one instead of expecting it at a fixed place.
    if (frames[i].id == 1069 && req.ParseFromString(frames[i].body) && req.active_id() == 0) askedForAll = true;
  }
  EXPECT_TRUE(askedForAll);
  // Activities 23 and 28 are dropped without a refresh event, while 8 and the client-made 27 stay.
  EXPECT_EQ(actives().ActiveIds(), std::vector<int32_t>({8, 27}));
  EXPECT_EQ(BusCount(MsgID::ACTIVE_DATA_REFRESH), 0);
  EXPECT_EQ(calls.calls, std::vector<std::string>({"DropGiftInfo"}));
}

TEST_F(ActiveDataTest, SignInAndNewHandGiftsAreAskedForWhenListed) {
  const size_t before = Sent().size();
  Apply({Record(9, 1), Record(8, 1)});
  const std::vector<net::ClientFrame> frames = Sent();
  // The exact count also rules out any further request while the list is applied.
  ASSERT_EQ(frames.size(), before + 2);
  EXPECT_EQ(frames[before].id, 11296);
  EXPECT_EQ(frames[before + 1].id, 11265);
}

TEST_F(ActiveDataTest, LevelTasksHaveAClientMadeActivity) {
  auto task = [](int32_t id, module_task::eTaskStatu status) {
    auto t = std::make_shared<module_task::PBTaskInfo>();
    t->set_task_id(id);
    t->set_task_statu(status);
    return t;
  };
  // Setting the tasks does not create the activity; without an earlier InitLevelTaskActive the
  // call has no effect.
  actives().setLevelTaskInfo({task(1, module_task::TASK_COMPLATE)});
  EXPECT_EQ(actives().getActive(27), nullptr);
  EXPECT_FALSE(actives().getLevelTaskInfo().has_value());
  bus.events.clear();
  actives().InitLevelTaskActive(
      {task(1, module_task::TASK_COMPLATE), task(2, module_task::TASK_ING), task(3, module_task::TASK_COMPLATE)});
  EXPECT_EQ(actives().getActiveRedPoint(27), 0);  // no unlock row for the level awards: level 200
  ASSERT_NE(actives().getActive(27), nullptr);
  // Two of the three tasks are TASK_COMPLATE, so the count is 2. It is read from the record
  // because getActiveRedPoint gives 0 while the level is too low.
  EXPECT_EQ(actives().getActive(27)->ActiveOpenData->red_point(), 2);
  EXPECT_EQ(LastRefreshIds(), std::vector<int32_t>({27}));
  bus.events.clear();
  // The new list replaces the old one and the red point is counted again, but unlike creating or
  // clearing the activity this posts nothing.
  actives().setLevelTaskInfo({task(1, module_task::TASK_COMPLATE)});
  EXPECT_EQ(actives().getActive(27)->ActiveOpenData->red_point(), 1);
  ASSERT_TRUE(actives().getLevelTaskInfo().has_value());
  EXPECT_EQ(actives().getLevelTaskInfo()->size(), 1u);
  EXPECT_TRUE(bus.events.empty());
  actives().clearLevelTaskInfo();
  EXPECT_EQ(actives().getActive(27), nullptr);
  EXPECT_EQ(LastRefreshIds(), std::vector<int32_t>({27}));
}

TEST_F(ActiveDataTest, ModuleDataSurvivesRecordUpdatesAndTheListsFilterByTable) {
  auto grow = std::make_shared<module_active::PBMsgGrowUpAwardNotify>();
  module_active::PBMsgGrowUpAward* award = grow->add_grow_up_award();
  award->set_award_id(5);
  award->set_obtain_flag(1);
  // No cell exists for 10 yet, so one is made without a record, and its status is NONE until a
  // list brings one.
  actives().setActiveModuleData(10, grow);
  EXPECT_EQ(actives().CheckActiveOpen(10), UnLockStatus::NONE);
  EXPECT_EQ(actives().getActiveRedPoint(10), 0);
  Apply({Record(10, 1), Record(3, 1), Record(29, 1), Record(23, 1)});
  ASSERT_TRUE(actives().getActive(10)->getModuleData<module_active::PBMsgGrowUpAwardNotify>());
  // The stored type must match exactly; asking for another type gives null instead of a wrong
  // cast.
  EXPECT_EQ(actives().getActive(10)->getModuleData<TaskList>(), nullptr);
  module_active::PBMsgGrowUpAward claimed;
  claimed.set_award_id(5);
  claimed.set_obtain_flag(3);
  // The claim finds award 5 and changes its flag from 1 to 3 in the shared object, so it shows
  // through the test's own pointer.
  player().RefreshGrowUpData(claimed);
  EXPECT_EQ(grow->grow_up_award(0).obtain_flag(), 3u);
  std::vector<int32_t> battles;
  for (const ActiveCell* cell : actives().getAllActiveBattle()) battles.push_back(cell->ActiveId);
  // Activity 29 has a battle row too but is the lucky cat, which this list leaves out.
  EXPECT_EQ(battles, std::vector<int32_t>({3}));
  std::vector<int32_t> awards;
  for (const ActiveCell* cell : actives().getAllAward()) awards.push_back(cell->ActiveId);
  EXPECT_EQ(awards, std::vector<int32_t>({23}));
  actives().RemoveActive(3);
  EXPECT_EQ(actives().getActive(3), nullptr);
}

TEST_F(ActiveDataTest, TheWindowFromSecond1000To2000) {
  struct Row {
    int64_t now;
    UnLockStatus expected;
  };
  for (const Row& row : {Row{999, UnLockStatus::NotUntilTime}, Row{1000, UnLockStatus::OPEN},
                         Row{1999, UnLockStatus::OPEN}, Row{2000, UnLockStatus::NONE},
                         Row{2001, UnLockStatus::OverTime}}) {
    // The clock is set before the list is applied, as the status compares the fixed window with
    // server time in seconds: 1999 is the last open second and 2000 already gives NONE.
    TimeUtil::init(row.now * 1000);
    Apply({Record(23, 1, 1000, 2000)});
    EXPECT_EQ(actives().CheckActiveOpen(23), row.expected) << row.now;
  }
}

TEST_F(ActiveDataTest, EachActivityWithATimerOfItsOwnArmsItsKeyAndDueTime) {
  const int64_t nowMs = TimeUtil::getUTCTimeNow();
  const int32_t now = NowSeconds();
  struct Row {
    int32_t id;
    std::vector<int32_t> params;
    const char* key;
    int64_t due;
  };
  // Activities 11, 23 and 36 give a point in time in seconds, which is multiplied by 1000; 25, 26
  // and 28 give a delay added to now, so 15 is due at nowMs + 15'000. Activity 23 reads its second
  // parameter, so the leading 1 is passed over.
  const std::vector<Row> rows = {
      {11, {now + 70}, "Kitchen", int64_t{now + 70} * 1000},
      {23, {1, now + 40}, "ArenaNextTime", int64_t{now + 40} * 1000},
      {25, {15}, "CommonDrawCard", nowMs + 15'000},
      {26, {25}, "DiamondDrawCard", nowMs + 25'000},
      {28, {300, 120, 600}, "Palace", nowMs + 120'000},
      {36, {now + 90}, "MonthCardDeadTime", int64_t{now + 90} * 1000},
  };
  for (const Row& row : rows) {
    Apply({Record(row.id, 1, 0, 0, row.params)});
    EXPECT_EQ(DueOf(row.key), row.due) << row.key;
  }
  // Withdrawn, 26 takes its timer along.
  Apply({Record(26, -1)});
  EXPECT_FALSE(WQTime::IsRegistered("DiamondDrawCard"));
}

}  // namespace
