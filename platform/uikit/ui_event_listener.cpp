#include "uikit/ui_event_listener.h"

namespace uikit {

UIEventListener::UIEventListener() {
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
}

UIEventListener* UIEventListener::Get(engine::GameObject* go) { return go->GetOrAddComponent<UIEventListener>(); }

// Copies of the handler are called, so a handler may replace itself.
void UIEventListener::OnClick() {
  if (auto f = onClick) f(gameObject());
}
void UIEventListener::OnDoubleClick() {
  if (auto f = onDoubleClick) f(gameObject());
}
void UIEventListener::OnPress(bool pressed) {
  if (auto f = onPress) f(gameObject(), pressed);
}
void UIEventListener::OnSelect(bool selected) {
  if (auto f = onSelect) f(gameObject(), selected);
}
void UIEventListener::OnHover(bool over) {
  if (auto f = onHover) f(gameObject(), over);
}
void UIEventListener::OnDrag(Vector2 delta) {
  if (auto f = onDrag) f(gameObject(), delta);
}
void UIEventListener::OnDragStart() {
  if (auto f = onDragStart) f(gameObject());
}
void UIEventListener::OnDragEnd() {
  if (auto f = onDragEnd) f(gameObject());
}
void UIEventListener::OnDrop(engine::GameObject* dragged) {
  if (auto f = onDrop) f(gameObject(), dragged);
}

void UIEventListener::OnScroll(float delta) {
  if (auto f = onScroll) f(gameObject(), delta);
}

}  // namespace uikit
