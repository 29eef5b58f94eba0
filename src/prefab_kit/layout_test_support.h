#pragma once
// What the screens' layout tests measure: where a screen's widgets lie against
// its frame and against one another, and whether a text reads on its ground.
// Header only, for the tests of the screens.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/bounds.h"
#include "engine/math.h"
#include "engine/transform.h"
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
  if (label->width() <= 0 || label->height() <= 0) return box;
  const float kx = box.size.x / static_cast<float>(label->width()), ky = box.size.y / static_cast<float>(label->height());
  const float w = std::min(label->printedSize().x * kx, box.size.x), h = std::min(label->printedSize().y * ky, box.size.y);
  const engine::Vector2 po = label->pivotOffset();
  uikit::UILabel::Alignment align = label->alignment();
  if (align == uikit::UILabel::Alignment::Automatic)
    align = po.x < 0.25f   ? uikit::UILabel::Alignment::Left
            : po.x > 0.75f ? uikit::UILabel::Alignment::Right
                           : uikit::UILabel::Alignment::Center;
  const float x0 = align == uikit::UILabel::Alignment::Left    ? box.min().x
                   : align == uikit::UILabel::Alignment::Right ? box.max().x - w
                                                               : box.center.x - w / 2;
  const float top = po.y > 0.75f ? box.max().y : po.y < 0.25f ? box.min().y + h : box.center.y + h / 2;
  engine::Bounds printed;
  printed.SetMinMax({x0, top - h, box.center.z}, {x0 + w, top, box.center.z});
  return printed;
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

// Empty when `inner` lies inside `outer` (within half a pixel), else which sides
// it crosses and by how much.
inline std::string Overhang(const engine::Bounds& outer, const engine::Bounds& inner) {
  constexpr float kSlack = 0.5f;
  std::ostringstream out;
  auto side = [&](const char* name, float by) {
    if (by > kSlack) out << name << " by " << std::lround(by) << " ";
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
inline float Contrast(engine::Color a, engine::Color b) {
  auto linear = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  auto luminance = [&](engine::Color c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace prefab_kit::layout
