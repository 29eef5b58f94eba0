#pragma once
// A hero's use of a skill, the lookup of a hero by slot, and the unit writer
// every rule goes through.
class CFightLogic;
class CSquare;
class CSquareHero;
struct stPoint;

class CFightProcess {
 public:
  // The hero in slot `point` of `src` uses `skill_id`: 0, or -1 when it cannot.
  static int UseSkill(CFightLogic& fight, CSquare* src, CSquare* des, int point, int skill_id, bool is_add_anger);
  static CSquareHero* GetSquareHero(const stPoint& p);
  static int addReport(CFightLogic& fight, const CSquareHero& hero, int action_id, int src_type, int param);
};
