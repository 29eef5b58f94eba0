/*
 * Keeps GridList out of the popup's code: callers hold a GridListBase, and SetRows casts it back,
 * doing nothing for other lists.
 */
#include "inventory/item_collect_list.h"

#include "widgets/lists/grid_list.h"

namespace item_collect_list {

GridListBase* Create(uikit::UIPanel* panel) { return GridList::create(panel, GridList::eDirection::Vertical, 1, 0); }

void SetRows(GridListBase* list, ItemCollectItem* prefab, const std::vector<ItemDataPtr>& rows) {
  if (auto* grid = dynamic_cast<GridList*>(list)) grid->setList<ItemDataPtr>(prefab, rows, 0);
}

}  // namespace item_collect_list
