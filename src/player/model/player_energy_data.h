#pragma once
// The offer made when energy runs out: use an energy item from the bag, or
// buy energy.
#include "core/singleton.h"

class PlayerEnergyData : public Singleton<PlayerEnergyData> {
 public:
  static constexpr int kBigEnergyItem = 20602;
  static constexpr int kSmallEnergyItem = 20601;

  // With checkItem and an energy item held, asks whether to use it (the
  // larger one first); otherwise asks the server for the energy purchase.
  static void showAddEnergy(bool checkItem);
};
