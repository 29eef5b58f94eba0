/*
 * Derives a height in UI units from the screen size and the scaling settings, and the transform's
 * scale from that height. activeHeight is the single source: the active width, the pixel size and
 * the scale all follow from it. The scale is applied again on wake, on enabling and in every
 * Update, so a changed screen or setting needs no notice. A root is in the shared list only
 * between OnEnable and OnDisable.
 */
#include "uikit/ui_root.h"

#include <algorithm>
#include <cmath>

#include "engine/screen.h"
#include "engine/transform.h"
#include "uikit/instance_list.h"

namespace uikit {
namespace {
using Roots = InstanceList<UIRoot>;
}  // namespace

const std::vector<UIRoot*>& UIRoot::list() { return Roots::items(); }

int UIRoot::activeHeight() const {
  int sw = std::max(1, engine::Screen::width());
  int sh = std::max(1, engine::Screen::height());
  if (scalingStyle == Scaling::Flexible) {
    // std::clamp needs ordered bounds, so a maximum below the minimum is raised to it and the
    // minimum wins.
    return std::clamp(sh, minimumHeight, std::max(minimumHeight, maximumHeight));
  }
  // Constrained (phones are always "mobile" here).
  float aspect = static_cast<float>(sw) / static_cast<float>(sh);
  float design = static_cast<float>(manualWidth) / static_cast<float>(std::max(1, manualHeight));
  // With both fits the tighter axis decides: a 640 x 960 design on a 640 x 1136 screen (aspect
  // 0.563 < 0.667) gets height 1136, which keeps all 640 units of width visible.
  if (fitWidth && fitHeight) {
    return aspect < design ? static_cast<int>(std::lround(manualWidth / aspect)) : manualHeight;
  }
  if (fitWidth) return static_cast<int>(std::lround(manualWidth / aspect));
  return manualHeight;
}

float UIRoot::activeWidth() const {
  int sh = std::max(1, engine::Screen::height());
  return static_cast<float>(activeHeight()) * engine::Screen::width() / static_cast<float>(sh);
}

float UIRoot::GetPixelSizeAdjustment(int screenHeight) const {
  if (screenHeight <= 0) return 1;
  return static_cast<float>(activeHeight()) / static_cast<float>(screenHeight);
}

float UIRoot::pixelSizeAdjustment() const { return GetPixelSizeAdjustment(engine::Screen::height()); }

void UIRoot::UpdateScale() {
  engine::Transform* t = transform();
  if (!t) return;
  // A height of 960 gives 2 / 960, so the full height spans 2 units in the parent's space.
  float s = 2.0f / static_cast<float>(std::max(1, activeHeight()));
  t->set_localScale({s, s, s});
}

void UIRoot::Awake() { UpdateScale(); }
void UIRoot::OnEnable() {
  Roots::Add(this);
  UpdateScale();
}
void UIRoot::OnDisable() {
  Roots::Remove(this);
}
void UIRoot::Update() { UpdateScale(); }

}  // namespace uikit
