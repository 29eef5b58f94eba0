/*
 * Fills the popup shown when an exam ends and handles the two ways out of it. initialize takes the
 * finish reply from the bundle, keeps it in data, writes the labels and titles, then hands the
 * drop list to CreateDrop, which clones a hidden template for each item. The kept reply is read
 * again when retry is tapped, for the price and the exam type. Both exits run through
 * OnCloseHandle; a retry passes a confirming alert first. The builder at the end makes the object
 * tree whose child names CreateDrop looks up.
 */
#include "activity/exam/exam_result_popup.h"

#include "activity/exam/exam_backdrop.h"
#include "activity/exam/exam_popup.h"
#include "activity/widgets/show_if.h"
#include "config/tables/game_consts.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/cs_number.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_base.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

namespace {

using net_access::Request;

// From four items on, the first stands at -170 and each next one 113 further right, however many
// there are; the row is not centred.
constexpr float kDropStart = -170;
constexpr float kDropPitch = 113;
constexpr float kCentredPitch = 150;

// saturation is a plain field, so the sprite has to be told by hand that it changed.
void Grey(uikit::UISprite* s) {
  if (!s) return;
  s->saturation = 0;
  s->MarkAsChanged();
}

}  // namespace

namespace exam_result {

// 10000 itself is still written out; from 10001 on the count is divided. The divisor is a double,
// so 25000 keeps its fraction as 2.5 where an integer division would give 2.
std::string CountText(int num) {
  if (num <= 10000) return textutil::Format("x{0}", {num});
  return textutil::Format("x{0}{1}", {textutil::FormatDouble(num / 10000.0), LanguageUtil::Get("Common_Ten_Thousand")});
}

// Two items stand at -75 and 75, three at -150, 0 and 150. Four switch to the fixed start: -170,
// -57, 56, 169.
std::vector<float> DropPositions(int count) {
  if (count <= 3) return PositionCalc::calcPositions(0, count, kCentredPitch);
  std::vector<float> xs;
  for (int i = 0; i < count; ++i) xs.push_back(kDropStart + kDropPitch * static_cast<float>(i));
  return xs;
}

}  // namespace exam_result

void ExamResultPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  // The visitor gets the Ref members of the class, the clones in mDrops included; data is a
  // shared_ptr and stays out.
  for (auto* l : {&mRightNumLabel, &mRightNumText, &mCurRankLabel, &mCurRankText, &mCurScoreLabel, &mCurScoreText,
                  &mRoleExpLabel, &mRoleExpText, &mPassNoticeLabel, &mCostLabel})
    v.Visit(*l);
  v.Visit(mDropItem);
  v.Visit(mBtnOk);
  v.Visit(mBtnRetry);
  v.Visit(mDropItemRootTrans);
  v.Visit(mFaceRoot);
  v.Visit(mTitle0);
  v.Visit(mTitle1);
  v.Visit(mTitle2);
  for (auto& d : mDrops) v.Visit(d);
}

void ExamResultPopup::Start() {
  if (mBtnOk) uikit::UIEventListener::Get(mBtnOk.get())->onClick = engine::Bind(this, &ExamResultPopup::OnCloseHandle);
  if (mBtnRetry) uikit::UIEventListener::Get(mBtnRetry.get())->onClick = engine::Bind(this, &ExamResultPopup::OnRtry);
  PanelBase::Start();
}

// Without a reply the prefab's own texts stay, and OnRtry later returns at once because data is
// null.
void ExamResultPopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("ImperialExaminationResult"))
    data = bundle->getValue<std::shared_ptr<module_imperial_exam::PBMsgAnswerFinishRes>>("ImperialExaminationResult");
  if (!data) return;
  const int type = data->exam_type();
  const module_imperial_exam::PBAnswerResultInfo& r = data->result_info();
  // Exam types count from 0 but the text keys from 1: type 0 reads ExamPassNotice1.
  if (mPassNoticeLabel) mPassNoticeLabel->set_text(LanguageUtil::Get("ExamPassNotice" + std::to_string(type + 1)));
  // Any type other than 0 and 1 gets txt_dian.
  if (mTitle0) mTitle0->set_spriteName(type == 0 ? "txt_xiang" : type == 1 ? "txt_hui" : "txt_dian");
  // The prefab already carries the passed look, so only a failure changes it: the third sprite is
  // swapped and all three lose their colour.
  if (!r.is_pass()) {
    if (mTitle2) mTitle2->set_spriteName("txt_luobang");
    Grey(mTitle0.get());
    Grey(mTitle1.get());
    Grey(mTitle2.get());
  }
  if (mRightNumText) mRightNumText->set_text(std::to_string(r.correct_num()));
  // Type 0 shows a fixed notice in place of the rank, whatever cur_rank holds.
  if (mCurRankText)
    mCurRankText->set_text(type == 0 ? LanguageUtil::Get("ExamRankNotice") : std::to_string(r.cur_rank()));
  if (mCurScoreText) mCurScoreText->set_text(std::to_string(r.cur_score()) + "/" + std::to_string(r.max_score()));
  if (mRoleExpText) mRoleExpText->set_text(std::to_string(r.role_exp()));
  if (mCostLabel) mCostLabel->set_text(std::to_string(r.retry_need_money()));
  CreateDrop(r.drop_list());
}

// Meant for one call per popup: clones are added to mDrops and earlier ones are not removed.
void ExamResultPopup::CreateDrop(const module_drop::PBDropList& list) {
  const int m = list.props_list_size();
  if (m == 0 || !mDropItem || !mDropItemRootTrans) return;
  const std::vector<float> xs = exam_result::DropPositions(m);
  // A short row stands still; a long one can be dragged.
  if (m <= 3)
    if (engine::Transform* frame = mDropItemRootTrans->parent())
      if (auto* box = frame->GetComponent<engine::BoxCollider>()) box->enabled = false;
  for (int i = 0; i < m; ++i) {
    const module_props::PBPropsInfo& p = list.props_list(i);
    GameObject* go = engine::Instantiate(mDropItem.get(), mDropItemRootTrans.get());
    go->set_name("Drop" + std::to_string(i));
    go->transform()->set_localScale(Vector3::one());
    go->transform()->set_localPosition({xs[static_cast<size_t>(i)], 0, 0});
    // The template is inactive and so is its clone, until it has been named and placed.
    go->SetActive(true);
    // A single item shows neither number nor plate, though its label still gets the text x1.
    const bool many = p.props_num() > 1;
    // The path has to match the names given in the builder below; if it finds nothing, the item
    // goes without its count.
    if (engine::Transform* num = go->transform()->Find("Desc/NumLabel")) {
      num->gameObject()->SetActive(many);
      if (auto* label = num->GetComponent<uikit::UILabel>()) label->set_text(exam_result::CountText(p.props_num()));
    }
    if (engine::Transform* bg = go->transform()->Find("Desc/Sprite")) bg->gameObject()->SetActive(many);
    if (CardBase* card = CardCreater::CreateCard(p.props_id(), p.props_info_id(), p.props_type())) {
      // Position and scale are set after the parent, so they are relative to the drop and put the
      // card exactly on it.
      card->transform()->SetParent(go->transform());
      card->transform()->set_localPosition(Vector3::zero());
      card->transform()->set_localScale(Vector3::one());
      // Over the backdrop, under the count's plate.
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 2);
    }
    // Recorded even when no card could be made, so mDrops has one entry per listed item.
    mDrops.emplace_back(go);
  }
}

// The argument is not used: the back key and the retry handler pass null.
void ExamResultPopup::OnCloseHandle(GameObject*) {
  PanelManager& pm = PanelManager::Instance();
  pm.ClosePopup(ExamPopup::kPath);
  pm.ClosePopup(gameObject());
  Request().EnterImperialExam();
}

// Price and type are read from data before the alert opens, so the confirm handler needs neither
// from the popup.
void ExamResultPopup::OnRtry(GameObject*) {
  if (!data) return;
  const int price = data->result_info().retry_need_money();
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("ImperialExaminationCost", {price}), true);
  // A Ref rather than a bare this, because the handler may run after the popup was destroyed and
  // has to be able to test for that.
  engine::Ref<ExamResultPopup> self(this);
  alert->setOKHandler<int>(
      [self](int examType) {
        // the retry is asked for even when the popup is gone
        if (self) self->OnCloseHandle(nullptr);
        // Goes out after the hub request that OnCloseHandle sends, so the server sees hub first,
        // then retry.
        Request().RetryImperialExam(examType);
      },
      data->exam_type());
  PanelManager::Instance().ShowAlert(alert);
}

bool ExamResultPopup::onBackKey() {
  OnCloseHandle(nullptr);
  return true;
}

// ---- The prefab

namespace {

using namespace prefab_kit;

constexpr LabelStyle kCaption{.width = 160, .fontSize = 22, .depth = 8};
constexpr LabelStyle kValue{.width = 200, .fontSize = 22, .depth = 8};

// The depths decide what covers what: backdrop 1, titles 5, buttons 6, texts 8, count plate 12 and
// its number 13.
GameObject* BuildExamResultPopup() {
  GameObject* root = Child("ExamResultPopup", nullptr);
  auto* popup = root->AddComponent<ExamResultPopup>();
  Mask("Mask", root, 0);
  Texture("Backdrop", root, {}, 560, 720, 1)->gameObject()->AddComponent<ExamBackdrop>()->path =
      "textures/exam/exam_result_bg.png";
  popup->mTitle0 = Sprite("Title0", root, {-110, 300, 0}, 90, 90, "txt_xiang", 5);
  popup->mTitle1 = Sprite("Title1", root, {0, 300, 0}, 90, 90, "txt_shi", 5);
  popup->mTitle2 = Sprite("Title2", root, {110, 300, 0}, 90, 90, "txt_zhongbang", 5);
  popup->mPassNoticeLabel = Label("PassNotice", root, {0, 220, 0}, {.width = 480, .fontSize = 20, .depth = 8});
  // The labels come in by reference, so each call fills two of the popup's fields.
  const auto row = [root](const char* name, float y, const char* caption, engine::Ref<uikit::UILabel>& label,
                          engine::Ref<uikit::UILabel>& text) {
    label = Label(std::string(name) + "Label", root, {-110, y, 0}, kCaption, caption);
    text = Label(std::string(name) + "Text", root, {90, y, 0}, kValue);
  };
  row("RightNum", 150, "Right answers", popup->mRightNumLabel, popup->mRightNumText);
  row("CurRank", 105, "Rank", popup->mCurRankLabel, popup->mCurRankText);
  row("CurScore", 60, "Score", popup->mCurScoreLabel, popup->mCurScoreText);
  row("RoleExp", 15, "Experience", popup->mRoleExpLabel, popup->mRoleExpText);
  popup->mFaceRoot = Child("Face", root, {-200, 300, 0})->transform();
  // The dropped items: a clipped strip that can be dragged when it is long.
  GameObject* strip = Tappable(Child("Drops", root, {0, -100, 0}), 500, 130);
  GameObject* items = Child("Items", strip);
  popup->mDropItemRootTrans = items->transform();
  // The template hangs from the root and not from Items, so the row holds nothing but clones.
  GameObject* drop = Child("DropItem", root);
  GameObject* desc = Child("Desc", drop, {30, -40, 0});
  Sprite("Sprite", desc, {}, 70, 26, "num_bg", 12);
  Label("NumLabel", desc, {}, {.width = 70, .fontSize = 16, .depth = 13});
  drop->SetActive(false);
  popup->mDropItem = drop;
  Label("CostCaption", root, {-60, -210, 0}, kCaption, "Retry price");
  popup->mCostLabel = Label("Cost", root, {90, -210, 0}, kValue);
  popup->mBtnRetry = Button("BtnRetry", root, {-120, -290, 0}, 180, 64, "btn_common", 6, "Retry",
                            {.width = 170, .fontSize = 22, .depth = 8});
  popup->mBtnOk = Button("BtnOk", root, {120, -290, 0}, 180, 64, "btn_common", 6, "OK",
                         {.width = 170, .fontSize = 22, .depth = 8});
  return root;
}

}  // namespace

void ExamResultPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildExamResultPopup); }
