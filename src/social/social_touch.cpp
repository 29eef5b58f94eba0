#include "social/social_touch.h"

#include "uikit/ui_event_listener.h"

namespace social_touch {

void Forward(engine::GameObject* row, std::function<engine::GameObject*()> target) {
  if (!row) return;
  auto* listener = uikit::UIEventListener::Get(row);
  listener->onPress = [target](engine::GameObject*, bool pressed) {
    if (engine::GameObject* to = target ? target() : nullptr) to->SendMessage("OnPress", pressed);
  };
  listener->onDrag = [target](engine::GameObject*, engine::Vector2 delta) {
    if (engine::GameObject* to = target ? target() : nullptr) to->SendMessage("OnDrag", delta);
  };
}

}  // namespace social_touch
