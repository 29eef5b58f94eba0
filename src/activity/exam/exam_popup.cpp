/*
 * Runs a quiz whose questions come from the server and whose texts, answers and time limit come
 * from the local question table. `initialize` takes the first question and HandleMessage the later
 * ones; both go through ShowQuestion, which resets the clock, lays out the scroll and rebuilds the
 * answer rows. A tap leads through SelectAnswer, ViewRightAnswer and AnswerEffect to Submit, whose
 * reply comes back to HandleMessage. The code at the end builds the panel's prefab.
 */
#include "activity/exam/exam_popup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "activity/exam/exam_backdrop.h"
#include "activity/widgets/show_if.h"
#include "config/tables/pvp.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_number.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/config_tables.h"
#include "prefab_kit/prefab_kit.h"
#include "tween/tweener/f_timer.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kRight = "icon_hecheng";
constexpr const char* kWrong = "icon_cha";

using net_access::Request;

// Null when the table or the row is missing; both are logged alike, and ShowQuestion gives up on
// null.
const ImperialexamConfigData* QuestionRow(int questionId) {
  auto* table = ConfigTable<ImperialexamConfig>();
  const ImperialexamConfigData* row = table ? table->getImperialexamConfigData(questionId) : nullptr;
  if (!row) engine::Debug::LogError("ExamPopup: no question " + std::to_string(questionId) + " in the question table");
  return row;
}

void SetSprite(engine::Transform* t, const char* name) {
  if (auto* sprite = t ? t->GetComponent<uikit::UISprite>() : nullptr) {
    sprite->set_spriteName(name);
    // The fade in AnswerEffect ends at alpha 0, so the sprite must be made visible again for the
    // next banner.
    sprite->set_alpha(1);
  }
}

}  // namespace

// ---- One answer

void AnswerItem::SetData(int itemIndex, int index, const std::string& str) {
  // The badge shows the place on screen, while `mIndex` keeps the answer's index from the table.
  // If the shuffle puts index 3 on top, the row has badge battle_1 but is judged and sent as 3.
  if (mAnswerNum) mAnswerNum->set_spriteName("battle_" + std::to_string(itemIndex));
  mIndex = index;
  if (mAnswerLabel) mAnswerLabel->set_text(str);
}

// ViewRightAnswer calls this first for the tapped row alone, then for all rows with
// `isViewRightAnswer` set. With right index 3 and a tap on index 1, the tapped row gets the wrong
// mark at once and row 3 the right mark later. The second pass skips the others, so the wrong mark
// stays.
void AnswerItem::SetR_F(int index, bool isViewRightAnswer) {
  if (!mR_F_Sprite) return;
  if (isViewRightAnswer) {
    if (mIndex != index) return;
    mR_F_Sprite->set_spriteName(kRight);
  } else {
    mR_F_Sprite->set_spriteName(mIndex == index ? kRight : kWrong);
  }
  mR_F_Sprite->gameObject()->SetActive(true);
}

void AnswerItem::SetBoxCollider(bool enabled) {
  if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->enabled = enabled;
}

// ---- The quiz

ExamPopup::ExamPopup() { RegisterMethod("TimerStart", &ExamPopup::TimerStart); }

// Copies the prefab's wiring only. The question, rows, face and flags start at their defaults, so
// a copy begins without a quiz. TimerStart is registered again because InitScore invokes it by
// name.
ExamPopup::ExamPopup(const ExamPopup& o)
    : PanelBase(o), IMsgHandler(o), mTitleLabel(o.mTitleLabel), mBackGround(o.mBackGround),
      mQuestionItemTrans(o.mQuestionItemTrans), mQuestionNum(o.mQuestionNum), mQuestionContent(o.mQuestionContent),
      mQuestionJuanZhou(o.mQuestionJuanZhou), mQuestionJuanZhou_Wen_Left(o.mQuestionJuanZhou_Wen_Left),
      mQuestionJuanZhou_Wen_Right(o.mQuestionJuanZhou_Wen_Right), mAnswerItem(o.mAnswerItem),
      mTimeLabel(o.mTimeLabel), mTimeBar(o.mTimeBar), mScore(o.mScore), mFaceRoot(o.mFaceRoot),
      mBtnBack(o.mBtnBack), mAnswerEffect(o.mAnswerEffect) {
  RegisterMethod("TimerStart", &ExamPopup::TimerStart);
}

// MsgManager was given a plain `this`, so it must be removed even if OnDestroy did not run.
ExamPopup::~ExamPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

// Covers the wired parts and the refs made at run time; a new Ref member needs a line here too.
void ExamPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mTitleLabel);
  v.Visit(mBackGround);
  v.Visit(mQuestionItemTrans);
  v.Visit(mQuestionNum);
  v.Visit(mQuestionContent);
  v.Visit(mQuestionJuanZhou);
  v.Visit(mQuestionJuanZhou_Wen_Left);
  v.Visit(mQuestionJuanZhou_Wen_Right);
  v.Visit(mAnswerItem);
  v.Visit(mTimeLabel);
  v.Visit(mTimeBar);
  v.Visit(mScore);
  v.Visit(mFaceRoot);
  v.Visit(mBtnBack);
  v.Visit(mAnswerEffect);
  for (auto& a : mAnswerItemList) v.Visit(a);
  v.Visit(curSelectItem);
  v.Visit(_face);
}

void ExamPopup::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::REFRESH_QUESTION, this);
  if (mTimeLabel) mTimeLabel->gameObject()->SetActive(false);
  if (mBtnBack) {
    uikit::UIEventListener::Get(mBtnBack.get())->onClick = engine::Bind(this, &ExamPopup::OnCloseHandle);
  }
  PanelBase::Start();
}

void ExamPopup::OnDestroy() {
  MsgManager::Instance().RemoveMsgHandler(this);
  PanelBase::OnDestroy();
}

void ExamPopup::initialize(const BundlePtr& bundle) {
  if (!bundle || !bundle->contains("ImperialExaminationQuestion")) return;
  auto res = bundle->getValue<std::shared_ptr<module_imperial_exam::PBMsgStartExamRes>>("ImperialExaminationQuestion");
  if (!res) return;
  mAllQuestionsNum = res->max_question_num();
  mExamType = res->exam_type();
  // `mExamType` counts from 0 and the text keys from 1: type 0 reads ImperialExaminationLabel1.
  if (mTitleLabel) mTitleLabel->set_text(LanguageUtil::Get("ImperialExaminationLabel" + std::to_string(mExamType + 1)));
  data = std::make_shared<module_imperial_exam::PBImperialQuestion>(res->question());
  mFinishAfterReply = false;
  ShowQuestion();
}

void ExamPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::REFRESH_QUESTION || !bundle || !bundle->contains("RefreshQuestionData")) return;
  // After the last answer the message is only a signal: its question is not read, though its key
  // must be present to pass the check above.
  if (mFinishAfterReply) {
    // The last answer is in: now the result can be asked for.
    mFinishAfterReply = false;
    Request().GetImperialExamResult(mExamType);
    return;
  }
  auto question = bundle->getValue<std::shared_ptr<module_imperial_exam::PBImperialQuestion>>("RefreshQuestionData");
  if (!question) return;
  data = question;
  ShowQuestion();
}

void ExamPopup::ShowQuestion() {
  const ImperialexamConfigData* row = QuestionRow(data->question_id());
  // Without its row the question has no time, text or answers to show.
  if (!row) return;
  // This books the first tick while `isStopTime` may still be set from the last tap.
  // CreateAnswerItem clears the flag within the same call, before that tick is due; otherwise
  // TimerStart would return at once and the clock would stand still.
  InitScore(row);
  CreateQuestion(row);
  CreateAnswerItem(row);
}

// One sprite name per digit: prefix "txt_33X43_" and score "120" give txt_33X43_1, txt_33X43_2 and
// txt_33X43_0.
std::vector<std::string> ExamPopup::getScore(const std::string& str, const std::string& score) {
  std::vector<std::string> names;
  names.reserve(score.size());
  for (char c : score) names.push_back(str + c);
  return names;
}

void ExamPopup::InitScore(const ImperialexamConfigData* row) {
  if (!data || !row) return;
  mTotalTime = static_cast<float>(row->AnswerTime);
  mCurTime = mTotalTime;
  if (mTimeLabel) mTimeLabel->set_text(textutil::FormatSingle(mTotalTime));
  if (mScore) mScore->set_spriteNames(getScore("txt_33X43_", std::to_string(data->cur_score())));
  if (mTimeBar) {
    // TimerStart squeezes the scale in the last stretch, so both width and scale go back to full.
    mTimeBar->set_width(kBarWidth);
    mTimeBar->transform()->set_localScale(Vector3::one());
  }
  // One countdown at a time, whatever was pending from the question before.
  CancelInvoke("TimerStart");
  Invoke("TimerStart", kTick);
}

// One tick, which books the next itself. The early return books none, so a tap ends the chain and
// leaves `mCurTime` as it was for Submit; InitScore starts a new chain.
void ExamPopup::TimerStart() {
  if (!data || isStopTime) return;
  // Time is in milliseconds: 100 for each `kTick` of 0.1 s.
  mCurTime -= 100;
  const int w = mTotalTime > 0 ? static_cast<int>(mCurTime * kBarWidth / mTotalTime) : 0;
  if (mTimeBar) {
    // Below `kBarMinWidth` the bar is scaled instead of narrowed. Of 10000 in total, 5000 left
    // gives width 152. At 500 left the width would be 15, so it stays 16 with scale 500 / 524.6,
    // about 0.95, which falls to 0 at the end.
    if (w >= kBarMinWidth) {
      mTimeBar->set_width(w);
    } else {
      mTimeBar->set_width(kBarMinWidth);
      const float full = mTotalTime * kBarMinWidth / kBarWidth;
      const float x = full > 0 ? std::max(0.0f, mCurTime / full) : 0.0f;
      mTimeBar->transform()->set_localScale({x, 1, 1});
    }
  }
  if (mTimeLabel) mTimeLabel->set_text(textutil::FormatSingle(mCurTime, "0.0"));
  if (mCurTime > 0) {
    Invoke("TimerStart", kTick);
  } else {
    engine::Debug::Log("ExamPopup: time is up at " + textutil::FormatSingle(mCurTime));
    if (mTimeLabel) mTimeLabel->set_text("0");
  }
}

void ExamPopup::CreateQuestion(const ImperialexamConfigData* row) {
  if (!data || !row) return;
  // The right answer comes with the server's question, not from the table row. It is compared with
  // each row's `mIndex`, so the shuffle does not affect it.
  mTrueAnswerIndex = data->correct_answer();
  if (mQuestionNum)
    mQuestionNum->set_text(LanguageUtil::Get("Exam_Num", {data->cur_question_num(), mAllQuestionsNum}));
  if (mQuestionContent) {
    mQuestionContent->set_alpha(0);
    mQuestionContent->set_text(row->QuestionContent);
    uikit::TweenAlpha::Begin(mQuestionContent->gameObject(), 1.0f, 1.0f)->from = 0;
    // The scroll grows with the text; its ends sit half way down it.
    const Vector3 at = mQuestionContent->transform()->localPosition();
    // Measured after set_text, since the height depends on the new text; abs turns a negative y
    // into a depth. With y at -40 and text 60 high, t is 100: the scroll becomes 130 high and its
    // ends move to 65 below its top.
    const int t = std::abs(static_cast<int>(at.y)) + static_cast<int>(mQuestionContent->localSize().y);
    if (mQuestionJuanZhou) {
      mQuestionJuanZhou->set_height(t + 30);
      const int h = (t + 30) / 2;
      const float y = mQuestionJuanZhou->transform()->localPosition().y - static_cast<float>(h);
      for (UISpriteMirror* end : {mQuestionJuanZhou_Wen_Left.get(), mQuestionJuanZhou_Wen_Right.get()}) {
        if (!end) continue;
        Vector3 p = end->transform()->localPosition();
        p.y = y;
        end->transform()->set_localPosition(p);
      }
    }
    if (mQuestionItemTrans) {
      Vector3 p = mQuestionItemTrans->localPosition();
      p.y = static_cast<float>(t + 452);
      mQuestionItemTrans->set_localPosition(p);
    }
  }
  CreateFace();
}

void ExamPopup::CreateFace() {
  // Range leaves out its upper bound: `kind` is 1 to 3, one per prefix, and `n` is 1 to 19.
  const int kind = engine::Random::Range(1, 4);
  const int n = engine::Random::Range(1, 20);
  const char* prefix = kind == 1 ? "face_wq_" : kind == 2 ? "face_hf_" : "face_hh_";
  AddFace(prefix + std::to_string(n));
}

void ExamPopup::AddFace(const std::string& name) {
  // The old face goes first, so a missing prefab leaves no face rather than the one before.
  if (_face) engine::Object::DestroyImmediate(_face.get());
  _face = nullptr;
  auto* prefab = engine::Resources::Load<GameObject>("face_Ani/" + name);
  if (!prefab || !mFaceRoot) {
    engine::Debug::LogWarning("ExamPopup: no face " + name);
    return;
  }
  GameObject* go = engine::Instantiate(prefab, mFaceRoot.get());
  const float scale = name.find("face_wq") != std::string::npos   ? 0.92f
                      : name.find("face_hf") != std::string::npos ? 0.85f
                      : name.find("face_hh") != std::string::npos ? 0.8f
                                                                  : 0.0f;
  go->transform()->set_localPosition(Vector3::zero());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->transform()->set_localScale({scale, scale, scale});
  _face = go;
}

// Removes the old rows before CreateAnswerItem adds new ones to the same parent. `curSelectItem`
// may point at one of them, so it is dropped too.
void ExamPopup::ClearmAnswerItem() {
  for (auto& item : mAnswerItemList)
    if (item) engine::Object::DestroyImmediate(item->gameObject());
  mAnswerItemList.clear();
  curSelectItem = nullptr;
}

void ExamPopup::CreateAnswerItem(const ImperialexamConfigData* row) {
  if (!data || !row) return;
  ClearmAnswerItem();
  // A copy, so the shuffle leaves the table's order alone. Each swap moves text and index together
  // and may pick the entry itself.
  std::vector<ImperialexamAnswerData> answers = row->AnswerList;
  for (int i = static_cast<int>(answers.size()) - 1; i > 0; --i)
    std::swap(answers[static_cast<size_t>(i)], answers[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
  if (mAnswerItem) {
    // One share more than there are answers: four give 350 / 5 = 70 and rows at -70, -140, -210
    // and -280. The extra one also keeps an empty list from dividing by zero.
    const int spacing = mAnswerBgHeight / (static_cast<int>(answers.size()) + 1);
    engine::Transform* parent = mAnswerItem->transform()->parent();
    for (size_t i = 0; i < answers.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      GameObject* go = engine::Instantiate(mAnswerItem->gameObject(), parent);
      go->set_name("Answer" + std::to_string(k));
      auto* item = go->GetComponent<AnswerItem>();
      mAnswerItemList.emplace_back(item);
      go->SetActive(true);
      go->transform()->set_localRotation(engine::Quaternion::identity());
      go->transform()->set_localScale(Vector3::one());
      go->transform()->set_localPosition({0, -static_cast<float>(spacing * k), 0});
      uikit::UIEventListener::Get(go)->onClick = engine::Bind(this, &ExamPopup::SelectAnswer);
      item->SetData(k, answers[i].index, answers[i].answer);
    }
  }
  isCanAnswer = true;
  isStopTime = false;
}

void ExamPopup::SelectAnswer(GameObject* go) {
  if (!go || !isCanAnswer) return;
  auto* item = go->GetComponent<AnswerItem>();
  if (!item) return;
  // Stays false until the next rows are built, so further taps during the reveal and the wait for
  // the reply do nothing.
  isCanAnswer = false;
  isStopTime = true;
  curSelectItem = item;
  ViewRightAnswer();
}

void ExamPopup::ViewRightAnswer() {
  if (curSelectItem) curSelectItem->SetR_F(mTrueAnswerIndex, false);
  // The timer outlives the popup: a quiz quit in the meantime is left alone.
  FTimer::addTimer(kRevealDelay, engine::Bind(this, [](ExamPopup* self) {
                     for (auto& item : self->mAnswerItemList)
                       if (item) item->SetR_F(self->mTrueAnswerIndex, true);
                     const bool right = self->curSelectItem && self->curSelectItem->mIndex == self->mTrueAnswerIndex;
                     self->AnswerEffect(right, engine::Bind(self, &ExamPopup::Submit));
                   }));
}

// The callback must run on every path, because it sends the answer whose reply brings the next
// question. Without a banner or its bg2 it runs at once, otherwise when the fade of bg2 ends.
void ExamPopup::AnswerEffect(bool right, std::function<void()> callback) {
  if (!mAnswerEffect) {
    if (callback) callback();
    return;
  }
  GameObject* banner = mAnswerEffect.get();
  // The banner before floated up by 200 and was left there.
  banner->transform()->set_localPosition(Vector3::zero());
  banner->SetActive(true);
  engine::Transform* bg1 = banner->transform()->Find("bg1");
  engine::Transform* bg2 = banner->transform()->Find("bg2");
  SetSprite(bg1, right ? "icon_dui" : "icon_cuo");
  SetSprite(bg2, right ? "txt_zhengque" : "txt_cuowu");
  TweenerPositionY::By(banner, kBannerSeconds, 200);
  if (bg1) uikit::TweenAlpha::Begin(bg1->gameObject(), kBannerSeconds, 0);
  if (!bg2) {
    SetActive(banner, false);
    if (callback) callback();
    return;
  }
  auto* fade = uikit::TweenAlpha::Begin(bg2->gameObject(), kBannerSeconds, 0);
  engine::Ref<GameObject> bannerRef(banner);
  uikit::EventDelegate::Set(fade->onFinished, [bannerRef, callback] {
    // the callback runs even when the banner is gone
    if (bannerRef) bannerRef->SetActive(false);
    if (callback) callback();
  });
}

void ExamPopup::Submit() {
  if (!data) return;
  module_imperial_exam::PBMsgAnswerQuestionReq req;
  req.set_answer(curSelectItem ? curSelectItem->mIndex : -1);
  // The clock stopped at the tap, so the reveal and the banner cost no time: 10000 in total with
  // 7400 left sends 2600.
  req.set_cost_time(static_cast<int32_t>(mTotalTime - mCurTime));
  req.set_cur_question_num(data->cur_question_num());
  req.set_exam_type(mExamType);
  req.set_question_id(data->question_id());
  req.set_start_time(static_cast<int64_t>(data->start_answer_time()));
  Request().AnswerAndImperialExamQuestion(&req);
  curSelectItem = nullptr;
  // The last answer counts too: the finish request waits for its reply.
  if (data->cur_question_num() >= mAllQuestionsNum) mFinishAfterReply = true;
}

// Only asks: the popup closes and the quit goes out once the player confirms. The exam type goes
// along with the handler, which therefore needs no live popup to send it.
void ExamPopup::OnCloseHandle(GameObject*) {
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Quit_Exam"), true);
  engine::Ref<ExamPopup> self(this);
  alert->setOKHandler<int>(
      [self](int examType) {
        // the quit is sent even when the popup is gone
        if (self) PanelManager::Instance().ClosePopup(self->gameObject());
        Request().QuitImperialExam(examType);
        Request().EnterImperialExam();
      },
      mExamType);
  PanelManager::Instance().ShowAlert(alert);
}

bool ExamPopup::onBackKey() {
  OnCloseHandle(nullptr);
  return true;
}

// ---- The prefab

namespace {

using namespace prefab_kit;

// Makes one part of the paper scroll. CreateQuestion relies on the pivots: Top lets the scroll
// grow downwards, Center lets the ends be placed at its middle.
UISpriteMirror* Mirror(const char* name, GameObject* parent, Vector3 pos, int w, int h, const char* sprite, int depth,
                       uikit::Pivot pivot) {
  auto* m = Child(name, parent, pos)->AddComponent<UISpriteMirror>();
  m->set_spriteName(sprite);
  // The pivot as the prefab holds it: the scroll hangs from `pos`, not moved to keep its first box.
  m->set_rawPivot(pivot);
  m->SetDimensions(w, h);
  m->set_depth(depth);
  return m;
}

GameObject* BuildExamPopup() {
  GameObject* root = Child("ExamPopup", nullptr);
  auto* popup = root->AddComponent<ExamPopup>();
  Mask("Mask", root, 0);
  popup->mBackGround = Texture("Background", root, {}, 640, 960, 1);
  // ExamBackdrop looks for the UITexture on its own object, so it has to sit on Background; with
  // an empty `path` it would load nothing.
  popup->mBackGround->gameObject()->AddComponent<ExamBackdrop>()->path = "textures/exam/exam_popup_bg.png";
  popup->mTitleLabel = Label("Title", root, {0, 420, 0}, OneLine(360, 8, 30));
  popup->mBtnBack = Button("Quit", root, {-270, 420, 0}, 70, 70, "btn_back", 8);
  auto* score = Child("Score", root, {230, 420, 0})->AddComponent<UISprites>();
  score->set_depth(8);
  popup->mScore = score;
  // The examiner's face stands left of the scroll, clear of its rolled end.
  popup->mFaceRoot = Child("Face", root, {-245, 290, 0})->transform();
  // The question on its scroll: the text's bottom decides how long the scroll is.
  GameObject* paper = Child("Paper", root, {80, 360, 0});
  popup->mQuestionJuanZhou = Mirror("Scroll", paper, {}, 410, 110, "exam_juanzhou", 3, uikit::Pivot::Top);
  popup->mQuestionJuanZhou_Wen_Left = Mirror("ScrollLeft", paper, {-220, -55, 0}, 30, 120, "exam_juanzhou_end", 4,
                                             uikit::Pivot::Center);
  popup->mQuestionJuanZhou_Wen_Right = Mirror("ScrollRight", paper, {220, -55, 0}, 30, 120, "exam_juanzhou_end", 4,
                                              uikit::Pivot::Center);
  popup->mQuestionNum = Label("Number", paper, {0, -24, 0}, OneLine(380, 6, 22));
  uikit::UILabel* content = Label("Question", paper, {0, -50, 0}, {.width = 380, .fontSize = 22, .depth = 6});
  content->set_pivot(uikit::Pivot::Top);
  popup->mQuestionContent = content;
  // The answer area is placed from the question's height; its anchor sets
  // where that places it on screen.
  GameObject* anchor = Child("AnswerAnchor", root, {0, -330, 0});
  GameObject* area = Child("Answers", anchor);
  popup->mQuestionItemTrans = area->transform();
  GameObject* answer = Tappable(Child("AnswerItem", area), 480, 64);
  auto* item = answer->AddComponent<AnswerItem>();
  item->mAnswerBg = Sprite("Background", answer, {}, 480, 64, "exam_answer_bg", 4);
  item->mAnswerNum = Sprite("Badge", answer, {-205, 0, 0}, 44, 44, "battle_1", 5);
  item->mAnswerLabel = Label("Text", answer, {20, 0, 0}, OneLine(340, 6, 22));
  item->mR_F_Sprite = Sprite("Mark", answer, {205, 0, 0}, 44, 44, "icon_hecheng", 6);
  item->mR_F_Sprite->gameObject()->SetActive(false);
  // Only a template: CreateAnswerItem copies it and switches each copy on.
  answer->SetActive(false);
  popup->mAnswerItem = item;
  // The countdown: the bar shrinks from its left end.
  Sprite("TimeFrame", root, {0, -250, 0}, 320, 30, "exam_time_bg", 3);
  uikit::UISprite* bar = Sprite("TimeBar", root, {-152, -250, 0}, ExamPopup::kBarWidth, 20, "exam_time_bar", 4);
  bar->set_pivot(uikit::Pivot::Left);
  // Put back because changing the pivot can move the transform. From -152 the 305 wide bar reaches
  // 153, inside the 320 wide frame.
  bar->transform()->set_localPosition({-152, -250, 0});
  popup->mTimeBar = bar;
  popup->mTimeLabel = Label("Time", root, {0, -285, 0}, OneLine(120, 6, 20));
  // The right/wrong banner.
  GameObject* effect = Child("AnswerEffect", root);
  // AnswerEffect finds these two by name. Without bg2 the banner would be hidden at once and the
  // answer sent with no pause.
  Sprite("bg1", effect, {0, 40, 0}, 160, 160, "icon_dui", 20);
  Sprite("bg2", effect, {0, -70, 0}, 220, 60, "txt_zhengque", 21);
  effect->SetActive(false);
  popup->mAnswerEffect = effect;
  return root;
}

}  // namespace

// Hands over the builder, not a built panel; it must run before `kPath` is first loaded.
void ExamPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildExamPopup); }
