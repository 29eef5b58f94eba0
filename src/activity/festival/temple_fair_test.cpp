// The temple fair: the board from the server, a roll's toss and hops, what the
// square reached grants, the squares' looks and their tip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity/festival/festival_test_support.h"
#include "activity/festival/temple_fair.h"
#include "engine/debug.h"
#include "engine/test_support.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/ui_label.h"

namespace {

using module_active::PBMsgEnterTempleFairRes;
using module_active::PBMsgTempleFairGoRes;

// Fixture for a page fed by hand-written server messages. Fair opens the page with a board, Roll
// presses the die and answers it, and Hops runs frames until the figure rests. Message 11395
// carries a board and 11397 a roll's result; 11394 and 11396 are the page's requests for them.
class TempleFairTest : public festtest::Scene {
 protected:
  TempleFairTest() {
    // Squares find their row by awardType. Rows 2 and 4 are plain awards; the negative rows serve
    // the special squares, so a start square reads row -1 and a forward square row -5. The 10 in
    // row 2's propsNum is a factor in the amounts checked further down.
    AddRows(ConfigFile::fair_award_config,
            "row { awardType: 2 icon_name: \"fair_gold\" title: \"Gold\" awardDes: \"A pouch of gold.\" propsType: 1 propsId: 3 propsNum: 10 resId: 10001 talkDes: \"Lucky you!\" effect: 1 }\n"
            "row { awardType: 4 icon_name: \"fair_box\" title: \"Little gift\" awardDes: \"A small box.\" propsType: 2 propsId: 3001 propsNum: 1 resId: 10001 talkDes: \"A gift!\" effect: 0 }\n"
            "row { awardType: -1 icon_name: \"\" title: \"Start\" awardDes: \"Where it begins.\" talkDes: \"\" }\n"
            "row { awardType: -3 icon_name: \"fair_big\" title: \"Big gift\" awardDes: \"The big one.\" talkDes: \"\" }\n"
            "row { awardType: -4 icon_name: \"\" title: \"Multiplier\" awardDes: \"More of the next.\" talkDes: \"\" }\n"
            "row { awardType: -5 icon_name: \"\" title: \"Forward\" awardDes: \"Move on.\" talkDes: \"\" }\n");
    Ready({"FairAwardConfigs"});
    // Opens activity 17, the id that the tests pass to ShowPage.
    Activities({"active_id: 17 open: 1"});
  }
  // The board of 16: square i of `kinds` (S start, C common, L little, B big, M multiplier, F forward).
  static std::string Board(const std::string& kinds, int pos, int multi = 1, int free = 1, int num = 2) {
    std::string out = "multi_award: " + std::to_string(multi) + " cur_grid_pos: " + std::to_string(pos) +
                      " remain_free_count: " + std::to_string(free) + " cur_buy_need_cost: 20 version: 9 ";
    for (char k : kinds) {
      // Any letter other than S, C, L, B and M becomes type 6, a forward square. Every square gets
      // award type 2 and the same num, which a forward square reads as its steps and a multiplier
      // as its factor.
      const int type = k == 'S' ? 1 : k == 'C' ? 2 : k == 'L' ? 3 : k == 'B' ? 4 : k == 'M' ? 5 : 6;
      out += "grid_info_list { grid_type: " + std::to_string(type) + " award_type: 2 award_num: " + std::to_string(num) + " } ";
    }
    return out;
  }
  FairTempleActive* Fair(const std::string& board) {
    auto* page = ShowPage<FairTempleActive>(17);
    if (!page) return nullptr;
    Receive<PBMsgEnterTempleFairRes>(11395, board);
    // Drains what opening the page sent, so that later counts hold only the requests made by the
    // test itself.
    SentFrames();
    return page;
  }
  // Presses the die and answers at once with no free roll left. The text in more is appended to
  // the reply, so it should hold only fields not already set here.
  void Roll(FairTempleActive* page, int dice, const std::string& more = "") {
    page->onShakeDice();
    Receive<PBMsgTempleFairGoRes>(11397, "dice_point: " + std::to_string(dice) +
                                             " multi_award: 1 cur_buy_need_cost: 20 remain_free_count: 0 " + more);
  }
  // Frames until the figure stands still, counting the hops made.
  int Hops(FairTempleActive* page, int limit = 400) {
    // The limit of 400 frames at 0.05 s allows 20 s, so a figure that never stops fails the test
    // instead of hanging it. The wait covers the toss as well as the hops, and any further move
    // from a forward square is counted in.
    const int start = page->curIndex();
    for (int f = 0; f < limit && page->moving(); ++f) Frames(1, 0.05f);
    return page->curIndex() - start;
  }
};

// Follows a plain roll from end to end: the request, the lock, the hops, the die's face, the price
// and the award. Square 3 is not the last one, so no new board may be asked for.
TEST_F(TempleFairTest, ARollOfThreeHopsThreeSquaresAndGrantsOnlyTheLast) {
  auto* page = Fair(Board("SCCCCCCCCCCCCCCC", 0));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->version(), 9);
  ASSERT_NE(page->square(15), nullptr);
  EXPECT_EQ(page->mGoRole->transform()->localPosition(), page->mGeRoots[0]->localPosition());
  page->onShakeDice();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  // The roll must name the board it was made on, here version 9 from the board message.
  EXPECT_EQ(Body<module_active::PBMsgTempleFairGoReq>(sent[0]).version(), 9);
  Receive<PBMsgTempleFairGoRes>(11397, "dice_point: 3 multi_award: 1 cur_buy_need_cost: 20 remain_free_count: 0");
  EXPECT_TRUE(page->moving());
  EXPECT_EQ(Hops(page), 3);
  EXPECT_EQ(page->curIndex(), 3);
  EXPECT_EQ(page->mSpriteDice->spriteName(), "icon_touzi3");
  // The reply leaves no free roll, so the price and the gold icon take the place of the free
  // count.
  EXPECT_EQ(page->mLabelCost->text(), "20 gold a roll");
  EXPECT_TRUE(page->mGoIconGold->activeSelf());
  // Compared with a tolerance because the figure arrives by a tween, unlike the exact check at the
  // start.
  EXPECT_NEAR((page->mGoRole->transform()->localPosition() - page->mGeRoots[3]->localPosition()).magnitude(), 0, 1e-3);
  // Starts at 1 to leave out the start square. Squares 1 and 2 are passed over and must stay
  // unclaimed.
  for (int i = 1; i < 16; ++i) EXPECT_EQ(page->square(i)->giftGot(), i == 3) << i;
  EXPECT_TRUE(page->fTalk->gameObject()->activeSelf());
  EXPECT_EQ(Count(11394), 0);
}

// 13 + 5 would be 18, but the board ends at 15, so two hops are made. Landing on the last square
// still grants its award before the new board is wanted.
TEST_F(TempleFairTest, ARollPastTheLastSquareStopsThereAndAsksForANewBoard) {
  auto* page = Fair(Board("SCCCCCCCCCCCCCCC", 13));
  ASSERT_NE(page, nullptr);
  Roll(page, 5);
  // 15 frames make 0.75 s: the 0.6 s toss is over while the first 0.6 s hop is still in the air.
  // The figure therefore still counts as being on 13, and Hops below sees both hops.
  Frames(15, 0.05f);
  EXPECT_EQ(page->endIndex(), 15) << "cut to two hops";
  EXPECT_EQ(Hops(page), 2);
  EXPECT_TRUE(page->square(15)->giftGot());
  EXPECT_EQ(Count(11394), 1);
}

// Covers both locks on the die: first the wait for an answer, then the movement. Count takes the
// frames it counts, so each expectation covers only the presses since the one before.
TEST_F(TempleFairTest, TheDieTakesNoClickWhileARollIsPendingOrTheFigureMoves) {
  auto* page = Fair(Board("SCCCCCCCCCCCCCCC", 0));
  ASSERT_NE(page, nullptr);
  page->onShakeDice();
  page->onShakeDice();
  EXPECT_EQ(Count(11396), 1);
  Receive<PBMsgTempleFairGoRes>(11397, "dice_point: 2 multi_award: 1");
  // One second in, the toss is done and the first of the two hops is under way.
  Frames(20, 0.05f);
  page->onShakeDice();
  EXPECT_EQ(Count(11396), 0);
  Hops(page);
  page->onShakeDice();
  EXPECT_EQ(Count(11396), 1);
  // A roll refused for want of diamonds frees the die.
  Post(MsgID::FAIRTEMPLE_ACTIVE_RESETDICE, nullptr);
  // The press before this one was never answered, so only the reset message can have freed the
  // die.
  page->onShakeDice();
  EXPECT_EQ(Count(11396), 1);
}

// The roll of 2 lands on the F square, whose award_num is Board's default of 2, so the figure
// moves on to 4 by itself. The die stays locked from the roll to the final square.
TEST_F(TempleFairTest, AForwardSquareMovesOnHalfASecondAfterLanding) {
  auto* page = Fair(Board("SCFCCCCCCCCCCCCC", 0));
  ASSERT_NE(page, nullptr);
  Roll(page, 2);
  // Stops in the frame that reaches square 2. Hops cannot be used here, since the figure keeps
  // moving through the pause and would run on to 4.
  for (int f = 0; f < 400 && page->curIndex() < 2; ++f) Frames(1, 0.05f);
  ASSERT_EQ(page->curIndex(), 2);
  EXPECT_TRUE(page->moving()) << "the die stays locked";
  EXPECT_EQ(page->endIndex(), 4);
  // 8 frames make 0.4 s, just short of the half second.
  Frames(8, 0.05f);
  EXPECT_EQ(page->curIndex(), 2) << "waits half a second";
  EXPECT_EQ(Hops(page), 2);
  EXPECT_EQ(page->curIndex(), 4);
  EXPECT_FALSE(page->moving());
  EXPECT_TRUE(page->square(4)->giftGot());
}

// Three rolls on one page: onto the multiplier, onto a square that uses it, and onto one with no
// multiplier left. The board starts with a multiplier of 2, so the badge is already up before the
// first roll.
TEST_F(TempleFairTest, AMultiplierShowsItsDigitsAndTheNextAwardIsMultiplied) {
  auto* page = Fair(Board("SMCCCCCCCCCCCCCC", 0, 2, 1, 3));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->mGoMultAward->activeSelf());
  EXPECT_EQ(page->mGoMultCout->spriteNames(), FairTempleActive::getSpritesName(2));
  Roll(page, 1);
  Hops(page);
  EXPECT_TRUE(page->mGoMultAward->activeSelf());
  // The 3 is the square's own award_num; the reply to this roll says multi_award 1.
  EXPECT_EQ(page->mGoMultCout->spriteNames(), std::vector<std::string>{"txt_33X43_3"});
  page->onShakeDice();
  Receive<PBMsgTempleFairGoRes>(11397, "dice_point: 1 multi_award: 2 cur_buy_need_cost: 20 remain_free_count: 0");
  Hops(page);
  EXPECT_FALSE(page->mGoMultAward->activeSelf());
  ASSERT_NE(page->fTalk->icon(), nullptr);
  // The reply's multiplier 2, times propsNum 10 from row 2, times the square's award_num 3.
  EXPECT_EQ(page->fTalk->icon()->itemNum(), 60) << "2 x 10 x 3";
  ItemCtrlBase* icon = page->fTalk->icon();
  page->onShakeDice();
  Receive<PBMsgTempleFairGoRes>(11397, "dice_point: 1 multi_award: 1 cur_buy_need_cost: 20 remain_free_count: 0");
  Hops(page);
  EXPECT_EQ(page->fTalk->icon(), icon) << "the award icon is made once";
  // The same icon is filled again: 1 x 10 x 3.
  EXPECT_EQ(icon->itemNum(), 30);
  // The count's badge and its figures lie over the award's card.
  ASSERT_NE(icon->baseCard(), nullptr);
  // A widget with a greater depth is drawn over the others, so every widget of the card must stay
  // below both the badge and its figures.
  const auto* badge = icon->_number->GetComponent<uikit::UIWidget>();
  ASSERT_NE(badge, nullptr);
  for (const uikit::UIWidget* w : icon->baseCard()->gameObject()->GetComponentsInChildren<uikit::UIWidget>(true)) {
    EXPECT_LT(w->depth(), badge->depth()) << w->gameObject()->name();
    EXPECT_LT(w->depth(), icon->_laberNumber->depth()) << w->gameObject()->name();
  }
  // The award's card and its name lie inside the talk's frame, under the talk's line.
  icon->_labelName->set_text("Gold");
  Frames(1);
  const engine::Transform* window = page->fTalk->transform()->Find("Window");
  const engine::Bounds frame = prefab_kit::layout::Area(window->Find("Frame"));
  EXPECT_EQ(prefab_kit::layout::Overhang(frame, prefab_kit::layout::PrintedArea(icon->_labelName.get())), "");
  EXPECT_EQ(prefab_kit::layout::Overhang(frame, prefab_kit::layout::Area(icon->baseCard()->transform())), "");
  EXPECT_FALSE(prefab_kit::layout::Overlap(prefab_kit::layout::Area(icon->baseCard()->transform()),
                                           prefab_kit::layout::PrintedArea(window->Find("Line")->GetComponent<uikit::UILabel>())));
}

// A big gift takes its contents from the drop_list of the roll's reply, not from an award row, and
// shows them in the popup in place of the figure's talk.
TEST_F(TempleFairTest, ABigGiftOpensTheGainPopupWithTheRollsDrops) {
  auto* page = Fair(Board("SBCCCCCCCCCCCCCC", 0));
  ASSERT_NE(page, nullptr);
  Roll(page, 1, "drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 5 } }");
  Hops(page);
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  EXPECT_FALSE(page->fTalk->gameObject()->activeSelf());
}

// getSpritesName is static and needs no page. The page is opened only to see that a multiplier of
// 1 leaves the badge hidden.
TEST_F(TempleFairTest, MultiplierDigitsAreOneSpritePerDigit) {
  EXPECT_EQ(FairTempleActive::getSpritesName(12), (std::vector<std::string>{"txt_33X43_1", "txt_33X43_2"}));
  EXPECT_EQ(FairTempleActive::getSpritesName(5), std::vector<std::string>{"txt_33X43_5"});
  auto* page = Fair(Board("SCCCCCCCCCCCCCCC", 0, 1));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->mGoMultAward->activeSelf());
}

TEST_F(TempleFairTest, SquaresTakeTheirLookFromTheirKind) {
  // One square for each look, by index: 0 start, 1 and 2 common, 3 and 4 little gifts, 5 big gift,
  // 6 forward, 7 multiplier. The last two are not in the order of their types: type 6 comes before
  // type 5.
  auto* page = Fair("cur_grid_pos: 0 version: 1 "
                    "grid_info_list { grid_type: 1 } "
                    "grid_info_list { grid_type: 2 award_type: 2 award_num: 1 } "
                    "grid_info_list { grid_type: 2 award_type: 2 award_num: 5 } "
                    "grid_info_list { grid_type: 3 award_type: 2 award_num: 1 } "
                    "grid_info_list { grid_type: 3 award_type: 2 award_num: 1 is_got_award: true } "
                    "grid_info_list { grid_type: 4 } "
                    "grid_info_list { grid_type: 6 award_num: 2 } "
                    "grid_info_list { grid_type: 5 award_num: 3 } ");
  ASSERT_NE(page, nullptr);
  FairActiveGezi* start = page->square(0);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->mGoBgStart->activeSelf());
  EXPECT_EQ(start->DType(), -1);
  EXPECT_FALSE(page->square(1)->mGoItemNum->activeSelf()) << "a count of 1 shows no badge";
  EXPECT_TRUE(page->square(2)->mGoItemNum->activeSelf());
  EXPECT_EQ(page->square(2)->mLabelNum->text(), "x5");
  EXPECT_TRUE(page->square(2)->mGoEffectQuan->activeSelf()) << "row 2 has the ring";
  FairActiveGezi* little = page->square(3);
  // Its award_type is 2, which would give row 2 if the kind did not come first.
  EXPECT_EQ(little->DType(), 4) << "a little gift reads row 4 whatever its award type";
  EXPECT_EQ(little->ItemTitle(), "Little gift");
  EXPECT_TRUE(little->idling());
  EXPECT_TRUE(page->square(4)->mGoMask->activeSelf());
  // Square 4 differs from square 3 only by is_got_award, which brings the mask and ends the idle
  // motion.
  EXPECT_FALSE(page->square(4)->idling()) << "a got square does not bob";
  EXPECT_TRUE(page->square(5)->BigGift());
  EXPECT_TRUE(page->square(5)->mGoEffect->activeSelf());
  EXPECT_EQ(page->square(6)->mLabelSpecil->text(), "Forward 2");
  EXPECT_EQ(page->square(6)->DType(), -5);
  EXPECT_EQ(page->square(7)->mLabelSpecil->text(), "Awards x3");
  // The board has eight squares, so index 8 is the first one without a square.
  EXPECT_EQ(page->square(8), nullptr) << "only the squares the server sent";
}

// The background grows by what the description prints beyond one line. With one line at 40, a
// print of 80 would make d 40 and the background 40 units taller.
TEST_F(TempleFairTest, TheTipGrowsWithItsDescription) {
  auto* page = Fair(Board("SCCCCCCCCCCCCCCC", 0));
  ASSERT_NE(page, nullptr);
  FairItemShow* tip = page->cInfo.get();
  ASSERT_NE(tip, nullptr);
  // The height and the line's place are read before any text is set, as the base that both cases
  // are compared with.
  const int height = tip->_background->height();
  const engine::Vector3 line = tip->_line->transform()->localPosition();
  tip->_textDesc->set_fontSize(40);  // one line prints 40 units high
  tip->setItem("Gold", "A pouch.");
  ASSERT_FLOAT_EQ(tip->_textDesc->printedSize().y, 40);
  EXPECT_EQ(tip->_background->height(), height);
  EXPECT_EQ(tip->_line->transform()->localPosition(), line);
  tip->setItem("Gold", "A pouch of gold, heavy with coins, tied with a red cord, found under the stall.");
  const float d = tip->_textDesc->printedSize().y - 40;
  // Makes sure that the long text really wraps; on one line the checks below would prove nothing.
  ASSERT_GT(d, 0);
  // The height is a whole number, so the growth is rounded; the line's position below keeps the
  // fraction.
  EXPECT_EQ(tip->_background->height(), height + engine::Mathf::RoundToInt(d));
  EXPECT_NEAR(tip->_line->transform()->localPosition().y, line.y + d, 1e-3);
  // The top part sits at the background's full height, so it has to be moved whenever the height
  // changes.
  EXPECT_FLOAT_EQ(tip->_tops->transform()->localPosition().y, static_cast<float>(tip->_background->height()));
  // Pressing a square shows its tip; letting go fades it out.
  page->onPressCheckItem(true, page->square(2));
  EXPECT_TRUE(tip->gameObject()->activeSelf());
  EXPECT_EQ(tip->_textName->text(), "Gold");
  page->onPressCheckItem(false, page->square(2));
  // Half a second of frames for the fade, after which the tip is switched off and not merely
  // transparent.
  Frames(10, 0.05f);
  EXPECT_FALSE(tip->gameObject()->activeSelf());
}

// Every square of the ring, its ring of light shown, lies on the page's ground, the bottom row too.
TEST_F(TempleFairTest, EverySquareLiesOnThePagesGround) {
  auto* page = Fair(Board("SCCCCCCCCCCCCCCC", 0));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->_background1.get(), nullptr);
  const engine::Transform* ground = page->_background1->transform();
  for (int i = 0; i < 16; ++i) {
    FairActiveGezi* square = page->square(i);
    ASSERT_NE(square, nullptr) << i;
    // Switched on by hand, so that each square is measured with its ring whatever its row says.
    square->mGoEffectQuan->SetActive(true);
    EXPECT_EQ(prefab_kit::layout::Overhang(ground, square->transform()), "") << "square " << i;
  }
}

// With 16 squares the valid positions are 0 to 15, so 16 is the first one out of range. The figure
// starts on 4 to show that it is not sent back to the start.
TEST_F(TempleFairTest, AnInvalidPositionLeavesTheFigureWhereItIs) {
  auto* page = Fair(Board("SCCCCCCCCCCCCCCC", 4));
  ASSERT_NE(page, nullptr);
  const engine::Vector3 at = page->mGoRole->transform()->localPosition();
  engine::QuietLog quiet;
  engine::LogCapture log;
  Receive<PBMsgEnterTempleFairRes>(11395, Board("SCCCCCCCCCCCCCCC", 16));
  // Matched letter by letter, spelling and leading space included; rewording the log message
  // breaks this test.
  EXPECT_TRUE(log.Contains(" curPos is Errow :16"));
  EXPECT_EQ(page->mGoRole->transform()->localPosition(), at);
}

// The block's height follows the screen in a straight line between 960 and 1136 and then stays
// put. 1048 is halfway, so it gives 235 + 85 / 2 = 277.5, while 1334 gets the same 320 as 1136.
TEST_F(TempleFairTest, TallScreensRaiseTheTopBlock) {
  struct Row {
    int height;
    float y;
  };
  for (const Row& r : {Row{960, 235}, Row{1048, 277.5f}, Row{1136, 320}, Row{1334, 320}}) {
    // Set before the page is shown, since the page is built for the screen it finds.
    engine::Screen::SetResolution(640, r.height);
    Frame();
    auto* page = ShowPage<FairTempleActive>(17);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->mTranTopPart->localPosition().y, r.y, 1e-3) << r.height;
    // Closes the whole hall, so that the next height gets a newly built page; the frames after it
    // let the closing finish.
    pm().ClosePopup(AwardPopup::kPath);
    Frames(3);
  }
}

}  // namespace
