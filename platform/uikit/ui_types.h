#pragma once
// Small value types shared by the kit: pivots; the engine's vectors and bounds.
#include "engine/bounds.h"
#include "engine/math.h"

namespace uikit {

using engine::Bounds;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where the pivot sits inside a rectangle: (0, 0) bottom left, (1, 1) top right.
Vector2 GetPivotOffset(Pivot pivot);
// The pivot nearest to a relative offset (the inverse of GetPivotOffset).
Pivot GetPivot(Vector2 offset);

}  // namespace uikit
