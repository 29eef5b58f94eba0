/*
 * Checks the wiring through the hooks that the player state and the town expose, as those layers
 * use it. The fixture installs everything before each test and afterwards drops the models and
 * resets both service classes, since all of them are global.
 */
#include "startup/activity_wiring.h"

#include <gtest/gtest.h>

#include <memory>

#include "activity/tasks/seven_day_popup.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "player/activity/gift_info.h"
#include "player/activity/seven_day_info.h"
#include "player/player_services.h"
#include "town/town_services.h"

namespace {

class ActivityWiringTest : public ::testing::Test {
 protected:
  ActivityWiringTest() {
    activity_wiring::Install();
    // An event left by an earlier test would bring its goals and remaining time into this one.
    SevenDayInfo::clearInstance();
  }
  ~ActivityWiringTest() override {
    // Clear drops the models but not the hooks, so the two service classes are reset separately.
    activity_wiring::Clear();
    TownServices::Reset();
    PlayerServices::Reset();
  }
  static std::shared_ptr<module_task::PBTaskInfo> Goal(int32_t id, module_task::eTaskStatu status) {
    auto t = std::make_shared<module_task::PBTaskInfo>();
    t->set_task_id(id);
    t->set_task_type(module_task::GUIDE_TASK);
    t->set_task_statu(status);
    return t;
  }
  // A member is built before the constructor's body and destroyed after the destructor's, so the
  // player is there during the whole set-up and clean-up.
  engine::Player player_;
};

TEST_F(ActivityWiringTest, TheTaskCacheFeedsTheSevenDayEventAndTheTownIconFollowsIt) {
  // One goal still in progress and 60 left on the clock: the event is open but has nothing to
  // collect, so the first refresh leaves the dot hidden.
  PlayerServices::activityModels().SevenDayInitDataList({Goal(1, module_task::TASK_ING)});
  SevenDayInfo::Instance().set_leftTime(60);
  EXPECT_TRUE(TownServices::SevenDayOpen());
  engine::GameObject* icon = engine::GameObject::Create("SevenDay");
  ASSERT_TRUE(TownServices::sevenDayRefreshed);
  TownServices::sevenDayRefreshed(icon);
  auto* seven = icon->GetComponent<SevenDayMainIcon>();
  ASSERT_NE(seven, nullptr);
  ASSERT_TRUE(seven->_notify);
  EXPECT_FALSE(seven->_notify->activeSelf());
  // A merge's new goal, already claimable: the icon is marked at the next refresh.
  PlayerServices::activityModels().SevenDayRefreshData(Goal(2, module_task::TASK_COMPLATE));
  TownServices::sevenDayRefreshed(icon);
  // The second refresh must find the component of the first one and not add another.
  EXPECT_EQ(icon->GetComponents<SevenDayMainIcon>().size(), 1u);
  EXPECT_TRUE(seven->_notify->activeSelf());
  // The time is over: the icon goes; the event is dropped with the role.
  SevenDayInfo::Instance().set_leftTime(0);
  // With 0 left the refresh switches off the icon object itself, not just its dot.
  TownServices::sevenDayRefreshed(icon);
  EXPECT_FALSE(icon->activeSelf());
  PlayerServices::activityModels().DropSevenDayInfo();
  EXPECT_FALSE(SevenDayInfo::isInstance());
  engine::Object::DestroyImmediate(icon);
}

TEST_F(ActivityWiringTest, TheHudReachesTheTaskList) {
  EXPECT_TRUE(TownServices::showTaskPanel);
  EXPECT_TRUE(TownServices::refreshTaskIcon);
  // Without a HUD the dot has nothing to show on.
  TownServices::refreshTaskIcon();
}

// Each model goes by its own call: the sign-in's drop leaves the gifts, and the other way round.
TEST_F(ActivityWiringTest, EachModelIsDroppedByItsOwnCall) {
  // One drop call and which of the three models must survive it.
  struct Row {
    const char* call;
    void (ActivityModels::*drop)();
    bool giftsLeft, signInLeft, sevenDayLeft;
  };
  const Row rows[] = {
      {"gifts", &ActivityModels::DropGiftInfo, false, true, true},
      {"sign-in", &ActivityModels::DropSignInInfo, true, false, true},
      {"seven days", &ActivityModels::DropSevenDayInfo, true, true, false},
  };
  for (const Row& r : rows) {
    // Access creates a missing model, so each row starts with all three whatever the row before
    // dropped.
    GiftInfo::Instance();
    SignInInfo::Instance();
    SevenDayInfo::Instance();
    (PlayerServices::activityModels().*r.drop)();
    EXPECT_EQ(GiftInfo::isInstance(), r.giftsLeft) << r.call;
    EXPECT_EQ(SignInInfo::isInstance(), r.signInLeft) << r.call;
    EXPECT_EQ(SevenDayInfo::isInstance(), r.sevenDayLeft) << r.call;
  }
  // The last row drops only the seven-day event, so the gifts and the sign-in are still alive
  // here.
  GiftInfo::clearInstance();
  SignInInfo::clearInstance();
  SevenDayInfo::clearInstance();
}

}  // namespace
