#pragma once
// A one-line strip of cells (a row or a column) in a clipped panel, filled
// like a pipe: each cell flies in from beyond the far edge to its slot, and
// the next one is drawn only when it has landed. When a slot lies beyond the
// view the content scrolls first. The owner hears when drawing ends and,
// whenever the content moves, whether more lies before or after the view (for
// its arrows, which call scrollBy). The content is dragged by the game's own
// drag component (createWithDragCanvas) or by a kit scroll view (create).
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/box_collider.h"
#include "engine/not_copied.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"
#include "widgets/lists/grid_list_item.h"

class GridListPipe;

using MoveableChangeDelegate = std::function<void(bool movePrevious, bool moveNext)>;
using GridListPipeDelegate = std::function<void(GridListPipe* gridlist)>;
using GridlistPipeDragCheckerDelegate = std::function<void()>;

// Tells its list whenever the canvas it sits on has moved.
class GridlistPipeDragChecker : public engine::Behaviour {
 public:
  GridlistPipeDragChecker() = default;
  GridlistPipeDragChecker(const GridlistPipeDragChecker&) = default;
  engine::NotCopied<GridlistPipeDragCheckerDelegate> onCheckDrag;
  engine::Vector3 mLastPosition;

 protected:
  void LateUpdate() override;
};

class GridListPipe : public GridListBase {
 public:
  using eDirection = GridListPipeDirection;

  GridListPipe() = default;
  GridListPipe(const GridListPipe&) = default;

  static GridListPipe* createWithDragCanvas(uikit::UIPanel* parent, eDirection direction, float margin);
  static GridListPipe* create(uikit::UIPanel* parent, eDirection direction, float margin);

  engine::NotCopied<MoveableChangeDelegate> onMoveableChange;
  engine::NotCopied<GridListPipeDelegate> onDrawFinish;
  eDirection direction = eDirection::Horizontal;
  float margin = 0;
  engine::Ref<uikit::UIPanel> panel;
  engine::Ref<uikit::UIScrollView> scroll;
  engine::Ref<engine::Transform> canvas;
  std::deque<ItemBundlePtr> mToDrawItems;
  std::vector<engine::Ref<GridListItemBase>> mItems;
  bool stopAnim = false;
  engine::Ref<engine::BoxCollider> mDragArea;
  engine::Ref<UIDragableObject> mDragObject;
  float mCurrentX = 0;
  float mCurrentY = 0;
  bool mDrawing = false;
  bool mDragable = false;

  float mInterval() const { return stopAnim ? 0.001f : 0.05f; }
  float mMoveDuration() const { return stopAnim ? 0.001f : 0.3f; }
  float mFlyDuration() const { return stopAnim ? 0.001f : 0.2f; }

  void draw(float delay);
  void onCheckDrag();
  void scrollBy(float offset, float duration);

  void addDragTarget(GridListItemBase* item) override;
  void addDragTarget(engine::GameObject* go) override;

  template <class T>
  void setList(GridListItem<T>* prefab, const std::vector<T>& datas, float delay);

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  static GridListPipe* Make(uikit::UIPanel* parent, eDirection direction, float margin);
  void setDragArea();
  bool horizontal() const { return direction == eDirection::Horizontal; }
  // Settles the content inside the view after a scroll.
  void Settle();
  engine::Ref<engine::GameObject> mDragAreaObject;
};

template <class T>
void GridListPipe::setList(GridListItem<T>* prefab, const std::vector<T>& datas, float delay) {
  if (!panel || !canvas) throw std::runtime_error("grid list was failed inited");
  for (const T& data : datas) mToDrawItems.push_back(std::make_shared<ItemBundle<T>>(prefab, data, ItemSizeOf(data)));
  const engine::Vector2 softness = panel->clipSoftness();
  mCurrentX = horizontal() ? softness.x * 0.5f : 0;
  mCurrentY = horizontal() ? 0 : softness.y * 0.5f;
  mDrawing = true;
  draw(delay);
  engine::Transform* parent = transform()->parent();
  if (GridListBase* outer = GridListBase::FindIn(parent ? parent->gameObject() : nullptr)) {
    if (mDragObject) outer->addDragTarget(mDragObject->gameObject());
  }
}
