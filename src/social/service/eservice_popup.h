#pragma once
// The customer-service screens. The contact popup lists the ways to reach
// the support desk (messenger account, questions, forum, the VIP group for
// players of the group's VIP level) and leads to the question popup, whose
// pages send a question to the desk and list the player's earlier ones with
// their answers. Every text comes from the customer-service configuration file.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/object.h"
#include "social/service/question_desk.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"

class EServicePopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/EServicePopup";

  EServicePopup() = default;
  EServicePopup(const EServicePopup&) = default;

  engine::Ref<engine::GameObject> mBg1;
  engine::Ref<engine::GameObject> mBg2;
  engine::Ref<engine::GameObject> mUITitle;
  engine::Ref<engine::GameObject> mContentItem1;
  engine::Ref<engine::GameObject> mContentItem2;
  engine::Ref<engine::GameObject> mBtnCallGM;
  engine::Ref<engine::GameObject> mBtnClose;

  void CreateItem();
  void FixNoticeGo();
  static void setTranseform(engine::Transform* trans1, engine::Transform* trans2, float spaceHeight);
  void CallGM();
  // `url` as a format with `args`.
  static std::string getFixDataUrl(const std::string& url, const std::vector<std::string>& args);
  void OnCloseHandle();
  bool onBackKey() override;
  std::string panelClassName() const override { return "EServicePopup"; }

  // The blocks laid out, top to bottom (the closing block last).
  const std::vector<engine::Ref<engine::GameObject>>& blocks() const { return mBlocks; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::GameObject* Block(engine::Transform* above, float space, const char* title, const char* text, bool fitBackground);
  std::vector<engine::Ref<engine::GameObject>> mBlocks;
};

// The page that sends a question: one of three types, a title and a text.
class E_GMPage : public engine::Behaviour {
 public:
  static constexpr int kTitleLimit = 25;
  static constexpr int kTextLimit = 90;
  static constexpr int kMinimumLength = 6;

  E_GMPage() = default;
  E_GMPage(const E_GMPage&) = default;

  engine::Ref<engine::GameObject> mQuestionTypeBtn1;
  engine::Ref<engine::GameObject> mQuestionTypeBtn2;
  engine::Ref<engine::GameObject> mQuestionTypeBtn3;
  engine::Ref<engine::GameObject> mCommitBtn;
  engine::Ref<uikit::UIInput> mQuestionTitleInput;
  engine::Ref<uikit::UIInput> mQuestionContentInput;

  int quetionType() const { return mQuetionType; }
  // True while a question is on its way: the send button takes no tap then.
  bool submitting() const { return mSubmitting; }
  void SetType(engine::GameObject* go);
  static void SetToGrey(engine::GameObject* go, bool boo);
  // Checks the inputs and sends the question.
  void onCommtit();
  static std::string getUrlEncode(const std::string& str) { return question_desk::getUrlEncode(str); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  static engine::Coroutine getCommitResult(E_GMPage* self, std::string url);
  int mQuetionType = 1;
  bool mSubmitting = false;
};

// The page that lists the player's questions and the desk's answers.
class E_MyQuestionPage : public engine::Behaviour {
 public:
  static constexpr int kDefaultMaxCount = 10;
  static constexpr float mSpace = 20.0f;
  static constexpr float mLabelSapce = 5.0f;

  E_MyQuestionPage() = default;
  E_MyQuestionPage(const E_MyQuestionPage&) = default;

  engine::Ref<uikit::UILabel> count;
  engine::Ref<engine::GameObject> mEQuestionItem;
  engine::Ref<engine::Transform> mDragRoot;

  int Max_Count() const { return mMaxCount; }
  // Lays out the records not yet shown, top to bottom.
  void CreateItem();
  // Handles a list reply's body.
  void ShowReply(const std::string& body);
  static void SetTransform(engine::Transform* trans, float offsetY);
  const std::vector<engine::Ref<engine::GameObject>>& entries() const { return mEntries; }
  float height() const { return mHeight; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Coroutine getCommitResult(E_MyQuestionPage* self, std::string url);
  int mMaxCount = kDefaultMaxCount;
  std::vector<EQuestionData> mEDataList;
  std::vector<engine::Ref<engine::GameObject>> mEntries;
  float mHeight = 0;
};

class EServiceQuestonPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/EServiceQuestonPopup";
  // The scroll holds the tabs and the taller of the two pages.
  static constexpr int kFrameHeight = 760;
  enum class TabIndex { Default = 0, TabGM = 1, TabMyQuestion = 2 };

  EServiceQuestonPopup() = default;
  EServiceQuestonPopup(const EServiceQuestonPopup&) = default;

  engine::Ref<uikit::UILabel> mTabGMLabel;
  engine::Ref<uikit::UILabel> mTabQuestionLabel;
  engine::Ref<uikit::UILabel> mQuestionTypeLabel;
  engine::Ref<uikit::UILabel> mQuestionCommitLabel;
  engine::Ref<uikit::UILabel> mQuestionTitleLabel;
  engine::Ref<uikit::UILabel> mQuestionTitleInputLabel;
  engine::Ref<uikit::UILabel> mQuestionContentLabel;
  engine::Ref<uikit::UILabel> mQuestionContentInputLabel;
  engine::Ref<uikit::UILabel> mButtonCommitLabel;
  engine::Ref<uikit::UILabel> mTiShiLabelLabel;
  engine::Ref<uikit::UILabel> mWechatLabelLabel;
  engine::Ref<uikit::UILabel> mTelLabelLabel;
  engine::Ref<E_GMPage> mGMPage;
  engine::Ref<E_MyQuestionPage> mQuestionPage;
  std::vector<engine::Ref<engine::GameObject>> mTabs;

  void OnChangeTabPage(engine::GameObject* go);
  void SetTabIndex(TabIndex index);
  void OnCloseHandle();
  bool onBackKey() override;
  std::string panelClassName() const override { return "EServiceQuestonPopup"; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};
