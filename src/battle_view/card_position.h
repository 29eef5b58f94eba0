#pragma once
// Where the cards of a fight stand, in design pixels of the 640-wide battle
// canvas (y up, the middle line at 480): the enemy side fills the upper half
// and the own side the lower half, between the battle screen's top bar and its
// buttons, which keep their places around the middle on every screen. The
// enemy's rows leave room for a boss, who stands larger (its name and bars reach
// further); the advisers stand in the corners, the enemy's top left and the own
// bottom right.
#include "engine/math.h"

struct CardPosition {
  static constexpr float AdviserHalfW = 45.0f;
  static constexpr float AdviserHalfH = 45.0f;
  // From the middle line to the front row, and from the front row to the back row.
  static constexpr float kEnemyFront = 86.0f;
  static constexpr float kEnemyRowStep = 212.0f;
  static constexpr float kOwnFront = 131.0f;
  static constexpr float kOwnRowStep = 183.0f;
  // From one column's middle to the next.
  static constexpr float kColumnStep = 200.0f;

  // `isTop` is the enemy side; `isBoss` does not move a card.
  static engine::Vector3 getHeroPosition(bool isTop, int square_point, int square_hero_type, bool isBoss);
};
