#pragma once
// Hooks a behaviour's OnClick, OnDrag and OnPress to the touches on its own
// object, for the icons and rows that pass drags on to their list.
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "uikit/ui_event_listener.h"

namespace activity_ui {

template <class T>
void ListenTouches(T* self) {
  auto* listener = uikit::UIEventListener::Get(self->gameObject());
  listener->onClick = engine::Bind(self, [](T* t) { t->OnClick(); });
  listener->onDrag = engine::Bind(self, [](T* t, engine::GameObject*, engine::Vector2 delta) { t->OnDrag(delta); });
  listener->onPress = engine::Bind(self, [](T* t, engine::GameObject*, bool pressed) { t->OnPress(pressed); });
}

}  // namespace activity_ui
