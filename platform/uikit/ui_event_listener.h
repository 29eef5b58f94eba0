#pragma once
// Per-object touch handlers set from code: UIEventListener::Get(go)->onClick
// = ...; assigning a handler replaces the previous one. The handlers and the
// parameter are not copied by Instantiate: a copy's listener starts empty.
#include <any>
#include <functional>
#include <utility>

#include "engine/behaviour.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/not_copied.h"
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

  engine::NotCopied<std::any> parameter;
  engine::NotCopiedOnDemand<VoidDelegate> onClick;
  engine::NotCopiedOnDemand<VoidDelegate> onDoubleClick;
  engine::NotCopiedOnDemand<BoolDelegate> onPress;
  engine::NotCopiedOnDemand<BoolDelegate> onSelect;
  engine::NotCopiedOnDemand<BoolDelegate> onHover;
  engine::NotCopiedOnDemand<VectorDelegate> onDrag;
  engine::NotCopiedOnDemand<VoidDelegate> onDragStart;
  engine::NotCopiedOnDemand<VoidDelegate> onDragEnd;
  engine::NotCopiedOnDemand<ObjectDelegate> onDrop;
  engine::NotCopiedOnDemand<FloatDelegate> onScroll;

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

// A tap on `go` runs `fn` on `owner` while the owner lives (engine::Bind: a
// member or a callable taking the owner, with or without the tapped object);
// it replaces the tap's handler. No `go`: nothing.
template <class T, class Fn>
void OnClick(engine::GameObject* go, T* owner, Fn fn) {
  if (go) UIEventListener::Get(go)->onClick = engine::Bind(owner, std::move(fn));
}

}  // namespace uikit
