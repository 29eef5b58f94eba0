/*
 * Forwards touch messages to handlers set from code. The constructor registers the methods under
 * their message names, and each one passes its handler this listener's own game object, plus the
 * message's value if it has one. An unset handler makes the message a no-op, since an empty
 * std::function tests false.
 */
#include "uikit/ui_event_listener.h"

namespace uikit {

UIEventListener::UIEventListener() {
  // One table for every listener: a list's rows add several each.
  RegisterMethodsOnce([this] {
    RegisterMethod("OnClick", &UIEventListener::OnClick);
    RegisterMethod("OnDoubleClick", &UIEventListener::OnDoubleClick);
    RegisterMethod("OnPress", &UIEventListener::OnPress);
    RegisterMethod("OnSelect", &UIEventListener::OnSelect);
    RegisterMethod("OnHover", &UIEventListener::OnHover);
    RegisterMethod("OnDrag", &UIEventListener::OnDrag);
    RegisterMethod("OnDragStart", &UIEventListener::OnDragStart);
    RegisterMethod("OnDragEnd", &UIEventListener::OnDragEnd);
    RegisterMethod("OnDrop", &UIEventListener::OnDrop);
    RegisterMethod("OnScroll", &UIEventListener::OnScroll);
  });
}

// `go` is dereferenced, so it must not be null; the OnClick helper in the header tests for that
// first. Repeated calls share one listener, so setting a handler here can displace one set
// elsewhere.
UIEventListener* UIEventListener::Get(engine::GameObject* go) { return go->GetOrAddComponent<UIEventListener>(); }

// Copies of the handler are called, so a handler may replace itself.
void UIEventListener::OnClick() {
  if (VoidDelegate f = onClick) f(gameObject());
}
void UIEventListener::OnDoubleClick() {
  if (VoidDelegate f = onDoubleClick) f(gameObject());
}
void UIEventListener::OnPress(bool pressed) {
  if (BoolDelegate f = onPress) f(gameObject(), pressed);
}
void UIEventListener::OnSelect(bool selected) {
  if (BoolDelegate f = onSelect) f(gameObject(), selected);
}
void UIEventListener::OnHover(bool over) {
  if (BoolDelegate f = onHover) f(gameObject(), over);
}
void UIEventListener::OnDrag(Vector2 delta) {
  if (VectorDelegate f = onDrag) f(gameObject(), delta);
}
void UIEventListener::OnDragStart() {
  if (VoidDelegate f = onDragStart) f(gameObject());
}
void UIEventListener::OnDragEnd() {
  if (VoidDelegate f = onDragEnd) f(gameObject());
}
// The first object passed on is the one dropped upon, the second the one that was dragged.
void UIEventListener::OnDrop(engine::GameObject* dragged) {
  if (ObjectDelegate f = onDrop) f(gameObject(), dragged);
}

void UIEventListener::OnScroll(float delta) {
  if (FloatDelegate f = onScroll) f(gameObject(), delta);
}

}  // namespace uikit
