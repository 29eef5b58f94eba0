#pragma once
// The arena, rankings, PvP hub and kungfu trial: their prefabs, and the arena's
// and the trial's entries behind the request class's enter requests.
namespace pvp_wiring {
void Install();
void Reset();
}
