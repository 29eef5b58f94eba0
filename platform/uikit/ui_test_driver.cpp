/*
 * Turns objects into screen points and feeds touches at those points into UICamera's static
 * Process functions. The calls that take an object share AtObject, which finds the point, checks
 * what lies on top there and then runs the matching "At" call. Typing skips the camera and drives
 * the UIInput directly. Nothing is stored here: a held touch is known to UICamera by its touchId,
 * so a press, its moves and its release must use the same id.
 */
#include "uikit/ui_test_driver.h"

#include <algorithm>

#include "engine/collider.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_input.h"
#include "uikit/ui_widget.h"

namespace uikit {
namespace {

// Runs `act` at the object's screen point; true when the object itself takes a touch there.
template <class Act>
bool AtObject(engine::GameObject* go, Act&& act) {
  if (!go) return false;
  Vector2 p = UITestDriver::ScreenPointOf(go);
  // Checked before the act, because handlers run by the act may move or hide the object. The act
  // runs even on a miss, so false means that something else may have taken the touch.
  bool hit = UICamera::Raycast(p) == go;
  act(p);
  return hit;
}

// The event camera whose layers hold the object: the UI camera for widgets, a scene camera for 3D objects.
UICamera* TouchCameraSeeing(const engine::GameObject* go) {
  UICamera* main = UICamera::mainCamera();
  // A layer outside 0 to 31 can't be shifted into the mask and gives 0, which matches no camera,
  // so the main camera is used. Layer 5 gives 32.
  int bit = go->layer() >= 0 && go->layer() < 32 ? 1 << go->layer() : 0;
  // Without a main camera this returns null even if others are listed, and ScreenPointOf then uses
  // the static WorldToScreen.
  if (!main || (main->eventMask() & bit) != 0) return main;
  for (UICamera* c : UICamera::list())
    if (c->isActiveAndEnabled() && (c->eventMask() & bit) != 0) return c;
  return main;
}

}  // namespace

engine::GameObject* UITestDriver::Find(std::string_view path) { return engine::GameObject::Find(path); }

Vector2 UITestDriver::ScreenPointOf(engine::GameObject* go) {
  if (!go) return {};
  engine::Transform* t = go->transform();
  Vector3 world = t->position();
  // The collider comes before the widget because the two may have different centres, and it is the
  // collider that takes the touch.
  if (auto* collider = go->GetComponent<engine::Collider>()) {
    world = collider->bounds().center;
  } else if (auto* w = go->GetComponent<UIWidget>()) {
    auto c = w->worldCorners();
    // Midpoint of a diagonal: corners (0, 0) and (100, 40) give (50, 20).
    world = (c[0] + c[2]) * 0.5f;
  }
  UICamera* cam = TouchCameraSeeing(go);
  return cam ? cam->WorldToScreenPoint(world) : UICamera::WorldToScreen(world);
}

bool UITestDriver::Tap(engine::GameObject* go, int touchId) {
  return AtObject(go, [&](Vector2 p) { TapAt(p, touchId); });
}

bool UITestDriver::Tap(std::string_view path, int touchId) { return Tap(Find(path), touchId); }

void UITestDriver::TapAt(Vector2 screen, int touchId) {
  UICamera::ProcessPress(touchId, screen);
  UICamera::ProcessRelease(touchId, screen);
}

bool UITestDriver::Press(engine::GameObject* go, int touchId) {
  return AtObject(go, [&](Vector2 p) { PressAt(p, touchId); });
}

void UITestDriver::PressAt(Vector2 screen, int touchId) { UICamera::ProcessPress(touchId, screen); }
void UITestDriver::MoveTo(Vector2 screen, int touchId) { UICamera::ProcessMove(touchId, screen); }

void UITestDriver::Release(int touchId) {
  // An id with no current touch is ignored.
  if (auto* t = UICamera::GetTouch(touchId)) UICamera::ProcessRelease(touchId, t->pos);
}

void UITestDriver::ReleaseAt(Vector2 screen, int touchId) { UICamera::ProcessRelease(touchId, screen); }

bool UITestDriver::Drag(engine::GameObject* go, Vector2 delta, int steps, int touchId) {
  // The start point is taken once, before the press, so the path doesn't follow the object as it
  // moves.
  return AtObject(go, [&](Vector2 p) { DragAt(p, delta, steps, touchId); });
}

void UITestDriver::DragAt(Vector2 from, Vector2 delta, int steps, int touchId) {
  // Zero or negative steps become one move, which also keeps the division below from dividing by
  // zero.
  steps = std::max(steps, 1);
  UICamera::ProcessPress(touchId, from);
  for (int i = 1; i <= steps; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(steps);
    // Each point is computed from the start, so rounding doesn't add up. A delta of (120, 80) in 4
    // steps visits offsets (30, 20), (60, 40), (90, 60) and (120, 80).
    UICamera::ProcessMove(touchId, from + delta * f);
  }
  UICamera::ProcessRelease(touchId, from + delta);
}

bool UITestDriver::Hover(engine::GameObject* go) {
  return AtObject(go, [&](Vector2 p) { HoverAt(p); });
}

void UITestDriver::HoverAt(Vector2 screen) { UICamera::ProcessHover(screen); }

bool UITestDriver::Scroll(engine::GameObject* go, float delta) {
  return AtObject(go, [&](Vector2 p) { ScrollAt(p, delta); });
}

void UITestDriver::ScrollAt(Vector2 screen, float delta) { UICamera::ProcessScroll(screen, delta); }

void UITestDriver::Type(UIInput* input, std::string_view text, bool submit) {
  if (!input) return;
  input->set_isSelected(true);
  input->Insert(text);
  // Submits while the input is still selected; deselecting comes last.
  if (submit) input->Submit();
  input->set_isSelected(false);
}

bool UITestDriver::Type(std::string_view path, std::string_view text, bool submit) {
  engine::GameObject* go = Find(path);
  UIInput* input = go ? go->GetComponent<UIInput>() : nullptr;
  if (!input) return false;
  Type(input, text, submit);
  // True means that an input was found, not that its validation accepted the text.
  return true;
}

}  // namespace uikit
