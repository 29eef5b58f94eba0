/*
 * Drives the hub, the result popup and the rankings from the outside: server replies are fed in as
 * text-format messages, taps go through the UI test driver, and the checks read the widgets and
 * the request frames that were sent. The fixture supplies the language texts the checks compare
 * with and keeps the UI alive across scene changes. A bare SentFrames() call throws away earlier
 * traffic, so that the next check sees just the frames of the step under test. Screens come up
 * over several frames, which is why replies and taps are followed by frame steps.
 */
#include <gtest/gtest.h>

#include "activity/activity_test_support.h"
#include "activity/exam/exam_popup.h"
#include "activity/exam/exam_rank_list_panel.h"
#include "activity/exam/exam_result_popup.h"
#include "activity/exam/imperial_examination_panel.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "ui/overlay/alert.h"
#include "uikit/draw_order.h"
#include "uikit/tweens.h"
#include "uikit/ui_test_driver.h"
#include "world/scene_manager.h"

namespace {

using namespace module_imperial_exam;

// Requests carry odd ids here and replies even ones.
constexpr uint16_t kExamEnterReq = 14337;
constexpr uint16_t kEnterRes = 14338;
constexpr uint16_t kFinishRes = 14342;
constexpr uint16_t kRetryReq = 14343;
constexpr uint16_t kRetryRes = 14344;
constexpr uint16_t kRankReq = 14345;
constexpr uint16_t kRankRes = 14346;
constexpr uint16_t kStartReq = 14347;

// Shared setup and the helpers that wait for a screen, answer an alert or test whether a widget is
// shown.
class ExamScreensTest : public acttest::Scene {
 protected:
  ExamScreensTest() {
    OpenWith({});
    // The language table for the run, one key=text per line. Expected strings further down come
    // from here: the w in x2.5w is Common_Ten_Thousand, and {0} is where the code puts its number.
    Texts("Exam_Notice=Closed to you\nExam_Score=Best {0}\nImperialExaminationCost=Again for {0}?\n"
          "ImperialExaminationTime=Daily\nExamPassNotice1=Pass one\nExamPassNotice2=Pass two\n"
          "ExamRankNotice=Unranked\nExamRankItem_Score=Score {0}\nCommon_Ten_Thousand=w\n"
          "Common_OK=OK\nCommon_Cancel=Cancel\n");
    // Drops whatever opening the scene has sent, so that tests start from an empty list.
    SentFrames();
    // The screens change scenes; the UI and the test's own objects outlive them.
    SceneManager::ResetForTests();
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
  }
  // The scene manager's state is static, so it is reset once more to keep it from reaching the
  // next test.
  ~ExamScreensTest() override { SceneManager::ResetForTests(); }
  // Feeds in an enter reply, which is what opens the hub.
  void Hub(const std::string& scores) {
    Receive<PBMsgEnterImperialExamRes>(kEnterRes, scores);
    Frames(20);  // the screen's masks open
  }
  // The full-screen panel of that type, once it is up (a panel change takes a few frames).
  template <class T>
  T* Screen() {
    // Looks through the panel records first, then on the current scene object, and steps one frame
    // between tries. After 100 tries it gives up with null, so callers assert on the result
    // instead of hanging.
    for (int i = 0; i < 100; ++i) {
      for (const auto& d : pm().panelDatas())
        if (auto* p = dynamic_cast<T*>(d->panelBase())) return p;
      // There may be no current scene while a panel change is under way.
      engine::GameObject* go = pm().curScene();
      if (T* p = go ? go->GetComponent<T>() : nullptr) return p;
      Frame();
    }
    return nullptr;
  }
  ImperialExaminationPanel* HubPanel() { return Screen<ImperialExaminationPanel>(); }
  ExamResultPopup* Result() { return Open<ExamResultPopup>(ExamResultPopup::kPath); }
  ExamRankListPanel* Ranks() { return Screen<ExamRankListPanel>(); }
  // The three frames let the alert come up before it is answered; false stands for cancel.
  void Confirm(bool ok) {
    Frames(3);
    Answer(ok);
  }
  // Reads the object's own flag and not that of its parents; a null widget counts as not shown.
  static bool Shown(const uikit::UIWidget* w) { return w && w->gameObject()->activeSelf(); }
};

// ---- The hub

TEST_F(ExamScreensTest, TheEnterReplyBuildsOneCardPerExamInListOrder) {
  // Three entries, one for each look of a card: closed with a best score, in progress with its
  // award, and type 2 closed, which shows a notice.
  Hub("score_list { exam_type: 0 state: 0 best_score: 80 }"
      " score_list { exam_type: 1 state: 2 best_score: 60 is_got_award: true }"
      " score_list { exam_type: 2 state: 0 }");
  ImperialExaminationPanel* hub = HubPanel();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->mTimeLabel->text(), "Daily");
  ASSERT_EQ(hub->cards().size(), 3u);
  // The first card stands at 165 and each next one 205 lower: 165, -40, -245.
  const float ys[] = {165, -40, -245};
  const char* titles[] = {"txt_xiangshi", "txt_huishi", "txt_dianshi"};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(hub->cards()[i]);
    EXPECT_FLOAT_EQ(hub->cards()[i]->transform()->localPosition().y, ys[i]);
    EXPECT_EQ(hub->cards()[i]->examSprite->spriteName(), titles[i]);
  }
  // The template stays hidden and is not counted among the three cards.
  EXPECT_FALSE(hub->mExamItem->gameObject()->activeSelf());
  ExamItem* xiang = hub->cards()[0].get();
  ExamItem* hui = hub->cards()[1].get();
  ExamItem* dian = hub->cards()[2].get();
  // A closed provincial exam shows its best score on a grey title.
  EXPECT_TRUE(Shown(xiang->scoreLabel.get()));
  EXPECT_EQ(xiang->scoreLabel->text(), "Best 80");
  EXPECT_FLOAT_EQ(xiang->examSprite->saturation, 0);
  EXPECT_FALSE(Shown(xiang->stateSprite.get()));
  // One in progress blinks, in colour, with its reward mark.
  EXPECT_TRUE(Shown(hui->ing_label.get()));
  EXPECT_FALSE(Shown(hui->scoreLabel.get()));
  EXPECT_FLOAT_EQ(hui->examSprite->saturation, 1);
  EXPECT_TRUE(Shown(hui->stateSprite.get()));
  // IngTween puts the fade on the label's own object, so it is looked up there.
  auto* blink = hui->ing_label->gameObject()->GetComponent<uikit::TweenAlpha>();
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->style, uikit::UITweener::Style::PingPong);
  EXPECT_FLOAT_EQ(blink->duration, 1.5f);
  // A closed palace exam explains itself instead.
  EXPECT_TRUE(Shown(dian->noticeLabel.get()));
  EXPECT_TRUE(Shown(dian->noticeBg.get()));
  EXPECT_EQ(dian->noticeLabel->text(), "Closed to you");
  EXPECT_FALSE(Shown(dian->scoreLabel.get()));
}

// Each row gives a card a state and a price, taps it, and compares the requests, the alert and the
// error log with the expected ones.
TEST_F(ExamScreensTest, ACardTapStartsPaysFirstOrOnlyLogsAsItsStateAndPriceSay) {
  struct Row {
    int state;
    int cost;
    bool asks;                        // a retry alert comes first
    std::vector<uint16_t> sent;       // without an alert, or after its confirm
  };
  // State 0 without a price is the one case that only logs. State 2 starts directly even at a
  // price of 50, while any other state with a price asks first. State 3 has no branch of its own
  // in the card and goes the way of state 1.
  const std::vector<Row> rows = {
      {0, 0, false, {}},
      {1, 0, false, {kStartReq}},
      {2, 0, false, {kStartReq}},
      {2, 50, false, {kStartReq}},
      {1, 50, true, {kRetryReq}},
      {0, 50, true, {kRetryReq}},
      {3, 0, false, {kStartReq}},
      {3, 50, true, {kRetryReq}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("state " + std::to_string(r.state) + " cost " + std::to_string(r.cost));
    // A new reply for each row; back() below is then the card of the latest one.
    Hub("score_list { exam_type: 1 state: " + std::to_string(r.state) +
        " retry_next_cost: " + std::to_string(r.cost) + " }");
    ASSERT_NE(HubPanel(), nullptr);
    ASSERT_FALSE(HubPanel()->cards().empty());
    // The log keeps growing over the rows, so its count is taken before the tap and only the
    // difference is checked. The text is a part of the message onHandler logs.
    const int errors = errorsLogged("没有资格");
    ASSERT_TRUE(uikit::UITestDriver::Tap(HubPanel()->cards().back()->gameObject()));
    Frames(3);
    EXPECT_EQ(pm().curAlert() != nullptr, r.asks);
    if (r.asks) {
      // Nothing may go out while the alert is still unanswered.
      EXPECT_TRUE(SentFrames().empty());
      Confirm(true);
    }
    const auto sent = SentFrames();
    std::vector<uint16_t> ids;
    for (const auto& f : sent) ids.push_back(f.id);
    EXPECT_EQ(ids, r.sent);
    for (const auto& f : sent) {
      // The two requests have different message types, so the id decides how the body is parsed.
      // Both have to name exam 1, the type of the tapped card.
      const int type = f.id == kStartReq ? Body<PBMsgStartExamReq>(f).exam_type() : Body<PBMsgAnswerRetryReq>(f).exam_type();
      EXPECT_EQ(type, 1);
    }
    // Exactly one error for the row that sends nothing, and none for the others.
    EXPECT_EQ(errorsLogged("没有资格") - errors, r.sent.empty() ? 1 : 0);
  }
  // The retry's reply starts that exam.
  Receive<PBMsgAnswerRetryRes>(kRetryRes, "exam_type: 2");
  // The reply names exam 2 while the cards above were all of type 1, so a 2 in the start request
  // can only come from the reply.
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kStartReq);
  EXPECT_EQ(Body<PBMsgStartExamReq>(sent[0]).exam_type(), 2);
}

TEST_F(ExamScreensTest, TheHubWithoutItsDataHasNoCardsAndItsRankButtonAsksForThePalaceList) {
  // The bundle is there but empty: initialize finds no ImperialExamPanelData and returns before it
  // makes a card.
  pm().ChangePanel(ImperialExaminationPanel::kPath, std::make_shared<Bundle>());
  Frames(4);
  ImperialExaminationPanel* hub = HubPanel();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->cards().empty());
  ASSERT_TRUE(uikit::UITestDriver::Tap(hub->mBtnKejuBang.get()));
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kRankReq);
  EXPECT_EQ(Body<PBMsgImperialExamRankReq>(sent[0]).exam_type(), 2);
  // Checks that the page index is left unset, which is not the same as a page index of 0.
  EXPECT_FALSE(Body<PBMsgImperialExamRankReq>(sent[0]).has_page_index());
  // Its back button goes to the town.
  EXPECT_TRUE(hub->onBackKey());
  Frames(20);
  EXPECT_EQ(pm().GetCurrentScenePath(), "panels/MainMenuPanel");
}

// ---- The result

TEST_F(ExamScreensTest, DroppedItemsStandCentredWhenFewAndInADraggedRowWhenMany) {
  struct Row {
    int count;
    std::vector<float> xs;
    bool drag;
  };
  // Up to three items stand 150 apart around 0; from four on they start at -170 with 113 between
  // them, so the fifth is at -170 + 4 * 113 = 282.
  const std::vector<Row> rows = {
      {1, {0}, false},
      {2, {-75, 75}, false},
      {3, {-150, 0, 150}, false},
      {4, {-170, -57, 56, 169}, true},
      {5, {-170, -57, 56, 169, 282}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.count);
    std::string drops;
    // Item i comes i + 1 times, so the first is a single one and the rest have a count to show.
    for (int i = 0; i < r.count; ++i)
      drops += " props_list { props_type: 1 props_id: 3 props_info_id: 3 props_num: " + std::to_string(i + 1) + " }";
    Receive<PBMsgAnswerFinishRes>(kFinishRes, "exam_type: 1 result_info { is_pass: true drop_list {" + drops + " } }");
    Frames(3);
    ExamResultPopup* result = Result();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->drops().size(), static_cast<size_t>(r.count));
    for (int i = 0; i < r.count; ++i) {
      engine::GameObject* drop = result->drops()[static_cast<size_t>(i)].get();
      ASSERT_NE(drop, nullptr);
      EXPECT_FLOAT_EQ(drop->transform()->localPosition().x, r.xs[static_cast<size_t>(i)]) << i;
      // A single item shows no count.
      EXPECT_EQ(drop->transform()->Find("Desc/NumLabel")->gameObject()->activeSelf(), i > 0) << i;
    }
    // The collider sits on the strip around the items; while it is off, the row cannot be dragged.
    EXPECT_EQ(result->mDropItemRootTrans->parent()->GetComponent<engine::BoxCollider>()->enabled, r.drag);
    // Closed before the next round, so that the size check on drops() does not see the items of
    // this one.
    pm().ClosePopup(ExamResultPopup::kPath);
    Frames(3);
  }
}

// Guards the base depth of 2 that CreateDrop gives a card, just above the backdrop's 1.
TEST_F(ExamScreensTest, DroppedItemsAreDrawnOverTheBackdrop) {
  // Two pieces, so that the number and its plate are active and take part in the check.
  Receive<PBMsgAnswerFinishRes>(kFinishRes, "exam_type: 1 result_info { is_pass: true drop_list {"
                                            " props_list { props_type: 2 props_id: 2 props_info_id: 3001 props_num: 2 } } }");
  Frames(3);
  ExamResultPopup* result = Result();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->drops().size(), 1u);
  Frames(2);
  auto* backdrop = result->transform()->Find("Backdrop")->GetComponent<uikit::UIWidget>();
  const auto widgets = result->drops()[0]->GetComponentsInChildren<uikit::UIWidget>(false);
  // Without this lower bound the loop below would also pass when hardly any widgets were found.
  EXPECT_GE(widgets.size(), 4u) << "the card's ground and frame, the count and its plate";
  for (uikit::UIWidget* w : widgets) EXPECT_TRUE(uikit::DrawnOver(w, backdrop)) << w->gameObject()->name();
  pm().ClosePopup(ExamResultPopup::kPath);
  Frames(3);
}

// 10000 is the last count written in full. 30000 shows that a whole quotient gets no decimals.
TEST_F(ExamScreensTest, CountsOfTenThousandAndMoreAreWrittenInTenThousands) {
  EXPECT_EQ(exam_result::CountText(2), "x2");
  EXPECT_EQ(exam_result::CountText(10000), "x10000");
  EXPECT_EQ(exam_result::CountText(25000), "x2.5w");
  EXPECT_EQ(exam_result::CountText(30000), "x3w");
}

// The first title follows the exam type alone, the third one follows pass or fail, and the rank
// text depends on whether the type is 0.
TEST_F(ExamScreensTest, TheResultShowsPassOrFailAndTheRankAsTheExamTypeSays) {
  struct Row {
    int type;
    bool pass;
    const char* title0;
    const char* rank;
  };
  // All three replies carry a cur_rank of 12, yet type 0 has to show the notice text instead.
  for (const Row& r : {Row{0, true, "txt_xiang", "Unranked"}, Row{1, false, "txt_hui", "12"},
                       Row{2, false, "txt_dian", "12"}}) {
    SCOPED_TRACE(r.type);
    Receive<PBMsgAnswerFinishRes>(kFinishRes, "exam_type: " + std::to_string(r.type) + " result_info { correct_num: 7 " +
                                                  "cur_rank: 12 retry_need_money: 30 is_pass: " +
                                                  (r.pass ? "true" : "false") +
                                                  " cur_score: 70 max_score: 100 role_exp: 250 }");
    Frames(3);
    ExamResultPopup* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->mTitle0->spriteName(), r.title0);
    // Compares two truth values, so it fails both when a failed exam lacks the sprite and when a
    // passed one has it.
    EXPECT_EQ(result->mTitle2->spriteName() == "txt_luobang", !r.pass);
    // After a pass the sprites keep full colour; after a failure all three must be grey, not just
    // the swapped one.
    const float colour = r.pass ? 1.0f : 0.0f;
    for (auto* t : {result->mTitle0.get(), result->mTitle1.get(), result->mTitle2.get()})
      EXPECT_FLOAT_EQ(t->saturation, colour);
    EXPECT_EQ(result->mRightNumText->text(), "7");
    EXPECT_EQ(result->mCurRankText->text(), r.rank);
    EXPECT_EQ(result->mCurScoreText->text(), "70/100");
    EXPECT_EQ(result->mRoleExpText->text(), "250");
    EXPECT_EQ(result->mCostLabel->text(), "30");
    // The reply has no drop list, which reads as an empty one, and CreateDrop returns before it
    // touches the strip.
    EXPECT_TRUE(result->drops().empty());
    pm().ClosePopup(ExamResultPopup::kPath);
    Frames(3);
  }
  EXPECT_EQ(errorsLogged("Exam"), 0);
}

// Follows the popup's two buttons in turn, with a cancelled retry between them.
TEST_F(ExamScreensTest, LeavingTheResultClosesTheQuizAndRetryingAsksForTheHubThenTheRetry) {
  // Leaving: the quiz and the result close, the hub is asked for.
  pm().ShowPopup(ExamPopup::kPath, nullptr);
  // The reply comes in while the quiz is still open, so both popups are up when OK is tapped.
  Receive<PBMsgAnswerFinishRes>(kFinishRes, "exam_type: 1 result_info { retry_need_money: 30 }");
  Frames(3);
  ASSERT_NE(Result(), nullptr);
  ASSERT_TRUE(IsOpen(ExamPopup::kPath));
  // Clears the list, so that the check after the tap sees nothing but the requests of leaving.
  SentFrames();
  ASSERT_TRUE(uikit::UITestDriver::Tap(Result()->mBtnOk.get()));
  Frames(3);
  EXPECT_FALSE(IsOpen(ExamPopup::kPath));
  EXPECT_FALSE(IsOpen(ExamResultPopup::kPath));
  EXPECT_EQ(SentIdsOnly(), std::vector<uint16_t>({kExamEnterReq}));
  // Retrying asks first; cancelled, nothing happens.
  Receive<PBMsgAnswerFinishRes>(kFinishRes, "exam_type: 1 result_info { retry_need_money: 30 }");
  Frames(3);
  ASSERT_NE(Result(), nullptr);
  ASSERT_TRUE(uikit::UITestDriver::Tap(Result()->mBtnRetry.get()));
  Frames(3);
  ASSERT_NE(pm().curAlert(), nullptr);
  // The price from the reply, 30, has taken the place of {0} in the fixture's text.
  EXPECT_EQ(pm().curAlert()->GetComponent<AlertBase>()->textContent()->text(), "Again for 30?");
  Confirm(false);
  // A cancelled alert sends nothing and leaves the result open, so the retry button can be tapped
  // again.
  EXPECT_TRUE(SentFrames().empty());
  ASSERT_NE(Result(), nullptr);
  ASSERT_TRUE(uikit::UITestDriver::Tap(Result()->mBtnRetry.get()));
  Confirm(true);
  const auto sent = SentFrames();
  // Confirming closes the popup first, which asks for the hub, and only then sends the retry. The
  // order of the two frames is part of what is checked.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].id, kExamEnterReq);
  EXPECT_EQ(sent[1].id, kRetryReq);
  // The type comes from the finish reply, handed through the alert to its handler.
  EXPECT_EQ(Body<PBMsgAnswerRetryReq>(sent[1]).exam_type(), 1);
  EXPECT_FALSE(IsOpen(ExamResultPopup::kPath));
}

// ---- The rankings

TEST_F(ExamScreensTest, ThePalaceListOpensTheRankingsWithBadgesForTheFirstThree) {
  // Ranks 0 to 2 make up the first three rows; the fourth jumps to 12 to get a number of two
  // digits. The third and fourth entries leave vip_level unset.
  Receive<PBMsgImperialExamRankRes>(kRankRes,
      "exam_type: 2 cur_rank: 0 exam_list {"
      " rank_list { face_id: 10001 role_name: \"Lady Mei\" score: 98 vip_level: 0 rank: 0 }"
      " rank_list { face_id: 10001 role_name: \"Lady Lan\" score: 95 vip_level: 3 rank: 1 }"
      " rank_list { face_id: 10001 role_name: \"Lady Zhu\" score: 90 rank: 2 }"
      " rank_list { face_id: 10001 role_name: \"Lady Ju\" score: 80 rank: 12 } }");
  Frames(6);
  ExamRankListPanel* ranks = Ranks();
  ASSERT_NE(ranks, nullptr);
  EXPECT_EQ(ranks->mRankScoreText->text(), "0");
  const auto& rows = ranks->mKeJuRankPage->rows();
  ASSERT_EQ(rows.size(), 4u);
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_TRUE(rows[i]);
    // Rows go down in steps of 124: 258, 134, 10, -114.
    EXPECT_FLOAT_EQ(rows[i]->transform()->localPosition().y, 258.0f - 124.0f * i);
  }
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(Shown(rows[i]->mRankNB.get()));
    // Ranks start at 0 in the message but the badge sprites at 1, so rank 0 wears icon_01.
    EXPECT_EQ(rows[i]->mRankNB->spriteName(), "icon_0" + std::to_string(i + 1));
    EXPECT_FALSE(Shown(rows[i]->mRankNumSps.get()));
  }
  EXPECT_FALSE(Shown(rows[3]->mRankNB.get()));
  EXPECT_TRUE(Shown(rows[3]->mRankNumSps.get()));
  // A rank without a badge is spelled with one sprite per digit.
  EXPECT_EQ(rows[3]->mRankNumSps->spriteNames(), std::vector<std::string>({"txt_1_gold", "txt_2_gold"}));
  EXPECT_EQ(rows[0]->mNameLabel->text(), "Lady Mei");
  EXPECT_EQ(rows[0]->mScoreLabel->text(), "Score 98");
  // Level 0 is drawn as a digit too, and its part of the row stays visible.
  EXPECT_EQ(rows[0]->mVipLevel->spriteNames(), std::vector<std::string>({"txt_0_gold"}));
  EXPECT_TRUE(rows[0]->mVipPart->activeSelf());
  // The palace list is on screen, with the button to the other list.
  EXPECT_TRUE(ranks->mKeJuRankPage->gameObject()->activeSelf());
  EXPECT_FALSE(ranks->mJinShiRankPage->gameObject()->activeSelf());
  EXPECT_TRUE(ranks->mBtnJinShiBang->activeSelf());
  EXPECT_FALSE(ranks->mBtnKeJuBang->activeSelf());
}

// The type 1 list is asked for on each switch to it, while going back to the type 2 list shows the
// rows already there.
TEST_F(ExamScreensTest, SwitchingToTheMetropolitanListAsksEachTimeAndSlidesThePages) {
  Receive<PBMsgImperialExamRankRes>(kRankRes, "exam_type: 2 cur_rank: 4 exam_list { rank_list { role_name: \"A\" rank: 0 } }");
  Frames(6);
  ExamRankListPanel* ranks = Ranks();
  ASSERT_NE(ranks, nullptr);
  EXPECT_EQ(ranks->mRankScoreText->text(), "4");
  SentFrames();
  // The second round shows that rows received before do not spare the request.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(uikit::UITestDriver::Tap(ranks->mBtnJinShiBang.get()));
    const auto sent = SentFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, kRankReq);
    EXPECT_EQ(Body<PBMsgImperialExamRankReq>(sent[0]).exam_type(), 1);
    Receive<PBMsgImperialExamRankRes>(kRankRes, "exam_type: 1 cur_rank: 7 exam_list { rank_list { role_name: \"B\" rank: 5 }"
                                                " rank_list { role_name: \"C\" rank: 6 } }");
    Frames(5);  // past the slide
    // Two rows in the second round as well: a new reply replaces the page's rows and does not add
    // to them. The other page keeps its single row.
    EXPECT_EQ(ranks->mJinShiRankPage->rows().size(), 2u);
    EXPECT_EQ(ranks->mKeJuRankPage->rows().size(), 1u);
    // The rank shown is now the 7 of the latest reply, no longer the 4 of the first.
    EXPECT_EQ(ranks->mRankScoreText->text(), "7");
    EXPECT_TRUE(ranks->mJinShiRankPage->gameObject()->activeSelf());
    EXPECT_FALSE(ranks->mKeJuRankPage->gameObject()->activeSelf());
    // The page has come to rest in the middle after its slide.
    EXPECT_FLOAT_EQ(ranks->mJinShiRankPage->transform()->localPosition().x, 0);
    EXPECT_TRUE(ranks->mBtnKeJuBang->activeSelf());
    // Back to the palace list: no request.
    ASSERT_TRUE(uikit::UITestDriver::Tap(ranks->mBtnKeJuBang.get()));
    Frames(5);
    // The frames of the first tap were already taken out above, so anything left here would come
    // from the way back.
    EXPECT_TRUE(SentFrames().empty());
    EXPECT_TRUE(ranks->mKeJuRankPage->gameObject()->activeSelf());
    EXPECT_FALSE(ranks->mJinShiRankPage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ranks->mKeJuRankPage->transform()->localPosition().x, 0);
  }
  // Leaving asks for the hub.
  ASSERT_TRUE(uikit::UITestDriver::Tap(ranks->mBtnClose.get()));
  EXPECT_EQ(SentIdsOnly(), std::vector<uint16_t>({kExamEnterReq}));
}

// Records the drags and presses a row passes on.
class DragRecorder : public engine::Behaviour {
 public:
  // Handlers are found by their registered names, so a recorder without these calls would miss
  // what is sent to it. The copy constructor registers them again for the new object and starts
  // with empty records.
  DragRecorder() {
    RegisterMethod("OnDrag", &DragRecorder::OnDrag);
    RegisterMethod("OnPress", &DragRecorder::OnPress);
  }
  DragRecorder(const DragRecorder& o) : engine::Behaviour(o) {
    RegisterMethod("OnDrag", &DragRecorder::OnDrag);
    RegisterMethod("OnPress", &DragRecorder::OnPress);
  }
  // Keeps the vertical part alone, the one the test compares.
  void OnDrag(engine::Vector2 d) { drags.push_back(d.y); }
  void OnPress(bool p) { presses.push_back(p); }
  std::vector<float> drags;
  std::vector<bool> presses;
};

// The recorder sits two levels above the row, on List. Rows, in between, has no component of its
// own, so what arrives must have been sent past the direct parent.
TEST_F(ExamScreensTest, ARowPassesItsDragAndPressToTheListAboveItsParent) {
  engine::GameObject* list = engine::GameObject::Create("List");
  auto* recorder = list->AddComponent<DragRecorder>();
  engine::GameObject* rows = engine::GameObject::Create("Rows", list->transform());
  engine::GameObject* row = engine::GameObject::Create("Row", rows->transform());
  auto* item = row->AddComponent<ExamRankItem>();
  // The press goes in by name and the calls below go in directly, so both ways into the row are
  // covered.
  row->SendMessage("OnPress", true);
  item->OnDrag({0, 12});
  item->OnPress(false);
  EXPECT_EQ(recorder->presses, std::vector<bool>({true, false}));
  EXPECT_EQ(recorder->drags, std::vector<float>({12}));
  // The list was made by the test itself, outside the fixture's UI, and takes its children with
  // it.
  engine::Object::DestroyImmediate(list);
}

}  // namespace
