#pragma once
// The replies of the arena, its token shops, the ranking lists and the kungfu
// trial. Most pass the reply on to the open screens as a bus event or open a
// popup with it; the arena's fight reports are kept in the player data and
// the trial's state in MilitaryInfo before the event that follows.
#include <cstdint>
#include <memory>

#include "bundle/bundle.h"

class NetManager;

class PvpReceive {
 public:
  static void Register(NetManager& manager);

  // The bundle of the trial's purchase popup ("panels/MilitaryBuyPopup"); the
  // hero's name from the hero table, the whole team's text without a row.
  static BundlePtr MilitaryBuyBundle(int usedTimes, int canBuyTimes, int cost, int type, int heroIndex, int heroId);
};
