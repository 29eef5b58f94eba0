#pragma once
// The emperor trip's map as a page of the activity battle popup: the trip's
// screen is its own popup elsewhere, so a hosted copy gives the popup its back
// key and its close button, and takes its depth from the popup.
#include "activity/battle/active_template_base.h"
#include "palace/where_go_popups.h"

class ActiveWhereGoPage : public ActiveTemplateBase {
 public:
  ActiveWhereGoPage() = default;
  ActiveWhereGoPage(const ActiveWhereGoPage& o) : ActiveTemplateBase(o), _map(o._map) {}

  engine::Ref<WhereGoMapPopup> _map;

  // Makes a freshly made trip screen a page (before its first frame).
  static ActiveWhereGoPage* Host(engine::GameObject* go);
  void setPanelDepth(int mainDepth) override;
  void VisitRefs(engine::RefVisitor& v) override;
};
