#include "activity/tasks/seven_day_popup.h"

#include <algorithm>
#include <memory>

#include "activity/tasks/task_item.h"
#include "activity/tasks/task_jump.h"
#include "activity/widgets/show_if.h"
#include "config/proto_manager.h"
#include "config/tables/task.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

using activity_ui::SetActive;
using seven_day::GoalStatus;

namespace {

SevenDayInfo& Info() { return SevenDayInfo::Instance(); }

std::string Date(int64_t ms) {
  return LanguageUtil::FormatTime(TimeUtil::getDateTime(ms), LanguageUtil::Get("Common_Data_YM"));
}

}  // namespace

// ---- A tab

void SevenDayTab::Show(int i, const std::string& name, bool dot, bool enabled, bool finished) {
  index = i;
  enable = enabled;
  if (_name) _name->set_text(name);
  SetActive(_dot.get(), dot);
  SetActive(_disable.get(), !enabled);
  SetActive(_finished.get(), finished);
}

void SevenDayTab::SetSelected(bool selected) { SetActive(_select.get(), selected); }

// ---- A goal row

void SevenDayGoalRow::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_title);
  v.Visit(_progress);
  v.Visit(_btnTake);
  v.Visit(_btnGo);
  v.Visit(_taken);
  for (auto& r : _rewards) v.Visit(r);
}

void SevenDayGoalRow::Show(const seven_day::Goal& goal) {
  mGoal = goal;
  if (_title) _title->set_text(goal.titleName);
  if (_progress) _progress->set_text(goal.itemNotify);
  SetActive(_btnTake.get(), goal.status == GoalStatus::CanTake);
  SetActive(_btnGo.get(), goal.status == GoalStatus::Goto);
  SetActive(_taken.get(), goal.status == GoalStatus::BeTaked);
  for (int i = 0; i < kRewards; ++i) {
    TaskReward* slot = _rewards[i].get();
    if (!slot) continue;
    const bool shown = i < static_cast<int>(goal.itemList.size());
    slot->gameObject()->SetActive(shown);
    if (shown) slot->SetPropsInfo(&goal.itemList[static_cast<size_t>(i)]);
  }
}

// ---- The popup

SevenDayPopup::~SevenDayPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void SevenDayPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_buttonBack);
  v.Visit(_contentRoot);
  v.Visit(_timeText);
  v.Visit(_speakText);
  v.Visit(_buttonExplain);
  v.Visit(_dayProto);
  v.Visit(_dayRoot);
  v.Visit(_tabProto);
  v.Visit(_tabRoot);
  v.Visit(_rowProto);
  v.Visit(_rowRoot);
  for (auto& d : mDays) v.Visit(d);
  for (auto& t : mTabs) v.Visit(t);
  for (auto& r : mRows) v.Visit(r);
}

void SevenDayPopup::Start() {
  engine::Ref<SevenDayPopup> self(this);
  if (_buttonBack)
    uikit::UIEventListener::Get(_buttonBack.get())->onClick = [self](engine::GameObject*) {
      if (self) self->onBackKey();
    };
  if (_buttonExplain)
    uikit::UIEventListener::Get(_buttonExplain.get())->onClick = [self](engine::GameObject*) {
      if (self) self->onExplain();
    };
  for (engine::Behaviour* proto : {static_cast<engine::Behaviour*>(_dayProto.get()),
                                   static_cast<engine::Behaviour*>(_tabProto.get()),
                                   static_cast<engine::Behaviour*>(_rowProto.get())})
    if (proto) proto->gameObject()->SetActive(false);
  MsgManager::Instance().AddMsgHandler(MsgID::TASK_LIST_REFRESH, this);
  PanelBase::Start();
}

void SevenDayPopup::initialize(const BundlePtr&) {
  SevenDayInfo& info = Info();
  // The last day shown is the one before the end second.
  const std::string begin = Date(static_cast<int64_t>(info.beginTime()) * 1000);
  const std::string end = Date((static_cast<int64_t>(info.endTime()) - 1) * 1000);
  if (_timeText) _timeText->set_text(LanguageUtil::Get("SevenDay_BeginEndTime", std::vector<std::string>{begin, end}));
  if (_speakText) _speakText->set_text(LanguageUtil::Get("SevenDay_Notice"));
  initActiveTab();
  const int day = std::min(info.CurDay(), info.getMaxDayNum());
  changeDay(day <= 0 ? 0 : day - 1);
  refreshData(true);
}

void SevenDayPopup::initActiveTab() { showDays(Info().getTaskDayData()); }

void SevenDayPopup::refreshData(bool init) {
  showTabs(Info().getTabData(Day()));
  if (init) changeTab(Info().getActiveTabIndex(Day()));
  refreshItem(init);
  showDays(Info().getTaskDayData());
}

void SevenDayPopup::refreshItem(bool) {
  const std::vector<seven_day::Goal> items = Info().GetListItemData(mTabIndex, Day());
  if (!_rowProto || !_rowRoot) return;
  engine::Ref<SevenDayPopup> self(this);
  while (mRows.size() < items.size()) {
    engine::GameObject* go = engine::Instantiate(_rowProto->gameObject(), _rowRoot.get());
    go->transform()->set_localScale(engine::Vector3::one());
    auto* row = go->GetComponent<SevenDayGoalRow>();
    const auto on = [self, row](engine::GameObject* button) {
      if (button)
        uikit::UIEventListener::Get(button)->onClick = [self, r = engine::Ref<SevenDayGoalRow>(row)](engine::GameObject*) {
          if (self && r) self->onClickListItem(r->goal());
        };
    };
    on(row->_btnTake.get());
    on(row->_btnGo.get());
    mRows.emplace_back(row);
  }
  for (size_t i = 0; i < mRows.size(); ++i) {
    SevenDayGoalRow* row = mRows[i].get();
    if (!row) continue;
    const bool shown = i < items.size();
    row->gameObject()->SetActive(shown);
    if (!shown) continue;
    row->gameObject()->set_name("Goal" + std::to_string(items[i].useData));
    row->transform()->set_localPosition({0, kRowPitch * static_cast<float>(i), 0});
    row->Show(items[i]);
  }
}

void SevenDayPopup::FillTabs(std::vector<engine::Ref<SevenDayTab>>& list, SevenDayTab* proto, engine::Transform* root,
                             float pitch, bool horizontal, size_t count) {
  if (!proto || !root) return;
  engine::Ref<SevenDayPopup> self(this);
  const bool days = &list == &mDays;
  while (list.size() < count) {
    engine::GameObject* go = engine::Instantiate(proto->gameObject(), root);
    const float at = pitch * static_cast<float>(list.size());
    go->transform()->set_localPosition(horizontal ? engine::Vector3{at, 0, 0} : engine::Vector3{0, at, 0});
    go->transform()->set_localScale(engine::Vector3::one());
    auto* tab = go->GetComponent<SevenDayTab>();
    uikit::UIEventListener::Get(go)->onClick = [self, days, t = engine::Ref<SevenDayTab>(tab)](engine::GameObject*) {
      if (!self || !t) return;
      if (days) {
        self->onChangeActive(t->index);
      } else {
        self->onChangeTab(t->index);
      }
    };
    list.emplace_back(tab);
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->gameObject()->SetActive(i < count);
}

void SevenDayPopup::showDays(const std::vector<seven_day::DayEntry>& days) {
  FillTabs(mDays, _dayProto.get(), _dayRoot.get(), kDayPitch, true, days.size());
  for (size_t i = 0; i < days.size() && i < mDays.size(); ++i) {
    const seven_day::DayEntry& d = days[i];
    if (!mDays[i]) continue;
    mDays[i]->gameObject()->set_name("Day" + std::to_string(d.index + 1));
    mDays[i]->Show(d.index, d.name, d.status == seven_day::DayStatus::Dot, d.enable,
                   d.status == seven_day::DayStatus::Finished);
    mDays[i]->SetSelected(d.index == mDayIndex);
  }
}

void SevenDayPopup::showTabs(const std::vector<seven_day::KindTab>& tabs) {
  FillTabs(mTabs, _tabProto.get(), _tabRoot.get(), kTabPitch, true, tabs.size());
  for (size_t i = 0; i < tabs.size() && i < mTabs.size(); ++i) {
    if (!mTabs[i]) continue;
    mTabs[i]->gameObject()->set_name("Kind" + std::to_string(tabs[i].index + 1));
    mTabs[i]->Show(tabs[i].index, tabs[i].title, tabs[i].dot, true, false);
    mTabs[i]->SetSelected(tabs[i].index == mTabIndex);
  }
}

void SevenDayPopup::changeDay(int index) {
  mDayIndex = std::max(index, 0);
  for (auto& d : mDays)
    if (d) d->SetSelected(d->index == mDayIndex);
}

void SevenDayPopup::changeTab(int index) {
  mTabIndex = std::max(index, 0);
  for (auto& t : mTabs)
    if (t) t->SetSelected(t->index == mTabIndex);
}

std::vector<SevenDayTab*> SevenDayPopup::Visible(const std::vector<engine::Ref<SevenDayTab>>& list) {
  std::vector<SevenDayTab*> out;
  for (const auto& t : list)
    if (t && t->gameObject()->activeSelf()) out.push_back(t.get());
  return out;
}

std::vector<SevenDayGoalRow*> SevenDayPopup::rows() const {
  std::vector<SevenDayGoalRow*> out;
  for (const auto& r : mRows)
    if (r && r->gameObject()->activeSelf()) out.push_back(r.get());
  return out;
}

void SevenDayPopup::onChangeTab(int index) {
  changeTab(index);
  refreshItem(false);
}

void SevenDayPopup::onChangeActive(int index) {
  // A day after the current one cannot be chosen.
  if (index < 0 || index >= static_cast<int>(mDays.size()) || !mDays[static_cast<size_t>(index)] ||
      !mDays[static_cast<size_t>(index)]->enable)
    return;
  changeDay(index);
  const std::vector<seven_day::KindTab> tabs = Info().getTabData(Day());
  if (mTabIndex >= static_cast<int>(tabs.size())) changeTab(static_cast<int>(tabs.size()) - 1);
  refreshItem(false);
  showTabs(tabs);
}

void SevenDayPopup::onClickListItem(const seven_day::Goal& item) {
  switch (item.status) {
    case GoalStatus::CanTake: NetManager::Instance().GameRequest().CompleteTaskReq(item.useData); break;
    case GoalStatus::Goto: handleTask(item.useData); break;
    default: break;
  }
}

void SevenDayPopup::handleTask(int taskId) {
  auto* config = ProtoManager::Instance().getProto<TaskConfig>();
  const TaskConfigData* row = config ? config->getTaskConfigData(taskId) : nullptr;
  if (!row) return;
  task_jump::Go(*row, task_jump::Screen::SevenDay);
}

void SevenDayPopup::onExplain() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("notice", LanguageUtil::Get("SevenDay_NoticeContent"));
  bundle->setValue("title", LanguageUtil::Get("SevenDay_NoticeTitle"));
  PanelManager::Instance().ShowPopup("panels/SevenDayNoticePopup", bundle);
}

void SevenDayPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::TASK_LIST_REFRESH) refreshData(false);
}

bool SevenDayPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- The town's icon

void SevenDayMainIcon::showTakeNofify(bool show) { SetActive(_notify.get(), show); }

void SevenDayMainIcon::Refresh() {
  const bool open = SevenDayInfo::Instance().IsOpen();
  SetActive(gameObject(), open);
  showTakeNofify(open && SevenDayInfo::Instance().isDot());
}
