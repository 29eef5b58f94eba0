#pragma once
// What the screens' layout tests measure: where a screen's widgets lie against
// its frame and against one another, and whether a text reads on its ground.
// Header only, for the tests of the screens.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/bounds.h"
#include "engine/luminance.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "uikit/printed_text.h"
#include "uikit/ui_label.h"
#include "uikit/ui_math.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

namespace prefab_kit::layout {

// The rectangle of the shown widgets under `t` (itself included), in the space of its
// tree's root (the UI root's units: pixels of the virtual screen).
inline engine::Bounds Area(const engine::Transform* t) {
  return uikit::UIMath::CalculateRelativeWidgetBounds(t ? t->root() : nullptr, t, false);
}

// Where a label's printed text lies in its box, as the kit lays it (a short text in a wide box
// leaves the rest of the box bare), in the space of its tree's root.
inline engine::Bounds PrintedArea(const uikit::UILabel* label) {
  const engine::Bounds box = Area(label->transform());
  const engine::Rect printed = uikit::PrintedIn(*label, label->printedSize(),
                                                {box.min().x, box.min().y, box.size.x, box.size.y}, true);
  engine::Bounds out;
  out.SetMinMax({printed.x, printed.y, box.center.z}, {printed.xMax(), printed.yMax(), box.center.z});
  return out;
}

// Whether a tab made with its lit plate ("On", widgets' ChosenTab) is drawn as the chosen one.
inline bool LitTab(const engine::GameObject* tab) {
  const engine::Transform* on = tab ? tab->transform()->Find("On") : nullptr;
  return on && on->gameObject()->activeInHierarchy();
}

// Where a clipping panel shows its widgets, in the space of its tree's root.
inline engine::Bounds ClipArea(const uikit::UIPanel* panel) {
  const engine::Transform* t = panel->transform();
  const engine::Transform* root = t->root();
  const auto corners = panel->localCorners();
  engine::Bounds area(root->InverseTransformPoint(t->TransformPoint(corners[0])), {});
  for (const engine::Vector3& c : corners) area.Encapsulate(root->InverseTransformPoint(t->TransformPoint(c)));
  return area;
}

// Empty when `inner` lies inside `outer` (but for the looks' slack, uikit::kRoomSlack), else
// which sides it crosses and by how much.
inline std::string Overhang(const engine::Bounds& outer, const engine::Bounds& inner) {
  std::ostringstream out;
  auto side = [&](const char* name, float by) {
    if (by > uikit::kRoomSlack) out << name << " by " << std::lround(by) << " ";
  };
  side("left", outer.min().x - inner.min().x);
  side("right", inner.max().x - outer.max().x);
  side("bottom", outer.min().y - inner.min().y);
  side("top", inner.max().y - outer.max().y);
  return out.str();
}
inline std::string Overhang(const engine::Transform* outer, const engine::Transform* inner) {
  return Overhang(Area(outer), Area(inner));
}

// True when the two rectangles share more than a pixel's width both ways.
inline bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
  const float x = std::min(a.max().x, b.max().x) - std::max(a.min().x, b.min().x);
  const float y = std::min(a.max().y, b.max().y) - std::max(a.min().y, b.min().y);
  return x > 1.0f && y > 1.0f;
}
inline bool Overlap(const engine::Transform* a, const engine::Transform* b) { return Overlap(Area(a), Area(b)); }

// Empty when `content` lies on the ground ("bg") of the shared popup frame `frame` and
// clear of its title bar and rollers, else what it crosses.
inline std::string OffFrame(const engine::Transform* frame, const engine::Transform* content) {
  if (frame == nullptr || content == nullptr) return "no frame or content";
  const engine::Transform* ground = frame->Find("bg");
  if (ground == nullptr) return "a frame without its ground";
  std::string out = Overhang(ground, content);
  if (!out.empty()) {
    out = "off the ground: " + out;
    // Which widgets cross it, to say where to look.
    for (const uikit::UIWidget* w : content->gameObject()->GetComponentsInChildren<uikit::UIWidget>(false))
      if (w->enabled() && !Overhang(Area(ground), Area(w->transform()->gameObject()->transform())).empty() &&
          w->transform()->childCount() == 0)
        out += "[" + w->gameObject()->name() + "]";
  }
  for (const char* part : {"top/title_bar", "top/roller", "bottom/roller"})
    if (const engine::Transform* t = frame->Find(part); t && t->gameObject()->activeInHierarchy() && Overlap(t, content))
      out += std::string(out.empty() ? "" : "; ") + "under " + part;
  return out;
}

// The contrast of two colours as a reader sees it: 1 for the same colour, 21
// for black on white; text wants 4.5 or more.
inline float Contrast(engine::Color a, engine::Color b) { return static_cast<float>(engine::ContrastRatio(a, b)); }

}  // namespace prefab_kit::layout
