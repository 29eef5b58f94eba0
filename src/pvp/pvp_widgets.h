#pragma once
// Small helpers the arena, ranking, hub and trial screens share: presses and
// drags passed on to a list's drag object and a small hero card under a parent.

#include "engine/game_object.h"
#include "engine/object.h"

class HeroCard;

namespace pvp {

// Presses and drags on `go` reach `target` as the messages "OnPress" and "OnDrag".
void ForwardTouches(engine::GameObject* go, const engine::Ref<engine::GameObject>& target);
// A small card under `parent` at zero with scale one, its widgets rebased to `depth`; null without the prefab.
HeroCard* SmallCard(engine::Transform* parent, int depth);
// Shows or hides an object that may be missing.
void Show(const engine::Ref<engine::GameObject>& go, bool on);
// The "Glow" among the title's children (hidden ones too) turns a full circle
// every 10 s, looping; nothing when the title or its glow is missing.
void SpinGlow(engine::GameObject* title);

}  // namespace pvp
