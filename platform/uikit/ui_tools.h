#pragma once
// Helpers the game calls around the kit: lookups up the tree, children that
// take their parent's layer, next free widget depths.
#include <climits>
#include <string>

#include "engine/game_object.h"

namespace uikit {

class UITools {
 public:
  // The nearest T on the object or above it (inactive ones too).
  template <class T>
  static T* FindInParents(const engine::GameObject* go) {
    return go ? go->GetComponentInParent<T>(true) : nullptr;
  }
  template <class T>
  static T* FindInParents(const engine::Transform* t) {
    return t ? FindInParents<T>(t->gameObject()) : nullptr;
  }

  // A new child at the parent's origin, on the parent's layer.
  static engine::GameObject* AddChild(engine::GameObject* parent, std::string name = "GameObject");
  // A copy of `prefab` under the parent at its origin, scale one, on the parent's layer.
  static engine::GameObject* AddChild(engine::GameObject* parent, const engine::GameObject* prefab);
  // A new child holding a widget of type T, drawn above the parent's other widgets.
  template <class T>
  static T* AddWidget(engine::GameObject* parent, int depth = INT_MAX) {
    int d = depth == INT_MAX ? CalculateNextDepth(parent) : depth;
    T* w = AddChild(parent, "Widget")->template AddComponent<T>();
    w->set_depth(d);
    return w;
  }
  // One more than the highest widget depth under `go` (0 when none).
  static int CalculateNextDepth(const engine::GameObject* go);
  // Adds `adjustment` to the depth of every widget under `go` (or of the panels
  // when there are panels below it); returns what was adjusted: 1 widgets, 2 panels, 0 nothing.
  static int AdjustDepth(engine::GameObject* go, int adjustment);
  // Asks every widget under `go` to fill again.
  static void MarkParentAsChanged(engine::GameObject* go);
  static void SetActive(engine::GameObject* go, bool state) {
    if (go) go->SetActive(state);
  }
  static bool GetActive(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
};

}  // namespace uikit
