#pragma once
// Cells for the list tests: a data record with its size, and a cell prefab
// (inactive template) with a widget and a collider of that size.
#include <memory>
#include <vector>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "uikit/ui_widget.h"
#include "widgets/lists/grid_list_item.h"

namespace listtest {

struct CellData : GridListItemDataBase {
  CellData(int id, engine::Vector2 size) : id(id) { ItemSize = size; }
  int id;
};
using CellPtr = std::shared_ptr<CellData>;

class TestCell : public GridListItem<CellPtr> {
 public:
  int initCount = 0;
  int shownId = -1;
  void initialize(const CellPtr& data) override {
    ++initCount;
    shownId = data ? data->id : -1;
  }
};

inline std::vector<CellPtr> Cells(int n, engine::Vector2 size) {
  std::vector<CellPtr> out;
  for (int i = 0; i < n; ++i) out.push_back(std::make_shared<CellData>(i, size));
  return out;
}

// An inactive template under `parent`; its copies are activated by the bundles.
inline TestCell* CellPrefab(engine::Transform* parent, engine::Vector2 size, int depth = 0) {
  auto* go = engine::GameObject::Create("cell", parent);
  auto* w = go->AddComponent<uikit::UIWidget>();
  w->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
  w->set_rawPivot(uikit::Pivot::TopLeft);
  w->set_depth(depth);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->size = {size.x, size.y, 0};
  box->center = {size.x * 0.5f, -size.y * 0.5f, 0};
  auto* cell = go->AddComponent<TestCell>();
  go->SetActive(false);
  return cell;
}

}  // namespace listtest
