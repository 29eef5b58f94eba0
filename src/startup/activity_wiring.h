#pragma once
// Start-up's link between the activity hall and the layers below it that
// wait for it: its prefabs, the player state's gift models, and the town's
// online-gift countdown.

namespace activity_wiring {

// Once at start-up.
void Install();
// At quit: the gift models belong to the role.
void Clear();

}  // namespace activity_wiring
