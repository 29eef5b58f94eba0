#pragma once
// Where widgets are drawn among all the panels' widgets: the panels in their
// order, each one's widgets in theirs (as they stood at the last update).
#include <unordered_map>

#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

namespace uikit {

// Each widget a panel draws, with its place in the drawing order.
inline std::unordered_map<const UIWidget*, size_t> DrawOrder() {
  std::unordered_map<const UIWidget*, size_t> at;
  for (const UIPanel* p : UIPanel::list())
    for (const UIWidget* w : p->widgets()) at.emplace(w, at.size());
  return at;
}

// Whether `top` is drawn after `under`; false when either is not drawn.
inline bool DrawnOver(const UIWidget* top, const UIWidget* under) {
  const auto at = DrawOrder();
  const auto t = at.find(top), u = at.find(under);
  return t != at.end() && u != at.end() && t->second > u->second;
}

}  // namespace uikit
