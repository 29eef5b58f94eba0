/*
 * Builds the exam hub: a column of cards, one per entry of the enter reply, with buttons for the
 * rankings and the way back. initialize takes the reply from the bundle, CreateExamItem clones a
 * hidden card for each entry, and SetData decides from exam type and state what that card shows.
 * The card keeps a copy of its entry, and onHandler reads it on a tap to choose between starting,
 * asking for payment and logging. Backgrounds are loaded through a callback that may run after the
 * card is gone, so it checks for that before touching the card.
 */
#include "activity/exam/imperial_examination_panel.h"

#include "activity/exam/exam_backdrop.h"
#include "activity/widgets/show_if.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "world/scene_manager.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

namespace {

using net_access::Request;

// As a plain field, saturation gives the widget no sign of a change, hence the explicit call.
void Saturation(uikit::UIWidget* w, float value) {
  if (!w) return;
  w->saturation = value;
  w->MarkAsChanged();
}

}  // namespace

// ---- A card

ExamItem::~ExamItem() = default;

void ExamItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(bgTexture);
  v.Visit(stateSprite);
  v.Visit(examSprite);
  v.Visit(scoreLabel);
  v.Visit(scoreBg);
  v.Visit(noticeLabel);
  v.Visit(noticeBg);
  v.Visit(ing_label);
}

void ExamItem::Start() {
  // The click is taken on the card's own object, which the builder has made tappable.
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &ExamItem::onHandler);
}

void ExamItem::OnDestroy() {
  // Set first, so that a texture arriving from now on is given back to the loader instead of being
  // put on a dying card.
  mDestroyed = true;
  if (bgTexture)
    if (auto* tex = dynamic_cast<engine::Texture2D*>(bgTexture->mainTexture())) TextureLoader::Unload(tex);
}

// Expects a fresh clone: the score, notice and progress parts are switched on here as needed, but
// not off again.
void ExamItem::SetData(const module_imperial_exam::PBImperialExamScoreInfo& info) {
  mData = std::make_shared<module_imperial_exam::PBImperialExamScoreInfo>(info);
  mState = info.state();
  // File names count from 1: exam type 0 loads exam1.jpg.
  const std::string n = std::to_string(info.exam_type() + 1);
  // The load callback holds this Ref and tests it, because the card may be destroyed before the
  // texture comes.
  engine::Ref<ExamItem> self(this);
  TextureLoader::Load<std::string>(
      "textures/exam/exam" + n + ".jpg",
      [self](engine::Texture2D* tex, const std::string& param) {
        // a texture that comes after the item is gone is released
        if (!self || self->mDestroyed) {
          if (tex) TextureLoader::Unload(tex);
          return;
        }
        self->onBackgroundLoaded(tex, param);
      },
      "exam" + n);
  if (examSprite) {
    // An unknown type keeps the title sprite of the prefab.
    switch (info.exam_type()) {
      case 0: examSprite->set_spriteName("txt_xiangshi"); break;
      case 1: examSprite->set_spriteName("txt_huishi"); break;
      case 2: examSprite->set_spriteName("txt_dianshi"); break;
      default: break;
    }
    // Colour marks the states 1 and 2; any other state leaves the title grey.
    Saturation(examSprite.get(), mState == 1 || mState == 2 ? 1.0f : 0.0f);
  }
  // Checked before the state alone, since only type 2 replaces the score by a notice when closed.
  // Types 0 and 1 in state 0 fall through to the best score.
  if (info.exam_type() == 2 && mState == 0) {
    if (noticeLabel) noticeLabel->set_text(LanguageUtil::Get("Exam_Notice"));
    SetActive(noticeLabel ? noticeLabel->gameObject() : nullptr, true);
    SetActive(noticeBg ? noticeBg->gameObject() : nullptr, true);
  } else if (mState == 2) {
    IngTween();
  } else {
    SetActive(scoreBg ? scoreBg->gameObject() : nullptr, true);
    SetActive(scoreLabel ? scoreLabel->gameObject() : nullptr, true);
    if (scoreLabel) scoreLabel->set_text(LanguageUtil::Get("Exam_Score", {info.best_score()}));
  }
  SetActive(stateSprite ? stateSprite->gameObject() : nullptr, info.is_got_award());
}

// Blinks the label by fading it between opaque and clear, 1.5 seconds each way.
void ExamItem::IngTween() {
  if (!ing_label) return;
  ing_label->gameObject()->SetActive(true);
  ing_label->set_alpha(1);
  auto* blink = uikit::TweenAlpha::Begin(ing_label->gameObject(), 1.5f, 0);
  // Begin is given just the end value, so the start is fixed here; otherwise it would depend on
  // the label's alpha at that moment.
  blink->from = 1;
  blink->style = uikit::UITweener::Style::PingPong;
}

// The price is looked at first, then the state. Without a price, state 0 logs an error and any
// other state starts the exam. With one, state 2 still starts and the rest must confirm: state 1
// at a price of 50 opens the alert.
void ExamItem::onHandler(GameObject*) {
  if (!mData) return;
  const int type = mData->exam_type();
  if (mData->retry_next_cost() <= 0) {
    if (mState == 0) {
      engine::Debug::LogError("您当前没有资格进入本论考试");
      return;
    }
    Request().StartImperialExam(type);
    return;
  }
  // An exam in progress is continued without a payment, even though a next price is set.
  if (mState == 2) {
    Request().StartImperialExam(type);
    return;
  }
  auto alert = std::make_shared<AlertData>(
      "", LanguageUtil::Get("ImperialExaminationCost", {mData->retry_next_cost()}), true);
  // The handler captures nothing and gets the type as its argument, so it works even if the card
  // is gone when the alert is confirmed.
  alert->setOKHandler<int>([](int examType) { Request().RetryImperialExam(examType); }, type);
  PanelManager::Instance().ShowAlert(alert);
}

void ExamItem::onBackgroundLoaded(engine::Texture2D* tex, const std::string&) {
  // A failed load leaves the card with the background it had.
  if (!tex || !bgTexture) return;
  bgTexture->set_mainTexture(tex);
}

// ---- The hub

void ImperialExaminationPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mBtnHelp);
  v.Visit(mBtnKejuBang);
  v.Visit(mTimeLabel);
  v.Visit(mExamItem);
  v.Visit(mBtnClose);
  for (auto& c : mCards) v.Visit(c);
}

void ImperialExaminationPanel::OnEnable() { SceneManager::ChangeScene(SceneManager::SCENE_UI); }

void ImperialExaminationPanel::Start() {
  if (mTimeLabel) mTimeLabel->set_text(LanguageUtil::Get("ImperialExaminationTime"));
  if (mBtnHelp) uikit::UIEventListener::Get(mBtnHelp.get())->onClick = [](GameObject*) {};
  if (mBtnKejuBang)
    uikit::UIEventListener::Get(mBtnKejuBang.get())->onClick =
        engine::Bind(this, &ImperialExaminationPanel::onRankClick);
  if (mBtnClose)
    uikit::UIEventListener::Get(mBtnClose.get())->onClick = engine::Bind(this, &ImperialExaminationPanel::onBackKey);
  PanelBase::Start();
}

// Without the reply the hub still opens; it has no cards, but its buttons work.
void ImperialExaminationPanel::initialize(const BundlePtr& bundle) {
  if (!bundle || !bundle->contains("ImperialExamPanelData")) return;
  auto res = bundle->getValue<std::shared_ptr<module_imperial_exam::PBMsgEnterImperialExamRes>>("ImperialExamPanelData");
  if (res) CreateExamItem(*res);
}

// Clones are appended to mCards in list order, next to the template under the same parent.
void ImperialExaminationPanel::CreateExamItem(const module_imperial_exam::PBMsgEnterImperialExamRes& res) {
  if (!mExamItem) return;
  engine::Transform* parent = mExamItem->transform()->parent();
  for (int i = 0; i < res.score_list_size(); ++i) {
    GameObject* go = engine::Instantiate(mExamItem->gameObject(), parent);
    go->set_name("Exam" + std::to_string(res.score_list(i).exam_type()));
    go->transform()->set_localScale(Vector3::one());
    go->transform()->set_localRotation(engine::Quaternion::identity());
    // The place follows the position in the list and not the exam type: entry 2 stands two pitches
    // below the first card, whatever exam it is.
    go->transform()->set_localPosition({0, kFirstCardY - kCardPitch * static_cast<float>(i), 0});
    go->SetActive(true);
    auto* card = go->GetComponent<ExamItem>();
    card->SetData(res.score_list(i));
    mCards.emplace_back(card);
  }
}

// The rankings open on the list of exam type 2.
void ImperialExaminationPanel::onRankClick(GameObject*) { Request().OpenImperialExamRank(2); }

// Serves the back key and the close button alike.
bool ImperialExaminationPanel::onBackKey() {
  PanelManager::Instance().ChangePanel("panels/MainMenuPanel", nullptr);
  return true;
}

// ---- The prefab

namespace {

using namespace prefab_kit;

// Builds the hub with a single card as template and stores the refs that the panel and the card
// use later.
GameObject* BuildImperialExaminationPanel() {
  GameObject* root = Child("ImperialExaminationPanel", nullptr);
  auto* panel = root->AddComponent<ImperialExaminationPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  Texture("Background", root, {}, 640, 960, 0)->gameObject()->AddComponent<ExamBackdrop>()->path =
      "textures/exam/exam_hub_bg.png";
  Label("Title", root, {0, 440, 0}, OneLine(300, 6, 32), "Imperial exam");
  panel->mBtnClose = Button("BtnClose", root, {-280, 440, 0}, 70, 70, "btn_back", 4);
  panel->mBtnHelp = Button("BtnHelp", root, {280, 440, 0}, 60, 60, "btn_help", 4);
  panel->mTimeLabel = Label("Time", root, {0, 380, 0}, OneLine(560, 6, 20));
  panel->mBtnKejuBang = Button("BtnRank", root, {0, -400, 0}, 200, 64, "btn_common", 4, "Rankings",
                               {.width = 190, .fontSize = 22, .depth = 6});
  // CreateExamItem puts its clones under the template's parent, so this object has to hold the
  // template and nothing that should not share its place.
  GameObject* cards = Child("Cards", root, {0, 0, 0});
  GameObject* card = Tappable(Child("ExamItem", cards), 580, 190);
  auto* item = card->AddComponent<ExamItem>();
  Sprite("Frame", card, {}, 590, 195, "frame_exam_card", 1);
  item->bgTexture = Texture("Background", card, {}, 570, 180, 2);
  item->examSprite = Sprite("Title", card, {-170, 30, 0}, 180, 60, "txt_xiangshi", 4);
  item->stateSprite = Sprite("Awarded", card, {220, 50, 0}, 90, 90, "icon_exam_awarded", 6);
  item->scoreBg = Sprite("ScoreBg", card, {-170, -40, 0}, 220, 40, "exam_score_bg", 4);
  item->scoreLabel = Label("Score", card, {-170, -40, 0}, OneLine(210, 5, 20));
  item->noticeBg = Sprite("NoticeBg", card, {60, -40, 0}, 420, 40, "exam_score_bg", 4);
  item->noticeLabel = Label("Notice", card, {60, -40, 0}, OneLine(410, 5, 18));
  // Stands on the same spot as the score, so the two must not be shown together; SetData turns on
  // one or the other.
  item->ing_label = Label("Ing", card, {-170, -40, 0}, OneLine(210, 5, 22), "In progress");
  // The parts that depend on the data start hidden, which SetData relies on.
  for (uikit::UIWidget* w : std::initializer_list<uikit::UIWidget*>{
           item->stateSprite.get(), item->scoreBg.get(), item->scoreLabel.get(), item->noticeBg.get(),
           item->noticeLabel.get(), item->ing_label.get()})
    w->gameObject()->SetActive(false);
  // The template itself is not shown; each clone is switched on once it is placed.
  card->SetActive(false);
  panel->mExamItem = item;
  return root;
}

}  // namespace

// Only stores the builder under kPath; nothing is built at this point.
void ImperialExaminationPanel::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildImperialExaminationPanel); }
