#pragma once
// The record of one hero card of the fight in progress: side, slot, hero, army
// and anger. The providers create the records, the skip and the presentation
// change their numbers; the card views and the registry of the fight's cards
// belong to the battle presentation.
#include <cstdint>

class FCard {
 public:
  int hero_square = 0;       // above 0 own side, below 0 enemy side
  int square_hero_type = 1;  // 1 common hero, 2 adviser
  int hero_index = 0;
  int hero_id = 0;
  int square_point = 0;
  int hero_level = 0;
  int hero_color = 0;
  int moral_max = 100;
  int army_count = 20000;
  int army_max = 20000;
  bool isBoss = false;
  bool isDeath = false;
  int face_change_hero_id = 0;
  bool isMoralPlaying = false;

  int morale() const { return _morale; }
  // Below 100 (the constant, not `moral_max`) the card's super skill is no longer playing.
  void set_morale(int value) {
    _morale = value;
    if (value < 100) isMoralPlaying = false;
  }

  bool isEnable() const { return hero_index > 0 && hero_id > 0; }
  bool isMoralReady() const { return _morale >= moral_max && !isMoralPlaying; }
  bool isEnemy() const { return hero_square < 0; }
  bool isSelf() const { return hero_square > 0; }

 private:
  int32_t _morale = 0;
};
