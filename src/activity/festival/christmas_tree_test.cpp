// The festive tree: shakes read from the phone's accelerometer or the gift
// button, free and paid shakes, the dropped box, the countdown to the next
// free shake and the lock below the tree's level.
#include <gtest/gtest.h>

#include <string>

#include "activity/festival/christmas_tree.h"
#include "activity/festival/festival_test_support.h"
#include "christmas_tree/module_christmas_tree.pb.h"
#include "device/accelerometer.h"
#include "prefab_kit/layout_test_support.h"
#include "widgets/controls/ui_label_count_down.h"

namespace {

using module_christmas_tree::PBChristmasTreeEnterRes;
using module_christmas_tree::PBChristmasTreeShakeRes;
using module_christmas_tree::PBShakeTimesRes;

// The numbers passed to Count and Receive are message ids: 14593 asks for the tree and 14594
// answers, 14595 and 14596 do the same for a shake, and 14597 and 14598 for the shake times.
// Reading the sent frames, through SentFrames or Count, also uses them up, so each check sees what
// was sent since the last one.
class ChristmasTreeTest : public festtest::Scene {
 protected:
  ChristmasTreeTest() {
    // The accelerometer is shared by all tests, so it is reset on both sides of each one; a
    // reading left behind could shake the next tree.
    device::Accelerometer::Reset();
    Ready();
    Activities({"active_id: 1 open: 1"});
  }
  ~ChristmasTreeTest() override { device::Accelerometer::Reset(); }
  // Without a reply the page stays as it is before the server answers. With one, the frames sent
  // so far are dropped, so later counts start from the test's own actions.
  FestivalActiveChrismasTree* Tree(const std::string& reply = "") {
    auto* page = ShowPage<FestivalActiveChrismasTree>(1);
    if (!page || reply.empty()) return page;
    Receive<PBChristmasTreeEnterRes>(14594, reply);
    SentFrames();
    return page;
  }
  // The gift list is uneven on purpose of coverage: type 2 is absent, so its label keeps its text,
  // and type 9 has no label and must be ignored. The default level of 10 leaves the tree open for
  // the test player.
  static std::string Enter(int free, int cd = 0, int level = 10) {
    return "christmas_tree_id: 7 end_time: 1893456000 open_level: " + std::to_string(level) +
           " gift_info { gift_type: 1 gift_num: 4 } gift_info { gift_type: 3 gift_num: 2 } gift_info { gift_type: 9 gift_num: 5 }"
           " notify { free_times: " + std::to_string(free) + " next_free_time_cd: " + std::to_string(cd) + " cost: 25 }";
  }
  // Looks through the centre part, where onShakeResult puts the clone; null means no box is there.
  ChristmasGift* Box(FestivalActiveChrismasTree* page) {
    for (int i = 0; i < page->mCenterPart->childCount(); ++i)
      if (auto* gift = page->mCenterPart->GetChild(i)->GetComponent<ChristmasGift>()) return gift;
    return nullptr;
  }
  // An accepted shake: a box of type 2 holding three of one item.
  void Gift() {
    Receive<PBChristmasTreeShakeRes>(14596, "result: 1 gift_type: 2 drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 3 } }");
  }
};

TEST_F(ChristmasTreeTest, BeforeTheStateArrivesAShakeAsksForGold) {
  auto* page = Tree();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Count(14593), 1) << "the page asks for the tree when it shows";
  EXPECT_TRUE(page->ready());
  EXPECT_EQ(page->treeId(), -1);
  EXPECT_EQ(page->freeTimes(), -1);
  EXPECT_EQ(page->buyGold(), -1);
  // The free count is still -1, which is not above 0, so the shake takes the paid path and sends
  // nothing until the alert is answered.
  page->onGetGift();
  AlertData* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->content, "Shake for -1 gold?");
  EXPECT_EQ(Count(14595), 0);
}

// Guards the page's layout: moving the tree's picture over one of the three gift counts or over
// the button fails here.
TEST_F(ChristmasTreeTest, TheTreeStandsClearOfTheGiftCountsAndTheButton) {
  auto* page = Tree(Enter(1));
  ASSERT_NE(page, nullptr);
  Frames(2);
  engine::Transform* tree = page->mCenterPart->Find("Tree/Picture");
  ASSERT_NE(tree, nullptr);
  for (int t = 1; t <= ChristmasGift::kGiftKinds; ++t) {
    engine::Transform* gift = page->mTopPart->Find("Gift" + std::to_string(t));
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(prefab_kit::layout::Overlap(tree, gift)) << t;
  }
  EXPECT_FALSE(prefab_kit::layout::Overlap(tree, page->mBtnGetGift->transform()));
}

// A jump from 0 to 1.6 on x is over the 1.5 limit and 1.4 is under it; a move to -2 is large but
// negative, so it does not count.
TEST_F(ChristmasTreeTest, AJoltOfMoreThanOneAndAHalfGOnAnyAxisShakesTheTree) {
  struct Row {
    const char* name;
    engine::Vector3 reading;
    int shakes;
  };
  for (const Row& r : {Row{"+1.6 x", {1.6f, 0, -1}, 1}, Row{"+1.6 y", {0, 1.6f, -1}, 1}, Row{"z to +1.6", {0, 0, 1.6f}, 1},
                       Row{"-2 x", {-2, 0, -1}, 0}, Row{"-2 y", {0, -2, -1}, 0}, Row{"z to -2", {0, 0, -2}, 0},
                       Row{"+1.4 x", {1.4f, 0, -1}, 0}}) {
    auto* page = Tree(Enter(3));
    ASSERT_NE(page, nullptr) << r.name;
    device::Accelerometer::Report(r.reading);
    // The reading is held for five frames yet gives one shake: after the first frame the
    // difference is 0, and the page is no longer ready.
    Frames(5);
    EXPECT_EQ(Count(14595), r.shakes) << r.name;
    // Reset and closed before the next row, so that row gets a new page whose first frames don't
    // see this reading.
    device::Accelerometer::Reset();
    pm().ClosePopup(AwardPopup::kPath);
    Frames(3);
  }
}

TEST_F(ChristmasTreeTest, AJoltIsMeasuredAgainstTheFrameBefore) {
  auto* page = Tree(Enter(3));
  ASSERT_NE(page, nullptr);
  // Held at 1.6 g from the start of a slow tilt: no frame jumps by 1.5 g.
  for (float x : {0.4f, 0.8f, 1.2f, 1.6f, 1.9f}) {
    device::Accelerometer::Report({x, 0, -1});
    // One frame for each reading, so the steps stay at 0.4 or less. The last reading, 1.9, is
    // above the limit itself, but the difference is what counts.
    Frame();
  }
  EXPECT_EQ(Count(14595), 0);
  // From -1 to +0.6 in one frame is a jolt of 1.6 g although the reading stays under 1.5.
  device::Accelerometer::Report({-1, 0, -1});
  // The drop from 1.9 to -1 is a change of -2.9 and shakes nothing; it sets the start for the jump
  // that follows.
  Frame();
  device::Accelerometer::Report({0.6f, 0, -1});
  Frames(2);
  EXPECT_EQ(Count(14595), 1);
}

TEST_F(ChristmasTreeTest, AHiddenTreeIsNotShaken) {
  auto* page = Tree(Enter(3));
  ASSERT_NE(page, nullptr);
  // The jolt of 1.8 below would count on a visible page; the zero scale is what stops it.
  page->transform()->set_localScale(engine::Vector3::zero());  // the hall shows another page
  device::Accelerometer::Report({1.8f, 0, -1});
  Frames(3);
  EXPECT_EQ(Count(14595), 0);
  EXPECT_TRUE(page->ready());
}

TEST_F(ChristmasTreeTest, AFreeShakeWaitsForItsBoxToBeOpened) {
  auto* page = Tree(Enter(2));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->treeId(), 7);
  EXPECT_TRUE(page->mGoCurGetFree->activeSelf());
  EXPECT_FALSE(page->mGoCurGetGold->activeSelf());
  EXPECT_EQ(page->mLabelCurFreeTime->text(), "Free shakes: 2");
  EXPECT_EQ(page->mLabelGifts[0]->text(), "4");
  // The reply has no gift of type 2, so this label still shows its initial text.
  EXPECT_EQ(page->mLabelGifts[1]->text(), "0");
  EXPECT_EQ(page->mLabelGifts[2]->text(), "2");
  page->onGetGift();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Body<module_christmas_tree::PBChristmasTreeShakeReq>(sent[0]).christmas_tree_id(), 7);
  EXPECT_FALSE(page->ready());
  // A second try while the box is awaited is dropped, even though the page still counts two free
  // shakes.
  page->onGetGift();
  EXPECT_EQ(Count(14595), 0);
  Gift();
  EXPECT_TRUE(page->mAniTree->IsPlaying("tree_shake"));
  ChristmasGift* box = Box(page);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->TypeGift(), 2);
  EXPECT_EQ(box->transform()->localPosition(), engine::Vector3(-320, -500, 0));
  // The box appears after a second; a tap while it does is ignored.
  Frames(11, 0.1f);
  ASSERT_TRUE(box->mAniControl->IsPlaying("gift_show"));
  box->OnClick();
  EXPECT_FALSE(box->mAniControl->IsPlaying("gift_open"));
  // Brings the time since the drop to 2.1 s, past the 1.8 s at which the focus effect appears, and
  // the show clip is over, so the next tap opens the box.
  Frames(10, 0.1f);
  EXPECT_TRUE(box->mGoEffectFocus->activeSelf());
  EXPECT_FALSE(page->ready());
  box->OnClick();
  EXPECT_TRUE(box->mAniControl->IsPlaying("gift_open"));
  // 1.2 s covers the second between the tap and the popup; by then the box has reported back and
  // destroyed itself.
  Frames(12, 0.1f);
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  EXPECT_TRUE(page->ready());
  EXPECT_EQ(Box(page), nullptr);
}

TEST_F(ChristmasTreeTest, ARefusedFreeShakeMakesThePageReadyAgain) {
  auto* page = Tree(Enter(1));
  ASSERT_NE(page, nullptr);
  page->onGetGift();
  EXPECT_EQ(Count(14595), 1);
  // Refused by its reply, with no server error.
  Receive<PBChristmasTreeShakeRes>(14596, "result: 0");
  EXPECT_TRUE(page->ready());
  EXPECT_EQ(Box(page), nullptr);
  // The refusal left the free count at 1, so this shake goes out without an alert.
  page->onGetGift();
  EXPECT_EQ(Count(14595), 1);
  // Refused by a server error.
  Post(MsgID::ON_SERVER_ERROR, nullptr);
  EXPECT_TRUE(page->ready());
  EXPECT_EQ(Box(page), nullptr);
  // An error with no shake on its way changes nothing.
  page->onGetGift();
  Gift();
  // The gift has already answered the shake, so this error belongs to something else and the page
  // keeps waiting for its box.
  Post(MsgID::ON_SERVER_ERROR, nullptr);
  EXPECT_FALSE(page->ready());
}

TEST_F(ChristmasTreeTest, APaidShakeIsReadyAgainOnceTheAlertIsAnswered) {
  auto* page = Tree(Enter(0));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->mGoCurGetGold->activeSelf());
  EXPECT_EQ(page->mLabelGold->text(), "25");
  page->onGetGift();
  AlertData* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->content, "Shake for 25 gold?");
  EXPECT_FALSE(page->ready());
  // Declining restores readiness and sends nothing, so the alert can be called up again.
  Answer(false);
  EXPECT_TRUE(page->ready());
  EXPECT_EQ(Count(14595), 0);
  page->onGetGift();
  ASSERT_NE(LastAlert(), nullptr);
  Answer(true);
  // No box has arrived yet: accepting the alert is enough to make the page ready.
  EXPECT_TRUE(page->ready());
  EXPECT_EQ(Count(14595), 1);
}

TEST_F(ChristmasTreeTest, BelowTheTreesLevelNothingShakes) {
  auto* page = Tree(Enter(3, 0, 40));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->mGoMaskPart->activeSelf());
  EXPECT_FALSE(page->mBottomPart->gameObject()->activeSelf());
  EXPECT_EQ(page->mLabelOpenLevel->text(), "Opens at level 40");
  device::Accelerometer::Report({2, 0, -1});
  Frames(3);
  page->onGetGift();
  // An error frees a page that awaits a shake; here none was sent and the page is locked, so the
  // try after it must fail too.
  Post(MsgID::ON_SERVER_ERROR, nullptr);
  page->onGetGift();
  EXPECT_EQ(Count(14595), 0);
  EXPECT_EQ(pm().curAlert(), nullptr);
  // Once the level is reached the tree opens and can be shaken.
  Receive<PBChristmasTreeEnterRes>(14594, Enter(3, 0, 20));
  // The same page gets a second enter reply with a level the player has, which lifts the mask and
  // restores readiness.
  EXPECT_FALSE(page->mGoMaskPart->activeSelf());
  EXPECT_TRUE(page->ready());
  page->onGetGift();
  EXPECT_EQ(Count(14595), 1);
}

TEST_F(ChristmasTreeTest, TheNextFreeShakeCountsDownThreeSecondsLonger) {
  auto* page = Tree(Enter(0, 5));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->mGoTimeLeft->activeSelf());
  UILabelCountDown* cd = page->countDown();
  ASSERT_NE(cd, nullptr);
  // The server's 5 seconds plus the 3 added by the page.
  EXPECT_EQ(cd->totalTime(), 8);
  // A notify of 30 seconds arrives during the countdown; the running one must stay, with its total
  // of 8.
  Receive<PBShakeTimesRes>(14598, "notify { free_times: 0 next_free_time_cd: 30 cost: 25 }");
  EXPECT_EQ(page->countDown(), cd);
  EXPECT_EQ(cd->totalTime(), 8);
  // 7.5 s is still short of the 8; the next 3 s carry it past the end, when the request goes out.
  Frames(75, 0.1f);
  EXPECT_EQ(Count(14597), 0);
  Frames(30, 0.1f);
  EXPECT_EQ(Count(14597), 1) << "asks for the shakes again";
  EXPECT_EQ(page->countDown(), nullptr);
  Receive<PBShakeTimesRes>(14598, "notify { free_times: 1 next_free_time_cd: 0 cost: 25 }");
  EXPECT_FALSE(page->mGoTimeLeft->activeSelf());
  EXPECT_TRUE(page->mGoCurGetFree->activeSelf());
}

// The shift grows with the height: none at 960, half at 1048, full at 1136, and no more beyond
// that, as 1334 shows.
TEST_F(ChristmasTreeTest, TallScreensMoveTheBandsApart) {
  struct Row {
    int height;
    float top, bottom;
  };
  for (const Row& r : {Row{960, 0, 0}, Row{1048, 40, -50}, Row{1136, 80, -100}, Row{1334, 80, -100}}) {
    // Set before the page is built, because the page places its bands once, in Start; each row
    // therefore closes its page and opens a new one.
    engine::Screen::SetResolution(640, r.height);
    Frame();
    auto* page = Tree();
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->mTopPart->localPosition().y, r.top, 1e-3) << r.height;
    EXPECT_NEAR(page->mBottomPart->localPosition().y, r.bottom, 1e-3) << r.height;
    pm().ClosePopup(AwardPopup::kPath);
    Frames(3);
  }
}

}  // namespace
