#pragma once
// Layout of the children of an object: UIGrid on fixed cells, UITable on each
// child's own widget bounds. Both lay out in Start, when repositionNow is set
// (at their next update) and when Reposition is called.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "engine/transform.h"
#include "uikit/ui_types.h"

namespace uikit {

enum class ChildSorting { None, Alphabetic, Horizontal, Vertical, Custom };

// The children to lay out, in sibling order (active ones only when asked) and then sorted.
std::vector<engine::Transform*> LayoutChildren(const engine::Transform* parent, bool hideInactive,
                                               ChildSorting sorting,
                                               const std::function<bool(engine::Transform*, engine::Transform*)>& custom);

class UIGrid : public engine::Behaviour {
 public:
  enum class Arrangement { Horizontal, Vertical, CellSnap };
  using Sorting = ChildSorting;

  UIGrid() = default;
  UIGrid(const UIGrid&) = default;

  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  Pivot pivot = Pivot::TopLeft;
  // Cells per row (horizontal) or column (vertical); 0 for one line.
  int maxPerLine = 0;
  float cellWidth = 200;
  float cellHeight = 200;
  // Children spring to their cells instead of jumping.
  bool animateSmoothly = false;
  bool hideInactive = false;
  bool keepWithinPanel = false;
  bool repositionNow = false;
  engine::NotCopied<std::function<void()>> onReposition;
  engine::NotCopied<std::function<bool(engine::Transform*, engine::Transform*)>> onCustomSort;

  std::vector<engine::Transform*> GetChildList() const;
  engine::Transform* GetChild(int index) const;
  int GetIndex(const engine::Transform* t) const;
  void AddChild(engine::Transform* t, bool sort = true);
  bool RemoveChild(engine::Transform* t);
  void Reposition();
  void ConstrainWithinPanel();

 protected:
  void Start() override;
  void Update() override;
};

class UITable : public engine::Behaviour {
 public:
  enum class Direction { Down, Up };
  using Sorting = ChildSorting;

  UITable() = default;
  UITable(const UITable&) = default;

  // Children per row; 0 puts them all in one row.
  int columns = 0;
  Direction direction = Direction::Down;
  Sorting sorting = Sorting::None;
  Pivot pivot = Pivot::TopLeft;
  // Where a child smaller than its cell sits inside it.
  Pivot cellAlignment = Pivot::TopLeft;
  bool hideInactive = true;
  bool keepWithinPanel = false;
  Vector2 padding;
  bool repositionNow = false;
  engine::NotCopied<std::function<void()>> onReposition;
  engine::NotCopied<std::function<bool(engine::Transform*, engine::Transform*)>> onCustomSort;

  std::vector<engine::Transform*> GetChildList() const;
  void Reposition();

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace uikit
