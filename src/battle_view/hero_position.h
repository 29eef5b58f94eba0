#pragma once
// Where a card of a slot stands on the battlefield, in the battle's standard
// units (a 640-wide design, y upward, the middle line at y = 480, z = 0).
// Advisers stand in a corner of the screen: the enemy's top left, the own
// bottom right, 45 units in from the edges; that needs the UI configuration on
// the scene's "UIRoot" (std::runtime_error "can not get UIConfig" without one).
#include "engine/math.h"

constexpr float AdviserHalfW = 45;
constexpr float AdviserHalfH = 45;

// `isBoss` does not change the result.
engine::Vector3 getHeroPosition(bool isTop, int square_point, int square_hero_type, bool isBoss);
