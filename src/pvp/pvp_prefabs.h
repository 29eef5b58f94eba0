#pragma once
// The prefabs of the arena, the rankings, the PvP hub and the kungfu trial
// (screens, popups and the trial's scenes), by their resource paths.
namespace pvp_prefabs {
void Register();
}
