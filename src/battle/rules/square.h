#pragma once
// One side of a client-computed fight: up to six heroes on two rows of three
// (slots 0-2 front, 3-5 back, slot 3 behind slot 0) and an adviser in slot 6.
// Every walk over a square goes through the slots in ascending order.
#include <array>
#include <memory>
#include <vector>

#include "battle/rules/square_hero.h"

namespace module_fight {
class PBClientSquare;
class PBSquareReport;
}  // namespace module_fight

class CFightLogic;

struct stRecordAttr {
  int army = 0;
  int anger = 0;
};

class CSquare {
 public:
  static constexpr int HERO_MAX_COUNT = 7;
  static constexpr int ADVISER_POINT = 6;

  int power = 0;
  int owner_id_ = 0;
  std::array<std::unique_ptr<CSquareHero>, HERO_MAX_COUNT> mSquareHero;

  // 0, or -1 when a hero's slot is out of range (the heroes built so far stay).
  int Init4Square(const module_fight::PBSquareReport& pbReport);
  int GetClientSquarePB(const module_fight::PBSquareReport& report, module_fight::PBClientSquare& client_square) const;
  // The living hero in a slot, or none.
  CSquareHero* getSquareHero(int point) const;
  // The hero in a slot, alive or dead.
  CSquareHero* GetSquareHero(int point) const;
  CSquareHero* GetSquareHeroByIndex(int index) const;
  CSquareHero* getSquareAdviser() const;
  bool isLost() const;
  int GetHeroDeathNum() const;
  int OwnerID() const { return owner_id_; }
  void ClearFight();
  int SquareBeginEvent(CFightLogic& fight, CSquare* des);
  int TriggerEveryAction(CFightLogic& fight);
  void Clear();
  void InitRecord(const std::vector<stRecordAttr>& srclist);
};
