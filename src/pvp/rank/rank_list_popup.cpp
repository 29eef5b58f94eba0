/*
 * Builds the rankings popup and runs its tabs and pages. A tap on another tab only sends a
 * request; the switch happens when RANK_CHANGE_TAB brings a list, whose rank type picks the part
 * to show. A part is instantiated from its template on first use, and its rows are made page by
 * page and kept by rank. Pages are named by their first rank: mCurStartIndex is the page on show,
 * mNewStartIndex the one coming in, and they differ until a slide is half done. Paging works on
 * the list already held, so it sends nothing.
 */
#include "pvp/rank/rank_list_popup.h"

#include <algorithm>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/pvp_widgets.h"
#include "pvp/rank/rank_items.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/render/ui_sprites.h"

namespace {

using engine::GameObject;
using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

using net_access::Request;

// The common parts of a row: background, rank, card place, month card and VIP digits.
template <class Row>
Row* BuildRankRow(GameObject* parent) {
  // Only the base's fields are filled here; the labels of the row's kind are added by the columns
  // callback in BuildPart.
  GameObject* go = Child("RankItem", parent);
  prefab_kit::Tappable(go, 560, 80);
  auto* row = go->AddComponent<Row>();
  row->mWidgetBg = prefab_kit::Sprite("Bg", go, {0, 0, 0}, 560, 80, "frame_rank_row", 2);
  row->mLabelRankHou = Label("Rank", go, {-230, 0, 0}, OneLine(90, 6, 22));
  row->mItemRoot = Child("Card", go, {-150, 0, 0})->transform();
  row->mGoMonthCard = prefab_kit::Sprite("MonthCard", go, {130, 20, 0}, 36, 26, "icon_month_card", 7)->gameObject();
  GameObject* vip = Child("Vip", go, {180, 20, 0});
  row->mSpritesVip = Child("Digits", vip)->template AddComponent<UISprites>();
  row->mSpritesVip->set_depth(7);
  return row;
}

// One tab's part: caption, value, the sliding root of the rows and the row template.
template <class Row>
RanksBase* BuildPart(GameObject* parent, int sortNum, int typeNum, const char* parmName, std::function<void(Row*)> columns) {
  // sortNum is the tab's number from 1, while typeNum is the rank type that lists and requests
  // carry. The two differ for some tabs, so they can't be swapped.
  GameObject* go = Child("Ranks" + std::to_string(sortNum), parent);
  // The rows scroll inside the part's clip region, below the tabs and above the page buttons.
  auto* clip = go->AddComponent<uikit::UIPanel>();
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The centre at y -340 and the height of 640 open a window from -20 to -660 in the part. With
  // the parts at 290 that is 270 down to -370 in the popup.
  clip->set_baseClipRegion({0, -340, 600, 640});
  clip->set_depth(2);
  auto* part = go->AddComponent<RanksBase>();
  part->mSortNum = sortNum;
  part->mTypeNum = typeNum;
  part->mParmName = parmName;
  part->mLableParm = Label("Parm", go, {-120, 40, 0}, OneLine(240, 6, 20));
  part->mLabelParmNum = Label("ParmNum", go, {100, 40, 0}, OneLine(160, 6, 20));
  // Starts at the same height that the slides in onChangeMore use, so paging doesn't shift the
  // rows vertically.
  GameObject* rows = Child("Rows", go, {0, part->rootStartH, 0});
  part->mRankRoot = rows->transform();
  part->mDragObject = go->AddComponent<UIDragableObject>();
  Row* row = BuildRankRow<Row>(go);
  columns(row);
  // The row and the part are both templates, kept hidden; their copies are switched on by
  // onInitItemData or PlacePage and by FetchPart.
  row->gameObject()->SetActive(false);
  part->mGoItem = row;
  go->SetActive(false);
  return part;
}

// Also serves the power rows, as PowerRankItem derives from LevelRankItem and has the same labels.
void LevelColumns(LevelRankItem* row) {
  GameObject* go = row->gameObject();
  row->mLabelName = Label("Name", go, {-20, 15, 0}, OneLine(200, 6, 22));
  row->mLabelLevel = Label("Level", go, {-20, -20, 0}, OneLine(200, 6, 18));
  row->mLabelPower = Label("Power", go, {170, -20, 0}, OneLine(140, 6, 18));
}

GameObject* BuildRankListPopup() {
  GameObject* root = GameObject::Create("RankListPopup");
  auto* popup = root->AddComponent<RankListPopup>();
  popup->mStyle = PopupStyle::FullScreen;
  prefab_kit::Sprite("Background", root, {0, 0, 0}, 640, 960, "bg_rank", 0);
  popup->mButtonBack = Button("BtnBack", root, {-280, 440, 0}, 70, 70, "btn_back", 4);
  Label("Title", root, {0, 440, 0}, OneLine(300, 6, 30), "Rankings");
  GameObject* tabs = Child("Tabs", root, {0, 380, 0});
  const char* names[] = {"TabLevel", "TabPower", "TabStars", "TabPlunder", "TabGuild"};
  // The fourth tab shows the arena's ladder, which the arena screen asks for.
  const char* captions[] = {"Level", "Power", "Stars", "Arena", "Guild"};
  // Names, captions and slots are matched by index, and TabButton lists the buttons in this order
  // too.
  engine::Ref<GameObject>* slots[] = {&popup->mBtnTabLevel, &popup->mBtnTabPower, &popup->mBtnTabStars,
                                      &popup->mBtnTabPlunder, &popup->mBtnTabGuild};
  for (int i = 0; i < RankListPopup::kTabs; ++i) {
    // Five tabs 120 apart: x runs from -240 over 0 to 240.
    GameObject* tab = Button(names[i], tabs, {-240.0f + 120.0f * static_cast<float>(i), 0, 0}, 110, 56, "tab_rank", 4,
                             captions[i], OneLine(100, 6, 20));
    ChosenTab(tab, 110, 56, 5)->group = "RankTabs";
    *slots[i] = tab;
  }
  GameObject* items = Child("Parts", root, {0, 290, 0});
  popup->mItemRoot = items->transform();
  // The part at index i needs sort number i + 1, because FetchPart takes a sort number and looks
  // at index tab - 1. The type is free: the stars are tab 3 but type 7.
  popup->mRanksParts[0] = BuildPart<LevelRankItem>(items, 1, 1, "Rank_Parm_Level", LevelColumns);
  popup->mRanksParts[1] = BuildPart<PowerRankItem>(items, 2, 2, "Rank_Parm_Power",
                                                   [](PowerRankItem* row) { LevelColumns(row); });
  popup->mRanksParts[2] = BuildPart<FBStarRankItem>(items, 3, 7, "Rank_Parm_Stars", [](FBStarRankItem* row) {
    GameObject* go = row->gameObject();
    row->mLabelName = Label("Name", go, {-20, 15, 0}, OneLine(200, 6, 22));
    row->mLabelStar = Label("Star", go, {170, 0, 0}, OneLine(100, 6, 22));
    row->mLabelDes = Label("Des", go, {-20, -20, 0}, OneLine(260, 6, 16));
  });
  popup->mRanksParts[3] = BuildPart<PowerRankItem>(items, 4, 3, "Rank_Parm_Arena",
                                                   [](PowerRankItem* row) { LevelColumns(row); });
  popup->mRanksParts[4] = BuildPart<GuildRankItem>(items, 5, 6, "Rank_Parm_Guild", [](GuildRankItem* row) {
    GameObject* go = row->gameObject();
    row->mLabelGHName = Label("Name", go, {-20, 15, 0}, OneLine(200, 6, 22));
    row->mLabelLevel = Label("Level", go, {-20, -20, 0}, OneLine(120, 6, 18));
    row->mLabelPower = Label("Power", go, {100, -20, 0}, OneLine(120, 6, 18));
    row->mLabelCount = Label("Count", go, {200, 15, 0}, OneLine(120, 6, 18));
  });
  GameObject* bottom = Child("Bottom", root, {0, -430, 0});
  // Its depth of 4 is above the parts' 2, so the page buttons draw over the rows.
  bottom->AddComponent<uikit::UIPanel>()->set_depth(4);
  popup->mBtnPreview = Button("BtnPreview", bottom, {-230, 0, 0}, 120, 56, "btn_common", 4, "Previous", OneLine(110, 5, 20));
  popup->mBtnNext = Button("BtnNext", bottom, {230, 0, 0}, 120, 56, "btn_common", 4, "Next", OneLine(110, 5, 20));
  Label("RankCaption", bottom, {-40, 0, 0}, OneLine(120, 6, 20), "My rank");
  popup->mLabelRankNum = Label("RankNum", bottom, {60, 0, 0}, OneLine(100, 6, 22));
  return root;
}

}  // namespace

// ---- A tab's part

RanksBase::RanksBase(const RanksBase& o)
    : engine::Behaviour(o), mSortNum(o.mSortNum), mTypeNum(o.mTypeNum), mParmName(o.mParmName), mGoItem(o.mGoItem),
      mRankRoot(o.mRankRoot), mLableParm(o.mLableParm), mLabelParmNum(o.mLabelParmNum), mDragObject(o.mDragObject),
      rootStartH(o.rootStartH) {}

void RanksBase::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoItem);
  v.Visit(mRankRoot);
  v.Visit(mLableParm);
  v.Visit(mLabelParmNum);
  v.Visit(mDragObject);
  for (auto& [rank, row] : mDicRankItems) v.Visit(row);
}

// Null for a rank whose row hasn't been made yet; getRankBaseData relies on this to tell whether a
// page exists.
RanksItemBase* RanksBase::row(int rank) const {
  auto it = mDicRankItems.find(rank);
  return it == mDicRankItems.end() ? nullptr : it->second.get();
}

// Shows the page starting at begain. With init the rows stand in place at once, otherwise they
// slide in. Returns nothing without a list, and the rows then stay as they were.
std::optional<RankDatas> RanksBase::onInitInfo(int begain, bool init, const module_rank::PBS2CRankList* list) {
  mNewStartIndex = begain;
  IsInit = init;
  // -1 slides towards lower ranks and 1 towards higher ones; an unchanged start keeps the last
  // direction.
  if (begain != mCurStartIndex) mPreTarget = begain < mCurStartIndex ? -1 : 1;
  if (list == nullptr) return std::nullopt;
  // Set before the rows are filled, since they compare their rank with it to mark the player's
  // own.
  mCurRank = list->role_cur_rank();
  onInitItemData(*list);
  if (mLableParm) mLableParm->set_text(LanguageUtil::Get(mParmName));
  if (mLabelParmNum) mLabelParmNum->set_text(std::to_string(list->param()));
  return RankDatas{mSortNum, mTypeNum, mCurRank, mLastRank};
}

void RanksBase::onInitItemData(const module_rank::PBS2CRankList& list) {
  mMaxCount = list.rank_list_size();
  // With ten rows to a page and 23 entries, a start of 21 gives min(10, 3) = 3 rows. A start past
  // the end gives zero or less and the loop doesn't run.
  const int n = std::min(mPerCount, mMaxCount - mNewStartIndex + 1);
  for (int i = 0; i < n; ++i) {
    const int r = mNewStartIndex + i;
    if (r < 1 || r > mMaxCount) continue;
    // A rank seen before keeps its row, which is only refilled below; a new one gets an empty slot
    // that the next block fills.
    engine::Ref<RanksItemBase>& slot = mDicRankItems[r];
    if (!slot && mGoItem) {
      GameObject* go = engine::Instantiate(mGoItem->gameObject());
      go->set_name("RankItem" + std::to_string(r));
      // A later page's rows wait for the slide that brings them in, not heaped over the going page.
      go->SetActive(IsInit);
      go->transform()->SetParent(mRankRoot.get());
      go->transform()->set_localScale(engine::Vector3::one());
      // A row made for a later page gets its place from PlacePage instead, once the old page has
      // left.
      if (IsInit) go->transform()->set_localPosition({0, 200 - mDistance * static_cast<float>(i), 0});
      slot = go->GetComponent<RanksItemBase>();
    }
    if (!slot) continue;
    auto bundle = std::make_shared<Bundle>();
    // Ranks count from 1 and the list from 0, so rank 1 reads entry 0. The entry is copied, which
    // lets the row keep it after the list is replaced.
    bundle->setValue("data", std::make_shared<module_rank::PBS2CRankInfo>(list.rank_list(r - 1)));
    slot->onSetRanks(r, mCurRank, bundle);
    slot->onRole = engine::Bind(this, [](RanksBase* self, int roleId) { self->onGetRoleInfo(roleId); });
  }
  // When sliding, mCurStartIndex must still name the old page here, because the slide uses it to
  // hide that page's rows.
  if (IsInit)
    mCurStartIndex = mNewStartIndex;
  else
    onChangeMore(mPreTarget);
}

// Places rows by their position in the page, not by rank, so each page fills the same spots. Ranks
// without a row, as on a short last page, are skipped.
void RanksBase::PlacePage(int start) {
  for (int i = 0; i < mPerCount; ++i)
    if (RanksItemBase* r = row(start + i)) {
      r->gameObject()->SetActive(true);
      r->transform()->set_localPosition({0, 200 - mDistance * static_cast<float>(i), 0});
    }
}

// Slides in two halves: the root moves out with the old page, the rows are exchanged out of view,
// and the root comes in from the other side. For next = 1 it goes to -kSlide, jumps to kSlide and
// ends at 0.
void RanksBase::onChangeMore(int next) {
  if (!mRankRoot) return;
  // Stays set until the second half ends; OnPage ignores taps meanwhile, and dragging is off for
  // the same time.
  mSliding = true;
  if (mDragObject) mDragObject->set_enabled(false);
  const float dir = static_cast<float>(next);
  uikit::TweenPosition* out = uikit::TweenPosition::Begin(mRankRoot->gameObject(), kSlideSeconds, {dir * -kSlide, rootStartH, 0});
  // Drops finish handlers left by an earlier slide, so they can't run along with this one.
  out->onFinished.clear();
  uikit::EventDelegate::Add(out->onFinished,
                            engine::Bind(this,
                                         [dir](RanksBase* self) {
                                           if (!self->mRankRoot) return;
                                           // Hiding has to come before PlacePage: when a refresh
                                           // slides the same page in again, the other order would
                                           // leave its rows hidden.
                                           for (int i = 0; i < mPerCount; ++i)
                                             if (RanksItemBase* r = self->row(self->mCurStartIndex + i))
                                               r->gameObject()->SetActive(false);
                                           self->PlacePage(self->mNewStartIndex);
                                           // Moves on only after the old rows are hidden, since
                                           // the loop above reads the old start.
                                           self->mCurStartIndex = self->mNewStartIndex;
                                           self->mRankRoot->set_localPosition({dir * kSlide, self->rootStartH, 0});
                                           uikit::TweenPosition* in = uikit::TweenPosition::Begin(
                                               self->mRankRoot->gameObject(), kSlideSeconds, {0, self->rootStartH, 0});
                                           in->onFinished.clear();
                                           uikit::EventDelegate::Add(
                                               in->onFinished,
                                               engine::Bind(self,
                                                            [](RanksBase* ranks) {
                                                              ranks->mSliding = false;
                                                              if (ranks->mDragObject)
                                                                ranks->mDragObject->set_enabled(true);
                                                            }),
                                               true);
                                         }),
                            true);
}

// Slides at once and returns nothing if the wanted page has rows; otherwise returns the type and
// start for onChangeRank to build it.
std::optional<RankBaseData> RanksBase::getRankBaseData(bool pre) {
  const int cur = mCurStartIndex;
  const int start = pre ? cur - mPerCount : cur + mPerCount;
  // Tests the nearest rank of the wanted page. With ten rows to a page and a start of 11, going
  // back looks for row 10 and going on for row 21.
  if (row(pre ? cur - 1 : cur + mPerCount) != nullptr) {
    mNewStartIndex = start;
    onChangeMore(pre ? -1 : 1);
    return std::nullopt;
  }
  return RankBaseData(mTypeNum, start);
}

void RanksBase::onGetRoleInfo(int roleId) { Request().onRoleInfo(mTypeNum, roleId); }

// ---- The popup

RankListPopup::RankListPopup(const RankListPopup& o)
    : PanelBase(o), IMsgHandler(o), mItemRoot(o.mItemRoot), mButtonBack(o.mButtonBack), mBtnTabLevel(o.mBtnTabLevel),
      mBtnTabPower(o.mBtnTabPower), mBtnTabStars(o.mBtnTabStars), mBtnTabPlunder(o.mBtnTabPlunder),
      mBtnTabGuild(o.mBtnTabGuild), mBtnPreview(o.mBtnPreview), mBtnNext(o.mBtnNext), mLabelRankNum(o.mLabelRankNum) {
  // Only the templates are copied; the parts made from them in ranksBase belong to one popup.
  for (int i = 0; i < kTabs; ++i) mRanksParts[i] = o.mRanksParts[i];
}

RankListPopup::~RankListPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void RankListPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildRankListPopup); }

void RankListPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto& part : mRanksParts) v.Visit(part);
  for (auto& part : ranksBase) v.Visit(part);
  v.Visit(mItemRoot);
  for (auto* r : {&mButtonBack, &mBtnTabLevel, &mBtnTabPower, &mBtnTabStars, &mBtnTabPlunder, &mBtnTabGuild,
                  &mBtnPreview, &mBtnNext})
    v.Visit(*r);
  v.Visit(mLabelRankNum);
  v.Visit(mCurRanks);
}

void RankListPopup::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound("hd_pvp");
  // Stays true for as long as the popup lives; OnDestroy clears it.
  PlayerData::Instance().RankIsOpen = true;
  // Maps rank type to tab number. initialize and HandleMessage find the tab through it, so a list
  // handled before this is filled would match no tab.
  for (auto& part : mRanksParts)
    if (part) mDicTypeNum[part->mTypeNum] = part->mSortNum;
  mTextureId = 2;
  MsgManager::Instance().AddMsgHandler(MsgID::RANK_CHANGE_TAB, this);
  PanelBase::Start();
  uikit::OnClick(mButtonBack, this, &RankListPopup::onBackKey);
  for (int tab = 1; tab <= kTabs; ++tab)
    uikit::OnClick(TabButton(tab), this, [tab](RankListPopup* self) { self->OnTab(tab); });
  uikit::OnClick(mBtnPreview, this, [](RankListPopup* self) { self->OnPage(true); });
  uikit::OnClick(mBtnNext, this, [](RankListPopup* self) { self->OnPage(false); });
}

void RankListPopup::OnDestroy() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound("stop");
  PlayerData::Instance().RankIsOpen = false;
  MsgManager::Instance().RemoveMsgHandler(this);
}

GameObject* RankListPopup::TabButton(int tab) const {
  const engine::Ref<GameObject>* tabs[] = {&mBtnTabLevel, &mBtnTabPower, &mBtnTabStars, &mBtnTabPlunder, &mBtnTabGuild};
  // Tabs count from 1; any other number gives null.
  return tab >= 1 && tab <= kTabs ? tabs[tab - 1]->get() : nullptr;
}

// Makes the tab's part on first use, shows it and hides the one before. Rows and page of a hidden
// part are kept for the next visit. A number outside the tabs returns null and leaves the shown
// part alone.
RanksBase* RankListPopup::FetchPart(int tab) {
  if (tab < 1 || tab > kTabs) return nullptr;
  if (!ranksBase[tab - 1] && mRanksParts[tab - 1]) {
    GameObject* go = engine::Instantiate(mRanksParts[tab - 1]->gameObject());
    go->set_name("RanksPart" + std::to_string(tab));
    go->transform()->SetParent(mItemRoot.get());
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition(engine::Vector3::zero());
    ranksBase[tab - 1] = go->GetComponent<RanksBase>();
  }
  if (ranksBase[tab - 1]) ranksBase[tab - 1]->gameObject()->SetActive(true);
  // Must run before mCurIndex changes, as that still names the part to hide.
  if (mCurIndex >= 1 && mCurIndex != tab && ranksBase[mCurIndex - 1])
    ranksBase[mCurIndex - 1]->gameObject()->SetActive(false);
  mCurIndex = tab;
  return ranksBase[tab - 1].get();
}

void RankListPopup::initialize(const BundlePtr& bundle) {
  mRankList = bundle ? bundle->getValue<std::shared_ptr<module_rank::PBS2CRankList>>("rank") : nullptr;
  if (!mRankList) return;
  auto it = mDicTypeNum.find(mRankList->rank_type());
  // An unknown rank type becomes tab 0, for which there is no part.
  const int tab = it == mDicTypeNum.end() ? 0 : it->second;
  if (tab != mCurIndex) mCurRanks = FetchPart(tab);
  if (!mCurRanks) return;
  // Passing true puts the rows in place without a slide.
  mData = mCurRanks->onInitInfo(bundle->getValue<int>("begain"), true, mRankList.get());
  RefreshRankLabel();
  RefreshTabs();
  checkBtnArrow(-1);
}

void RankListPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::RANK_CHANGE_TAB || !bundle) return;
  auto list = bundle->getValue<std::shared_ptr<module_rank::PBS2CRankList>>("rank");
  if (!list) return;
  auto it = mDicTypeNum.find(list->rank_type());
  if (it == mDicTypeNum.end()) return;
  // Stored before onChangeRank, which reads the list from this member and not from an argument.
  mRankList = list;
  if (it->second != mCurIndex) mCurRanks = FetchPart(it->second);
  // -1 asks for the page the part was last on.
  onChangeRank(list->rank_type(), -1);
  RefreshTabs();
}

void RankListPopup::onChangeRank(int type, int begain) {
  auto it = mDicTypeNum.find(type);
  if (it == mDicTypeNum.end()) return;
  if (it->second != mCurIndex) mCurRanks = FetchPart(it->second);
  if (!mCurRanks) return;
  // A start of zero or less means the current page, or rank 1 if the part has no page yet.
  if (begain <= 0) begain = mCurRanks->curStartIndex() > 0 ? mCurRanks->curStartIndex() : 1;
  mData = mCurRanks->onInitInfo(begain, false, mRankList.get());
  RefreshRankLabel();
  checkBtnArrow(-1);
}

void RankListPopup::RefreshRankLabel() {
  if (!mLabelRankNum || !mData) return;
  // A rank of zero or less counts as unranked and shows a text instead of a number.
  mLabelRankNum->set_text(mData->curRank <= 0 ? LanguageUtil::Get("Rank_UnRanks") : std::to_string(mData->curRank));
}

void RankListPopup::RefreshTabs() {
  // Sets the marks from mCurIndex, so it has to follow FetchPart.
  for (int tab = 1; tab <= kTabs; ++tab)
    if (GameObject* go = TabButton(tab))
      if (auto* radio = go->GetComponent<UIRadioButton>()) radio->set_isChecked(tab == mCurIndex);
}

// cur is the first rank of a page, or -1 for the page on show.
void RankListPopup::checkBtnArrow(int cur) {
  if (!mCurRanks) return;
  if (cur == -1) cur = mCurRanks->curStartIndex();
  pvp::Show(mBtnPreview, cur > 9);
  // With 23 entries the limit is 13: a start of 11 still offers the next page, a start of 21
  // doesn't. With exactly 20 entries the limit is 10, so 11 is the last page.
  pvp::Show(mBtnNext, cur <= mCurRanks->maxCount() - 10);
}

void RankListPopup::OnTab(int tab) {
  // A tap on the open tab sends no request and just sets the marks again.
  if (tab == mCurIndex) {
    RefreshTabs();
    return;
  }
  if (tab >= 1 && tab <= kTabs && mRanksParts[tab - 1]) Request().onEnterRank(mRanksParts[tab - 1]->mTypeNum);
}

void RankListPopup::OnPage(bool pre) {
  if (!mCurRanks || mCurRanks->sliding()) return;
  // Read before the page changes, as the start for the arrows is worked out from it.
  const int cur = mCurRanks->curStartIndex();
  const int start = pre ? cur - RanksBase::mPerCount : cur + RanksBase::mPerCount;
  if (std::optional<RankBaseData> page = mCurRanks->getRankBaseData(pre)) onChangeRank(page->mTypeNum, page->mBegainIndex);
  // The target start is passed in because mCurStartIndex still holds the old page while the slide
  // runs; with -1 the arrows would match the page that is leaving.
  checkBtnArrow(start);
}

bool RankListPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}
