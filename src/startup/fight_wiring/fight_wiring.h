#pragma once
// The fight presentation as start-up installs it: the battle screen and lose
// popup prefabs, the battle's stories, tutorial, sound and result requests over
// the subsystems that own them, and one fight entry over the real masks, scenes,
// panels, music, shop request, statistic and first-battle skip button. The
// entry is reached through start-up's fight hook, so it does not listen to the
// bus itself.
#include "bundle/bundle.h"

class FightEntry;

namespace fight_wiring {

// Once at start-up (again after `Reset`).
void Install();
// Start-up's fight hook: the fight start and end (1211, 1212).
void HandleFightEvent(int msgID, const BundlePtr& bundle);
// The entry, made by the first call.
FightEntry& Entry();
// Back to the defaults of every service (tests).
void Reset();

}  // namespace fight_wiring
