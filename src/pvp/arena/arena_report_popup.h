#pragma once
// The arena's fight reports: one line per recent fight (attack or defence,
// how long ago, against whom, the rank change) with a replay button. A replay
// takes the report from the client's cache when it is there and asks the
// server for it otherwise.
#include <cstdint>
#include <memory>
#include <vector>

#include "arena/module_arena.pb.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class ScrollFrame;

class ArenaReportItem : public engine::Behaviour {
 public:
  static constexpr float divide_3600 = 1.0f / 3600.0f;

  ArenaReportItem() = default;
  ArenaReportItem(const ArenaReportItem& o)
      : engine::Behaviour(o), _time(o._time), _result(o._result), _des(o._des), _buttonReplay(o._buttonReplay),
        _dragObject(o._dragObject) {}

  engine::Ref<uikit::UILabel> _time, _result, _des;
  engine::Ref<engine::GameObject> _buttonReplay, _dragObject;

  void SetArenaFightLog(const module_arena::PBArenaFightLog2* log);
  void OnClickReplay();
  int Result() const { return mIsWin ? 1 : 2; }
  bool IsWin() const { return mIsWin; }
  int64_t ReportId() const { return mLogId; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int64_t mLogId = 0;
  bool mIsWin = false;
};

class ArenaReportPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ArenaReportPopup";
  static constexpr int ITEM_SPACE = -135;

  ArenaReportPopup() = default;
  ArenaReportPopup(const ArenaReportPopup& o)
      : PanelBase(o), IMsgHandler(o), _itemProto(o._itemProto), _itemParent(o._itemParent) {}
  ~ArenaReportPopup() override;

  static void RegisterPrefab();

  engine::Ref<ArenaReportItem> _itemProto;
  engine::Ref<engine::Transform> _itemParent;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "ArenaReportPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  const std::vector<engine::Ref<ArenaReportItem>>& items() const { return mReportItemList; }

 protected:
  void Start() override;

 private:
  void Close();
  std::vector<engine::Ref<ArenaReportItem>> mReportItemList;
  engine::Ref<ScrollFrame> mScrollFrame;
};
