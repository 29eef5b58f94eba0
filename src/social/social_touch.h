#pragma once
// Touch for the rows of the social lists. A row passes its presses and drags on
// by name to the object behind it (the list's scroll area), so that dragging a
// row scrolls; a row's buttons call plain functions, which a template sets once
// and every copy keeps, so a list's rows make no handler blocks.
#include "engine/behaviour.h"
#include "engine/game_object.h"

namespace social_touch {

// The object a row's presses and drags go to, read from the row when they come; null drops them.
using Target = engine::GameObject* (*)(engine::GameObject* row);

// The handlers keep only `target`.
void Forward(engine::GameObject* row, Target target);

// A tap on its object calls `handler` with that object.
class Tap : public engine::Behaviour {
 public:
  using Handler = void (*)(engine::GameObject* button);

  Tap();
  Tap(const Tap&) = default;

  Handler handler = nullptr;

  void OnClick();
};

// The button's Tap, added when missing, calls `handler`.
void OnTap(engine::GameObject* button, Tap::Handler handler);

// A handler that calls `method` of the row component T above the tapped button.
template <class T, void (T::*method)()>
void CallRow(engine::GameObject* button) {
  if (T* row = button ? button->GetComponentInParent<T>() : nullptr) (row->*method)();
}

}  // namespace social_touch
