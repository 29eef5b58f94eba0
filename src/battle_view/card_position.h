#pragma once
// Where the cards of a fight stand, in design pixels of the 640-wide battle
// canvas (y up, the middle line at 480): the enemy side fills the upper half
// and the own side the lower half, each front row 110 from the middle and its
// back row 196 further out, clear of the battle screen's bars and buttons; the
// advisers stand in the corners, the enemy's top left and the own bottom right.
#include "engine/math.h"

struct CardPosition {
  static constexpr float AdviserHalfW = 45.0f;
  static constexpr float AdviserHalfH = 45.0f;
  static constexpr float kFrontRowDistance = 110.0f;
  static constexpr float kRowStep = 196.0f;

  // `isTop` is the enemy side; `isBoss` does not move a card.
  static engine::Vector3 getHeroPosition(bool isTop, int square_point, int square_hero_type, bool isBoss);
};
