#pragma once
// Buffs at run time: the instances on a hero, how they are applied, counted
// down at the bearer's common actions and taken off, and the units that tell
// the presentation which buffs appear and disappear (by show id).
#include <vector>

class CBuffTpl;
class CFightLogic;
class CSquareHero;

class CBuffObj {
 public:
  int buffId = 0;
  int srcIndex = 0;  // hero index of the giver
  int loop = 0;      // the bearer's common actions begun since it was applied
  int loopmax = 0;   // duration in the bearer's common actions; 0 = no end
  int remove = 0;    // removal mark
  std::vector<int> param;
};

class CBuffControl {
 public:
  static constexpr int BUFF_MAX_SIZE = 10;
  // 0 when applied or already present, -1 when refused.
  static int InsertBuff(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, const CBuffObj& buffobj);
  static int BuffLoop(CFightLogic& fight, CSquareHero& hero);
  static int BuffEnd(CFightLogic& fight, CSquareHero& hero);
  static bool BuffInStatus(const CSquareHero& hero, int status);
};

class CBuffDoing {
 public:
  static void InsertDoing(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, const CBuffTpl& tpl);
  static void LoopDoing(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, const CBuffTpl& tpl);
  static void RemoveDoing(CFightLogic& fight, CSquareHero* src, CSquareHero* dec, const CBuffTpl& tpl);
};
