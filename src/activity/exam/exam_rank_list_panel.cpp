/*
 * Shows two rankings as pages of rows and slides between them. The reply in the opening bundle
 * fills the KeJu page, and a CHANGE_RANK_PAGE message fills the JinShi page; both go through
 * SetRankData to CreateItem, which destroys the old rows and clones new ones from a hidden
 * template. The switch buttons drive the slide, and the JinShi one also asks the server for its
 * list. Rows hand their drags up to the scrolling list. The builders at the end create the objects
 * and set the references that the rest relies on.
 */
#include "activity/exam/exam_rank_list_panel.h"

#include "activity/exam/exam_backdrop.h"
#include "activity/widgets/show_if.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/cards/hero_card.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "world/scene_manager.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

namespace {

using net_access::Request;

// Takes a null widget, so callers need not check the reference first.
void SetShown(uikit::UIWidget* w, bool on) { SetActive(w ? w->gameObject() : nullptr, on); }

}  // namespace

// ---- A row

ExamRankItem::ExamRankItem() {
  // Registered by name because drags and presses arrive through SendMessage.
  RegisterMethod("OnDrag", &ExamRankItem::OnDrag);
  RegisterMethod("OnPress", &ExamRankItem::OnPress);
}

ExamRankItem::ExamRankItem(const ExamRankItem& o)
    : engine::Behaviour(o), mFaceRoot(o.mFaceRoot), mLevelSp(o.mLevelSp), mNameLabel(o.mNameLabel),
      mScoreLabel(o.mScoreLabel), mRankDW(o.mRankDW), mRankNumSps(o.mRankNumSps), mRankNB(o.mRankNB),
      mVipLevel(o.mVipLevel), mVipSp(o.mVipSp), mVipPart(o.mVipPart) {
  // The rows on screen are clones of the template, so the copy constructor registers the handlers
  // too; without this a cloned row might not pass its drags on.
  RegisterMethod("OnDrag", &ExamRankItem::OnDrag);
  RegisterMethod("OnPress", &ExamRankItem::OnPress);
}

// Lists every reference of the row. A new Ref member has to be added here and in the copy
// constructor above.
void ExamRankItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mFaceRoot);
  v.Visit(mLevelSp);
  v.Visit(mNameLabel);
  v.Visit(mScoreLabel);
  v.Visit(mRankDW);
  v.Visit(mRankNumSps);
  v.Visit(mRankNB);
  v.Visit(mVipLevel);
  v.Visit(mVipSp);
  v.Visit(mVipPart);
}

// One sprite name per character: "12" gives txt_1_gold and txt_2_gold, and an empty string gives
// an empty list.
std::vector<std::string> ExamRankItem::getNames(const std::string& str) {
  std::vector<std::string> names;
  for (char c : str) names.push_back(std::string("txt_") + c + "_gold");
  return names;
}

void ExamRankItem::initCardRoot(int heroId) {
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (!card || !mFaceRoot) return;
  engine::Transform* t = card->transform();
  // The parent is set first, so that the position and scale that follow are relative to the face
  // root.
  t->SetParent(mFaceRoot.get());
  t->set_localPosition(Vector3::zero());
  t->set_localScale(Vector3::one());
  card->set_heroId(heroId);
  // Lifts the card's widgets above the row's background, which has depth 2.
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 4);
}

void ExamRankItem::SetData(const module_imperial_exam::PBImperialExamRank& entry) {
  if (mFaceRoot) {
    mFaceRoot->gameObject()->SetActive(true);
    initCardRoot(entry.face_id());
  }
  SetShown(mNameLabel.get(), true);
  if (mNameLabel) mNameLabel->set_text(entry.role_name());
  SetShown(mScoreLabel.get(), true);
  if (mScoreLabel) mScoreLabel->set_text(LanguageUtil::Get("ExamRankItem_Score", {entry.score()}));
  const int rank = entry.rank();
  // The ranks count from 0 here: 0, 1 and 2 get the badges icon_01, icon_02 and icon_03. Both
  // branches set all three widgets, because badge and digits share one spot and must not show
  // together.
  if (rank <= 2) {
    SetShown(mRankNB.get(), true);
    if (mRankNB) mRankNB->set_spriteName("icon_0" + std::to_string(rank + 1));
    SetShown(mRankDW.get(), false);
    SetShown(mRankNumSps.get(), false);
  } else {
    SetShown(mRankNB.get(), false);
    SetShown(mRankDW.get(), true);
    SetShown(mRankNumSps.get(), true);
    if (mRankNumSps) mRankNumSps->set_spriteNames(getNames(std::to_string(rank)));
  }
  // Shown for each entry, whatever its level.
  SetActive(mVipPart.get(), true);
  if (mVipLevel) mVipLevel->set_spriteNames(getNames(std::to_string(PlayerData::getVipLevel(entry.vip_level()))));
  if (mVipSp) mVipSp->set_spriteName(PlayerData::getVipIconName(entry.vip_level()).value_or(""));
}

// Rows pass their drags to the list's scrolling container.
void ExamRankItem::OnDrag(engine::Vector2 delta) {
  // A row's parent is the page's Rows object, and that one's parent is the List object with the
  // scroll view. Another level between them would break the hand-over.
  engine::Transform* p = transform()->parent();
  if (p && p->parent()) p->parent()->gameObject()->SendMessage("OnDrag", delta);
}

// Passes press and release the same way as the drags, so the list learns when a drag begins and
// ends.
void ExamRankItem::OnPress(bool pressed) {
  engine::Transform* p = transform()->parent();
  if (p && p->parent()) p->parent()->gameObject()->SendMessage("OnPress", pressed);
}

// ---- A list

void ExamRankPage::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mExamRankItem);
  v.Visit(mRoot);
  for (auto& r : mExamRankItemList) v.Visit(r);
}

// Destroys at once, so old and new rows never stand together under the root. The template is not
// in the list and survives. A row that is already gone is skipped.
void ExamRankPage::ClearItem() {
  for (auto& r : mExamRankItemList)
    if (r) engine::Object::DestroyImmediate(r->gameObject());
  mExamRankItemList.clear();
}

void ExamRankPage::CreateItem(const module_imperial_exam::PBMsgImperialExamRankRes& reply) {
  // Runs before the check below, so the old rows go even when no new ones can be made.
  ClearItem();
  if (!mExamRankItem || !mRoot) return;
  const auto& list = reply.exam_list().rank_list();
  for (int i = 0; i < list.size(); ++i) {
    GameObject* go = engine::Instantiate(mExamRankItem->gameObject(), mRoot.get());
    go->set_name("Row" + std::to_string(i));
    auto* row = go->GetComponent<ExamRankItem>();
    mExamRankItemList.emplace_back(row);
    // Rows are placed downwards by hand: row 0 at 258, row 1 at 134, row 2 at 10.
    go->transform()->set_localPosition({0, kFirstRowY - kRowPitch * static_cast<float>(i), 0});
    go->transform()->set_localScale(Vector3::one());
    go->transform()->set_localRotation(engine::Quaternion::identity());
    // The template is inactive and so are its clones until this call.
    go->SetActive(true);
    row->SetData(list.Get(i));
  }
}

// ---- The screen

ExamRankListPanel::~ExamRankListPanel() { MsgManager::Instance().RemoveMsgHandler(this); }

void ExamRankListPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mBtnClose);
  v.Visit(mJinShiRankPage);
  v.Visit(mKeJuRankPage);
  v.Visit(mBtnJinShiBang);
  v.Visit(mBtnKeJuBang);
  v.Visit(mTextJinShiBang);
  v.Visit(mTextKeJuBang);
  v.Visit(mRankLabel);
  v.Visit(mRankScoreText);
}

void ExamRankListPanel::OnEnable() {
  MsgManager& bus = MsgManager::Instance();
  bus.SendMsg(MsgID::SHOW_BASE_UI_TOP);
  bus.SendMsg(MsgID::SHOW_BASE_UI_BOTTOM);
  // The lists are filled once the town scene is there.
  increaseInitCount();
  // The count is raised before the scene change is asked for, so a callback that comes at once
  // still finds it raised. Each raise needs this one decrease.
  SceneManager::ChangeScene(SceneManager::SCENE_MAIN, engine::Bind(this, &ExamRankListPanel::decreaseInitCount));
}

void ExamRankListPanel::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::CHANGE_RANK_PAGE, this);
  // The type here is that of the button, which offers the other list, so it is the opposite of the
  // page shown by the next call.
  SetRankBtnView(ExamRankType::JinShi);
  SetPageTween(false, ExamRankType::KeJu);
  if (mBtnClose)
    uikit::UIEventListener::Get(mBtnClose.get())->onClick = engine::Bind(this, &ExamRankListPanel::onClickBack);
  // Both buttons share one handler, which tells them apart by the object clicked.
  for (GameObject* b : {mBtnKeJuBang.get(), mBtnJinShiBang.get()})
    if (b) uikit::UIEventListener::Get(b)->onClick = engine::Bind(this, &ExamRankListPanel::onChangeRankPage);
  PanelBase::Start();
}

void ExamRankListPanel::OnDestroy() {
  // The destructor removes the handler as well, so the bus keeps no pointer to the panel whichever
  // of the two runs. Removing it twice has to be harmless.
  MsgManager::Instance().RemoveMsgHandler(this);
  PanelBase::OnDestroy();
}

void ExamRankListPanel::initialize(const BundlePtr& bundle) {
  // Without a bundle or its key the page simply stays empty.
  if (!bundle || !bundle->contains("RankListData")) return;
  auto reply = bundle->getValue<std::shared_ptr<module_imperial_exam::PBMsgImperialExamRankRes>>("RankListData");
  SetRankData(mKeJuRankPage.get(), reply.get());
}

void ExamRankListPanel::HandleMessage(int msgID, const BundlePtr& bundle) {
  // Other messages, and ones without the list, leave the page as it is.
  if (msgID != MsgID::CHANGE_RANK_PAGE || !bundle || !bundle->contains("RankListData")) return;
  auto reply = bundle->getValue<std::shared_ptr<module_imperial_exam::PBMsgImperialExamRankRes>>("RankListData");
  SetRankData(mJinShiRankPage.get(), reply.get());
}

void ExamRankListPanel::SetRankData(ExamRankPage* page, const module_imperial_exam::PBMsgImperialExamRankRes* reply) {
  // A null reply changes neither the rank text nor the rows.
  if (!reply) return;
  // A rank below 1 reads as 0: both 0 and -1 give "0", while 5 gives "5".
  if (mRankScoreText) mRankScoreText->set_text(reply->cur_rank() >= 1 ? std::to_string(reply->cur_rank()) : "0");
  if (page) page->CreateItem(*reply);
}

// The two types are tested separately, so None hides both buttons and both titles.
void ExamRankListPanel::SetRankBtnView(ExamRankType type) {
  const bool jinShi = type == ExamRankType::JinShi;
  const bool keJu = type == ExamRankType::KeJu;
  SetActive(mBtnJinShiBang.get(), jinShi);
  SetShown(mTextJinShiBang.get(), jinShi);
  SetActive(mBtnKeJuBang.get(), keJu);
  SetShown(mTextKeJuBang.get(), keJu);
}

// Without the tween the pages are placed and switched at once, and None hides both. With it the
// two pages move together for kSlideSeconds and the outgoing one is switched off at the end. Both
// pages must exist, or nothing happens.
void ExamRankListPanel::SetPageTween(bool isTween, ExamRankType type) {
  if (!mJinShiRankPage || !mKeJuRankPage) return;
  GameObject* jinShi = mJinShiRankPage->gameObject();
  GameObject* keJu = mKeJuRankPage->gameObject();
  const Vector3 left{-kSlideWidth, 0, 0}, centre{0, 0, 0}, right{kSlideWidth, 0, 0};
  if (!isTween) {
    jinShi->transform()->set_localPosition(centre);
    keJu->transform()->set_localPosition(centre);
    jinShi->SetActive(type == ExamRankType::JinShi);
    keJu->SetActive(type == ExamRankType::KeJu);
    return;
  }
  // Both pages have to be active during the slide, since the incoming one was switched off when it
  // last left.
  jinShi->SetActive(true);
  keJu->SetActive(true);
  const bool toKeJu = type == ExamRankType::KeJu;
  GameObject* in = toKeJu ? keJu : jinShi;
  GameObject* out = toKeJu ? jinShi : keJu;
  // KeJu lies to the left and JinShi to the right: going to KeJu, it comes in from -640 while
  // JinShi leaves to 640, and the way back mirrors this. The start positions are set first because
  // Begin is given just the target.
  in->transform()->set_localPosition(toKeJu ? left : right);
  out->transform()->set_localPosition(centre);
  auto* slideIn = uikit::TweenPosition::Begin(in, kSlideSeconds, centre);
  // The page may still carry the tween of an earlier slide, in which it was the outgoing one. Its
  // handler would switch the page off as soon as it arrived.
  slideIn->onFinished.clear();
  auto* slideOut = uikit::TweenPosition::Begin(out, kSlideSeconds, toKeJu ? right : left);
  uikit::EventDelegate::Set(slideOut->onFinished, engine::Bind(out, [](engine::GameObject* g) { g->SetActive(false); }));
}

void ExamRankListPanel::onChangeRankPage(GameObject* go) {
  // The check for null keeps a null click from matching a button reference that is not set.
  if (go && go == mBtnJinShiBang.get()) {
    // The slide does not wait for the reply, so the page keeps its former rows, or none, until
    // CHANGE_RANK_PAGE rebuilds them.
    Request().OpenImperialExamRank(1);
    SetRankBtnView(ExamRankType::KeJu);
    SetPageTween(true, ExamRankType::JinShi);
  } else if (go && go == mBtnKeJuBang.get()) {
    // No request here: the KeJu rows were made when the screen opened and stay in place while
    // their page is hidden.
    SetRankBtnView(ExamRankType::JinShi);
    SetPageTween(true, ExamRankType::KeJu);
  }
}

// Switches the pages without moving them, unlike SetPageTween, which also sets their positions.
void ExamRankListPanel::SetRankPage(ExamRankType type) {
  SetActive(mJinShiRankPage ? mJinShiRankPage->gameObject() : nullptr, type == ExamRankType::JinShi);
  SetActive(mKeJuRankPage ? mKeJuRankPage->gameObject() : nullptr, type == ExamRankType::KeJu);
}

void ExamRankListPanel::onClickBack(GameObject*) { Request().EnterImperialExam(); }

bool ExamRankListPanel::onBackKey() {
  // The back key sends the same request as the button before the base class handles the key.
  onClickBack(nullptr);
  return PanelBase::onBackKey();
}

// ---- The prefab

namespace {

using namespace prefab_kit;

ExamRankPage* Page(const char* name, GameObject* parent) {
  GameObject* go = Child(name, parent);
  auto* page = go->AddComponent<ExamRankPage>();
  // The rows scroll in a clipped list; a drag on a row reaches it through the row.
  GameObject* list = Child("List", go, {0, -30, 0});
  auto* clip = list->AddComponent<uikit::UIPanel>();
  clip->set_depth(1);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The visible window is 600 by 660 around the list's centre; rows beyond it are clipped.
  clip->set_baseClipRegion({0, 0, 600, 660});
  auto* scroll = list->AddComponent<uikit::UIScrollView>();
  scroll->movement = uikit::UIScrollView::Movement::Vertical;
  list->AddComponent<uikit::UIDragScrollView>()->scrollView = scroll;
  GameObject* rows = Child("Rows", list, {0, 30, 0});
  page->mRoot = rows->transform();
  // The template hangs under the page and not under Rows, so it does not scroll. Its clones go to
  // Rows, which is mRoot.
  GameObject* row = Tappable(Child("RankRow", go), 580, 116);
  auto* item = row->AddComponent<ExamRankItem>();
  Sprite("Background", row, {}, 580, 116, "cell_bg", 2);
  item->mFaceRoot = Child("Face", row, {-220, 0, 0})->transform();
  item->mNameLabel = Label("Name", row, {-40, 22, 0}, OneLine(220, 6, 22));
  item->mScoreLabel = Label("Score", row, {-40, -22, 0}, OneLine(220, 6, 20));
  // Depths set the drawing order within a row: background 2, plate 4, digits and badge 5.
  item->mRankDW = Sprite("RankBg", row, {200, 0, 0}, 90, 60, "rank_bg", 4);
  auto* digits = Child("RankNum", row, {200, 0, 0})->AddComponent<UISprites>();
  digits->set_depth(5);
  item->mRankNumSps = digits;
  item->mRankNB = Sprite("RankBadge", row, {200, 0, 0}, 70, 70, "icon_01", 5);
  GameObject* vip = Child("Vip", row, {90, 22, 0});
  item->mVipPart = vip;
  item->mVipSp = Sprite("Icon", vip, {}, 50, 26, "icon_vip", 5);
  auto* vipDigits = Child("Level", vip, {36, 0, 0})->AddComponent<UISprites>();
  vipDigits->set_depth(6);
  item->mVipLevel = vipDigits;
  // Hidden so that the template itself never shows as a row.
  row->SetActive(false);
  page->mExamRankItem = item;
  return page;
}

GameObject* BuildExamRankListPanel() {
  GameObject* root = Child("ExamRankListPanel", nullptr);
  auto* panel = root->AddComponent<ExamRankListPanel>();
  panel->mStyle = PopupStyle::FullScreen;
  Texture("Background", root, {}, 640, 960, 0)->gameObject()->AddComponent<ExamBackdrop>()->path =
      "textures/exam/exam_rank_bg.png";
  panel->mBtnClose = Button("BtnClose", root, {-280, 440, 0}, 70, 70, "btn_back", 4);
  // The two titles share one place, as do the two switch buttons below, and SetRankBtnView keeps
  // one of each visible.
  panel->mTextKeJuBang = Sprite("KeJuTitle", root, {0, 440, 0}, 200, 50, "txt_kejubang", 4);
  panel->mTextJinShiBang = Sprite("JinShiTitle", root, {0, 440, 0}, 200, 50, "txt_jinshibang", 4);
  panel->mBtnJinShiBang = Button("BtnJinShi", root, {220, 380, 0}, 170, 60, "btn_common", 4, "Metropolitan",
                                 {.width = 160, .fontSize = 20, .depth = 6});
  panel->mBtnKeJuBang = Button("BtnKeJu", root, {220, 380, 0}, 170, 60, "btn_common", 4, "Palace",
                               {.width = 160, .fontSize = 20, .depth = 6});
  panel->mRankLabel = Label("RankCaption", root, {-150, -420, 0}, OneLine(160, 6, 22), "My rank");
  panel->mRankScoreText = Label("MyRank", root, {0, -420, 0}, OneLine(120, 6, 22));
  // Both pages start at the same origin; the panel's Start hides one of them.
  GameObject* pages = Child("Pages", root, {0, 0, 0});
  panel->mJinShiRankPage = Page("JinShiPage", pages);
  panel->mKeJuRankPage = Page("KeJuPage", pages);
  return root;
}

}  // namespace

void ExamRankListPanel::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildExamRankListPanel); }
