/*
 * Holds the state behind the two task pages and declares the popup with its two small companions.
 * Each page has a data list, a list of built row transforms, a claimable count and a build status.
 * A refresh replaces the data and resets the status, and selecting a tab turns an unbuilt page
 * into rows through its coroutine. The companions share no fields with the popup; they read the
 * player's data themselves.
 */
#pragma once
// The task list: main and daily tasks on two tabs, claimable ones first, each
// row with its claim or go button, and the day's activity-point boxes on the
// daily tab. Pages are built a row every two frames after each task-list
// refresh; a page is rebuilt only when its tab is shown. Beside it: the text
// of an empty daily tab and the HUD task button's dot.
#include <string>
#include <vector>

#include "activity/tasks/task_item.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/math.h"
#include "engine/object.h"
#include "task/module_task.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class TaskActiveAward;

class TaskDailyEmptyView : public engine::Behaviour {
 public:
  TaskDailyEmptyView() = default;
  // Copies the label reference only; the text is worked out again when the copy starts.
  TaskDailyEmptyView(const TaskDailyEmptyView& o) : engine::Behaviour(o), m_labelIntro(o.m_labelIntro) {}
  engine::Ref<uikit::UILabel> m_labelIntro;
  void RefreshLabelIntro();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(m_labelIntro); }

 protected:
  void Start() override { RefreshLabelIntro(); }
};

// RewardsGain takes precedence over DailyUncomplete when both apply.
enum class TaskIconState { None = 0, DailyUncomplete = 1, RewardsGain = 2 };
struct TaskIconValue {
  TaskIconState state = TaskIconState::None;
  // The number of claimable tasks, so it stays 0 in the other two states.
  int32_t num = 0;
};

// The HUD's task button: its dot shows while a reward waits.
class TaskIcon : public engine::Behaviour {
 public:
  TaskIcon() = default;
  TaskIcon(const TaskIcon& o) : engine::Behaviour(o), _numBg(o._numBg) {}
  engine::Ref<engine::GameObject> _numBg;
  void RefreshTaskIcon();
  // Static, so the state can be read without a button instance; it gives None and 0 while there is
  // no player data.
  static TaskIconValue State();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_numBg); }
};

class TaskPopup : public PanelBase, public IMsgHandler {
 public:
  // The same path as task_jump::kTaskPopup. The two must match, or a jump would not close this
  // popup.
  static constexpr const char* kPath = "panels/TaskPopup";
  // Negative because the rows run downward from the root.
  static constexpr float ITEM_SPACE = -158.0f;
  static constexpr int DIALY_VIP_TASK_ID = 9998;
  static constexpr int TASK_PRE_COMPLETE_ID = 1001;
  static constexpr int kFadedRects = 5;
  static constexpr float kFadeSeconds = 0.3f;

  // The numbers matter: they match the tabIndex value of the opening bundle and are handed to
  // TabBase as the tab key.
  enum class TabIndex { None = 0, MainTask = 1, DailyTask = 2 };
  // SetTabIndex starts a builder only at em_none. It then sets em_initing, and the coroutine sets
  // em_inited after its last row.
  enum class EPageInitStatus { em_none = 0, em_initing = 1, em_inited = 2 };

  TaskPopup() = default;
  // Copies the wiring of the panel and the dot positions, but no tasks, rows, counts or tab state,
  // so a clone starts unbuilt. A new wired field must be added here as well.
  TaskPopup(const TaskPopup& o)
      : PanelBase(o), IMsgHandler(o), m_tabMain(o.m_tabMain), m_tabDaily(o.m_tabDaily), _closeBtn(o._closeBtn),
        m_taskProto(o.m_taskProto), m_pageMainTask(o.m_pageMainTask), m_pageDailyTask(o.m_pageDailyTask),
        m_activeAward(o.m_activeAward), m_emptyView(o.m_emptyView), m_mainItemsRoot(o.m_mainItemsRoot),
        m_dailyItemsRoot(o.m_dailyItemsRoot), m_mainTalkTex(o.m_mainTalkTex), RedPosActivePos(o.RedPosActivePos),
        RedPosDeActivePos(o.RedPosDeActivePos), m_mainTabRedDot(o.m_mainTabRedDot),
        m_dailyTabRedDot(o.m_dailyTabRedDot) {}
  ~TaskPopup() override;

  static void ShowPanel(const BundlePtr& bundle);
  // Static, and works from the cached task alone, so it needs no open popup.
  static void ShowTaskGainProps(const module_task::PBMsgCompleteTaskRes& res);

  engine::Ref<engine::GameObject> m_tabMain;
  engine::Ref<engine::GameObject> m_tabDaily;
  engine::Ref<engine::GameObject> _closeBtn;
  engine::Ref<TaskItem> m_taskProto;
  engine::Ref<engine::GameObject> m_pageMainTask;
  engine::Ref<engine::GameObject> m_pageDailyTask;
  engine::Ref<TaskActiveAward> m_activeAward;
  engine::Ref<engine::GameObject> m_emptyView;
  engine::Ref<engine::Transform> m_mainItemsRoot;
  engine::Ref<engine::Transform> m_dailyItemsRoot;
  engine::Ref<engine::GameObject> m_mainTalkTex;
  // Where a tab's red dot sits while that tab is selected; the next field is its place while the
  // other tab is.
  engine::Vector3 RedPosActivePos{};
  engine::Vector3 RedPosDeActivePos{};
  engine::Ref<engine::GameObject> m_mainTabRedDot;
  engine::Ref<engine::GameObject> m_dailyTabRedDot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void RefreshLevelLimit();
  void SetTabIndex(TabIndex index);
  void RefreshContent();
  void PrepareData();
  void RefreshRedDot();
  // A strict ordering, as std::stable_sort requires: equal entries compare false both ways.
  static bool SortTaskNew(const TaskData& a, const TaskData& b);

  TabIndex tabIndex() const { return mTabIndex; }
  EPageInitStatus mainStatus() const { return MainTaskInited; }
  EPageInitStatus dailyStatus() const { return DailyTaskInited; }
  const std::vector<TaskData>& mainDatas() const { return mMainTaskDatas; }
  const std::vector<TaskData>& dailyDatas() const { return mDailyTaskDatas; }
  // The rows built so far, in list order.
  std::vector<TaskItem*> mainRows() const { return Rows(mMainItems); }
  std::vector<TaskItem*> dailyRows() const { return Rows(mDailyItems); }
  int mainCount() const { return mMainCount; }
  int dailyCount() const { return mDailyCount; }
  std::string panelClassName() const override { return "TaskPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  static std::vector<TaskItem*> Rows(const std::vector<engine::Ref<engine::Transform>>& items);
  // Both builders are started and stopped by their function name as a string, so a rename must
  // change the strings in SetTabIndex too.
  engine::Coroutine CreateMainTaskItems();
  engine::Coroutine CreateDailyTaskItems();
  // One row of `data` under `root`, faded in; null when the root is gone.
  TaskItem* CreateRow(const TaskData& data, engine::Transform* root, std::vector<engine::Ref<engine::Transform>>& items);
  // Destroys the row objects as well as emptying the list; references that are already null are
  // skipped.
  static void ClearRows(std::vector<engine::Ref<engine::Transform>>& items);
  void CloseSelf();

  // Refilled by PrepareData in the order of the player's task list; sorting happens on the
  // builder's own copy.
  std::vector<TaskData> mMainTaskDatas;
  std::vector<TaskData> mDailyTaskDatas;
  // One entry per built row. The size also gives the next row its position, so the list must be
  // emptied before a page is rebuilt.
  std::vector<engine::Ref<engine::Transform>> mMainItems;
  std::vector<engine::Ref<engine::Transform>> mDailyItems;
  int mMainCount = 0;
  int mDailyCount = 0;
  EPageInitStatus DailyTaskInited = EPageInitStatus::em_none;
  EPageInitStatus MainTaskInited = EPageInitStatus::em_none;
  TabIndex mTabIndex = TabIndex::None;
  // The tab asked for by the opening bundle. It matters only for the first RefreshContent; None
  // means choose by content.
  TabIndex mInitTabIndex = TabIndex::None;
  bool mDailyTaskUnlocked = false;
  // Set by the first RefreshContent and not reset here, so later refreshes keep the selected tab.
  bool m_HasInited = false;
};
