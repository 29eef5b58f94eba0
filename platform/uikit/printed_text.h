#pragma once
// Where a label's printed text stands in its box, as the kit lays it, and when a box counts as
// inside another: one rule and one slack for the screens' layout tests and the harness's looks,
// so that what a test deems inside a road does too.
#include "engine/math.h"

namespace uikit {

class UILabel;

// A printed text, a widget or a picture may pass what holds it by this many pixels (the
// glyphs' and the art's own rounding).
inline constexpr float kRoomSlack = 2.0f;

// Whether `inner` lies within `outer`, but for `slack` on each side.
inline bool InsideWithSlack(const engine::Rect& inner, const engine::Rect& outer, float slack = kRoomSlack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMax() <= outer.yMax() + slack;
}

// The label's printed block placed in `box`, the label's own box in any space whose y grows
// upwards (the screen's pixels, the UI root's units): a short text in a wide box leaves the rest
// of the box bare. Each way by its own scale (a camera that looks at a label aslant
// foreshortens one); `withinBox` cuts the block to the box. A label of no width gives the box.
// `printed` is the label's printed size in its own units (a walk's record of it, or its own).
engine::Rect PrintedIn(const UILabel& label, engine::Vector2 printed, const engine::Rect& box, bool withinBox);

}  // namespace uikit
