/*
 * Builds the five-raid result panel and plays its fights as a chain.
 * PlunderMultiResultPopup::initialize turns the reply into a queue, and draw clones one cell for
 * the first entry. That cell slides its awards in and reports back through onFinish, and the
 * report takes the next entry from the queue, so a cell that never reported would stop the list.
 * When the next cell would not fit, append scrolls the list first and Update draws the cell once
 * the scroll has ended. A tap shortens the timings and makes the drawn cells report at once.
 */
#include "pvp/plunder/plunder_multi_result_popup.h"

#include "config/tables/item.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "inventory/level_up_result_popup.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/ui_panel.h"
#include "pvp/plunder/plunder_common.h"
#include "pvp/pvp_widgets.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_path.h"
#include "ui/overlay/item_tips.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"

namespace {

using engine::GameObject;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

// Distance from one fight to the next: the cell's frame is 230 high, which leaves a gap of 10.
constexpr float kCellHeight = 240;
// Width of an award's tap box. PlunderMultiResultItem::initialize reads the step back from that
// box and uses this constant only if the box is missing.
constexpr float kAwardStep = 105;

GameObject* BuildPlunderMultiResultPopup() {
  GameObject* root = GameObject::Create("PlunderMultiResultPopup");
  auto* popup = root->AddComponent<PlunderMultiResultPopup>();
  popup->mStyle = PopupStyle::FullScreen;
  prefab_kit::Mask("Mask", root, 0);
  GameObject* offset = Child("Offset", root);
  prefab_kit::Sprite("Bg", offset, {0, 0, 0}, 600, 760, "frame_common", 1);
  Label("Title", offset, {0, 340, 0}, OneLine(400, 6, 28), "Five raids");
  popup->_btnClose = prefab_kit::Button("BtnClose", offset, {270, 340, 0}, 60, 60, "btn_close", 5);
  // The list's drag area: taps on it speed the fights up, then close.
  GameObject* area = Child("drag area", offset, {0, -20, 0});
  auto* areaWidget = area->AddComponent<uikit::UIWidget>();
  areaWidget->SetDimensions(560, 600);
  areaWidget->set_depth(2);
  prefab_kit::Tappable(area, 560, 600);
  popup->_bgCollider = area;
  // The two fades lie over the ends of the list at depth 9. They get tap boxes of their own, and
  // Start binds them to the same handler as the drag area, so a tap there counts like any other.
  popup->_topHide = prefab_kit::Sprite("TopHide", offset, {0, 290, 0}, 560, 30, "frame_fade", 9)->gameObject();
  prefab_kit::Tappable(popup->_topHide.get(), 560, 30);
  popup->_bottomHide = prefab_kit::Sprite("BottomHide", offset, {0, -330, 0}, 560, 30, "frame_fade", 9)->gameObject();
  prefab_kit::Tappable(popup->_bottomHide.get(), 560, 30);
  // The fights' window: the list slides up in it as fights come, cut at its edges, so no fight
  // is drawn over the title or below the frame.
  GameObject* window = Child("Window", offset);
  auto* clip = window->AddComponent<uikit::UIPanel>();
  clip->set_depth(2);
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  // The region is given as centre and size, so it spans y from -320 to 280. With the list's origin
  // at 150, the first frame covers 35 to 265 and stays clear of the upper edge.
  clip->set_baseClipRegion({0, -20, 560, 600});
  // The 150 is the list's resting height. PlunderMultiResultPopup::append subtracts and adds the
  // same number, so the two places must change together.
  GameObject* list = Child("List", window, {0, 150, 0});
  popup->_itemRoot = list->transform();
  // Room for two cells of 240; the third fight is the first that makes the list scroll.
  popup->mVisibleHeight = 480;
  GameObject* cell = Child("MultiItem", list);
  auto* item = cell->AddComponent<PlunderMultiResultItem>();
  prefab_kit::Sprite("Frame", cell, {0, 0, 0}, 550, 230, "frame_item", 3);
  item->_textSweep = Label("Sweep", cell, {-180, 85, 0}, OneLine(160, 6, 24));
  item->_gotLabel = Label("Got", cell, {90, 85, 0}, OneLine(320, 6, 20));
  item->_noGotLabel = Label("NotGot", cell, {90, 85, 0}, OneLine(320, 6, 20), "The fragment slipped away.");
  GameObject* awards = Child("Awards", cell, {-210, -20, 0});
  item->_turnAwardRoot = awards->transform();
  GameObject* award = Child("Award", awards);
  prefab_kit::Tappable(award, kAwardStep, 110);
  auto* pack = award->AddComponent<PackItemBase>();
  pack->_iconRoot = Child("Icon", award)->transform();
  pack->_itemName = Label("Name", award, {0, -62, 0}, OneLine(100, 8, 16));
  pack->_itemNum = Label("Num", Child("NumBadge", award, {30, -30, 0}), {0, 0, 0}, OneLine(60, 9, 16));
  // The award and the cell around it are templates: they stay inactive, and each clone is switched
  // on after it is made.
  award->SetActive(false);
  item->_turnItem = pack;
  item->m_fromPosX = 400;
  item->m_durationTime = 0.2f;
  cell->SetActive(false);
  popup->_swapListItemPrefab = item;
  return root;
}

}  // namespace

// ---- One fight

void PlunderMultiResultItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_textSweep);
  v.Visit(_noGotLabel);
  v.Visit(_gotLabel);
  v.Visit(_turnAwardRoot);
  v.Visit(_turnItem);
  v.VisitAll(tweenArray);
  v.VisitAll(mAwards);
}

// Shows the battle drops first, then the turned-over cards, then the fragment if it was won. Every
// way out must lead to OnPlunderFinished, because the popup draws the next fight only on that
// report.
void PlunderMultiResultItem::initialize(const PlunderMultiItemData& data) {
  // Stored first, since the early exits below already report through it.
  mOnGridListDraw = data.onFinish;
  if (_textSweep) _textSweep->set_text(LanguageUtil::Get("Plunder_Multi", {data.rank}));
  std::vector<module_props::PBPropsInfo> awards;
  // Entries with info id 1 are dropped from the battle drop only; the turned-over cards are added
  // unfiltered.
  for (const auto& p : data.battleDrop.props_list())
    if (p.props_info_id() != 1) awards.push_back(p);
  awards.insert(awards.end(), data.turnDrops.begin(), data.turnDrops.end());
  if (data.result == module_plunder::EM_SUCCESS) {
    if (_gotLabel) _gotLabel->gameObject()->SetActive(true);
    if (_noGotLabel) _noGotLabel->gameObject()->SetActive(false);
    const ItemConfigData* row = plunder::ItemRow(data.fragId);
    if (row == nullptr) {
      engine::Debug::LogError("Not Fount ItemId : " + std::to_string(data.fragId));
      // Nothing to lay out: the next fight need not wait for a tap.
      OnPlunderFinished();
      return;
    }
    if (_gotLabel)
      _gotLabel->set_text(LanguageUtil::Get("Plunder_MultiResult", {ConstDefine::GetColorString(row->ItemColor), row->ItemName}));
    // The reply names the fragment once for all fights instead of listing it among a fight's
    // awards, so its entry is put together here with a count of 1.
    module_props::PBPropsInfo fragment;
    fragment.set_props_info_id(data.fragId);
    fragment.set_props_id(data.fragId);
    fragment.set_props_type(6);
    fragment.set_props_num(1);
    awards.push_back(fragment);
  } else {
    if (_noGotLabel) _noGotLabel->gameObject()->SetActive(true);
    if (_gotLabel) _gotLabel->gameObject()->SetActive(false);
  }
  // With no award there is no slide whose end could report the cell, so the report is made
  // directly.
  if (!_turnItem || awards.empty()) {
    OnPlunderFinished();
    return;
  }
  auto* box = _turnItem->gameObject()->GetComponent<engine::BoxCollider>();
  const float w = box ? box->size.x : kAwardStep;
  for (size_t j = 0; j < awards.size(); ++j) {
    GameObject* go = engine::Instantiate(_turnItem->gameObject());
    go->set_name("Award" + std::to_string(j));
    go->SetActive(true);
    const int infoId = awards[j].props_info_id();
    // The id is copied into the closure because awards is a local vector that is gone by the time
    // a tip is asked for.
    TipManager::RegisterTipEvent(go, [infoId] { return infoId; });
    // With a step of 105 and the normal timings, the third award (j = 2) rests at x 210, starts
    // from 610, waits 0.4 seconds and arrives after 0.6.
    const float x = w * static_cast<float>(j);
    plunder::Place(go->transform(), _turnAwardRoot.get(), {m_fromPosX + x, 0, 0});
    auto* slide = uikit::TweenPosition::Begin(go, m_durationTime, {x, 0, 0});
    slide->from = {m_fromPosX + x, 0, 0};
    slide->delay = static_cast<float>(j) * m_durationTime;
    slide->onFinished.clear();
    // Each slide starts when the one before it ends, so the last award is also the last to arrive
    // and it alone reports the cell.
    if (j + 1 == awards.size())
      uikit::EventDelegate::Add(
          slide->onFinished, engine::Bind(this, [](PlunderMultiResultItem* self) { self->OnPlunderFinished(); }), true);
    tweenArray.emplace_back(slide);
    auto* pack = go->GetComponent<PackItemBase>();
    pack->setItem(awards[j], -1);
    mAwards.emplace_back(pack);
  }
}

// The handlers are cleared before the slides are ended, so the last slide cannot add a second
// report to the one made at the bottom.
void PlunderMultiResultItem::OnPlunderFinished(GameObject*) {
  for (auto& tween : tweenArray) {
    if (!tween) continue;
    tween->onFinished.clear();
    tween->Sample(1, true);
    tween->set_enabled(false);
  }
  OnPlunderFinished();
}

void PlunderMultiResultItem::OnPlunderFinished() {
  if (mOnGridListDraw) mOnGridListDraw(this);
}

// ---- The list

void PlunderMultiResultPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildPlunderMultiResultPopup); }

void PlunderMultiResultPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_swapListItemPrefab);
  v.Visit(_itemRoot);
  for (auto* r : {&_btnClose, &_topHide, &_bottomHide, &_bgCollider}) v.Visit(*r);
  v.VisitAll(mCells);
  v.Visit(mScroll);
}

void PlunderMultiResultPopup::Start() {
  clickTimes = 0;
  appendDeltaTime = 0.2f;
  uikit::OnClick(_btnClose, this, &PlunderMultiResultPopup::onBack);
  if (_swapListItemPrefab) _swapListItemPrefab->gameObject()->SetActive(false);
  PanelBase::Start();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound("audio/sound/zd_shengli");
  for (auto* go : {&_bgCollider, &_topHide, &_bottomHide})
    uikit::OnClick(*go, this, &PlunderMultiResultPopup::OnClickBg);
}

void PlunderMultiResultPopup::initialize(const BundlePtr& bundle) {
  LevelUpResultPopup::CheckLevelUp(0, 0);
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_plunder::PBPlunderChallengeX5Res>>("Res") : nullptr;
  if (!res) return;
  for (int i = 0; i < res->results_size(); ++i) {
    const auto& fight = res->results(i);
    PlunderMultiItemData data;
    data.rank = i + 1;
    data.fragId = res->plunder_frag_id();
    data.result = fight.plunder_result();
    data.turnDrops.assign(fight.cards_turn_over().begin(), fight.cards_turn_over().end());
    data.battleDrop = fight.challenge_award();
    data.onFinish = engine::Bind(
        this, [](PlunderMultiResultPopup* self, PlunderMultiResultItem* item) { self->onSweepItemFinish(item); });
    mPlunderMultiDatas.push_back(std::move(data));
    // Settled from the whole reply before anything is drawn, so closing the panel early still
    // tells the truth about fights not yet shown.
    if (fight.plunder_result() == module_plunder::EM_SUCCESS) mGot = true;
  }
  if (mPlunderMultiDatas.empty()) return;
  // The first fight leaves the queue before the delay starts: with five results, queued() is
  // already 4 while the list is still empty.
  PlunderMultiItemData first = std::move(mPlunderMultiDatas.front());
  mPlunderMultiDatas.pop_front();
  // The first fight is drawn after the list's own short delay.
  if (TweenerDelay* delay = TweenerDelay::Delay(gameObject(), 0.2f))
    delay->onFinish().push_back(
        engine::Bind(this, [first](PlunderMultiResultPopup* self, TweenerBase*) { self->draw(first); }));
  else
    draw(first);
}

void PlunderMultiResultPopup::draw(const PlunderMultiItemData& data) {
  if (!_swapListItemPrefab) return;
  GameObject* go = engine::Instantiate(_swapListItemPrefab->gameObject());
  go->set_name("MultiItem" + std::to_string(data.rank));
  go->SetActive(true);
  plunder::Place(go->transform(), _itemRoot.get(), {0, -kCellHeight * static_cast<float>(mCells.size()), 0});
  auto* cell = go->GetComponent<PlunderMultiResultItem>();
  // The cell has to be in mCells before it is initialized. A cell without awards reports inside
  // initialize, and that report can draw the next fight within this same call, which takes its
  // position from mCells.size().
  mCells.emplace_back(cell);
  cell->initialize(data);
}

// Draws at once if the new cell fits, otherwise scrolls first. With one cell drawn, bottom is 480
// and nothing is scrolled, so it fits exactly. With two drawn, bottom is 720, which exceeds 480,
// and the target becomes 150 + 720 - 480 = 390, one cell higher than the resting place.
void PlunderMultiResultPopup::append(const PlunderMultiItemData& data) {
  if (!_itemRoot) return;
  // The new cell's bottom edge, relative to the top of what shows.
  const float bottom = kCellHeight * static_cast<float>(mCells.size() + 1);
  engine::Vector3 pos = _itemRoot->localPosition();
  const float shown = pos.y - 150;
  if (bottom - shown <= mVisibleHeight) {
    draw(data);
    return;
  }
  const float target = 150 + bottom - mVisibleHeight;
  auto* scroll = uikit::TweenPosition::Begin(_itemRoot->gameObject(), appendDeltaTime, {pos.x, target, pos.z});
  scroll->from = pos;
  // Drawn from Update once the scroll is over, never from inside the tween's own finish.
  mScroll = scroll;
  mPendingDraws.push_back(data);
}

void PlunderMultiResultPopup::Update() {
  // A scroll that is gone counts as finished, just like one that is no longer enabled.
  if (mPendingDraws.empty() || (mScroll && mScroll->enabled())) return;
  std::deque<PlunderMultiItemData> pending;
  // The waiting entries are swapped out before the loop because draw can lead back to append,
  // which may push onto mPendingDraws while they are being walked.
  pending.swap(mPendingDraws);
  for (const auto& data : pending) draw(data);
}

// Which cell reports does not matter, as the queue alone decides what follows. Dragging is allowed
// only after a report finds the queue empty.
void PlunderMultiResultPopup::onSweepItemFinish(PlunderMultiResultItem*) {
  if (mPlunderMultiDatas.empty()) {
    mDragEnabled = true;
    return;
  }
  mDragEnabled = false;
  PlunderMultiItemData next = std::move(mPlunderMultiDatas.front());
  mPlunderMultiDatas.pop_front();
  append(next);
}

void PlunderMultiResultPopup::OnClickBg() {
  ++clickTimes;
  if (clickTimes == 1) {
    if (_swapListItemPrefab) {
      // These go to the template, whose copy constructor carries both values into cells cloned
      // from now on. Cells already on screen keep their own timings and are ended by the loop
      // below.
      _swapListItemPrefab->m_durationTime = 0.001f;
      _swapListItemPrefab->m_fromPosX = 0;
    }
    appendDeltaTime = 0.001f;
    // The drawn cells finish their slides, so the fights still to come follow at once.
    const std::vector<engine::Ref<PlunderMultiResultItem>> drawn = mCells;
    // Walks a copy, since each report may draw another fight and so grow mCells. A cell that
    // finished earlier reports again too, so several queued fights can follow from one tap.
    for (const auto& cell : drawn)
      if (cell) cell->OnPlunderFinished(gameObject());
  } else if (clickTimes == 2) {
    onBack();
  }
}

void PlunderMultiResultPopup::onBack() {
  // The close button, the back key and the second tap all end here; the flag keeps the message and
  // the close from happening twice.
  if (mClosing) return;
  mClosing = true;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("got", mGot);
  MsgManager::Instance().SendMsg(MsgID::PLUNDER_MULTI_FINISH, bundle);
  PanelManager::Instance().ClosePopup(gameObject(), 0.2f);
}

bool PlunderMultiResultPopup::onBackKey() {
  onBack();
  return true;
}
