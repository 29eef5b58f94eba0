#pragma once
// Start-up's link between the hero screens and what they wait for: the bond
// advice the player state asks for, and the card draw's reveal that follows a
// soul combination in the partner collection.

namespace hero_wiring {

// Once at start-up.
void Install();

}  // namespace hero_wiring
