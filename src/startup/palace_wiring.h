#pragma once
// The palace's reach into the rest: the HUD's and the town's palace entry, the
// player state's drop of the palace manager at logout, and who plays a palace
// fight and shows the broadcasts it held back.
namespace palace_wiring {

void Install();

}  // namespace palace_wiring
