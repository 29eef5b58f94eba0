#pragma once
// Start-up's link between the store (draw cards, shops, VIP, recharge) and
// the layers below it that wait for it: its prefabs, the player state's lucky
// cat and the town's free-draw mark.

namespace store_wiring {

// Once at start-up.
void Install();
// At quit: the draw state and the lucky cat belong to the role.
void Clear();

}  // namespace store_wiring
