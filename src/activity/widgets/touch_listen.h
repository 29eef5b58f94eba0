#pragma once
// Hooks a behaviour's OnClick, OnDrag and OnPress to the touches on its own
// object, for the icons and rows that pass drags on to their list.
#include "engine/game_object.h"
#include "engine/math.h"
#include "uikit/ui_event_listener.h"

namespace activity_ui {

template <class T>
void ListenTouches(T* self) {
  engine::Ref<T> ref(self);
  auto* listener = uikit::UIEventListener::Get(self->gameObject());
  listener->onClick = [ref](engine::GameObject*) {
    if (ref) ref->OnClick();
  };
  listener->onDrag = [ref](engine::GameObject*, engine::Vector2 delta) {
    if (ref) ref->OnDrag(delta);
  };
  listener->onPress = [ref](engine::GameObject*, bool pressed) {
    if (ref) ref->OnPress(pressed);
  };
}

}  // namespace activity_ui
