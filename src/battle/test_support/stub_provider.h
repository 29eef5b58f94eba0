/*
 * Implements the provider interface with fixed answers, so a test subclass overrides only what it
 * scripts. The public fields below are the adjustable part: the getters and RequestFightReport
 * read them at call time, so a test can change them between calls.
 */
#pragma once
// A fight report provider for tests that script only the squares and steps:
// every other operation does nothing and reports nothing.
#include <memory>
#include <optional>
#include <vector>

#include "battle/report/fight_report_provider.h"

namespace battle_test {

class StubProvider : public IFightReportProvider {
 public:
  // Leaves the optional untouched; getSquare likewise answers without writing to its argument.
  Ret getSection(std::optional<FSectionList>&) override { return Ret::Complete; }
  Ret getSquare(std::shared_ptr<FSquare>&) override { return Ret::Empty; }
  // Ignores the report list and hands back srcDie and decDie, with 0 as the result.
  int RequestFightReport(module_fight::PBFightEndReportList&, int& src, int& dec) override {
    src = srcDie;
    dec = decDie;
    return 0;
  }
  bool pushHeroForSkill(int, int, bool) override { return false; }
  void disableHeroSkill() override {}
  void setAutoFight(bool) override {}
  void resetData() override {}
  const std::vector<module_drop::PBDropList>* dropBoxes() const override { return nullptr; }
  int decs() const override { return 0; }
  // Returns a reference to the member, so it stays valid only as long as this provider.
  const std::vector<int>& heroIds() const override { return ids; }
  int mapId() const override { return map; }
  void setMapId(int id) override { map = id; }
  const module_drop::PBDropList* getHeroDrop(int) const override { return nullptr; }
  bool isWalk() const override { return false; }

  int map = 11;
  int srcDie = 0;
  int decDie = 0;
  std::vector<int> ids;
};

}  // namespace battle_test
