/*
 * Lets a map popup serve as an activity page: Host attaches the page and notes how far each inner
 * panel lies from the map's own, and setPanelDepth keeps those distances at the new depth.
 */
#include "activity/battle/active_trip_page.h"

#include "activity/widgets/show_if.h"
#include "engine/game_object.h"

ActiveWhereGoPage* ActiveWhereGoPage::Host(engine::GameObject* go) {
  auto* map = go ? go->GetComponent<WhereGoMapPopup>() : nullptr;
  if (!map) return nullptr;
  auto* page = go->GetComponent<ActiveWhereGoPage>();
  if (!page) page = go->AddComponent<ActiveWhereGoPage>();
  page->_map = map;
  auto* own = go->GetComponent<uikit::UIPanel>();
  const int base = own ? own->depth() : 0;
  page->mInner.clear();
  // With the map's own panel at 5, an inner one at 8 is noted as 3; setPanelDepth(20) then puts it
  // at 19 + 3 = 22.
  for (uikit::UIPanel* panel : go->GetComponentsInChildren<uikit::UIPanel>(true))
    if (panel != own) page->mInner.emplace_back(panel, panel->depth() - base);
  map->handleBackKey = false;
  activity_ui::SetActive(map->_buttonClose.get(), false);
  return page;
}

void ActiveWhereGoPage::setPanelDepth(int mainDepth) {
  if (_map) _map->setPanelDepth(mainDepth);
  for (auto& [panel, step] : mInner)
    if (panel) panel->set_depth(mainDepth - 1 + step);
}

void ActiveWhereGoPage::VisitRefs(engine::RefVisitor& v) {
  ActiveTemplateBase::VisitRefs(v);
  v.Visit(_map);
  for (auto& inner : mInner) v.Visit(inner.first);
}
