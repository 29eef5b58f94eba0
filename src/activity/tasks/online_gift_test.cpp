/*
 * Feeds config rows and text-form server messages into a test scene, then checks the online gift
 * popup's widgets, the icon and the ids of the requests that went out. The popup tests share one
 * path: an activity 40 whose param is a time in seconds, then message 11274 with the list, then
 * two frames before the popup is read. The sign of the offset added to the current second decides
 * whether the countdown is over or still running. The last test leaves the popup out and moves a
 * fixed clock around the due second.
 */
#include "activity/tasks/online_gift.h"

#include <gtest/gtest.h>

#include "activity/activity_test_support.h"
#include "core/time_util.h"
#include "engine/time.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/ui_panel.h"

namespace {

class OnlineGiftTest : public acttest::Scene {
 protected:
  OnlineGiftTest() {
    // The feature opens at level 1, and the level 30 set below clears that bar for each test.
    AddRows(ConfigFile::module_unlock_config, "row { ModuleKey: \"ACTIVE_ONLINE_AWARD\" OpenLevel: 1 }");
    OpenWith({});
    Texts("Online_Gift_CanGet=Now\nOnline_Gift_CanGet1=Ready\nOnline_Time=Next {0}\nOnline_Time_Gift={0} min\n"
          "Online_award=Online\nCommon_Multiply=x{0}\n");
    player().level = 30;
    // Takes out what the scene sent while it opened, so the exact lists compared in the tests hold
    // their own requests only.
    SentFrames();
  }
  // Whole seconds, the unit of the activity's param; the division drops the milliseconds.
  static int32_t Now() { return static_cast<int32_t>(TimeUtil::getUTCTimeNow() / 1000); }
  // The awards arrive as 3, 1, 2, 4 with obtained 2, 0, 1, 1, so rows left in arrival order cannot
  // pass the order check.
  static std::string List(int clientParam) {
    return "client_param: " + std::to_string(clientParam) +
           " online_award { award_id: 3 time: 600 obtained: 2 }"
           " online_award { award_id: 1 time: 90 obtained: 0 }"
           " online_award { award_id: 2 time: 300 obtained: 1 drop_info { props_list { props_type: 2 props_id: 3001 "
           "props_info_id: 3001 props_num: 2 } } }"
           " online_award { award_id: 4 time: 1200 obtained: 1 }";
  }
  OnLineGiftPopup* Popup() { return Open<OnLineGiftPopup>(OnLineGiftPopup::kPath); }
  std::vector<uint16_t> Sent() { return SentIdsOnly(); }
};

TEST_F(OnlineGiftTest, TheListOpensThePopupClaimableFirst) {
  // Due five seconds ago, so the countdown is already over and the label reads Ready.
  Activities({"active_id: 40 open: 1 param: " + std::to_string(Now() - 5)});
  Receive<module_active::PBMsgOnlineAwardInfoRes>(11274, List(0));
  Frames(2);
  OnLineGiftPopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  std::vector<int> order;
  for (const auto& row : popup->rows()) order.push_back(row->ItemId());
  // Obtained 1 comes first, then 0, then 2, and equal states go by id: 2 and 4, then 1, then 3.
  EXPECT_EQ(order, std::vector<int>({2, 4, 1, 3}));
  // Minutes are cut to whole ones: 90 seconds show as 1, 600 as 10.
  EXPECT_EQ(popup->rows()[2]->_labelTime->text(), "1 min");
  EXPECT_EQ(popup->rows()[3]->_labelTime->text(), "10 min");
  // Award 3 has obtained 2 and loses its button, while award 1 with obtained 0 keeps it.
  EXPECT_FALSE(popup->rows()[3]->_btGet->activeSelf());
  EXPECT_TRUE(popup->rows()[2]->_btGet->activeSelf());
  EXPECT_EQ(popup->_labelTime->text(), "Ready");
  // A claimable award is claimed on every tap.
  popup->rows()[0]->OnGetClick();
  popup->rows()[0]->OnGetClick();
  EXPECT_EQ(Sent(), std::vector<uint16_t>({11275, 11275}));
  // A list with a parameter only refreshes the open popup.
  Receive<module_active::PBMsgOnlineAwardInfoRes>(11274, List(1));
  Frames(2);
  int popups = 0;
  // Counts by path, since other panels may be open in the scene as well.
  for (const auto& d : pm().panelDatas()) popups += d->path() == OnLineGiftPopup::kPath;
  EXPECT_EQ(popups, 1);
}

// The wait and the gifts lie on the frame's ground between its rollers: three in sight, a fourth
// a drag away under the list's clip.
TEST_F(OnlineGiftTest, TheWaitAndTheGiftsLieOnTheFrameBetweenItsRollers) {
  Activities({"active_id: 40 open: 1 param: " + std::to_string(Now() - 5)});
  Receive<module_active::PBMsgOnlineAwardInfoRes>(11274, List(0));
  Frames(2);
  OnLineGiftPopup* popup = Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->rows().size(), 4u);
  const engine::Transform* frame = popup->transform()->Find("Center/ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(prefab_kit::layout::OffFrame(frame, popup->_labelTime->transform()), "");
  const auto* clip = popup->mTransform->GetComponent<uikit::UIPanel>();
  ASSERT_NE(clip, nullptr) << "the list is not clipped";
  const engine::Bounds seen = prefab_kit::layout::ClipArea(clip);
  // Here the list's clip has to fit inside the ground; in the loop below the clip is the outer
  // area and each gift has to fit inside it.
  EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(frame->Find("bg")), seen), "");
  for (const char* part : {"top/title_bar", "top/roller", "bottom/roller"})
    EXPECT_FALSE(prefab_kit::layout::Overlap(prefab_kit::layout::Area(frame->Find(part)), seen)) << part;
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(prefab_kit::layout::Overhang(seen, prefab_kit::layout::Area(popup->rows()[i]->transform())), "")
        << "gift " << i;
  // The fourth row exists, as the size check above requires, but has to lie wholly outside the
  // clip.
  EXPECT_FALSE(prefab_kit::layout::Overlap(seen, prefab_kit::layout::Area(popup->rows()[3]->transform())));
}

TEST_F(OnlineGiftTest, WhenTheCountdownEndsThePopupAsksAgain) {
  // Two seconds ahead, so the popup first opens with a running countdown.
  Activities({"active_id: 40 open: 1 param: " + std::to_string(Now() + 2)});
  Receive<module_active::PBMsgOnlineAwardInfoRes>(11274, List(0));
  Frames(2);
  ASSERT_NE(Popup(), nullptr);
  // Finding the prefix at position 0 is a starts-with test; the time after it is left open because
  // it changes while the test runs.
  EXPECT_EQ(Popup()->_labelTime->text().rfind("Next ", 0), 0u) << Popup()->_labelTime->text();
  // Empties the record, so the ids read after the wait were sent during the forty frames.
  Sent();
  Frames(40);
  const std::vector<uint16_t> ids = Sent();
  // Only presence is checked, so the order of the two requests and others between them do not
  // matter.
  EXPECT_NE(std::find(ids.begin(), ids.end(), 11273), ids.end());
  EXPECT_NE(std::find(ids.begin(), ids.end(), 1069), ids.end());
}

TEST_F(OnlineGiftTest, TheClaimAnswerShowsTheGainAndRebuildsTheRows) {
  Activities({"active_id: 40 open: 1 param: " + std::to_string(Now() - 5)});
  Receive<module_active::PBMsgOnlineAwardInfoRes>(11274, List(0));
  Frames(2);
  ASSERT_NE(Popup(), nullptr);
  // The answer carries its own list of two awards, so the popup goes from four rows to two, and
  // award 1, now at obtained 1, stands first.
  Receive<module_active::PBMsgOnlineAwardObtainRes>(11276,
      "drop_info { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } }"
      " online_award { award_id: 1 time: 90 obtained: 1 } online_award { award_id: 2 time: 300 obtained: 2 }");
  Frames(2);
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  ASSERT_EQ(Popup()->rows().size(), 2u);
  EXPECT_EQ(Popup()->rows()[0]->ItemId(), 1);
}

TEST_F(OnlineGiftTest, TheIconWithoutTheActivityDoesNothing) {
  engine::GameObject* go = engine::GameObject::Create("Icon");
  auto* label = engine::GameObject::Create("Time", go->transform())->AddComponent<uikit::UILabel>();
  label->set_text("prefab");
  auto* icon = go->AddComponent<OnLineGiftIcon>();
  icon->_labelTime = label;
  // The icon starts within these frames, while there is no activity 40 yet.
  Frames(2);
  EXPECT_EQ(label->text(), "prefab");
  // It did not listen: a later activity 40 leaves it as it was.
  Activities({"active_id: 40 open: 1 param: " + std::to_string(Now() - 5)});
  EXPECT_EQ(label->text(), "prefab");
  EXPECT_TRUE(SentFrames().empty());
  // The test created this object itself, so it also removes it, along with its label.
  engine::Object::DestroyImmediate(go);
}

}  // namespace

namespace {

// The seconds left are rounded to the nearest whole second, an exact half to the even one.
TEST_F(OnlineGiftTest, TheCooldownRoundsHalfSecondsToTheEvenSecond) {
  struct Row {
    // Time left until the due second, in milliseconds; negative once it has passed.
    int64_t leftMs;
    int seconds;
  } rows[] = {{2500, 2}, {3500, 4}, {2499, 2}, {2501, 3}, {-2500, -2}, {-1500, -2}, {0, 0}};
  // A destructor restores the real clock, so it also comes back if the test is left early and no
  // later test runs on the fixed one.
  struct RealClockAfter {
    ~RealClockAfter() { engine::WallClock::UseRealClock(); }
  } restore;
  const int64_t now = int64_t{Now()} * 1000;
  // Freezes the clock first, so both reads in the next step see the same instant and their
  // difference is exact.
  engine::WallClock::SetFixedUtcMs(engine::WallClock::NowUtcMs());
  // The gap between the wall clock and the game's time; adding it turns a game time into the wall
  // time to set.
  const int64_t toWall = engine::WallClock::NowUtcMs() - TimeUtil::getUTCTimeNow();
  const int64_t dueSeconds = now / 1000 + 100;
  Activities({"active_id: 40 open: 1 param: " + std::to_string(dueSeconds)});
  for (const Row& r : rows) {
    // With 2500 left, the game time stands 2500 ms before the due second, and 2.5 rounds to the
    // even 2; 3.5 rounds to 4. After the due second the result goes below zero: -1500 gives -2.
    engine::WallClock::SetFixedUtcMs(dueSeconds * 1000 - r.leftMs + toWall);
    EXPECT_EQ(online_gift::getCDTime(), r.seconds) << r.leftMs;
  }
}

}  // namespace
