#pragma once
// The seven-day event's screen: the strip of days (those after the role's
// current day disabled), the goal kinds of the chosen day as tabs, and the
// chosen kind's goals with their rewards and claim or go buttons; a talk box
// carries the event's dates. Every task-list refresh redraws it without
// changing the chosen day or kind. The town's icon shows the event while it
// is open and marks it while a reward waits.
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "player/activity/seven_day_info.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class TaskReward;

// One button of the day strip or of the kind tabs.
class SevenDayTab : public engine::Behaviour {
 public:
  SevenDayTab() = default;
  SevenDayTab(const SevenDayTab& o)
      : engine::Behaviour(o), _name(o._name), _dot(o._dot), _select(o._select), _disable(o._disable),
        _finished(o._finished) {}
  engine::Ref<uikit::UILabel> _name;
  engine::Ref<engine::GameObject> _dot;
  engine::Ref<engine::GameObject> _select;
  engine::Ref<engine::GameObject> _disable;
  engine::Ref<engine::GameObject> _finished;
  int index = 0;
  bool enable = true;
  void Show(int i, const std::string& name, bool dot, bool enabled, bool finished);
  void SetSelected(bool selected);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_name);
    v.Visit(_dot);
    v.Visit(_select);
    v.Visit(_disable);
    v.Visit(_finished);
  }
};

// One goal row.
class SevenDayGoalRow : public engine::Behaviour {
 public:
  static constexpr int kRewards = 3;
  SevenDayGoalRow() = default;
  SevenDayGoalRow(const SevenDayGoalRow& o)
      : engine::Behaviour(o), _title(o._title), _progress(o._progress), _btnTake(o._btnTake), _btnGo(o._btnGo),
        _taken(o._taken), _rewards{o._rewards[0], o._rewards[1], o._rewards[2]} {}
  engine::Ref<uikit::UILabel> _title;
  engine::Ref<uikit::UILabel> _progress;
  engine::Ref<engine::GameObject> _btnTake;
  engine::Ref<engine::GameObject> _btnGo;
  engine::Ref<engine::GameObject> _taken;
  engine::Ref<TaskReward> _rewards[kRewards];
  void Show(const seven_day::Goal& goal);
  const seven_day::Goal& goal() const { return mGoal; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  seven_day::Goal mGoal;
};

class SevenDayPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/SevenDayPopup";
  static constexpr float kDayPitch = 86;
  static constexpr float kTabPitch = 130;
  static constexpr float kRowPitch = -120;

  SevenDayPopup() = default;
  SevenDayPopup(const SevenDayPopup& o)
      : PanelBase(o), IMsgHandler(o), _buttonBack(o._buttonBack), _contentRoot(o._contentRoot),
        _timeText(o._timeText), _speakText(o._speakText), _buttonExplain(o._buttonExplain), _dayProto(o._dayProto),
        _dayRoot(o._dayRoot), _tabProto(o._tabProto), _tabRoot(o._tabRoot), _rowProto(o._rowProto),
        _rowRoot(o._rowRoot) {}
  ~SevenDayPopup() override;

  engine::Ref<engine::GameObject> _buttonBack;
  engine::Ref<engine::GameObject> _contentRoot;
  // The talk box: the dates, the guide's words and its explain button.
  engine::Ref<uikit::UILabel> _timeText;
  engine::Ref<uikit::UILabel> _speakText;
  engine::Ref<engine::GameObject> _buttonExplain;
  engine::Ref<SevenDayTab> _dayProto;
  engine::Ref<engine::Transform> _dayRoot;
  engine::Ref<SevenDayTab> _tabProto;
  engine::Ref<engine::Transform> _tabRoot;
  engine::Ref<SevenDayGoalRow> _rowProto;
  engine::Ref<engine::Transform> _rowRoot;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void initActiveTab();
  void refreshData(bool init);
  void refreshItem(bool init);
  void onChangeTab(int index);
  void onChangeActive(int index);
  void onClickListItem(const seven_day::Goal& item);
  void onExplain();
  void handleTask(int taskId);

  int dayIndex() const { return mDayIndex; }
  int tabIndex() const { return mTabIndex; }
  std::vector<SevenDayTab*> days() const { return Visible(mDays); }
  std::vector<SevenDayTab*> tabs() const { return Visible(mTabs); }
  std::vector<SevenDayGoalRow*> rows() const;
  std::string panelClassName() const override { return "SevenDayPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  static std::vector<SevenDayTab*> Visible(const std::vector<engine::Ref<SevenDayTab>>& list);
  int Day() const { return mDayIndex + 1; }
  // The strip and the tabs reuse their buttons; a click reports the button's index.
  void FillTabs(std::vector<engine::Ref<SevenDayTab>>& list, SevenDayTab* proto, engine::Transform* root, float pitch,
                bool horizontal, size_t count);
  void showDays(const std::vector<seven_day::DayEntry>& days);
  void showTabs(const std::vector<seven_day::KindTab>& tabs);
  void changeDay(int index);
  void changeTab(int index);

  std::vector<engine::Ref<SevenDayTab>> mDays;
  std::vector<engine::Ref<SevenDayTab>> mTabs;
  std::vector<engine::Ref<SevenDayGoalRow>> mRows;
  int mDayIndex = 0;
  int mTabIndex = 0;
};

// The town's seven-day icon.
class SevenDayMainIcon : public engine::Behaviour {
 public:
  SevenDayMainIcon() = default;
  SevenDayMainIcon(const SevenDayMainIcon& o) : engine::Behaviour(o), _notify(o._notify) {}
  engine::Ref<engine::GameObject> _notify;
  void showTakeNofify(bool show);
  // Shown while the event is open, marked while a reward waits.
  void Refresh();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_notify); }
};
