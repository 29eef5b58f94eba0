/*
 * Converts between the nine pivots and relative offsets, with y pointing up.
 */
#include "uikit/ui_types.h"

namespace uikit {

Vector2 GetPivotOffset(Pivot pivot) {
  switch (pivot) {
    case Pivot::TopLeft: return {0, 1};
    case Pivot::Top: return {0.5f, 1};
    case Pivot::TopRight: return {1, 1};
    case Pivot::Left: return {0, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1, 0.5f};
    case Pivot::BottomLeft: return {0, 0};
    case Pivot::Bottom: return {0.5f, 0};
    case Pivot::BottomRight: return {1, 0};
  }
  // Reached only by a value outside the enum, which counts as centred.
  return {0.5f, 0.5f};
}

// Snaps each axis at 0.25 and 0.75, both limits belonging to the middle: (0.1, 0.8) gives TopLeft.
// Offsets outside 0 to 1 land on the nearest edge.
Pivot GetPivot(Vector2 offset) {
  int col = offset.x < 0.25f ? 0 : (offset.x > 0.75f ? 2 : 1);
  int row = offset.y > 0.75f ? 0 : (offset.y < 0.25f ? 2 : 1);
  static constexpr Pivot table[3][3] = {{Pivot::TopLeft, Pivot::Top, Pivot::TopRight},
                                        {Pivot::Left, Pivot::Center, Pivot::Right},
                                        {Pivot::BottomLeft, Pivot::Bottom, Pivot::BottomRight}};
  return table[row][col];
}

}  // namespace uikit
