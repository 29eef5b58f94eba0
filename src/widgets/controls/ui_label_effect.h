#pragma once
// Small effects on labels (or any widget object).
//
//   UILabelEffect::LabelBlink(tipLabel->gameObject());   // fades 1 <-> 0.2 forever
#include "engine/game_object.h"
#include "uikit/tweens.h"

class UILabelEffect {
 public:
  // An endless ping-pong of the alpha down to 0.2 and back, 1 s each way.
  // Returns the tween (null for a null object).
  static uikit::TweenAlpha* LabelBlink(engine::GameObject* go);
};
