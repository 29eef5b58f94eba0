#pragma once
// The emperor trip's map as a page of the activity battle popup: the trip's
// screen is its own popup elsewhere, so a hosted copy gives the popup its back
// key and its close button, and takes its depth from the popup (its inner
// panels keep their steps above the page's own).
#include <utility>
#include <vector>

#include "activity/battle/active_template_base.h"
#include "palace/where_go_popups.h"
#include "uikit/ui_panel.h"

class ActiveWhereGoPage : public ActiveTemplateBase {
 public:
  ActiveWhereGoPage() = default;
  ActiveWhereGoPage(const ActiveWhereGoPage& o) : ActiveTemplateBase(o), _map(o._map) {}

  engine::Ref<WhereGoMapPopup> _map;

  // Makes a freshly made trip screen a page (before its first frame).
  static ActiveWhereGoPage* Host(engine::GameObject* go);
  void setPanelDepth(int mainDepth) override;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  // The map's inner panels, each with its depth above the page's own as the prefab has it.
  std::vector<std::pair<engine::Ref<uikit::UIPanel>, int>> mInner;
};
