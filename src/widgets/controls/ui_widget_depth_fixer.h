#pragma once
// Moves every widget under an object as one block onto a base depth, keeping
// their order and gaps. Inactive objects are included; panels keep their own depth.
#include <climits>
#include <stdexcept>

#include "engine/game_object.h"
#include "uikit/ui_widget.h"

class UIWidgetDepthFixer {
 public:
  // The largest depth after the shift, or `depth` when there is no widget.
  static int setBaseDepth(engine::GameObject* go, int depth) { return setBaseDepth<uikit::UIWidget>(go, depth); }
  // The lowest widget depth, or -1 when there is none.
  static int getMinDepth(engine::GameObject* go) { return getMinDepth<uikit::UIWidget>(go); }

  template <class T>
  static int setBaseDepth(engine::GameObject* go, int depth) {
    if (!go) throw std::invalid_argument("setBaseDepth: no object");
    auto widgets = go->GetComponentsInChildren<T>(true);
    if (widgets.empty()) return depth;
    int min = INT_MAX;
    for (T* w : widgets) min = std::min(min, w->depth());
    int max = INT_MIN;
    for (T* w : widgets) {
      const int d = depth + w->depth() - min;
      w->set_depth(d);
      max = std::max(max, d);
    }
    return max;
  }

  template <class T>
  static int getMinDepth(engine::GameObject* go) {
    if (!go) throw std::invalid_argument("getMinDepth: no object");
    auto widgets = go->GetComponentsInChildren<T>(true);
    if (widgets.empty()) return -1;
    int min = INT_MAX;
    for (T* w : widgets) min = std::min(min, w->depth());
    return min;
  }
};
