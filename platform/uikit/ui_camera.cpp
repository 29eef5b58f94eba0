#include "uikit/ui_camera.h"

#include <algorithm>
#include <climits>

#include "engine/screen.h"
#include "engine/time.h"
#include "engine/world.h"
#include "uikit/instance_list.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_widget.h"

namespace uikit {
namespace {

using Cameras = InstanceList<UICamera>;

struct LastClick {
  engine::Ref<engine::GameObject> target;
  double time = -1;
};
LastClick& lastClick() {
  static LastClick c;
  return c;
}

int DepthOf(engine::GameObject* go) {
  if (auto* w = go->GetComponent<UIWidget>()) return w->raycastDepth();
  int best = INT_MAX;
  for (UIWidget* w : go->GetComponentsInChildren<UIWidget>()) {
    if (w->enabled()) best = std::min(best, w->raycastDepth());
  }
  if (best != INT_MAX) return best;
  if (UIPanel* p = UIPanel::Find(go->transform())) return p->depth() * 1000;
  return 0;
}

bool InsideClipping(engine::GameObject* go, Vector3 world) {
  for (UIPanel* p = UIPanel::Find(go->transform()); p;) {
    if (!p->IsVisible(world)) return false;
    engine::Transform* up = p->transform()->parent();
    p = up ? UIPanel::Find(up) : nullptr;
  }
  return true;
}

void Walk(engine::GameObject* go, Vector2 screen, engine::GameObject*& best, int& best_depth,
          UICamera::RaycastHit& hit) {
  if (!go->activeInHierarchy()) return;
  if (auto* box = go->GetComponent<BoxCollider>(); box && box->enabled) {
    Vector3 world = UICamera::ScreenToWorld(screen);
    world.z = go->transform()->position().z;
    if (box->ContainsWorldPoint(world) && InsideClipping(go, world)) {
      int d = DepthOf(go);
      // Equal depths: the later object draws on top.
      if (!best || d >= best_depth) {
        best = go;
        best_depth = d;
        hit.collider = box;
        hit.point = world;
      }
    }
  }
  for (auto& child : go->children()) Walk(child.get(), screen, best, best_depth, hit);
}

}  // namespace

const std::vector<UICamera*>& UICamera::list() { return Cameras::items(); }

UICamera* UICamera::mainCamera() {
  for (UICamera* c : Cameras::items())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

float UICamera::worldUnitsPerPixel() const {
  return 2.0f * orthographicSize / static_cast<float>(std::max(1, engine::Screen::height()));
}

Vector3 UICamera::ScreenToWorldPoint(Vector2 screen) const {
  Vector3 origin = transform() ? transform()->position() : Vector3::zero();
  float k = worldUnitsPerPixel();
  return {origin.x + (screen.x - engine::Screen::width() * 0.5f) * k,
          origin.y + (screen.y - engine::Screen::height() * 0.5f) * k, origin.z};
}

Vector2 UICamera::WorldToScreenPoint(Vector3 world) const {
  Vector3 origin = transform() ? transform()->position() : Vector3::zero();
  float k = worldUnitsPerPixel();
  return {(world.x - origin.x) / k + engine::Screen::width() * 0.5f,
          (world.y - origin.y) / k + engine::Screen::height() * 0.5f};
}

float UICamera::WorldUnitsPerPixel() {
  if (UICamera* c = mainCamera()) return c->worldUnitsPerPixel();
  return 2.0f / static_cast<float>(std::max(1, engine::Screen::height()));
}

Vector3 UICamera::ScreenToWorld(Vector2 screen) {
  if (UICamera* c = mainCamera()) return c->ScreenToWorldPoint(screen);
  float k = WorldUnitsPerPixel();
  return {(screen.x - engine::Screen::width() * 0.5f) * k, (screen.y - engine::Screen::height() * 0.5f) * k, 0};
}

Vector2 UICamera::WorldToScreen(Vector3 world) {
  if (UICamera* c = mainCamera()) return c->WorldToScreenPoint(world);
  float k = WorldUnitsPerPixel();
  return {world.x / k + engine::Screen::width() * 0.5f, world.y / k + engine::Screen::height() * 0.5f};
}

engine::GameObject* UICamera::Raycast(Vector2 screen) {
  engine::GameObject* best = nullptr;
  int best_depth = INT_MIN;
  RaycastHit hit;
  for (auto& root : engine::World::Instance().roots()) Walk(root.get(), screen, best, best_depth, hit);
  if (best) {
    lastHit = hit;
    lastWorldPosition = hit.point;
  }
  return best;
}

std::map<int, UICamera::MouseOrTouch>& UICamera::Touches() {
  static std::map<int, MouseOrTouch> touches;
  return touches;
}

UICamera::MouseOrTouch* UICamera::GetTouch(int touchId) {
  auto it = Touches().find(touchId);
  return it == Touches().end() ? nullptr : &it->second;
}

bool UICamera::isDragging() {
  for (auto& [id, t] : Touches())
    if (t.dragStarted) return true;
  return false;
}

void UICamera::Notify(engine::GameObject* go, std::string_view name, const std::any& arg) {
  if (go && go->alive() && go->activeInHierarchy()) go->SendMessage(name, arg);
  engine::GameObject* g = genericEventHandler.get();
  if (g && g != go && g->activeInHierarchy()) g->SendMessage(name, arg);
}

void UICamera::SetSelection(engine::GameObject* go) {
  engine::GameObject* old = selectedObject.get();
  if (old == go) return;
  selectedObject = go;
  if (old) Notify(old, "OnSelect", false);
  if (go) Notify(go, "OnSelect", true);
}

void UICamera::ProcessPress(int touchId, Vector2 screen) {
  if (GetTouch(touchId)) ProcessRelease(touchId, screen);
  if (!allowMultiTouch && !Touches().empty()) return;
  MouseOrTouch& t = Touches()[touchId];
  t = MouseOrTouch{};
  t.touchId = touchId;
  t.pos = t.lastPos = screen;
  t.pressTime = engine::Time::realtimeSinceStartup();
  engine::GameObject* hit = Raycast(screen);
  t.current = hit;
  t.pressed = hit;
  t.dragged = hit;
  lastTouchPosition = screen;
  currentTouch = &t;
  currentTouchID = touchId;
  current = mainCamera();
  hoveredObject = hit;
  if (hit) Notify(hit, "OnPress", true);
  // The press may have changed the scene: look the touch up again.
  if (MouseOrTouch* again = GetTouch(touchId)) {
    SetSelection(again->pressed.get());
  }
  currentTouch = nullptr;
}

void UICamera::ProcessMove(int touchId, Vector2 screen) {
  MouseOrTouch* t = GetTouch(touchId);
  if (!t) return;
  t->lastPos = t->pos;
  t->delta = screen - t->pos;
  t->pos = screen;
  t->totalDelta = t->totalDelta + t->delta;
  t->current = Raycast(screen);
  lastTouchPosition = screen;
  currentTouch = t;
  currentTouchID = touchId;
  if (t->totalDelta.magnitude() > touchClickThreshold) t->clickNotification = ClickNotification::None;
  engine::GameObject* pressed = t->pressed.get();
  if (pressed) {
    Vector2 delta = t->delta;
    if (!t->dragStarted && t->totalDelta.magnitude() > touchDragThreshold) {
      t->dragStarted = true;
      // The movement before the start counts too, so drags move by the full distance.
      delta = t->totalDelta;
      Notify(pressed, "OnDragStart");
    }
    if (t->dragStarted && (delta.x != 0 || delta.y != 0)) Notify(pressed, "OnDrag", delta);
  }
  currentTouch = nullptr;
}

void UICamera::ProcessRelease(int touchId, Vector2 screen) {
  MouseOrTouch* t = GetTouch(touchId);
  if (!t) return;
  if (screen.x != t->pos.x || screen.y != t->pos.y) ProcessMove(touchId, screen);
  t = GetTouch(touchId);
  if (!t) return;
  MouseOrTouch touch = *t;
  Touches().erase(touchId);
  currentTouch = &touch;
  currentTouchID = touchId;
  lastTouchPosition = screen;
  engine::GameObject* under = Raycast(screen);
  touch.current = under;
  engine::GameObject* pressed = touch.pressed.get();
  if (touch.dragStarted) {
    if (pressed) Notify(pressed, "OnDragEnd");
    if (under) Notify(under, "OnDrop", pressed);
  }
  if (pressed) {
    Notify(pressed, "OnPress", false);
    bool click = under == pressed && touch.clickNotification != ClickNotification::None;
    if (click && touch.pressed) {
      Notify(pressed, "OnClick");
      double now = engine::Time::realtimeAsDouble();
      LastClick& last = lastClick();
      if (last.target.get() == pressed && last.time >= 0 && now - last.time < doubleClickTime) {
        Notify(pressed, "OnDoubleClick");
        last.time = -1;
      } else {
        last.target = pressed;
        last.time = now;
      }
    }
  }
  currentTouch = nullptr;
  hoveredObject = under;
}

void UICamera::Reset() {
  Touches().clear();
  allowMultiTouch = true;
  currentTouch = nullptr;
  currentTouchID = -100;
  current = nullptr;
  hoveredObject = nullptr;
  selectedObject = nullptr;
  genericEventHandler = nullptr;
  lastHit = {};
  lastClick() = {};
}

UICamera::~UICamera() { OnDisable(); }

void UICamera::OnEnable() {
  Cameras::Add(this);
}

void UICamera::OnDisable() {
  Cameras::Remove(this);
}

}  // namespace uikit
