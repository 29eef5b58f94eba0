#pragma once
// The platform bridge as the handlers and the player state reach it: the role
// reported to the platform, the platform user, and the server id.
namespace bridge_adapters {

// Installs the adapters; each answers quietly while no bridge exists.
void Install();

}  // namespace bridge_adapters
