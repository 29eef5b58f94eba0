#include "uikit/ui_test_driver.h"

#include <algorithm>

#include "engine/collider.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_input.h"
#include "uikit/ui_widget.h"

namespace uikit {

engine::GameObject* UITestDriver::Find(std::string_view path) { return engine::GameObject::Find(path); }

Vector2 UITestDriver::ScreenPointOf(engine::GameObject* go) {
  if (!go) return {};
  engine::Transform* t = go->transform();
  Vector3 world = t->position();
  if (auto* collider = go->GetComponent<engine::Collider>()) {
    world = collider->bounds().center;
  } else if (auto* w = go->GetComponent<UIWidget>()) {
    auto c = w->worldCorners();
    world = (c[0] + c[2]) * 0.5f;
  }
  return UICamera::WorldToScreen(world);
}

bool UITestDriver::Tap(engine::GameObject* go, int touchId) {
  if (!go) return false;
  Vector2 p = ScreenPointOf(go);
  bool hit = UICamera::Raycast(p) == go;
  TapAt(p, touchId);
  return hit;
}

bool UITestDriver::Tap(std::string_view path, int touchId) { return Tap(Find(path), touchId); }

void UITestDriver::TapAt(Vector2 screen, int touchId) {
  UICamera::ProcessPress(touchId, screen);
  UICamera::ProcessRelease(touchId, screen);
}

bool UITestDriver::Press(engine::GameObject* go, int touchId) {
  if (!go) return false;
  Vector2 p = ScreenPointOf(go);
  bool hit = UICamera::Raycast(p) == go;
  PressAt(p, touchId);
  return hit;
}

void UITestDriver::PressAt(Vector2 screen, int touchId) { UICamera::ProcessPress(touchId, screen); }
void UITestDriver::MoveTo(Vector2 screen, int touchId) { UICamera::ProcessMove(touchId, screen); }

void UITestDriver::Release(int touchId) {
  if (auto* t = UICamera::GetTouch(touchId)) UICamera::ProcessRelease(touchId, t->pos);
}

void UITestDriver::ReleaseAt(Vector2 screen, int touchId) { UICamera::ProcessRelease(touchId, screen); }

bool UITestDriver::Drag(engine::GameObject* go, Vector2 delta, int steps, int touchId) {
  if (!go) return false;
  Vector2 p = ScreenPointOf(go);
  bool hit = UICamera::Raycast(p) == go;
  DragAt(p, delta, steps, touchId);
  return hit;
}

void UITestDriver::DragAt(Vector2 from, Vector2 delta, int steps, int touchId) {
  steps = std::max(steps, 1);
  UICamera::ProcessPress(touchId, from);
  for (int i = 1; i <= steps; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(steps);
    UICamera::ProcessMove(touchId, from + delta * f);
  }
  UICamera::ProcessRelease(touchId, from + delta);
}

bool UITestDriver::Hover(engine::GameObject* go) {
  if (!go) return false;
  Vector2 p = ScreenPointOf(go);
  bool hit = UICamera::Raycast(p) == go;
  HoverAt(p);
  return hit;
}

void UITestDriver::HoverAt(Vector2 screen) { UICamera::ProcessHover(screen); }

bool UITestDriver::Scroll(engine::GameObject* go, float delta) {
  if (!go) return false;
  Vector2 p = ScreenPointOf(go);
  bool hit = UICamera::Raycast(p) == go;
  ScrollAt(p, delta);
  return hit;
}

void UITestDriver::ScrollAt(Vector2 screen, float delta) { UICamera::ProcessScroll(screen, delta); }

void UITestDriver::Type(UIInput* input, std::string_view text, bool submit) {
  if (!input) return;
  input->set_isSelected(true);
  input->Insert(text);
  if (submit) input->Submit();
  input->set_isSelected(false);
}

bool UITestDriver::Type(std::string_view path, std::string_view text, bool submit) {
  engine::GameObject* go = Find(path);
  UIInput* input = go ? go->GetComponent<UIInput>() : nullptr;
  if (!input) return false;
  Type(input, text, submit);
  return true;
}

}  // namespace uikit
