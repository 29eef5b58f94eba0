// Every skill the shipped heroes carry, played in a computed fight from the shipped template
// file, lands its strike: its use hits enemies and hurts them. A skill whose template strikes
// nothing (an empty action list) or that has no template casts nothing, and the battle screen
// then has no one to show hit.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/report_builder.h"
#include "battle/test_support/scripted_dice.h"
#include "uikit/golden_test_support.h"

namespace {

std::string ShippedFile(const std::string& relative) {
  std::ifstream in(golden::SourcePath(relative));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ShippedTemplateLines() {
  std::vector<std::string> lines;
  std::istringstream in(ShippedFile("data/config/fight_config.jsonl"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The skills of the shipped hero rows, each once.
std::set<int> ShippedHeroSkills() {
  const std::string rows = ShippedFile("data/config/hero_config.txtpb");
  std::set<int> skills;
  const std::regex skill(R"(SkillIds: (\d+))");
  for (auto it = std::sregex_iterator(rows.begin(), rows.end(), skill); it != std::sregex_iterator(); ++it)
    skills.insert(std::stoi((*it)[1]));
  return skills;
}

constexpr int kStriker = 1;
constexpr int kFirstEnemy = 20;
constexpr int kEnemies = 3;

// The striker alone against three enemies too strong to fall, always using `skill`; attack and
// defence (attributes 40 to 43) as the shipped campaign's heroes and guards have them.
module_fight::PBFightReport FightWith(int skill) {
  battle_test::ReportBuilder report;
  report.Src(5000, 1).Hero(0, kStriker).Army(5000).Attr(40, 600).Attr(41, 600).Attr(42, 100).Attr(43, 100).Common(
      skill, 10000, skill);
  auto enemies = report.Dec(5000, 1001);
  for (int slot = 0; slot < kEnemies; ++slot)
    enemies.Hero(slot, kFirstEnemy + slot).Id(500001).Army(1000000).Attr(40, 200).Attr(41, 200).Attr(42, 50).Attr(43, 50).Common(
        11001, 10000, 11001);
  report.Wave(0, 0);
  return report.Build();
}

class ShippedSkills : public battle_test::BattleFixture {};

TEST_F(ShippedSkills, EachLandsItsStrike) {
  const std::set<int> skills = ShippedHeroSkills();
  ASSERT_GE(skills.size(), 5u) << "the shipped hero table was not read";
  const std::vector<std::string> lines = ShippedTemplateLines();
  ASSERT_FALSE(lines.empty()) << "the shipped template file was not read";
  for (int skill : skills) {
    SCOPED_TRACE("skill " + std::to_string(skill));
    Reset();
    LoadTemplates(lines);
    StartFight(FightWith(skill), std::make_shared<battle_test::ScriptedDice>(std::vector<int>{}, 7));
    // The striker's first use of the skill, and what it did to the enemies.
    bool used = false;
    int hits = 0, hurts = 0;
    for (int step = 0; step < 6 && !used; ++step) {
      const module_fight::PBCmdAct* act = nullptr;
      manager().RequestCommand(act);
      ASSERT_NE(act, nullptr);
      bool striking = false;
      for (const module_fight::PBCmdUnit& unit : act->cmd_list()) {
        // An action's code, less its source type (the thousands).
        const int code = unit.actionid() % 1000;
        if (code == module_fight::Attack) {
          striking = unit.heroindex() == kStriker && unit.param() == skill;
          used = used || striking;
          continue;
        }
        const bool onEnemy = unit.heroindex() >= kFirstEnemy && unit.heroindex() < kFirstEnemy + kEnemies;
        if (!striking || !onEnemy) continue;
        if (code == module_fight::HIT) ++hits;
        if (code == module_fight::Hurt) ++hurts;
      }
    }
    EXPECT_TRUE(used) << "the striker never used it";
    EXPECT_GT(hits, 0) << "it struck no enemy";
    EXPECT_GT(hurts, 0) << "it hurt no enemy";
    EXPECT_FALSE(Logged("does not exsit")) << "it has no template";
  }
}

}  // namespace
