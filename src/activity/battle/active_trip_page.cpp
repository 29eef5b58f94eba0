#include "activity/battle/active_trip_page.h"

#include "activity/widgets/show_if.h"
#include "engine/game_object.h"

ActiveWhereGoPage* ActiveWhereGoPage::Host(engine::GameObject* go) {
  auto* map = go ? go->GetComponent<WhereGoMapPopup>() : nullptr;
  if (!map) return nullptr;
  auto* page = go->GetComponent<ActiveWhereGoPage>();
  if (!page) page = go->AddComponent<ActiveWhereGoPage>();
  page->_map = map;
  map->handleBackKey = false;
  activity_ui::SetActive(map->_buttonClose.get(), false);
  return page;
}

void ActiveWhereGoPage::setPanelDepth(int mainDepth) {
  if (_map) _map->setPanelDepth(mainDepth);
}

void ActiveWhereGoPage::VisitRefs(engine::RefVisitor& v) {
  ActiveTemplateBase::VisitRefs(v);
  v.Visit(_map);
}
