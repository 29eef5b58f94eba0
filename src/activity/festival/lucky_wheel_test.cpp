// The lucky wheel: its ring filled from the server, a spin's highlight from
// the answer to the won cell, the spins left and the wait for the next one;
// and the festival pages' first answer, which can come before their first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "activity/festival/festival_common.h"
#include "activity/festival/festival_test_support.h"
#include "activity/festival/lantern_page.h"
#include "activity/festival/temple_fair.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "activity/festival/lucky_wheel.h"
#include "widgets/controls/ui_label_count_down.h"

namespace {

// Drives the page with server messages given as text, so a test covers the path from the decoded
// answer through HandleMessage to what the page shows.
class LuckyWheelTest : public festtest::Scene {
 protected:
  LuckyWheelTest() {
    Ready();
    Activities({"active_id: 22 open: 1 start_time: 86400 end_time: 1893456000"});
  }
  // Shows the page and answers its first request with three spins, no wait and the given number of
  // cells. It returns null when the page does not show, so tests assert on it first.
  ActiveLuckyWheel* Wheel(int cells = 12) {
    auto* page = ShowPage<ActiveLuckyWheel>(22);
    if (!page) return nullptr;
    Receive<module_active::PBMsgLuckyWheelEnterRes>(11410, "remain_time: 0 times: 3 lucky_wheel { " + Items(cells) + "}");
    return page;
  }
  // Writes items with ids 1 to n, each with one prop of type 2, which takes the default branch of
  // onInitAward and so an item card. The amount is the same for all of them.
  static std::string Items(int n, int num = 5) {
    std::string out;
    for (int k = 1; k <= n; ++k)
      out += "item_list { item_id: " + std::to_string(k) +
             " drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: " +
             std::to_string(num) + " } } } ";
    return out;
  }
  // Delivers a spin's answer with no tap before it, which the page accepts as a spin of its own.
  void Spin(int id, int times = 2) {
    Receive<module_active::PBMsgLuckyWheelStartPlayerRes>(
        11412, "item_id: " + std::to_string(id) + " remain_time: 0 times: " + std::to_string(times));
  }
  // Runs frames until the spin ends, noting the step time in force before each step.
  std::vector<float> RunSpin(ActiveLuckyWheel* page, int* landedOn) {
    // Entry c - 1 is the wait before step c, so the list begins with the wait in force before the
    // first step.
    std::vector<float> delays{page->stepTime()};
    int seen = 0;
    *landedOn = 0;
    for (int f = 0; f < 3000 && page->spinning(); ++f) {
      // A frame of 0.01 is shorter than the shortest wait of 0.06, so no frame holds two steps and
      // no wait is missed. The limit of 3000 frames is 30 seconds, while the longest spin takes
      // under 8 with its pause.
      Frames(1, 0.01f);
      // The reset at the end puts the count back to 0, which fails this test, so the landing cell
      // noted at the last step is not overwritten.
      if (page->stepCount() > seen) {
        seen = page->stepCount();
        delays.push_back(page->stepTime());
        *landedOn = page->highlighted();
      }
    }
    delays.pop_back();  // what a step after the last would wait
    return delays;
  }
};

TEST_F(LuckyWheelTest, ASpinStepsRoundTheRingOntoTheWonCell) {
  struct Row {
    int id;
    int steps;
  };
  // Awards 3 and 4 stand on either side of the split in StepsFor, and 1 and 12 are the ends of the
  // ring.
  for (const Row& r : {Row{1, 48}, Row{3, 50}, Row{4, 39}, Row{12, 47}}) {
    EXPECT_EQ(ActiveLuckyWheel::StepsFor(r.id), r.steps) << r.id;
    ActiveLuckyWheel* page = Wheel();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->cells().size(), 12u);
    Spin(r.id);
    EXPECT_EQ(page->totalSteps(), r.steps);
    int landed = 0;
    const std::vector<float> delays = RunSpin(page, &landed);
    ASSERT_EQ(delays.size(), static_cast<size_t>(r.steps)) << r.id;
    EXPECT_EQ(landed, r.id) << "the last step leaves the highlight on the won key";
    // 0.30 down to 0.06 by the thirteenth step, 0.06 to the 36th, then rising.
    for (int c = 1; c <= r.steps; ++c) {
      // Step 13 waits 0.30 - 0.24 = 0.06, step 37 waits 0.08 and step 50, the last for award 3,
      // waits 0.34.
      const float want = c <= 13 ? 0.30f - 0.02f * static_cast<float>(c - 1)
                         : c <= 36 ? 0.06f
                                   : 0.06f + 0.02f * static_cast<float>(c - 36);
      EXPECT_NEAR(delays[static_cast<size_t>(c - 1)], want, 1e-4) << r.id << " step " << c;
    }
    // After the pause the reward shows and the wheel is reset.
    EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
    EXPECT_EQ(page->stepCount(), 0);
    EXPECT_FLOAT_EQ(page->stepTime(), 0.3f);
    EXPECT_EQ(page->highlighted(), 0);
    // Both popups are closed so that the next row opens the wheel with nothing left over from this
    // one.
    pm().ClosePopup("panels/GainPropPopup");
    pm().ClosePopup(AwardPopup::kPath);
    Frames(3);
  }
}

TEST_F(LuckyWheelTest, TheStartButtonTakesNoTapWhileASpinIsAskedForOrRunning) {
  ActiveLuckyWheel* page = Wheel();
  ASSERT_NE(page, nullptr);
  // Takes out what opening the page sent, so the counts below cover the taps.
  SentFrames();
  page->onStarRotateWheel();
  page->onStarRotateWheel();
  EXPECT_EQ(Count(11411), 1);
  Spin(5);
  // One second covers about three steps of the slow start, so the walk is far from its end.
  Frames(20, 0.05f);
  page->onStarRotateWheel();
  EXPECT_EQ(Count(11411), 0) << "still spinning";
  int landed = 0;
  RunSpin(page, &landed);
  page->onStarRotateWheel();
  EXPECT_EQ(Count(11411), 1) << "free again once the spin ended";
  // A refused spin frees the button too.
  Post(MsgID::ON_SERVER_ERROR, nullptr);
  // The tap before the error got no answer, so no action is playing and the error lowers the flag.
  page->onStarRotateWheel();
  EXPECT_EQ(Count(11411), 1);
}

TEST_F(LuckyWheelTest, ASecondAnswerStartsItsSpinFromTheFirstStep) {
  ActiveLuckyWheel* page = Wheel();
  ASSERT_NE(page, nullptr);
  Spin(2);
  // Three seconds is about half of the 49 steps for award 2, so the second answer has to break off
  // a running walk.
  Frames(300, 0.01f);
  ASSERT_GT(page->stepCount(), 5);
  Spin(9);
  EXPECT_EQ(page->stepCount(), 0);
  EXPECT_FLOAT_EQ(page->stepTime(), 0.3f);
  int landed = 0;
  const auto delays = RunSpin(page, &landed);
  // Award 9 takes 9 + 35 = 44 steps. A count carried over from the first spin would give another
  // number and another landing cell.
  EXPECT_EQ(delays.size(), 44u);
  EXPECT_EQ(landed, 9);
}

// Goes through the three states of the centre in turn on one page. The empty wheels in the later
// answers leave the cells alone and change just the spins and the wait.
TEST_F(LuckyWheelTest, SpinsLeftAndTheWaitDecideWhatTheCentreShows) {
  ActiveLuckyWheel* page = Wheel();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->mButtonStar->activeSelf());
  EXPECT_EQ(page->mLabelTimes->text(), "3");
  EXPECT_EQ(page->mLabelEndTime->text(),
            festival::DateText(86400, "Common_Data_MD") + " to " + festival::DateText(1893456000, "Common_Data_MD"));
  // No spins left, whatever the wait says.
  Receive<module_active::PBMsgLuckyWheelEnterRes>(11410, "remain_time: 50 times: 0 lucky_wheel { }");
  EXPECT_TRUE(page->mLabelEndTip->gameObject()->activeSelf());
  EXPECT_FALSE(page->mButtonStar->activeSelf());
  EXPECT_FALSE(page->mGoWord->activeSelf());
  // Two left, the next in 100 s: a countdown from 103 s, not restarted by a later answer.
  Receive<module_active::PBMsgLuckyWheelEnterRes>(11410, "remain_time: 100 times: 2 lucky_wheel { }");
  EXPECT_FALSE(page->mLabelEndTip->gameObject()->activeSelf());
  EXPECT_FALSE(page->mButtonStar->activeSelf());
  EXPECT_TRUE(page->mGoWord->activeSelf());
  UILabelCountDown* cd = UILabelCountDown::Get(page->mLabelNextTime->gameObject());
  ASSERT_NE(cd, nullptr);
  EXPECT_EQ(cd->totalTime(), 103);
  // A shorter wait arrives while the countdown runs, and the total stays at 103.
  Receive<module_active::PBMsgLuckyWheelEnterRes>(11410, "remain_time: 20 times: 2 lucky_wheel { }");
  EXPECT_EQ(cd->totalTime(), 103);
  SentFrames();
  // A hundred seconds is short of 103, so nothing is asked yet; the six seconds after that pass
  // the end.
  Frames(1000, 0.1f);
  EXPECT_EQ(Count(11409), 0);
  Frames(60, 0.1f);
  EXPECT_EQ(Count(11409), 1) << "the countdown's end asks for the wheel again";
  EXPECT_FALSE(page->countingDown());
}

// The place comes from the item's order in the list, which here matches the ids, so item k lies
// under root 12 - k.
TEST_F(LuckyWheelTest, TheFirstFillPlacesItemsRoundTheRingAndLaterFillsReuseThem) {
  auto* page = ShowPage<ActiveLuckyWheel>(22);
  ASSERT_NE(page, nullptr);
  Receive<module_active::PBMsgLuckyWheelEnterRes>(11410, "times: 1 lucky_wheel { " + Items(14) + "}");
  ASSERT_EQ(page->cells().size(), 12u) << "items past the ring's twelve places are left out";
  for (int k = 1; k <= 12; ++k) {
    LuckyWheelAward* cell = page->cell(k);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->transform()->parent(), page->mTransRoots[static_cast<size_t>(12 - k)].get()) << k;
  }
  LuckyWheelAward* first = page->cell(1);
  // A shorter list with new amounts shows that the cell is kept and redrawn: the pointer is the
  // same and 25000 now reads as 2 ten-thousands.
  Receive<module_active::PBMsgLuckyWheelEnterRes>(11410, "times: 1 lucky_wheel { " + Items(3, 25000) + "}");
  EXPECT_EQ(page->cell(1), first);
  EXPECT_EQ(first->mLabelCount->text(), "2wan");
}

TEST_F(LuckyWheelTest, AnAmountOverTenThousandIsCountedInTenThousands) {
  struct Row {
    int num;
    std::string text;
  };
  auto* page = ShowPage<ActiveLuckyWheel>(22);
  ASSERT_NE(page, nullptr);
  // The rows sit at the edge of the short form: 10000 is not over the limit, and 15000 loses its
  // remainder. They share one page, so each later row also redraws a cell that is already there.
  for (const Row& r : {Row{10000, "x10000"}, Row{15000, "1wan"}, Row{25000, "2wan"}, Row{7, "x7"}}) {
    Receive<module_active::PBMsgLuckyWheelEnterRes>(11410, "times: 1 lucky_wheel { " + Items(1, r.num) + "}");
    ASSERT_NE(page->cell(1), nullptr);
    EXPECT_EQ(page->cell(1)->mLabelCount->text(), r.text) << r.num;
    ASSERT_NE(page->cell(1)->shownCard(), nullptr);
  }
}

TEST_F(LuckyWheelTest, TheTipOfACellOnTheLeftHalfStandsAtTheCentre) {
  ActiveLuckyWheel* page = Wheel();
  ASSERT_NE(page, nullptr);
  LuckyWheelAward* left = page->cell(9);  // position 3: 180 degrees
  LuckyWheelAward* right = page->cell(3);  // position 9: 0 degrees
  ASSERT_TRUE(left && right && left->cTips);
  // The cell's x is not above 0, so the tip takes x 0 in place of the scaled value.
  left->OnPress(true);
  EXPECT_TRUE(left->cTips->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(left->cTips->transform()->localPosition().x, 0);
  right->OnPress(true);
  const engine::Transform* tipParent = right->cTips->transform()->parent();
  const engine::Vector3 p = tipParent->InverseTransformPoint(right->transform()->position());
  EXPECT_NEAR(right->cTips->transform()->localPosition().x, (p.x - 320) * 0.75f + 240, 1e-3);
  EXPECT_NEAR(right->cTips->transform()->localPosition().y, p.y + 120, 1e-3);
  right->OnPress(false);
  // Letting go starts a fade, so the tip is checked for being hidden half a second later.
  Frames(10, 0.05f);
  EXPECT_FALSE(right->cTips->gameObject()->activeSelf());
}

TEST_F(LuckyWheelTest, TallScreensRaiseTheUpperBlock) {
  struct Row {
    int height;
    float y;
  };
  // The factor runs from 0 at height 960 to 1 at 1136 and stays at 1 above that. Height 1048 is
  // half-way, 88 of 176, which gives 45.
  for (const Row& r : {Row{960, 0}, Row{1048, 45}, Row{1136, 90}, Row{1334, 90}}) {
    // Set before the page is shown, because Start reads the height factor when it places the
    // block.
    engine::Screen::SetResolution(640, r.height);
    Frame();
    auto* page = ShowPage<ActiveLuckyWheel>(22);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->mTransTop->localPosition().y, r.y, 1e-3) << r.height;
    pm().ClosePopup(AwardPopup::kPath);
    Frames(3);
  }
}

}  // namespace

namespace {

// A page is given its data and asks the server as it is made; the answer can
// come in before the page's first frame.
class FestivalPagesTest : public festtest::Scene {
 protected:
  FestivalPagesTest() { Ready({"FairAwardConfigs"}); }
  // Makes the page straight from its prefab and gives it data without running a frame, so Start
  // has had no turn when the test posts its answer. Null means that the prefab or the component
  // was not found.
  template <class Page>
  Page* Made(AwardType type) {
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(
        std::string(AwardPopup::kTemplatePrefix) + AwardConfig::getAwardTemplateName(type));
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab, config->popupCanvas.get());
    auto* page = go->GetComponent<Page>();
    if (page) page->setData(AwardClass{});
    return page;
  }
};

TEST_F(FestivalPagesTest, AnAnswerBeforeThePagesFirstFrameIsApplied) {
  auto* wheel = Made<ActiveLuckyWheel>(AwardType::LuckyWheel);
  ASSERT_NE(wheel, nullptr);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("times", 2);
  bundle->setValue("nexttime", 0);
  // One default item with no drop list is enough here, since the test reads the label of spins
  // left.
  bundle->setValue("list", std::vector<module_active::PBLuckyWheelItem>(1));
  Post(MsgID::LUCKYWHEEL_ENTER, bundle);
  EXPECT_EQ(wheel->mLabelTimes->text(), "2");

  auto* lanterns = Made<YuanXiaoActiveLamp>(AwardType::YXLantern);
  ASSERT_NE(lanterns, nullptr);
  bundle = std::make_shared<Bundle>();
  bundle->setValue("lantern", std::vector<module_active::PBLantern>(2));
  bundle->setValue("word", std::vector<module_active::PBWordCollectTask>());
  Post(MsgID::YUANXIAO_LANTERN_ENTER, bundle);
  EXPECT_NE(lanterns->mLampPart->lantern(1), nullptr);

  auto* fair = Made<FairTempleActive>(AwardType::FairTemple);
  ASSERT_NE(fair, nullptr);
  bundle = std::make_shared<Bundle>();
  // Position 1 lies on the board, and a multiplier of 1 keeps the multiplier sign hidden.
  for (const char* key : {"multiAward", "curPos", "free", "cost"}) bundle->setValue(key, 1);
  bundle->setValue("version", 7);
  bundle->setValue("list", std::vector<module_active::PBTempleFairGridInfo>(3));
  Post(MsgID::FAIRTEMPLE_ACTIVE_ENTER, bundle);
  EXPECT_EQ(fair->version(), 7);
  // Squares are keyed from 0, so index 2 is the last of the three.
  EXPECT_NE(fair->square(2), nullptr);
}

}  // namespace
