/*
 * Places an object at a point of a rectangle, which is taken from a container's UIRect, from a
 * container's bare position or from the screen. Start places it once; with runOnlyOnce off, Update
 * does so again each time. Awake and OnDestroy keep the shared list of anchors.
 */
#include "uikit/ui_anchor.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/screen.h"
#include "uikit/ui_camera.h"
#include "uikit/instance_list.h"
#include "uikit/ui_rect.h"

namespace uikit {

namespace {
using Anchors = InstanceList<UIAnchor>;
}  // namespace

const std::vector<UIAnchor*>& UIAnchor::list() { return Anchors::items(); }

void UIAnchor::Awake() { Anchors::Add(this); }

void UIAnchor::OnDestroy() {
  Anchors::Remove(this);
}

// Keeps a deleted anchor from staying in the list as a dangling pointer. In a destructor the call
// reaches UIAnchor's own OnDestroy.
UIAnchor::~UIAnchor() { OnDestroy(); }

void UIAnchor::Update() {
  if (!runOnlyOnce) Apply();
}

void UIAnchor::Apply() {
  engine::Transform* t = transform();
  if (!t) return;
  Vector3 bl, tr;
  bool screen = true;
  UIRect* rect = container ? container->GetComponent<UIRect>() : nullptr;
  if (rect) {
    auto c = rect->worldCorners();
    bl = c[0];
    tr = c[2];
    screen = false;
  } else if (container) {
    // No rectangle, so the size is zero and side and relativeOffset have no effect.
    bl = tr = container->transform()->position();
    screen = false;
  } else {
    bl = UICamera::ScreenToWorld({0, 0});
    tr = UICamera::ScreenToWorld({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
  }
  // Sides name only the axis they move; the other stays at the middle.
  float fx = 0.5f, fy = 0.5f;
  switch (side) {
    case Side::BottomLeft: fx = 0; fy = 0; break;
    case Side::Left: fx = 0; break;
    case Side::TopLeft: fx = 0; fy = 1; break;
    case Side::Top: fy = 1; break;
    case Side::TopRight: fx = 1; fy = 1; break;
    case Side::Right: fx = 1; break;
    case Side::BottomRight: fx = 1; fy = 0; break;
    case Side::Bottom: fy = 0; break;
    case Side::Center: break;
  }
  Vector3 size = tr - bl;
  // With left edge -100, width 200, side Right and a relative x of -0.1, x is -100 + 200 * 0.9 =
  // 80. The object keeps its own z.
  Vector3 p(bl.x + size.x * (fx + relativeOffset.x), bl.y + size.y * (fy + relativeOffset.y), t->position().z);
  if (screen) {
    float k = UICamera::WorldUnitsPerPixel();
    p.x += pixelOffset.x * k;
    p.y += pixelOffset.y * k;
  } else {
    // The offset follows the container's rotation and scale.
    Vector3 off = container->transform()->TransformVector(Vector3(pixelOffset.x, pixelOffset.y, 0));
    p.x += off.x;
    p.y += off.y;
  }
  t->set_position(p);
  if (runOnlyOnce) set_enabled(false);
}

}  // namespace uikit
