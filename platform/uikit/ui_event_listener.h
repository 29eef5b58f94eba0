#pragma once
// Per-object touch handlers set from code: UIEventListener::Get(go)->onClick
// = ...; assigning a handler replaces the previous one.
#include <any>
#include <functional>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "uikit/ui_types.h"

namespace uikit {

class UIEventListener : public engine::Behaviour {
 public:
  using VoidDelegate = std::function<void(engine::GameObject*)>;
  using BoolDelegate = std::function<void(engine::GameObject*, bool)>;
  using VectorDelegate = std::function<void(engine::GameObject*, Vector2)>;
  using ObjectDelegate = std::function<void(engine::GameObject*, engine::GameObject*)>;
  using FloatDelegate = std::function<void(engine::GameObject*, float)>;

  UIEventListener();
  UIEventListener(const UIEventListener&) = default;

  // The listener on `go`, added when missing.
  static UIEventListener* Get(engine::GameObject* go);

  std::any parameter;
  VoidDelegate onClick;
  VoidDelegate onDoubleClick;
  BoolDelegate onPress;
  BoolDelegate onSelect;
  BoolDelegate onHover;
  VectorDelegate onDrag;
  VoidDelegate onDragStart;
  VoidDelegate onDragEnd;
  ObjectDelegate onDrop;
  FloatDelegate onScroll;

  void OnClick();
  void OnDoubleClick();
  void OnPress(bool pressed);
  void OnSelect(bool selected);
  void OnHover(bool over);
  void OnDrag(Vector2 delta);
  void OnDragStart();
  void OnDragEnd();
  void OnDrop(engine::GameObject* dragged);
  void OnScroll(float delta);
};

}  // namespace uikit
