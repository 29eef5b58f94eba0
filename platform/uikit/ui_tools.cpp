/*
 * Creates children and adjusts depths across whole subtrees, inactive objects included. New
 * objects take the parent's layer at the moment of creation; later changes to the parent's layer
 * aren't followed here.
 */
#include "uikit/ui_tools.h"

#include <algorithm>

#include "engine/instantiate.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

namespace uikit {

engine::GameObject* UITools::AddChild(engine::GameObject* parent, std::string name) {
  engine::GameObject* go = engine::GameObject::Create(std::move(name), parent ? parent->transform() : nullptr);
  if (parent) go->set_layer(parent->layer());
  return go;
}

engine::GameObject* UITools::AddChild(engine::GameObject* parent, const engine::GameObject* prefab) {
  if (!prefab) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefab, parent ? parent->transform() : nullptr, false);
  if (!go) return nullptr;
  // The copy brings the prefab's own local transform, so it is reset to the parent's origin.
  go->transform()->set_localPosition(Vector3::zero());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  go->transform()->set_localScale(Vector3::one());
  if (parent) go->set_layer(parent->layer());
  return go;
}

int UITools::CalculateNextDepth(const engine::GameObject* go) {
  if (!go) return 0;
  // Starting at -1 makes an empty tree give 0. It is also a floor: if the highest depth is -5, the
  // result is still 0.
  int depth = -1;
  for (UIWidget* w : go->GetComponentsInChildren<UIWidget>(true)) depth = std::max(depth, w->depth());
  return depth + 1;
}

int UITools::AdjustDepth(engine::GameObject* go, int adjustment) {
  if (!go) return 0;
  auto panels = go->GetComponentsInChildren<UIPanel>(true);
  // One panel anywhere in the tree, `go` included, is enough to leave all widget depths alone.
  if (!panels.empty()) {
    for (UIPanel* p : panels) p->set_depth(p->depth() + adjustment);
    return 2;
  }
  auto widgets = go->GetComponentsInChildren<UIWidget>(true);
  for (UIWidget* w : widgets) w->set_depth(w->depth() + adjustment);
  return widgets.empty() ? 0 : 1;
}

void UITools::MarkParentAsChanged(engine::GameObject* go) {
  if (!go) return;
  // Despite the name, this walks down from `go` and doesn't touch its parents.
  for (UIWidget* w : go->GetComponentsInChildren<UIWidget>(true)) w->MarkAsChanged();
}

}  // namespace uikit
