#pragma once
// The store's prefabs, built in code: the draw scene and its reveals, the
// draw result screens, the shop with its draw page and purchase popup, the
// lucky cat, the VIP screens and the recharge screens. Start-up registers them.

namespace StorePrefabs {

void Register();

}  // namespace StorePrefabs
