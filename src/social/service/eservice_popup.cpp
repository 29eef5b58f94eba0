/*
 * Builds the customer-service screens: a popup of contact blocks, whose button opens a second
 * popup with one page for filing a question and one listing the player's questions. Fixed texts
 * are looked up by key in EServiceConfigLoader, mostly once in Start, so its file should have been
 * read before a screen opens. Both pages take a base address from the platform bridge, add the
 * same asker's data, send the request in a coroutine and have question_desk read the answer.
 * Positions follow from label heights, so texts are set before anything is placed.
 */
#include "social/service/eservice_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/module_unlock.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/cs_number.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/www.h"
#include "login/bridge/platform_interface.h"
#include "player/model/player_data.h"
#include "social/service/eservice_config_loader.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "utf16/utf16.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_radio_button.h"
#include "ui/overlay/toasts.h"

namespace {

// A null object, a missing child and a child without a label all give null, so callers have one
// case to check. The child may be a path such as "Notice/TelText".
uikit::UILabel* LabelAt(engine::GameObject* go, const char* child) {
  engine::Transform* t = go ? go->transform()->Find(child) : nullptr;
  return t ? t->gameObject()->GetComponent<uikit::UILabel>() : nullptr;
}

// A null label is passed over, so a layout that lacks one of the labels still gets the others
// filled.
void SetText(uikit::UILabel* label, const std::string& key) {
  if (label) label->set_text(EServiceConfigLoader::get(key));
}

void ToastServiceText(const std::string& key) {
  ToastText(EServiceConfigLoader::get(key));
}

// Filing and listing both take the asker from here, so the list is asked for under the same
// identity the questions were filed with. Without a bridge the ids and the server keep their
// defaults and only the role name is filled.
question_desk::Asker Asker() {
  question_desk::Asker who;
  if (PlatFormInterface* bridge = PlatFormInterface::Instance()) {
    who.playerId = bridge->getUser().uid;
    who.gameId = bridge->get_gameId();
    who.server = bridge->getServerId();
  }
  who.roleName = PlayerData::Instance().roleName;
  return who;
}

}  // namespace

// ---- EServicePopup

void EServicePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&mBg1, &mBg2, &mUITitle, &mContentItem1, &mContentItem2, &mBtnCallGM, &mBtnClose}) v.Visit(*r);
  // The blocks made at run time have no member of their own, so they are reported through the
  // list.
  for (auto& b : mBlocks) v.Visit(b);
}

void EServicePopup::Start() {
  uikit::OnClick(mBtnClose.get(), this, &EServicePopup::OnCloseHandle);
  CreateItem();
  PanelBase::Start();
}

// Puts trans1 spaceHeight below trans2, under the same parent. The parent is changed first because
// the copied position is relative to it. With trans2 at y = -40 and a space of 120, trans1 lands
// at y = -160.
void EServicePopup::setTranseform(engine::Transform* trans1, engine::Transform* trans2, float spaceHeight) {
  if (!trans1 || !trans2) return;
  trans1->gameObject()->SetActive(true);
  trans1->SetParent(trans2->parent(), false);
  trans1->set_localScale(engine::Vector3::one());
  trans1->set_localRotation(engine::Quaternion::identity());
  const engine::Vector3 at = trans2->localPosition();
  trans1->set_localPosition({at.x, at.y - spaceHeight, at.z});
}

// Clones the template, hangs it below `above` and fills in its two texts. Null comes back only
// when the template or `above` is missing; CreateItem relies on this and checks just its first
// block.
engine::GameObject* EServicePopup::Block(engine::Transform* above, float space, const char* title, const char* text,
                                         bool fitBackground) {
  if (!mContentItem1 || !above) return nullptr;
  engine::GameObject* block = engine::Instantiate(mContentItem1.get(), mContentItem1->transform()->parent());
  // The block joins the list further down, so the count is still one short here and the first
  // clone becomes "Block1".
  block->set_name("Block" + std::to_string(mBlocks.size() + 1));
  setTranseform(block->transform(), above, space);
  SetText(LabelAt(block, "Title"), title);
  uikit::UILabel* label = LabelAt(block, "Label");
  SetText(label, text);
  // The text is already set, so the height read here is that of the filled label: a label 60 high
  // gets a background of 150.
  if (fitBackground && label)
    if (engine::Transform* bg = block->transform()->Find("BackGround"))
      if (auto* sprite = bg->gameObject()->GetComponent<uikit::UISprite>()) sprite->set_height(label->height() + 90);
  mBlocks.emplace_back(block);
  return block;
}

// Builds a chain from the title downwards, each block placed by the text height of the one above
// it, so the order of the steps is the order on the screen. A block left out leaves no gap,
// because the next one hangs on the last block really made.
void EServicePopup::CreateItem() {
  if (uikit::UILabel* title = LabelAt(mUITitle.get(), "Label")) SetText(title, "EService_Popup_Title");
  // Needs the title's text in place, since it measures the printed width.
  FixNoticeGo();
  // The distance from a block to the next: its text height plus 100, which is 10 more than the
  // height of a fitted background. A text 60 high gives 160.
  auto below = [](engine::GameObject* block) {
    uikit::UILabel* label = LabelAt(block, "Label");
    return static_cast<float>(label ? label->height() : 0) + 100.0f;
  };
  engine::GameObject* first =
      Block(mUITitle ? mUITitle->transform() : nullptr, 20.0f, "EService_Popup_Label1", "EServicePopup_WechatText", true);
  // This one check covers the blocks below too: the template exists if the first block does, and
  // each later call gets a block that was made.
  if (!first) return;
  engine::GameObject* second =
      Block(first->transform(), below(first), "EService_Popup_Label2", "EServicePopup_Text2", true);
  if (mBtnCallGM) {
    mBtnCallGM->SetActive(true);
    SetText(LabelAt(mBtnCallGM.get(), "Label"), "EService_Popup_ButtonLabel");
    uikit::OnClick(mBtnCallGM.get(), this, &EServicePopup::CallGM);
    // The button moves under the second block before it is placed, as its position is relative to
    // that block. With the label at y = -20 and 60 high it goes to -20 - 30 - 15 = -65.
    mBtnCallGM->transform()->SetParent(second->transform(), false);
    uikit::UILabel* label = LabelAt(second, "Label");
    const float labelY = label ? label->transform()->localPosition().y : 0;
    const float labelH = static_cast<float>(label ? label->height() : 0);
    mBtnCallGM->transform()->set_localPosition({160.0f, labelY - labelH * 0.5f - 15.0f, 0});
  }
  engine::GameObject* third = Block(second->transform(), below(second), "EService_Popup_Label3", "EServiceBbs_Text", false);
  auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
  const config::DBModuleUnlock* row = unlocks ? unlocks->GetModuleUnlock("QQGROUP_OPEN") : nullptr;
  // Without the unlock row or the closing item the list ends after the third block.
  if (!row || !mContentItem2) return;
  engine::GameObject* last = third;
  // The row's open level is compared with the VIP level, and an equal level is enough. Below it
  // `last` stays the third block and the closing item moves up.
  if (PlayerData::Instance().vipLevel >= row->openlevel())
    last = Block(third->transform(), below(third), "EService_Popup_Label4", "EServicePopup_VIPQQGroup", true);
  // The closing item is the layout's own object, not a clone; setTranseform also switches it on.
  setTranseform(mContentItem2->transform(), last->transform(), below(last));
  SetText(LabelAt(mContentItem2.get(), "Label"), "EServicePopup_Text4");
  mBlocks.emplace_back(mContentItem2);
}

// Sets the ornaments "left" and "right" 15 beyond the ends of the printed title, keeping their
// height and depth. It takes the label's position as the middle of the text: at x = 0 and a width
// of 200 they go to -115 and 115.
void EServicePopup::FixNoticeGo() {
  uikit::UILabel* label = LabelAt(mUITitle.get(), "Label");
  if (!label) return;
  const engine::Vector3 at = label->transform()->localPosition();
  const float half = label->printedSize().x * 0.5f;
  auto place = [&](const char* name, float x) {
    if (engine::Transform* t = mUITitle->transform()->Find(name)) {
      const engine::Vector3 p = t->localPosition();
      t->set_localPosition({x, p.y, p.z});
    }
  };
  place("left", at.x - half - 15.0f);
  place("right", at.x + half + 15.0f);
}

void EServicePopup::CallGM() {
  PanelManager::Instance().ShowPopup(EServiceQuestonPopup::kPath, nullptr);
  OnCloseHandle();
}

std::string EServicePopup::getFixDataUrl(const std::string& url, const std::vector<std::string>& args) {
  return textutil::Format(url, args);
}

void EServicePopup::OnCloseHandle() { PanelManager::Instance().ClosePopup(gameObject()); }

// The back key takes the same way out as the close button.
bool EServicePopup::onBackKey() {
  OnCloseHandle();
  return true;
}

// ---- E_GMPage

void E_GMPage::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mQuestionTypeBtn1, &mQuestionTypeBtn2, &mQuestionTypeBtn3, &mCommitBtn}) v.Visit(*r);
  v.Visit(mQuestionTitleInput);
  v.Visit(mQuestionContentInput);
}

// Sets the input limits, the texts and the clicks, then selects the first type so that a question
// has a type even if the player never taps one.
void E_GMPage::Start() {
  if (mQuestionTitleInput) mQuestionTitleInput->characterLimit = kTitleLimit;
  if (mQuestionContentInput) {
    mQuestionContentInput->characterLimit = kTextLimit;
    // A long text is drawn smaller to fit its box instead of growing over the controls around it.
    if (mQuestionContentInput->label) mQuestionContentInput->label->set_overflowMethod(uikit::UILabel::Overflow::ShrinkContent);
  }
  const char* typeKeys[] = {"EServer_GMPage_Question_Type1", "EServer_GMPage_Question_Type2",
                            "EServer_GMPage_Question_Type3"};
  engine::GameObject* buttons[] = {mQuestionTypeBtn1.get(), mQuestionTypeBtn2.get(), mQuestionTypeBtn3.get()};
  for (int i = 0; i < 3; ++i) SetText(LabelAt(buttons[i], "Label"), typeKeys[i]);
  SetText(LabelAt(gameObject(), "Notice/TelText"), "EServiceGMPage_TelText");
  SetText(LabelAt(gameObject(), "Notice/TiShiText"), "EServiceGMPage_TiShiText");
  SetText(LabelAt(gameObject(), "Notice/WechatText"), "EServiceGMPage_WechatText");
  uikit::OnClick(mCommitBtn.get(), this, &E_GMPage::onCommtit);
  // The three buttons share one handler, which tells them apart by the object that was clicked.
  for (engine::GameObject* go : buttons) {
    if (go) uikit::OnClick(go, this, &E_GMPage::SetType);
  }
  SetType(mQuestionTypeBtn1.get());
}

// The tabs switch the page on and off, so coming back to it selects the first type again. What was
// typed into the inputs is not touched here.
void E_GMPage::OnEnable() { SetType(mQuestionTypeBtn1.get()); }

void E_GMPage::SetType(engine::GameObject* go) {
  // The test for null matters: a null `go` would equal a button that is missing from the layout
  // and select its type. Anything but the second or third button counts as type 1.
  mQuetionType = go && go == mQuestionTypeBtn2.get() ? 2 : go && go == mQuestionTypeBtn3.get() ? 3 : 1;
  engine::GameObject* buttons[] = {mQuestionTypeBtn1.get(), mQuestionTypeBtn2.get(), mQuestionTypeBtn3.get()};
  // Types count from 1 and the array from 0, so type 2 marks buttons[1].
  for (int i = 0; i < 3; ++i) SetToGrey(buttons[i], mQuetionType == i + 1);
}

// `boo` is true for the selected button: its mark is brightened and its collider is off, so it
// can't be tapped again until another type is chosen.
void E_GMPage::SetToGrey(engine::GameObject* go, bool boo) {
  if (!go) return;
  if (engine::Transform* mark = go->transform()->Find("Selected"))
    if (auto* widget = mark->gameObject()->GetComponent<uikit::UIWidget>()) {
      widget->brighten = boo ? 0.4f : 0.0f;
      // The field was written directly, so the widget has to be told that it must be drawn anew.
      widget->MarkAsChanged();
    }
  if (auto* box = go->GetComponent<engine::BoxCollider>()) box->enabled = !boo;
}

// Checks title before text and empty before too short, and stops at the first failure with one
// toast, leaving the inputs as they are. Only a question that passes everything is sent.
void E_GMPage::onCommtit() {
  // A question on its way: a second tap would file it twice.
  if (mSubmitting) return;
  const std::string title = mQuestionTitleInput ? mQuestionTitleInput->value() : std::string();
  const std::string text = mQuestionContentInput ? mQuestionContentInput->value() : std::string();
  if (title.empty()) return ToastServiceText("EService_Title_Notice");
  // Counts UTF-16 units, not bytes: a Chinese character is 1 here but 3 bytes in UTF-8, while an
  // emoji outside the basic plane counts as 2.
  if (utf16::Length(title) < kMinimumLength) return ToastServiceText("EService_Title_Notice1");
  if (text.empty()) return ToastServiceText("EService_Content_Notice");
  if (utf16::Length(text) < kMinimumLength) return ToastServiceText("EService_Content_Notice1");
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  const std::string base = bridge ? bridge->getEServiceInsertQuestionURL() : std::string();
  // Also reached when there is no bridge at all.
  if (base.empty()) {
    engine::Debug::LogError("no address for the support desk (EServiceInsertQuestionURL)");
    return ToastServiceText("EService_Commit_Back2");
  }
  // The type's shown name goes along with its number; type 2 is looked up as
  // "EServer_GMPage_Question_Type2".
  const std::string typeName = EServiceConfigLoader::get("EServer_GMPage_Question_Type" + std::to_string(mQuetionType));
  const std::string url = question_desk::SubmitUrl(base, Asker(), mQuetionType, typeName, title, text);
  engine::Debug::Log("Commit Question URL Data : " + url);
  // Set before the coroutine starts, because the coroutine clears it. The other way round, a
  // request ending within the call would leave the flag set and block every later question.
  mSubmitting = true;
  StartCoroutine(getCommitResult(this, url));
}

// The address is taken by value so that the coroutine keeps its own copy; a reference to the
// caller's local would dangle after the first wait.
engine::Coroutine E_GMPage::getCommitResult(E_GMPage* self, std::string url) {
  std::shared_ptr<engine::WWW> www = engine::WWW::Get(url);
  co_await www;
  // Cleared before any result is looked at, so each of the exits below leaves the button usable
  // again.
  self->mSubmitting = false;
  if (!www->error().empty()) {
    engine::Debug::LogError("url connect error : " + www->error());
    ToastServiceText("EService_Commit_Back2");
    co_return;
  }
  const std::string body = www->bytes();
  engine::Debug::Log("Commit Question Back Data : " + body);
  if (body.empty()) {
    engine::Debug::LogError("load url error : " + url);
    co_return;
  }
  // No value means the answer could not be read as a result, which is logged; a readable number
  // below 1 is a refusal by the desk and only shown.
  const std::optional<int> result = question_desk::SubmitResult(body);
  if (!result) {
    engine::Debug::LogError("the support desk's answer has no result: " + body);
    ToastServiceText("EService_Commit_Back2");
    co_return;
  }
  ToastServiceText(*result >= 1 ? "EService_Commit_Back1" : "EService_Commit_Back2");
  // The inputs are emptied only after success; after a failure the player can send the same words
  // again.
  if (*result >= 1) {
    if (self->mQuestionContentInput) self->mQuestionContentInput->set_value("");
    if (self->mQuestionTitleInput) self->mQuestionTitleInput->set_value("");
  }
}

// ---- E_MyQuestionPage

void E_MyQuestionPage::VisitRefs(engine::RefVisitor& v) {
  v.Visit(count);
  v.Visit(mEQuestionItem);
  v.Visit(mDragRoot);
  for (auto& e : mEntries) v.Visit(e);
}

// Settles the limit before Start sends the request whose answer is cut to it. If the text file was
// never read, get() returns the key itself, which is no number, so the limit stays as it was and a
// warning is logged.
void E_MyQuestionPage::Awake() {
  const std::string value = EServiceConfigLoader::get("EService_Max_Count");
  // Zero is accepted; a negative number is turned down like a text that is no number.
  if (std::optional<int32_t> n = textutil::TryParseInt32(value); n && *n >= 0) {
    mMaxCount = *n;
  } else {
    engine::Debug::LogWarning("EService_Max_Count is not a whole number: " + value + "; " +
                              std::to_string(kDefaultMaxCount) + " questions are shown");
  }
}

void E_MyQuestionPage::Start() {
  // The item serves only as the pattern for the entries; CreateItem switches each clone on.
  if (mEQuestionItem) mEQuestionItem->SetActive(false);
  SetText(LabelAt(gameObject(), "NoticeLabel"), "EQuestion_Page_Notice1");
  SetText(LabelAt(gameObject(), "NoticeLabel2"), "EQuestion_Page_Notice2");
  PlatFormInterface* bridge = PlatFormInterface::Instance();
  const std::string base = bridge ? bridge->getEServiceQueryQuestionURL() : std::string();
  // The page keeps its fixed texts and simply stays without a list.
  if (base.empty()) {
    engine::Debug::LogError("no address for the support desk's list (EServiceQueryQuestionURL)");
    return;
  }
  const std::string url = question_desk::ListUrl(base, Asker());
  engine::Debug::Log("Get My Question URL Data : " + url);
  StartCoroutine(getCommitResult(this, url));
}

engine::Coroutine E_MyQuestionPage::getCommitResult(E_MyQuestionPage* self, std::string url) {
  std::shared_ptr<engine::WWW> www = engine::WWW::Get(url);
  co_await www;
  // A failed request leaves the counter and the list as they are, and the player gets no toast.
  if (!www->error().empty()) {
    engine::Debug::LogError("url connect error : " + www->error());
    co_return;
  }
  self->ShowReply(www->bytes());
}

// Three outcomes: an answer that gives no list shows a count of 0, one whose hasQuestions stays
// false changes nothing on the page, and one with questions sets the counter and builds the
// entries.
void E_MyQuestionPage::ShowReply(const std::string& body) {
  bool hasQuestions = false;
  std::optional<std::vector<EQuestionData>> list = question_desk::Questions(body, mMaxCount, &hasQuestions);
  if (!list) {
    // With a limit of 10 and the format "Questions: {0}/{1}" this reads "Questions: 0/10".
    if (count) count->set_text(EServiceConfigLoader::Get("ECurQuestion", {"0", std::to_string(mMaxCount)}));
    return;
  }
  if (!hasQuestions) return;
  mEDataList = std::move(*list);
  // The counter has to be set before CreateItem, which empties the list it counts.
  if (count)
    count->set_text(EServiceConfigLoader::Get("ECurQuestion", {std::to_string(mEDataList.size()), std::to_string(mMaxCount)}));
  CreateItem();
}

void E_MyQuestionPage::SetTransform(engine::Transform* trans, float offsetY) {
  if (!trans) return;
  const engine::Vector3 p = trans->localPosition();
  trans->set_localPosition({p.x, offsetY, p.z});
}

// Stacks one clone per question from the top down. mHeight is the running height of the entries
// placed so far: it gives the next one its position and at the end decides whether the list can be
// dragged.
void E_MyQuestionPage::CreateItem() {
  if (!mEQuestionItem || !mDragRoot) return;
  for (const EQuestionData& q : mEDataList) {
    engine::GameObject* entry = engine::Instantiate(mEQuestionItem.get(), mDragRoot.get());
    entry->SetActive(true);
    entry->transform()->set_localScale(engine::Vector3::one());
    entry->transform()->set_localRotation(engine::Quaternion::identity());
    // The y axis points up, so the height used so far is negated.
    entry->transform()->set_localPosition({0, -mHeight, 0});
    // Hands the label back for the layout below, or null when the entry has none of that name.
    auto set = [entry](const char* name, const std::string& text) {
      uikit::UILabel* label = LabelAt(entry, name);
      if (label) label->set_text(text);
      return label;
    };
    uikit::UILabel* typeLabel = set("QuestionTypeLabel", EServiceConfigLoader::get("EServer_GMPage_Question_Type" + q.questionTypeId));
    uikit::UILabel* typeText = set("QuestionTypeText", q.questionTitle);
    uikit::UILabel* contentLabel = set("QuestionContentLabel", EServiceConfigLoader::get("EService_MyQuestion"));
    uikit::UILabel* contentText = set("QuestionContentText", q.questionText);
    uikit::UILabel* answerLabel = set("QuestionAnswerLabel", EServiceConfigLoader::get("EService_GMAnser"));
    // A question not answered yet shows a standing text in place of the answer.
    uikit::UILabel* answerText =
        set("QuestionAnswerText", q.answerText.empty() ? EServiceConfigLoader::get("EService_GMAnser_Text") : q.answerText);
    // The positions below are worked out from the heights of these three texts, so none of them
    // may be missing. The captions beside them may be.
    if (!typeText || !contentText || !answerText) continue;
    for (uikit::UILabel* l : {typeLabel, typeText}) SetTransform(l ? l->transform() : nullptr, -10.0f);
    // Each row starts under the text of the one before. A title text 30 high puts the content at
    // -10 - 30 - 20 = -60; a content 50 high then puts the answer at -110 - mLabelSapce.
    const float contentY = typeText->transform()->localPosition().y - static_cast<float>(typeText->height()) - 20.0f;
    for (uikit::UILabel* l : {contentLabel, contentText}) SetTransform(l ? l->transform() : nullptr, contentY);
    const float answerY = contentY - static_cast<float>(contentText->height()) - mLabelSapce;
    for (uikit::UILabel* l : {answerLabel, answerText}) SetTransform(l ? l->transform() : nullptr, answerY);
    // answerY is negative, so its absolute value is the depth at which the answer begins. Adding
    // the answer's height gives the whole entry, and mSpace the gap to the next one.
    mHeight += mSpace + std::abs(answerY) + static_cast<float>(answerText->height());
    mEntries.emplace_back(entry);
  }
  // The entries carry their texts now; emptying the list keeps a later pass from building the same
  // questions again.
  mEDataList.clear();
  // The list scrolls only when it is taller than its view.
  if (engine::Transform* area = mDragRoot->parent())
    if (auto* box = area->gameObject()->GetComponent<engine::BoxCollider>()) box->enabled = mHeight >= box->size.y;
}

// ---- EServiceQuestonPopup

void EServiceQuestonPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&mTabGMLabel, &mTabQuestionLabel, &mQuestionTypeLabel, &mQuestionCommitLabel, &mQuestionTitleLabel,
                  &mQuestionTitleInputLabel, &mQuestionContentLabel, &mQuestionContentInputLabel, &mButtonCommitLabel,
                  &mTiShiLabelLabel, &mWechatLabelLabel, &mTelLabelLabel})
    v.Visit(*r);
  v.Visit(mGMPage);
  v.Visit(mQuestionPage);
  for (auto& t : mTabs) v.Visit(t);
}

// Fills the labels of both pages from one table, connects the tabs and the frame's close button,
// and opens the first tab last.
void EServiceQuestonPopup::Start() {
  const std::pair<engine::Ref<uikit::UILabel>*, const char*> labels[] = {
      {&mTabGMLabel, "EService_Popup_ButtonLabel"},       {&mTabQuestionLabel, "EService_Popup_ButtonLabel1"},
      {&mQuestionTypeLabel, "EServer_GMPage_Lable3"},     {&mQuestionCommitLabel, "EServer_GMPage_Question"},
      {&mQuestionTitleLabel, "EServer_GMPage_Lable2"},    {&mQuestionTitleInputLabel, "EService_Title_Notice"},
      {&mQuestionContentLabel, "EServer_GMPage_Lable1"},  {&mQuestionContentInputLabel, "EService_Content_Notice"},
      {&mButtonCommitLabel, "EService_Commit"},           {&mTiShiLabelLabel, "EServicePopup_Lable3"},
      {&mWechatLabelLabel, "EServicePopup_Lable5"},       {&mTelLabelLabel, "EServicePopup_Lable1"}};
  for (const auto& [label, key] : labels) SetText(label->get(), key);
  for (auto& tab : mTabs)
    if (tab) uikit::OnClick(tab.get(), this, &EServiceQuestonPopup::OnChangeTabPage);
  if (engine::Transform* center = transform()->Find("Center"))
    if (ScrollFrame* frame = ScrollFrame::Create(center)) {
      frame->ResizeHeight(kFrameHeight);
      frame->SetTitleText(EServiceConfigLoader::get("EService_Title"));
      frame->OnButtonCloseClick(engine::Bind(this, [](EServiceQuestonPopup* self) {
        self->OnCloseHandle();
      }));
    }
  // Goes through the same handler as a tap, so the checked tab and the visible page agree from the
  // first frame.
  if (!mTabs.empty()) OnChangeTabPage(mTabs[0].get());
  PanelBase::Start();
}

// Checks the tapped tab and unchecks the others. The page to show comes from the radio button's
// own id and not from the tab's place in the list, so the tabs can be reordered freely.
void EServiceQuestonPopup::OnChangeTabPage(engine::GameObject* go) {
  if (!go) return;
  for (auto& tab : mTabs) {
    auto* radio = tab ? tab->GetComponent<UIRadioButton>() : nullptr;
    if (!radio) continue;
    radio->set_isChecked(tab.get() == go);
    if (tab.get() != go) continue;
    // A tab without a whole number for its page shows neither page.
    const std::optional<int32_t> page = textutil::TryParseInt32(radio->id);
    // A number that belongs to neither page is cast all the same and hides both.
    SetTabIndex(page ? static_cast<TabIndex>(*page) : TabIndex::Default);
  }
}

// At most one page is active. Switching the filing page on runs its OnEnable, which resets the
// question type.
void EServiceQuestonPopup::SetTabIndex(TabIndex index) {
  if (mGMPage) mGMPage->gameObject()->SetActive(index == TabIndex::TabGM);
  if (mQuestionPage) mQuestionPage->gameObject()->SetActive(index == TabIndex::TabMyQuestion);
}

void EServiceQuestonPopup::OnCloseHandle() { PanelManager::Instance().ClosePopup(gameObject()); }

bool EServiceQuestonPopup::onBackKey() {
  OnCloseHandle();
  return true;
}
