/*
 * Holds views of the header's path strings in one static array, lent as a span.
 */
#include "battle_view/fight_sounds.h"

#include <array>

namespace fight_sounds {

std::span<const std::string_view> All() {
  static const std::array<std::string_view, 7> all{kFall, kRevive, kCharge, kStep, kLost, kEnemiesCome, kDrop};
  return all;
}

}  // namespace fight_sounds
