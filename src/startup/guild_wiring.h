#pragma once
// The guild: its prefabs, and the town's enter-guild entry behind the request.
namespace guild_wiring {
void Install();
void Reset();
}
