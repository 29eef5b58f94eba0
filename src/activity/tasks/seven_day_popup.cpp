/*
 * Joins SevenDayInfo to the three linked widgets of the event screen: the days, the kinds of a day
 * and the goals of a kind. Each widget is filled from SevenDayInfo using the index chosen in the
 * one before it, so the filling runs from days to kinds to goals. Opening also picks the day and
 * kind to start on; later task-list refreshes and tab changes redraw around the current choice. A
 * tap on a goal sends a claim or jumps to the task's screen, and the list is not altered by the
 * tap itself.
 */
#include "activity/tasks/seven_day_popup.h"

#include <algorithm>
#include <memory>

#include "activity/tasks/task_jump.h"
#include "activity/widgets/show_if.h"
#include "config/proto_manager.h"
#include "config/tables/task.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/activity/seven_day_info.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

using activity_ui::SetActive;

namespace {

SevenDayInfo& Info() { return SevenDayInfo::Instance(); }

// Takes milliseconds, while the event's times are in seconds, so callers multiply first.
std::string Date(int64_t ms) {
  return LanguageUtil::FormatTime(TimeUtil::getDateTime(ms), LanguageUtil::Get("Common_Data_YM"));
}

// The status is cast by number, so both enums have to keep the same values in the same order. The
// same holds for the goal status in refreshItem.
std::vector<UIIconChangeData> DayData() {
  std::vector<UIIconChangeData> out;
  for (const seven_day::DayEntry& d : Info().getTaskDayData())
    out.push_back({d.index, d.name, static_cast<UIIconChangeData::Status>(d.status), d.enable});
  return out;
}

}  // namespace

// ---- The popup

SevenDayPopup::~SevenDayPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

// Lists each engine reference of the popup; a new field belongs here and in the copy constructor
// too.
void SevenDayPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_buttonBack);
  v.Visit(_contentRoot);
  v.Visit(_talk);
  v.Visit(_activeTab);
  v.Visit(_tab);
  v.Visit(_maxtrixItem);
}

void SevenDayPopup::Start() {
  if (_buttonBack) uikit::UIEventListener::Get(_buttonBack.get())->onClick = engine::Bind(this, &SevenDayPopup::onBack);
  // The manager is given this pointer, so the destructor has to take it out again, or a later
  // refresh would reach a dead popup.
  MsgManager::Instance().AddMsgHandler(MsgID::TASK_LIST_REFRESH, this);
  if (_tab) _tab->set_CallBack(engine::Bind(this, &SevenDayPopup::onChangeTab));
  if (_activeTab) _activeTab->set_changeCallback(engine::Bind(this, &SevenDayPopup::onChangeActive));
  if (_maxtrixItem) _maxtrixItem->set_callBack(engine::Bind(this, &SevenDayPopup::onClickListItem));
  PanelBase::Start();
}

void SevenDayPopup::initialize(const BundlePtr&) {
  SevenDayInfo& info = Info();
  if (_talk) {
    // The last day shown is the one before the end second.
    const std::string begin = Date(static_cast<int64_t>(info.beginTime()) * 1000);
    // An event that ends at midnight as the 8th begins shows the 7th. The cast to 64 bits comes
    // before the multiplication, because a present-day time in milliseconds does not fit in 32.
    const std::string end = Date((static_cast<int64_t>(info.endTime()) - 1) * 1000);
    _talk->set_timeText(LanguageUtil::Get("SevenDay_BeginEndTime", std::vector<std::string>{begin, end}));
    _talk->set_speakText(LanguageUtil::Get("SevenDay_Notice"));
    _talk->set_ExplainCallBack(engine::Bind(this, &SevenDayPopup::onExplain));
  }
  // The strip needs its days before one of them can be chosen.
  initActiveTab();
  // Days count from 1 and the strip from 0: day 3 opens index 2. With a maximum of 7, day 9 opens
  // index 6, and day 0 or less opens index 0.
  const int day = std::min(info.CurDay(), info.getMaxDayNum());
  if (_activeTab) _activeTab->changeTab(day <= 0 ? 0 : day - 1);
  refreshData(true);
}

void SevenDayPopup::initActiveTab() {
  if (_activeTab) _activeTab->initData(std::any(DayData()));
}

std::vector<UITabItem> SevenDayPopup::TabData(int day) const {
  std::vector<UITabItem> out;
  for (const seven_day::KindTab& k : Info().getTabData(day)) out.push_back({k.index, k.title, 0, k.dot});
  return out;
}

// With init set, the kind to open is chosen as well; without it the index stays. The tabs go
// before the list because refreshItem reads the chosen kind from them.
void SevenDayPopup::refreshData(bool init) {
  if (_tab) {
    _tab->initData(std::any(TabData(Day())));
    if (init) _tab->ChangeTab(Info().getActiveTabIndex(Day()));
  }
  refreshItem(init);
  if (_activeTab) _activeTab->refreshData(std::any(DayData()));
}

void SevenDayPopup::refreshItem(bool init) {
  if (!_maxtrixItem) return;
  std::vector<UIMatrixListItemData> items;
  for (const seven_day::Goal& g : Info().GetListItemData(tabIndex(), Day())) {
    UIMatrixListItemData d;
    d.index = g.index;
    // The task id: it comes back in onClickListItem, which claims or jumps with it.
    d.useData = g.useData;
    d.status = static_cast<UIMatrixListItemData::Status>(g.status);
    d.titleName = g.titleName;
    d.itemNotify = g.itemNotify;
    d.itemList = g.itemList;
    items.push_back(std::move(d));
  }
  // The items are moved out in either branch and must not be read afterwards.
  if (init) {
    _maxtrixItem->initData(std::any(std::move(items)));
  } else {
    _maxtrixItem->refreshData(std::any(std::move(items)));
  }
  _maxtrixItem->resetDragRoot();
}

// The pointers are borrowed from the list; rows it keeps but has switched off are left out.
std::vector<MatrixItemListItem*> SevenDayPopup::rows() const {
  std::vector<MatrixItemListItem*> out;
  if (_maxtrixItem)
    for (const auto& r : _maxtrixItem->rows())
      if (r && r->gameObject()->activeSelf()) out.push_back(r.get());
  return out;
}

std::vector<TabItemCtrl*> SevenDayPopup::tabs() const {
  std::vector<TabItemCtrl*> out;
  if (_tab)
    for (const auto& t : _tab->_ctrlTabItemArray)
      if (t && t->gameObject()->activeSelf()) out.push_back(t.get());
  return out;
}

void SevenDayPopup::onChangeTab(int) { refreshItem(false); }

// If kind index 3 was chosen and the new day has two kinds, the choice moves to index 1. That
// branch does not fill the list itself but relies on ChangeTab calling onChangeTab. A day without
// kinds takes the other branch.
void SevenDayPopup::onChangeActive(int) {
  const std::vector<UITabItem> tabs = TabData(Day());
  const int kinds = static_cast<int>(tabs.size());
  // A day with fewer kinds than the kind chosen before opens on its last kind, not on an empty list.
  if (_tab && kinds > 0 && _tab->Index() >= kinds) {
    _tab->ChangeTab(kinds - 1);
  } else {
    refreshItem(false);
  }
  // Drawn last, when the chosen index already fits the new day's kinds.
  if (_tab) _tab->refreshData(std::any(tabs));
}

// Goals in other states ignore the tap.
void SevenDayPopup::onClickListItem(const UIMatrixListItemData& item) {
  switch (item.status) {
    case UIMatrixListItemData::Status::CanTake: NetManager::Instance().GameRequest().CompleteTaskReq(item.useData); break;
    case UIMatrixListItemData::Status::Goto: handleTask(item.useData); break;
    default: break;
  }
}

void SevenDayPopup::handleTask(int taskId) {
  auto* config = ProtoManager::Instance().getProto<TaskConfig>();
  const TaskConfigData* row = config ? config->getTaskConfigData(taskId) : nullptr;
  // An id that is not in the task table, or a missing table, makes the tap do nothing.
  if (!row) return;
  task_jump::Go(*row, task_jump::Screen::SevenDay);
}

void SevenDayPopup::onExplain() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("notice", LanguageUtil::Get("SevenDay_NoticeContent"));
  bundle->setValue("title", LanguageUtil::Get("SevenDay_NoticeTitle"));
  PanelManager::Instance().ShowPopup(kNoticePath, bundle);
}

void SevenDayPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::TASK_LIST_REFRESH) refreshData(false);
}

void SevenDayPopup::onBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool SevenDayPopup::onBackKey() {
  // The argument is not used, so null is fine here; returning true marks the key as handled.
  onBack(nullptr);
  return true;
}

// ---- The town's icon

void SevenDayMainIcon::showTakeNofify(bool show) { SetActive(_notify.get(), show); }

// The mark needs both an open event and a waiting reward, so closing the event clears it too.
void SevenDayMainIcon::Refresh() {
  const bool open = SevenDayInfo::Instance().IsOpen();
  SetActive(gameObject(), open);
  showTakeNofify(open && SevenDayInfo::Instance().isDot());
}
