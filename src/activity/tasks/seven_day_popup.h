#pragma once
// The seven-day event's screen: the strip of days (those after the role's
// current day greyed), the goal kinds of the chosen day as text tabs, and the
// chosen kind's goals in a drag-scrolled list with their rewards and claim or
// go buttons; a talk box carries the event's dates and its rules button.
// Every task-list refresh redraws it without changing the chosen day or kind.
// The town's icon shows the event while it is open and marks it while a
// reward waits.
#include <string>
#include <vector>

#include "activity/widgets/matrix_item_template.h"
#include "activity/widgets/tab_wnd.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "ui/panel_base.h"

class SevenDayPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/SevenDayPopup";
  static constexpr const char* kNoticePath = "panels/SevenDayNoticePopup";

  SevenDayPopup() = default;
  SevenDayPopup(const SevenDayPopup& o)
      : PanelBase(o), IMsgHandler(o), _buttonBack(o._buttonBack), _contentRoot(o._contentRoot), _talk(o._talk),
        _activeTab(o._activeTab), _tab(o._tab), _maxtrixItem(o._maxtrixItem) {}
  ~SevenDayPopup() override;

  engine::Ref<engine::GameObject> _buttonBack;
  engine::Ref<engine::GameObject> _contentRoot;
  engine::Ref<ExplainTalk> _talk;
  engine::Ref<ActiveTabWnd> _activeTab;  // the days
  engine::Ref<TabWnd> _tab;              // the goal kinds of the chosen day
  engine::Ref<MatrixItemTemplate> _maxtrixItem;  // the goals of the chosen kind

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void initActiveTab();
  void refreshData(bool init);
  void refreshItem(bool init);
  void onChangeTab(int index);
  void onChangeActive(int index);
  void onClickListItem(const UIMatrixListItemData& item);
  void onExplain();
  void onBack(engine::GameObject* go);
  void handleTask(int taskId);

  // The day shown (its position in the strip) and the chosen kind. Before the
  // role's first day no day can be chosen, and the first one is shown.
  int dayIndex() const { return _activeTab && _activeTab->Index() > 0 ? _activeTab->Index() : 0; }
  int tabIndex() const { return _tab ? _tab->Index() : 0; }
  // The goal rows shown now, in list order.
  std::vector<MatrixItemListItem*> rows() const;
  // The kind tabs shown now.
  std::vector<TabItemCtrl*> tabs() const;
  std::string panelClassName() const override { return "SevenDayPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int Day() const { return dayIndex() + 1; }
  std::vector<UITabItem> TabData(int day) const;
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
