/*
 * Scales a label's printed size into the box's space, then places the block by the pivot's height
 * and the text's alignment.
 */
#include "uikit/printed_text.h"

#include <algorithm>

#include "uikit/ui_label.h"

namespace uikit {

engine::Rect PrintedIn(const UILabel& label, engine::Vector2 printed, const engine::Rect& box, bool withinBox) {
  if (label.width() <= 0) return box;
  const float kx = box.width / static_cast<float>(label.width());
  // A label without height borrows the horizontal scale, which avoids dividing by zero.
  const float ky = label.height() > 0 ? box.height / static_cast<float>(label.height()) : kx;
  float w = printed.x * kx, h = printed.y * ky;
  if (withinBox) w = std::min(w, box.width), h = std::min(h, box.height);
  const engine::Vector2 po = label.pivotOffset();
  // For a box from y 0 to 100 and h 40, pivot y 1, 0 and 0.5 give tops 100, 40 and 70.
  const float top = po.y > 0.75f ? box.yMax() : po.y < 0.25f ? box.y + h : box.yMax() - (box.height - h) * 0.5f;
  UILabel::Alignment align = label.alignment();
  if (align == UILabel::Alignment::Automatic)
    align = po.x < 0.25f ? UILabel::Alignment::Left : po.x > 0.75f ? UILabel::Alignment::Right : UILabel::Alignment::Center;
  float x = box.x;
  if (align == UILabel::Alignment::Right) x += box.width - w;
  else if (align == UILabel::Alignment::Center) x += (box.width - w) * 0.5f;
  return {x, top - h, w, h};
}

}  // namespace uikit
