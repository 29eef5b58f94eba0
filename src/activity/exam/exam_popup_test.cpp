/*
 * Drives the quiz popup by feeding it server replies and stepping frames, then checks its widgets
 * and the requests it sends. Start opens the popup on a first question, Next delivers the reply to
 * an answer with another question, and AnswerAndWait picks an answer and lets its reveal and
 * banner finish. Answer items are copies that a new question replaces, so a pointer to one must
 * not be kept across Next. A default frame stands for 0.1 s, so frame counts are times. Taking the
 * sent frames also empties their list, so each look shows what was sent since the last one.
 */
#include "activity/exam/exam_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "activity/activity_test_support.h"
#include "config/tables/pvp.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/overlay/alert.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_test_driver.h"

namespace {

using module_imperial_exam::PBMsgAnswerFinishReq;
using module_imperial_exam::PBMsgAnswerQuestionReq;
using module_imperial_exam::PBMsgAnswerQuestionRes;
using module_imperial_exam::PBMsgStartExamRes;

// Message ids on the wire: the two Res ids are handed to Receive as replies, the others are
// compared with the ids of sent frames.
constexpr uint16_t kAnswerReq = 14339;
constexpr uint16_t kAnswerRes = 14340;
constexpr uint16_t kFinishReq = 14341;
constexpr uint16_t kStartRes = 14348;
constexpr uint16_t kQuitReq = 14349;
constexpr uint16_t kEnterReq = 14337;

class ExamPopupTest : public acttest::Scene {
 protected:
  ExamPopupTest() {
    // The three rows differ in their answers: question 10 has all four, question 11 has two, and
    // question 12 leaves out Answer2, so its column numbers 1, 3, 4 do not match the places 1, 2,
    // 3 on screen.
    AddRows(ConfigFile::imperialexam_config,
            "row { QuestionId: 10 AnswerTime: 10000 QuestionContent: \"Four\" Answer1: \"a\" Answer2: \"b\" "
            "Answer3: \"c\" Answer4: \"d\" }\n"
            "row { QuestionId: 11 AnswerTime: 10000 QuestionContent: \"Two\" Answer1: \"yes\" Answer2: \"no\" }\n"
            "row { QuestionId: 12 AnswerTime: 3000 QuestionContent: \"Three\" Answer1: \"x\" Answer3: \"y\" "
            "Answer4: \"z\" }\n");
    OpenWith({"ImperialexamConfig"});
    Texts("ImperialExaminationLabel2=Metropolitan\nExam_Num=Question {0} of {1}\nQuit_Exam=Leave?\n"
          "Common_OK=OK\nCommon_Cancel=Cancel\n");
    // A fixed seed makes the random draws the same on every run.
    engine::Random::InitState(52);
    // Every face a question can pick.
    for (const char* kind : {"wq", "hf", "hh"})
      for (int n = 1; n <= 19; ++n)
        engine::Resources::RegisterPrefab(std::string("face_Ani/face_") + kind + "_" + std::to_string(n),
                                          [] { return engine::GameObject::Create("Face"); });
  }

  // The start reply of a metropolitan exam of `max` questions, its first question `id`.
  void Start(int id, int max, int correct = 2) {
    // Later tests rely on these values: the score 35 must come out as the digit sprites 3 and 5,
    // and the start time 777 must return unchanged in the answer request.
    Receive<PBMsgStartExamRes>(kStartRes, "exam_type: 1 max_question_num: " + std::to_string(max) +
                                              " question { cur_question_num: 1 question_id: " + std::to_string(id) +
                                              " cur_score: 35 correct_answer: " + std::to_string(correct) +
                                              " start_answer_time: 777 }");
    Frames(2);
    // Drops what was sent while the popup opened, so that a test counts just the requests it
    // causes itself.
    SentFrames();
  }
  // The reply to an answer, holding question `num`. One frame runs afterwards, so at most the
  // first tick of the new countdown may have passed when a test looks at it.
  void Next(int num, int id, int correct = 1) {
    Receive<PBMsgAnswerQuestionRes>(kAnswerRes, "question { cur_question_num: " + std::to_string(num) +
                                                    " question_id: " + std::to_string(id) +
                                                    " cur_score: 45 correct_answer: " + std::to_string(correct) +
                                                    " start_answer_time: 888 }");
    Frames(1);
  }
  ExamPopup* Quiz() { return Open<ExamPopup>(ExamPopup::kPath); }
  // Looks an answer up by its column in the table, not by its place on screen, and gives null if
  // the current question has no such column, as with 2 on question 12.
  AnswerItem* WithIndex(int index) {
    for (const auto& a : Quiz()->answers())
      if (a && a->mIndex == index) return a.get();
    return nullptr;
  }
  AnswerItem* NotIndex(int index) {
    for (const auto& a : Quiz()->answers())
      if (a && a->mIndex != index) return a.get();
    return nullptr;
  }
  // Reads the mark's own active flag, so hiding a parent would not change the result.
  static bool Marked(const AnswerItem* a) { return a->mR_F_Sprite->gameObject()->activeSelf(); }
  // Answers the question on screen and lets the reveal and the banner play out.
  void AnswerAndWait(int index) {
    AnswerItem* item = WithIndex(index);
    // In a helper this ends the helper alone; the calling test goes on after a failure.
    ASSERT_NE(item, nullptr);
    Quiz()->SelectAnswer(item->gameObject());
    // Two seconds cover the half second before the reveal and the second of the banner, after
    // which the answer request has been sent.
    Frames(20);
  }
};

// The answer time is in milliseconds and falls by 100 a tick, so 10000 takes 100 ticks. The bar is
// 305 px wide when full and is never set narrower than 16 px; below that its x scale does the
// shrinking.
TEST_F(ExamPopupTest, TenSecondsCountDownInAHundredTicksAndTheBarShrinksByScaleAtTheEnd) {
  Start(10, 3);
  ExamPopup* quiz = Quiz();
  ASSERT_NE(quiz, nullptr);
  // The time label is hidden, yet its text is still kept up to date, as the check for "0" further
  // down shows.
  EXPECT_FALSE(quiz->mTimeLabel->gameObject()->activeSelf());
  EXPECT_EQ(quiz->mTitleLabel->text(), "Metropolitan");
  EXPECT_EQ(quiz->mQuestionNum->text(), "Question 1 of 3");
  EXPECT_EQ(quiz->mScore->spriteNames(), std::vector<std::string>({"txt_33X43_3", "txt_33X43_5"}));
  uikit::UISprite* bar = quiz->mTimeBar.get();
  // Half-tick frames so that no tick is missed between two looks.
  struct Tick {
    float left;
    int width;
    float scale;
    int frame;
  };
  std::vector<Tick> ticks;
  const float first = quiz->curTime();  // a tick may already have run while the popup opened
  // Start runs two frames, which can use up two ticks at most: 10000 - 2 * 100 = 9800.
  ASSERT_GE(first, 9800.0f);
  float last = first;
  // 400 frames of 0.05 s are 20 s, twice the answer time, so a countdown that stalls ends in a
  // failed count and not in an endless loop.
  for (int frame = 0; frame < 400 && quiz->curTime() > 0; ++frame) {
    Frame(0.05f);
    // Half of the frames bring no tick and leave the time as it was; they are not recorded.
    if (quiz->curTime() != last) {
      last = quiz->curTime();
      ticks.push_back({last, bar->width(), bar->transform()->localScale().x, frame});
    }
  }
  // Ticks that ran before the loop are counted from the time already gone: a first look at 9800
  // gives 2, and the loop must then record the other 98.
  const size_t before = static_cast<size_t>((10000 - first) / 100);
  ASSERT_EQ(before + ticks.size(), 100u);
  for (size_t i = 0; i < ticks.size(); ++i) EXPECT_FLOAT_EQ(ticks[i].left, first - 100.0f * (i + 1)) << i;
  // A tick every tenth of a second of game time.
  EXPECT_NEAR(ticks.back().frame - ticks.front().frame, 2 * (static_cast<int>(ticks.size()) - 1), 3);
  // Comparing floats exactly works here because the times are whole hundreds. The time asked for
  // must be among the recorded ones, and 9700 is the highest that surely is, since the first look
  // may already be at 9800.
  const auto at = [&](float left) {
    return *std::find_if(ticks.begin(), ticks.end(), [left](const Tick& t) { return t.left == left; });
  };
  EXPECT_EQ(at(9700).width, 295);  // 295.85 px, cut
  EXPECT_FLOAT_EQ(at(9700).scale, 1);
  EXPECT_EQ(at(600).width, 18);  // 18.3 px: still by width
  EXPECT_FLOAT_EQ(at(600).scale, 1);
  EXPECT_EQ(at(500).width, 16);  // 15.25 px: kept at 16 and shrunk by scale
  // 16 px stand for 10000 * 16 / 305 = 524.6 ms, so 500 ms gives a scale of about 0.953, and 16 px
  // at that scale are the 15.25 px wanted.
  EXPECT_NEAR(at(500).scale, 500.0f / (10000.0f * 16 / 305), 1e-5);
  EXPECT_EQ(at(0).width, 16);
  EXPECT_FLOAT_EQ(at(0).scale, 0);
  EXPECT_EQ(quiz->mTimeLabel->text(), "0");
  // The chain has ended, and the answers are still open.
  Frames(10);
  EXPECT_FLOAT_EQ(quiz->curTime(), 0);
  EXPECT_TRUE(quiz->canAnswer());
  // Answered after the time ran out: the cost is the whole answer time.
  AnswerAndWait(1);
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  // The cost is the answer time less the time left, here 10000 - 0.
  EXPECT_GE(Body<PBMsgAnswerQuestionReq>(sent[0]).cost_time(), 10000);
  // The next question starts with the full bar.
  Next(2, 11);
  EXPECT_GE(quiz->curTime(), 9900);
  // The width follows from the time now left, as a tick may have run: at 9900 it is 301.95 px, cut
  // to 301.
  EXPECT_EQ(bar->width(), static_cast<int>(quiz->curTime() * ExamPopup::kBarWidth / 10000));
  // The question before ended with scale 0, so a new one has to set the scale back to 1 or its bar
  // would stay invisible.
  EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(quiz->totalTime(), 10000);
}

// The number beside an answer counts places from the top, while mIndex keeps the table column that
// is sent to the server. The two may differ, so they are checked apart.
TEST_F(ExamPopupTest, AnswersAreSpreadOverTheAreaAndNumberedFromTheTop) {
  struct Row {
    int question;
    std::vector<float> ys;
    std::set<int> indices;
  };
  // The heights fit a step of 350 / (n + 1), cut to a whole number and then multiplied by the
  // place: four answers give 70, two give 116 (from 116.67) and so -232, three give 87 (from 87.5)
  // and so -261.
  const std::vector<Row> rows = {
      {10, {-70, -140, -210, -280}, {1, 2, 3, 4}},
      {11, {-116, -232}, {1, 2}},
      {12, {-87, -174, -261}, {1, 3, 4}},
  };
  Start(10, 5);
  ASSERT_NE(Quiz(), nullptr);
  int num = 1;
  for (const Row& r : rows) {
    // Question 10 is already on screen from Start, so a reply is needed from the second row on.
    if (num > 1) Next(num, r.question);
    ++num;
    const auto& answers = Quiz()->answers();
    ASSERT_EQ(answers.size(), r.ys.size()) << r.question;
    std::set<int> indices;
    for (size_t k = 0; k < answers.size(); ++k) {
      ASSERT_TRUE(answers[k]) << r.question;
      EXPECT_FLOAT_EQ(answers[k]->transform()->localPosition().y, r.ys[k]) << r.question << " #" << k;
      EXPECT_EQ(answers[k]->mAnswerNum->spriteName(), "battle_" + std::to_string(k + 1)) << r.question;
      EXPECT_TRUE(answers[k]->gameObject()->activeSelf());
      EXPECT_FALSE(Marked(answers[k].get()));
      indices.insert(answers[k]->mIndex);
    }
    // Compared as a set, so the answers may stand in any order as long as each column appears. The
    // child count that follows is one higher than the answers because the template stays under the
    // same parent.
    EXPECT_EQ(indices, r.indices) << r.question;
    // The copies of the question before are gone at once.
    EXPECT_EQ(Quiz()->mAnswerItem->transform()->parent()->childCount(), static_cast<int>(r.ys.size()) + 1);
    EXPECT_NE(Quiz()->face(), nullptr);
  }
}

// Timeline from the tap: the chosen answer is marked at once, the right one after 0.5 s together
// with the banner, and the banner is gone about a second later. The request goes out only then, so
// the looks at 0.4, 0.6, 1.4 and 1.7 s fall on either side of each change.
TEST_F(ExamPopupTest, TheRevealComesHalfASecondAfterTheTapAndTheAnswerGoesWhenTheBannerHasFaded) {
  struct Row {
    const char* name;
    bool right;
    const char* chosenMark;
    const char* bg1;
    const char* bg2;
  };
  for (const Row& r : {Row{"right", true, "icon_hecheng", "icon_dui", "txt_zhengque"},
                       Row{"wrong", false, "icon_cha", "icon_cuo", "txt_cuowu"}}) {
    SCOPED_TRACE(r.name);
    Start(10, 3, 2);
    ExamPopup* quiz = Quiz();
    ASSERT_NE(quiz, nullptr);
    // The reply named 2 as the correct answer, so picking 4 is the wrong case; in the right case
    // both pointers are the same item.
    AnswerItem* chosen = r.right ? WithIndex(2) : WithIndex(4);
    AnswerItem* rightOne = WithIndex(2);
    ASSERT_TRUE(chosen && rightOne);
    Frames(3);  // 0.3 s of the answer time
    ASSERT_TRUE(uikit::UITestDriver::Tap(chosen->gameObject()));
    EXPECT_FALSE(quiz->canAnswer());
    EXPECT_TRUE(quiz->timeStopped());
    EXPECT_TRUE(Marked(chosen));
    EXPECT_EQ(chosen->mR_F_Sprite->spriteName(), r.chosenMark);
    if (!r.right) {
      EXPECT_FALSE(Marked(rightOne));
    }
    // A second tap during the reveal changes nothing.
    AnswerItem* other = WithIndex(3);
    // Called directly and not through a tap, so it is SelectAnswer itself that has to refuse the
    // second choice.
    quiz->SelectAnswer(other->gameObject());
    EXPECT_FALSE(Marked(other));
    // The clock must stand still from the tap on, since the cost sent later is worked out from
    // this value and must not include the reveal.
    const float stoppedAt = quiz->curTime();
    Frames(4);  // 0.4 s
    EXPECT_FLOAT_EQ(quiz->curTime(), stoppedAt);
    if (!r.right) {
      EXPECT_FALSE(Marked(rightOne));
    }
    EXPECT_FALSE(quiz->mAnswerEffect->activeSelf());
    Frames(2);  // past 0.5 s: the right answer is marked and the banner floats up
    EXPECT_TRUE(Marked(rightOne));
    EXPECT_EQ(rightOne->mR_F_Sprite->spriteName(), "icon_hecheng");
    EXPECT_FALSE(Marked(other));
    ASSERT_TRUE(quiz->mAnswerEffect->activeSelf());
    EXPECT_EQ(quiz->mAnswerEffect->transform()->Find("bg1")->GetComponent<uikit::UISprite>()->spriteName(), r.bg1);
    EXPECT_EQ(quiz->mAnswerEffect->transform()->Find("bg2")->GetComponent<uikit::UISprite>()->spriteName(), r.bg2);
    // The banner is showing but the answer has not been sent yet; sending it here would let the
    // next question arrive under the banner.
    EXPECT_TRUE(SentFrames().empty());
    Frames(8);  // 0.8 s into the banner's second
    EXPECT_TRUE(quiz->mAnswerEffect->activeSelf());
    EXPECT_GT(quiz->mAnswerEffect->transform()->localPosition().y, 100);
    EXPECT_TRUE(SentFrames().empty());
    Frames(3);
    EXPECT_FALSE(quiz->mAnswerEffect->activeSelf());
    const auto sent = SentFrames();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].id, kAnswerReq);
    const auto req = Body<PBMsgAnswerQuestionReq>(sent[0]);
    EXPECT_EQ(req.answer(), chosen->mIndex);
    EXPECT_EQ(req.exam_type(), 1);
    EXPECT_EQ(req.cur_question_num(), 1);
    EXPECT_EQ(req.question_id(), 10);
    EXPECT_EQ(req.start_time(), 777);
    // With 9500 ms left at the tap, for example, the cost sent is 500.
    EXPECT_EQ(req.cost_time(), static_cast<int>(10000 - stoppedAt));
    EXPECT_GT(req.cost_time(), 0);
    // The popup is closed so that the second round starts with a new one.
    pm().ClosePopup(ExamPopup::kPath);
    Frames(3);
  }
}

TEST_F(ExamPopupTest, TheScrollGrowsWithTheQuestionAndTheAnswersFollowIt) {
  Start(10, 3);
  ExamPopup* quiz = Quiz();
  ASSERT_NE(quiz, nullptr);
  // The lower edge of the text, measured down from its parent's origin: the distance of its
  // position plus its height, both cut to whole numbers.
  const auto t = [quiz] {
    return std::abs(static_cast<int>(quiz->mQuestionContent->transform()->localPosition().y)) +
           static_cast<int>(quiz->mQuestionContent->localSize().y);
  };
  const int oneLine = t();
  // The scroll reaches 30 px below the text, so a longer question makes it taller.
  EXPECT_EQ(quiz->mQuestionJuanZhou->height(), oneLine + 30);
  const float scrollY = quiz->mQuestionJuanZhou->transform()->localPosition().y;
  // Half of the height is taken in whole numbers: a height of 101 would put the ends 50 below the
  // scroll's own position, not 50.5.
  EXPECT_FLOAT_EQ(quiz->mQuestionJuanZhou_Wen_Left->transform()->localPosition().y, scrollY - (oneLine + 30) / 2);
  EXPECT_FLOAT_EQ(quiz->mQuestionJuanZhou_Wen_Right->transform()->localPosition().y, scrollY - (oneLine + 30) / 2);
  // The answer area is placed from the same measure, so it moves along with the height of the
  // text.
  EXPECT_FLOAT_EQ(quiz->mQuestionItemTrans->localPosition().y, static_cast<float>(oneLine + 452));
  // The text fades in over a second.
  EXPECT_LT(quiz->mQuestionContent->alpha(), 1.0f);
  Frames(11);
  EXPECT_FLOAT_EQ(quiz->mQuestionContent->alpha(), 1.0f);
}

// The question's number and text read on the scroll, whose rolled ends stand at its sides.
TEST_F(ExamPopupTest, TheQuestionLiesOnItsScrollBetweenItsEnds) {
  Start(10, 3);
  ExamPopup* quiz = Quiz();
  ASSERT_NE(quiz, nullptr);
  // Of the four corners, 0 is the lower left and 2 the upper right, so these two are enough for
  // the comparisons below.
  const auto scroll = quiz->mQuestionJuanZhou->worldCorners();
  for (const uikit::UIWidget* text : {static_cast<const uikit::UIWidget*>(quiz->mQuestionNum.get()),
                                      static_cast<const uikit::UIWidget*>(quiz->mQuestionContent.get())}) {
    SCOPED_TRACE(text->gameObject()->name());
    const auto box = text->worldCorners();
    EXPECT_GE(box[0].x, scroll[0].x);
    EXPECT_GE(box[0].y, scroll[0].y) << "below the scroll";
    EXPECT_LE(box[2].x, scroll[2].x);
    EXPECT_LE(box[2].y, scroll[2].y) << "above the scroll";
  }
  for (const UISpriteMirror* end : {quiz->mQuestionJuanZhou_Wen_Left.get(), quiz->mQuestionJuanZhou_Wen_Right.get()}) {
    const auto box = end->worldCorners();
    EXPECT_NEAR((box[0].y + box[2].y) / 2, (scroll[0].y + scroll[2].y) / 2, 2.0f) << "the ends stand at its middle";
  }
  // The examiner's face, as wide as the shipped faces' frames at the largest scale, stands clear of the
  // scroll's left end and on the screen.
  engine::Resources::RegisterPrefab("face_Ani/face_wq_1", [] {
    engine::GameObject* face = prefab_kit::Child("face_wq_1", nullptr);
    prefab_kit::Sprite("1", prefab_kit::Child("Ani", face), {}, 150, 150, "face_wq_1_1", 5);
    return face;
  });
  // The popup already shows a face, and the fixture's faces are empty objects with no sprite to
  // measure. Adding the face again by name loads the prefab just registered.
  quiz->AddFace("face_wq_1");
  ASSERT_NE(quiz->face(), nullptr);
  const auto* frame = quiz->face()->GetComponentInChildren<uikit::UISprite>();
  ASSERT_NE(frame, nullptr);
  const auto face = frame->worldCorners();
  const auto left = quiz->mQuestionJuanZhou_Wen_Left->worldCorners();
  const auto screen = quiz->mBackGround->worldCorners();
  EXPECT_LT(face[2].x, left[0].x) << "the face covers the scroll's end";
  EXPECT_GE(face[0].x, screen[0].x) << "the face leaves the screen";
}

TEST_F(ExamPopupTest, TheLastAnswerIsSentAndTheFinishFollowsItsReply) {
  Start(10, 2);
  ASSERT_NE(Quiz(), nullptr);
  AnswerAndWait(2);
  EXPECT_EQ(SentIdsOnly(), std::vector<uint16_t>({kAnswerReq}));
  // This is question 2 of 2, so the next answer is the last one.
  Next(2, 11, 1);
  ASSERT_EQ(Quiz()->answers().size(), 2u);
  AnswerAndWait(2);
  // The last choice goes to the server like every other.
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].id, kAnswerReq);
  EXPECT_EQ(Body<PBMsgAnswerQuestionReq>(sent[0]).cur_question_num(), 2);
  EXPECT_EQ(Body<PBMsgAnswerQuestionReq>(sent[0]).answer(), 2);
  // The popup now waits for a reply of the same kind as before. That reply holds a question too,
  // which must not be opened for answering.
  EXPECT_TRUE(Quiz()->waitingForResult());
  // Its reply brings the finish request, not another question.
  Next(2, 11, 1);
  const auto finish = SentFrames();
  ASSERT_EQ(finish.size(), 1u);
  ASSERT_EQ(finish[0].id, kFinishReq);
  EXPECT_EQ(Body<PBMsgAnswerFinishReq>(finish[0]).exam_type(), 1);
  EXPECT_FALSE(Quiz()->waitingForResult());
  EXPECT_FALSE(Quiz()->canAnswer());
}

TEST_F(ExamPopupTest, QuittingAsksFirstThenSendsQuitAndThenEnter) {
  Start(10, 3);
  ASSERT_NE(Quiz(), nullptr);
  // Presses the back key, checks the alert's text and taps the given button. The frames let the
  // alert open and then close. A failed ASSERT leaves the lambda, not the test.
  const auto answer = [this](const char* button) {
    EXPECT_TRUE(Quiz()->onBackKey());
    Frames(3);
    engine::GameObject* alert = pm().curAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->GetComponent<AlertBase>()->textContent()->text(), "Leave?");
    engine::Transform* b = alert->transform()->Find(button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(uikit::UITestDriver::Tap(b->gameObject()));
    Frames(3);
  };
  // Cancel must leave the quiz as it was: nothing is sent and the question can still be answered.
  answer("offset/ButtonCancel");
  EXPECT_TRUE(SentFrames().empty());
  ASSERT_NE(Quiz(), nullptr);
  EXPECT_TRUE(Quiz()->canAnswer());
  answer("offset/ButtonOK");
  // The order counts: the exam is quit before the hub is asked for.
  EXPECT_EQ(SentIdsOnly(), std::vector<uint16_t>({kQuitReq, kEnterReq}));
  EXPECT_FALSE(IsOpen(ExamPopup::kPath));
}

TEST_F(ExamPopupTest, AQuizQuitDuringTheRevealSendsNoAnswer) {
  Start(10, 3);
  ASSERT_NE(Quiz(), nullptr);
  Quiz()->SelectAnswer(WithIndex(1)->gameObject());
  pm().ClosePopup(ExamPopup::kPath);
  // 2.5 s is longer than reveal and banner together, so a step still pending after the close would
  // have had time to send its answer.
  Frames(25);
  EXPECT_FALSE(IsOpen(ExamPopup::kPath));
  EXPECT_TRUE(SentFrames().empty());
}

TEST_F(ExamPopupTest, AQuestionWithoutItsRowShowsNothingAndSaysSo) {
  Start(99, 3);
  ASSERT_NE(Quiz(), nullptr);
  EXPECT_TRUE(Quiz()->answers().empty());
  EXPECT_FALSE(Quiz()->canAnswer());
  // The missing row is logged once and no answers are built, so there is nothing to choose and
  // answering stays closed.
  EXPECT_EQ(errorsLogged("no question 99"), 1);
  // An event without its key is ignored.
  Quiz()->HandleMessage(MsgID::REFRESH_QUESTION, std::make_shared<Bundle>());
  // A null bundle has to be accepted as well as an empty one.
  Quiz()->HandleMessage(MsgID::REFRESH_QUESTION, nullptr);
  EXPECT_TRUE(Quiz()->answers().empty());
}

TEST_F(ExamPopupTest, FacesAndScoresAreNamedAsTheirPrefixesSay) {
  // One sprite name per character, made of the prefix and the digit; an empty score gives an empty
  // list.
  EXPECT_EQ(ExamPopup::getScore("txt_33X43_", "120"),
            std::vector<std::string>({"txt_33X43_1", "txt_33X43_2", "txt_33X43_0"}));
  EXPECT_TRUE(ExamPopup::getScore("p", "").empty());
  Start(10, 3);
  ExamPopup* quiz = Quiz();
  ASSERT_NE(quiz, nullptr);
  struct Row {
    const char* name;
    float scale;
  };
  // The scale depends on the prefix wq, hf or hh and not on the number behind it.
  for (const Row& r : {Row{"face_wq_3", 0.92f}, Row{"face_hf_15", 0.85f}, Row{"face_hh_7", 0.8f}}) {
    quiz->AddFace(r.name);
    ASSERT_NE(quiz->face(), nullptr) << r.name;
    EXPECT_FLOAT_EQ(quiz->face()->transform()->localScale().x, r.scale) << r.name;
    EXPECT_EQ(quiz->face()->transform()->parent(), quiz->mFaceRoot.get());
    // One child shows that the former face is gone when the new one stands, even though the faces
    // are added one after the other in the same popup.
    EXPECT_EQ(quiz->mFaceRoot->childCount(), 1) << r.name;
  }
  // A face that is not there leaves none.
  quiz->AddFace("face_none_1");
  EXPECT_EQ(quiz->face(), nullptr);
  EXPECT_EQ(quiz->mFaceRoot->childCount(), 0);
}

}  // namespace
