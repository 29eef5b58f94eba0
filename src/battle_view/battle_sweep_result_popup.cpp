/*
 * Shows the results of repeated sweeps as rows that arrive one after another, with hero slots and
 * an item bubble around them. The popup's initialize queues one data item per sweep and hands only
 * the first to the list. A row flies its drops in and then reports through onFinish, and that
 * report makes the popup append the next row or, when the queue is empty, allow dragging. The
 * chain therefore depends on rows reporting. A first background tap shortens the remaining
 * animation and a second closes the popup.
 */
#include "battle_view/battle_sweep_result_popup.h"

#include "battle_view/battle_result_host.h"
#include "battle_view/battle_result_player.h"
#include "battle_view/battle_services.h"
#include "battle_view/battle_win_popup.h"
#include "core/language_util.h"
#include "core/trigger_sender.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "tween/tweener/f_timer.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/lists/grid_list.h"

namespace {

// Numerical ids a row counts.
constexpr int kRoleExp = 1, kSilver = 2, kHeroExp = 14;

// The cast is unchecked: the reference must hold what GridList::create returned. Null stays null,
// and callers test for it.
GridList* List(const engine::Ref<GridListBase>& base) { return static_cast<GridList*>(base.get()); }

// Types 0 and 1 get no cell; type 1 entries are summed into the row's totals instead.
bool Shown(const module_props::PBPropsInfo& p) { return p.props_type() != 0 && p.props_type() != 1; }

// Adds to the present height rather than setting it, so a second call on the same object grows it
// again.
void GrowHeight(engine::GameObject* bg, int by) {
  if (!bg) return;
  if (auto* w = bg->GetComponent<uikit::UIWidget>()) w->set_height(w->height() + by);
}

// Chains a tap after the ones the object already has.
void AddTap(engine::GameObject* go, std::function<void(engine::GameObject*)> tap) {
  auto* listener = uikit::UIEventListener::Get(go);
  // The old handler is copied out before onClick is overwritten, and the new one holds that copy.
  // Each further call adds one more link, with the oldest handler running first.
  std::function<void(engine::GameObject*)> before = listener->onClick.get();
  listener->onClick = [before, tap](engine::GameObject* g) {
    if (before) before(g);
    tap(g);
  };
}

}  // namespace

// The height is needed for ItemSize before the row object exists, so it is worked out from the
// data alone. A line holds five drops: none to 5 give 206, 6 give 302 and 11 give 398.
float SweepRowHeight(const module_battle::PBBattleDrop& drop) {
  int g = 0;
  for (const auto& p : drop.drop_list().props_list())
    if (p.props_info_id() != kRoleExp && p.props_info_id() != kSilver && p.props_info_id() != kHeroExp) ++g;
  return g == 0 ? 206.0f : 206.0f + 96.0f * static_cast<float>((g - 1) / 5);
}

// ---- A row

void BattleSweepListItem::Start() {
  GridListItem<BattleSweepItemData>::Start();
  // A tap on this object ends the row's flights at once. It is chained, so handlers already on the
  // object still run.
  if (engine::GameObject* area = engine::GameObject::Find("drag area")) {
    mDragObject = area;
    AddTap(area,
           engine::Bind(this, [](BattleSweepListItem* self, engine::GameObject* go) { self->OnDropsFinished(go); }));
  }
}

// Splits the drops into cells to show and sums for the labels, then leaves the cells and the
// finish report to CreateItems.
void BattleSweepListItem::initialize(const ItemData& itemData) {
  if (textSweep) textSweep->set_text(LanguageUtil::Get("Battle_SweepRanking", {std::to_string(itemData.ranking)}));
  // Must be set before the check below, which may already report through it.
  mOnGridListDraw = itemData.onFinish;
  if (!itemData.battleDrop.has_drop_list()) {
    // Nothing to show: report at once, or the rows after this one would never come.
    OnDropsFinished();
    return;
  }
  std::vector<module_props::PBPropsInfo> shown;
  int64_t roleExp = 0, silver = 0, heroExp = 0;
  const auto& list = itemData.battleDrop.drop_list().props_list();
  for (const auto& p : list) {
    if (Shown(p)) {
      shown.push_back(p);
      continue;
    }
    // Type 0 is dropped here; only type 1 goes on to the sums.
    if (p.props_type() != 1) continue;
    switch (p.props_id()) {
      case kRoleExp: roleExp += p.props_num(); break;
      case kSilver:
        silver += p.props_num();
        engine::Debug::Log("drop silver : " + std::to_string(p.props_num()));
        break;
      // These ids are logged only and reach no label.
      case 3:
      case 4:
      case 16: engine::Debug::Log("drop bind gold : " + std::to_string(p.props_num())); break;
      case kHeroExp: heroExp += p.props_num(); break;
      default: break;
    }
  }
  // The label is written only when both sums agree: 120 and 120 show 120, while 120 and 100 log an
  // error and leave the label's text as it was. An empty list shows 0.
  if (!list.empty() && roleExp != heroExp) {
    engine::Debug::LogError("Holy shit... get the heroExp != teamExp");
  } else if (m_textExp) {
    m_textExp->set_text(std::to_string(roleExp));
  }
  if (m_textSilver) {
    // The label's parent is switched, so the icon beside the number disappears with it when there
    // is no silver.
    if (engine::Transform* line = m_textSilver->transform()->parent()) line->gameObject()->SetActive(silver > 0);
    m_textSilver->set_text(std::to_string(silver));
  }
  CreateItems(shown, itemData);
}

// Lays the drops out in lines of five and flies them in one by one. The row reports once the last
// has landed, or after a delay when there is nothing to show.
void BattleSweepListItem::CreateItems(const std::vector<module_props::PBPropsInfo>& list, const ItemData& itemData) {
  const int n = static_cast<int>(list.size());
  if (n >= 1) {
    // Integer division gives the extra lines: 1 to 5 drops add nothing, 6 to 10 add one m_disY, 11
    // add two.
    GrowHeight(m_smallBg.get(), (n - 1) / 5 * m_disY);
    GrowHeight(m_bigBg.get(), (n - 1) / 5 * m_disY);
  }
  tweenArray.clear();
  for (int i = 0; i < n && m_dropPrefab; ++i) {
    engine::GameObject* cell = engine::Instantiate(m_dropPrefab.get(), m_dropsParent ? m_dropsParent.get() : transform());
    // The template is kept inactive, so its copy has to be switched on.
    cell->SetActive(true);
    cell->transform()->set_localScale(engine::Vector3::one());
    if (auto* drop = cell->GetComponent<BattleWinDropItemNew>()) {
      drop->onItemPress = itemData.onItemPress;
      drop->SetPropsInfo(list[static_cast<size_t>(i)]);
    }
    // Index 7 falls in the second line, third column: y is -m_disY and the target x is 2 * m_disX.
    const float y = -static_cast<float>(m_disY * (i / 5));
    // The cell is put at its starting point now because its tween may wait; until then it would
    // stand wherever the copy was made.
    cell->transform()->set_localPosition(engine::Vector3(m_fromPosX, y, 0));
    uikit::TweenPosition* fly = uikit::TweenPosition::Begin(cell, m_durationTime, engine::Vector3(m_disX * static_cast<float>(i % 5), y, 0));
    fly->from = engine::Vector3(m_fromPosX, y, 0);
    // Each flight starts when the one before it ends, so the last cell's landing means that all
    // have landed.
    fly->delay = m_durationTime * static_cast<float>(i);
    fly->FinishIfInstant();
    tweenArray.emplace_back(fly);
  }
  if (n == 0) {
    if (m_labelTip) {
      m_labelTip->set_text(LanguageUtil::Get("Battle_Sweep_Empty"));
      m_labelTip->gameObject()->SetActive(true);
    }
    // An empty row still has to report, or no further row would come; the delay leaves the tip on
    // screen first.
    FTimer::addTimer(m_noDropFinishDelty,
                     engine::Bind(this, [](BattleSweepListItem* self) { self->OnDropsFinished(); }));
    return;
  }
  if (m_labelTip) m_labelTip->gameObject()->SetActive(false);
  if (tweenArray.empty()) return;
  uikit::TweenPosition* last = tweenArray.back().get();
  // Kept on the tween: a finish forced by a tap runs it again.
  auto landed = engine::Bind(this, [](BattleSweepListItem* self) { self->OnDropsFinished(); });
  // The last tween may already be complete, and a callback added now would then not be run by it,
  // so the report is made directly.
  if (!last->enabled() && last->tweenFactor() >= 1) {
    landed();
  } else {
    uikit::EventDelegate::Add(last->onFinished, landed);
  }
}

// The tap's version: puts every cell at its end position, stops its tween and runs its finish
// callbacks. The last tween's callback may report too, so the receiver must accept more than one
// report from a row.
void BattleSweepListItem::OnDropsFinished(engine::GameObject*) {
  for (auto& t : tweenArray) {
    if (!t) continue;
    t->set_tweenFactor(1);
    t->Sample(1, true);
    t->set_enabled(false);
    uikit::EventDelegate::Execute(t->onFinished);
  }
  OnDropsFinished();
}

// All finish paths end here: landing, the empty row's timer, a row without a drop list and a tap.
void BattleSweepListItem::OnDropsFinished() {
  if (mOnGridListDraw) mOnGridListDraw(this);
}

// A reference field added to the row has to be listed here as well, or the visitor will not see
// it.
void BattleSweepListItem::VisitRefs(engine::RefVisitor& v) {
  GridListItem<BattleSweepItemData>::VisitRefs(v);
  for (engine::RefBase* r : std::initializer_list<engine::RefBase*>{&textSweep, &m_dropsParent, &m_dropPrefab, &m_smallBg,
                                                                     &m_bigBg, &m_textExp, &m_textSilver, &m_labelTip,
                                                                     &mDragObject})
    v.Visit(*r);
  v.VisitAll(tweenArray);
}

// ---- The popup

void BattleSweepResultPopup::Start() {
  m_clickTimes = 0;
  appendDeltaTime = 0.2f;
  // These are templates or start hidden; the copies are switched on separately.
  for (engine::GameObject* go : {_swapListItemPrefab ? _swapListItemPrefab->gameObject() : nullptr,
                                 _heroItemPrefab ? _heroItemPrefab->gameObject() : nullptr, _itemBubble.get()})
    if (go) go->SetActive(false);
  if (_canvas) {
    // The list has to exist before listDrag is asked for below, and before initialize can add a
    // row.
    GridList* list = GridList::create(_canvas.get(), GridList::eDirection::Vertical, 1, 0);
    if (list) list->animate = true;
    mGridList = list;
  }
  PanelBase::Start();
  BattleServices::sound().PlayOneShot("audio/sound/zd_shengli");
  auto bg = engine::Bind(this, &BattleSweepResultPopup::onClickBg);
  // Chained here so that a handler already on the drag object is kept; the two colliders below
  // simply get theirs assigned.
  if (engine::GameObject* drag = listDrag()) AddTap(drag, bg);
  if (_topCollider) uikit::UIEventListener::Get(_topCollider.get())->onClick = bg;
  if (_bottomCollider) uikit::UIEventListener::Get(_bottomCollider.get())->onClick = bg;
  if (engine::Transform* center = transform()->Find("Center")) {
    mRectFrame = RectFrame::Create(center);
    if (mRectFrame) {
      mRectFrame->ResizeWidth(kFrameWidth);
      mRectFrame->ResizeHeight(kFrameHeight);
      // A frame nearly as wide as the screen: its close button comes in from the corner,
      // which would put half of it off the screen's edge.
      if (engine::GameObject* close = mRectFrame->m_btnClose.get())
        close->transform()->set_localPosition({kFrameWidth * 0.5f - 40, kFrameHeight * 0.5f - 10, 0});
      mRectFrame->SetTitleKey("Battle_Sweep_Title");
      mRectFrame->OnButtonCloseClick(engine::Bind(this, &BattleSweepResultPopup::onBack));
    }
  }
}

// Builds the row queue and the hero slots from the bundle's drops, then starts the chain with the
// first row. Without a "drops" entry the queue stays empty and no row is added.
void BattleSweepResultPopup::initialize(const BundlePtr& bundle) {
  BattleResultHost::Get().CheckLevelUp(0, 0);
  using Drops = std::vector<module_battle::PBBattleDrop>;
  const Drops drops = bundle && bundle->contains("drops") ? bundle->getValue<Drops>("drops") : Drops();
  int64_t roleExp = 0, heroExp = 0;
  // These point into the local drops, so they are valid only inside this function.
  std::vector<const module_drop::PBDropDetail*> details;
  for (size_t k = 0; k < drops.size(); ++k) {
    BattleSweepItemData data;
    data.ranking = static_cast<int>(k) + 1;
    data.battleDrop = drops[k];
    data.onFinish = engine::Bind(this, &BattleSweepResultPopup::onSweepItemFinish);
    data.onItemPress = engine::Bind(this, &BattleSweepResultPopup::onItemPress);
    data.ItemSize = engine::Vector2(500, SweepRowHeight(drops[k]));
    mSweepDatas.push_back(data);
    for (const auto& p : drops[k].drop_list().props_list()) {
      // Experience is summed over all sweeps for the hero slots, whereas a row shows only its own.
      if (p.props_type() != 1) continue;
      if (p.props_id() == kRoleExp) roleExp += p.props_num();
      if (p.props_id() == kHeroExp) heroExp += p.props_num();
    }
    if (drops[k].has_drop_detail()) details.push_back(&drops[k].drop_detail());
  }

  if (_heroItemPrefab) {
    const auto slots = result_player::SweepSlots(result_player::MergeSweeps(details));
    // At most six slots, 102 apart and centred on zero: the first stands at x -255, the sixth at
    // 255.
    for (size_t a = 0; a < slots.size() && a < 6; ++a) {
      const result_player::HeroSlot& slot = slots[a];
      BattleWinHeroItem* item = CopyHeroSlot(_heroItemPrefab.get(), -255.0f + 102.0f * static_cast<float>(a));
      item->set_heroId(slot.heroId);
      item->set_unlockLevel(slot.unlockLevel);
      // A slot without a hero gets only its id and unlock level, with no bar, level or gain.
      if (slot.hero) {
        item->setExpBar(slot.bar.val, slot.bar.total);
        item->scrollExpBar(slot.bar.toVal, slot.bar.toTotal, slot.bar.circles, 0.65f);
        // The first slot shows the role's experience, the others the heroes'.
        item->set_expAdd(a == 0 ? roleExp : heroExp);
        item->set_level(slot.level);
      }
      item->onHeroClick = engine::Bind(this, &BattleSweepResultPopup::onHeroClick);
      mHeroItems.emplace_back(item);
    }
  }
  minusHeight(0);
  // Only one row is handed over; the others wait in mSweepDatas until onSweepItemFinish takes
  // them.
  if (!mSweepDatas.empty() && mGridList && _swapListItemPrefab) {
    BattleSweepItemData first = mSweepDatas.front();
    mSweepDatas.pop_front();
    ++mRowsAdded;
    GridList* list = List(mGridList);
    list->setList<BattleSweepItemData>(_swapListItemPrefab.get(), {first}, 0.2f);
    // No dragging until the last row has come.
    list->setDragEnabel(false);
  }
}

// Null until Start has made the list.
engine::GameObject* BattleSweepResultPopup::listDrag() const {
  GridList* list = List(mGridList);
  return list ? list->getDrag() : nullptr;
}

bool BattleSweepResultPopup::listDragEnabled() const {
  GridList* list = List(mGridList);
  return list && list->mDragObject && list->mDragObject->enabled();
}

// Puts both groups at their parent's origin, whatever height is passed.
void BattleSweepResultPopup::minusHeight(float) {
  if (_tops) _tops->set_localPosition(engine::Vector3());
  if (_bottoms) _bottoms->set_localPosition(engine::Vector3());
}

// Takes one queued row per report. With three sweeps, the first two reports append rows 2 and 3,
// and the next finds the queue empty and turns dragging on.
void BattleSweepResultPopup::onSweepItemFinish(BattleSweepListItem*) {
  GridList* list = List(mGridList);
  if (!list) return;
  if (mSweepDatas.empty()) {
    list->setDragEnabel(true);
    return;
  }
  list->setDragEnabel(false);
  BattleSweepItemData next = mSweepDatas.front();
  mSweepDatas.pop_front();
  ++mRowsAdded;
  // The delay is read at each append, so a tap also speeds up rows that are still queued.
  list->appendList<BattleSweepItemData>(_swapListItemPrefab.get(), {next}, true, appendDeltaTime);
}

// Taps are counted over the popup's whole life, whichever area they hit. The first changes the row
// template, so only rows copied from it later get the short times; the second closes.
void BattleSweepResultPopup::onClickBg(engine::GameObject* go) {
  ++m_clickTimes;
  if (m_clickTimes == 1) {
    if (GridList* list = List(mGridList)) list->animate = false;
    if (_swapListItemPrefab) {
      _swapListItemPrefab->m_durationTime = 0.001f;
      _swapListItemPrefab->m_noDropFinishDelty = 0;
    }
    appendDeltaTime = 0.001f;
  } else if (m_clickTimes == 2) {
    onBack(go);
  }
}

void BattleSweepResultPopup::onBack(engine::GameObject*) {
  // The close button, the back key and the second tap all arrive here. The flag keeps the popup
  // from being closed, and the guide triggers from being sent, twice.
  if (mClosing) return;
  mClosing = true;
  PanelManager::Instance().ClosePopup(gameObject(), 0.2f);
  for (eGuideTrigger t : {eGuideTrigger::EQUIP_ENABLE, eGuideTrigger::JEWEL_ENABLE, eGuideTrigger::XINGWU_ENABLE,
                          eGuideTrigger::equip_evolution_avaliable})
    TriggerSender::SendTrigger(t);
}

// Closes at once, without the two taps the background needs and even while rows are still coming.
bool BattleSweepResultPopup::onBackKey() {
  onBack(nullptr);
  return true;
}

// Only a slot with hero id -2 reacts, and it closes all popups rather than just this one.
void BattleSweepResultPopup::onHeroClick(BattleWinHeroItem* item) {
  if (!item || item->heroId() != -2) return;
  PanelManager::Instance().CloseAllPopups(0.2f);
  engine::Debug::LogError("delete old arm ,plaese reset heroTeamPopup");
}

void BattleSweepResultPopup::onItemPress(int itemId, bool isFrag, engine::GameObject* target, bool isPress) {
  if (!_itemBubble) return;
  engine::GameObject* bubble = _itemBubble.get();
  if (isPress) {
    // The bubble is switched on only when the host could fill it for this item.
    if (BattleResultHost::Get().FillItemBubble(bubble, itemId, isFrag)) bubble->SetActive(true);
    uikit::TweenAlpha* show = uikit::TweenAlpha::Begin(bubble, 0.001f, 1);
    // A fade-out from an earlier release may still hold its callback; left there, it would switch
    // the bubble off again while the item is pressed.
    show->onFinished.clear();
    engine::Transform* parent = bubble->transform()->parent();
    engine::Vector3 p = target ? target->transform()->position() : engine::Vector3();
    // The pressed item has a different parent, so its world position is converted into the space
    // the bubble is placed in.
    if (parent) p = parent->InverseTransformPoint(p);
    // x is drawn towards 320: 320 stays, 0 becomes 130 and 640 becomes 510. The bubble sits 60
    // above the item.
    bubble->transform()->set_localPosition(engine::Vector3((p.x - 320) * 190 / 320 + 320, p.y + 60, p.z));
    return;
  }
  uikit::TweenAlpha* hide = uikit::TweenAlpha::Begin(bubble, 0.3f, 0);
  // Cleared first so that repeated releases do not pile up callbacks. The one added next is
  // one-shot and switches the bubble off only after the fade.
  hide->onFinished.clear();
  uikit::EventDelegate::Add(
      hide->onFinished, engine::Bind(bubble, [](engine::GameObject* g) { g->SetActive(false); }), true);
}

void BattleSweepResultPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (engine::RefBase* r : std::initializer_list<engine::RefBase*>{&_swapListItemPrefab, &_canvas, &_heroItemPrefab,
                                                                     &_itemBubble, &_tops, &_bottoms, &_topCollider,
                                                                     &_bottomCollider})
    v.Visit(*r);
}
