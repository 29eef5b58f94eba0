#pragma once
// Finger drags on a touch area turned into a one-axis movement of another
// object (a strip, a slider knob) within a range, coasting a little after a
// fast flick. Drags arrive in screen pixels and are converted to design
// units, so the feel is the same on every screen. DragMessage passes one
// object's presses and drags on to another; DragOutEdge is kept for prefabs.
#include <functional>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "engine/transform.h"
#include "uikit/ui_widget.h"

class DragRegion : public engine::Behaviour {
 public:
  enum class direction { horizontal = 0, vertical = 1 };
  using onDrag = std::function<void(engine::GameObject* obj, float delta)>;
  using onPress = std::function<void(bool pressed)>;
  using onDragFinish = std::function<void()>;

  DragRegion();
  DragRegion(const DragRegion&) = default;

  float _maxMoveDis = 0;
  float _minMoveDis = 0;
  engine::Ref<engine::Transform> _dragTarget;
  direction _direction = direction::horizontal;
  engine::NotCopied<onDrag> _onDragFunc;
  engine::NotCopied<onPress> _onPressFunc;
  engine::NotCopied<onDragFinish> _onDragFinishFunc;
  float _maxSpeed = 30;
  float _speedFactor = 20;
  engine::Ref<uikit::UIWidget> _WgRect;

  float MaxMoveDis() const { return _maxMoveDis; }
  void set_MaxMoveDis(float v) { _maxMoveDis = v; }
  float MinMoveDis() const { return _minMoveDis; }
  void set_MinMoveDis(float v) { _minMoveDis = v; }
  float MaxMoveSpeed() const { return _maxSpeed; }
  void set_MaxMoveSpeed(float v) { _maxSpeed = v; }
  direction Direction() const { return _direction; }
  void set_Direction(direction d) { _direction = d; }
  float SpeedFactor() const { return _speedFactor; }
  void set_SpeedFactor(float v) { _speedFactor = v; }

  void OnPress(bool pressed);
  // The kit's own drag message; drags come through the event listener instead.
  void OnDrag(engine::Vector2 /*delta*/) {}
  void OnDrag(engine::GameObject* obj, engine::Vector2 delta);
  void MoveTo(float offset);
  void Move(float offset);

  float moveDistance() const { return _moveDistance; }
  float accelerationTime() const { return _accelerationTime; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_dragTarget);
    v.Visit(_WgRect);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 _targetCachePos;
  engine::Vector3 _targetTempPos;
  float _moveDistance = 0;
  float _moveSpeed = 0;
  float _accelerationTime = 0;
  float _startDragTime = 0;
};

class DragMessage : public engine::Behaviour {
 public:
  DragMessage();
  DragMessage(const DragMessage&) = default;
  engine::Ref<engine::GameObject> _messageTarget;
  bool _msgDrag = false;
  bool _msgPress = false;
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool isPressed);
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_messageTarget); }
};

class DragOutEdge : public engine::Behaviour {
 public:
  DragOutEdge() = default;
  DragOutEdge(const DragOutEdge&) = default;
};
