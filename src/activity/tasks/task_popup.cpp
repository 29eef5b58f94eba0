/*
 * Runs the task popup and decides the state of the HUD's task dot from the cached tasks in
 * PlayerData. A task-list message leads to RefreshContent, which sorts the tasks into main and
 * daily lists, marks both pages unbuilt and selects a tab. SetTabIndex then starts the builder
 * coroutine of the page it shows, and CreateRow adds one row at a time. The page status values,
 * the current tab and the two data lists link these steps, so the lists and dots must be ready
 * before a tab is selected.
 */
#include "activity/tasks/task_popup.h"

#include <algorithm>
#include <memory>

#include "activity/tasks/task_active_award.h"
#include "activity/widgets/show_if.h"
#include "battle/module_battle.pb.h"
#include "config/proto_manager.h"
#include "config/tables/module_unlock.h"
#include "config/tables/task.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "guide/tutorial/guide_keys.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_rect.h"
#include "widgets/controls/ui_radio_button.h"

using activity_ui::SetActive;
using module_task::TASK_COMPLATE;
using module_task::TASK_END;
using module_task::TASK_ING;

namespace {

// Every UI rect given (inactive ones too) fades in from 0 over 0.3 s.
void FadeIn(const std::vector<uikit::UIRect*>& rects, float seconds) {
  for (uikit::UIRect* rect : rects) {
    // The tween's start is set to 0 explicitly, and the rect itself is set to 0 as well so it is
    // already hidden when the tween begins.
    uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(rect->gameObject(), seconds, 1.0f);
    if (fade) fade->from = 0;
    rect->set_alpha(0);
  }
}

void Check(engine::GameObject* tab, bool checked) {
  if (auto* radio = tab ? tab->GetComponent<UIRadioButton>() : nullptr) radio->set_isChecked(checked);
}

// The task with id 9998 counts only while VIP is open. Both the HUD dot and the popup's lists use
// this test, so the dot never announces a task that the list leaves out for this reason.
bool ShownTask(const module_task::PBTaskInfo& task) {
  return task.task_id() != TaskPopup::DIALY_VIP_TASK_ID || PlayerData::Instance().isVipOpen;
}

}  // namespace

// ---- The empty daily page

void TaskDailyEmptyView::RefreshLabelIntro() {
  if (!m_labelIntro) return;
  const auto* info = PlayerData::isInstance() ? PlayerData::Instance().taskActiveAwardInfo().get() : nullptr;
  const bool anyAwards = info && info->awards_size() > 0;
  // One unclaimed box is enough for the longer text: with three boxes of which two are obtained,
  // the second sentence is added. With all obtained, or with no award data, only the first
  // sentence is shown.
  const bool boxLeft =
      anyAwards && std::any_of(info->awards().begin(), info->awards().end(), [](const auto& a) { return !a.has_obtained(); });
  if (boxLeft) {
    m_labelIntro->set_text(LanguageUtil::Get("Task_Daily_Empty_P1") + LanguageUtil::Get("Common_Cn_Comma") +
                           LanguageUtil::Get("Task_Daily_Empty_P2"));
    return;
  }
  m_labelIntro->set_text(LanguageUtil::Get("Task_Daily_Empty_P1") + LanguageUtil::Get("Common_Cn_Period"));
  if (!anyAwards) engine::Debug::LogError("Blank");
}

// ---- The HUD's task button

TaskIconValue TaskIcon::State() {
  TaskIconValue value;
  if (!PlayerData::isInstance()) return value;
  // Kept apart from the state so that the order of tasks doesn't matter: a claimable task found
  // before or after an open daily one still wins. One open daily task and two completed tasks give
  // RewardsGain with num 2; the open daily task alone gives DailyUncomplete with num 0.
  bool dailyOpen = false;
  for (const auto& task : PlayerData::Instance().TaskData().roleTaskList()) {
    if (!ShownTask(*task)) continue;
    if (task->task_statu() == TASK_COMPLATE) {
      value.state = TaskIconState::RewardsGain;
      ++value.num;
    } else if (task->task_type() == module_task::DAILY_TASK && task->task_statu() == TASK_ING) {
      dailyOpen = true;
    }
  }
  if (value.state == TaskIconState::None && dailyOpen) value.state = TaskIconState::DailyUncomplete;
  return value;
}

// An unfinished daily task doesn't light the dot; only a claimable reward does.
void TaskIcon::RefreshTaskIcon() { SetActive(_numBg.get(), State().state == TaskIconState::RewardsGain); }

// ---- The popup

void TaskPopup::ShowPanel(const BundlePtr& bundle) { PanelManager::Instance().ShowPopup(kPath, bundle); }

void TaskPopup::ShowTaskGainProps(const module_task::PBMsgCompleteTaskRes& res) {
  // The server's answer is used only for its task id; the reward shown comes from the cached task.
  // Nothing is shown when the task is no longer cached, has no config row or carries no props.
  const auto task = PlayerData::Instance().GetTaskInfo(res.task_id());
  auto* config = ProtoManager::Instance().getProto<TaskConfig>();
  if (!task || !config || !config->getTaskConfigData(res.task_id())) return;
  if (!task->has_reward() || task->reward().props_list().empty()) return;
  GainPropsRequest::Of(task->reward().props_list()).ShowOn(PanelManager::Instance());
}

// Undoes the registrations made in Start, so the bus doesn't call into a destroyed popup.
TaskPopup::~TaskPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void TaskPopup::VisitRefs(engine::RefVisitor& v) {
  // The base's references are visited first, then each Ref this class holds, including the rows
  // built at run time. A new Ref field needs a line here too.
  PanelBase::VisitRefs(v);
  v.Visit(m_tabMain);
  v.Visit(m_tabDaily);
  v.Visit(_closeBtn);
  v.Visit(m_taskProto);
  v.Visit(m_pageMainTask);
  v.Visit(m_pageDailyTask);
  v.Visit(m_activeAward);
  v.Visit(m_emptyView);
  v.Visit(m_mainItemsRoot);
  v.Visit(m_dailyItemsRoot);
  v.Visit(m_mainTalkTex);
  v.Visit(m_mainTabRedDot);
  v.Visit(m_dailyTabRedDot);
  for (auto& r : mMainItems) v.Visit(r);
  for (auto& r : mDailyItems) v.Visit(r);
}

void TaskPopup::Start() {
  MsgManager& bus = MsgManager::Instance();
  for (int id : {MsgID::TASK_LIST_REFRESH, MsgID::BATTLES_INFO_GOT, MsgID::TASK_ACTIVE_AWARD_REFRESH,
                 MsgID::ACTIVE_WELFARE, MsgID::TASK_COMPLETE})
    bus.AddMsgHandler(id, this);
  uikit::OnClick(m_tabMain.get(), this, [](TaskPopup* self) { self->SetTabIndex(TabIndex::MainTask); });
  uikit::OnClick(m_tabDaily.get(), this, [](TaskPopup* self) { self->SetTabIndex(TabIndex::DailyTask); });
  uikit::OnClick(_closeBtn.get(), this, &TaskPopup::CloseSelf);
  SetActive(m_emptyView.get(), false);
  // The prototype row is only a source for clones and stays hidden; CreateRow activates each clone
  // itself.
  if (m_taskProto) m_taskProto->gameObject()->SetActive(false);
  PanelBase::Start();
}

void TaskPopup::initialize(const BundlePtr& bundle) {
  mMainItems.clear();
  mDailyItems.clear();
  // Must come before the bundle is read, because the daily tab's lock state decides whether a
  // requested daily tab is accepted.
  RefreshLevelLimit();
  if (bundle && bundle->contains("tabIndex")) {
    const int tab = bundle->getValue<int>("tabIndex");
    // 1 asks for the main tab and 2 for the daily tab. Any other number becomes None, which leaves
    // the choice to RefreshContent.
    mInitTabIndex = tab == 1 ? TabIndex::MainTask : tab == 2 ? TabIndex::DailyTask : TabIndex::None;
    if (mInitTabIndex == TabIndex::DailyTask && !mDailyTaskUnlocked) mInitTabIndex = TabIndex::MainTask;
  }
  // Neither tab is checked yet; RefreshContent checks one when it first has tasks to choose by.
  Check(m_tabMain.get(), false);
  Check(m_tabDaily.get(), false);
  TabBase::Creat(gameObject(), kPath, static_cast<int>(mInitTabIndex));
  NetManager::Instance().GameRequest().TaskActiveAwardInfoReq();
}

void TaskPopup::RefreshLevelLimit() {
  auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
  const config::DBModuleUnlock* row = unlocks ? unlocks->GetModuleUnlock("ModuleTaskDaily") : nullptr;
  // Without a config row the daily tab counts as unlocked. With an open level of 20, level 19
  // hides the tab and level 20 shows it.
  mDailyTaskUnlocked = !row || PlayerData::Instance().level >= row->openlevel();
  SetActive(m_tabDaily.get(), mDailyTaskUnlocked);
  SetActive(m_pageDailyTask.get(), mDailyTaskUnlocked && mTabIndex == TabIndex::DailyTask);
}

void TaskPopup::PrepareData() {
  mMainCount = mDailyCount = 0;
  mMainTaskDatas.clear();
  mDailyTaskDatas.clear();
  auto* config = ProtoManager::Instance().getProto<TaskConfig>();
  PlayerData& player = PlayerData::Instance();
  for (const auto& task : player.TaskData().roleTaskList()) {
    // Ended tasks, the hidden VIP task and tasks without a config row get no row. If the config
    // table itself is absent, both lists stay empty.
    if (task->task_statu() == TASK_END || !ShownTask(*task) || !config) continue;
    const TaskConfigData* row = config->getTaskConfigData(task->task_id());
    if (!row) continue;
    // The config's type decides the page: 1 is main and every other value is daily.
    // TaskIcon::State reads the type from the task message instead.
    const bool main = row->taskType == 1;
    (main ? mMainTaskDatas : mDailyTaskDatas).push_back({task, row});
    // The counts cover claimable tasks only, while the lists also hold tasks in progress.
    if (task->task_statu() == TASK_COMPLATE) ++(main ? mMainCount : mDailyCount);
  }
  RefreshRedDot();
}

void TaskPopup::RefreshRedDot() {
  SetActive(m_mainTabRedDot.get(), mMainCount > 0);
  SetActive(m_dailyTabRedDot.get(), mDailyCount > 0);
  // Holds the number of daily rows, finished or not, rather than a yes or no.
  PlayerData::Instance().hasDailyTask = static_cast<int32_t>(mDailyTaskDatas.size());
}

void TaskPopup::RefreshContent() {
  MainTaskInited = DailyTaskInited = EPageInitStatus::em_none;
  PrepareData();
  const TabIndex current = mTabIndex;
  // Cleared so that SetTabIndex doesn't take the current tab for already selected and return
  // early; its page has to be built again from the new lists.
  mTabIndex = TabIndex::None;
  if (m_HasInited) {
    SetTabIndex(current);
    return;
  }
  m_HasInited = true;
  // The first tab is picked in this order: the one asked for, daily with something to claim, main
  // with something to claim, daily with any task, then main. With nothing claimable and three open
  // daily tasks, daily comes up. Later refreshes keep the player's tab.
  TabIndex first = TabIndex::MainTask;
  if (mInitTabIndex != TabIndex::None) {
    first = mInitTabIndex;
  } else if (mDailyCount >= 1) {
    first = TabIndex::DailyTask;
  } else if (mMainCount >= 1) {
    first = TabIndex::MainTask;
  } else if (!mDailyTaskDatas.empty()) {
    first = TabIndex::DailyTask;
  }
  Check(m_tabMain.get(), first == TabIndex::MainTask);
  Check(m_tabDaily.get(), first == TabIndex::DailyTask);
  SetTabIndex(first);
}

void TaskPopup::SetTabIndex(TabIndex index) {
  if (index == TabIndex::None || index == mTabIndex) return;
  mTabIndex = index;
  SetActive(m_pageMainTask.get(), index == TabIndex::MainTask);
  SetActive(m_pageDailyTask.get(), index == TabIndex::DailyTask);
  if (auto* tab = gameObject()->GetComponent<TabBase>()) {
    tab->SetTabKey(kPath, static_cast<int>(index));
  } else {
    TabBase::Creat(gameObject(), kPath, static_cast<int>(index));
  }
  if (index == TabIndex::MainTask) {
    // Returning to a page that is built or being built only shows it again; the rows remain until
    // a refresh resets the status.
    if (MainTaskInited == EPageInitStatus::em_none) {
      if (m_mainTalkTex) FadeIn(m_mainTalkTex->GetComponentsInChildren<uikit::UIRect>(true), kFadeSeconds);
      // Restarted by name: a page never has two builders.
      StopCoroutine("CreateMainTaskItems");
      StartCoroutine("CreateMainTaskItems", CreateMainTaskItems());
      MainTaskInited = EPageInitStatus::em_initing;
    }
    SetActive(m_emptyView.get(), false);
  } else {
    if (DailyTaskInited == EPageInitStatus::em_none) {
      StopCoroutine("CreateDailyTaskItems");
      StartCoroutine("CreateDailyTaskItems", CreateDailyTaskItems());
      DailyTaskInited = EPageInitStatus::em_initing;
    }
    SetActive(m_emptyView.get(), mDailyTaskDatas.empty());
  }
  const auto place = [this](engine::GameObject* dot, bool current) {
    // Only a lit dot is moved, so RefreshRedDot has to run first, as it does through PrepareData
    // in RefreshContent.
    if (dot && dot->activeSelf()) dot->transform()->set_localPosition(current ? RedPosActivePos : RedPosDeActivePos);
  };
  place(m_mainTabRedDot.get(), index == TabIndex::MainTask);
  place(m_dailyTabRedDot.get(), index == TabIndex::DailyTask);
}

bool TaskPopup::SortTaskNew(const TaskData& a, const TaskData& b) {
  // Claimable tasks come first, then lower ids. Task 5 in progress with tasks 9 and 7 completed
  // gives 7, 9, 5.
  const bool ac = a.taskInfo->task_statu() == TASK_COMPLATE;
  const bool bc = b.taskInfo->task_statu() == TASK_COMPLATE;
  if (ac != bc) return ac;
  return a.taskInfo->task_id() < b.taskInfo->task_id();
}

std::vector<TaskItem*> TaskPopup::Rows(const std::vector<engine::Ref<engine::Transform>>& items) {
  std::vector<TaskItem*> out;
  for (const auto& t : items)
    if (t) out.push_back(t->gameObject()->GetComponent<TaskItem>());
  return out;
}

void TaskPopup::ClearRows(std::vector<engine::Ref<engine::Transform>>& items) {
  for (auto& t : items)
    if (t) engine::Object::Destroy(t->gameObject());
  items.clear();
}

TaskItem* TaskPopup::CreateRow(const TaskData& data, engine::Transform* root,
                               std::vector<engine::Ref<engine::Transform>>& items) {
  if (!root || !m_taskProto) return nullptr;
  engine::GameObject* go = engine::Instantiate(m_taskProto->gameObject(), root);
  go->set_name("Task" + std::to_string(data.taskInfo->task_id()));
  go->SetActive(true);
  auto* row = go->GetComponent<TaskItem>();
  if (row) row->SetTaskData(data);
  go->transform()->set_localScale(engine::Vector3::one());
  // The row is added before its position is worked out, since the position uses the list's size.
  // The first row sits at y 0, the second at -158 and the third at -316.
  items.emplace_back(go->transform());
  go->transform()->set_localPosition({0, static_cast<float>(items.size() - 1) * ITEM_SPACE, 0});
  std::vector<uikit::UIRect*> rects = go->GetComponentsInChildren<uikit::UIRect>(true);
  // Only the first five rects of a row fade in; the rest keep their own alpha from the start.
  if (rects.size() > kFadedRects) rects.resize(kFadedRects);
  FadeIn(rects, kFadeSeconds);
  return row;
}

engine::Coroutine TaskPopup::CreateMainTaskItems() {
  ClearRows(mMainItems);
  std::vector<int> completed;
  // A copy, because a refresh can clear and refill the member list while this coroutine waits
  // between rows. The shared task pointers keep the entries alive.
  std::vector<TaskData> list = mMainTaskDatas;
  std::stable_sort(list.begin(), list.end(), SortTaskNew);
  for (const TaskData& entry : list) {
    CreateRow(entry, m_mainItemsRoot.get(), mMainItems);
    if (entry.taskInfo->task_statu() == TASK_COMPLATE && entry.taskConfigData->taskId == TASK_PRE_COMPLETE_ID)
      completed.push_back(TASK_PRE_COMPLETE_ID);
    // Spreads the work over frames: ten rows take twenty frames.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
  }
  // The guide is told only after the last row exists. A builder stopped halfway never gets here,
  // so it sends no trigger.
  if (!completed.empty()) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("list", completed);
    TriggerSender::SendTrigger(eGuideTrigger::task_pre_complete, bundle);
  }
  MainTaskInited = EPageInitStatus::em_inited;
}

engine::Coroutine TaskPopup::CreateDailyTaskItems() {
  ClearRows(mDailyItems);
  std::vector<TaskData> list = mDailyTaskDatas;
  std::stable_sort(list.begin(), list.end(), SortTaskNew);
  // Done before the first wait, so the activity boxes don't lag behind the rows.
  if (m_activeAward) m_activeAward->RefreshActiveAwardInfo();
  for (const TaskData& entry : list) {
    CreateRow(entry, m_dailyItemsRoot.get(), mDailyItems);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
  }
  // SetTabIndex also shows the empty view, but the text is refreshed here, from the award data
  // known by now.
  if (list.empty() && m_emptyView) {
    m_emptyView->SetActive(true);
    if (auto* view = m_emptyView->GetComponent<TaskDailyEmptyView>()) view->RefreshLabelIntro();
  }
  DailyTaskInited = EPageInitStatus::em_inited;
}

void TaskPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::TASK_LIST_REFRESH: RefreshContent(); break;
    case MsgID::BATTLES_INFO_GOT: {
      if (!bundle || !bundle->contains("battle_list")) break;
      const auto battles = bundle->getValue<std::vector<module_battle::PBBattleInfo>>("battle_list");
      // A battle link asks for a single battle, and only an answer with exactly one opens the gate
      // popup; longer or empty lists are ignored.
      if (battles.size() != 1) break;
      auto b = std::make_shared<Bundle>();
      b->setValue("battle", std::make_shared<module_battle::PBBattleInfo>(battles.front()));
      PanelManager::Instance().ShowPopup("panels/GateInfoPopup", b);
      break;
    }
    case MsgID::TASK_COMPLETE:
      if (bundle && bundle->contains("res")) {
        if (auto res = bundle->getValue<std::shared_ptr<module_task::PBMsgCompleteTaskRes>>("res")) ShowTaskGainProps(*res);
      } else {
        engine::Debug::LogError("Task complete res error.");
      }
      break;
    case MsgID::TASK_ACTIVE_AWARD_REFRESH:
      if (m_activeAward) m_activeAward->RefreshActiveAwardInfo();
      // The text depends on which boxes are still unclaimed, so it has to follow each change of
      // the award data.
      if (auto* view = m_emptyView ? m_emptyView->GetComponent<TaskDailyEmptyView>() : nullptr) view->RefreshLabelIntro();
      break;
    case MsgID::ACTIVE_WELFARE: RefreshLevelLimit(); break;
    default: break;
  }
}

bool TaskPopup::onBackKey() {
  CloseSelf();
  return true;
}

void TaskPopup::CloseSelf() { PanelManager::Instance().ClosePopup(gameObject()); }
