#pragma once
// The sources popup's list, made in a file of its own that reads only the
// widget list's headers.
#include <vector>

#include "inventory/item_collect_popup.h"

namespace item_collect_list {
// A vertical list of one row a line on `panel`.
GridListBase* Create(uikit::UIPanel* panel);
void SetRows(GridListBase* list, ItemCollectItem* prefab, const std::vector<ItemDataPtr>& rows);
}  // namespace item_collect_list
