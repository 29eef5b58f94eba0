#pragma once
// A scrolling grid in a clipped panel: cells in rows (vertical list) or
// columns (horizontal list), `max` to a line, all instantiated at once. The
// cells that land inside the view fly in one after another; dragging is off
// while they fly. Cells of a grid nested in another list's cells also drag
// that outer list.
//
//   GridList* list = GridList::create(panel, GridList::eDirection::Vertical, 3, 10);
//   list->setList<std::shared_ptr<RowData>>(cellPrefab, rows, 0);
#include <deque>
#include <stdexcept>
#include <vector>

#include "engine/box_collider.h"
#include "uikit/tweens.h"
#include "uikit/ui_panel.h"
#include "widgets/lists/grid_list_item.h"

class GridList : public GridListBase {
 public:
  using eDirection = GridListDirection;
  enum class eCheckDragType { UseHeight = 0, UseNGUIMath = 1 };

  GridList() = default;
  GridList(const GridList&) = default;

  static GridList* create(uikit::UIPanel* parent, eDirection direction, int max, float margin);

  bool animate = true;
  eCheckDragType checkDragType = eCheckDragType::UseHeight;
  float duration = 0.2f;
  float interval = 0.05f;
  engine::Ref<uikit::UIPanel> panel;
  engine::Ref<engine::Transform> canvas;
  eDirection direction = eDirection::Horizontal;
  int max = 1;
  float margin = 0;
  engine::Ref<engine::BoxCollider> mDragArea;
  engine::Ref<UIDragableObject> mDragObject;
  std::deque<ItemBundlePtr> mToDrawItems;
  std::vector<engine::Ref<GridListItemBase>> mItems;
  float mPosX = 0;
  float mPosY = 0;
  float mCurMax = 0;
  int mCurCount = 0;
  bool mDragable = false;
  bool mListSet = false;
  bool mCanDrag = false;
  engine::Ref<uikit::TweenPosition> mCheckDragTween;

  void draw(float delay);
  void clear();
  void setDragEnabel(bool enable);
  engine::GameObject* getDrag() const;
  void setDragable(bool dragable);
  bool checkBounds() const;

  void addDragTarget(GridListItemBase* item) override;
  void addDragTarget(engine::GameObject* go) override;

  template <class T>
  void setList(GridListItem<T>* prefab, const std::vector<T>& datas, float delay);
  template <class T>
  void appendList(GridListItem<T>* prefab, const std::vector<T>& datas, bool focus, float newDelty = 0.2f);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override { setDragable(mCanDrag); }
  void OnDisable() override { setDragable(false); }

 private:
  void setDragArea();
  void CheckPartsOrThrow() const;
  bool horizontal() const { return direction == eDirection::Horizontal; }
  // Moves the canvas so that one more cell of `itemSize` shows, then draws;
  // draws at once when nothing needs to move.
  void FocusAndDraw(engine::Vector2 itemSize, float newDelty);
  void RegisterWithOuterList();
};

template <class T>
void GridList::setList(GridListItem<T>* prefab, const std::vector<T>& datas, float delay) {
  CheckPartsOrThrow();
  mToDrawItems.clear();
  clear();
  for (const T& data : datas) mToDrawItems.push_back(std::make_shared<ItemBundle<T>>(prefab, data, ItemSizeOf(data)));
  draw(delay);
  RegisterWithOuterList();
  mListSet = true;
}

template <class T>
void GridList::appendList(GridListItem<T>* prefab, const std::vector<T>& datas, bool focus, float newDelty) {
  if (!mListSet) {
    setList(prefab, datas, 0);
    return;
  }
  CheckPartsOrThrow();
  for (const T& data : datas) mToDrawItems.push_back(std::make_shared<ItemBundle<T>>(prefab, data, ItemSizeOf(data)));
  if (!focus) {
    draw(0);
    return;
  }
  engine::Vector2 itemSize;
  if (!datas.empty()) itemSize = ItemSizeOf(datas.front());
  if (itemSize.x == 0 && itemSize.y == 0 && prefab) itemSize = prefab->size();
  FocusAndDraw(itemSize, newDelty);
}
