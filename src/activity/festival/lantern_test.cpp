// The lantern festival: the grid of lanterns and their pulse, buying one open
// and the poem it shows, the words collected and spent, and the exchange bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity/festival/festival_test_support.h"
#include "activity/festival/lantern_page.h"
#include "engine/screen.h"
#include "prefab_kit/layout_test_support.h"
#include "tween/action/action_player.h"

namespace {

using module_active::PBMsgLanternExchangeAwardRes;
using module_active::PBMsgLanternInfoRes;
using module_active::PBMsgOpenLanternConsumeRes;
using module_active::PBMsgOpenLanternRes;

// Drives the real page with server replies written as protobuf text. Page opens it and feeds the
// enter reply, Opened feeds the reply to a purchase, and the tests then look at the page's parts,
// its word list and the messages it sent. Fields left out of a reply keep their protobuf defaults,
// so "lanterns { }" is a closed lantern.
class LanternTest : public festtest::Scene {
 protected:
  // Item 3001, "Jade", is the reward used by the item lanterns and the exchange tasks below, and
  // activity 18 is the one Page opens.
  LanternTest() {
    AddRows(ConfigFile::item_config, "row { ItemId: 3001 ItemName: \"Jade\" ItemType: 2 ItemColor: 3 }");
    Ready();
    Activities({"active_id: 18 open: 1"});
  }
  // An empty reply leaves the page as it is before the server has answered. The result may be
  // null, so each test asserts on it before using it. Taking the sent frames at the end leaves
  // later counts with only what the test itself causes.
  YuanXiaoActiveLamp* Page(const std::string& reply = "") {
    auto* page = ShowPage<YuanXiaoActiveLamp>(18);
    if (!page || reply.empty()) return page;
    Receive<PBMsgLanternInfoRes>(11391, reply);
    SentFrames();
    return page;
  }
  static std::string Closed(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "lanterns { is_opened: false } ";
    return out;
  }
  // The lantern argument is the inside of the message, so a caller can give it a word or a drop
  // list. The index is sent as given, even when it lies outside the page's list.
  void Opened(int index, const std::string& lantern, int poetry = 0) {
    Receive<PBMsgOpenLanternRes>(11387, "index: " + std::to_string(index) + " poetry_id: " + std::to_string(poetry) +
                                            " lantern { " + lantern + " }");
  }
};

// Steps are 120 units from a first cell at (-180, 180). Index 5 is column 1 of row 1, so x is -180
// + 120 = -60 and y is 180 - 120 = 60; index 15 ends at (180, -180).
TEST_F(LanternTest, LanternsFillTheGridFourByFourFromTheTopLeft) {
  struct Row {
    int index;
    float x, y;
  };
  for (const Row& r : {Row{0, -180, 180}, Row{3, 180, 180}, Row{5, -60, 60}, Row{10, 60, -60}, Row{15, 180, -180}})
    EXPECT_EQ(YuanXiaoActivePartlamp::getPositionbyIndex(r.index), engine::Vector3(r.x, r.y, 0)) << r.index;
  // One lantern more than the grid holds, to show that the seventeenth is ignored while the first
  // sixteen are still built.
  auto* page = Page(Closed(17));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Count(11390), 0);
  for (int i = 0; i < 16; ++i) {
    DengLongItem* lantern = page->mLampPart->lantern(i);
    ASSERT_NE(lantern, nullptr) << i;
    EXPECT_EQ(lantern->transform()->localPosition(), YuanXiaoActivePartlamp::getPositionbyIndex(i));
    EXPECT_TRUE(lantern->mGoLamp->activeSelf());
    EXPECT_FALSE(lantern->mGoCard->activeSelf());
  }
  EXPECT_EQ(page->mLampPart->lantern(16), nullptr) << "the grid holds sixteen";
}

// The tip is one line on the page's ground, below the grid's last row, on every screen height.
TEST_F(LanternTest, TheTipLiesOnThePagesGroundBelowTheGrid) {
  ShippedTexts();
  for (int height : {960, 1136}) {
    SCOPED_TRACE(height);
    // The resolution is set before the page opens because the page reads the height factor only
    // once, in Start.
    engine::Screen::SetResolution(640, height);
    auto* page = Page(Closed(16));
    ASSERT_NE(page, nullptr);
    Frame();
    const engine::Transform* ground = page->_background1->transform();
    const engine::Transform* tip = page->mLabelTip->transform();
    EXPECT_EQ(page->mLabelTip->text(), LanguageUtil::Get("FestivalActive_wordTip"));
    EXPECT_NE(page->mLabelTip->text(), "Collect words") << "the shipped tip, not a stand-in";
    // The printed text may be at most half a unit taller than the label, which allows for rounding
    // but not for a second line.
    EXPECT_LE(page->mLabelTip->printedSize().y, static_cast<float>(page->mLabelTip->height()) + 0.5f);
    EXPECT_EQ(prefab_kit::layout::Overhang(ground, tip), "");
    // Each lantern's body is tested by itself against the tip and the ground, so a failure names
    // the lantern that is out of place.
    for (int i = 0; i < 16; ++i) {
      const engine::Transform* body = page->mLampPart->lantern(i)->mGoLantern->transform();
      EXPECT_FALSE(prefab_kit::layout::Overlap(body, tip)) << "lantern " << i;
      EXPECT_EQ(prefab_kit::layout::Overhang(ground, body), "") << "lantern " << i;
    }
    for (const char* tab : {"Top/TabLanterns", "Top/TabWords"})
      EXPECT_FALSE(prefab_kit::layout::Overlap(page->transform()->Find(tab), page->mLampPart->transform())) << tab;
    // The popup is closed and given three frames, so the next height starts with a newly opened
    // page.
    pm().ClosePopup(AwardPopup::kPath);
    Frames(3);
  }
}

TEST_F(LanternTest, ClosedLanternsPulseWithTheScriptAsWrittenUntilOneOpens) {
  auto* page = Page(Closed(4));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->mLampPart->IfAnimation());
  const auto pulsing = page->mLampPart->pulsing();
  ASSERT_EQ(pulsing.size(), 4u) << "the script with its extra closing parenthesis plays";
  // A lantern swells and springs back within its 17 s wait and the 0.72 s pulse.
  DengLongItem* first = page->mLampPart->lantern(0);
  ASSERT_NE(first, nullptr);
  bool shrank = false;
  // 200 frames of 0.1 s make 20 s, more than the longest wait and pulse together. With linear
  // scaling the size is under 0.95 from 0.025 s to 0.16 s into the pulse, a span longer than one
  // frame, so the sampling cannot step over it.
  for (int f = 0; f < 200 && !shrank; ++f) {
    Frames(1, 0.1f);
    shrank = first->GoLamp()->transform()->localScale().x < 0.95f;
  }
  EXPECT_TRUE(shrank);
  // Any opened lantern ends the pulse for the whole grid, not just for itself: the flag drops and
  // no player is left running.
  Opened(2, "is_opened: true word_id: 3");
  EXPECT_FALSE(page->mLampPart->IfAnimation());
  EXPECT_TRUE(page->mLampPart->pulsing().empty());
  // A later enter reply with one lantern open starts no pulse.
  Receive<PBMsgLanternInfoRes>(11391, Closed(2) + "lanterns { is_opened: true word_id: 3 } lanterns { }");
  EXPECT_TRUE(page->mLampPart->pulsing().empty());
}

TEST_F(LanternTest, AnOpenedLanternTurnsOverToItsWordOrItsItem) {
  auto* page = Page(Closed(3));
  ASSERT_NE(page, nullptr);
  Opened(0, "is_opened: true word_id: 7", 0);
  DengLongItem* word = page->mLampPart->lantern(0);
  ASSERT_NE(word, nullptr);
  EXPECT_TRUE(word->IsOpen());
  // The lantern counts as open as soon as the reply is handled, but the lamp stays visible until
  // the turn has played, so the picture is checked again half a second later.
  EXPECT_TRUE(word->mGoLamp->activeSelf()) << "still turning";
  Frames(5, 0.1f);
  EXPECT_FALSE(word->mGoLamp->activeSelf());
  EXPECT_TRUE(word->mGoCard->activeSelf());
  EXPECT_TRUE(word->mGoWordItem->activeSelf());
  // The sprite name is the fixed prefix followed by the word id, here 7.
  EXPECT_EQ(word->mSpriteWord->spriteName(), "icon_word_yx7");
  EXPECT_EQ(page->words(), std::vector<int32_t>{7});
  // An item lantern shows its card with the count; a count of 0 shows no text.
  Opened(1, "is_opened: true drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1200000 } }");
  Frames(5, 0.1f);
  DengLongItem* item = page->mLampPart->lantern(1);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->card(), nullptr);
  // Passes when the word part is hidden or when its sprite is not that of word 7; either way the
  // item lantern does not show the first lantern's word.
  EXPECT_FALSE(item->mGoWordItem->activeSelf() && item->mSpriteWord->spriteName() == "icon_word_yx7");
  EXPECT_EQ(item->mLabelCount->text(), "x" + LanguageUtil::CompressNumber(1200000));
  Opened(2, "is_opened: true drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 0 } }");
  Frames(5, 0.1f);
  EXPECT_EQ(page->mLampPart->lantern(2)->mLabelCount->text(), "");
  // Opened lanterns take no tap; a closed one asks for its price each time.
  SentFrames();
  word->onClickBox();
  EXPECT_EQ(Count(11388), 0);
  // An index outside the list only stops the pulse.
  Opened(9, "is_opened: true word_id: 8");
  // Index 9 is past the three lanterns, so onOpen returns before it reaches the word list and word
  // 8 is not collected.
  EXPECT_EQ(page->words(), std::vector<int32_t>{7});
}

TEST_F(LanternTest, TheScrollRollsUpThenUnrollsThePoem) {
  auto* page = Page(Closed(3));
  ASSERT_NE(page, nullptr);
  YXWordList* poem = page->mLampPart->poePanel.get();
  ASSERT_NE(poem, nullptr);
  // The last argument picks the poem: 0 has two lines, while 1, used further down, leaves both
  // labels empty.
  Opened(0, "is_opened: true word_id: 2", 0);
  EXPECT_TRUE(poem->gameObject()->activeSelf());
  // The header's default is 0.3, so both 0.1 here and 0.2 for the second opening show that the
  // time was set by the opening itself.
  EXPECT_FLOAT_EQ(poem->mCloseTime, 0.1f) << "a rolled-up scroll rolls up quickly";
  Frames(10, 0.1f);
  EXPECT_EQ(poem->mLabelUp->text(), "Moon over the willow");
  EXPECT_EQ(poem->mLabelDown->text(), "Lanterns on the river");
  // The left end has reached lEndPos and the clip region cEndPos. Both are moved over time, hence
  // the small tolerance.
  EXPECT_NEAR(poem->mLeftRoot->localPosition().x, -302, 1e-3);
  EXPECT_NEAR(poem->mPanel->baseClipRegion().z, 640, 1e-3);
  // A second opening rolls the open scroll up over 0.2 s; a poem of one line leaves it empty.
  Opened(1, "is_opened: true word_id: 3", 1);
  EXPECT_FLOAT_EQ(poem->mCloseTime, 0.2f);
  Frames(10, 0.1f);
  EXPECT_EQ(poem->mLabelUp->text(), "");
  EXPECT_EQ(poem->mLabelDown->text(), "");
  poem->OnClick();
  EXPECT_FALSE(poem->gameObject()->activeSelf());
}

TEST_F(LanternTest, APriceIsConfirmedOnceAtATime) {
  auto* page = Page(Closed(3));
  ASSERT_NE(page, nullptr);
  page->mLampPart->lantern(1)->onClickBox();
  page->mLampPart->lantern(1)->onClickBox();
  // Both taps send a request, because the page raises its flag when a price arrives and not when a
  // lantern is tapped.
  EXPECT_EQ(Count(11388), 2);
  const std::string price = "index: 1 consume { props_list { props_type: 1 props_id: 3 props_num: 30 } }";
  Receive<PBMsgOpenLanternConsumeRes>(11389, price);
  // The first price has raised isRequest, so this one is dropped and does not queue a second alert
  // behind the first.
  Receive<PBMsgOpenLanternConsumeRes>(11389, price);
  AlertData* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->content, "Open for 30 gold?");
  EXPECT_EQ(pm().alertQueueLength(), 0u) << "the second price is dropped";
  EXPECT_TRUE(page->asking());
  Answer(false);
  EXPECT_FALSE(page->asking());
  // Cancelling sends no purchase but does lower the flag, which is why the same price can ask
  // again below.
  EXPECT_EQ(Count(11386), 0);
  Receive<PBMsgOpenLanternConsumeRes>(11389, price);
  ASSERT_NE(LastAlert(), nullptr);
  Answer(true);
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 11386);
  // The index sent is the one from the price reply, carried through the alert as the argument of
  // its OK handler.
  EXPECT_EQ(Body<module_active::PBMsgOpenLanternReq>(sent[0]).index(), 1);
  EXPECT_FALSE(page->asking());
}

TEST_F(LanternTest, WordsAreCollectedOnceFromTheStateAndSpentOneCopyAtATime) {
  // Lanterns 0 and 2 both hold word 1 and lantern 1 holds a spent word 2, so a single 1 is
  // collected. The task needs 1 and 3, which keeps the effect off until lantern 3 is opened with
  // word 3.
  auto* page = Page("lanterns { is_opened: true word_id: 1 } lanterns { is_opened: true word_id: 2 has_used: true } "
                    "lanterns { is_opened: true word_id: 1 } lanterns { } "
                    "tasks { task_id: 1 word_id: 1 word_id: 3 drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } } }");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->words(), std::vector<int32_t>{1}) << "no spent word, no word twice";
  EXPECT_FALSE(page->mEffectFinish->activeSelf());
  Opened(3, "is_opened: true word_id: 3");
  EXPECT_TRUE(page->mEffectFinish->activeSelf());
  // A word opened again is held twice; the exchange spends one copy.
  Receive<PBMsgLanternInfoRes>(11391, "lanterns { is_opened: true word_id: 1 } lanterns { } lanterns { } lanterns { } "
                                      "tasks { task_id: 1 word_id: 1 word_id: 3 }");
  Opened(1, "is_opened: true word_id: 1");
  Opened(2, "is_opened: true word_id: 3");
  // The second enter reply did not clear the list: 1 and 3 were already held, its word 1 was not
  // added again, and the two openings appended 1 and 3.
  EXPECT_EQ(page->words(), (std::vector<int32_t>{1, 3, 1, 3}));
  Receive<PBMsgLanternExchangeAwardRes>(11393, "words_collect_task_id: 1");
  // The first 1 and the first 3 are erased, leaving the later pair in its order.
  EXPECT_EQ(page->words(), (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(page->mEffectFinish->activeSelf()) << "a second set is still held";
  // A task without words counts as complete.
  Receive<PBMsgLanternInfoRes>(11391, "tasks { task_id: 5 }");
  // No task in the list has id 1 any more, so nothing is spent here. The effect is on because of
  // task 5, which asks for no word.
  Receive<PBMsgLanternExchangeAwardRes>(11393, "words_collect_task_id: 1");
  EXPECT_TRUE(page->mEffectFinish->activeSelf());
}

TEST_F(LanternTest, TheTabsShowOnePartAndBuildTheBarsOnTheFirstVisit) {
  auto* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state(), 0);
  EXPECT_TRUE(page->mLampPart->gameObject()->activeSelf());
  EXPECT_FALSE(page->mItemPart->gameObject()->activeSelf());
  // The button of the tab on show is disabled and its bg1 is visible; the other tab has both the
  // other way round.
  EXPECT_FALSE(page->mButtonLantern->GetComponent<ButtonCommon>()->isEnabled());
  EXPECT_TRUE(page->mButtonExchange->GetComponent<ButtonCommon>()->isEnabled());
  EXPECT_TRUE(page->mButtonLantern->transform()->Find("bg1")->gameObject()->activeSelf());
  EXPECT_FALSE(page->mButtonExchange->transform()->Find("bg1")->gameObject()->activeSelf());
  // Before any task list no bar is built.
  page->onClickExchange();
  // This visit finds no tasks and must not count as the first one, or the bars would not be built
  // once the reply has come.
  EXPECT_EQ(page->mItemPart->barCount(), 0u);
  page->onClickLantern();
  Receive<PBMsgLanternInfoRes>(11391, "tasks { task_id: 1 word_id: 1 word_id: 2 word_id: 3 } "
                                      "tasks { task_id: 2 word_id: 1 word_id: 2 word_id: 3 word_id: 4 word_id: 5 word_id: 6 } "
                                      "tasks { task_id: 3 word_id: 1 word_id: 2 word_id: 3 word_id: 4 }");
  page->onClickExchange();
  EXPECT_EQ(page->state(), 1);
  EXPECT_TRUE(page->mItemPart->gameObject()->activeSelf());
  EXPECT_FALSE(page->mLampPart->gameObject()->activeSelf());
  EXPECT_TRUE(page->mButtonLantern->GetComponent<ButtonCommon>()->isEnabled());
  ASSERT_EQ(page->mItemPart->barCount(), 3u);
  // Heights 120, 170 and 120 at y 0, -190 and -330, sliding in 0.05 s apart.
  struct Row {
    int index, height, lines;
    float y;
  };
  // The y values step down by a bar's own height plus 20: -(170 + 20) = -190, then -190 - (120 +
  // 20) = -330. Three, six and four words give one, two and one lines, which fits four words to a
  // line.
  for (const Row& r : {Row{0, 120, 1, 0}, Row{1, 170, 2, -190}, Row{2, 120, 1, -330}}) {
    LanternExchangeBar* bar = page->mItemPart->bar(r.index);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->mSpriteBg->height(), r.height) << r.index;
    EXPECT_EQ(bar->WordLine(), r.lines) << r.index;
    EXPECT_FLOAT_EQ(bar->PositionY(), r.y) << r.index;
    EXPECT_FLOAT_EQ(bar->transform()->localPosition().x, 640) << "slides in from the right";
  }
  // After 0.3 s the first bar has arrived while the third is still on its way; the four frames
  // that follow bring the total to 0.7 s, enough for all three.
  Frames(3, 0.1f);
  EXPECT_NEAR(page->mItemPart->bar(0)->transform()->localPosition().x, 0, 1e-3);
  EXPECT_GT(page->mItemPart->bar(2)->transform()->localPosition().x, 100) << "the third starts 0.1 s later";
  Frames(4, 0.1f);
  EXPECT_NEAR(page->mItemPart->bar(2)->transform()->localPosition().x, 0, 1e-3);
  // Tapping the tab shown does nothing; later visits slide the bars in again without a popup.
  page->onClickExchange();
  // A restarted slide would put the bar back at x 640, so staying at 0 shows that the tap returned
  // early.
  EXPECT_NEAR(page->mItemPart->bar(0)->transform()->localPosition().x, 0, 1e-3);
  page->onClickLantern();
  page->onClickExchange();
  // Coming back from the other tab refreshes the existing bars: they start again at 640, and the
  // count stays at three.
  EXPECT_FLOAT_EQ(page->mItemPart->bar(0)->transform()->localPosition().x, 640);
  EXPECT_EQ(page->mItemPart->barCount(), 3u);
  Frames(5);
  EXPECT_FALSE(IsOpen("panels/GainPropPopup"));
}

// Words 1 and 2 are held. Task 1 needs just those, task 2 also needs 9, task 3 needs none, and
// task 4 has nine entries, of which the last, word 5, is not held.
TEST_F(LanternTest, TheExchangeButtonIsLiveOnlyWithEveryWordHeld) {
  auto* page = Page("lanterns { is_opened: true word_id: 1 } lanterns { is_opened: true word_id: 2 } lanterns { } "
                    "tasks { task_id: 1 word_id: 1 word_id: 2 drop_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } } } "
                    "tasks { task_id: 2 word_id: 1 word_id: 9 } tasks { task_id: 3 } "
                    "tasks { task_id: 4 word_id: 1 word_id: 1 word_id: 1 word_id: 1 word_id: 1 word_id: 1 word_id: 1 word_id: 1 word_id: 5 } ");
  ASSERT_NE(page, nullptr);
  page->onClickExchange();
  struct Row {
    int index;
    bool enabled;
    std::vector<float> saturation;
  };
  // A saturation of 1 marks a held word and 0 a missing one. The task without words has no sprites
  // to compare, and its button is live.
  for (const Row& r : {Row{0, true, {1, 1}}, Row{1, false, {1, 0}}, Row{2, true, {}}}) {
    LanternExchangeBar* bar = page->mItemPart->bar(r.index);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->exchangeEnabled(), r.enabled) << r.index;
    for (size_t i = 0; i < r.saturation.size(); ++i) EXPECT_FLOAT_EQ(bar->mSprites[i]->saturation, r.saturation[i]);
  }
  // Nine words: laid out on two rows; the ninth has no slot, so the button stays as it was.
  LanternExchangeBar* nine = page->mItemPart->bar(3);
  ASSERT_NE(nine, nullptr);
  // Nine words count as three lines, yet the background keeps the height of 170 that the two-line
  // bar has in the tab test.
  EXPECT_EQ(nine->WordLine(), 3);
  EXPECT_EQ(nine->mSpriteBg->height(), 170);
  EXPECT_TRUE(nine->exchangeEnabled());
  // The reward text on a tap, the information box while held.
  LanternExchangeBar* first = page->mItemPart->bar(0);
  first->OnClick();
  EXPECT_EQ(first->mLabelTip->text(), "Jade x2");
  first->OnPress(true);
  ASSERT_TRUE(first->cItemInfo);
  EXPECT_TRUE(first->cItemInfo->gameObject()->activeSelf());
  // The box is placed from the bar's own position, 120 units higher, so it follows whichever bar
  // is held.
  EXPECT_EQ(first->cItemInfo->transform()->localPosition(), first->transform()->localPosition() + engine::Vector3(0, 120, 0));
  first->OnPress(false);
  EXPECT_FALSE(first->cItemInfo->gameObject()->activeSelf());
  // Confirming sends the exchange; the reply redraws every bar and only the exchanged one shows its reward.
  first->onClickExchange();
  AlertData* alert = LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->content, "Give 2 for Jade?");
  Answer(true);
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Body<module_active::PBMsgLanternExchangeAwardReq>(sent[0]).words_collect_task_id(), 1);
  Receive<PBMsgLanternExchangeAwardRes>(11393, "words_collect_task_id: 1");
  EXPECT_TRUE(IsOpen("panels/GainPropPopup"));
  // Task 1 spends words 1 and 2, the only ones held. The redraw comes after that, so the bar just
  // exchanged finds its words gone and turns its button off.
  EXPECT_TRUE(page->words().empty());
  EXPECT_FALSE(first->exchangeEnabled());
}

TEST_F(LanternTest, TallScreensMoveTheTopBandAndTheTip) {
  struct Row {
    int height;
    float top, tip;
  };
  // The factor is 0 at height 960, giving 0 and -45, and 1 at 1136, giving 40 and -45 + 20 = -25.
  // Height 1334 gives the same values as 1136, so the factor does not grow past 1 there.
  for (const Row& r : {Row{960, 0, -45}, Row{1136, 40, -25}, Row{1334, 40, -25}}) {
    engine::Screen::SetResolution(640, r.height);
    Frame();
    auto* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->mTransTop->localPosition().y, r.top, 1e-3) << r.height;
    EXPECT_NEAR(page->mLabelTip->transform()->localPosition().y, r.tip, 1e-3) << r.height;
    pm().ClosePopup(AwardPopup::kPath);
    Frames(3);
  }
}

}  // namespace
