#pragma once
// Builds the server's fight report for tests: squares of heroes on both sides,
// the waves and the fight's settings.
//
//   battle_test::ReportBuilder report;
//   report.Src(5000, 1).Hero(0, 1).Army(1000).Attr(40, 300).Common(20001, 10000, 20001);
//   report.Dec(4000, 1001).Hero(0, 2).Army(1000);
//   report.Wave(0, 0);
//   module_fight::PBFightReport fight = report.Build();
//
// A new hero is a common hero of sex 1 with army 1000 of 1000, hit rating 10000
// (it never misses a target without dodge), physical attack 300 and defence 100.
#include <vector>

#include "fight/module_fight.pb.h"

namespace battle_test {

class HeroBuilder {
 public:
  explicit HeroBuilder(module_fight::PBHeroReport* hero) : hero_(hero) {}
  HeroBuilder& Id(int heroId);
  HeroBuilder& Level(int level);
  // Current army, and the maximum (the report's and attribute 2) when given.
  HeroBuilder& Army(int army, int max = -1);
  // Starting anger (attribute 5 and the report) and the anger of the super skill.
  HeroBuilder& Anger(int start, int max = 100);
  HeroBuilder& Attr(int key, int value);
  HeroBuilder& Common(int skill1, int chance1, int skill2);
  HeroBuilder& Super(int skill);
  HeroBuilder& Passive(int logicId);
  HeroBuilder& Sex(int sex);
  HeroBuilder& Adviser();
  HeroBuilder& Type(int squareHeroType);
  HeroBuilder& Drop(int itemId, int count);
  module_fight::PBHeroReport& report() { return *hero_; }

 private:
  module_fight::PBHeroReport* hero_;
};

class SquareBuilder {
 public:
  explicit SquareBuilder(module_fight::PBSquareReport* square) : square_(square) {}
  HeroBuilder Hero(int slot, int heroIndex);
  SquareBuilder& Name(const char* name);
  SquareBuilder& Face(int faceId);
  module_fight::PBSquareReport& report() { return *square_; }

 private:
  module_fight::PBSquareReport* square_;
};

class ReportBuilder {
 public:
  ReportBuilder();
  SquareBuilder Src(int power, int ownerId);
  SquareBuilder Dec(int power, int ownerId);
  ReportBuilder& Wave(int srcIndex, int desIndex, bool walk = false, bool plot = false);
  ReportBuilder& LoopMax(int loops);
  ReportBuilder& BreakDef(int coeff);
  ReportBuilder& Verify(int type, int time, int rand);
  ReportBuilder& MapId(int mapId);
  ReportBuilder& WaveDrop(int itemId, int count);
  module_fight::PBFightReport Build() const { return report_; }
  module_fight::PBFightReport& report() { return report_; }

 private:
  module_fight::PBFightReport report_;
};

}  // namespace battle_test
