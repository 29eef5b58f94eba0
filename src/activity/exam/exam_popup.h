#pragma once
// The imperial exam's quiz: one question at a time on a paper scroll, its
// answers shuffled, a countdown bar, the running score in digit sprites and a
// random face. A tap locks the question, marks the chosen and (half a second
// later) the right answer, floats a right/wrong banner and then sends the
// answer. The server's reply brings the next question; after the reply to the
// last answer the finish request follows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/ui_sprite_mirror.h"
#include "widgets/render/ui_sprites.h"

class ImperialexamConfigData;
namespace module_imperial_exam {
class PBImperialQuestion;
}  // namespace module_imperial_exam

class AnswerItem : public engine::Behaviour {
 public:
  AnswerItem() = default;
  AnswerItem(const AnswerItem&) = default;

  engine::Ref<uikit::UISprite> mR_F_Sprite;
  engine::Ref<uikit::UISprite> mAnswerNum;
  engine::Ref<uikit::UILabel> mAnswerLabel;
  engine::Ref<uikit::UISprite> mAnswerBg;

  int mIndex = -1;

  // `itemIndex` is the place on screen (1 from the top), `index` the answer's column.
  void SetData(int itemIndex, int index, const std::string& str);
  // `index` is the right answer's; with `isViewRightAnswer` only the right one is marked.
  void SetR_F(int index, bool isViewRightAnswer);
  void SetBoxCollider(bool enabled);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mR_F_Sprite);
    v.Visit(mAnswerNum);
    v.Visit(mAnswerLabel);
    v.Visit(mAnswerBg);
  }
};

class ExamPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ExamPopup";
  static constexpr int kBarWidth = 305;
  static constexpr int kBarMinWidth = 16;
  static constexpr float kTick = 0.1f;
  static constexpr float kRevealDelay = 0.5f;
  static constexpr float kBannerSeconds = 1.0f;

  ExamPopup();
  ExamPopup(const ExamPopup& o);
  ~ExamPopup() override;

  static void RegisterPrefab();

  engine::Ref<uikit::UILabel> mTitleLabel;
  engine::Ref<uikit::UITexture> mBackGround;
  engine::Ref<engine::Transform> mQuestionItemTrans;
  engine::Ref<uikit::UILabel> mQuestionNum;
  engine::Ref<uikit::UILabel> mQuestionContent;
  engine::Ref<UISpriteMirror> mQuestionJuanZhou;
  engine::Ref<UISpriteMirror> mQuestionJuanZhou_Wen_Left;
  engine::Ref<UISpriteMirror> mQuestionJuanZhou_Wen_Right;
  engine::Ref<AnswerItem> mAnswerItem;
  engine::Ref<uikit::UILabel> mTimeLabel;
  engine::Ref<uikit::UISprite> mTimeBar;
  engine::Ref<UISprites> mScore;
  engine::Ref<engine::Transform> mFaceRoot;
  engine::Ref<engine::GameObject> mBtnBack;
  engine::Ref<engine::GameObject> mAnswerEffect;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "ExamPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void InitScore(const ImperialexamConfigData* row);
  static std::vector<std::string> getScore(const std::string& str, const std::string& score);
  void TimerStart();
  void CreateQuestion(const ImperialexamConfigData* row);
  void CreateAnswerItem(const ImperialexamConfigData* row);
  void ClearmAnswerItem();
  void CreateFace();
  void AddFace(const std::string& name);
  void SelectAnswer(engine::GameObject* go);
  void ViewRightAnswer();
  void AnswerEffect(bool right, std::function<void()> callback);
  void OnCloseHandle(engine::GameObject* go);

  // What tests and the road read.
  float curTime() const { return mCurTime; }
  float totalTime() const { return mTotalTime; }
  bool canAnswer() const { return isCanAnswer; }
  bool timeStopped() const { return isStopTime; }
  int examType() const { return mExamType; }
  int allQuestions() const { return mAllQuestionsNum; }
  const std::vector<engine::Ref<AnswerItem>>& answers() const { return mAnswerItemList; }
  engine::GameObject* face() const { return _face.get(); }
  bool waitingForResult() const { return mFinishAfterReply; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowQuestion();
  void Submit();

  int mAnswerBgHeight = 350;
  float mTotalTime = 10;
  float mCurTime = 10;
  bool isCanAnswer = false;
  bool isStopTime = false;
  std::shared_ptr<module_imperial_exam::PBImperialQuestion> data;
  int mAllQuestionsNum = 0;
  int mExamType = 0;
  int mTrueAnswerIndex = 0;
  std::vector<engine::Ref<AnswerItem>> mAnswerItemList;
  engine::Ref<AnswerItem> curSelectItem;
  engine::Ref<engine::GameObject> _face;
  // The last answer went out: its reply is followed by the finish request.
  bool mFinishAfterReply = false;
};
