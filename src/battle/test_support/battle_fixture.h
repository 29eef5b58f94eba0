#pragma once
// The fixture of the rules' tests: a fresh fight manager and template set per
// test, the rules' log captured, and helpers to load template lines and to set
// up a fight's first wave.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/rules/fight_manager.h"
#include "battle/test_support/report_builder.h"
#include "battle/test_support/scripted_dice.h"

namespace battle_test {

class BattleFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;
  // A fresh fight manager and no templates, as at the start of a test.
  void Reset();

  // Loads the lines as the whole template file; the load must succeed.
  void LoadTemplates(const std::vector<std::string>& lines);
  // Loads the fight and sets up its first wave, with these dice.
  void StartFight(const module_fight::PBFightReport& fight, std::shared_ptr<ScriptedDice> dice);
  // The hero of that index in the current wave; fails the test when there is none.
  CSquareHero& Hero(int heroIndex);
  // One step; its units.
  Ret Step(std::string* units = nullptr);

  CFightManager& manager() { return CFightManager::Instance(); }
  CFightLogic& fight() { return manager().FightLogic(); }
  bool Logged(const std::string& part) const;

  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> notes;  // the rules' informative lines
  std::shared_ptr<ScriptedDice> dice;
};

}  // namespace battle_test
