/*
 * Lays out the children of a transform, either in cells of fixed size (UIGrid) or in columns and
 * rows sized by their content (UITable). Both take their children from LayoutChildren, compute
 * positions, shift them by the pivot and write them back. After that an enclosing scroll view is
 * told to measure again, the container is optionally constrained to its panel, and onReposition
 * runs last. Setting repositionNow defers the same work to the next frame update.
 */
#include "uikit/ui_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "uikit/spring_position.h"
#include "uikit/ui_math.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_scroll_view.h"

namespace uikit {

// A null parent gives an empty list. The sorts are stable, so children that compare equal keep
// their sibling order; a custom comparison must be a strict weak ordering, as std::stable_sort
// requires.
std::vector<engine::Transform*> LayoutChildren(const engine::Transform* parent, bool hideInactive,
                                               ChildSorting sorting,
                                               const std::function<bool(engine::Transform*, engine::Transform*)>& custom) {
  std::vector<engine::Transform*> list;
  if (!parent) return list;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* t = parent->GetChild(i);
    // Only the child's own active flag counts, so a layout under an inactive ancestor still sees
    // its children.
    if (hideInactive && !t->gameObject()->activeSelf()) continue;
    list.push_back(t);
  }
  switch (sorting) {
    case ChildSorting::None: break;
    case ChildSorting::Alphabetic:
      std::stable_sort(list.begin(), list.end(),
                       [](engine::Transform* a, engine::Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); });
      break;
    case ChildSorting::Horizontal:
      std::stable_sort(list.begin(), list.end(), [](engine::Transform* a, engine::Transform* b) {
        return a->localPosition().x < b->localPosition().x;
      });
      break;
    case ChildSorting::Vertical:
      std::stable_sort(list.begin(), list.end(), [](engine::Transform* a, engine::Transform* b) {
        // Larger y comes first because y grows upwards: the list runs from top to bottom.
        return a->localPosition().y > b->localPosition().y;
      });
      break;
    case ChildSorting::Custom:
      if (custom) std::stable_sort(list.begin(), list.end(), custom);
      break;
  }
  return list;
}

namespace {
// A scroll view above measures its content again after a layout.
void ContentMoved(engine::Behaviour* self) {
  if (auto* sv = self->gameObject()->GetComponentInParent<UIScrollView>()) sv->InvalidateBounds();
}

void KeepWithin(engine::Behaviour* self) {
  UIPanel* panel = UIPanel::Find(self->transform());
  if (!panel) return;
  Bounds b = UIMath::CalculateRelativeWidgetBounds(panel->transform(), self->transform());
  // The content's own bounds move with the transform; constrain the transform itself.
  panel->ConstrainTargetToBounds(self->transform(), b.min(), b.max(), true);
  if (auto* sv = self->gameObject()->GetComponentInParent<UIScrollView>()) sv->UpdateScrollbars(true);
}
}  // namespace

std::vector<engine::Transform*> UIGrid::GetChildList() const {
  return LayoutChildren(transform(), hideInactive, sorting, onCustomSort);
}

engine::Transform* UIGrid::GetChild(int index) const {
  auto list = GetChildList();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// The index is into the filtered and sorted list, not the sibling order, so a child left out by
// hideInactive gives -1.
int UIGrid::GetIndex(const engine::Transform* t) const {
  auto list = GetChildList();
  auto it = std::find(list.begin(), list.end(), t);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void UIGrid::AddChild(engine::Transform* t, bool sort) {
  if (!t) return;
  t->SetParent(transform(), false);
  if (sort) Reposition();
}

bool UIGrid::RemoveChild(engine::Transform* t) {
  if (!t || t->parent() != transform()) return false;
  t->SetParent(nullptr, true);
  Reposition();
  return true;
}

void UIGrid::Start() { Reposition(); }

void UIGrid::Update() {
  if (repositionNow) Reposition();
}

void UIGrid::Reposition() {
  // Cleared before the work, so a request made from onReposition survives until the next Update.
  repositionNow = false;
  auto list = GetChildList();
  std::vector<Vector3> pos(list.size());
  int x = 0, y = 0, max_x = 0, max_y = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    Vector3 p = list[i]->localPosition();
    if (arrangement == Arrangement::CellSnap) {
      // Snapping rounds each child to its nearest cell and ignores list order: with cellWidth 100,
      // x 130 becomes 100 and x 160 becomes 200. A size of zero or less leaves that axis alone,
      // which also avoids dividing by zero.
      if (cellWidth > 0) p.x = std::round(p.x / cellWidth) * cellWidth;
      if (cellHeight > 0) p.y = std::round(p.y / cellHeight) * cellHeight;
      pos[i] = p;
      continue;
    }
    pos[i] = Vector3(cellWidth * x, -cellHeight * y, p.z);
    max_x = std::max(max_x, x);
    max_y = std::max(max_y, y);
    if (arrangement == Arrangement::Horizontal) {
      // A maxPerLine of 0 never wraps, giving a single line. With 3 per line, the fifth child
      // lands at x 1, y 1.
      if (++x >= maxPerLine && maxPerLine > 0) {
        x = 0;
        ++y;
      }
    } else {
      if (++y >= maxPerLine && maxPerLine > 0) {
        y = 0;
        ++x;
      }
    }
  }
  if (arrangement != Arrangement::CellSnap && pivot != Pivot::TopLeft) {
    // Put the grid's pivot point of the occupied cells at the origin.
    Vector2 po = GetPivotOffset(pivot);
    // The span runs between cell origins, not outer edges: three columns of 100 give max_x 2, and
    // an offset of 0.5 subtracts 100, so 0, 100, 200 become -100, 0, 100.
    float fx = engine::Mathf::Lerp(0, max_x * cellWidth, po.x);
    float fy = engine::Mathf::Lerp(-max_y * cellHeight, 0, po.y);
    for (auto& p : pos) {
      p.x -= fx;
      p.y -= fy;
    }
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (animateSmoothly) {
      SpringPosition* sp = SpringPosition::Begin(list[i]->gameObject(), pos[i], 15);
      sp->updateScrollView = true;
      sp->ignoreTimeScale = true;
    } else {
      list[i]->set_localPosition(pos[i]);
    }
  }
  ContentMoved(this);
  if (keepWithinPanel) ConstrainWithinPanel();
  if (onReposition) onReposition.get()();
}

void UIGrid::ConstrainWithinPanel() { KeepWithin(this); }

std::vector<engine::Transform*> UITable::GetChildList() const {
  return LayoutChildren(transform(), hideInactive, sorting, onCustomSort);
}

void UITable::Start() { Reposition(); }

void UITable::LateUpdate() {
  if (repositionNow) Reposition();
}

void UITable::Reposition() {
  repositionNow = false;
  auto list = GetChildList();
  size_t n = list.size();
  std::vector<Bounds> bounds(n);
  int cols = columns > 0 ? columns : static_cast<int>(std::max<size_t>(n, 1));
  // Rounds up so a partly filled last row counts: 7 children in 3 columns need 3 rows.
  int rows = n == 0 ? 0 : static_cast<int>((n + cols - 1) / cols);
  std::vector<float> col_w(static_cast<size_t>(cols), 0), row_h(static_cast<size_t>(rows), 0);
  for (size_t i = 0; i < n; ++i) {
    // Measured relative to the child itself, so its own scale is not included and is multiplied in
    // below.
    bounds[i] = UIMath::CalculateRelativeWidgetBounds(list[i], list[i], !hideInactive);
    Vector3 s = list[i]->localScale();
    bounds[i] = Bounds(Vector3::Scale(bounds[i].center, s), Vector3::Scale(bounds[i].size, s));
    size_t c = i % cols, r = i / cols;
    col_w[c] = std::max(col_w[c], bounds[i].size.x);
    row_h[r] = std::max(row_h[r], bounds[i].size.y);
  }
  Vector2 align = GetPivotOffset(cellAlignment);
  std::vector<float> col_x(static_cast<size_t>(cols)), row_y(static_cast<size_t>(rows));
  float acc = padding.x;
  for (int c = 0; c < cols; ++c) {
    col_x[c] = acc;
    acc += col_w[c] + padding.x * 2;
  }
  // Padding lies on both sides of every column. Widths 100 and 50 with padding 5 start at 5 and
  // 115 and total 170.
  float total_w = acc - padding.x;
  acc = padding.y;
  for (int r = 0; r < rows; ++r) {
    row_y[r] = acc;
    acc += row_h[r] + padding.y * 2;
  }
  float total_h = acc - padding.y;
  Vector2 po = GetPivotOffset(pivot);
  float fx = engine::Mathf::Lerp(0, total_w, po.x);
  // Rows grow downwards from 0 to -total_h or upwards from 0 to total_h, so the pivot is taken
  // from the matching range.
  float fy = direction == Direction::Down ? engine::Mathf::Lerp(-total_h, 0, po.y) : engine::Mathf::Lerp(0, total_h, po.y);
  for (size_t i = 0; i < n; ++i) {
    size_t c = i % cols, r = i / cols;
    const Bounds& b = bounds[i];
    Vector3 p = list[i]->localPosition();
    // Subtracting the minimum puts the content's left edge, not its origin, at the column start;
    // the spare width is then shared out by the alignment. In a column at 5 that is 100 wide, a
    // child spanning -30 to 30 with alignment 0.5 goes to 5 + 30 + 20 = 55, the column's centre.
    p.x = col_x[c] - b.min().x + (col_w[c] - b.size.x) * align.x - fx;
    if (direction == Direction::Down) {
      // Downwards, the top edge is the anchor, so the vertical alignment is inverted: 1 keeps the
      // child at the top of its row.
      p.y = -row_y[r] - b.max().y - (row_h[r] - b.size.y) * (1 - align.y) - fy;
    } else {
      p.y = row_y[r] - b.min().y + (row_h[r] - b.size.y) * align.y - fy;
    }
    list[i]->set_localPosition(p);
  }
  ContentMoved(this);
  if (keepWithinPanel) KeepWithin(this);
  if (onReposition) onReposition.get()();
}

}  // namespace uikit
