/*
 * Turns drags into a clamped distance along one axis and places the target at its start position
 * plus that distance. OnDrag converts pixels to design units, MoveTo decides from the speed
 * whether the movement coasts on, and Move does the clamping, placing and callbacks. Update feeds
 * coasting steps into the same Move, so limits and callbacks work alike for finger and coasting.
 */
#include "widgets/controls/drag_region.h"

#include <cmath>

#include "engine/bound_call.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "uikit/ui_event_listener.h"
#include "widgets/kit/ui_fitting.h"

DragRegion::DragRegion() { RegisterMethod<DragRegion, bool>("OnPress", &DragRegion::OnPress); }

void DragRegion::Start() {
  // This position is distance 0; later positions are computed from it and not from where the
  // target currently is.
  if (_dragTarget) _targetCachePos = _dragTarget->localPosition();
  uikit::UIEventListener::Get(gameObject())->onDrag = engine::Bind(
      this, [](DragRegion* self, engine::GameObject* go, engine::Vector2 delta) { self->OnDrag(go, delta); });
  if (uikit::UIWidget* rect = _WgRect.get()) {
    const std::array<engine::Vector3, 4> corners = rect->localCorners();
    const engine::Vector3 p = transform()->localPosition();
    if (_direction == direction::horizontal) {
      _maxMoveDis = corners[1].x - p.x;
      _minMoveDis = p.x - corners[3].x;
    } else {
      _maxMoveDis = corners[1].y - p.y;
      _minMoveDis = p.y - corners[3].y;
    }
  }
}

void DragRegion::OnPress(bool pressed) {
  if (pressed) _startDragTime = engine::Time::time();
  if (_onPressFunc.get()) _onPressFunc.get()(pressed);
}

void DragRegion::OnDrag(engine::GameObject* /*obj*/, engine::Vector2 delta) {
  IUIFitting* fit = gameObject()->GetComponentInParent<IUIFitting>(true);
  float offset = 0;
  if (_direction == direction::horizontal) {
    // With 640 design units across a 320 pixel screen, a drag of 5 pixels gives 640 * 5 / 320 = 10
    // units. Without a fitting above this object, pixels are used as they are.
    offset = fit ? fit->FixedScreenWidth() * delta.x / static_cast<float>(engine::Screen::width()) : delta.x;
  } else {
    offset = fit ? fit->FixedScreenHeight() * delta.y / static_cast<float>(engine::Screen::height()) : delta.y;
  }
  MoveTo(offset);
}

void DragRegion::MoveTo(float offset) {
  _moveSpeed = offset;
  // Time counts from the press, not from the previous drag, so the same offset counts as slower
  // the longer the finger has been down. The 0.01 floor avoids dividing by zero when both fall in
  // one frame.
  float dt = engine::Time::time() - _startDragTime;
  if (!(dt > 0)) dt = 0.01f;
  const float speed = std::fabs(offset) / dt;
  // The ratio is used as seconds of coasting: 12 units in 0.1 s are 120 per second, and against a
  // limit of 30 that gives 4 s.
  _accelerationTime = speed > _maxSpeed ? speed / _maxSpeed : 0;
  Move(offset);
}

void DragRegion::Move(float offset) {
  const float old = _moveDistance;
  float now = old + offset;
  float applied = offset;
  bool hitLimit = false;
  if (now > _maxMoveDis) {
    now = _maxMoveDis;
    applied = _maxMoveDis - old;
    _accelerationTime = 0;
    hitLimit = true;
  }
  if (now < _minMoveDis) {
    now = _minMoveDis;
    applied = _minMoveDis - old;
    _accelerationTime = 0;
    hitLimit = true;
  }
  _moveDistance = now;
  // Already at the limit, so neither callback runs again; the finish callback fires on the move
  // that reaches past the limit.
  if (now == old) return;
  engine::Transform* target = _dragTarget.get();
  if (target) {
    if (_direction == direction::horizontal)
      _targetTempPos.x = now + _targetCachePos.x;
    else
      _targetTempPos.y = now + _targetCachePos.y;
    _targetTempPos.z = _targetCachePos.z;
    target->set_localPosition(_targetTempPos);
  }
  if (_onDragFunc.get()) _onDragFunc.get()(target ? target->gameObject() : nullptr, applied);
  if (hitLimit && _onDragFinishFunc.get()) _onDragFinishFunc.get()();
}

void DragRegion::Update() {
  if (_accelerationTime <= 0) return;
  const float dt = engine::Time::deltaTime();
  _accelerationTime -= dt;
  // The coasting speed stays constant until the time runs out: an offset of 12 with factor 20
  // moves 24 units in a 0.1 s frame.
  Move(_moveSpeed * dt * _speedFactor);
}

// ---- DragMessage ----

DragMessage::DragMessage() {
  RegisterMethod<DragMessage, engine::Vector2>("OnDrag", &DragMessage::OnDrag);
  RegisterMethod<DragMessage, bool>("OnPress", &DragMessage::OnPress);
}

void DragMessage::OnDrag(engine::Vector2 delta) {
  // Both flags start out false, so a relay passes nothing on until it is told to.
  if (_msgDrag && _messageTarget) _messageTarget->SendMessage("OnDrag", delta);
}

void DragMessage::OnPress(bool isPressed) {
  if (_msgPress && _messageTarget) _messageTarget->SendMessage("OnPress", isPressed);
}
