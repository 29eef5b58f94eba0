/*
 * Connects a row's listener or a button's tap component to another object or a plain function.
 */
#include "social/social_touch.h"

#include "uikit/ui_event_listener.h"

namespace social_touch {

void Forward(engine::GameObject* row, Target target) {
  // A null row or target leaves the row without handlers.
  if (!row || !target) return;
  auto* listener = uikit::UIEventListener::Get(row);
  listener->onPress = [target](engine::GameObject* go, bool pressed) {
    if (engine::GameObject* to = go ? target(go) : nullptr) to->SendMessage("OnPress", pressed);
  };
  listener->onDrag = [target](engine::GameObject* go, engine::Vector2 delta) {
    if (engine::GameObject* to = go ? target(go) : nullptr) to->SendMessage("OnDrag", delta);
  };
}

Tap::Tap() {
  RegisterMethodsOnce([this] { RegisterMethod("OnClick", &Tap::OnClick); });
}

void Tap::OnClick() {
  // Copied first, so the call stays valid even if the handler changes this field or destroys the
  // component.
  if (Handler h = handler) h(gameObject());
}

void OnTap(engine::GameObject* button, Tap::Handler handler) {
  if (button) button->GetOrAddComponent<Tap>()->handler = handler;
}

}  // namespace social_touch
